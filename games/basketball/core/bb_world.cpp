/*
 * Carries one play-through from the join record to the return to the host, with `state` and
 * `returned` deciding which calls still count. The host's callbacks prepare the data locker, the
 * skin and the start menu; the start record then makes the controller, whose hub events drive the
 * rest. Presses and frames pass through to that controller and are dropped while there is none.
 * Its game-over event leads to the submitted score and then to a routine that paces the results
 * and hands over. Listeners are attached before the events they wait for are raised, so the order
 * inside the start-up code matters.
 */
#include "games/basketball/core/bb_world.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/display.h"
#include "engine/scene/tween.h"
#include "engine/ui/input.h"
#include "framework/pools/pools_manager.h"
#include "framework/sound/sound_manager.h"
#include "framework/util/proto_convert.h"
#include "games/basketball/arena/bb_end_game_timelines.h"
#include "games/basketball/arena/bb_jersey_cam.h"
#include "games/basketball/arena/bb_skins.h"
#include "games/basketball/arena/bb_start_menu_timelines.h"
#include "games/basketball/play/bb_ball.h"
#include "games/common/world/finish_with_host.h"
#include "games/common/world/presentation_or_none.h"
#include "games/common/world/return_to_host.h"
#include "games/common/world/start_seed.h"
#include "games/common/world/while_alive.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeBasketball {

using Tivra3PrimeAPI::Tivra3Prime;

namespace {

// The world's screens when none are wired (the rules' tests): every call does nothing.
class NoPresentation final : public BBPresentation {
public:
    void RulesChosen(int) override {}
    void SkinChosen(bool) override {}
    void ShowStartScreen() override {}
    void HideStartScreen() override {}
    // The callback runs at once: with no page to close, whatever waits for `onDone` would
    // otherwise never go on.
    void ShowHowToPlay(std::function<void()> onDone) override {
        if (onDone) {
            onDone();
        }
    }
    void ShowWaitScreen(bool) override {}
    void GameCreated(const std::shared_ptr<BBGameController>&) override {}
    void StartIntroCountdown() override {}
    UIScreenState ScreenState() const override { return UIScreenState::None; }
    void GameOverShown() override {}
    void ShowEndScreen(const BBResults&, std::function<void()> onContinue) override {
        if (onContinue) {
            onContinue();
        }
    }
    void PlayMusic(const std::string&) override {}
    void PlaySound(const std::string&) override {}
};

}  // namespace

BBPresentation& BBWorld::View() {
    static NoPresentation none;
    BBPresentation* p = presentation.TryGet();
    return p ? *p : none;
}

void BBWorld::Init() {
    ProtoWorld::Init();
    InitMgr(poolsManager, true);
    InitMgr(soundManager, true);
    InitMgr(StartMenuTimelines, true);
    InitMgr(EndGameTimelines, true);
    // Gives the scene a court before a start record exists. OnStartRecordReady replaces it with a
    // fresh one, so a pointer kept from here would go on showing the old court.
    if (!court) {
        court = std::make_shared<BBCourt>();
        BuildCourt(*court);
    }
}

// The argument is ignored and the record is read from the SDK. Without an SDK an empty object is
// used, so a locker exists afterwards either way.
void BBWorld::OnJoinRecordReceived(const tivra::Value&) {
    auto sdk = Tivra3Prime::Instance();
    DataLocker = std::make_unique<BBDataLocker>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
}

void BBWorld::OnAssetsReady() {
    if (!DataLocker) {
        OnJoinRecordReceived(tivra::Value::MakeObject());
    }
    // A rule set the popup does not have shows the first, so the start button and a skipped start screen find one.
    View().RulesChosen(DataLocker->RulesTemplate());
    if (BBSkinManager* skins = SkinManager.TryGet()) {
        skins->SkinName = DataLocker->SkinName.Get();
        skins->SetSkins();
    }
    View().SkinChosen(DataLocker->IsPnSkin());
    View().ReadPlaySoundsAhead();
}

void BBWorld::OnLoadScreenHide() {
    // Covers a load screen that hides before the assets callback came; the lines below use the
    // locker without a check.
    if (!DataLocker) {
        OnAssetsReady();
    }
    state = EState::PreGame;
    if (!DataLocker->ShouldSkipStartScreen()) {
        View().ShowStartScreen();
        View().PlayMusic("MusicStartScreenIntro");
    }
    // The sequence runs for a skipped start screen too, because its end is what calls
    // OnStartScreenComplete and so asks for the start record.
    if (!StartMenuTimelines) {
        InitMgr(StartMenuTimelines, false);
    }
    StartMenuTimelines->StartMainMenuTimelines();
}

void BBWorld::OnStartScreenComplete() {
    if (state != EState::PreGame) {
        return;
    }
    // The state stays PreGame until the record arrives, so the check above does not stop a second
    // call in the meantime; the request's own answer does. When it refuses, the start screen is
    // left as it is.
    if (!startRequest.Ask(this, &BBWorld::OnStartRecordReady)) {
        return;
    }
    View().HideStartScreen();
}

// Closes the world before telling the SDK: with no controller, presses and frames do nothing, and
// `returned` blocks both a late start record and a later return to the host.
void BBWorld::Fail(const std::string& error) {
    tivra::Log::Error("Basketball: " + error);
    GameController.reset();
    state = EState::PostGame;
    returned = true;
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->OnError(error, false);
    }
}

void BBWorld::OnStartRecordReady(const tivra::Value& startRecord) {
    // A second record would replace a running game, and one that comes after a failure would
    // revive a closed world.
    if (GameController || returned) {
        return;
    }
    View().ShowWaitScreen(false);
    try {
        // Everything that depends on the record's contents stays inside this try, so that a throw
        // ends in Fail instead of leaving a half-made game. The record's overrides go into the
        // locker before the controller is given it.
        const uint32_t seed = Tivra3PrimeCommon::StartSeed(startRecord);
        DataLocker->OverrideStartRecordDefaults(startRecord);
        court = std::make_shared<BBCourt>();
        BuildCourt(*court);
        GameController =
            std::make_shared<BBGameController>(*DataLocker, *court, BBPowerupLibrary::Shipped(), GameTuningLibrary{});
        GameController->InitWorld(seed);
    } catch (const std::exception& error) {
        Fail(error.what());
        return;
    }
    BBGameController& g = *GameController;
    g.playerState.reportScore = [this](int score) { telemetry.ReportScoreChange(score); };
    g.out.telemetry = [this](const std::string& action, const tivra::Vec2* at, const std::string& key,
                             const std::string& value) {
        // An action without a place is reported as having none, not as the point 0, 0.
        telemetry.ReportInput(action, at ? std::optional<Tivra3PrimeCommon::TouchPoint>({at->x, at->y}) : std::nullopt,
                              key, value);
    };
    g.hub.GameOver.Add(this, [this](bool quit) { OnGameOver(quit); });
    if (!EndGameTimelines) {
        InitMgr(EndGameTimelines, false);
    }
    EndGameTimelines->world = tivra::Ref(this);
    EndGameTimelines->Listen(g);
    g.hub.IntroCountdownComplete.Add(this, [this] {
        if (BBJerseyCam* cam = JerseyCam.TryGet()) {
            cam->Show(false);
        }
    });
    // The scene is wired before the HUD gets the game and before StartGame is raised; wired later,
    // it would miss that event.
    if (wireGame) {
        wireGame(g);
    }
    g.gameState.IntroCompleted = false;
    View().GameCreated(GameController);
    state = EState::Game;
    View().PlayMusic("MusicGameLoop");
    g.hub.StartGame.Raise();
    if (BBJerseyCam* cam = JerseyCam.TryGet()) {
        cam->Show(true);
    }
    // The hub's event comes first and the screens' countdown last, since the screens raise the
    // countdown's moments on the same hub and the listener that takes the jersey camera off must
    // already be there.
    g.hub.BeginIntroCountdown.Raise();
    View().StartIntroCountdown();
}

tivra::Vec2 BBWorld::ToPointerUnits(tivra::Vec2 pixels) const {
    // Inches for a finger (by the screen's dots per inch), sixths of the height for a mouse.
    if (mousePointer) {
        // On a display 1080 pixels high, 540 pixels become 3 units. The floor of 1 keeps a height
        // of 0 from dividing by zero.
        const float h = float(std::max(1, tivra::Display::Height()));
        return pixels * 6.0f / h;
    }
    const float dpi = TivProto::ProtoConvert::DPI();
    // An unknown density, 0 or less, counts as 160, so 320 pixels then make 2 inches.
    return pixels / (dpi > 0 ? dpi : 160.0f);
}

void BBWorld::PointerDown(tivra::Vec2 pixels, bool mouse) {
    if (!GameController) {
        return;
    }
    // Only the press is tested against the drag area. PointerDrag and PointerUp do not repeat it,
    // so a swipe may leave the area and still count.
    if (!PointerFilterTest(pixels, ProjectedMarker(DragArea.TryGet()), ProjectedMarker(DragAreaPerimeter.TryGet()))) {
        GameController->hub.PointerFilterTestFailed.Raise();
        return;
    }
    // Must be set before ToPointerUnits is called below, which reads it. The drag and release
    // reuse it, so one swipe is measured in one unit throughout.
    mousePointer = mouse;
    // Press and release are both stamped with unscaled time, so slow motion does not change how
    // long a swipe seems to take.
    GameController->PointerPressed(
        mouse ? BBGameController::EPointerState::Mouse : BBGameController::EPointerState::Touch, ToPointerUnits(pixels),
        pixels, float(tivra::Time::UnscaledNow()));
}

void BBWorld::PointerDrag(tivra::Vec2 pixels) {
    if (GameController) {
        GameController->PointerMoved(ToPointerUnits(pixels), pixels);
    }
}

void BBWorld::PointerUp(tivra::Vec2 pixels) {
    if (GameController) {
        GameController->PointerReleased(ToPointerUnits(pixels), pixels, float(tivra::Time::UnscaledNow()));
    }
}

void BBWorld::QuitGame() {
    if (GameController) {
        GameController->InjectGameOver();
    }
}

void BBWorld::OnUpdate() {
    // Frames keep reaching the controller after the game is over, since only Fail drops it.
    if (!GameController || state == EState::Init) {
        return;
    }
    if (DataLocker && DataLocker->debugTools && tivra::Input::KeyPressed("]")) {
        court->spots.AdvanceStartPoint();
    }
    GameController->Update(tivra::Time::DeltaTime(), tivra::Time::UnscaledDeltaTime(), View().ScreenState(),
                           isApplicationFocused);
}

void BBWorld::OnApplicationFocus(bool focused) {
    FocusChanged(focused);
}

void BBWorld::FocusChanged(bool hasFocus) {
    if (hasFocus == isApplicationFocused) {
        return;
    }
    // Kept even without a game, so that one made later gets the current focus with its first
    // update.
    isApplicationFocused = hasFocus;
    if (!GameController) {
        return;
    }
    const double now = tivra::Time::RealtimeSinceStartup();
    if (!hasFocus) {
        pauseTime = now;
        GameController->hub.AppSuspended.Raise(false, 0);
    } else {
        // Focus lost at 100.0 and regained at 112.5 reports 12.5 seconds away, in real time
        // whatever the time scale.
        GameController->hub.AppSuspended.Raise(true, float(now - pauseTime));
    }
}

// Needs both the locker and the controller. The modes alone choose the lines: a game in none of
// them has nine, while sudden death by itself has seven, without moneyballs, streaks and perfect
// racks but with a perfect game line.
void BBWorld::PopulateExpandedResults(std::vector<Tivra3Prime::Stat>& stats, BBResults& results) {
    const BBDataLocker& c = *DataLocker;
    const BBGameController& g = *GameController;
    const BBPlayerState& p = g.playerState;
    const bool sd = c.SuddenDeathMode.Get();
    const bool three = c.ThreePointerMode.Get();
    const bool daily = c.DailyRackMode.Get() || c.DailyPowerballMode.Get();
    if (!sd) {
        stats.push_back({"QUICK PICKUPS", tivra::Format("{0:N0}", p.FastPickupCount)});
    }
    // A line is added even when its value is 0, so the list's length does not depend on how the
    // player did.
    auto add = [&](const char* name, std::string description, int value) {
        results.lines.push_back({name, std::move(description), value});
    };
    add("2-Pointers", tivra::Format("{0} / {1}", p.TwoPointersMade, p.TwoPointersTaken),
        g.gameState.TwoPointerScore.Get());
    add("Threes", tivra::Format("{0} / {1}", p.ThreePointersMade, p.ThreePointersTaken),
        g.gameState.ThreePointerScore.Get());
    if (!sd) {
        add("MONEYBALLS", tivra::Format("{0} / {1}", p.MoneyballMadeCount, p.MoneyballAttempts), p.MoneyballPoints);
    }
    if (!three) {
        add("POWERBALLS", tivra::Format("{0} / {1}", p.PowerballMadeCount, p.PowerballAttempts), p.PowerballPoints);
    }
    if (!sd) {
        add("STREAKS", tivra::Format("Avg: {0:0.0}", p.StreakAverage()), p.ShotStreakPoints);
    }
    add("BANK BONUS", tivra::Format("{0} / {1}", p.BackboardBonusCount, p.BackboardBonusPossible),
        p.BackboardBonusPoints);
    if (!sd && !three) {
        add("PERFECT RACKS", tivra::Format("{0} / {1}", p.PerfectRacks, g.gameState.NormalRackCount),
            p.PerfectRackBonusPoints);
    }
    if (!sd && !three && !daily) {
        add("X2 POWERUP BONUS", "", g.gameState.BonusScore.Get());
    }
    if (sd) {
        // Sudden death folds two sources into one line: a bonus score of 30 and 2 collected
        // bonuses worth 5 each show as 40.
        add("POWERUP BONUS", "",
            g.gameState.BonusScore.Get() + p.PowerUpBonusPointsCollected * c.PowerUpBonusPointsGivenScore.Get());
    }
    if (!daily) {
        // Cut down to tenths, not rounded: 12.39 seconds show as 12.3, where rounding would show
        // 12.4, more than was left. The points beside it come from the player's state, not from
        // the product in this text.
        const double tenths = std::floor(double(p.TimeRemaining()) * 10.0) / 10.0;
        add("TIME BONUS", tivra::Format("{0:0.0}s x {1}pts", tenths, int(c.TimeBonusPointsPerSecond.Get())),
            p.TimeBonusPoints);
    }
    if (sd) {
        add("PERFECT GAME", "", p.SuddenDeathPerfectGamePoints);
    }
}

tivra::Value BBWorld::AnalyticsBoard() const {
    const BBGameController& g = *GameController;
    const BBPlayerState& p = g.playerState;
    tivra::Value v = tivra::Value::MakeObject();
    v["Swishes"] = p.SwishCount;
    v["ShotsMade"] = p.ShotsMade();
    v["ShotsMissed"] = p.ShotsMissed();
    v["ShotsTaken"] = p.ShotsTaken();
    v["Score_Baskets"] = g.gameState.TwoPointerScore.Get() + g.gameState.ThreePointerScore.Get();
    v["MoneyballsMade"] = p.MoneyballMadeCount;
    v["MoneyballsAttempted"] = p.MoneyballAttempts;
    v["Score_Moneyballs"] = p.MoneyballPoints;
    v["PowerballsMade"] = p.PowerballMadeCount;
    v["PowerballsAttempted"] = p.PowerballAttempts;
    v["Score_Powerballs"] = p.PowerballPoints;
    v["BackboardBonusCount"] = p.BackboardBonusCount;
    v["BackboardBonusPossible"] = p.BackboardBonusPossible;
    v["Score_BackboardBonus"] = p.BackboardBonusPoints;
    v["StreakLongest"] = p.ShotStreakLongest;
    // With no streaks the key is left out, so the record does not pass off a missing average as a
    // real one.
    if (!p.ShotStreaks.empty()) {
        v["StreakAverage"] = p.StreakAverage();
    }
    v["Score_Streak"] = p.ShotStreakPoints;
    v["PerfectRackCount"] = p.PerfectRacks;
    v["Score_PerfectRacks"] = p.PerfectRackBonusPoints;
    v["Score_TimeBonus"] = p.TimeBonusPoints;
    v["Score_SuddenDeathPerfectGame"] = p.SuddenDeathPerfectGamePoints;
    // The player's own score, without the limit OnGameOver puts on a daily power-ball game, so the
    // two can differ.
    v["Score_TotalScore"] = p.Score();
    v["TimeRemaining"] = double(p.TimeRemaining());
    v["PauseTimeRemaining"] = double(p.PauseTimeRemaining());
    return v;
}

void BBWorld::RecordGameResult() {
    auto sdk = Tivra3Prime::Instance();
    if (!sdk || !GameController) {
        return;
    }
    sdk->GetAnalytics().QueueEvent("game_summary", AnalyticsBoard());
    // A daily mode whose end screen is not skipped counts as a disagreement between the two
    // records, and the join record is sent along to compare.
    if (!DataLocker->ShouldSkipEndScreen() &&
        (DataLocker->DailyRackMode.Get() || DataLocker->DailyPowerballMode.Get())) {
        sdk->GetAnalytics().QueueEvent("join-start_record_mismatch", sdk->GetJoinRecord());
    }
}

void BBWorld::OnGameOver(bool quitEarly) {
    // A game ends once: a second event, such as a quit just after the time ran out, would submit
    // another score and start the results again.
    if (state == EState::PostGame) {
        return;
    }
    // A game quit during its countdown takes the jersey camera off air too.
    if (BBJerseyCam* cam = JerseyCam.TryGet()) {
        cam->Show(false);
    }
    std::vector<Tivra3Prime::Stat> stats;
    BBResults results;
    PopulateExpandedResults(stats, results);
    int score = GameController->playerState.Score();
    // The limit applies with or without an SDK; only the event and the warning need one. A score
    // of 134 is submitted as 120, while the sub-score lines gathered above keep their full values.
    if (DataLocker->DailyPowerballMode.Get() && score > 120) {
        if (auto sdk = Tivra3Prime::Instance()) {
            tivra::Value event = tivra::Value::MakeObject();
            event["score"] = score;
            sdk->GetAnalytics().QueueEvent("InvalidDailyScore", event);
            tivra::Log::Warning(tivra::Format("A daily power-ball score of {0} is sent as 120", score));
        }
        score = 120;
    }
    results.score = score;
    results.shotsMade = GameController->playerState.ShotsMade();
    results.shotsTaken = GameController->playerState.ShotsTaken();
    results.quitEarly = quitEarly;
    telemetry.ReportScoreChange(score);
    // A failed submission is logged and goes no further, so the player still gets the results and
    // a way out.
    try {
        // Every game is sent as finished, a quit too.
        Tivra3PrimeCommon::FinishWithHost(score, stats, results.lines, false, std::nullopt);
    } catch (const std::exception& e) {
        tivra::Log::Error(std::string("Tivra3Prime.Instance.CompleteGame Threw ") + e.what());
    }
    state = EState::PostGame;
    Start(GameOverCo(quitEarly));
    // Set after the routine is started, which works because GameOverCo reads it only after its
    // first wait. A read placed before that wait could find the empty results.
    lastResults = results;
}

tivra::Routine BBWorld::GameOverCo(bool quitEarly) {
    // A game that ends in a power-ball rack leaves no glowing edge over the results.
    if (GameController && GameController->out.powerballEdge) {
        GameController->out.powerballEdge(false);
    }
    View().PlaySound("CrowdEndApplause");
    // A second longer with a payout table, for the prize meter to reach the final score's place.
    auto sdk = Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    const double payoutWait = info && info->IsPayoutModeEnabled() ? 1.0 : 0.0;
    // Real seconds, so a time scale left over from slow motion does not stretch the wait. A full
    // game with payouts waits 2.8 seconds, a quit without them 0.25.
    co_await tivra::WaitRealSeconds((quitEarly ? 0.25 : 1.8) + payoutWait);
    View().GameOverShown();
    if (EndGameTimelineController* end = EndGameTimelines.TryGet()) {
        end->StartEndGameTimelines();
    }
    if (BBBallMgr* balls = BallMgr.TryGet()) {
        balls->HideAllBalls();
    }
    View().PlayMusic("MusicResultsScreenLoop");
    // The check for shots taken also keeps the ratio below from dividing by zero.
    if (!quitEarly && !DataLocker->ShouldSkipEndScreen() && lastResults.shotsTaken > 0) {
        const float ratio = float(lastResults.shotsMade) / float(lastResults.shotsTaken);
        // 9 of 20 is 0.45 and gets the bad line, 15 of 20 the okay one, 18 of 20 the good one. A
        // game without a miss gets none of them.
        if (ratio < 1.0f) {
            View().PlayVO(ratio < 0.5f ? "VOGameOutroBad" : (ratio < 0.8f ? "VOGameOutroOkay" : "VOGameOutroGood"), 1);
        }
    }
    const double from = tivra::Time::UnscaledNow();
    // Holds the results for up to three seconds; a finger or the left button ends the wait at the
    // next frame.
    while (tivra::Time::UnscaledNow() - from < 3.0 && tivra::Input::FingerCount() == 0 &&
           !tivra::Input::MouseButtonHeld(tivra::MouseButton::Left)) {
        co_await tivra::NextFrame();
    }
    // Queued before the hand-over, since that may already take the player back to the host.
    RecordGameResult();
    const bool showEnd = !DataLocker->ShouldSkipEndScreen();
    // The end screen may keep its callback longer than this world lives, so the callback is tied
    // to the world's life and does nothing afterwards.
    endHandOver.Take(showEnd, poolsManager, [this] {
        View().ShowEndScreen(lastResults,
                             Tivra3PrimeCommon::WhileAlive(this, [](BBWorld& w) { w.ReturnToContainer(); }));
    });
    // Without an end screen the hand-over itself goes back to the host; marking it here keeps
    // ReturnToContainer from doing so a second time.
    if (!showEnd) {
        returned = true;
    }
}

void BBWorld::ReturnToContainer() {
    if (returned) {
        return;
    }
    // Set before the call, so a repeated press or a call made during the return finds it done. A
    // throw is logged and the return is not tried again.
    returned = true;
    try {
        Tivra3PrimeCommon::ReturnToHost(poolsManager);
    } catch (const std::exception& e) {
        tivra::Log::Error(std::string("Tivra3Prime.Instance.ReturnToContainer Threw ") + e.what());
    }
}

}  // namespace Tivra3PrimeBasketball
