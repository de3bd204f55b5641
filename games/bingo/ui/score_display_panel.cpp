/*
 * Drives a score banner from entry to exit, with a tween for its look and a countdown for its end.
 * Enter resets the shared state and shows the labels; the bump and change calls store a value
 * first and then raise an event on the relay component, and the OnUpdate handlers write the labels
 * from the stored values. Abort starts the exit countdown, Tick runs it down, and
 * OnExitComplete_AE marks the panel as no longer running.
 */
#include "games/bingo/ui/score_display_panel.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeLoteria {

namespace {

void Shown(const tivra::Ref<tivra::SceneObject>& object, bool shown) {
    if (tivra::SceneObject* o = object.TryGet()) {
        o->SetActive(shown);
    }
}

void Shown(const tivra::Ref<tivra::Label>& label, bool shown) {
    if (tivra::Label* l = label.TryGet()) {
        l->Owner().SetActive(shown);
    }
}

void Write(const tivra::Ref<tivra::Label>& label, const std::string& text) {
    if (tivra::Label* l = label.TryGet()) {
        l->SetText(text);
    }
}

}  // namespace

// Entering during an exit is allowed: resetting exitLeft stops the old countdown from ending the
// new showing.
void ScoreDisplayPanel::Enter(int baseBuenaScore, int totalBuenaCount, EMessage defaultMessage) {
    running = true;
    exitLeft = -1;
    float y = 0;
    // When trackHeight is unset or returns false, y is not used and the panel stays at its present
    // height.
    if (alignToTrack && trackHeight && trackHeight(y)) {
        if (auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
            rect->anchoredPosition.y = y;
        }
    }
    _currentScore = baseBuenaScore;
    // The multiplier starts at 1 whatever totalBuenaCount is; that count only picks the layout
    // below, so 1 gives the wide Buena text and 2 the narrow one with the diamond.
    _currentMultiplier = 1;
    if (tivra::SceneObject* root = _animRoot.TryGet()) {
        root->SetActive(true);
        // "Active": it grows in.
        root->SetLocalScale(0.3f);
        tivra::ScaleTo(root, tivra::Vec3(1, 1, 1), 0.22f);
    }
    Shown(_scoreText, true);
    Write(_scoreText, std::to_string(_currentScore));
    Shown(_buenaCountText, true);
    Write(_buenaCountText, std::to_string(_currentMultiplier));
    _currentMessage = defaultMessage;
    SetTextIndex(defaultMessage, totalBuenaCount < 2);
}

void ScoreDisplayPanel::SetTextIndex(EMessage message, bool isBuenaWide) {
    Shown(_speedBonusText, message == EMessage::SpeedBonus);
    Shown(_comboText, message == EMessage::Combo);
    Shown(_blackoutText, message == EMessage::Blackout);
    // A Combo has no text written here, and a Blackout without localize keeps whatever its label
    // already holds.
    if (message == EMessage::Buena) {
        Write(_buenaText, "¡BUENA!");
        Write(_buenaWideText, "¡BUENA!");
    } else if (message == EMessage::SpeedBonus) {
        Write(_speedBonusText, "Speed Bonus");
    } else if (message == EMessage::Blackout && localize) {
        Write(_blackoutText, localize(_blackoutLocalizedKey));
    }
    Shown(_buenaText, message == EMessage::Buena && !isBuenaWide);
    Shown(_buenaWideText, message == EMessage::Buena && isBuenaWide);
    Shown(_DiamondRoot, message == EMessage::Combo || (message == EMessage::Buena && !isBuenaWide));
    Shown(_SpeedIconRoot, message == EMessage::SpeedBonus);
}

// The field must be set before the event is raised, since OnUpdateScoreText_AE reads _currentScore
// and takes no argument.
void ScoreDisplayPanel::BumpBuenaScore(int score) {
    _currentScore = score;
    // "BumpScore": the score swells, written anew at the bump's height.
    AnimationEvents().AE_UpdateScoreText();
    if (tivra::Label* l = _scoreText.TryGet()) {
        tivra::PunchScale(&l->Owner(), tivra::Vec3(0.35f, 0.35f, 0), kBumpSeconds);
    }
}

void ScoreDisplayPanel::BumpBuenaMultiplier(int count) {
    _currentMultiplier = count;
    AnimationEvents().AE_UpdateMultiplierText();
    if (tivra::Label* l = _buenaCountText.TryGet()) {
        tivra::PunchScale(&l->Owner(), tivra::Vec3(0.35f, 0.35f, 0), kBumpSeconds);
    }
}

void ScoreDisplayPanel::ChangeMessage(EMessage message, int comboCount, int totalLines) {
    _currentMessage = message;
    currentTotalLines = totalLines;
    (void)comboCount;  // a combo's own change looks as any other here
    AnimationEvents().AE_UpdateMessageText();
}

AE_ComboScorePanel& ScoreDisplayPanel::AnimationEvents() {
    // Looked up once and then kept: a relay already on the object is reused, so a second is not
    // added beside it. With _animRoot unset the panel's own object carries it.
    if (!animationEvents) {
        tivra::SceneObject* root = _animRoot ? _animRoot.TryGet() : &Owner();
        auto* relay = root->GetComponent<AE_ComboScorePanel>();
        animationEvents = tivra::Ref(relay ? relay : root->AddComponent<AE_ComboScorePanel>());
    }
    return *animationEvents;
}

void ScoreDisplayPanel::OnUpdateScoreText_AE() {
    Write(_scoreText, std::to_string(_currentScore));
}

void ScoreDisplayPanel::OnUpdateMultiplierText_AE() {
    Write(_buenaCountText, std::to_string(_currentMultiplier));
}

void ScoreDisplayPanel::OnUpdateMessage_AE() {
    SetTextIndex(_currentMessage, currentTotalLines < 2);
}

void ScoreDisplayPanel::TriggerFlyout(int score) {
    // The score is hidden even when no fly-off can start; the next Enter shows it again.
    Shown(_scoreText, false);
    const tivra::SceneObject* from = _flyoffTriggerPoint.TryGet();
    if (flyout && from) {
        flyout(score, *from);
    }
}

void ScoreDisplayPanel::Abort() {
    // A repeated call during the exit returns here, so it cannot restart the countdown or the
    // shrinking.
    if (!running || exitLeft >= 0) {
        return;
    }
    // "Active" off: it shrinks away.
    exitLeft = kExitSeconds;
    if (tivra::SceneObject* root = _animRoot.TryGet()) {
        tivra::ScaleTo(root, tivra::Vec3(0.2f, 0.2f, 1), kExitSeconds);
    }
}

// Running() stays true through the whole exit and turns false here. The root object is left
// active; Hide switches it off.
void ScoreDisplayPanel::OnExitComplete_AE() {
    running = false;
    exitLeft = -1;
}

void ScoreDisplayPanel::Hide() {
    Shown(_animRoot, false);
}

void ScoreDisplayPanel::Tick(float dt) {
    if (exitLeft >= 0) {
        exitLeft -= dt;
        // With 0.25 s to go and ticks of 0.1 s, the remainder goes 0.15, 0.05, -0.05, and the
        // third tick ends the exit.
        if (exitLeft <= 0) {
            AnimationEvents().AE_ExitComplete();
        }
    }
}

}  // namespace Tivra3PrimeLoteria
