/*
 * Stages what surrounds a run as coroutines: the wait and countdown before it, then the banners,
 * score lines and hand-over to the end screen after it. A solo run goes from the splash to the
 * digits, or straight into play on a tap, while a round counts down against the tournament's
 * server time. The sequences and OnClick meet in the world's phase, the two allowedToSkip flags
 * and the two coroutine handles, so a step that changes one of these decides what a tap does next.
 * The GameStarted checks let several paths race to the start while only the first shows it.
 */
#include "games/penguin/world/sequence_manager.h"

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "games/penguin/world/game_proto_world.h"

namespace Tivra3PrimeGlaciby {

void SequenceManager::StartGame() {
    StartSequenceCoroutine = World().InRound() ? Start(StartGameMP()) : Start(StartGameSequence());
}

// Stops the pending sequence first, so that no digit or splash step follows the "GO!" that
// CompleteCountdownSequence shows. If the run has already started, that call returns at once.
void SequenceManager::HandlePreGameOver() {
    StartSequenceCoroutine.Stop();
    CompleteCountdownSequence();
}

void SequenceManager::StartEndGameSequence(std::shared_ptr<GameScore> result) {
    if (World().InRound()) {
        EndGameMP(std::move(result));
    } else {
        EndGame(std::move(result));
    }
}

void SequenceManager::EndGame(std::shared_ptr<GameScore> result) {
    EndGameSequenceCoroutine = Start(EndGameSequence(std::move(result)));
}

void SequenceManager::EndGameMP(std::shared_ptr<GameScore> result) {
    GameProtoWorld& w = World();
    // Sent before the ending is chosen, so a player who goes on to watch the rivals reports
    // completion too.
    if (auto* st = w.superTournamentGame.TryGet()) {
        st->SendEarlyCompletedGameMessage();
    }
    // A penguin that fell while others still hop in a last-penguin round watches them; every other end is shown.
    if (w.currentGame->Mode() == GameModeKind::LastManStanding && w.currentGame->AlivePlayerCount() > 1) {
        // The result is not used on this path: the spectator sequence ends by returning to the
        // host, without the end screen.
        EndGameSequenceCoroutine = Start(SpectatorSequence());
    } else {
        EndGameSequenceCoroutine = Start(EndGameSequence(std::move(result)));
    }
}

tivra::Routine SequenceManager::StartGameMP() {
    GameProtoWorld& w = World();
    w.View().SetMovingObstaclesVisibility(true);
    w.View().SetWaitingForPlayersMessageVisible(true);
    w.View().SetWaitingForPlayersCount(0, 0);
    w.View().ShowHud(true);
    if (!w.DataLocker->IngameSettingsAllowed.Get()) {
        w.View().SetSettingsButtonVisible(false);
    }
    w.View().PlayMusic("MusicInGame");
    float waited = 0;
    mpShow3 = mpShow2 = mpShow1 = false;
    // Indexed by the digit itself; slot 0 is a filler that the loop, which starts at 1, never
    // reads.
    bool* const shown[4] = {nullptr, &mpShow1, &mpShow2, &mpShow3};
    auto* st = w.superTournamentGame.TryGet();
    while (st && st->State() == Tivra3PrimeCommon::SuperTournamentGame::EState::PreMultiplayer) {
        auto round = st->SuperTournamentClient()->Data().CurrentRoundData();
        waited += tivra::Time::DeltaTime();
        if (round) {
            // The waiting message stays up until a start time is set, and for the first second of
            // this wait even if one is set already.
            if (round->HardSyncStartTime == 0 || waited < 1) {
                w.View().SetWaitingForPlayersMessageVisible(true);
                w.View().SetWaitingForPlayersCount(round->HardSyncStartPlayersReadyCount, int(round->Players.Count()));
            } else {
                w.View().SetWaitingForPlayersMessageVisible(false);
                w.View().ShowHowToPlaySplash(false);
                // Arriving with 1.4 left, digit 1 does not match yet, digit 2 does, and 2 and 3
                // are both marked as shown. Without marking 3, the next frame would find 1.4 below
                // 3 and show a 3 after the 2. At 0.9 the 1 follows.
                const float remaining = round->HardSyncStartTime - st->SuperTournamentClient()->ServerTime();
                // A late arrival sees only the digits still ahead, each at most once.
                for (int digit = 1; digit <= 3; ++digit) {
                    if (remaining < float(digit) && !*shown[digit]) {
                        for (int k = digit; k <= 3; ++k) {
                            *shown[k] = true;
                        }
                        w.View().Banner(tivra::Format("{0}", digit), 1, true);
                        w.View().PlaySound("SoundCountdownDigit");
                        break;
                    }
                }
            }
        }
        co_await tivra::NextFrame();
    }
    w.View().SetWaitingForPlayersMessageVisible(false);
    w.View().ShowHowToPlaySplash(false);
    // Also reached at once when there is no tournament or it has already left the pre-multiplayer
    // state; the check keeps "GO!" from showing over a run under way.
    if (!w.currentGame->GameStarted()) {
        ShowRunStart();
        w.ConfigureRoundClock();
    }
}

tivra::Routine SequenceManager::StartGameSequence() {
    GameProtoWorld& w = World();
    allowedToSkipStart = false;
    w.View().ShowHud(true);
    w.View().SetSettingsButtonVisible(true);
    w.View().SetStartTimeGroupActive(true);
    w.View().ShowHowToPlaySplash(true);
    w.View().ShowCashOutArrow(true);
    w.View().SetMovingObstaclesVisibility(false);
    w.View().PlayMusic("MusicInGame");
    const GameTuningSO& tuning = ShippedTuning();
    w.ConfigureRunClock();
    // Taps do nothing during this delay, since OnClick needs allowedToSkipStart, so the help
    // splash gets its time on screen.
    co_await tivra::WaitRealSeconds(kH2PDisplayDelay);
    allowedToSkipStart = true;
    w.View().SetTapToStartVisible(true);
    // Leaves just enough of the pre-game time for the digits, at one second each: with 3 steps,
    // the countdown starts once 3 seconds or less remain.
    while (w.PreGameRemaining() > float(tuning.GameStartCountdownSteps)) {
        co_await tivra::NextFrame();
    }
    // The handle moves on to the countdown, so that a later Stop reaches the routine that is now
    // running.
    StartSequenceCoroutine = Start(StartCountdownSequence());
}

tivra::Routine SequenceManager::StartCountdownSequence() {
    GameProtoWorld& w = World();
    // Leaving the Starting phase already makes OnClick ignore taps, so the digits cannot be
    // skipped.
    w.phase = GameProtoWorld::Phase::Countdown;
    allowedToSkipStart = false;
    w.View().ShowHowToPlaySplash(false);
    w.View().SetTapToStartVisible(false);
    w.View().CloseSettings(false);
    w.View().SetStartTimeGroupActive(false);
    if (!w.DataLocker->IngameSettingsAllowed.Get()) {
        w.View().SetSettingsButtonVisible(false);
    }
    // With the promo ticket on, the lost-loot popup takes the place of the digits, and its
    // sequence starts the run itself.
    if (w.DataLocker->PromoTicketEnabled.Get()) {
        StartSequenceCoroutine = Start(LostLootSequence());
        co_return;
    }
    const int steps = ShippedTuning().GameStartCountdownSteps;
    for (int i = 0; i < steps; ++i) {
        w.View().Banner(tivra::Format("{0}", steps - i), 1, true);
        w.View().PlaySound("SoundCountdownDigit");
        co_await tivra::WaitRealSeconds(1);
    }
    CompleteCountdownSequence();
}

void SequenceManager::CompleteCountdownSequence() {
    GameProtoWorld& w = World();
    // The last digit and HandlePreGameOver both lead here; whichever comes second must not start
    // the run again.
    if (w.currentGame->GameStarted()) {
        return;
    }
    ShowRunStart();
    w.currentGame->StartGame(w.GameTime());
    w.EndPreGame(false);
}

// Only the presentation and the phase change here. Starting the run and dealing with its clock are
// left to the caller, because the solo countdown and the round do these differently.
void SequenceManager::ShowRunStart() {
    GameProtoWorld& w = World();
    if (w.currentGame->Mode() == GameModeKind::Dash) {
        w.View().DisplayToastMessage(tivra::Format("Finish Line at Row {0}!", w.currentGame->FinishLineRowIndex()),
                                     2.75f);
    }
    w.View().Banner("GO!", 1, true);
    w.View().SetMovingObstaclesVisibility(true);
    w.View().PlaySound("SoundCountdownGo");
    w.View().SetIngameHUD();
    w.phase = GameProtoWorld::Phase::Playing;
}

tivra::Routine SequenceManager::LostLootSequence() {
    GameProtoWorld& w = World();
    w.View().ShowHowToPlaySplash(false);
    w.View().SetTapToStartVisible(false);
    w.View().ShowCashOutArrow(false);
    if (!w.DataLocker->IngameSettingsAllowed.Get()) {
        w.View().SetSettingsButtonVisible(false);
    }
    w.View().DisplayLostLootPopup(true, w.currentGame->Draws().promoTicketSpawned);
    co_await tivra::WaitRealSeconds(3.5);
    w.View().DisplayLostLootPopup(false, false);
    SkipStartGameSequence();
}

// The start without digits, for a tap or after the lost-loot popup. It plays the button's sound
// instead of "GO!", closes the settings at once, and passes true to EndPreGame where the full
// countdown passes false.
void SequenceManager::SkipStartGameSequence() {
    GameProtoWorld& w = World();
    StartSequenceCoroutine.Stop();
    if (w.currentGame->GameStarted()) {
        return;
    }
    allowedToSkipStart = false;
    w.View().ShowHowToPlaySplash(false);
    w.View().CloseSettings(true);
    w.View().SetStartTimeGroupActive(false);
    w.View().SetTapToStartVisible(false);
    w.View().SetIngameHUD();
    if (!w.DataLocker->IngameSettingsAllowed.Get()) {
        w.View().SetSettingsButtonVisible(false);
    }
    w.View().SetMovingObstaclesVisibility(true);
    w.View().PlaySound("SoundStartButton");
    w.phase = GameProtoWorld::Phase::Playing;
    w.currentGame->StartGame(w.GameTime());
    w.EndPreGame(true);
    if (w.currentGame->Mode() == GameModeKind::Dash) {
        w.View().DisplayToastMessage(tivra::Format("Finish Line at Row {0}!", w.currentGame->FinishLineRowIndex()),
                                     5.75f);
    }
}

void SequenceManager::OnClick() {
    GameProtoWorld& w = World();
    if ((w.phase == GameProtoWorld::Phase::Starting) && allowedToSkipStart && w.currentGame &&
        !w.currentGame->GameStarted()) {
        if (w.DataLocker->PromoTicketEnabled.Get()) {
            // The phase is still Starting while the popup is up, so without clearing this flag a
            // second tap would restart the popup.
            allowedToSkipStart = false;
            StartSequenceCoroutine.Stop();
            StartSequenceCoroutine = Start(LostLootSequence());
        } else {
            SkipStartGameSequence();
        }
    } else if (w.phase == GameProtoWorld::Phase::Ending && allowedToSkipEnd) {
        // Stopped before the end screen opens, or the sequence would run on and open it a second
        // time.
        EndGameSequenceCoroutine.Stop();
        allowedToSkipEnd = false;
        w.View().ClearHud();
        SetBackgroundTrigger("GameEnd");
        w.OpenEndScreen();
    }
}

void SequenceManager::SetBackgroundTrigger(const std::string& trigger) {
    if (tivra::Animator* a = BGAnimator.TryGet()) {
        a->SetTrigger(trigger);
    }
}

tivra::Routine SequenceManager::SpectatorSequence() {
    GameProtoWorld& w = World();
    w.View().PlaySound("SoundStingerTimesUp");
    w.View().KillToasts();
    const float from = w.GameTime();
    // Waits here count the world's game time, unlike the real seconds of the other sequences.
    while (w.GameTime() - from < 2) {
        co_await tivra::NextFrame();
    }
    // The fall's callout and tip make way for the view of the rivals.
    w.View().ClearHud();
    w.currentGame->SetSpectatorMode();
    // Runs until nobody is left alive, so the last survivor is watched to its fall as well. A
    // negative index means no rival is being watched, and the loop just waits for the next frame.
    while (w.currentGame->AlivePlayerCount() >= 1) {
        const int k = w.currentGame->SpectatedRemote();
        if (k >= 0 && w.currentGame->Remotes()[size_t(k)]->IsDead()) {
            // The one watched is out: a beat on its fall, then the one furthest ahead.
            const float fell = w.GameTime();
            while (w.GameTime() - fell < 1) {
                co_await tivra::NextFrame();
            }
            w.currentGame->UpdateSpectatorCamera();
        }
        co_await tivra::NextFrame();
    }
    const float end = w.GameTime();
    while (w.GameTime() - end < 3) {
        co_await tivra::NextFrame();
    }
    w.phase = GameProtoWorld::Phase::EndScreen;
    w.ReturnToHost();
}

tivra::Routine SequenceManager::EndGameSequence(std::shared_ptr<GameScore> score) {
    GameProtoWorld& w = World();
    w.View().KillToasts();
    allowedToSkipEnd = false;
    tivra::Ref<SequenceManager> self(this);
    // Runs beside the sequence to allow skipping after a delay. The manager is passed as a
    // parameter because a coroutine keeps its parameters, whereas a capture would be gone with the
    // temporary lambda at the first wait. The reference is looked up again afterwards in case the
    // manager no longer exists, and the phase in case the ending is already over.
    Start([](tivra::Ref<SequenceManager> m) -> tivra::Routine {
        co_await tivra::WaitRealSeconds(kH2PDisplayDelay);
        if (SequenceManager* manager = m.TryGet()) {
            manager->allowedToSkipEnd = manager->World().phase == GameProtoWorld::Phase::Ending;
        }
    }(self));
    // A win holds its banner for about 2 seconds in all; any other end waits 5, which leaves time
    // for what the fall put on screen.
    if (score->Won) {
        w.View().ClearBanner();
        co_await tivra::WaitRealSeconds(0.15);
        w.View().PlaySound("SoundStingerVictory");
        w.View().Banner(w.currentGame->GetWinText(), 1.5f, false);
        co_await tivra::WaitRealSeconds(1.85);
    } else {
        w.View().PlaySound("SoundStingerTimesUp");
        co_await tivra::WaitRealSeconds(5);
    }
    co_await PostGameScoreSequence(score);
    w.View().ClearHud();
    co_await tivra::WaitRealSeconds(0.25);
    SetBackgroundTrigger("GameEnd");
    allowedToSkipEnd = false;
    w.OpenEndScreen();
}

tivra::Routine SequenceManager::PostGameScoreSequence(std::shared_ptr<GameScore> result) {
    GameProtoWorld& w = World();
    w.View().ClearBanner();
    w.View().ClearDeathCallout();
    // Other kinds of score fail the cast and add no lines, so their ending goes straight on.
    if (auto* inf = dynamic_cast<InfiniteGameScore*>(result.get())) {
        // Takes 2.4 seconds, or 3.9 while the prize holds. The crash-out line below may follow it,
        // as the two conditions are independent.
        if (inf->FollowersExtractedScore >= 1) {
            co_await tivra::WaitRealSeconds(0.25);
            w.View().Banner("Baby\nExtracted!", 0.8f, false);
            w.View().SpawnFlyoff(inf->FollowersExtractedScore, "FollowersExtracted");
            // In payout mode the meter takes the score shown; while its prize stands, the line lingers on it.
            if (w.View().PrizeHeldByShownScore()) {
                co_await tivra::WaitRealSeconds(1.5);
            }
            co_await tivra::WaitRealSeconds(2.15);
        }
        // The crash-out score is a deduction, so only a negative value is shown; zero means there
        // is nothing to take off.
        if (inf->CrashOutScore < 0) {
            co_await tivra::WaitRealSeconds(0.5);
            w.View().Banner("Crashed Out", 1, false);
            w.View().SpawnFlyoff(inf->CrashOutScore, "CrashOut");
            if (w.View().PrizeHeldByShownScore()) {
                co_await tivra::WaitRealSeconds(1.5);
            }
            co_await tivra::WaitRealSeconds(2);
        }
    }
}

}  // namespace Tivra3PrimeGlaciby
