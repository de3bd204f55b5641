#pragma once
// The streak readout on the skip button: after one line the bonus chance and its bar, from two lines the streak's
// counter, which counts up to a longer streak step by step, and while a streak waits on its last card a fill along
// the button with the card's time left. Each new streak level is cheered a second after it is reached.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"

namespace tivra {
class Label;
class RoundedBox;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeCommon {
class CurveText;
}

namespace Tivra3PrimeLoteria {

enum class EStreakState;

class ComboDisplay : public tivra::Component {
public:
    static constexpr const char* STREAK_FORMAT = "{0} <size=90%><voffset=8>x</voffset><size=110%>{1}";
    static constexpr const char* STREAK_BUMP_FORMAT = "{0} <size=90%><voffset=8>x</voffset><size={1}%><cspace=-5>{2}";

    // The bonus chance with its bar, the streak, and the fill of the streak's last card.
    tivra::Ref<tivra::SceneObject> animCon, animCon2, fillAnim;
    tivra::Ref<tivra::Label> txt_Combo, txt_Combo2;
    // Bends the streak's text; its letters bob only for a streak.
    tivra::Ref<Tivra3PrimeCommon::CurveText> txt_Curve;
    tivra::Ref<tivra::RoundedBox> BonusBarImage, fillImage;
    // The skip button's arrow, which the fill takes the place of, and its face, rimmed in gold while a streak is
    // ending.
    tivra::Ref<tivra::SceneObject> ArrowIcon;
    tivra::Ref<tivra::RoundedBox> buttonMainAnim;
    float BarMin = 0, BarMax = 1;
    // The skip button's rule, as the button last heard it: the fill shows only while a skip would be taken.
    bool isButtonReady = false;

    std::function<std::string(const char*)> text;  // a localized text by key
    std::function<void(const char*)> playSound;
    std::function<void(int)> shout;  // a streak level's cheer

    static ComboDisplay* Build(tivra::Ui skipButton);

    void SetBuenas(int numLines);
    // The streak as the rules publish it; a change of its state or count updates the readout.
    void OnStreakUpdate(EStreakState state, int activeStreakCount);
    // The card's time, 1 at a new card to 0, while a streak waits on it.
    void OnCardDisplayTime(float normalized, int activeStreakCount, int remainingCardsToLoseStreak);
    void SetFill(float fillAmt);
    void SetBonusBarFill(float fillAmt);
    void ClearTimer();
    void Clear();
    // Play has ended or the end began: the cheers start again from the first level.
    void ResetStreakLevel() { _lastStreakLevel = -1; }
    // One step of the count-up and of a cheer waiting for its second, on scaled time.
    void Tick(float dt);

    std::string StreakText(int numLines) const;
    std::string StreakBumpText(int i) const;
    static std::string StreakBumpTextLocked(int i);
    std::string BonusChanceText() const;

    int ShownCount() const { return currentAmountDisplayed; }
    bool IsActive() const { return isActive; }
    float LastStreakLevel() const { return _lastStreakLevel; }
    // The streak level cheered next, and in how many seconds; -1 when none waits.
    int PendingShout() const { return pendingShout; }
    float BarFill() const { return barFill; }
    bool BarOn() const { return barOn; }
    // The skip button's face shows a streak ending.
    bool IsCombo() const { return isCombo; }
    float Fill() const { return fill; }

    // The level a streak of this many lines stands at (the tuning's bands).
    std::function<int(int)> streakLevel;

private:
    void Spawn(tivra::SceneObject* element);
    static void Despawn(tivra::SceneObject* element);
    void UseElement(bool streak);
    void BumpAnim(int total);
    void SetCurrentText(const std::string& s);
    void SetIsCombo(bool on);
    static void ShowArrow(const tivra::Ref<tivra::SceneObject>& arrow, bool shown);

    bool streakInUse = false;
    bool isActive = false;
    int currentAmountDisplayed = 0;
    float _lastStreakLevel = -1;
    bool streakBonusChancePlayed = false;
    bool streakBonusActivePlayed = false;
    int bumpTarget = 0;
    float bumpWait = 0;
    int pendingShout = -1;
    float shoutWait = 0;
    float barFill = 0;
    bool barOn = false;
    float fill = 1;
    bool isCombo = false;
    tivra::BoxLook faceLook;
    int lastState = -1;
    int lastCount = -1;
};

}  // namespace Tivra3PrimeLoteria
