#include "games/bubbles/world/bubble_world.h"

#include <algorithm>

#include "engine/assets/bundle.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/services/stored_settings.h"
#include "games/common/world/presentation_or_none.h"
#include "games/common/world/return_to_host.h"
#include "games/common/world/start_seed.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeBubblePopper {

using Tivra3PrimeAPI::Tivra3Prime;
using Tivra3PrimeCommon::StoredSettings;

std::string PlayerFlags::OpenedInstructionsKey(EGameMode mode) {
    // The panel of the mode's rules; the puzzle family shares one, the others the standard one.
    const char* panel = IsPuzzleFamily(mode) ? "UIHowToPlayPanel_Puzzle" : "UIHowToPlayPanel";
    return std::string("openedInstructions_") + panel + " ";
}

void BubblePopperWorld::Init() {
    ProtoWorld::Init();
    InitMgr(gameTimer, false);
    InitMgr(poolsManager, true);
}

Presentation& BubblePopperWorld::View() {
    return Tivra3PrimeCommon::PresentationOrNone(presentation);
}

void BubblePopperWorld::Fail(const std::string& error) {
    tivra::Log::Error("BubblePopper: " + error);
    match.reset();
    phase = Phase::Done;
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->OnError(error, false);
    }
}

void BubblePopperWorld::OnJoinRecordReceived(const tivra::Value&) {}

void BubblePopperWorld::OnAssetsReady() {
    auto sdk = Tivra3Prime::Instance();
    const tivra::Value join = sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject();
    settings = std::make_unique<BubblePopperDataLocker>(join);
    settings->Skin();
    settings->GameMode();
    ReadBundleRecords(join);
}

void BubblePopperWorld::ReadBundleRecords(const tivra::Value& joinRecord) {
    const tivra::Value* names = joinRecord.IsObject() ? joinRecord.Find("BUNDLES") : nullptr;
    auto sdk = Tivra3Prime::Instance();
    if (!names || !sdk) {
        return;
    }
    const std::string text = names->ToText();
    size_t start = 0;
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

tivra::Routine BubblePopperWorld::WaitThenMenu() {
    for (int i = 0; i < 3; ++i) {
        co_await tivra::NextFrame();
    }
    if (!settings) {
        OnAssetsReady();
    }
    phase = Phase::Menu;
    userStartedTheGame = false;
    const EGameMode mode = settings->GameMode();
    if (mode == EGameMode::Daily || mode == EGameMode::TurboDaily) {
        // The daily boards go straight to the game: no menu and no rules.
        userStartedTheGame = true;
        startRequested = true;
        if (auto sdk = Tivra3Prime::Instance()) {
            tivra::Ref<BubblePopperWorld> self(this);
            sdk->StartGame([self](const tivra::Value& record) {
                if (BubblePopperWorld* w = self.TryGet()) {
                    w->OnStartRecordReady(record);
                }
            });
        }
    } else if (settings->SkipStartScreen) {
        StartPressed();
    } else {
        View().ShowMainMenu();
    }
}

void BubblePopperWorld::StartPressed() {
    if (phase != Phase::Menu || !settings) {
        return;
    }
    const std::string key = PlayerFlags::OpenedInstructionsKey(settings->GameMode());
    if (!settings->SkipRules && StoredSettings::GetInt(key.c_str(), 0) != 1) {
        StoredSettings::SetInt(key.c_str(), 1);
        tivra::Ref<BubblePopperWorld> self(this);
        View().ShowHowToPlay([self] {
            if (BubblePopperWorld* w = self.TryGet()) {
                w->StartPressed();
            }
        });
        return;
    }
    if (userStartedTheGame) {
        return;
    }
    userStartedTheGame = true;
    View().StopMusic();
    View().HideMainMenu();
    startRequested = true;
    if (auto sdk = Tivra3Prime::Instance()) {
        tivra::Ref<BubblePopperWorld> self(this);
        sdk->StartGame([self](const tivra::Value& record) {
            if (BubblePopperWorld* w = self.TryGet()) {
                w->OnStartRecordReady(record);
            }
        });
    }
}

void BubblePopperWorld::ShowTutorialPressed() {
    if (!settings) {
        return;
    }
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->GetAnalytics().QueueEvent("HowToPlayOpened", tivra::Value::MakeObject());
    }
    StoredSettings::SetInt(PlayerFlags::OpenedInstructionsKey(settings->GameMode()).c_str(), 1);
    tivra::Ref<BubblePopperWorld> self(this);
    View().ShowHowToPlay([self] {
        if (BubblePopperWorld* w = self.TryGet()) {
            w->StartPressed();
        }
    });
}

void BubblePopperWorld::OnStartRecordReady(const tivra::Value& startRecord) {
    if (match || phase == Phase::Done) {
        return;
    }
    try {
        const uint32_t seed = Tivra3PrimeCommon::StartSeed(startRecord);
        settings->OverrideStartRecordDefaults(startRecord);
        const std::string error = settings->ConfigError();
        if (!error.empty()) {
            Fail(error);
            return;
        }
        match = std::make_unique<Match>(*settings, ShippedModeTuning(), frame, seed, *this);
        match->GetHopper().centre = hopperCentre;
        match->GetHopper().sortByColor = StoredSettings::GetFlag(PlayerFlags::kSortHopper, 0);
        WireMatchEvents();
    } catch (const std::exception& error) {
        Fail(error.what());
        return;
    }
    phase = Phase::Starting;
    SetUpRound();
}

void BubblePopperWorld::WireMatchEvents() {
    MatchEvents& e = match->events;
    tivra::Ref<BubblePopperWorld> self(this);
    e.ended = [self](GameEndReason reason) {
        if (BubblePopperWorld* w = self.TryGet()) {
            w->RoundEnded(reason);
        }
    };
    e.scoreChanged = [self](int total) {
        if (BubblePopperWorld* w = self.TryGet()) {
            w->telemetry.ScoreChanged(total);
        }
    };
}

void BubblePopperWorld::SetUpRound() {
    if (TivProto::ProtoTimer* timer = gameTimer.TryGet()) {
        timer->Reset();
    }
    timerStarted = false;
    match->SetUpRound();
    View().BoardReady(*match);
    match->BeginRound();
    phase = Phase::Playing;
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
    View().PlaySound("Intro");
    bool visible = false;
    tivra::Ref<BubblePopperWorld> self(this);
    View().ShowGameplay(false, [self] {
        if (BubblePopperWorld* w = self.TryGet()) {
            w->inTutorial = w->inTutorial;
        }
    });
    co_await tivra::WaitSeconds(0.2);
    visible = true;
    co_await tivra::WaitSeconds(0.4);
    if (!match || !visible) {
        co_return;
    }
    match->IntroFinished();
    View().PlayMusic("MusicInGame");
    StartModeGame();
}

void BubblePopperWorld::StartModeGame() {
    if (!match) {
        return;
    }
    tivra::Ref<BubblePopperWorld> self(this);
    auto again = [self] {
        if (BubblePopperWorld* w = self.TryGet()) {
            w->inTutorial = false;
            w->StartModeGame();
        }
    };
    if (!seenPopup) {
        seenPopup = true;
        // A mode that announces itself shows its popup in place of the tutorial, "SKIPRULES" or not.
        if (match->HasModePopup()) {
            inTutorial = true;
            View().ShowModePopup(match->Mode(), again);
            return;
        }
        if (!settings->SkipRules && !StoredSettings::GetFlag(PlayerFlags::kSeenTutorial, 0)) {
            StoredSettings::SetInt(PlayerFlags::kSeenTutorial, 1);
            inTutorial = true;
            View().ShowTutorial(again);
            return;
        }
    }
    match->StartPlay();
}

void BubblePopperWorld::OnUpdate() {
    if (!match || phase != Phase::Playing) {
        return;
    }
    if (!ClockPaused()) {
        match->Tick(float(tivra::Time::DeltaTime()));
    }
}

tivra::Value BubblePopperWorld::RoundSummaryEvent() const {
    tivra::Value v = tivra::Value::MakeObject();
    if (!match) {
        return v;
    }
    const RoundScore& r = match->GetScore().GetScore().GetRoundScore(match->Round());
    v["TotalScore"] = r.TotalScore();
    v["colorClearBonus"] = r.ColorClearBonus;
    v["colorComboBonus"] = r.ColorClearCombo;
    v["boardCleared"] = match->EndReason() == GameEndReason::Finish;
    v["colorsCleared"] = match->GetBoard().ClearedColorsCount();
    v["powerupOverflowCount"] = r.PowerupOverflowCount;
    v["hopperRotateCount"] = hopperRotateCount;
    v["pauseMenuOpenCount"] = pauseMenuOpenCount;
    v["timeRemaining"] = RemainingGameTime();
    std::string used;
    for (const auto& [name, count] : match->UsedPowerups()) {
        used += (used.empty() ? "" : ",") + tivra::Format("{0}:{1}", name, count);
    }
    v["powerupsUsed"] = used;
    return v;
}

void BubblePopperWorld::PauseOpened() {
    if (phase == Phase::Playing) {
        pauseMenuOpenCount += 1;
    }
    if (phase == Phase::Playing && !inTutorial && !pregameEndedByPause) {
        pregameEndedByPause = true;
        SkipPreGameTimer();
    }
}

void BubblePopperWorld::AbortPressed() {
    if (match && phase == Phase::Playing) {
        match->Abort();
    }
}

// ---- The clock ----

void BubblePopperWorld::StartGameTimer() {
    TivProto::ProtoTimer* timer = gameTimer.TryGet();
    if (timerStarted || !timer) {
        if (timerStarted) {
            tivra::Log::Error("Timer already started");
        }
        return;
    }
    timerStarted = true;
    tivra::Ref<BubblePopperWorld> self(this);
    // Each round configures the clock afresh with the full time; the handlers are set here and nowhere else, so a
    // later round hears each of them once.
    timer->ConfigureTimer(
        double(int(settings->Time)), double(int(settings->PauseTime)), double(int(settings->BufferTime)), [] {},
        [self] {
            BubblePopperWorld* w = self.TryGet();
            if (!w || !w->match || w->phase != Phase::Playing) {
                return;
            }
            if (w->aiming && !w->match->IsBubbleMoving()) {
                w->match->Timeout(true);
                w->overtime = w->Start(w->OvertimeRoutine());
                return;
            }
            w->match->Timeout();
        },
        [self] {
            if (BubblePopperWorld* w = self.TryGet(); w && w->phase == Phase::Playing) {
                w->View().OpenPause();
            }
        },
        {}, int(settings->PauseLimit));
}

tivra::Routine BubblePopperWorld::OvertimeRoutine() {
    while (match && phase == Phase::Playing) {
        if (match->IsBubbleMoving()) {
            co_return;
        }
        if (!aiming) {
            // The aim was let go: a bubble flies, or the game ends.
            co_await tivra::NextFrame();
            if (match && phase == Phase::Playing) {
                match->EndOvertime();
            }
            co_return;
        }
        if (match->OvertimeExpired() && autoFire) {
            autoFire();
            co_return;
        }
        co_await tivra::NextFrame();
    }
}

void BubblePopperWorld::StopGameTimer() {
    timerStarted = false;
    if (TivProto::ProtoTimer* timer = gameTimer.TryGet()) {
        timer->StopTimer();
    }
}

double BubblePopperWorld::RemainingGameTime() const {
    TivProto::ProtoTimer* timer = gameTimer.TryGet();
    return timer && timer->IsConfigured() ? double(timer->TimeRemainingSecondsUnprotected()) : 0.0;
}

void BubblePopperWorld::SetRemainingGameTime(double seconds) {
    if (TivProto::ProtoTimer* timer = gameTimer.TryGet()) {
        timer->AddTime(seconds - double(timer->TimeRemainingSecondsUnprotected()));
    }
}

double BubblePopperWorld::Overtime() const {
    TivProto::ProtoTimer* timer = gameTimer.TryGet();
    return timer ? double(timer->OverTimeUnprotected()) : 0.0;
}

double BubblePopperWorld::PreGameTimeRemaining() const {
    TivProto::ProtoTimer* timer = gameTimer.TryGet();
    return timer ? double(timer->PreGameTimeRemainingUnprotected()) : 0.0;
}

void BubblePopperWorld::SkipPreGameTimer() {
    if (TivProto::ProtoTimer* timer = gameTimer.TryGet()) {
        timer->SkipPreGameTimer();
    }
}

void BubblePopperWorld::TimePenalty(double seconds) {
    if (TivProto::ProtoTimer* timer = gameTimer.TryGet()) {
        timer->AddTime(-seconds);
    }
}

bool BubblePopperWorld::ClockPaused() const {
    TivProto::ProtoTimer* timer = gameTimer.TryGet();
    return timer && timer->IsPaused();
}

// ---- The end of a round ----

void BubblePopperWorld::RoundEnded(GameEndReason reason) {
    if (phase != Phase::Playing) {
        return;
    }
    aiming = false;
    overtime.Stop();
    phase = Phase::Outro;
    View().StopMusic();
    outro = Start(OutroSequence(reason));
}

tivra::Routine BubblePopperWorld::OutroSequence(GameEndReason reason) {
    const bool quick = match->Round() < settings->RoundCount();
    tivra::Ref<BubblePopperWorld> self(this);
    tivra::DelayedCall(this, 1.0f, [self] {
        if (BubblePopperWorld* w = self.TryGet(); w && w->phase == Phase::Outro) {
            w->View().CoverWithSkipOverlay([self] {
                if (BubblePopperWorld* w2 = self.TryGet(); w2 && w2->phase == Phase::Outro) {
                    w2->OutroFinished();
                }
            });
        }
    });
    const PointsDisplayAfterGameOver shown = match->GetScore().Display();
    if (shown.FinalShot >= 1) {
        co_await tivra::WaitSeconds(0.55);
        View().AddPoints(shown.FinalShot);
        co_await tivra::WaitSeconds(1.5);
    }
    if (shown.RemainingPowerups >= 1) {
        co_await tivra::WaitSeconds(0.35);
        View().ShowNotice("UNUSED POWERUPS", tivra::Format("+{0}PTS", shown.RemainingPowerups), 1.4f);
        View().AddPoints(shown.RemainingPowerups);
        co_await tivra::WaitSeconds(1.5);
    }
    if (shown.ColorBonus > 0) {
        co_await tivra::WaitSeconds(0.5);
        View().PlaySound("ColorBonus");
        View().ShowNotice("COLOR CLEAR BONUS", tivra::Format("+{0:N0}", shown.ColorBonus), 1.6f);
        co_await tivra::WaitSeconds(0.6);
        View().AddPoints(shown.ColorBonus);
        co_await tivra::WaitSeconds(1.0);
    }
    if (shown.TimeBonus > 0) {
        co_await tivra::WaitSeconds(0.5);
        View().PlaySound("ColorBonus");
        View().ShowNotice("TIME BONUS",
                          tivra::Format("{0:0.0} s  +{1:N0}", double(shown.TimeBonusSeconds), shown.TimeBonus), 1.6f);
        co_await tivra::WaitSeconds(0.6);
        if (match->Mode() != EGameMode::Puzzle) {
            View().AddPoints(shown.TimeBonus);
        }
        co_await tivra::WaitSeconds(1.0);
    }
    if (shown.DailyMaxPoints > 0) {
        View().PlaySound("Finish");
        co_await tivra::WaitSeconds(0.6);
        View().ShowNewScore(shown.DailyMaxPoints);
        View().ShowNotice("BOARD CLEARED", tivra::Format("{0:N0}", shown.DailyMaxPoints), 1.6f);
        co_await tivra::WaitSeconds(1.0);
    }
    switch (reason) {
        case GameEndReason::Finish:
            View().PlaySound("Finish");
            if (!quick) {
                View().PlaySound("Fireworks", 0.2f);
                View().PlayWinEffect();
                co_await tivra::WaitSeconds(1.8);
            }
            break;
        case GameEndReason::Abort:
            View().PlaySound("Abort");
            co_await tivra::WaitSeconds(1.2);
            break;
        case GameEndReason::Timeout:
        case GameEndReason::Overflow:
        case GameEndReason::OutOfBubbles: {
            const char* text = reason == GameEndReason::Timeout    ? "Time's Up!"
                               : reason == GameEndReason::Overflow ? "Overflow!"
                                                                   : "Game Over!";
            View().ShowGameOver(text);
            View().PlaySound(reason == GameEndReason::Timeout ? "Timeout" : "Overflow");
            co_await tivra::WaitSeconds(0.5);
            if (!quick) {
                View().PlayLoseEffect();
                View().DropAllBubbles();
            }
            co_await tivra::WaitSeconds(1.5);
            break;
        }
        default:
            break;
    }
    co_await tivra::WaitSeconds(0.3);
    if (!quick) {
        View().PlaySound("Outro");
        View().HideLayout();
    }
    co_await tivra::WaitSeconds(0.5);
    OutroFinished();
}

void BubblePopperWorld::OutroFinished() {
    if (phase != Phase::Outro || !match) {
        return;
    }
    outro.Stop();
    View().HideSkipOverlay();
    View().HideGameplay();
    tivra::Ref<BubblePopperWorld> self(this);
    if (match->Round() < settings->RoundCount()) {
        phase = Phase::RoundSummary;
        if (auto sdk = Tivra3Prime::Instance()) {
            sdk->GetAnalytics().QueueEvent("GameSummary", RoundSummaryEvent());
        }
        hopperRotateCount = pauseMenuOpenCount = 0;
        View().PlayMusic("MusicResultsScreen");
        View().ShowRoundSummary(
            match->GetScore().GetScore(), match->Round(),
            [self] {
                BubblePopperWorld* w = self.TryGet();
                if (w && w->phase == Phase::RoundSummary) {
                    w->View().StopMusic();
                    w->phase = Phase::Starting;
                    w->SetUpRound();
                }
            },
            [self] {
                BubblePopperWorld* w = self.TryGet();
                if (w && w->phase == Phase::RoundSummary) {
                    w->View().StopMusic();
                    w->SubmitScore();
                }
            });
        return;
    }
    SubmitScore();
}

void BubblePopperWorld::SubmitScore() {
    phase = Phase::Summary;
    const ScoreTracker& score = match->GetScore();
    if (auto sdk = Tivra3Prime::Instance()) {
        tivra::Value total = tivra::Value::MakeObject();
        total["TotalScore"] = score.GetScore().TotalScore();
        sdk->GetAnalytics().QueueEvent("GameSummary", total);
    }
    if (!submitted) {
        submitted = true;
        std::vector<Tivra3Prime::Stat> stats;
        for (const ResultStat& s : score.stats) {
            stats.push_back({s.name, s.value});
        }
        std::vector<Tivra3Prime::SubScore> subs;
        for (const ResultSubScore& s : score.subScores) {
            subs.push_back({s.name, s.description, s.value});
        }
        if (auto sdk = Tivra3Prime::Instance()) {
            sdk->FinishGame(match->GetScore().GetScore().TotalScore(), stats, subs,
                            match->EndReason() == GameEndReason::Abort, std::nullopt);
        }
    }
    if (settings->SkipEndScreen) {
        ReturnToHost();
        return;
    }
    View().PlayMusic("MusicResultsScreen");
    tivra::Ref<BubblePopperWorld> self(this);
    View().ShowSummary(match->GetScore().GetScore(), match->GetScore().subScores, [self] {
        if (BubblePopperWorld* w = self.TryGet()) {
            w->ReturnToHost();
        }
    });
}

void BubblePopperWorld::ReturnToHost() {
    if (phase == Phase::Done) {
        return;
    }
    phase = Phase::Done;
    View().StopMusic();
    Tivra3PrimeCommon::ReturnToHost(poolsManager);
}

}  // namespace Tivra3PrimeBubblePopper
