/*
 * Runs the game screen through a round: countdown, letters in, play, letters out, and then the
 * hand-over to the controller. Tile and word input passes from the field and word panel out
 * through the On... callbacks, and the model's answers come back as calls such as ValidateWord,
 * EnterOld and SetScore. Timed steps are routines, and the `live` flag marks the stretch in which
 * a round can still be aborted. Scores are kept per round in allScores, indexed by the zero-based
 * roundNum, while the labels on screen catch up after a delay.
 */
#include "games/lettergrid/ui/game_window.h"

#include <cctype>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/ui/rect_transform.h"
#include "games/lettergrid/ui/ui_root.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeLexitileJumblex {

using V = Tivra3PrimeAPI::Tivra3VibrationType;

// Hands out the phrases in turn and wraps round: with three of them the indexes go 0, 1, 2, 0. An
// empty list gives an empty string, which ValidateWord takes as no compliment.
std::string Compliment::Get() {
    if (phrases.empty()) {
        return "";
    }
    std::string phrase = phrases[next];
    next = (next + 1) % phrases.size();
    return phrase;
}

// Words of three letters or fewer get an empty string. Each length group keeps its own place in
// its list, so a run of four-letter words doesn't use up the phrases for five.
std::string Compliments::GetComplimentForWord(const std::string& word) {
    if (word.size() >= 6) {
        return longer.Get();
    }
    if (word.size() == 5) {
        return five.Get();
    }
    if (word.size() == 4) {
        return four.Get();
    }
    return "";
}

void GameWindow::OnCreate() {
    Window::OnCreate();
    if (HasWorld()) {
        LexitileProtoWorld& world = ProtoWorld();
        if (UI* ui = world.GetUI(); ui && !_optionWindow) {
            _optionWindow = tivra::Ref<OptionsWindow>(ui->Options());
        }
        if (!touchInput) {
            // References already set are kept; the world's objects fill in just the empty ones.
            touchInput = tivra::Ref<TouchInput>(world.GetTouchInput());
        }
    }
    if (Field* field = _field.TryGet()) {
        field->OnCompleteInputWord = [this] { CompleteInputWord(); };
        field->OnSelectTile = [this](const TilePtr& t, TypeInput how) { SelectTile(t, how); };
    }
    if (WordPanel* panel = _wordPanel.TryGet()) {
        panel->OnComplete = [this] { CompleteInputWord(); };
        panel->OnAbort = [this] { CancelInputWord(); };
    }
    // Input stays shut from creation until StartRound has brought the letters in.
    DisableAllBtns();
    Touches(false);
    if (HasWorld()) {
        ProtoWorld().onInitializeTimer = [this](int seconds) { InitializeTimer(seconds); };
    }
}

void GameWindow::OnStart() {
    if (UI* ui = HasWorld() ? ProtoWorld().GetUI() : nullptr; ui && !_resultWindow) {
        _resultWindow = tivra::Ref<ResultWindow>(ui->Result());
    }
}

void GameWindow::Sound(std::string_view key) {
    if (HasWorld() && ProtoWorld().GetSoundManager()) {
        ProtoWorld().GetSoundManager()->PlaySound(key);
    }
}

void GameWindow::Vibrate(V type) {
    if (HasWorld() && ProtoWorld().GetHaptics()) {
        ProtoWorld().GetHaptics()->Vibrate(type);
    }
}

void GameWindow::Touches(bool on) {
    if (TouchInput* input = touchInput.TryGet()) {
        if (on) {
            input->Enable();
        } else {
            input->Disable();
        }
    }
}

void GameWindow::OnJoinRecordReceived(const tivra::Value& joinRecord) {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    Tivra3PrimeCommon::PayoutDisplay* meter = payoutDisplay.TryGet();
    if (!meter) {
        return;
    }
    // Works on a local table: the SDK's tournament table if there is one, otherwise an empty one,
    // with the join record then tried on it. If there are still no payouts, the meter is cleared.
    Tivra3PrimeAPI::PayoutTable table = info ? info->payoutTable : Tivra3PrimeAPI::PayoutTable{};
    table.TryInitFromJoinRecord(joinRecord);
    if (table.payouts.empty()) {
        meter->Clear();
    } else {
        meter->Initialize(table);
    }
}

void GameWindow::SetGameAreaVisible(bool isVisible) {
    if (tivra::SceneObject* area = _safeAreaGO.TryGet()) {
        area->SetActive(isVisible);
    }
}

void GameWindow::EnableAllBtns() {
    for (tivra::Ref<tivra::Button>* b : {&_optionsBtn, &_abortBtn, &_completeBtn}) {
        if (tivra::Button* button = b->TryGet()) {
            button->interactable = true;
        }
    }
}

void GameWindow::DisableAllBtns() {
    for (tivra::Ref<tivra::Button>* b : {&_optionsBtn, &_abortBtn, &_completeBtn}) {
        if (tivra::Button* button = b->TryGet()) {
            button->interactable = false;
        }
    }
}

void GameWindow::Prepare(int rounds) {
    roundCount = rounds;
    Window::Show();
    SetGameAreaVisible(true);
    // A fresh object puts every phrase list back at its first entry for the new game.
    _compliments = Compliments{};
    if (HasWorld() && ProtoWorld().GetSoundManager()) {
        ProtoWorld().GetSoundManager()->PlayMusic("ThemeMusic");
    }
    // These totals run over the whole game, so they are reset here and not between rounds.
    _dlUsed = _tlUsed = _dwUsed = _twUsed = 0;
    for (size_t i = 0; i < _scoreLabels.size(); ++i) {
        if (Score* label = _scoreLabels[i].TryGet()) {
            // Labels beyond the round count are hidden: with two rounds and three labels, indexes
            // 0 and 1 show and 2 doesn't.
            label->Owner().SetActive(int(i) < roundCount);
        }
    }
}

void GameWindow::InitializeTimer(int roundDuration) {
    if (Timer* timer = _timer.TryGet()) {
        timer->Set(roundDuration);
    }
}

void GameWindow::SetRoundInfo(const RoundInfo& info) {
    _visualSeed = tivra::UnseededRandom::Range(0, 2147483647);
    Start(WaitNextFrame(info));
}

// The info is taken by value because the routine outlives the call that starts it.
// StartNextRound's own copy is a local, which a reference would leave dangling after the first
// wait.
tivra::Routine GameWindow::WaitNextFrame(RoundInfo info) {
    co_await tivra::NextFrame();
    _isLastRound = info.IsLastRound;
    if (Field* field = _field.TryGet()) {
        field->Init(info.tiles, info.Size, _visualSeed, false);
    }
    // Rounds are numbered from 1 but labels and scores are indexed from 0, so round 1 uses index
    // 0.
    roundNum = info.Num - 1;
    // The total and the payout meter go to zero in the first round only; later rounds carry the
    // total on.
    if (info.Num == 1) {
        UpdatePayoutDisplay(0);
        if (Score* total = _totalScoreLabel.TryGet()) {
            total->Set(0);
        }
    }
    for (size_t i = 0; i < _scoreLabels.size(); ++i) {
        Score* label = _scoreLabels[i].TryGet();
        if (!label) {
            continue;
        }
        label->SetSelected(int(i) == roundNum);
        // Earlier rounds keep the score they show. In round 2, label 0 is left alone, label 1 is
        // set to 0 and label 2 is marked as not used.
        if (int(i) > roundNum) {
            label->SetNotUsed();
        } else if (int(i) == roundNum) {
            label->Set(0);
        }
    }
    if (Round* round = _roundLabel.TryGet()) {
        round->Set(info.Num, roundCount);
    }
    if (WordPanel* panel = _wordPanel.TryGet()) {
        panel->Init();
    }
    if (WordsList* list = _wordsList.TryGet()) {
        list->ClearAllLetters();
    }
    Start(StartRound());
}

// Counts frame time until `t` seconds have passed or the skip flag is up. The flag stays up until
// StartRound lowers it, so one skip ends the current wait and makes the later ones return at once.
tivra::Routine GameWindow::Wait(float t) {
    float waited = 0;
    while (!_isSkipped && waited < t) {
        co_await tivra::NextFrame();
        waited += tivra::Time::DeltaTime();
    }
}

// Opens a round. Unskipped, the countdown takes about four seconds: one for "Get Ready!" and two
// halves for each of the three numbers. Then the letters enter, and only after that do the clock
// and the input start.
tivra::Routine GameWindow::StartRound() {
    if (Timer* timer = _timer.TryGet()) {
        timer->StartRound(false, [this](int t) { PlayTimerSound(t); });
    }
    if (tivra::Button* skip = _skipper.TryGet()) {
        skip->Owner().SetActive(true);
    }
    if (PopUp* popup = _popUp.TryGet()) {
        popup->ShowFromBottom("Get Ready!", false);
    }
    co_await Wait(1);
    for (const char* n : {"3", "2", "1"}) {
        if (PopUp* popup = _popUp.TryGet()) {
            popup->ShowFromBottom(n, false);
        }
        Sound("IntroCountdown");
        co_await Wait(0.5f);
        Vibrate(V::Selection);
        co_await Wait(0.5f);
    }
    Vibrate(V::Tiny);
    if (PopUp* popup = _popUp.TryGet()) {
        popup->ForceEnd();
    }
    if (tivra::Button* skip = _skipper.TryGet()) {
        skip->Owner().SetActive(false);
    }
    // Lowered here so that the next round's countdown runs at full length again.
    _isSkipped = false;
    DisableAllBtns();
    Touches(false);
    if (Field* field = _field.TryGet()) {
        // Waits for the entrance to end, so its time isn't taken from the player's round.
        co_await field->ShowLetters();
    }
    if (OnTimerStart) {
        OnTimerStart();
    }
    EnableAllBtns();
    Touches(true);
    // From here StartAbort is accepted; FinishTime, StartAbort and ClearRoundInfo end this state.
    live = true;
    if (HasWorld()) {
        ProtoWorld().UnFreezeTimer();
    }
    if (Timer* timer = _timer.TryGet()) {
        timer->SetActive(true);
    }
}

// Picks sound, popup and vibration by the exact seconds left; other values do nothing. At 60 there
// is a vibration alone, at 7 a sound and a vibration, and at 3 a red popup as well.
void GameWindow::PlayTimerSound(int time) {
    SoundManager* sounds = HasWorld() ? ProtoWorld().GetSoundManager() : nullptr;
    PopupTime* popup = _popupTime.TryGet();
    auto warn = [sounds](const char* key) {
        if (sounds) {
            sounds->PlayTimerWarining(key);
        }
    };
    if (time == 60) {
        Vibrate(V::Tiny);
    } else if (time == 30 || time == 20) {
        warn("Warning");
        if (popup) {
            popup->SetYellow();
            popup->Show(std::to_string(time) + " Seconds Left!", 1.5f);
        }
        Vibrate(V::Warning);
    } else if (time == 10) {
        warn("Countdown");
        if (popup) {
            popup->SetYellow();
            popup->Show("10 Seconds Left!", 1.5f);
        }
        Vibrate(V::Soft);
    } else if (time >= 6 && time <= 9) {
        warn("Countdown");
        Vibrate(V::Selection);
    } else if (time >= 1 && time <= 5) {
        warn("Countdown");
        if (popup) {
            popup->SetRed();
            // Shown for less than a second, so each number is due to go before the next one comes.
            popup->Show(std::to_string(time), 0.9f);
        }
        Vibrate(V::Selection);
    } else if (time == 0) {
        warn("Countdown");
        Vibrate(V::Rigid);
    }
}

void GameWindow::SelectTile(const TilePtr& tileDto, TypeInput typeInput) {
    if (OnSelectTile) {
        OnSelectTile(tileDto, typeInput);
    }
    // Asked after the model has handled the tile, so the sound follows the outcome: a tile that
    // ends up unselected makes no sound.
    if (IsTileSelected && IsTileSelected(tileDto)) {
        Sound("Tile");
    }
}

void GameWindow::ShowSelectedTiles(const Tiles& selectedTiles, int points) {
    if (Field* field = _field.TryGet()) {
        field->ShowSelectedTiles(selectedTiles);
    }
    if (WordPanel* panel = _wordPanel.TryGet()) {
        panel->Set(selectedTiles, points);
    }
}

void GameWindow::CompleteInputWord() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    // Reported before the model judges the word, so rejected submissions are reported too.
    if (auto* irs = sdk ? sdk->GetIRS() : nullptr) {
        irs->ReportInput("submit", "", "", "", "");
    }
    if (OnInputWordComplete) {
        OnInputWordComplete();
    }
}

void GameWindow::CancelInputWord() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (auto* irs = sdk ? sdk->GetIRS() : nullptr) {
        irs->ReportInput("cancel", "", "", "", "");
    }
    if (OnCancelInput) {
        OnCancelInput();
    }
}

// Shows a word the model has accepted; no checking is done here. The field and panel still hold
// the word while points and praise are started, and both are released at the end.
void GameWindow::ValidateWord(const WordDto& dto) {
    for (const TilePtr& t : dto.tiles) {
        // Counts the bonus tiles used, which EndGameDetails later sends.
        _dlUsed += t->Type == TileTypes::DoubleLetter ? 1 : 0;
        _tlUsed += t->Type == TileTypes::TripleLetter ? 1 : 0;
        _dwUsed += t->Type == TileTypes::DoubleWord ? 1 : 0;
        _twUsed += t->Type == TileTypes::TripleWord ? 1 : 0;
    }
    const std::string word = dto.Value.Get();
    if (SoundManager* sounds = HasWorld() ? ProtoWorld().GetSoundManager() : nullptr) {
        // The all-letter bonus outranks length: a seven-letter word with the bonus plays
        // "LetterBonus", without it "5LetterBonus", and a four-letter word plays "Valid".
        sounds->PlayWithOverlay(dto.WithBonus() ? "LetterBonus" : word.size() >= 5 ? "5LetterBonus" : "Valid");
    }
    Field* field = _field.TryGet();
    if (field && !dto.tiles.empty()) {
        // The points fly from the word's last tile. A positive Additional is shown in place of
        // Points, not added to it.
        if (Tile* last = field->GetTileById(dto.tiles.back()->Id)) {
            ShowAddedPoints(ScreenCentre(last->Owner()),
                            dto.Additional.Get() > 0 ? dto.Additional.Get() : dto.Points.Get());
        }
    }
    if (WordsList* list = _wordsList.TryGet()) {
        list->Add(dto);
    }
    // Fetched once and kept, since each fetch moves on to the next phrase and the voice and the
    // popup must use the same one.
    const std::string compliment = _compliments.GetComplimentForWord(word);
    if (!compliment.empty()) {
        if (SoundManager* sounds = HasWorld() ? ProtoWorld().GetSoundManager() : nullptr) {
            sounds->PlayReplic(compliment);
        }
        Vibrate(word.size() == 4 ? V::Selection : word.size() == 5 ? V::Tiny : V::Success);
    }
    // The bonus popup takes the place of the compliment's, though the compliment is still spoken.
    // A four-letter word gets voice and vibration but no popup.
    if (dto.WithBonus()) {
        if (_canShowAllLetersBonus) {
            if (PopUp* popup = _popUp.TryGet()) {
                popup->ShowBonus("All-Letter\nBonus", true);
            }
            if (WordsList* list = _wordsList.TryGet()) {
                list->GotAllLetters();
            }
        }
    } else if (!compliment.empty() && word.size() >= 5) {
        if (PopUp* popup = _popUp.TryGet()) {
            popup->ShowFromInside(compliment, true);
        }
    }
    if (field) {
        field->ClearCorrectSelection(dto.tiles);
    }
    if (WordPanel* panel = _wordPanel.TryGet()) {
        panel->CorrectAnimation();
    }
}

void GameWindow::ShowAddedPoints(tivra::Vec2 screenPosition, int points) {
    tivra::SceneObject* layer = _popupScoreLayer.TryGet();
    // The cast turns a negative roundNum into a huge index, so one comparison guards both ends.
    Score* label = size_t(roundNum) < _scoreLabels.size() ? _scoreLabels[size_t(roundNum)].TryGet() : nullptr;
    if (!layer || !_popupPointsTemplate) {
        return;
    }
    auto* layerRect = layer->GetComponent<tivra::RectTransform>();
    PopupPoints* popup = _popupPointsTemplate(layer);
    // The tile's screen position is turned into the popup layer's own units, as is the target
    // below, so that the popup can move between them within one parent.
    const tivra::Vec2 at = layerRect ? layerRect->ScreenToLocal(screenPosition) : screenPosition;
    popup->Owner().SetLocalPosition(tivra::Vec3(at.x + 100, at.y, 0));
    popup->Init(points);
    const tivra::Vec2 target =
        label && layerRect ? layerRect->ScreenToLocal(ScreenCentre(label->Owner())) : tivra::Vec2(0, 0);
    // The same 0.8 goes to the popup's move, the label's glow and the delayed score update, which
    // keeps the number's change in step with the popup's arrival.
    popup->Move(target, 0.8f);
    if (label) {
        label->Glowing(0.4f, 0.8f);
    }
    // A new word can come while the last one's update is still waiting. The labels are first
    // brought to _lastScore and then the old routine is stopped, so no step is lost. If SetScore
    // has just gone from 10 to 25, the label shows 10 now and 25 after the new delay.
    if (hasScoreUpdater) {
        if (label) {
            label->Set(_lastScore);
        }
        if (Score* total = _totalScoreLabel.TryGet()) {
            total->Set(GetPreviousScore() + _lastScore);
        }
        UpdatePayoutDisplay(GetPreviousScore() + _lastScore);
        _scoreUpdater.Stop();
    }
    _scoreUpdater = Start(UpdateScoreLabel(0.8f));
    hasScoreUpdater = true;
}

tivra::Routine GameWindow::UpdateScoreLabel(float delay) {
    _lastScore = _score;
    co_await tivra::WaitSeconds(delay);
    if (size_t(roundNum) < _scoreLabels.size()) {
        if (Score* label = _scoreLabels[size_t(roundNum)].TryGet()) {
            // Reads _score after the wait, not before, so a change made meanwhile is included.
            label->Set(_score);
        }
    }
    UpdatePayoutDisplay(GetTotalScore());
    if (Score* total = _totalScoreLabel.TryGet()) {
        total->Set(GetTotalScore());
    }
}

// Takes the round's whole score, not an increase: 12 and then 20 in one round leaves 20. The
// labels aren't touched here; UpdateScoreLabel and AddBonus draw the stored values.
void GameWindow::SetScore(int score) {
    _lastScore = _score;
    _score = score;
    if (allScores.empty()) {
        // Sized at the first score, with one slot per round and at least one, so unplayed rounds
        // add zero to the total.
        allScores.assign(size_t(std::max(roundCount, 1)), 0);
    }
    if (size_t(roundNum) < allScores.size()) {
        allScores[size_t(roundNum)] = score;
    }
}

int GameWindow::GetTotalScore() const {
    int total = 0;
    for (int s : allScores) {
        total += s;
    }
    return total;
}

// Sums the rounds before the current one. With scores 30, 20 and 15 and roundNum 2 it gives 50,
// where GetTotalScore gives 65.
int GameWindow::GetPreviousScore() const {
    int total = 0;
    for (int i = 0; i < roundNum && size_t(i) < allScores.size(); ++i) {
        total += allScores[size_t(i)];
    }
    return total;
}

void GameWindow::UpdatePayoutDisplay(int num) {
    if (Tivra3PrimeCommon::PayoutDisplay* meter = payoutDisplay.TryGet(); meter && meter->Owner().ActiveInHierarchy()) {
        meter->OnScoreDisplayChangedAnimated(num);
    }
}

void GameWindow::AddBonus(int points) {
    if (size_t(roundNum) < _scoreLabels.size()) {
        if (Score* label = _scoreLabels[size_t(roundNum)].TryGet()) {
            // Shows the stored score at once, without the delay a word's points have, so the score
            // must have been set before this call.
            label->Set(_score);
            label->Glowing(0.4f, 0);
        }
    }
    if (Score* total = _totalScoreLabel.TryGet()) {
        total->Set(GetTotalScore());
    }
}

void GameWindow::EnterOld() {
    if (Tivra3PrimeCommon::HintFXManager* hints = HintFXManager.TryGet()) {
        hints->OpenToolTip(_hintWordRoot.TryGet(), "Word Already Used", 1, nullptr, {0, 0}, false);
    }
    if (Field* field = _field.TryGet()) {
        field->ClearSelection();
    }
    if (WordPanel* panel = _wordPanel.TryGet()) {
        panel->IncorrectAnimation();
    }
    Sound("Invalid");
}

void GameWindow::EnterIncorrect(const std::string& word) {
    // An empty word gets no hint and no sound, but the selection is still cleared and the panel
    // still plays its animation.
    if (!word.empty()) {
        if (Tivra3PrimeCommon::HintFXManager* hints = HintFXManager.TryGet()) {
            hints->OpenToolTip(_hintWordRoot.TryGet(), "Invalid Word", 1, nullptr, {0, 0}, false);
        }
        Sound("UsedWord");
    }
    if (Field* field = _field.TryGet()) {
        field->ClearSelection();
    }
    if (WordPanel* panel = _wordPanel.TryGet()) {
        panel->IncorrectAnimation();
    }
}

// Ends the round when time is up. The options window is closed first, and `live` is lowered before
// the panel completes, so an abort still waiting on that window finds the round over.
void GameWindow::FinishTime() {
    if (OptionsWindow* options = _optionWindow.TryGet(); options && options->IsOpen()) {
        options->HideOnGame();
    }
    live = false;
    // Down just for the panel's call. An all-letter word accepted within it still counts, but
    // shows no popup over the closing message and no GotAllLetters effect.
    _canShowAllLetersBonus = false;
    if (WordPanel* panel = _wordPanel.TryGet()) {
        panel->Complete();
    }
    _canShowAllLetersBonus = true;
    Start(EndRound());
}

// Closes the round in two parts: input and clock stop at once, then the message has a second to
// itself before the letters leave. The controller hears of it after both.
tivra::Routine GameWindow::EndRound() {
    ending = true;
    if (HasWorld()) {
        ProtoWorld().FreezeTimer();
    }
    if (Field* field = _field.TryGet()) {
        field->ClearSelection();
    }
    DisableAllBtns();
    Touches(false);
    if (PopUp* popup = _popUp.TryGet()) {
        popup->ShowFromBottom(_isLastRound ? "Game Over" : "Round Over", true);
    }
    if (SoundManager* sounds = HasWorld() ? ProtoWorld().GetSoundManager() : nullptr) {
        sounds->StopTimerSound();
    }
    if (OnTimerStop) {
        OnTimerStop();
    }
    co_await tivra::WaitSeconds(1);
    if (Field* field = _field.TryGet()) {
        co_await field->HideLetters();
    }
    ending = false;
    // Must stay the last step. After the last round the callback can reach ShowResult, which stops
    // the window's routines, this one included; otherwise it clears the round and starts the next.
    if (OnCompleteRound) {
        OnCompleteRound();
    }
}

void GameWindow::ShowOption() {
    if (OptionsWindow* options = _optionWindow.TryGet()) {
        options->ShowWithAbort([this] { Abort(); });
    }
}

void GameWindow::Abort() {
    if (OptionsWindow* options = _optionWindow.TryGet()) {
        // The abort waits for the options window to close, and the round goes on until then, which
        // is why StartAbort checks `live` again.
        options->Hide([this] { StartAbort(); });
    } else {
        StartAbort();
    }
}

void GameWindow::StartAbort() {
    if (!live) {
        return;  // the round's time ran out meanwhile: its own end is under way
    }
    live = false;
    if (HasWorld()) {
        ProtoWorld().FreezeTimer();
    }
    if (Timer* timer = _timer.TryGet()) {
        // Unlike FinishTime, an abort comes with time still on the clock, so the timer itself has
        // to be stopped too.
        timer->SetActive(false);
    }
    _canShowAllLetersBonus = false;
    if (WordPanel* panel = _wordPanel.TryGet()) {
        panel->Complete();
    }
    _canShowAllLetersBonus = true;
    Start(AbortRound());
}

// Goes through the same closing steps as EndRound, but the message is "Game Over" whatever the
// round, and it ends in OnAbort, which submits without playing the remaining rounds.
tivra::Routine GameWindow::AbortRound() {
    ending = true;
    if (Field* field = _field.TryGet()) {
        field->ClearSelection();
    }
    DisableAllBtns();
    Touches(false);
    if (PopUp* popup = _popUp.TryGet()) {
        popup->ShowFromBottom("Game Over", true);
    }
    if (SoundManager* sounds = HasWorld() ? ProtoWorld().GetSoundManager() : nullptr) {
        sounds->StopTimerSound();
    }
    if (OnTimerStop) {
        OnTimerStop();
    }
    co_await tivra::WaitSeconds(1);
    if (Field* field = _field.TryGet()) {
        co_await field->HideLetters();
    }
    ending = false;
    if (OnAbort) {
        OnAbort();
    }
}

void GameWindow::ClearRoundInfo() {
    live = false;
    if (Timer* timer = _timer.TryGet()) {
        timer->Clear();
    }
    if (WordPanel* panel = _wordPanel.TryGet()) {
        panel->Clear();
    }
    if (WordsList* list = _wordsList.TryGet()) {
        list->Clear();
    }
    if (Field* field = _field.TryGet()) {
        field->Clear();
    }
    bool any = false;
    if (tivra::SceneObject* layer = _popupScoreLayer.TryGet()) {
        const auto popups = layer->GetComponentsInChildren<PopupPoints>(true);
        // Removes point popups still in flight, inactive ones included, going from the last to the
        // first.
        for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
            (*it)->Kill();
            any = true;
        }
    }
    // A killed popup leaves behind the glow that was started with it, so the labels' glow is put
    // out as well.
    if (any) {
        for (tivra::Ref<Score>& s : _scoreLabels) {
            if (Score* label = s.TryGet()) {
                label->GlowingDisable();
            }
        }
        if (Score* total = _totalScoreLabel.TryGet()) {
            total->GlowingDisable();
        }
    }
    if (hasScoreUpdater) {
        if (Score* total = _totalScoreLabel.TryGet()) {
            total->GlowingDisable();
        }
        // UpdateScoreLabel looks up roundNum when its delay ends, so an update left running could
        // write into the next round's label.
        _scoreUpdater.Stop();
        hasScoreUpdater = false;
    }
}

tivra::Value GameWindow::EndGameDetails(const std::string& status, const GameModel& model) const {
    tivra::Value details = tivra::Value::MakeObject();
    details["EndGame"] = status;
    details["DL_count"] = _dlUsed;
    details["TL_count"] = _tlUsed;
    details["DW_count"] = _dwUsed;
    details["TW_count"] = _twUsed;
    const auto& rounds = model.Result().Rounds;
    // Sends keys for rounds 1 to 3 however many were played, so the event has the same shape each
    // time. Round n is read from index n - 1, and a round with no result gives 0.
    for (int n = 1; n <= 3; ++n) {
        const RoundResultDto* r = size_t(n) <= rounds.size() ? &rounds[size_t(n) - 1] : nullptr;
        details[tivra::Format("ScoreOnRound{0}", n)] = r ? double(r->Score.Get()) : 0.0;
        details[tivra::Format("IdleTimeOnRound{0}", n)] = r ? r->IdleTime.Get() : 0.0;
    }
    details["AverageTileLength"] = tivra::ShortestDouble(model.Result().AverageWordLength());
    details["TotalScore"] = model.GetTotalScore();
    return details;
}

void GameWindow::SendAnalytics(const std::string& status, const GameModel& model) {
    if (HasWorld()) {
        ProtoWorld().Analytics().SendEvent("EndGame", EndGameDetails(status, model));
    }
}

void GameWindow::ShowResult(const GameModel& model, bool isAbort) {
    // Sent before the routines are stopped and the window hidden. The result window then gets the
    // model and the round count from Prepare.
    SendAnalytics(isAbort ? "Abort" : "Complete", model);
    StopAllRoutines();
    Hide();
    if (ResultWindow* result = _resultWindow.TryGet()) {
        result->Show(model, roundCount);
    }
}

void GameWindow::ForceRestore(const GameState& gameState) {
    // Both are set alike, so a restored score isn't taken for a step still to be shown.
    _score = _lastScore = gameState.Score;
    _isLastRound = gameState.roundInfo.IsLastRound;
    if (Field* field = _field.TryGet()) {
        // Passes true for the start on base positions, where a normal round passes false and
        // brings the letters in with ShowLetters. Used tiles are marked after Init, which has to
        // lay the tiles out first.
        field->Init(gameState.roundInfo.tiles, gameState.roundInfo.Size, _visualSeed, true);
        field->ClearSelection();
        for (int id : gameState.UsedIds) {
            field->MarkUseTileWithId(id);
        }
    }
    try {
        if (gameState.roundInfo.Num - 1 == roundNum) {
            if (size_t(roundNum) < _scoreLabels.size() && _scoreLabels[size_t(roundNum)]) {
                _scoreLabels[size_t(roundNum)]->Set(gameState.Score);
            }
        } else {
            for (int i = 0; i <= roundNum && size_t(i) < allScores.size() && size_t(i) < _scoreLabels.size(); ++i) {
                if (Score* label = _scoreLabels[size_t(i)].TryGet()) {
                    label->Set(allScores[size_t(i)]);
                }
            }
        }
    } catch (const std::exception&) {
        tivra::Log::Error("exception restoring score");
    }
    if (Score* total = _totalScoreLabel.TryGet()) {
        total->Set(GetTotalScore());
    }
    UpdatePayoutDisplay(GetTotalScore());
    roundNum = gameState.roundInfo.Num - 1;
    if (Round* round = _roundLabel.TryGet()) {
        round->Set(gameState.roundInfo.Num, roundCount);
    }
    if (WordsList* list = _wordsList.TryGet()) {
        for (const CompletedWord& w : gameState.CompletedWords) {
            // Words go straight into the list and not through ValidateWord, so restoring them
            // plays no sounds, flies no points and adds nothing to the bonus tile counts.
            list->Add(w.word);
        }
    }
    if (tivra::Button* skip = _skipper.TryGet()) {
        // No countdown runs on this path, so there is nothing to skip, and input opens at once
        // below.
        skip->Owner().SetActive(false);
    }
    EnableAllBtns();
    Touches(true);
}

void GameWindow::SetForceRoundInfo(float, float) {
    EnableAllBtns();
    Touches(true);
}

}  // namespace Tivra3PrimeLexitileJumblex
