#pragma once
// One box of the scorecard: its category, the points the dice would score in it or the points locked in it, and
// the press that locks the hand into it (or, while the eraser waits, clears it). A box locked for nothing shakes;
// a lock plays its sound and vibration by the size of its score and shows its points, unless a bonus's banner
// shows for it instead.

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/slotsdice/rules/types.h"
#include "games/slotsdice/world/view.h"

namespace tivra {
class Button;
class Label;
class RectTransform;
class RoundedBox;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeSlotsDice {

class SystemManager;
class UIEffectsManager;

class ScoreLockUI : public tivra::Component {
public:
    ScoreType m_scoreType = ScoreType::Ones;
    // The points the dice would score here, and the points locked here.
    tivra::Ref<tivra::Label> m_scoreLabel, m_lockedScore;
    // The effect templates of a lock with points and of one with none; an empty name plays none.
    std::string m_effectUIType = "CellScore", m_effectZeroUIType = "CellZero";
    // Shown while locked (its image tinted by whether the box scored), while the eraser may clear it, while the dice
    // would score here, and the plate of the points the dice would score.
    tivra::Ref<tivra::SceneObject> m_lockedUI, m_unlockableHighlight, m_validScoreHighlight, m_validScoreLabel;
    tivra::Ref<tivra::RoundedBox> m_lockedUIImage;
    tivra::Ref<tivra::Label> m_scoreTypeLogo;
    // The gold tag of a box that would pay the extra five-of-a-kind bonus with these dice.
    tivra::Ref<tivra::SceneObject> m_yatzyBonusUI;
    tivra::Ref<tivra::Label> m_yatzyBonusText;
    // Where a bonus banner's logo lands, and where the roulettes' badges stand.
    tivra::Ref<tivra::RectTransform> m_logoTransform, m_scoreMultiplierTransform, m_extraHandTransform;
    tivra::Color m_zeroColor = tivra::Color::Hex(0xb9a7e0), m_nonZeroColor = tivra::Color::Hex(0xfff4dd);
    tivra::Color m_zeroButtonColor{0.6275f, 0.6275f, 0.7059f, 1}, m_nonZeroButtonColor{1, 1, 1, 1};
    // A quick side-to-side that dies away, in points.
    float m_shakeTime = 0.45f;
    std::function<float(float t)> m_shakeCurve;
    float m_shakeStrength = 7;
    float m_shakeTimer = 0;
    tivra::Vec2 m_baseChildPos{0, 0};
    int m_scoreValue = 0;
    // Where a bonus banner's points and logo start from, taken the first time a banner puts them back.
    tivra::Vec2 m_scoreStartPosition{0, 0}, m_logoStartPosition{0, 0};
    bool startPositionsTaken = false;

    // The box as the screen draws it: its button and panel, the plates and badge the tutorial can rim.
    tivra::Ref<tivra::Button> m_button;
    tivra::Ref<tivra::RoundedBox> m_box, m_valuePlate, m_badgePlate;
    tivra::Ref<tivra::Label> m_badge;
    tivra::Ref<SystemManager> root;
    tivra::Ref<UIEffectsManager> effects;

    bool ShouldGiveExtraHand() const;
    bool CanLock() const;
    bool IsLocked() const;
    void Pressed();
    // The value read again and shown; the badges, the tag and what takes presses follow.
    void Refresh();
    void UpdateUI();
    void ClearLocks() { UpdateUI(); }
    void ClearScore();
    void ScoreLockAudio(int value);
    // The cabinet's lights for a lock of an upper box: three or four of its face.
    PatternEffectType OverwritePattern(int value) const;
    bool Shaking() const { return m_shakeTimer < m_shakeTime; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    bool placed = false;
};

}  // namespace Tivra3PrimeSlotsDice
