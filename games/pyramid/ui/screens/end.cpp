// The end of a game: the results queued, the HUD cleared and the end screen with its tally.

#include "games/pyramid/ui/pyramid_screens.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "framework/core/proto_timer.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fly_out_ui_image.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/settings_screen.h"
#include "games/pyramid/cards/board_view.h"
#include "games/pyramid/ui/glyph_mat_manager.h"
#include "games/pyramid/world/game_proto_world.h"

namespace Tivra3PrimeStonerise {

// Takes the interface from the last move to the tally. ResultsQueued and EndSequenceStarted both
// keep the final GameScore in endScore; the first settles the glyph mat, score and clock, the
// second writes the title and rows of the end screen. ShowEndScreen fills in nothing itself, so
// EndSequenceStarted has to run before it for the rows to hold this game's numbers. ClearHud
// closes the tips and popups and removes the board in between. Widgets that are missing are
// skipped.
void PyramidScreens::ResultsQueued(const GameScore& s) {
    endScore = s;
    if (GlyphMatManager* g = glyphs.TryGet()) {
        // ClockStarted turned this on; with the game over the mat must stop building up by itself.
        g->increaseOverTime = false;
    }
    // A target below zero is raised to zero, so -20 ends as 0 while 150 stays 150.
    if (score) {
        // The clock and score show their final state as the board clears.
        score->SetTarget(std::max(score->Target(), 0));
    }
    UpdateTimer();
}

void PyramidScreens::EndSequenceStarted(const GameScore& s) {
    endScore = s;
    Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
    if (!end) {
        return;
    }
    const GameDataLocker& config = *GameWorld().DataConfig;
    // The win is tested first, so a board cleared with no seconds left still reads as cleared
    // rather than out of time.
    end->SetTitle(s.WonGame ? "CLEARED!" : (s.TimeRemainingSeconds <= 0 ? "TIME'S UP!" : "GAME OVER"));
    const int left = s.TimeRemainingSeconds;
    // Seconds below ten get a leading zero: 125 seconds left splits into 2 and 5 and reads 2:05.
    const std::string clockText = tivra::Format(
        "{0}:{1}", left / 60, left % 60 < 10 ? "0" + std::to_string(left % 60) : std::to_string(left % 60));
    // The count in bold at the line's size, the rate after it smaller; the time line, longer, smaller throughout.
    end->SetRow(0, s.MoveScore,
                tivra::Format("<b>{0}</b><size=70%> x {1} pts", s.totalMatches, int(config.ScoreForMatch)));
    // The cast drops any fraction of the configured rate in the text only; the row's value comes
    // ready from the score.
    end->SetRow(
        1, s.CardRemainingBonus,
        tivra::Format("<b>{0}</b><size=70%> x {1} pts", s.totalCardsRemaining, int(config.ScorePerRemainingStock)));
    end->SetRow(2, s.ReshuffleCost,
                tivra::Format("<b>{0}</b><size=70%> x {1} pts", s.reshuffles, int(config.ScorePerNewDeck)));
    end->SetRow(3, s.StreakBonus);
    end->SetRow(4, s.CompletionBonus);
    end->SetRow(5, s.TimeBonus,
                tivra::Format("<size=70%><b>{0}</b> x {1}/{2} x {3} pts", clockText, s.pyramidCardsMatched,
                              s.pyramidTotalCards, int(config.ScorePerSecondRemaining)));
    end->SetFinal(s.TotalScore);
}

void PyramidScreens::BackgroundGameEnd() {
    if (GlyphMatManager* g = glyphs.TryGet()) {
        g->GameEnd();
    }
}

void PyramidScreens::ClearHud(bool won) {
    CloseAllTips();
    if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet()) {
        s->CloseQuietly();
    }
    if (Tivra3PrimeCommon::ConfirmPopup* q = quitConfirm.TryGet()) {
        q->Close();
    }
    if (BoardView* b = board.TryGet()) {
        b->Despawn();
    }
    // After a win the clock display is left alone and no game over banner flies.
    if (!won) {
        if (Tivra3PrimeCommon::GameTimerDisplay* t = timer.TryGet()) {
            t->StopAnimation();
        }
        if (Tivra3PrimeCommon::FlyOutUIImage* banner = flyOutMessage.TryGet()) {
            banner->DisplayGameOver();
        }
    }
}

void PyramidScreens::ShowEndScreen() {
    Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
    if (!end) {
        return;
    }
    // The HUD is hidden only after the end screen is known to exist; otherwise the early return
    // leaves it up.
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(false);
    }
    Play("SoundResultsScreenMenuSounds");
    end->Show(true);
}

}  // namespace Tivra3PrimeStonerise
