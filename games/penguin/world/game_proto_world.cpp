#include "games/penguin/world/game_proto_world.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/services/haptics_gate.h"
#include "games/common/services/stored_settings.h"
#include "games/common/world/finish_with_host.h"
#include "games/common/world/presentation_or_none.h"
#include "games/common/world/return_to_host.h"
#include "games/common/world/start_seed.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeGlaciby {

using Tivra3PrimeAPI::Tivra3Prime;
using Tivra3PrimeCommon::StoredSettings;

namespace {

// Whether the level held a promo ticket and whether the player picked it up, sent by field name.
struct GameAchievementStat : Tivra3PrimeAPI::Tivra3Prime::AchievementStat {
    bool PromoTicketAvailable = false, PromoTicketCollected = false;
    tivra::Value Fields() const override {
        tivra::Value v = tivra::Value::MakeObject();
        v["PromoTicketAvailable"] = PromoTicketAvailable ? "True" : "False";
        v["PromoTicketCollected"] = PromoTicketCollected ? "True" : "False";
        return v;
    }
};

}  // namespace

void GameProtoWorld::OnCreate() {
    ProtoWorld::OnCreate();
    launchTime = tivra::Time::Now();
    // Touches are logged in whole pixels.
    telemetry.positionFormat = "0";
    if (auto* st = superTournamentGame.TryGet()) {
        st->RemotePlayerAdded.Add(this, &GameProtoWorld::OnRemotePlayerAdded);
        st->SuperTournamentUpdated.Add(this, &GameProtoWorld::OnSuperTournamentUpdated);
    }
}

bool GameProtoWorld::InRound() const {
    const auto* st = superTournamentGame.TryGet();
    return st && st->IsMP();
}

bool GameProtoWorld::WaitingForRoundStart() const {
    const auto* st = superTournamentGame.TryGet();
    return st && st->State() == Tivra3PrimeCommon::SuperTournamentGame::EState::PreMultiplayer;
}

void GameProtoWorld::OnRemotePlayerAdded(const TivProtoBroker::PlayerData& player) {
    const auto* st = superTournamentGame.TryGet();
    if (!currentGame || !st || !st->SuperTournamentClient()) {
        return;
    }
    int index = -1;
    if (auto round = st->SuperTournamentClient()->Data().CurrentRoundData()) {
        for (size_t k = 0; k < round->Players.Count(); ++k) {
            if (round->Players[k] == player.Id) {
                index = int(k);
            }
        }
    }
    tivra::Log::Info("CreateRemoteCharacter: " + (player.Name.empty() ? std::string("NULL") : player.Name));
    currentGame->AddRemote(player.Id, player.Name, StartColumnFor(index));
}

void GameProtoWorld::ReadRemoteActions() {
    const auto* st = superTournamentGame.TryGet();
    if (!currentGame || !st) {
        return;
    }
    for (const auto& [id, player] : st->RemotePlayers()) {
        // A rival that holds as many actions as its record has nothing new to read.
        const RemotePlayerCharacterController* rival = currentGame->FindRemote(id);
        if (!player || !rival || size_t(rival->ActionCount()) == player->Actions.Count()) {
            continue;
        }
        for (const auto& data : player->Actions.Values()) {
            if (!data) {
                continue;
            }
            RemoteAction a;
            a.id = data->ActionId;
            a.time = data->Time;
            a.action = data->Action;
            a.position = {data->Vector1.x, data->Vector1.y, data->Vector1.z};
            a.from = {data->Coord1.x, data->Coord1.y};
            a.target = {data->Coord2.x, data->Coord2.y};
            currentGame->AddRemoteAction(id, a);
        }
    }
}

void GameProtoWorld::OnSuperTournamentUpdated(const TivProtoBroker::SuperTournamentData& data) {
    const auto* st = superTournamentGame.TryGet();
    auto round = data.CurrentRoundData();
    if (!currentGame || !st || !st->SuperTournamentClient() || !round) {
        return;
    }
    RoundView view;
    for (size_t k = 0; k < round->Players.Count(); ++k) {
        const int id = round->Players[k];
        view.players.push_back(std::to_string(id));
        auto p = data.Players.find(id);
        view.names.push_back(p != data.Players.end() && p->second ? p->second->Name : std::to_string(id));
        view.scores.push_back(k < round->PlayerScores.Count() ? round->PlayerScores[k] : 0);
    }
    view.cutTarget = round->CutTarget;
    currentGame->OnSuperTournamentDataUpdated(view, std::to_string(st->SuperTournamentClient()->LocalPlayerId()));
}

void GameProtoWorld::Init() {
    ProtoWorld::Init();
    InitMgr(gameTimer, false);
    InitMgr(poolsManager, true);
}

Presentation& GameProtoWorld::View() {
    return Tivra3PrimeCommon::PresentationOrNone(presentation);
}

float GameProtoWorld::GameTime() const {
    const auto* st = superTournamentGame.TryGet();
    if (st && st->IsMP()) {
        return st->GameTime();
    }
    // Alone, the clock counts from this scene's load, so a launch plays the same whatever ran before it.
    return float(tivra::Time::Now() - launchTime);
}

void GameProtoWorld::Fail(const std::string& error) {
    tivra::Log::Error("Glaciby: " + error);
    currentGame.reset();
    phase = Phase::Done;
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->OnError(error, false);
    }
}

void GameProtoWorld::OnJoinRecordReceived(const tivra::Value& joinRecord) {
    DataLocker = std::make_unique<GameDataLocker>(joinRecord);
}

void GameProtoWorld::OnAssetsReady() {
    if (!DataLocker) {
        auto sdk = Tivra3Prime::Instance();
        DataLocker = std::make_unique<GameDataLocker>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
    }
}

void GameProtoWorld::OnLoadScreenHide() {
    if (!DataLocker) {
        OnAssetsReady();
    }
    phase = Phase::Menu;
    if (DataLocker->SkipStartScreen.Get()) {
        StartPressed(false);
    } else {
        View().ShowStartScreen();
        View().PlayMusic("MusicStartScreen");
    }
}

void GameProtoWorld::StartPressed(bool byButton) {
    if (phase != Phase::Menu || startRequest.Asked()) {
        return;
    }
    // The rules open by themselves the first time, unless the tournament skips them: their last page's PLAY
    // starts the run, closing them leaves the start screen for another press.
    if (!DataLocker->SkipRules.Get() && StoredSettings::GetInt(kHasOpenedHowToPlayKey, 0) != 1) {
        View().PlaySound("SoundHowToPlayButton");
        HowToPlayPressed();
        return;
    }
    if (byButton) {
        View().PlaySound("SoundStartButton");
    }
    View().ShowWaitPopup(true, true);
    View().HideStartScreen();
    View().StopMusic();
    startRequest.Ask(this, &GameProtoWorld::OnStartRecordReady);
}

void GameProtoWorld::HowToPlayPressed() {
    if (phase != Phase::Menu) {
        return;
    }
    howToPlayOpened += 1;
    StoredSettings::SetInt(kHasOpenedHowToPlayKey, 1);
    View().ShowHowToPlay(nullptr);
}

RunEvents GameProtoWorld::MakeEvents() {
    tivra::Ref<GameProtoWorld> self(this);
    RunEvents e;
    e.sound = [self](const std::string& s, float pitch) {
        if (GameProtoWorld* w = self.TryGet()) {
            w->View().PlaySoundAt(s, pitch);
        }
    };
    e.toast = [self](const std::string& text, float extra) {
        if (GameProtoWorld* w = self.TryGet()) {
            // The baby hint shows on the first three eggs ever collected here.
            if (text == "Drop off baby\nat nest!") {
                const int eggs = StoredSettings::GetInt(kEggsCollectedKey, 1);
                StoredSettings::SetInt(kEggsCollectedKey, eggs + 1);
                if (eggs > 3) {
                    return;
                }
            }
            w->View().DisplayToastMessage(text, extra);
        }
    };
    e.banner = [self](const std::string& text, float size, bool quick) {
        if (GameProtoWorld* w = self.TryGet()) {
            w->View().Banner(text, size, quick);
        }
    };
    e.textFlyout = [self](const std::string& text, tivra::Vec3 at) {
        if (GameProtoWorld* w = self.TryGet()) {
            w->View().SpawnTextEffect(text, at);
        }
    };
    e.scoreFlyout = [self](int value, tivra::Vec3 at, const std::string& key) {
        if (GameProtoWorld* w = self.TryGet()) {
            w->View().SpawnScoreEffect(value, at, key);
        }
    };
    e.deathCallout = [self](ECharacterAction death, const std::string& text) {
        if (GameProtoWorld* w = self.TryGet()) {
            w->View().DisplayDeathCallout(death, text);
        }
    };
    e.deathTip = [self](const std::string& text, bool withButton) {
        if (GameProtoWorld* w = self.TryGet()) {
            w->View().DisplayDeathTip(text, withButton);
        }
    };
    e.timerRunning = [self](bool running) {
        if (GameProtoWorld* w = self.TryGet()) {
            w->View().SetTimerRunning(running);
        }
    };
    e.telemetryScore = [self](const std::string&, int score) {
        if (GameProtoWorld* w = self.TryGet()) {
            w->telemetry.ReportScoreChange(score);
        }
    };
    e.vibrate = [](Tivra3PrimeAPI::Tivra3VibrationType kind) {
        Tivra3PrimeCommon::HapticsGate::Vibrate(kind, StoredSettings::GetInt("HapticsSetting_2", 1) != 0);
    };
    e.localAction = [self](ECharacterAction action, tivra::Vec3 at, Vector2Int from, Vector2Int target) {
        GameProtoWorld* w = self.TryGet();
        auto* st = w ? w->superTournamentGame.TryGet() : nullptr;
        if (!st) {
            return;
        }
        TivProtoBroker::PlayerActionPayload payload;
        payload.Vector1 = {at.x, at.y, at.z};
        payload.Coord1 = {from.x, from.y, 0};
        payload.Coord2 = {target.x, target.y, 0};
        st->HandleLocalPlayerAction(int32_t(action), payload);
    };
    e.goodToPlay = [self] {
        GameProtoWorld* w = self.TryGet();
        auto* st = w ? w->superTournamentGame.TryGet() : nullptr;
        return !st || st->IsGoodToPlay();
    };
    e.gameOver = [self](std::shared_ptr<GameScore> score) {
        if (GameProtoWorld* w = self.TryGet()) {
            w->GameEnded(std::move(score));
        }
    };
    return e;
}

void GameProtoWorld::OnStartRecordReady(const tivra::Value& startRecord) {
    if (currentGame || phase == Phase::Done) {
        return;
    }
    View().ShowWaitPopup(false, false);
    try {
        const uint32_t seed = Tivra3PrimeCommon::StartSeed(startRecord);
        DataLocker->SetDefaults(startRecord, ShippedTuning());
        currentGame = GameLogic::Create(*DataLocker, ShippedTuning(), seed, MakeEvents());
        if (HazardTriggers* hazards = hazardTriggers.TryGet()) {
            hazards->Clear();
            currentGame->SetHazardSensor(hazards);
        }
        int lane = -1;
        if (const auto* st = superTournamentGame.TryGet(); st && st->IsMP() && st->SuperTournamentClient()) {
            if (auto round = st->SuperTournamentClient()->Data().CurrentRoundData()) {
                for (size_t k = 0; k < round->Players.Count(); ++k) {
                    if (round->Players[k] == st->SuperTournamentClient()->LocalPlayerId()) {
                        lane = int(k);
                    }
                }
            }
        }
        currentGame->Initialize(StartColumnFor(lane));
    } catch (const std::exception& error) {
        Fail(error.what());
        return;
    }
    View().RunCreated(*currentGame);
    if (auto* st = superTournamentGame.TryGet()) {
        st->OnStartRecordReady();
    }
    phase = Phase::Starting;
    StartSequenceCoroutine = InRound() ? Start(StartGameMP()) : Start(StartGameSequence());
}

tivra::Routine GameProtoWorld::StartGameMP() {
    View().SetMovingObstaclesVisibility(true);
    View().SetWaitingForPlayersMessageVisible(true);
    View().SetWaitingForPlayersCount(0, 0);
    View().ShowHud(true);
    if (!DataLocker->IngameSettingsAllowed.Get()) {
        View().SetSettingsButtonVisible(false);
    }
    View().PlayMusic("MusicInGame");
    float waited = 0;
    bool shown[4] = {false, false, false, false};
    auto* st = superTournamentGame.TryGet();
    while (st && st->State() == Tivra3PrimeCommon::SuperTournamentGame::EState::PreMultiplayer) {
        auto round = st->SuperTournamentClient()->Data().CurrentRoundData();
        waited += tivra::Time::DeltaTime();
        if (round) {
            if (round->HardSyncStartTime == 0 || waited < 1) {
                View().SetWaitingForPlayersMessageVisible(true);
                View().SetWaitingForPlayersCount(round->HardSyncStartPlayersReadyCount, int(round->Players.Count()));
            } else {
                View().SetWaitingForPlayersMessageVisible(false);
                View().ShowHowToPlaySplash(false);
                const float remaining = round->HardSyncStartTime - st->SuperTournamentClient()->ServerTime();
                // A late arrival sees only the digits still ahead, each at most once.
                for (int digit = 1; digit <= 3; ++digit) {
                    if (remaining < float(digit) && !shown[digit]) {
                        for (int k = digit; k <= 3; ++k) {
                            shown[k] = true;
                        }
                        View().Banner(tivra::Format("{0}", digit), 1, true);
                        View().PlaySound("SoundCountdownDigit");
                        break;
                    }
                }
            }
        }
        co_await tivra::NextFrame();
    }
    View().SetWaitingForPlayersMessageVisible(false);
    View().ShowHowToPlaySplash(false);
    CompleteCountdownSequence();
}

tivra::Routine GameProtoWorld::StartGameSequence() {
    allowedToSkipStart = false;
    View().ShowHud(true);
    View().SetSettingsButtonVisible(true);
    View().SetStartTimeGroupActive(true);
    View().ShowHowToPlaySplash(true);
    View().ShowCashOutArrow(true);
    View().SetMovingObstaclesVisibility(false);
    View().PlayMusic("MusicInGame");
    const GameTuningSO& tuning = ShippedTuning();
    preGameRemaining = tuning.GameStartWaitTime + float(tuning.GameStartCountdownSteps);
    co_await tivra::WaitRealSeconds(kSkipDelay);
    allowedToSkipStart = true;
    View().SetTapToStartVisible(true);
    while (preGameRemaining > float(tuning.GameStartCountdownSteps)) {
        co_await tivra::NextFrame();
    }
    StartSequenceCoroutine = Start(StartCountdownSequence());
}

tivra::Routine GameProtoWorld::StartCountdownSequence() {
    phase = Phase::Countdown;
    allowedToSkipStart = false;
    View().ShowHowToPlaySplash(false);
    View().SetTapToStartVisible(false);
    View().CloseSettings(false);
    View().SetStartTimeGroupActive(false);
    if (!DataLocker->IngameSettingsAllowed.Get()) {
        View().SetSettingsButtonVisible(false);
    }
    if (DataLocker->PromoTicketEnabled.Get()) {
        StartSequenceCoroutine = Start(LostLootSequence());
        co_return;
    }
    const int steps = ShippedTuning().GameStartCountdownSteps;
    for (int i = 0; i < steps; ++i) {
        View().Banner(tivra::Format("{0}", steps - i), 1, true);
        View().PlaySound("SoundCountdownDigit");
        co_await tivra::WaitRealSeconds(1);
    }
    CompleteCountdownSequence();
}

void GameProtoWorld::CompleteCountdownSequence() {
    if (currentGame->GameStarted()) {
        return;
    }
    if (currentGame->Mode() == GameModeKind::Dash) {
        View().DisplayToastMessage(tivra::Format("Finish Line at Row {0}!", currentGame->FinishLineRowIndex()), 2.75f);
    }
    View().Banner("GO!", 1, true);
    View().SetMovingObstaclesVisibility(true);
    View().PlaySound("SoundCountdownGo");
    View().SetIngameHUD();
    phase = Phase::Playing;
    currentGame->StartGame(GameTime());
}

tivra::Routine GameProtoWorld::LostLootSequence() {
    View().ShowHowToPlaySplash(false);
    View().SetTapToStartVisible(false);
    View().ShowCashOutArrow(false);
    if (!DataLocker->IngameSettingsAllowed.Get()) {
        View().SetSettingsButtonVisible(false);
    }
    View().DisplayLostLootPopup(true, currentGame->Draws().promoTicketSpawned);
    co_await tivra::WaitRealSeconds(3.5);
    View().DisplayLostLootPopup(false, false);
    SkipStartGameSequence();
}

void GameProtoWorld::SkipStartGameSequence() {
    StartSequenceCoroutine.Stop();
    if (currentGame->GameStarted()) {
        return;
    }
    allowedToSkipStart = false;
    View().ShowHowToPlaySplash(false);
    View().CloseSettings(true);
    View().SetStartTimeGroupActive(false);
    View().SetTapToStartVisible(false);
    View().SetIngameHUD();
    if (!DataLocker->IngameSettingsAllowed.Get()) {
        View().SetSettingsButtonVisible(false);
    }
    View().SetMovingObstaclesVisibility(true);
    View().PlaySound("SoundStartButton");
    phase = Phase::Playing;
    currentGame->StartGame(GameTime());
    if (currentGame->Mode() == GameModeKind::Dash) {
        View().DisplayToastMessage(tivra::Format("Finish Line at Row {0}!", currentGame->FinishLineRowIndex()), 5.75f);
    }
}

void GameProtoWorld::OnClick() {
    if ((phase == Phase::Starting) && allowedToSkipStart && currentGame && !currentGame->GameStarted()) {
        if (DataLocker->PromoTicketEnabled.Get()) {
            allowedToSkipStart = false;
            StartSequenceCoroutine.Stop();
            StartSequenceCoroutine = Start(LostLootSequence());
        } else {
            SkipStartGameSequence();
        }
    } else if (phase == Phase::Ending && allowedToSkipEnd) {
        EndGameSequenceCoroutine.Stop();
        allowedToSkipEnd = false;
        View().ClearHud();
        OpenEndScreen();
    }
}

void GameProtoWorld::GameEnded(std::shared_ptr<GameScore> score) {
    finalScore = score;
    telemetry.ReportScoreChange(score->TotalScore);
    if (auto sdk = Tivra3Prime::Instance()) {
        tivra::Value summary = tivra::Value::MakeObject();
        summary["GameFinished"] = score->Won;
        if (auto* dash = dynamic_cast<DashGameScore*>(score.get())) {
            summary["Score_Time"] = dash->Time;
        } else if (auto* inf = dynamic_cast<InfiniteGameScore*>(score.get())) {
            summary["Score_Distance"] = inf->Distance;
        }
        summary["Promo Ticket Available"] = currentGame->Draws().promoTicketSpawned;
        summary["Promo Ticket Collected"] = currentGame->PromoTicketCollected();
        if (howToPlayOpened > 0) {
            summary["HowToPlay_Opened"] = howToPlayOpened;
        }
        if (infoScreenOpened > 0) {
            summary["InfoScreen_Opened"] = infoScreenOpened;
        }
        sdk->GetAnalytics().QueueEvent("game_summary", summary);
        if (!submitted) {
            submitted = true;
            std::vector<Tivra3Prime::SubScore> subs;
            for (const SubScoreLine& s : score->SubScores) {
                subs.push_back({s.name, s.description, s.value});
            }
            auto achievement = std::make_shared<GameAchievementStat>();
            achievement->PromoTicketAvailable = currentGame->Draws().promoTicketSpawned;
            achievement->PromoTicketCollected = currentGame->PromoTicketCollected();
            // Every run is sent as finished, won or lost.
            Tivra3PrimeCommon::FinishWithHost(score->TotalScore, {}, std::move(subs), false,
                                              Tivra3Prime::AchievementStats{achievement});
        }
    }
    phase = Phase::Ending;
    if (InRound()) {
        if (auto* st = superTournamentGame.TryGet()) {
            st->SendEarlyCompletedGameMessage();
        }
        if (currentGame->Mode() == GameModeKind::LastManStanding && currentGame->AlivePlayerCount() > 1) {
            EndGameSequenceCoroutine = Start(SpectatorSequence());
            return;
        }
    }
    EndGameSequenceCoroutine = Start(EndGameSequence(score));
}

tivra::Routine GameProtoWorld::SpectatorSequence() {
    View().PlaySound("SoundStingerTimesUp");
    View().KillToasts();
    const float from = GameTime();
    while (GameTime() - from < 2) {
        co_await tivra::NextFrame();
    }
    // The fall's callout and tip make way for the view of the rivals.
    View().ClearHud();
    currentGame->SetSpectating();
    View().SetSpectatorModeGOsVisible(true);
    while (currentGame->AlivePlayerCount() >= 1) {
        const int k = currentGame->SpectatedRemote();
        if (k >= 0 && currentGame->Remotes()[size_t(k)]->IsDead()) {
            // The one watched is out: a beat on its fall, then the one furthest ahead.
            const float fell = GameTime();
            while (GameTime() - fell < 1) {
                co_await tivra::NextFrame();
            }
            currentGame->UpdateSpectatorCamera();
        }
        co_await tivra::NextFrame();
    }
    const float end = GameTime();
    while (GameTime() - end < 3) {
        co_await tivra::NextFrame();
    }
    phase = Phase::EndScreen;
    ReturnToHost();
}

tivra::Routine GameProtoWorld::EndGameSequence(std::shared_ptr<GameScore> score) {
    View().KillToasts();
    allowedToSkipEnd = false;
    tivra::Ref<GameProtoWorld> self(this);
    Start([](tivra::Ref<GameProtoWorld> w) -> tivra::Routine {
        co_await tivra::WaitRealSeconds(kSkipDelay);
        if (GameProtoWorld* world = w.TryGet()) {
            world->allowedToSkipEnd = world->phase == Phase::Ending;
        }
    }(self));
    if (score->Won) {
        View().ClearBanner();
        co_await tivra::WaitRealSeconds(0.15);
        View().PlaySound("SoundStingerVictory");
        View().Banner(currentGame->GetWinText(), 1.5f, false);
        co_await tivra::WaitRealSeconds(1.85);
    } else {
        View().PlaySound("SoundStingerTimesUp");
        co_await tivra::WaitRealSeconds(5);
    }
    View().ClearBanner();
    View().ClearDeathCallout();
    if (auto* inf = dynamic_cast<InfiniteGameScore*>(score.get())) {
        if (inf->FollowersExtractedScore >= 1) {
            co_await tivra::WaitRealSeconds(0.25);
            View().Banner("Baby\nExtracted!", 0.8f, false);
            View().SpawnFlyoff(inf->FollowersExtractedScore, "FollowersExtracted");
            // In payout mode the meter takes the score shown; while its prize stands, the line lingers on it.
            if (View().PrizeHeldByShownScore()) {
                co_await tivra::WaitRealSeconds(1.5);
            }
            co_await tivra::WaitRealSeconds(2.15);
        }
        if (inf->CrashOutScore < 0) {
            co_await tivra::WaitRealSeconds(0.5);
            View().Banner("Crashed Out", 1, false);
            View().SpawnFlyoff(inf->CrashOutScore, "CrashOut");
            if (View().PrizeHeldByShownScore()) {
                co_await tivra::WaitRealSeconds(1.5);
            }
            co_await tivra::WaitRealSeconds(2);
        }
    }
    View().ClearHud();
    co_await tivra::WaitRealSeconds(0.25);
    allowedToSkipEnd = false;
    OpenEndScreen();
}

void GameProtoWorld::OpenEndScreen() {
    if (phase == Phase::EndScreen || phase == Phase::Done) {
        return;
    }
    phase = Phase::EndScreen;
    if (DataLocker->SkipEndScreen.Get()) {
        ReturnToHost();
        return;
    }
    tivra::Ref<GameProtoWorld> self(this);
    View().ShowEndScreen(*finalScore, currentGame->Mode(), [self] {
        if (GameProtoWorld* w = self.TryGet()) {
            w->ReturnToHost();
        }
    });
}

void GameProtoWorld::ReturnToHost() {
    if (phase == Phase::Done) {
        return;
    }
    phase = Phase::Done;
    View().StopMusic();
    Tivra3PrimeCommon::ReturnToHost(poolsManager);
}

void GameProtoWorld::OnApplicationFocus(bool focused) {
    if (currentGame) {
        currentGame->HandleExtractionInputEnd();
    }
    // A round whose run ended while the app was away goes back at once when it returns, with no end sequence.
    if (focused && currentGame && InRound() && currentGame->GameEnded() && DataLocker &&
        DataLocker->SkipEndScreen.Get()) {
        ReturnToHost();
    }
}

void GameProtoWorld::OnUpdate() {
    if (!currentGame || phase == Phase::Done) {
        return;
    }
    const float dt = tivra::Time::DeltaTime();
    // The single-player pre-game runs out by itself; a round waits for its synchronised start instead.
    if ((phase == Phase::Starting || phase == Phase::Countdown) && !InRound()) {
        preGameRemaining -= dt;
        if (preGameRemaining <= 0 && !currentGame->GameStarted()) {
            StartSequenceCoroutine.Stop();
            CompleteCountdownSequence();
        }
    }
    ReadRemoteActions();
    currentGame->Tick(dt, GameTime());
}

}  // namespace Tivra3PrimeGlaciby
