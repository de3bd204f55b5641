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
    // The game's field and the outro, faded in and out; how long the field takes to come and to go, and the outro
    // to come.
    tivra::Ref<tivra::CanvasGroup> _miniGamesParentCanvasGroup, _canvasGroupOutro;
    float _containerFadeInTimeInSec = 0.5f;
    float _containerFadeOutTimeInSec = 0.3f;
    float _outroFadeInTimeInSec = 0.3f;
    // The title's picture for the hats, and for the piñatas and the moles.
    tivra::Ref<tivra::SceneObject> _sombreroIntro, _wahckAMoleIntro;
    tivra::Ref<BingoWorld> world;
    tivra::Ref<tivra::SceneObject> root, field, outro;
    tivra::Ref<tivra::Label> title, line, points, outroText;
    // Sends a won power-up from a canvas object to a slot, after a delay in seconds.
    std::function<void(PowerUpType, const tivra::SceneObject&, int, float)> flyPowerUp;
    std::vector<tivra::Ref<tivra::SceneObject>> pieces;  // pinatas, hats or moles, rebuilt for each game
    std::vector<tivra::Ref<tivra::Label>> prizes;        // under the hats
    std::vector<float> speed, age, life;                 // per piece
    std::vector<int> holeOf;                             // a mole's hole, -1 while it waits
    // A hat's glide between two places of the column; a swing carries it out to the side and back on the way.
    struct HatMove {
        tivra::Vec2 from, to;
        float t = 1;
        float swing = 0;
    };
    std::vector<HatMove> hatMoves;  // by the hat's place in the column
    std::vector<float> lift, liftTarget;
    float hatSize = 0;
    int swapsLeft = 0;
    EMiniGameType type = EMiniGameType::_INVALID;
    float clock = 0;
    float phaseLeft = 0;
    int phase = 0;
    int nextStep = 0;
    float nextMoleIn = 0;
    float outroLeft = -1;

    static MiniGameContainerScreen* Build(tivra::Ui canvas, BingoWorld& world);

    // Lays out the selected game and shows the container, while the rules stand in their mini-game state.
    void Open();
    // Runs the shown game on the rules' time: falls, shuffles, moles, then the outro and its payout.
    void Tick(float dt);
    // The outro's groups for these rewards: the points, and each listed power-up's icon and short name.
    void ShowRewards(const BingoRules& rules, const MiniGameRewards& rewards);
    // A forced end: the field goes, the outro still shows what was won.
    void HideField();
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
    // Tweens a group's alpha, calling `done` at the end.
    static void FadeGroup(const tivra::Ref<tivra::CanvasGroup>& group, float from, float to, float seconds,
                          tivra::Ease ease, std::function<void()> done = {});
    void PlaySound(const char* key);
    void TapPiece(int index);
    float HatSize(int count) const;
    tivra::Vec2 HatPlace(int index, int count) const;
    static std::string HatPrize(const SombreroReward& reward);
    void MoveHat(int from, int to, bool swing);
    void UpdateHats(BingoRules& rules, float dt);
};

}  // namespace Tivra3PrimeLoteria
