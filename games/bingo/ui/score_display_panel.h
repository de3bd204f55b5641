#pragma once
// A panel that presents a score with its message (a Buena, a speed bonus, a combo, a blackout): it comes in with
// its score and count, bumps them, may change its message, sends the score off to the heads-up display as a
// fly-off and leaves. The game's covered board shows its blackout on it.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/bingo/ui/banner_animation.h"

namespace tivra {
class Label;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class ScoreDisplayPanel : public tivra::Component, public IBannerAnimationListener {
public:
    enum class EMessage { Buena = 0, SpeedBonus = 1, Combo = 2, Blackout = 3 };
    // How long its score's and count's bumps and its exit take.
    static constexpr float kBumpSeconds = 0.3f;
    static constexpr float kExitSeconds = 0.25f;

    tivra::Ref<tivra::SceneObject> _animRoot;
    tivra::Ref<tivra::Label> _scoreText, _buenaText, _buenaWideText, _buenaCountText, _speedBonusText, _comboText,
        _comboCountText, _blackoutText;
    // On entry it moves to the called cards' height.
    bool alignToTrack = false;
    tivra::Ref<tivra::SceneObject> _DiamondRoot, _SpeedIconRoot, _ComboIconRoot;
    tivra::Ref<tivra::SceneObject> _flyoffTriggerPoint;
    std::string _blackoutLocalizedKey = "blackout";
    int _currentScore = 0;
    int _currentMultiplier = 1;
    EMessage _currentMessage = EMessage::Buena;
    int currentTotalLines = 0;
    // The called cards' height in the panel's parent; the score's fly-off from a point to the display, which shows
    // it as it lands; the words of a key in the menu language; a sound.
    std::function<bool(float& y)> trackHeight;
    std::function<void(int score, const tivra::SceneObject& from)> flyout;
    std::function<std::string(const std::string& key)> localize;

    bool Running() const { return running; }
    void Enter(int baseBuenaScore, int totalBuenaCount, EMessage defaultMessage);
    void BumpBuenaScore(int score);
    void BumpBuenaMultiplier(int count);
    void ChangeMessage(EMessage message, int comboCount, int totalLines);
    void TriggerFlyout(int score);
    // Starts its exit while it runs.
    void Abort();
    void Hide();
    void SetTextIndex(EMessage message, bool isBuenaWide);
    // The moments of its clips: the score or count written as it bumps, the message changed, the exit ended.
    void OnUpdateScoreText_AE() override;
    void OnUpdateMultiplierText_AE() override;
    void OnUpdateMessage_AE() override;
    void OnExitComplete_AE() override;
    // The relay on the animated part through which those moments come, placed there as first needed.
    AE_ComboScorePanel& AnimationEvents();
    // Its clips, on the rules' time.
    void Tick(float dt);

private:
    tivra::Ref<AE_ComboScorePanel> animationEvents;
    bool running = false;
    float exitLeft = -1;  // seconds of its exit left, or -1 while it is not leaving
};

}  // namespace Tivra3PrimeLoteria
