/*
 * Draws and works one scorecard box, asking the shared rules for its value, lock and badges by the
 * category's number. Refresh reads the value into m_scoreValue and then calls UpdateUI, which
 * draws the open or locked face from that stored value and from the phase, the eraser and the
 * roulettes. UpdateUI alone never reads the value again, so after a change of points it is Refresh
 * that must run. Pressed hands the press to the rules and adds sound, shake and effect around it.
 * The shake itself runs in OnUpdate, on a timer that is at rest once it reaches m_shakeTime.
 */
#include "games/slotsdice/ui/score_lock_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/slotsdice/ui/palette.h"
#include "games/slotsdice/ui/screens/parts.h"
#include "games/slotsdice/ui/ui_effects.h"
#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

void ScoreLockUI::OnStart() {
    // No shake running; the bonus tag says what the extra five of a kind adds.
    m_shakeTimer = m_shakeTime;
    // A curve set before the start is kept. This one makes four full swings, shrinking to nothing
    // at t = 1: at t = 1/16 the sine is 1 and the fade 15/16, so with a strength of 7 the box
    // stands about 6.6 points to the side.
    if (!m_shakeCurve) {
        m_shakeCurve = [](float t) { return std::sin(t * 6.2831853f * 4) * (1 - t); };
    }
    if (auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
        m_baseChildPos = rect->anchoredPosition;
    }
    // From here on a press may take the box's present place as the shake's centre.
    placed = true;
    SystemManager* r = root.TryGet();
    // The text is set once; UpdateUI only shows or hides the tag. A bonus of 100 with a score
    // multiplier of 10 reads "+1,000".
    if (tivra::Label* text = m_yatzyBonusText.TryGet(); text && r && r->DataConfig) {
        text->SetText(
            tivra::Format("+{0:N0}", r->DataConfig->ScoreFiveOAKBonus.Get() * r->DataConfig->ScoreMultiplier.Get()));
    }
}

void ScoreLockUI::OnUpdate() {
    // At rest the position isn't written at all, so whatever else places the box keeps control of
    // it.
    if (m_shakeTimer >= m_shakeTime) {
        return;
    }
    auto* rect = Owner().GetComponent<tivra::RectTransform>();
    if (!rect) {
        return;
    }
    // Held at m_shakeTime so that t ends at exactly 1 however long the last frame was.
    m_shakeTimer = std::min(m_shakeTime, m_shakeTimer + tivra::Time::DeltaTime());
    const float t = m_shakeTimer / std::max(0.001f, m_shakeTime);
    rect->anchoredPosition.x = m_baseChildPos.x + (m_shakeCurve ? m_shakeCurve(t) : 0) * m_shakeStrength;
    // The box goes back to its exact place even when a curve of the caller's own doesn't end at
    // zero.
    if (m_shakeTimer >= m_shakeTime) {
        rect->anchoredPosition.x = m_baseChildPos.x;
    }
}

bool ScoreLockUI::ShouldGiveExtraHand() const {
    SystemManager* r = root.TryGet();
    return r && r->rules && r->rules->ShouldGiveExtraHand(int(m_scoreType));
}

// Without rules a box counts as neither locked nor lockable, so callers need no check of their
// own.
bool ScoreLockUI::CanLock() const {
    SystemManager* r = root.TryGet();
    return r && r->rules && !IsLocked() && r->rules->IsAllowed(int(m_scoreType));
}

bool ScoreLockUI::IsLocked() const {
    SystemManager* r = root.TryGet();
    return r && r->rules && r->rules->IsLocked(int(m_scoreType));
}

// What the press may change is read before the rules are told of it; the effect at the end
// compares against those earlier values. The eraser's branch comes before the lock and doesn't
// look at whether the box is locked: UpdateUI's interactable flag is what keeps open boxes from
// being pressed then.
void ScoreLockUI::Pressed() {
    SystemManager* r = root.TryGet();
    if (!r || !r->rules || !r->ValueStore()) {
        return;
    }
    PlayingRules& rules = *r->rules;
    const int type = int(m_scoreType);
    const bool erasing = r->ValueStore()->GetInt("eraser_active", 0) == 1;
    // What the box was before the press: marked for a five-of-a-kind bonus, and whether the upper bonus was in.
    const std::string marks = r->ValueStore()->GetString("scorecard_yatzy_bonus", "");
    // The marks are a string with one character per category. With "0100" only category 1 is
    // marked; a category past the end, or an empty string, counts as unmarked.
    const bool fiveOfAKindMarked = size_t(type) < marks.size() && marks[size_t(type)] == '1';
    const bool upperBonusBefore = r->DataConfig->UpperSheetBonusApplied.Get();
    const bool lockable = CanLock();
    if (!erasing && !lockable) {
        return;
    }
    if (erasing) {
        rules.EraseCell(type);
        return;
    }
    const int value = rules.CellValue(type);
    if (rules.subState == SubState::Lock) {
        ScoreLockAudio(value);
    }
    // A box worth nothing starts its shake by winding the timer back to 0. The centre is taken
    // again here, as the box need not stand where it did at the start.
    if (value < 1) {
        m_shakeTimer = 0;
        if (auto* rect = Owner().GetComponent<tivra::RectTransform>(); rect && placed) {
            m_baseChildPos = rect->anchoredPosition;
        }
    }
    const bool extra = value >= 1 && ShouldGiveExtraHand();
    // An extra hand is asked for only with a value of 1 or more. The effect needs both the rules'
    // yes and a box that is now really locked.
    if (rules.ScoreLockPressed(type, extra) && IsLocked()) {
        // The lock's own effect, unless a bonus's banner shows for it instead.
        if (UIEffectsManager* e = effects.TryGet();
            e && !fiveOfAKindMarked && !rules.WillAwardBonus(upperBonusBefore)) {
            // The locked face shows only from this lock on, so it has no place on screen yet the first time: its
            // points land where the open box showed them, the same spot.
            tivra::Label* landing = m_lockedScore.TryGet();
            if (const auto* rect = landing ? landing->Owner().GetComponent<tivra::RectTransform>() : nullptr;
                !rect || !rect->laidOut) {
                landing = m_scoreLabel.TryGet();
            }
            // The value is read again for the lights, after the lock, and not taken from the one
            // read before the press.
            e->ShowCellScore(&Owner(), ScoreType(type), OverwritePattern(rules.CellValue(type)), landing);
        }
    }
}

void ScoreLockUI::Refresh() {
    SystemManager* r = root.TryGet();
    if (!r || !r->rules) {
        return;
    }
    m_scoreValue = r->rules->CellValue(int(m_scoreType));
    const std::string text = tivra::Format("{0:N0}", m_scoreValue);
    // Both faces get the same text, so locking a box only changes which of them is seen.
    for (tivra::Label* label : {m_scoreLabel.TryGet(), m_lockedScore.TryGet()}) {
        if (label) {
            label->SetText(text);
        }
    }
    if (tivra::Label* locked = m_lockedScore.TryGet()) {
        locked->style.color = m_scoreValue != 0 ? m_nonZeroColor : m_zeroColor;
    }
    if (tivra::RoundedBox* image = m_lockedUIImage.TryGet()) {
        image->color = m_scoreValue != 0 ? m_nonZeroButtonColor : m_zeroButtonColor;
    }
    UpdateUI();
}

void ScoreLockUI::UpdateUI() {
    SystemManager* r = root.TryGet();
    if (!r || !r->rules || !r->ValueStore()) {
        return;
    }
    PlayingRules& rules = *r->rules;
    const int type = int(m_scoreType);
    const bool locked = IsLocked();
    const bool lockState = rules.subState == SubState::Lock;
    const bool erasing = r->ValueStore()->GetInt("eraser_active", 0) == 1;
    // Only an open box in the lock phase is valid or invalid: 24 shows in blue, 0 shows dimmed. In
    // other phases, or with a value below 0, both are false and the points are hidden.
    const bool valid = m_scoreValue >= 1 && !locked && lockState;
    const bool invalid = m_scoreValue == 0 && !locked && lockState;
    const auto show = [](const auto& ref, bool on) {
        if (tivra::SceneObject* object = ref.TryGet()) {
            object->SetActive(on);
        }
    };
    show(m_lockedUI, locked);
    show(m_unlockableHighlight, erasing && locked);
    show(m_validScoreHighlight, !erasing && valid);
    show(m_validScoreLabel, !locked);
    if (tivra::Label* label = m_scoreLabel.TryGet()) {
        label->Owner().SetActive(valid || invalid);
        label->style.color = valid ? tivra::Color::Hex(0x7dd3fc) : ScreenParts::kDim;
    }
    const std::string marks = r->ValueStore()->GetString("scorecard_yatzy_bonus", "");
    const int fiveBonusPoints = r->DataConfig->ScoreFiveOAKBonus.Get() * r->DataConfig->ScoreMultiplier.Get();
    const bool fiveBonus = size_t(type) < marks.size() && marks[size_t(type)] == '1' && fiveBonusPoints > 0;
    show(m_yatzyBonusUI, fiveBonus);

    // The roulettes' badges: a multiplier on an open box (gold while it pays or while the wheel runs), an extra hand.
    std::string badge;
    bool gold = false;
    const std::vector<int> multiplied = rules.m_multiplierUI.Cells();
    const std::vector<int> running =
        rules.m_multiplierUI.Running() ? rules.m_multiplierUI.Badges() : std::vector<int>{};
    const std::vector<int> extra = rules.m_extraHandsUI.Badges();
    // A multiplier that already belongs to an open box comes before the running wheel's mark,
    // which is a fixed "x2".
    if (std::find(multiplied.begin(), multiplied.end(), type) != multiplied.end() && !locked) {
        badge = tivra::Format("x{0}", rules.GetMultiplier(type));
        gold = true;
    } else if (std::find(running.begin(), running.end(), type) != running.end()) {
        badge = "x2";
        gold = true;
    }
    // The extra hand is added to a multiplier already there: a tripled box reads "x3+1".
    if (ShouldGiveExtraHand() && !locked) {
        badge = badge.empty() ? "+1" : badge + "+1";
    }
    // While the extra-hand roulette runs over this box its "+1" replaces the badge, but a gold
    // border set above stays.
    if (std::find(extra.begin(), extra.end(), type) != extra.end() && rules.m_extraHandsUI.Running()) {
        badge = "+1";
    }
    if (tivra::Label* b = m_badge.TryGet()) {
        b->SetText(badge);
    }
    if (tivra::RoundedBox* box = m_box.TryGet()) {
        // The whole look is made afresh each time, which is what removes the gold border once the
        // badge no longer calls for it.
        box->look = ScreenParts::Panel(tivra::Color::Hex(0x2e1a55), tivra::Color::Hex(0x22103f), 12);
        if (gold) {
            box->look.border = kGold;
            box->look.borderWidth = 3;
        }
    }
    // The caption, the points and the badges sit inside the button, so its label says what they show.
    if (tivra::Button* button = m_button.TryGet()) {
        // A locked box tells its points in any phase, an open one only in the lock phase. With 16
        // points, a doubled box and a bonus of 100, the caption is followed by ": 16, x2, +100
        // bonus".
        const std::string points = locked || lockState ? tivra::Format("{0:N0}", m_scoreValue) : "";
        const std::string bonusText = tivra::Format("+{0:N0}", fiveBonusPoints);
        button->label = std::string(Label(m_scoreType)) + (points.empty() ? "" : ": " + points) +
                        (badge.empty() ? "" : ", " + badge) + (fiveBonus ? ", " + bonusText + " bonus" : "");
        // While a tip or a wild waits for its reel the card takes no press; while the eraser waits only locked
        // boxes do.
        const bool reelPowerupWaiting =
            r->ValueStore()->GetInt("tip_active", 0) == 1 || r->ValueStore()->GetInt("wild_pwr_active", 0) == 1;
        button->interactable = lockState && !reelPowerupWaiting && (erasing ? locked : !locked);
    }
}

// Only the open face's text is emptied; m_scoreValue keeps its last reading until the next
// Refresh.
void ScoreLockUI::ClearScore() {
    if (tivra::Label* label = m_scoreLabel.TryGet()) {
        label->SetText("");
    }
    // The rules have taken the box's five-of-a-kind mark back with it (PlayingRules::ClearScoreUI).
    UpdateUI();
}

void ScoreLockUI::ScoreLockAudio(int value) {
    SystemManager* r = root.TryGet();
    if (!r) {
        return;
    }
    using Tivra3PrimeAPI::Tivra3VibrationType;
    // By the size of what it scores: an upper box by its dice (times its roulette multiplier), five of a kind on
    // its feel alone, the other lower boxes alike.
    const int type = int(m_scoreType);
    GameAudioScoreScale scale = GameAudioScoreScale::NoSound;
    Tivra3VibrationType vibration = Tivra3VibrationType::Success;
    // Tested first, so five of a kind locked for nothing still gets the zero sound; only with
    // points does it stay at NoSound.
    if (value <= 0) {
        scale = GameAudioScoreScale::Zero;
        vibration = Tivra3VibrationType::Failure;
    } else if (type < 6) {
        // Whole division gives the number of dice. With a score multiplier of 10, the threes (type
        // 2) at 90 give 90 / 30 = 3, a medium sound; doubled by the roulette they give 6, which
        // counts as very big. The max keeps the divisor from being zero.
        const int k = value / std::max(1, r->DataConfig->ScoreMultiplier.Get() * (type + 1));
        scale = k >= 5   ? GameAudioScoreScale::VeryBig
                : k == 4 ? GameAudioScoreScale::Big
                : k == 3 ? GameAudioScoreScale::Medium
                : k == 2 ? GameAudioScoreScale::Small
                         : GameAudioScoreScale::Minute;
        vibration = k == 1   ? Tivra3VibrationType::Soft
                    : k == 2 ? Tivra3VibrationType::Light
                    : k == 3 ? Tivra3VibrationType::Heavy
                             : Tivra3VibrationType::Success;
    } else if (m_scoreType == ScoreType::FiveOAK) {
        vibration = Tivra3VibrationType::Heavy;
    } else {
        scale = GameAudioScoreScale::BelowLineStandard;
    }
    r->m_gameAudio.LockScoreAudio(scale);
    r->Vibrate(vibration);
}

PatternEffectType ScoreLockUI::OverwritePattern(int value) const {
    SystemManager* r = root.TryGet();
    const int type = int(m_scoreType);
    if (!r || !r->rules || type >= 6) {
        return PatternEffectType::None;
    }
    // Unlike the sound, this takes the roulette's multiplier out again, so only the dice count.
    // With a score multiplier of 10 and a doubled box, the fours (type 3) have a unit of 80: 320
    // or more gives FourDice, 240 gives ThreeDice, 160 gives None. A unit of zero or less gives
    // None too.
    const int unit = r->DataConfig->ScoreMultiplier.Get() * r->rules->GetMultiplier(type) * (type + 1);
    return unit > 0 && value >= 4 * unit   ? PatternEffectType::FourDice
           : unit > 0 && value >= 3 * unit ? PatternEffectType::ThreeDice
                                           : PatternEffectType::None;
}

}  // namespace Tivra3PrimeSlotsDice
