// The end of a game on the interface's side: the end sequence with its messages, stingers and fireworks, and the
// results with the game's words.

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/ui/button.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/world/return_to_host.h"
#include "games/common/world/while_alive.h"
#include "games/lettercubes/ui/fireworks_manager.h"
#include "games/lettercubes/ui/lettercubes_screens.h"
#include "games/lettercubes/ui/timer.h"
#include "games/lettercubes/world/game_proto_world.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLexitileCubes {

// Takes the end of the game once: the flag is set before the delay, so a second report arriving
// during the wait is dropped.
void LetterCubesScreens::ResultsReady(const GameScore& s, bool won) {
    if (endSequenceStarted) {
        return;
    }
    const GameLogic* game = GameWorld().currentGame.get();
    const bool aborted = game && game->GameAborted;
    // The shown score counts on to the final one; a game that ran out waits a second for it.
    const bool counting = score && score->Shown() != score->Target();
    // The clock is set to the result's own remaining time, so that it agrees with the time on the
    // end screen.
    if (Timer* t = gameClock.TryGet()) {
        t->UpdateTime(float(s.TimeRemainingSeconds));
    }
    // A game lost with 900 shown and 1200 as its target waits the second; a won or aborted one, or
    // a score already at its target, gets a delay of 0.
    const float delay = !won && !aborted && counting ? 1.0f : 0.0f;
    endSequenceStarted = true;
    // The call may come after the screens are gone, hence the Ref that is tried again; the score
    // is copied because the caller's reference need not last that long.
    tivra::DelayedCall(
        this, delay,
        [self = tivra::Ref<LetterCubesScreens>(this), s] {
            if (LetterCubesScreens* screens = self.TryGet()) {
                screens->StartEndGameSequence(s);
            }
        },
        true);
}

// Skipping is barred before the routine starts, so a press cannot cut it until it allows that
// itself. The end screen's values go in first, since a skip can lead to that screen at any later
// point.
void LetterCubesScreens::StartEndGameSequence(const GameScore& s) {
    allowedToSkipEnd = false;
    SetEndValues(s);
    endSequence = Start(EndGameSequence(s));
}

// Runs the end step by step, with the waits between stinger, message, fireworks and results. The
// score comes by value because the routine lives on over its waits, after the caller has returned.
tivra::Routine LetterCubesScreens::EndGameSequence(GameScore s) {
    GameProtoWorld& world = GameWorld();
    const bool skipEnd = world.Config().SkipEndScreen;
    const GameLogic* game = world.currentGame.get();
    if (!skipEnd) {
        ClearMessages();
    }
    if (s.WonGame) {
        if (tivra::SceneObject* h = hudBottom.TryGet()) {
            h->SetActive(false);
        }
        co_await tivra::WaitRealSeconds(0.15);
        Play("SoundStingerVictory");
        // A win earns more fireworks for the same score: 3000 points ask for 10 here, and for 6
        // after a loss.
        if (FireWorksManager* f = fireworks.TryGet()) {
            f->AddVolley(s.TotalScore / 300);
        }
        // From here on OnPointerDown may cut the sequence short. A game already marked as skipped
        // takes that way at once, and the co_return keeps the steps below from handing over a
        // second time.
        allowedToSkipEnd = true;
        if (game && game->SkippedEndSequence) {
            SpeedUpEndGameSequence();
            co_return;
        }
    } else {
        if (!skipEnd) {
            Play("SoundStingerTimesUp");
            CleanupToolTips();
            if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
                st->CloseQuietly();
            }
            if (tivra::SceneObject* h = hudBottom.TryGet()) {
                h->SetActive(false);
            }
            if (Timer* t = gameClock.TryGet()) {
                t->StopAnimation();
            }
        }
        co_await tivra::WaitRealSeconds(0.15);
        // Time left means the game ended before its clock did; SetEndValues picks the title by the
        // same test.
        if (s.TimeRemainingSeconds > 0) {
            TimerMessage("Game Over!", 1.4f);
        } else {
            TimerMessage("Time's Up", 1.2f);
        }
        // TimerMessage has just set 1.8 seconds for a text of this length, so the longer time must
        // be set after it.
        timerMessageLeft = 10;
        co_await tivra::WaitRealSeconds(0.15);
        if (FireWorksManager* f = fireworks.TryGet()) {
            f->AddVolley(s.TotalScore / 500);
        }
        allowedToSkipEnd = true;
        if (game && game->SkippedEndSequence) {
            SpeedUpEndGameSequence();
            co_return;
        }
        co_await tivra::WaitRealSeconds(0.7);
        if (Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet()) {
            f->Clear(true);
        }
    }
    // With the end screen configured away, the hand-over is told that there is none and gets an
    // empty callback.
    if (skipEnd) {
        co_await tivra::WaitRealSeconds(0.6);
        endHandOver.Take(false, world.poolsManager, [] {});
        co_return;
    }
    co_await tivra::WaitRealSeconds(0.25);
    ShowEndScreen();
}

// Does the closing steps of the sequence without its waits, for a press or for a game already
// marked as skipped. The routine is stopped first, or it could go on to hand over again.
void LetterCubesScreens::SpeedUpEndGameSequence() {
    endSequence.Stop();
    if (Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet()) {
        f->Clear(true);
    }
    ClearMessages();
    GameProtoWorld& world = GameWorld();
    if (world.Config().SkipEndScreen) {
        endHandOver.Take(false, world.poolsManager, [] {});
        return;
    }
    ShowEndScreen();
}

void LetterCubesScreens::SetEndValues(const GameScore& s) {
    endScore = s;
    Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
    if (!end) {
        return;
    }
    end->SetTitle(s.WonGame ? "CLEARED!" : (s.TimeRemainingSeconds > 0 ? "GAME OVER" : "TIME'S UP!"));
    // Just the whole part of the rate counts here: 0.5 points a second would be no time bonus.
    const bool timeBonus = int(GameWorld().Config().ScorePerSecondRemaining) != 0;
    // The time left in whole milliseconds, as m:ss.f and an "s".
    const int64_t ms = int64_t(s.TimeRemainingSeconds * 1000);
    // Integer division cuts off and does not round: 65.58 seconds give 1 minute, 5 seconds and 5
    // tenths, shown as "1:05.5s".
    const int64_t minutes = ms / 60000, seconds = (ms / 1000) % 60, tenths = (ms / 100) % 10;
    const std::string detail =
        tivra::Format("{0}:{1}.{2}s", minutes, tivra::FormatNumber(double(seconds), "00"), tenths);
    end->SetRow(0, s.MoveScore, "", timeBonus);
    end->SetRow(1, s.TimeBonus, detail, timeBonus);
    end->SetFinal(s.TotalScore);
}

void LetterCubesScreens::ShowEndScreen() {
    Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
    GameProtoWorld& world = GameWorld();
    // The callback fills in the words and the offer before it shows the end screen, so the screen
    // opens complete.
    if (!endHandOver.Take(end != nullptr, world.poolsManager, [this, end] {
            if (tivra::SceneObject* h = hud.TryGet()) {
                h->SetActive(false);
            }
            SetupResultsWorldContainer();
            OfferPlayAgain();
            end->Show(true);
        })) {
        return;
    }
}

void LetterCubesScreens::SetupResultsWorldContainer() {
    tivra::SceneObject* content = resultsWordsContent.TryGet();
    const GameLogic* game = GameWorld().currentGame.get();
    if (!content || !game || !buildUsedWord) {
        return;
    }
    // Entries are added without clearing the container, so a second run on the same content would
    // list each word twice.
    for (const UsedWordEntry& entry : game->SortedUsedWords()) {
        buildUsedWord(content, entry);
    }
}

void LetterCubesScreens::OfferPlayAgain() {
    Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    // The host says whether another entry may be offered at once, and at what price.
    if (!end || !sdk || !sdk->IsFrictionlessReentryAllowed()) {
        return;
    }
    end->OfferPlayAgain("$" + sdk->GetFrictionlessReentryPrice("0.00"));
    // Once the host reports the re-entry dismissed, the buttons work again and the player can
    // choose anew.
    sdk->AddReentryDismissedListener(Tivra3PrimeCommon::WhileAlive(this, [](LetterCubesScreens& screens) {
        if (auto* e = screens.endScreen.TryGet()) {
            e->EnableButtons(true);
        }
    }));
    // The press comes long after the offer, so the screens, the pools and the SDK are each looked
    // up again. The pools quit before the host is asked for the new entry.
    end->onPlayAgain = Tivra3PrimeCommon::WhileAlive(this, [](LetterCubesScreens& screens) {
        if (TivProto::PoolsManager* pools = screens.GameWorld().poolsManager.TryGet()) {
            pools->Quit();
        }
        auto live = Tivra3PrimeAPI::Tivra3Prime::Instance();
        if (!live) {
            return;
        }
        try {
            live->PlaySameTournamentAgain();
        } catch (const std::exception& error) {
            // A host that cannot start another entry leaves the player here, with both buttons working again.
            tivra::Log::Error(std::string("Letter cubes: play again failed: ") + error.what());
            if (auto* e = screens.endScreen.TryGet()) {
                e->EnableButtons(true);
            }
        }
    });
}

void LetterCubesScreens::SubmitPressed() {
    // Leaving goes through the shared return, which is given the pools manager; play again quits
    // the pools itself.
    Tivra3PrimeCommon::ReturnToHost(GameWorld().poolsManager);
}

}  // namespace Tivra3PrimeLexitileCubes
