/*
 * Takes one run from the settings to the returned result, with the phase field deciding what a
 * call may still do. A press in the menu asks for the start record, and that record builds
 * currentGame, which is null until then. The sequences then play the run, and GameEnded,
 * OpenEndScreen and ReturnToHost close it. The run reaches the scene through the callbacks of
 * MakeEvents and gets its time from GameTime. In a round, rivals' actions are read in before each
 * tick, and the local player's go out through the localAction callback.
 */
#include "games/penguin/world/game_proto_world.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/services/stored_settings.h"
#include "games/common/world/finish_with_host.h"
#include "games/common/world/presentation_or_none.h"
#include "games/common/world/return_to_host.h"
#include "games/common/world/start_seed.h"
#include "games/penguin/world/character_manager.h"
#include "games/penguin/world/haptics.h"
#include "games/penguin/world/input_handler.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeGlaciby {

using Tivra3PrimeAPI::Tivra3Prime;
using Tivra3PrimeCommon::StoredSettings;

void GameProtoWorld::OnCreate() {
    ProtoWorld::OnCreate();
    // GameTime subtracts this when no round is on, so it has to be set before the first tick.
    launchTime = tivra::Time::Now();
    if (auto* st = superTournamentGame.TryGet()) {
        st->SuperTournamentUpdated.Add(this, &GameProtoWorld::OnSuperTournamentUpdated);
    }
}

// False without a tournament component as well as for one that is not multiplayer; both count as
// playing alone.
bool GameProtoWorld::InRound() const {
    const auto* st = superTournamentGame.TryGet();
    return st && st->IsMP();
}

bool GameProtoWorld::WaitingForRoundStart() const {
    const auto* st = superTournamentGame.TryGet();
    return st && st->State() == Tivra3PrimeCommon::SuperTournamentGame::EState::PreMultiplayer;
}

// Offers a rival's whole record whenever its size differs from the size last read, not just the
// new entries. With 4 read and 5 there now, all five go to AddRemoteAction again, so it meets
// action ids it has had before.
void GameProtoWorld::ReadRemoteActions() {
    const auto* st = superTournamentGame.TryGet();
    if (!currentGame || !st) {
        return;
    }
    for (const auto& [id, player] : st->RemotePlayers()) {
        // A rival that has read as many entries as its record holds has nothing new to read; one it refused (a
        // position that is no number) is not read again frame after frame.
        const RemotePlayerCharacterController* rival = currentGame->FindRemote(id);
        if (!player || !rival || rival->RecordSizeRead() == player->Actions.Count()) {
            continue;
        }
        // An entry that has not arrived whole yet is read again with the next frame.
        bool whole = true;
        for (const auto& data : player->Actions.Values()) {
            if (!data) {
                // The entries after the gap are still passed on; only the mark that the record was
                // read is held back.
                whole = false;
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
        // With three entries and the second still null, the first and third are handed over but
        // the size read keeps its old value, so the next frame goes through all three again.
        // Marking the record here regardless would lose the second one until another action
        // arrived.
        if (whole) {
            currentGame->RemoteRecordRead(id, player->Actions.Count());
        }
    }
}

// Turns the round's data into three parallel lists where index k is the same player in each. A
// player without data is shown by id, and one without a score yet gets 0: players 7 and 9 with the
// single score 120 give 120 and 0. Updates that come before the run exists are dropped, not kept
// for later.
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

// Callers use the reference without testing it; PresentationOrNone settles what stands behind it.
Presentation& GameProtoWorld::View() {
    return Tivra3PrimeCommon::PresentationOrNone(presentation);
}

float GameProtoWorld::GameTime() const {
    const auto* st = superTournamentGame.TryGet();
    // The round's start in ConfigureRoundClock and the ticks in OnUpdate both take their time
    // here, so they share one time base.
    if (st && st->IsMP()) {
        return st->GameTime();
    }
    // Alone, the clock counts from this scene's load, so a launch plays the same whatever ran before it.
    return float(tivra::Time::Now() - launchTime);
}

// Drops the run and sets Done before the SDK hears of the error. From then on OnUpdate stops
// ticking, a late start record is ignored and ReturnToHost does nothing.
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

// Fills in only when no join record has been delivered; settings already made from one are kept.
// Without an SDK they are read from an empty object.
void GameProtoWorld::OnAssetsReady() {
    if (!DataLocker) {
        auto sdk = Tivra3Prime::Instance();
        DataLocker = std::make_unique<GameDataLocker>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
    }
}

void GameProtoWorld::OnLoadScreenHide() {
    // The load screen may hide before the assets step has run. After this the settings exist, and
    // StartPressed reads them without a test.
    if (!DataLocker) {
        OnAssetsReady();
    }
    View().ReadRunSounds();
    // Has to come before StartPressed, which returns at once in any phase but Menu.
    phase = Phase::Menu;
    if (DataLocker->SkipStartScreen.Get()) {
        StartPressed(false);
    } else {
        View().ShowStartScreen();
        View().PlayMusic("MusicStartScreen");
    }
}

void GameProtoWorld::StartPressed(bool byButton) {
    // The phase stays Menu while the start record is on its way, so Asked() is what keeps a second
    // press from asking again.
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
    // Stays up until OnStartRecordReady takes it down.
    View().ShowWaitPopup(true, true);
    View().HideStartScreen();
    View().StopMusic();
    if (SequenceManager* s = sequenceManager.TryGet()) {
        s->SetBackgroundTrigger("MenuEnd");
    }
    startRequest.Ask(this, &GameProtoWorld::OnStartRecordReady);
}

void GameProtoWorld::HowToPlayPressed() {
    if (phase != Phase::Menu) {
        return;
    }
    // The pages count their view and remember that they were seen as they open.
    View().ShowHowToPlay(nullptr);
}

float GameProtoWorld::PreGameRemaining() const {
    const TivProto::ProtoTimer* clock = gameTimer.TryGet();
    return (phase == Phase::Starting || phase == Phase::Countdown) && currentGame && !currentGame->GameStarted() &&
                   clock
               ? clock->PreGameTimeRemaining()
               : 0;
}

void GameProtoWorld::ConfigureRunClock() {
    TivProto::ProtoTimer* clock = gameTimer.TryGet();
    if (!clock || !currentGame) {
        return;
    }
    tivra::Ref<GameProtoWorld> self(this);
    currentGame->ConfigureTimer(*clock, [self] {
        // The pre-game ran out while the player waited: the countdown ends and the run starts.
        GameProtoWorld* w = self.TryGet();
        // Tested when the clock fires, not when it is set: by then the run may have been started
        // by a tap, have failed or belong to a round.
        if (w && w->currentGame && (w->phase == Phase::Starting || w->phase == Phase::Countdown) && !w->InRound() &&
            !w->currentGame->GameStarted()) {
            w->sequenceManager->HandlePreGameOver();
        }
    });
}

// Needs an existing run. Without a game clock the run is started directly, at the same GameTime
// the clock would have been given.
void GameProtoWorld::ConfigureRoundClock() {
    if (TivProto::ProtoTimer* clock = gameTimer.TryGet()) {
        currentGame->ConfigureMPTimer(*clock, GameTime());
    } else {
        currentGame->StartGame(GameTime());
    }
}

void GameProtoWorld::EndPreGame(bool manualSkip) {
    if (TivProto::ProtoTimer* clock = gameTimer.TryGet()) {
        clock->SkipPreGameTimer(manualSkip);
    }
}

// Builds the run's way out to the scene. The callbacks, apart from vibrate, hold a reference to
// the world and look it up at each call, so one that comes after the world is gone does nothing,
// or for goodToPlay answers true.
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
                // The value is read before it is raised. Calls one to three read 1, 2 and 3 and
                // show the hint; the fourth reads 4 and stays silent. The count is stored across
                // runs and goes on rising after the hint has stopped. It hangs on the exact toast
                // text, so a changed wording in the run has to be changed here too.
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
    e.spectatorMode = [self](bool visible) {
        if (GameProtoWorld* w = self.TryGet()) {
            w->View().SetSpectatorModeGOsVisible(visible);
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
            w->Anticheat.ReportScoreChange(score);
        }
    };
    e.vibrate = [](Tivra3PrimeAPI::Tivra3VibrationType kind) { Haptics::Vibrate(kind); };
    e.localAction = [self](ECharacterAction action, tivra::Vec3 at, Vector2Int from, Vector2Int target) {
        GameProtoWorld* w = self.TryGet();
        auto* st = w ? w->superTournamentGame.TryGet() : nullptr;
        if (!st) {
            return;
        }
        // ReadRemoteActions unpacks the same layout on the other side: Vector1 is the position,
        // Coord1 the cell left and Coord2 the cell aimed at. The two have to change together. The
        // third coordinate is filler, as the reader takes only x and y.
        TivProtoBroker::PlayerActionPayload payload;
        payload.Vector1 = {at.x, at.y, at.z};
        payload.Coord1 = {from.x, from.y, 0};
        payload.Coord2 = {target.x, target.y, 0};
        st->HandleLocalPlayerAction(int32_t(action), payload);
    };
    e.knockedBack = [self] {
        if (InputHandler* input = self.TryGet() ? self.TryGet()->inputHandler.TryGet() : nullptr) {
            input->SetAsKnockedBack();
        }
    };
    e.goodToPlay = [self] {
        GameProtoWorld* w = self.TryGet();
        auto* st = w ? w->superTournamentGame.TryGet() : nullptr;
        // Playing alone is never held up: without a tournament the answer is yes.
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
    // A second start record, or one that comes after a failure, must not replace or revive the
    // run.
    if (currentGame || phase == Phase::Done) {
        return;
    }
    View().ShowWaitPopup(false, false);
    try {
        const uint32_t seed = Tivra3PrimeCommon::StartSeed(startRecord);
        // The defaults go in before Create, which builds the run from these settings.
        DataLocker->SetDefaults(startRecord, ShippedTuning());
        currentGame = GameLogic::Create(*DataLocker, ShippedTuning(), seed, MakeEvents());
        if (HazardTriggers* hazards = hazardTriggers.TryGet()) {
            // Bodies left from before would otherwise be sensed as hazards of this run.
            hazards->Clear();
            currentGame->SetHazardSensor(hazards);
        }
        if (CharacterManager* characters = characterManager.TryGet()) {
            // With a manager, the local penguin is created first and then initialised. Without
            // one, the run initialises itself on the column StartColumnFor gives for -1.
            characters->CreateLocalCharacter(currentGame.get());
            characters->InitializeLocalCharacter(*currentGame);
        } else {
            currentGame->Initialize(StartColumnFor(-1));
        }
    } catch (const std::exception& error) {
        // Covers the seed, the settings, the building of the run and its first set-up; Fail throws
        // away a run that got only part of the way.
        Fail(error.what());
        return;
    }
    View().RunCreated(*currentGame);
    if (auto* st = superTournamentGame.TryGet()) {
        st->OnStartRecordReady();
    }
    // PreGameRemaining and the pre-game callback answer only in Starting or Countdown, so the
    // phase changes before the sequence starts.
    phase = Phase::Starting;
    sequenceManager->StartGame();
}

void GameProtoWorld::GameEnded(std::shared_ptr<GameScore> score) {
    // OpenEndScreen reads this later, so GameEnded has to come before it.
    finalScore = score;
    Anticheat.ReportScoreChange(score->TotalScore);
    GameAchievementStat stat;
    stat.PromoTicketAvailable = currentGame->Draws().promoTicketSpawned;
    stat.PromoTicketCollected = currentGame->PromoTicketCollected();
    gameAnalytics.RecordGameResult(*score, stat);
    if (Tivra3Prime::Instance()) {
        // Lets the score go to the host once, even if the run reports its end again.
        if (!submitted) {
            submitted = true;
            std::vector<Tivra3Prime::SubScore> subs;
            for (const SubScoreLine& s : score->SubScores) {
                subs.push_back({s.name, s.description, s.value});
            }
            auto achievement = std::make_shared<GameAchievementStat>(stat);
            // Every run is sent as finished, won or lost.
            Tivra3PrimeCommon::FinishWithHost(score->TotalScore, {}, std::move(subs), false,
                                              Tivra3Prime::AchievementStats{achievement});
        }
    }
    phase = Phase::Ending;
    sequenceManager->StartEndGameSequence(score);
}

void GameProtoWorld::OpenEndScreen() {
    // Also keeps a late call from reopening the screen once the player has gone back to the host.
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
    // Set before the hand-over, since the end screen's button, a skipped end screen and a regained
    // focus all lead here and just the first may go through.
    phase = Phase::Done;
    View().StopMusic();
    Tivra3PrimeCommon::ReturnToHost(poolsManager);
}

void GameProtoWorld::OnApplicationFocus(bool focused) {
    // Runs on losing and on gaining focus alike, so a held extraction does not outlast the switch.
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
    // Ending and EndScreen are let through: the run goes on ticking behind the end sequence and
    // the end screen until the phase is Done.
    if (!currentGame || phase == Phase::Done) {
        return;
    }
    const float dt = tivra::Time::DeltaTime();
    // Read before the tick, so that a rival's new action counts in this frame and not the next.
    ReadRemoteActions();
    currentGame->Tick(dt, GameTime());
}

}  // namespace Tivra3PrimeGlaciby
