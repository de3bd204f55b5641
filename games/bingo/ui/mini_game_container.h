#pragma once
// The mini-game container over the boards: a veil that takes every touch, the game's title and line, the points
// won so far, the play field with the piñatas, hats or moles, and the outro that shows what was won before the
// rules pay it out.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/object.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/bingo/rules/mini_games.h"

namespace tivra {
class CanvasGroup;
class Image;
class Label;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class BingoRules;
class BingoWorld;
class PinataMinigameScreenBase;
class RewardSombrero;
class SombreroMinigameScreenBase;
class WhackamuleMinigameScreenBase;

// A reward of the outro: its group, icon and text.
struct RewardGroup {
    tivra::Ref<tivra::SceneObject> Rect;
    tivra::Ref<tivra::Image> Icon;
    tivra::Ref<tivra::Label> Text;
};

class MiniGameContainerScreen : public tivra::Component {
public:
    // The outro's groups: one for the points, one for each power-up a game can list (three at most, one a slot).
    static constexpr int kRewardGroups = 3;
    tivra::Ref<tivra::SceneObject> _rewardsContainer;
    RewardGroup _pointsReward;
    std::vector<RewardGroup> _powerUpRewards;
    // The intro (the title, its picture and the game's line), the game's field and the outro, faded in and out.
    tivra::Ref<tivra::CanvasGroup> _canvasGroupIntro, _miniGamesParentCanvasGroup, _canvasGroupOutro;
    // The intro: the title holds, then fades as the field fades in, and the game starts a little after.
    float _introDurationInSec = 1.5f;
    float _titleFadeOutTimeInSec = 0.5f;
    float _containerFadeInDelayTimeInSec = 0.5f;
    float _containerFadeInTimeInSec = 0.5f;
    float _miniGameActiveDelayInSec = 0.5f;
    // The outro: a moment on the ended game, the field fades, what was won fades in and holds, then the payout.
    float _outroDelayInSec = 1;
    float _containerFadeOutTimeInSec = 0.5f;
    float _outroFadeInDelayTimeInSec = 0.5f;
    float _outroFadeInTimeInSec = 0.4f;
    float _hideDelayInSec = 1.5f;
    // The title's picture for the hats, and for the piñatas and the moles.
    tivra::Ref<tivra::SceneObject> _sombreroIntro, _wahckAMoleIntro;
    tivra::Ref<BingoWorld> world;
    tivra::Ref<tivra::SceneObject> root, field, outro;
    tivra::Ref<tivra::SceneObject> intro;
    // The hats' call to pick, under the points once the intro has gone.
    tivra::Ref<tivra::Label> _titleText, _descriptionText, points, outroText, prompt;
    // Sends a won power-up from a canvas object to a slot, after a delay in seconds.
    std::function<void(PowerUpType, const tivra::SceneObject&, int, float)> flyPowerUp;
    // The piñata shower's screen, on the field.
    tivra::Ref<PinataMinigameScreenBase> pinataScreen;
    // The hats' game, on the field.
    tivra::Ref<SombreroMinigameScreenBase> sombreroScreen;
    // Whack-a-mole's, on the field.
    tivra::Ref<WhackamuleMinigameScreenBase> whackAMoleScreen;
    EMiniGameType type = EMiniGameType::_INVALID;
    float clock = 0;
    // Where the container stands: its intro, the game in play, the outro, or closed. stageClock counts the scaled
    // seconds of the intro or the outro.
    enum class Stage { Closed, Intro, Playing, Outro };
    Stage stage = Stage::Closed;
    float stageClock = 0;
    bool outroShown = false;

    static MiniGameContainerScreen* Build(tivra::Ui canvas, BingoWorld& world);

    // Shows the container with the selected game's intro, while the rules stand in their mini-game state; the game
    // itself starts when the intro is over.
    void Open();
    // Runs the intro, the shown game on the rules' time (falls, shuffles, moles), then the outro and its payout.
    void Tick(float dt);
    // The outro's groups for these rewards: the points, and each listed power-up's icon and short name.
    void ShowRewards(const BingoRules& rules, const MiniGameRewards& rewards);
    // Hides the container and tells the rules it has gone.
    void Close();
    // A hit's points pop up where the piece was and fade there: they have joined the shown score already.
    void ShowPoints(int points, tivra::SceneObject& piece);
    static constexpr float kPointsSeconds = 0.7f;
    struct PointsPop {
        tivra::Ref<tivra::Label> label;
        tivra::Vec2 from{0, 0};
        float age = 0;
    };
    std::vector<PointsPop> pops;

private:
    BingoWorld* World() const;
    tivra::SpritePtr HatPicture() const;
    void PlaySound(const char* key);
    // A text of the menu's language by its key.
    std::string Text(const char* key) const;
    // The intro's holds and fades; at its end the rules start the game and its pieces are laid out.
    void UpdateIntro(BingoRules& rules, float dt);
    void StartGame(BingoRules& rules);
    // The outro's holds and fades; at its end the won power-ups fly to their slots and the rules pay them out.
    void UpdateOutro(BingoRules& rules, float dt);
    void ShowOutro(BingoRules& rules);
    static void SetAlpha(const tivra::Ref<tivra::CanvasGroup>& group, float alpha);
};

}  // namespace Tivra3PrimeLoteria
