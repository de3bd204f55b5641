/*
 * Runs a game from the host's join record to the return to the host, as phases held by a state
 * machine. The start record makes the Match, a setup process readies the round and play begins;
 * the match's end event leads to the outro, then to a round summary or straight to the finish
 * process, the final summary and the exit. Much of this arrives late, from windows, timers and
 * coroutines, so those paths test the phase or the match again before they act. Drawing and sound
 * go through View(), and the Match is the one holder of board and score.
 */
#include "games/bubbles/world/bubble_world.h"

#include <algorithm>

#include "engine/assets/bundle.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/ui/input.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/bubbles/rules/audio_config.h"
#include "games/bubbles/world/input_handler.h"
#include "games/bubbles/world/telemetry_constants.h"
#include "games/common/services/stored_settings.h"
#include "games/common/world/finish_with_host.h"
#include "games/common/world/presentation_or_none.h"
#include "games/common/world/return_to_host.h"
#include "games/common/world/start_seed.h"
#include "games/common/world/while_alive.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeBubblePopper {

using Tivra3PrimeAPI::Tivra3Prime;
using Tivra3PrimeCommon::StoredSettings;
using Tivra3PrimeCommon::WhileAlive;

// The trailing space belongs to the stored key: a key built without it would not find the flags
// already saved, and players would be shown the rules again.
std::string PlayerFlags::OpenedInstructionsKey(EGameMode mode) {
    // The panel of the mode's rules; the puzzle family shares one, the others the standard one.
    const char* panel = IsPuzzleFamily(mode) ? "UIHowToPlayPanel_Puzzle" : "UIHowToPlayPanel";
    return std::string("openedInstructions_") + panel + " ";
}

// Can run more than once: the machine, the clock, the warning tracker and the steps are each made
// only when they are not there yet, while the links between them are set again each time.
void BubblePopperWorld::Init() {
    ProtoWorld::Init();
    HapticFeedback::Initialize();
    InitMgr(gameTimer, false);
    InitMgr(poolsManager, true);
    if (!machine) {
        BuildStateMachine();
    }
    if (!gameClock.TryGet()) {
        GameClock* clock = Owner().GetComponent<GameClock>();
        gameClock = tivra::Ref(clock ? clock : Owner().AddComponent<GameClock>());
    }
    gameClock.TryGet()->protoTimer = gameTimer;
    if (!timeWarningTracker.TryGet()) {
        TimeWarningTracker* tracker = Owner().GetComponent<TimeWarningTracker>();
        timeWarningTracker = tivra::Ref(tracker ? tracker : Owner().AddComponent<TimeWarningTracker>());
        // A minute, half a minute and ten seconds left, then every second of the last five.
        timeWarningTracker->warnings = {{60, "60", "SoundClockWarningOneMinute"}, {30, "30", "SoundClockWarning30s"},
                                        {10, "10", "SoundClockWarning10s"},       {5, "5", "SoundClockWarning5s"},
                                        {4, "4", "SoundClockWarning5s"},          {3, "3", "SoundClockWarning5s"},
                                        {2, "2", "SoundClockWarning5s"},          {1, "1", "SoundClockWarning5s"}};
    }
    timeWarningTracker->timerSO = gameClock;
    // Has to come after the clock and the tracker exist, because the steps take plain pointers to
    // both.
    if (steps.empty()) {
        BuildProcesses();
    }
}

// The phase is not stored but read from the machine's current state, so the two cannot disagree.
// With no machine or no state, `done` decides between Done and WaitForJoinRecord; a state of a
// type not listed here also reads as WaitForJoinRecord.
BubblePopperWorld::Phase BubblePopperWorld::CurrentPhase() const {
    const BubblePopperStateMachine* m = machine.TryGet();
    if (!m) {
        return done ? Phase::Done : Phase::WaitForJoinRecord;
    }
    const IState* state = m->CurrentState();
    if (!state) {
        return done ? Phase::Done : Phase::WaitForJoinRecord;
    }
    // typeid of the object itself gives its own class, not IState. The match is exact: a class
    // derived from one of the listed states would equal none of them.
    const std::type_info& type = typeid(*state);
    if (type == typeid(MenuState)) {
        return Phase::Menu;
    }
    if (type == typeid(InitializeGameState)) {
        return Phase::InitializeGame;
    }
    if (type == typeid(GamePlayState)) {
        return Phase::Playing;
    }
    if (type == typeid(OutroSequenceState)) {
        return Phase::Outro;
    }
    if (type == typeid(RoundSummaryState)) {
        return Phase::RoundSummary;
    }
    if (type == typeid(DeinitializeGameState)) {
        return Phase::DeinitializeGame;
    }
    if (type == typeid(SummaryState)) {
        return Phase::Summary;
    }
    return Phase::WaitForJoinRecord;
}

void BubblePopperWorld::BuildStateMachine() {
    // The machine and its states on the world's object: each state off until it is current.
    auto* m = Owner().AddComponent<BubblePopperStateMachine>();
    m->world = this;
    machine = tivra::Ref(m);
    // The state's type cannot be deduced from an argument, so each call below names the operator
    // and gives the type outright.
    auto add = [&]<typename T>() { Owner().AddComponent<T>()->world = this; };
    add.template operator()<WaitForJoinRecordState>();
    add.template operator()<MenuState>();
    add.template operator()<InitializeGameState>();
    add.template operator()<GamePlayState>();
    add.template operator()<OutroSequenceState>();
    add.template operator()<RoundSummaryState>();
    add.template operator()<DeinitializeGameState>();
    add.template operator()<SummaryState>();
    // Comes last, when every state is on the object and has its world.
    m->InitializeMachine();
}

void BubblePopperWorld::StartMainMenu() {
    machine->StartMainMenu();
}

void BubblePopperWorld::StartGameInitialization() {
    machine->StartGameInitialization();
}

void BubblePopperWorld::StartGamePlay() {
    machine->StartGamePlay();
}

void BubblePopperWorld::StartOutro() {
    machine->StartOutro();
}

void BubblePopperWorld::StartRoundSummary() {
    machine->StartRoundSummary();
}

void BubblePopperWorld::StartGameDeinitialization() {
    machine->StartGameDeinitialization();
}

void BubblePopperWorld::StartGameSummary() {
    machine->StartGameSummary();
}

// Lists the two processes around a game: gameSetup brings the systems up, sets up the round and
// then gives the board to the view; gameFinish takes the systems down and empties the board. The
// processes hold plain pointers while `steps` owns the objects, so `steps` must not be cleared as
// long as either process may run.
void BubblePopperWorld::BuildProcesses() {
    using Tivra3PrimeCommon::ActionStep;
    using Tivra3PrimeCommon::DeferredStep;
    auto systemsUp = std::make_unique<Tivra3PrimeCommon::InitializeGameSystemsStep>();
    systemsUp->systems = {gameClock.TryGet(), timeWarningTracker.TryGet()};
    auto systemsDown = std::make_unique<Tivra3PrimeCommon::DeinitializeGameSystemsStep>();
    systemsDown->systems = {gameClock.TryGet(), timeWarningTracker.TryGet()};
    // The plain pointers are taken before the owners move into `steps`; after the move these
    // locals are null.
    gameSetup.steps = {systemsUp.get()};
    gameFinish.steps = {systemsDown.get()};
    steps.push_back(std::move(systemsUp));
    steps.push_back(std::move(systemsDown));
    // The round's starting board; the board's view is built on it.
    auto grid = std::make_unique<DeferredStep>("InitializeGridStep", [this](std::function<void()> finish) {
        if (match) {
            match->SetUpRound();
        }
        // Called with or without a match, so that the process is not left waiting on this step.
        finish();
    });
    auto boardView = std::make_unique<ActionStep>("InitializeBoardViewStep", [this] {
        if (match) {
            View().BoardReady(*match);
        }
    });
    // The game is over: the board is emptied and its census stops counting.
    auto gridDown = std::make_unique<ActionStep>("DeinitializeGridStep", [this] {
        if (match) {
            match->GetBoard().DeinitializeSystem();
        }
    });
    gameSetup.steps.push_back(grid.get());
    gameSetup.steps.push_back(boardView.get());
    gameFinish.steps.push_back(gridDown.get());
    steps.push_back(std::move(grid));
    steps.push_back(std::move(boardView));
    steps.push_back(std::move(gridDown));
    // The phase test drops a finish that comes after the game has left initialisation, for
    // instance through Fail.
    gameSetup.onProcessFinished.Add([this] {
        if (InPhase(Phase::InitializeGame)) {
            StartGamePlay();
        }
    });
    gameFinish.onProcessFinished.Add([this] {
        if (InPhase(Phase::DeinitializeGame)) {
            StartGameSummary();
        }
    });
}

// PresentationOrNone gives a reference for whatever `presentation` holds, so the code here calls
// the view without testing it first.
Presentation& BubblePopperWorld::View() {
    return Tivra3PrimeCommon::PresentationOrNone(presentation);
}

// Ends the game on an error. The match goes first, which the tests for a match in the routines and
// callbacks then notice. `done` is set before the machine gives up its state, since a machine
// without a state reads as Done only with that flag, and as WaitForJoinRecord otherwise.
void BubblePopperWorld::Fail(const std::string& error) {
    tivra::Log::Error("BubblePopper: " + error);
    match.reset();
    done = true;
    machine->ChangeState(nullptr);
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->OnError(error, false);
    }
}

void BubblePopperWorld::OnJoinRecordReceived(const tivra::Value&) {}

void BubblePopperWorld::OnAssetsReady() {
    auto sdk = Tivra3Prime::Instance();
    // Without an SDK an empty object takes the join record's place, so the settings are still
    // made.
    const tivra::Value join = sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject();
    audioSO.InitializeSO();
    // The join record goes in before the settings pointer is taken and before anything here asks
    // the settings a question.
    dataLockerSO.OverrideJoinRecord(join);
    settings = dataLockerSO.DataLocker.get();
    settings->Skin();
    settings->GameMode();
    ReadBundleRecords(join);
    // Needs tracksRecord, which ReadBundleRecords has just filled from the bundles.
    View().ReadPlayMusicAhead(tracksRecord);
}

// Splits the join record's comma-separated BUNDLES text and looks in each loaded bundle for three
// named records. When two bundles hold the same record, the one later in the list wins. Without
// the list or the SDK the records stay as they were.
void BubblePopperWorld::ReadBundleRecords(const tivra::Value& joinRecord) {
    const tivra::Value* names = joinRecord.IsObject() ? joinRecord.Find("BUNDLES") : nullptr;
    auto sdk = Tivra3Prime::Instance();
    if (!names || !sdk) {
        return;
    }
    const std::string text = names->ToText();
    size_t start = 0;
    // The bound includes the text's size, so a trailing comma just gives one empty name, which is
    // skipped. For "a,b", of size 3, `start` goes 0, 2 and then 4, which ends the loop.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        start = comma == std::string::npos ? text.size() + 1 : comma + 1;
        if (name.empty()) {
            continue;
        }
        std::shared_ptr<tivra::Bundle> bundle;
        try {
            bundle = sdk->GetLoadedBundle(name);
        } catch (const std::exception&) {
            // A bundle the loader did not load is passed over.
        }
        if (!bundle) {
            continue;
        }
        // Each record is read where its bundle has it; one that does not parse is left out.
        for (const auto& [record, target] : {std::pair<const char*, tivra::Value*>{"skin", &skinRecord},
                                             {"mood", &moodRecord},
                                             {"tracks", &tracksRecord}}) {
            // The bundle's own list of names is searched first, so a record is read only from a
            // bundle that lists it.
            for (const std::string& held : bundle->TextNames()) {
                if (held == record) {
                    *target = tivra::ParseJsonOrNull(bundle->ReadText(record));
                }
            }
        }
    }
}

void BubblePopperWorld::OnLoadScreenHide() {
    View().PlayMusic("MusicStartScreen");
    Start(WaitThenMenu());
}

// Lets three frames pass, then reads the settings itself if OnAssetsReady has not run by then;
// EnterMenu uses them without a test. The phase test keeps a game that has already moved on from
// being sent back to the menu.
tivra::Routine BubblePopperWorld::WaitThenMenu() {
    for (int i = 0; i < 3; ++i) {
        co_await tivra::NextFrame();
    }
    if (!settings) {
        OnAssetsReady();
    }
    if (InPhase(Phase::WaitForJoinRecord)) {
        StartMainMenu();
    }
}

// Three ways on from here: the daily modes ask for the start record at once, SkipStartScreen acts
// as if PLAY were pressed, and otherwise the menu waits for the player. The flag is cleared first,
// so that StartPressed can ask again.
void BubblePopperWorld::EnterMenu() {
    userStartedTheGame = false;
    const EGameMode mode = settings->GameMode();
    if (mode == EGameMode::Daily || mode == EGameMode::TurboDaily) {
        // The daily boards go straight to the game: no menu and no rules.
        userStartedTheGame = true;
        startRequest.Ask(this, &BubblePopperWorld::OnStartRecordReady);
    } else if (settings->SkipStartScreen) {
        // StartPressed does nothing unless the phase is already Menu. It may still show the rules,
        // as skipping the start screen does not skip them.
        StartPressed();
    } else {
        View().ShowMainMenu();
    }
}

// On a first start this runs twice. The first pass finds the mode's rules unopened, notes them as
// opened and shows them; the window's callback comes back here, finds the flag at 1 and goes on to
// ask for the start record. `userStartedTheGame` keeps a second press from asking twice.
void BubblePopperWorld::StartPressed() {
    if (!InPhase(Phase::Menu) || !settings) {
        return;
    }
    const std::string key = PlayerFlags::OpenedInstructionsKey(settings->GameMode());
    if (!settings->SkipRules && StoredSettings::GetInt(key.c_str(), 0) != 1) {
        // Stored before the window opens, or the callback's pass would show the same window again.
        StoredSettings::SetInt(key.c_str(), 1);
        View().ShowTutorialWindow(WhileAlive(this, [](BubblePopperWorld& w) { w.StartPressed(); }),
                                  settings->SkipStartScreen);
        return;
    }
    if (userStartedTheGame) {
        return;
    }
    userStartedTheGame = true;
    View().StopMusic();
    View().HideContent();
    startRequest.Ask(this, &BubblePopperWorld::OnStartRecordReady);
}

void BubblePopperWorld::ShowTutorialPressed() {
    OpenInstructions(false);
}

void BubblePopperWorld::ShowProTips() {
    OpenInstructions(true);
}

void BubblePopperWorld::OpenInstructions(bool tips) {
    if (!settings) {
        return;
    }
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->GetAnalytics().QueueEvent(
            tips ? AnalyticsConstants::PRO_TIPS_OPENED : AnalyticsConstants::HOW_TO_PLAY_OPENED,
            tivra::Value::MakeObject());
    }
    // The tips count as the rules opened: PLAY from them starts without the rules first.
    StoredSettings::SetInt(PlayerFlags::OpenedInstructionsKey(settings->GameMode()).c_str(), 1);
    // StartPressed tests the phase itself, so a press that arrives after the menu has been left
    // does nothing.
    auto play = WhileAlive(this, [](BubblePopperWorld& w) { w.StartPressed(); });
    if (tips) {
        View().ShowProTipsWindow(play);
    } else {
        View().ShowTutorialWindow(play);
    }
}

// Makes the Match from the host's start record. An answer that comes when there is already a
// match, or when the menu has been left, is ignored. A bad configuration and anything thrown on
// the way both end in Fail.
void BubblePopperWorld::OnStartRecordReady(const tivra::Value& startRecord) {
    if (match || !InPhase(Phase::Menu)) {
        return;
    }
    try {
        const uint32_t seed = Tivra3PrimeCommon::StartSeed(startRecord);
        // The start record has to be laid over the settings before they are checked and the match
        // is made from them.
        dataLockerSO.OverrideStartRecord(startRecord);
        const std::string error = settings->ConfigError();
        if (!error.empty()) {
            Fail(error);
            return;
        }
        // The clock gets its settings and callbacks before the match is made, because the match is
        // built on this clock.
        GameClock& clock = Clock();
        clock.settings = settings;
        clock.onTimeout = WhileAlive(this, [](BubblePopperWorld& w) { w.ClockTimedOut(); });
        clock.onTimePenalty =
            WhileAlive(this, [](BubblePopperWorld& w, double seconds) { w.View().TimeChanged(seconds); });
        // Losing focus opens the pause screen only during play; in the outro or a summary there is
        // nothing to pause.
        clock.onLostFocus = WhileAlive(this, [](BubblePopperWorld& w) {
            if (w.InPhase(Phase::Playing)) {
                w.View().OpenPause();
            }
        });
        match = std::make_unique<Match>(*settings, ShippedModeTuning(), frame, seed, clock);
        match->GetHopper().centre = hopperCentre;
        feedback.configSO = &match->Config();
        feedback.sound2DEvent = WhileAlive(this, [](BubblePopperWorld& w, std::string_view key, float delay) {
            w.audioSO.Sound2DEvent.Raise(std::string(key), delay);
        });
        match->GetHopper().sortByColor = StoredSettings::GetFlag(PlayerFlags::kSortHopper, 0);
        WireMatchEvents();
    } catch (const std::exception& error) {
        Fail(error.what());
        return;
    }
    // Stands outside the try, so an exception from the setup that follows is not caught here and
    // turned into a failed start.
    StartGameInitialization();
}

// The events belong to the match, so a new match needs them wired anew. The end of a round comes
// back through RoundEnded, and the score's total is passed on as it changes.
void BubblePopperWorld::WireMatchEvents() {
    MatchEvents& e = match->events;
    e.ended = WhileAlive(this, [](BubblePopperWorld& w, GameEndReason reason) { w.RoundEnded(reason); });
    e.scoreChanged = WhileAlive(this, [](BubblePopperWorld& w, int total) { w.antiCheatSO.ScoreChanged.Raise(total); });
}

// The first round plays the intro. A later round takes the same steps in this one call: the
// panels, IntroFinished, the music and then the mode's start, without the 0.6 s of waiting.
void BubblePopperWorld::EnterGamePlay() {
    if (!match) {
        return;
    }
    match->BeginRound();
    if (match->Round() > 1) {
        tivra::Ref<BubblePopperWorld> self(this);
        View().ShowGameplay(true, [] {});
        match->IntroFinished();
        View().PlayMusic("MusicInGame");
        StartModeGame();
        return;
    }
    Start(IntroSequence());
}

tivra::Routine BubblePopperWorld::IntroSequence() {
    View().PlaySound(kAudioConfig.SoundIntro);
    // The panels come at once and the board slides in under them; it stands in place (0.45 s) before the intro's
    // wait is out, and play begins then.
    View().ShowGameplay(false, [] {});
    co_await tivra::WaitSeconds(0.2);
    co_await tivra::WaitSeconds(0.4);
    // The match may have gone during the waits, as Fail drops it.
    if (!match) {
        co_return;
    }
    match->IntroFinished();
    View().PlayMusic("MusicInGame");
    StartModeGame();
}

// Starts play, or first shows one window and starts play when that calls back. The first call in a
// round sets `seenPopup` and may open the mode's popup or the tutorial; the callback calls here
// again, finds the flag set and falls through to StartPlay. Until then `isInTutorial` is true,
// which also keeps a pause from cutting the pre-game timer short.
void BubblePopperWorld::StartModeGame() {
    GameMode* mode = match ? match->CurrentGameMode() : nullptr;
    if (!mode) {
        return;
    }
    auto again = WhileAlive(this, [](BubblePopperWorld& w) {
        w.isInTutorial = false;
        w.StartModeGame();
    });
    // Each round's mode runs the check once: a mode that announces itself does so every round.
    if (!mode->seenPopup) {
        mode->seenPopup = true;
        // A mode that announces itself shows its popup in place of the tutorial, "SKIPRULES" or not.
        if (match->HasModePopup()) {
            mode->showPopupInsteadOfTutorial = true;
            isInTutorial = true;
            View().ShowModePopup(match->Mode(), again);
            return;
        }
        // Unlike the popup, which follows the round's mode, the tutorial hangs on a stored flag,
        // so a player who has had it is not shown it in later games.
        if (!settings->SkipRules && !StoredSettings::GetFlag(PlayerFlags::kSeenTutorial, 0)) {
            StoredSettings::SetInt(PlayerFlags::kSeenTutorial, 1);
            isInTutorial = true;
            View().ShowTutorial(again);
            return;
        }
    }
    match->StartPlay();
}

void BubblePopperWorld::OnUpdate() {
    // The current state's frame, where the world's frame stands among the scene's.
    if (BubblePopperStateMachine* m = machine.TryGet()) {
        // With no current state the cast gets null and gives null, so nothing runs then.
        if (auto* play = dynamic_cast<GamePlayState*>(m->CurrentState())) {
            play->Frame();
        }
    }
}

// While the clock is paused the whole frame is skipped, the Escape key included: here Escape can
// open the pause screen but not close it.
void BubblePopperWorld::PlayFrame() {
    if (!match) {
        return;
    }
    if (Clock().Paused()) {
        return;
    }
    match->Tick(float(tivra::Time::DeltaTime()));
    // A desktop build's Escape opens the pause screen as its button does.
    if (InputHandler::IsDesktop() && tivra::Input::KeyPressed("Escape")) {
        View().PausePressed();
    }
}

// Gathers the current round's figures for analytics, or an empty object without a match. The
// rotate and pause counts are the round's own, because EnterRoundSummary zeroes them right after
// it has sent this event.
tivra::Value BubblePopperWorld::RoundSummaryEvent() const {
    tivra::Value v = tivra::Value::MakeObject();
    if (!match) {
        return v;
    }
    const RoundScore& r = match->GetScore().GetScore().GetRoundScore(match->Round());
    v[AnalyticsConstants::TOTAL_SCORE] = r.TotalScore();
    v[AnalyticsConstants::COLOR_CLEAR_BONUS] = r.ColorClearBonus.Get();
    v[AnalyticsConstants::COLOR_COMBO_BONUS] = r.ColorClearCombo.Get();
    // Taken from the reason the round ended, not from a look at the board.
    v[AnalyticsConstants::BOARD_CLEARED] = match->EndReason() == GameEndReason::Finish;
    v[AnalyticsConstants::COLORS_CLEARED] = match->GetBoard().ClearedColorsCount();
    v[AnalyticsConstants::POWERUP_OVERFLOW_COUNT] = r.PowerupOverflowCount.Get();
    v[AnalyticsConstants::HOPPER_ROTATE_COUNT] = hopperRotateCount;
    v[AnalyticsConstants::PAUSE_MENU_OPEN_COUNT] = pauseMenuOpenCount;
    v[AnalyticsConstants::TIME_REMAINING] = Clock().RemainingGameTime();
    std::string used;
    for (const auto& [name, count] : match->UsedPowerups()) {
        // Joins the entries with commas and puts none before the first, as in "a:2,b:1"; with no
        // powerups used the text stays empty.
        used += (used.empty() ? "" : ",") + tivra::Format("{0}:{1}", name, count);
    }
    v[AnalyticsConstants::POWERUPS_USED] = used;
    return v;
}

// Each opening during play is counted. The first one outside the tutorial also ends the pre-game
// timer, and `pregameEndedByPause` keeps later ones from doing so again.
void BubblePopperWorld::PauseOpened() {
    if (InPhase(Phase::Playing)) {
        pauseMenuOpenCount += 1;
    }
    if (InPhase(Phase::Playing) && !isInTutorial && !pregameEndedByPause) {
        pregameEndedByPause = true;
        Clock().SkipPreGameTimer();
    }
}

void BubblePopperWorld::AbortPressed() {
    if (match && InPhase(Phase::Playing)) {
        match->Abort();
    }
}

// ---- The clock ----

void BubblePopperWorld::ClockTimedOut() {
    if (!match || !InPhase(Phase::Playing)) {
        return;
    }
    // A player who is still aiming, with no bubble in flight, gets overtime for one last shot, and
    // OvertimeRoutine watches how it ends. In any other case the time simply runs out.
    if (aiming && !match->IsBubbleMoving()) {
        match->Timeout(true);
        overtime = Start(OvertimeRoutine());
        return;
    }
    match->Timeout();
}

// Looks at the aim once a frame while play lasts. A bubble in flight ends the watch, as the shot
// has been made; a released aim gives the shot one frame to start before overtime is closed; an
// aim held until overtime expires is fired for the player.
tivra::Routine BubblePopperWorld::OvertimeRoutine() {
    while (match && InPhase(Phase::Playing)) {
        if (match->IsBubbleMoving()) {
            co_return;
        }
        if (!aiming) {
            // The aim was let go: a bubble flies, or the game ends.
            co_await tivra::NextFrame();
            if (match && InPhase(Phase::Playing)) {
                match->EndOvertime();
            }
            co_return;
        }
        // With no autoFire set, a held aim goes on being watched until it is let go or play ends.
        if (match->OvertimeExpired() && autoFire) {
            autoFire();
            co_return;
        }
        co_await tivra::NextFrame();
    }
}

// ---- The end of a round ----

void BubblePopperWorld::RoundEnded(GameEndReason reason) {
    // An end reported outside play is dropped, so the outro cannot start twice. The outro asks the
    // match for the reason and does not use the argument.
    if (InPhase(Phase::Playing)) {
        StartOutro();
    }
}

void BubblePopperWorld::EnterOutro() {
    aiming = false;
    View().ClosePause();
    View().RoundEnding();
    // Stopped here so that the routine cannot fire a shot or close overtime once the round is
    // over.
    overtime.Stop();
    View().StopMusic();
    // The handle is kept because a skip has to stop the sequence midway.
    outro = Start(OutroSequence(match ? match->EndReason() : GameEndReason::None));
}

// Plays the end of a round in a fixed order: the final shot's points, the colour messages, the
// powerups left over, then the bonuses beside the message for the reason, and last the way out.
// The skip overlay can end it at any wait through OutroFinished.
tivra::Routine BubblePopperWorld::OutroSequence(GameEndReason reason) {
    // True for every round but the last: of three rounds, the first and second are quick and the
    // third gets the full show.
    const bool quick = match->Round() < settings->RoundCount();
    // The phase is tested twice, when the delay is over and again when the overlay is pressed,
    // because the outro may have ended before either.
    tivra::DelayedCall(this, waitBeforeSkip, WhileAlive(this, [](BubblePopperWorld& w) {
                           if (w.InPhase(Phase::Outro)) {
                               w.View().CoverWithSkipOverlay(WhileAlive(&w, [](BubblePopperWorld& later) {
                                   if (later.InPhase(Phase::Outro)) {
                                       later.OutroFinished();
                                   }
                               }));
                           }
                       }));
    const HudPointsDisplayAfterGameOver shown = match->GetScore().PointsDisplayAfterGameOver();
    // Points under 1 are passed over without their waits; otherwise this part takes 0.55 + 1.5 =
    // 2.05 s.
    if (shown.FinalShot >= 1) {
        co_await tivra::WaitSeconds(0.55);
        View().AddPoints(shown.FinalShot);
        co_await tivra::WaitSeconds(1.5);
    }
    // The colour messages of the last shot have their say first, for three seconds at most.
    for (double waited = 0; waited < 3 && View().ColorMessageShowing(); waited += tivra::Time::UnscaledDeltaTime()) {
        // The time is counted unscaled, so the three-second limit holds whatever the time scale
        // is.
        co_await tivra::NextFrame();
    }
    if (shown.RemainingPowerups >= 1) {
        co_await tivra::WaitSeconds(0.35);
        View().HandleRemainigPowerupsOnGameEnd(shown.RemainingPowerups);
        co_await tivra::WaitSeconds(1.5);
    }
    // The colours cleared in the round, in the order the board had them.
    std::vector<int> cleared;
    const std::vector<int>& remaining = match->GetBoard().RemainingColors();
    // Cleared means available at the start and no longer remaining: with 1, 2 and 3 available and
    // 2 remaining, the list is 1, 3.
    for (int id : match->GetBoard().AvailableColors()) {
        if (std::find(remaining.begin(), remaining.end(), id) == remaining.end()) {
            cleared.push_back(id);
        }
    }
    // The bonuses show beside the end's message: the colour bonus is waited for at the end, the time bonus not.
    colorBonusFinished = true;
    if (shown.ColorBonus > 0) {
        // Lowered before the routine starts, so that the wait near the end cannot pass on the
        // value set above.
        colorBonusFinished = false;
        outroParts.push_back(Start(ColorBonusDisplay(shown.ColorBonus, cleared, shown.DailyMaxPoints)));
    }
    if (shown.TimeBonus > 0) {
        outroParts.push_back(Start(TimeBonusDisplay(shown.TimeBonus, shown.TimeBonusSeconds, shown.DailyMaxPoints)));
    }
    // The bonus displays show the daily points themselves, so these get a display of their own
    // only when neither bonus runs.
    if (shown.DailyMaxPoints > 0 && shown.ColorBonus <= 0 && shown.TimeBonus <= 0) {
        outroParts.push_back(Start(DailyDisplay(shown.DailyMaxPoints, 0)));
    }
    switch (reason) {
        case GameEndReason::Finish:
            View().PlaySound(kAudioConfig.SoundFinish);
            if (!quick) {
                View().PlaySound("Fireworks", 0.2f);
                // The effect gives its length in seconds, and the sequence waits that long.
                co_await tivra::WaitSeconds(
                    View().PlayWinEffect(match->GetScore().GetRoundScore().TotalScore(), cleared));
            }
            break;
        case GameEndReason::Abort:
            View().PlaySound(kAudioConfig.SoundAbort);
            // The last round's abort lets its sound be heard out; a round before it goes straight on.
            if (!quick) {
                co_await tivra::WaitSeconds(waitBeforeAbort);
            }
            break;
        case GameEndReason::Timeout:
        case GameEndReason::Overflow:
        case GameEndReason::OutOfBubbles: {
            const char* text = reason == GameEndReason::Timeout    ? "Time's Up!"
                               : reason == GameEndReason::Overflow ? "Overflow!"
                                                                   : "Game Over!";
            View().ShowGameOver(text);
            View().PlaySound(reason == GameEndReason::Timeout ? kAudioConfig.SoundTimeout : kAudioConfig.SoundOverflow);
            co_await tivra::WaitSeconds(0.5);
            // A round with another to follow holds its message for 0.5 + 1.5 = 2 s and leaves the
            // bubbles where they are.
            if (quick) {
                co_await tivra::WaitSeconds(1.5);
                break;
            }
            // The rockets go up as the board empties; the end waits for the last bubble, then for the rockets.
            const float rockets = View().PlayLoseEffect(cleared);
            const float falls = View().TriggerFallingBubbles();
            co_await tivra::WaitSeconds(falls);
            // The two waits add up to the longer effect: rockets of 3 s and falls of 1.5 s give
            // 1.5 + 1.5 = 3 s, while rockets of 1 s give 1.5 + 0 s.
            co_await tivra::WaitSeconds(std::max(rockets - falls, 0.0f));
            break;
        }
        default:
            // No end the outro knows: it ends at once.
            OutroFinished();
            co_return;
    }
    if (shown.ColorBonus >= 1) {
        // ColorBonusDisplay raises the flag as its last act, so the daily points it may show are
        // waited for too.
        while (!colorBonusFinished) {
            co_await tivra::NextFrame();
        }
        co_await tivra::WaitSeconds(0.3);
    }
    if (quick) {
        // The board stays for the next round; the panels go first.
        View().HideGameplay();
        co_await tivra::WaitSeconds(0.5);
        // OutroFinished stops the outro's handle, which is this very routine, so it comes last and
        // only the return follows.
        OutroFinished();
        co_return;
    }
    // The board slides away, the panels a moment after it starts; the summary follows once it has gone.
    layoutHidden = false;
    // The flag is lowered before this call, so a callback that comes at once is not lost.
    View().HideLayout(WhileAlive(this, [](BubblePopperWorld& w) { w.layoutHidden = true; }));
    View().PlaySound(kAudioConfig.SoundOutro);
    co_await tivra::WaitSeconds(0.2);
    View().HideGameplay();
    while (!layoutHidden) {
        co_await tivra::NextFrame();
    }
    OutroFinished();
}

// The points reach the score 1.1 s in, and the display ends after 2.1 s. Daily points add 0.2 +
// 0.6 + 1.03 s, which makes about 3.93 s. The main sequence waits for all of it.
tivra::Routine BubblePopperWorld::ColorBonusDisplay(int points, std::vector<int> cleared, int daily) {
    co_await tivra::WaitSeconds(0.5);
    View().PlaySound(kAudioConfig.SoundColorBonus);
    View().ShowColorBonus(points, cleared);
    co_await tivra::WaitSeconds(0.6);
    View().AddPoints(points);
    co_await tivra::WaitSeconds(1.0);
    if (daily > 0) {
        co_await tivra::WaitSeconds(0.2);
        co_await DailyDisplay(daily, 0.03f);
    }
    colorBonusFinished = true;
}

tivra::Routine BubblePopperWorld::TimeBonusDisplay(int points, float seconds, int daily) {
    co_await tivra::WaitSeconds(0.5);
    View().PlaySound(kAudioConfig.SoundColorBonus);
    View().ShowTimeBonus(points, seconds);
    co_await tivra::WaitSeconds(0.6);
    // In Puzzle the time bonus is shown but not added to the points on screen. The match is tested
    // because it may have gone during the waits.
    if (match && match->Mode() != EGameMode::Puzzle) {
        View().AddPoints(points);
    }
    co_await tivra::WaitSeconds(1.0);
    if (daily > 0) {
        co_await tivra::WaitSeconds(0.2);
        co_await DailyDisplay(daily, 0.03f);
    }
}

tivra::Routine BubblePopperWorld::DailyDisplay(int points, float after) {
    View().PlaySound(kAudioConfig.SoundFinish);
    co_await tivra::WaitSeconds(0.6);
    View().ShowNewScore(points);
    View().ShowDailyPoints(points);
    co_await tivra::WaitSeconds(1.0 + after);
}

// Reached from the end of the sequence and from the skip overlay. The phase test lets the first of
// them through; by the time the other comes the outro has been left. Because a skip can land at
// any point, everything the sequence might still have running or showing is put away here.
void BubblePopperWorld::OutroFinished() {
    if (!InPhase(Phase::Outro) || !match) {
        return;
    }
    outro.Stop();
    // A skip cuts every display still to come.
    for (tivra::RoutineHandle& part : outroParts) {
        part.Stop();
    }
    outroParts.clear();
    View().HideSkipOverlay();
    View().HideGameplay();
    // A game of several rounds shows each round's summary, the last one's too (with nothing left but to submit).
    if (settings->RoundCount() > 1) {
        StartRoundSummary();
    } else {
        StartGameDeinitialization();
    }
}

// The event must be sent before the counts are zeroed, since RoundSummaryEvent reads them.
void BubblePopperWorld::EnterRoundSummary() {
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->GetAnalytics().QueueEvent(AnalyticsConstants::GAME_SUMMARY, RoundSummaryEvent());
    }
    hopperRotateCount = pauseMenuOpenCount = 0;
    View().PlayMusic("MusicResultsScreen");
    // From the summary, the next round or the end of the game.
    const auto goTo = [this](void (BubblePopperWorld::*next)()) {
        // The phase is tested when the button is pressed, so a second press cannot start another
        // change of state. The next round goes back to initialisation with the same match, which
        // carries the score on.
        return WhileAlive(this, [next](BubblePopperWorld& w) {
            if (w.InPhase(Phase::RoundSummary)) {
                (w.*next)();
            }
        });
    };
    View().ShowRoundSummary(match->GetScore().GetScore(), match->Round(),
                            goTo(&BubblePopperWorld::StartGameInitialization),
                            goTo(&BubblePopperWorld::StartGameDeinitialization));
}

// Sends the game's result to the host and then shows the summary, or leaves at once if the
// settings skip the end screen.
void BubblePopperWorld::EnterSummary() {
    const ScoreTracker& score = match->GetScore();
    const auto [resultStats, resultSubScores] = score.GetExpandedResults();
    if (auto sdk = Tivra3Prime::Instance()) {
        tivra::Value total = tivra::Value::MakeObject();
        total[AnalyticsConstants::TOTAL_SCORE] = score.GetScore().TotalScore();
        sdk->GetAnalytics().QueueEvent(AnalyticsConstants::GAME_SUMMARY, total);
    }
    // Keeps the result from being sent a second time if this phase is entered again.
    if (!submitted) {
        submitted = true;
        std::vector<Tivra3Prime::Stat> stats;
        for (const ResultStat& s : resultStats) {
            stats.push_back({s.name, s.value});
        }
        std::vector<Tivra3Prime::SubScore> subs;
        for (const ResultSubScore& s : resultSubScores) {
            subs.push_back({s.name, s.description, s.value});
        }
        Tivra3PrimeCommon::FinishWithHost(match->GetScore().GetScore().TotalScore(), std::move(stats), std::move(subs),
                                          match->EndReason() == GameEndReason::Abort, std::nullopt);
    }
    // Stands after the sending, so a game that skips the end screen still delivers its result.
    if (settings->SkipEndScreen) {
        ExitTheGame();
        return;
    }
    View().PlayMusic("MusicResultsScreen");
    View().ShowSummary(match->GetScore().GetScore(), resultSubScores,
                       WhileAlive(this, [](BubblePopperWorld& w) { w.SubmitPressed(); }),
                       WhileAlive(this, [](BubblePopperWorld& w) { w.PlayAgainPressed(); }));
}

void BubblePopperWorld::SubmitPressed() {
    if (InPhase(Phase::Done)) {
        return;
    }
    View().StopMusic();
    // The result went out as the summary opened, so this only leaves the game. Each press books
    // its own call, and ExitTheGame tests the phase again when the call comes.
    tivra::DelayedCall(this, 0.5f, WhileAlive(this, [](BubblePopperWorld& w) { w.ExitTheGame(); }), true);
}

void BubblePopperWorld::PlayAgainPressed() {
    if (InPhase(Phase::Done)) {
        return;
    }
    View().StopMusic();
    // The phase and the SDK are looked at again after the half second, since the game may have
    // been left in the meantime.
    tivra::DelayedCall(this, 0.5f, WhileAlive(this, [](BubblePopperWorld& w) {
                           auto sdk = Tivra3Prime::Instance();
                           if (w.InPhase(Phase::Done) || !sdk) {
                               return;
                           }
                           w.PlayAgain();
                       }));
}

void BubblePopperWorld::PlayAgain() {
    auto sdk = Tivra3Prime::Instance();
    if (!sdk) {
        return;
    }
    try {
        sdk->PlaySameTournamentAgain();
    } catch (const std::exception& error) {
        // A host that cannot start another entry leaves the player on the summary, its buttons working.
        tivra::Log::Error(std::string("Bubbles: play again failed: ") + error.what());
        View().EnableSummaryButtons();
    }
}

void BubblePopperWorld::ExitTheGame() {
    if (InPhase(Phase::Done)) {
        return;
    }
    // Set before the machine is told, because CurrentPhase turns to this flag once the machine has
    // no state.
    done = true;
    View().StopMusic();
    machine->ExitTheGame();
}

void BubblePopperWorld::ReturnTheGame() {
    Tivra3PrimeCommon::ReturnToHost(poolsManager);
}

}  // namespace Tivra3PrimeBubblePopper
