/*
 * Carries a game from loaded assets to its end screen, passing between the world and the screens.
 * When the load screen goes, either the start screen shows or the game starts directly, after the
 * rules where they are due. Starting asks for a start record, and only its arrival creates the
 * game and brings in the HUD. GameOver then launches a coroutine that plays messages and bonuses,
 * watches SkippedEndSequence and ends in FinishEndSequence, played through or cut short. The
 * screens may be absent, so their use depends on a check.
 */
#include "games/spider/ui/spider_ui.h"
#include "games/common/world/while_alive.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "framework/pools/pools_manager.h"
#include "games/spider/ui/vfx_setting_check.h"
#include "games/spider/world/game_proto_world.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeSpider {

using Tivra3PrimeAPI::Tivra3Prime;

GameProtoWorld& UI::GameWorld() {
    return World<GameProtoWorld>();
}

void UI::OnAssetsReady() {
    GameProtoWorld& world = GameWorld();
    world.OnAssetsReady();
    SettingChangeListeners::NotifyAll();
    // The config is read only after the world's own step, and must exist by then.
    DataLockerConfig& config = *world.DataConfig;
    const int mode = config.GameMode.UnprotectedValue();
    // A mode without pages of its own is logged; the default pages stand in, so the game still has its help.
    if (mode < 0 || mode > 2) {
        tivra::Log::Error("Out of bounds!");
    }
    if (screens) {
        screens->ModeKnown(mode);
        screens->CloseAllPopups();
    }
}

// The start screen, its intro and its music, or a direct start, wait for the host's load screen to go, so that
// nothing of them plays behind it.
void UI::OnLoadScreenHide() {
    GameProtoWorld& world = GameWorld();
    // Without a config neither the start screen nor a game appears.
    if (!world.DataConfig) {
        return;
    }
    const int mode = world.DataConfig->GameMode.UnprotectedValue();
    // A direct start shows the rules first to a player who never saw them, unless the host skips the rules too: a
    // tournament's round does, as its clock runs from the round's start.
    if (world.DataConfig->SkipStartScreen) {
        if (!screens || world.DataConfig->SkipRules || TutorialSeen(mode)) {
            StartGame();
            return;
        }
        // False means the pages did not open and their closing will never call back, so the game
        // starts here. After true the callback starts it; doing both would ask for two records.
        if (!screens->OpenHowToPlay(Tivra3PrimeCommon::WhileAlive(this, [](UI& ui) { ui.StartGame(); }))) {
            StartGame();
        }
        return;
    }
    if (screens) {
        screens->ShowStartScreen();
    }
}

void UI::StartGame() {
    startRequest.Ask(this, &UI::OnStartRecordReady);
}

void UI::OnStartRecordReady(const tivra::Value& startRecord) {
    if (screens) {
        screens->HideWaitPopup();
    }
    GameWorld().CreateGame(startRecord);
    // Creating may leave no game, and the HUD comes in only when there is one.
    if (screens && GameWorld().currentGame) {
        screens->ActivateHud();
    }
}

void UI::GameOver(const GameScore& score) {
    // Only the first call counts; a second sequence would compete with the first for the same
    // message and score.
    if (endGameSequenceStarted) {
        return;
    }
    endGameSequenceStarted = true;
    if (screens) {
        screens->SetEndValues(score);
    }
    endGameSequence = Start(EndGameSequence(score));
}

// Waits in game time, frame by frame, and returns at once when the end is skipped. The
// WaitRealSeconds pauses elsewhere run their full length.
tivra::Routine UI::WaitGame(double seconds) {
    GameProtoWorld& world = GameWorld();
    const double until = tivra::Time::Now() + seconds;
    while (!world.SkippedEndSequence && tivra::Time::Now() < until) {
        co_await tivra::NextFrame();
    }
}

tivra::Routine UI::WaitForMeter() {
    GameProtoWorld& world = GameWorld();
    // The second's wait gives the payout time to begin; asked right away, PayoutAnimating could
    // still say no.
    co_await WaitGame(1);
    while (!world.SkippedEndSequence && screens && screens->PayoutAnimating()) {
        co_await tivra::NextFrame();
    }
}

// The score is taken by value because the coroutine outlives its caller's statement; a reference
// could dangle across the waits.
tivra::Routine UI::AddEndGameBonusPoints(GameScore score) {
    bool hasBonus = false;
    if (score.BonusColumnScore >= 1) {
        hasBonus = true;
        if (screens) {
            screens->TimerMessage("Bonus Column!\n+" + std::to_string(score.BonusColumnScore), 0.9f, false, 0.9f);
        }
        co_await WaitGame(0.5);
        if (screens) {
            screens->AddToShownScore(score.BonusColumnScore);
        }
        co_await WaitForMeter();
    }
    if (score.TimeBonus > 0) {
        hasBonus = true;
        if (screens) {
            screens->TimerMessage("Time Bonus!\n+" + std::to_string(score.TimeBonus), 0.9f, false, 0.9f);
        }
        co_await WaitGame(0.5);
        if (screens) {
            // Sets the total outright where the column bonus was added: from 500, a column bonus
            // of 100 shows 600, then a time bonus of 50 sets 650.
            screens->SetShownScore(score.TotalScore);
        }
        co_await WaitForMeter();
    }
    if (hasBonus) {
        co_await WaitGame(0.5);
    }
}

tivra::Routine UI::EndGameSequence(GameScore score) {
    GameProtoWorld& world = GameWorld();
    // With the end screen skipped, the HUD and background stay as they are, but the bonuses still
    // play.
    const bool skipEnd = world.DataConfig->SkipEndScreen;
    if (!skipEnd && screens) {
        screens->BackgroundGameEnd();
    }
    if (score.WonGame) {
        if (screens && PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1)) {
            // The count is cut to a whole number: a score of 1000 gives 10, one below 400 gives 8.
            screens->Fireworks(8 + score.TotalScore / 400);
        }
        co_await AddEndGameBonusPoints(score);
        if (!skipEnd && screens) {
            screens->DeactivateHud();
        }
        co_await tivra::WaitRealSeconds(0.15);
        if (world.SkippedEndSequence) {
            SpeedUpEndGameSequence();
            co_return;
        }
    } else {
        if (!skipEnd && screens) {
            screens->ClearHud();
        }
        co_await tivra::WaitRealSeconds(0.15);
        // A game that ran out of time already says so on the clock.
        if (score.TimeRemainingSeconds > 0 && screens) {
            screens->TimerMessage("Game Over!", 1.4f, false, 1.4f);
            screens->DisplayGameOver();
        }
        co_await tivra::WaitRealSeconds(0.15);
        if (world.SkippedEndSequence) {
            SpeedUpEndGameSequence();
            co_return;
        }
        co_await tivra::WaitRealSeconds(1.6);
        if (screens) {
            screens->CleanupFlyouts();
        }
        co_await AddEndGameBonusPoints(score);
    }
    co_await tivra::WaitRealSeconds(skipEnd ? 0.6 : 0.25);
    FinishEndSequence();
}

void UI::SpeedUpEndGameSequence() {
    if (screens) {
        screens->CleanupFlyouts();
        screens->ClearMessage();
        if (GameWorld().currentGame) {
            // Jumps to the final total, as the skipped steps may have left the shown score
            // partway.
            screens->SetShownScore(GameWorld().currentGame->finalScore.TotalScore);
        }
    }
    FinishEndSequence();
    // Stopping comes last because this runs inside the very sequence it stops; the hand-over must
    // be done before.
    endGameSequence.Stop();
}

void UI::FinishEndSequence() {
    GameProtoWorld& world = GameWorld();
    // The callback uses screens directly and relies on the first argument being false when there
    // are none.
    endHandOver.Take(!world.DataConfig->SkipEndScreen && screens, world.poolsManager,
                     [this] { screens->ShowEndScreen(); });
}

}  // namespace Tivra3PrimeSpider
