/*
 * Drives the displays around the board: the prize meter, the heads-up display, the category and
 * message strip, the used-letter trays and the score and clock labels. Most setters just write a
 * label or switch an object, passing over references that are not set. Two parts run on over time:
 * HUDView takes the clock from SetTime and moves its fill in OnUpdate between those calls, and the
 * main letter tray is primed by PlaySelectedKeyTweens and then waits, flies and rests in OnUpdate.
 * Times are whole milliseconds. Views that register with the runtime or for pauses remember it in
 * `listening`, so they unregister only what they added.
 */
#include "games/wordwheel/ui/hud_view.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "games/wordwheel/rules/constants.h"
#include "games/wordwheel/rules/model.h"
#include "games/wordwheel/ui/controller.h"
#include "games/wordwheel/ui/sounds.h"
#include "games/wordwheel/ui/wheel_view.h"
#include "legacy/utilities.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace RotawordTivra3Prime::Client {

using namespace Tivra3PrimeLegacy;
using namespace RotawordTivra3Prime::Model;

// Dollar sign and grouped thousands, so 12500 reads "$12,500".
std::string Cash(int value) {
    return "$" + tivra::Format("{0:N0}", value);
}

namespace {

void SetLabel(const tivra::Ref<tivra::Label>& label, const std::string& text) {
    if (tivra::Label* l = label.TryGet()) {
        l->SetText(text);
    }
}

void SetShown(const tivra::Ref<tivra::SceneObject>& object, bool shown) {
    if (tivra::SceneObject* o = object.TryGet()) {
        o->SetActive(shown);
    }
}

// The empty check matters because find("") succeeds at position 0 and would make an empty letter a
// vowel. Only capitals match.
bool IsVowelLetter(const std::string& letter) {
    return !letter.empty() && std::string("AEIOU").find(letter) != std::string::npos;
}

}  // namespace

// Prize meter

void ConfigurePayout(Tivra3PrimeCommon::PayoutDisplay& payout) {
    payout.options.immediate = Tivra3PrimeCommon::PayoutDisplayOptions::Immediate::Run;
    payout.options.delay = Tivra3PrimeCommon::PayoutDisplayOptions::Delay::Call;
    payout.options.ignoreWhileHidden = true;
    payout.options.immediateWhileHidden = true;
}

// Works on a local copy of the tournament's table, so filling it from the join record leaves the
// SDK's own table as it was. Whether any payouts came out of the two sources decides the result:
// an empty table hides the meter and leaves it uninitialised.
void InitializePayout(Tivra3PrimeCommon::PayoutDisplay& payout) {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    Tivra3PrimeAPI::PayoutTable table = info ? info->payoutTable : Tivra3PrimeAPI::PayoutTable();
    if (sdk) {
        table.TryInitFromJoinRecord(sdk->GetJoinRecord());
    }
    if (table.payouts.empty()) {
        payout.Owner().SetActive(false);
        return;
    }
    payout.Initialize(table);
}

// Heads-up display

void HUDView::OnStart() {
    // The result is kept because OnDestroy must stop listening only if this succeeded.
    listening = ListenForPauses(this);
    if (tivra::Button* speedUp = _speedUpButton.TryGet()) {
        speedUp->onClick.Add(this, [this] { HandleSpeedUpClick(); });
    }
    DisableExitButton();
}

void HUDView::OnDestroy() {
    if (listening) {
        StopListeningForPauses(this);
    }
}

void HUDView::SetSpeedUpButtonVisible(bool visible) {
    if (tivra::Button* b = _speedUpButton.TryGet()) {
        b->Owner().SetActive(visible);
    }
}

void HUDView::EnableExitButton() {
    if (tivra::Button* b = _exitBTN.TryGet()) {
        b->Owner().SetActive(true);
    }
}

void HUDView::DisableExitButton() {
    if (tivra::Button* b = _exitBTN.TryGet()) {
        b->Owner().SetActive(false);
    }
}

// Both layouts have their own bonus label, and writing the two together keeps them equal whichever
// is showing.
void HUDView::SetSpeedBonus(const std::string& text) {
    SetLabel(_speedBonus, text);
    SetLabel(_tossUpSpeedBonus, text);
}

void HUDView::ShowTimer() {
    SetShown(_hudTimer, true);
}

// The blip that SetTime starts in the last seconds is stopped here too, or it could sound on with
// no timer in view.
void HUDView::HideTimer() {
    SetShown(_hudTimer, false);
    StopSfx("sfx_timer_blip");
}

void HUDView::SetRoundTitle(const std::string& text) {
    SetLabel(_roundTitle, text);
}

// Selects one layout out of four by switching the other three off, as MainRoundHUD does.
// DailyMainRoundHUD and ShowTossUpRoundHUD only switch their own on, so whatever was showing
// before them stays.
void HUDView::BonusRoundHUD() {
    SetShown(_hudBonusRound, true);
    SetShown(_hudMainRound, false);
    SetShown(_hudTossUp, false);
    SetShown(_hudMainRound_Daily, false);
}

void HUDView::MainRoundHUD() {
    SetLabel(_scoreLabel, "SCORE:");
    SetShown(_hudMainRound, true);
    SetShown(_hudBonusRound, false);
    SetShown(_hudTossUp, false);
    SetShown(_hudMainRound_Daily, false);
}

void HUDView::DailyMainRoundHUD() {
    SetLabel(_scoreLabel, "CASH:");
    SetShown(_hudMainRound_Daily, true);
}

void HUDView::ShowTossUpRoundHUD() {
    SetLabel(_scoreLabel, "SCORE:");
    SetShown(_hudTossUp, true);
}

void HUDView::SetScore(const std::string& text) {
    SetLabel(_score, text);
}

void HUDView::SetTurns(const std::string& text) {
    for (auto& label : _turns) {
        SetLabel(label, text);
    }
}

// Fill is the share of time left: 4000 ms elapsed of 10000 gives t = 0.4 and a fill of 0.6. A
// duration of 0 counts as run out, which avoids the division and empties the fill.
void HUDView::UpdateFillerTime() {
    float t = _duration > 0 ? std::clamp(float(_timeElapsed) / float(_duration), 0.0f, 1.0f) : 1.0f;
    if (tivra::Image* fill = _hudTimerFill.TryGet()) {
        fill->fillAmount = 1 - t;
    }
}

// Takes the clock's value in milliseconds and restarts the local count from it, so any drift
// OnUpdate gathered is corrected at each call. With 5999 left of 30000 the label reads "5" and
// 24001 ms have elapsed.
void HUDView::SetTime(int timeLeft, int duration) {
    int s = timeLeft / 1000;
    SetLabel(_time, std::to_string(s));
    _timeElapsed = duration - timeLeft;
    _duration = duration;
    // Starts the fill moving only if it is not moving already, and not at 0 ms, when there is
    // nothing left to run down.
    if (timeLeft >= 1 && _isFocus && !_isRadialTweenActive) {
        UpdateFillerTime();
        _isRadialTweenActive = true;
    }
    // Without focus the label and the times above are still kept current, but no sound starts.
    if (!_isFocus) {
        return;
    }
    // Division drops the fraction, so this covers 5999 down to 1000 ms. The playing check keeps
    // calls within that span from stacking the blip on itself.
    if (s >= 1 && s <= 5) {
        if (!SfxPlaying("sfx_timer_blip")) {
            if (SoundManager* sound = SoundManager::GetSoundManager()) {
                sound->Play("sfx_timer_blip", AudioChannel::Sfx, 0, true, 1);
            }
        }
        return;
    }
    // Reached from 999 ms down, so the time-up sounds come while a fraction of a second is left.
    // The extra "aww" needs a controller and at least two turns.
    if (s == 0) {
        StopSfx("sfx_timer_blip");
        if (_controller && _controller->GetTurns() >= 2) {
            PlaySfx("sfx_aww", 0.95f);
        }
        PlaySfx("sfx_incorrect_letter", 0.95f);
    }
}

// Draws before it adds the frame's time. The update that finds the duration reached therefore
// draws the empty fill first and then stops, rather than leaving a sliver.
void HUDView::OnUpdate(int deltaTime) {
    if (!_isRadialTweenActive) {
        return;
    }
    UpdateFillerTime();
    if (_timeElapsed < _duration) {
        _timeElapsed += deltaTime;
    } else {
        _isRadialTweenActive = false;
    }
}

// Clears both flags, so the fill freezes and SetTime neither restarts it nor sounds anything while
// `_isFocus` stays false.
void HUDView::OnGamePaused(bool, int) {
    _isFocus = false;
    _isRadialTweenActive = false;
    StopSfx("sfx_timer_blip");
}

// Category and message strip

void HintAndMessageView::ShowMessage() {
    if (tivra::Label* message = _message.TryGet()) {
        message->Owner().SetActive(true);
    }
    // The strip itself comes back too: the round panel puts it away while it shows.
    if (StateAnimator* anim = _messageAnim.TryGet()) {
        anim->Owner().SetActive(true);
        anim->Play(MSG_INTRO);
    }
}

// Only plays the outro: the objects stay active and the text stays set.
void HintAndMessageView::HideMessage() {
    if (StateAnimator* anim = _messageAnim.TryGet()) {
        anim->Play(MSG_OUTRO);
    }
}

// Skipping the intro goes directly to the zoomed-out state, and not if the animator is already
// there, so a repeated call does not restart it. Without skipping, the intro plays again each
// time.
void HintAndMessageView::ShowHint(bool skipIntro) {
    StateAnimator* anim = _hintAnim.TryGet();
    if (!anim) {
        return;
    }
    if (!skipIntro) {
        anim->Play(HINT_INTRO);
    } else if (!anim->IsInState(HINT_ZOOM_OUT)) {
        anim->Play(HINT_ZOOM_OUT);
    }
}

void HintAndMessageView::HideHint() {
    if (StateAnimator* anim = _hintAnim.TryGet()) {
        anim->Play(HINT_HIDE);
    }
}

void HintAndMessageView::SetHint(const std::string& text) {
    SetLabel(_hint, text);
}

// Changes the text alone; bringing the strip into view is ShowMessage's part.
void HintAndMessageView::SetMessage(RotawordMessageType type, const std::vector<std::string>& messageData) {
    std::string text = MessageText(type, messageData);
    SetLabel(_message, text);
    Logger::Debug("HintAndMessageView => set message: " + text);
}

// Used-letter trays

void UsedLettersMainPuzzleView::Show() {
    if (StateAnimator* tray = _usedLetterTray.TryGet()) {
        tray->Play(USED_LETTER_TRAY_FADE_IN);
    }
}

void UsedLettersMainPuzzleView::Hide() {
    if (StateAnimator* tray = _usedLetterTray.TryGet()) {
        tray->Play(USED_LETTER_TRAY_FADE_OUT);
    }
}

void UsedLettersMainPuzzleView::Place(tivra::Vec3 position) {
    if (tivra::SceneObject* letter = _selectedLetterAnimator.TryGet()) {
        letter->SetPosition(position);
    }
}

// Only primes the flight: it finds the letter's slot and sets the wait, and OnUpdate does the
// rest.
void UsedLettersMainPuzzleView::PlaySelectedKeyTweens(const std::string& selectedLetter, int ocurrences, bool isCorrect,
                                                      int, const std::string&) {
    _isLetterCorrect = isCorrect;
    const std::vector<UsedLetterPool>& slots = IsVowelLetter(selectedLetter) ? _usedVowels : _usedConsonants;
    // Cleared first so that a letter with no slot does not keep the previous letter's; the flight
    // then ends where it began.
    _usedLetterAnimator = {};
    for (const UsedLetterPool& slot : slots) {
        if (slot.UsedLetter == selectedLetter) {
            _usedLetterAnimator = slot.UsedLetterState;
            break;
        }
    }
    // A correct letter waits 500 ms longer for each occurrence: two give 3016 + 1000 = 4016 ms. A
    // wrong one waits a flat 2666 ms.
    _waitDurationBeforeTweenToUsedLetters = isCorrect ? 3016 + 500 * ocurrences : 2666;
    _isWaitingForTweenToUsedLetters = true;
    // Drops a flight still under way from an earlier letter, since the slot it was heading for has
    // just been replaced.
    _isTweenToUsedLettersActive = false;
}

// Runs three stages in order: the wait, a 333 ms flight and the rest on the tray. The update that
// ends the wait falls through to the flight's first step at elapsed 0, so the letter is placed at
// its start in the same update that activates it.
void UsedLettersMainPuzzleView::OnUpdate(int deltaTime) {
    if (_isWaitingForTweenToUsedLetters) {
        if (_waitDurationBeforeTweenToUsedLetters >= 1) {
            _waitDurationBeforeTweenToUsedLetters -= deltaTime;
        } else {
            _isWaitingForTweenToUsedLetters = false;
            _timeElapsed = 0;
            // The chosen letter lies on the keyboard's canvas and the tray on the column's: the flight's ends are
            // where the letter stands over the centre mark and over its slot on the screen.
            tivra::SceneObject* letter = _selectedLetterAnimator.TryGet();
            if (tivra::SceneObject* centre = _letterCenteredPosition.TryGet()) {
                _startPosition =
                    letter ? PositionOver(*letter, *centre).value_or(centre->Position()) : centre->Position();
            }
            StateAnimator* slot = _usedLetterAnimator.TryGet();
            std::optional<tivra::Vec3> overSlot = slot && letter ? PositionOver(*letter, slot->Owner()) : std::nullopt;
            // With no slot, no letter or no position over the slot, the end equals the start and
            // the letter holds still for the flight's duration.
            _endPosition = overSlot.value_or(_startPosition);
            _tweenDuration = 333;
            _isTweenToUsedLettersActive = true;
            if (letter) {
                letter->SetActive(true);
            }
            if (_isLetterCorrect) {
                PlaySfx("sfx_correct_letter_fly_to_used_letters");
            }
        }
    }
    if (_isTweenToUsedLettersActive) {
        if (_timeElapsed < _tweenDuration) {
            // The curve maps the elapsed share to a share of the path: 111 of 333 ms evaluates it
            // at a third. Clamping the result keeps the letter between the two ends even if the
            // curve overshoots.
            float k =
                std::clamp(_animatedLetterCurve.Evaluate(float(_timeElapsed) / float(_tweenDuration)), 0.0f, 1.0f);
            Place(_startPosition + (_endPosition - _startPosition) * k);
        } else {
            if (StateAnimator* slot = _usedLetterAnimator.TryGet()) {
                slot->Play(USED_LETTER_DISABLE);
            }
            // Placed exactly on the end, because the last step before this one may have stopped
            // short of it.
            Place(_endPosition);
            _keepSelectedLetterOnTray = true;
            _isTweenToUsedLettersActive = false;
            HandleTweenToUsedLettersComplete();
        }
        _timeElapsed += deltaTime;
    }
    if (_keepSelectedLetterOnTray) {
        // Set again on each update, so the letter returns to its slot if something else moves it.
        Place(_endPosition);
    }
}

void UsedLettersConsonantScoreView::StartHook() {
    if (tivra::SceneObject* grid = _gridLayout.TryGet()) {
        grid->SetName("Grid" + std::to_string(kGridColumns));
    }
}

void UsedLettersConsonantScoreView::PlaySelectedKeyTweens(const std::string& selectedLetter, int ocurrences,
                                                          bool isCorrect, int cashEarned,
                                                          const std::string& correctMessage, int remainingConsonants,
                                                          int consonantBonusScore) {
    // The base starts the same flight as on the plain tray. The new counts are only stored as
    // targets here; the labels change through UpdateTextValues.
    UsedLettersMainPuzzleView::PlaySelectedKeyTweens(selectedLetter, ocurrences, isCorrect, cashEarned, correctMessage);
    _targetRemainingConsonants = remainingConsonants;
    _targetConsonantBonusScore = consonantBonusScore;
}

void UsedLettersConsonantScoreView::UpdateTextValues(int leftLetters, int score) {
    SetLabel(_leftLettersValueTMP, std::to_string(leftLetters));
    // Written without grouping, unlike Cash: 1500 reads "$1500".
    SetLabel(_consonantBonusScoreValueTMP, "$" + std::to_string(score));
}

void UsedLettersBonusPuzzleView::Show() {
    if (StateAnimator* tray = _bonusLetterTray.TryGet()) {
        tray->Play("Play");
    }
    if (StateAnimator* fade = _bonusLetterTrayFade.TryGet()) {
        fade->Play(FADE_IN);
    }
    // Highlights the slot that the next letter will fill. Once the slots are full the index equals
    // their number and nothing is highlighted.
    if (_currentLetterIndex < int(_selectedBonusLetter.size())) {
        if (StateAnimator* slot = _selectedBonusLetter[size_t(_currentLetterIndex)].BonusLetterState.TryGet()) {
            slot->Play(BONUS_LETTER_HIGHLIGHT);
        }
    }
}

// Fills the current slot, then moves the highlight on. With four slots and the index at 3, the
// last one is filled, the index becomes 4 and further letters are ignored.
void UsedLettersBonusPuzzleView::DisplayUsedLetter(const std::string& letter, bool) {
    if (_currentLetterIndex >= int(_selectedBonusLetter.size())) {
        return;
    }
    BonusLetterPool& slot = _selectedBonusLetter[size_t(_currentLetterIndex)];
    if (StateAnimator* state = slot.BonusLetterState.TryGet()) {
        state->Play(BONUS_LETTER_ACTIVE);
    }
    SetLabel(slot.BonusLetter, letter);
    ++_currentLetterIndex;
    if (_currentLetterIndex < int(_selectedBonusLetter.size())) {
        if (StateAnimator* next = _selectedBonusLetter[size_t(_currentLetterIndex)].BonusLetterState.TryGet()) {
            next->Play(BONUS_LETTER_HIGHLIGHT);
        }
    }
}

// Score and clock labels

void UpdateScoreText::OnComponentsInitialized() {
    if (listening) {
        return;
    }
    // Without a runtime `listening` stays false, so a later initialisation can try again.
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        runtime->AddEventListener(UpdateScoreEvent::ID, {this, &UpdateScoreText::OnScore});
        runtime->AddEventListener(Tivra3GameEventsTypes::endOfGameEventType, {this, &UpdateScoreText::OnEnd});
        runtime->AddEventListener(Tivra3GameEventsTypes::updateGameClock, {this, &UpdateScoreText::OnClock});
        listening = true;
    }
}

void UpdateScoreText::OnDestroy() {
    if (!listening) {
        return;
    }
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        // Each removal names the same event and handler pair as its registration above; a listener
        // added there needs its match here.
        runtime->RemoveEventListener(UpdateScoreEvent::ID, {this, &UpdateScoreText::OnScore});
        runtime->RemoveEventListener(Tivra3GameEventsTypes::endOfGameEventType, {this, &UpdateScoreText::OnEnd});
        runtime->RemoveEventListener(Tivra3GameEventsTypes::updateGameClock, {this, &UpdateScoreText::OnClock});
    }
    listening = false;
}

void UpdateScoreText::OnScore(const UpdateScoreEvent& event) {
    // `modeScore` chooses which of the event's two figures this label follows.
    SetLabel(_scoreLabel, std::to_string(modeScore ? event.Score : event.Cash));
}

void UpdateScoreText::OnEnd(const EndOfGameEvent&) {
    if (tivra::Label* l = _scoreLabel.TryGet()) {
        l->Owner().SetActive(false);
    }
}

// Drops the fraction of a second: 125000 ms gives 125 s and "02:05". Minutes wrap at 60, so a full
// hour reads "00:00".
void UpdateScoreText::OnClock(const UpdateClockEvent& event) {
    int seconds = event.TimeLeft / 1000;
    SetLabel(_timeLabel, tivra::Format("{0:D2}:{1:D2}", (seconds / 60) % 60, seconds % 60));
}

}  // namespace RotawordTivra3Prime::Client
