// Hints: after a while without progress the game marks a pair or a king, or points at the stock, the hold
// cell, or the end-game button when nothing is left to do. Every action restarts the cycle; each hint makes
// the next one wait longer, and experienced players wait longer still.

#include <algorithm>

#include "engine/core/clock.h"
#include "games/pyramid/world/game_proto_world.h"

namespace Tivra3PrimeStonerise {

bool GameProtoWorld::PauseHints() const {
    return MenuOpen();
}

// Only frames without an open menu count, so a hint can't fall due behind the menu. A wait of zero
// or less skips the loop.
tivra::Routine GameProtoWorld::HintWait(float seconds) {
    float left = seconds;
    while (left > 0) {
        co_await tivra::NextFrame();
        if (!PauseHints()) {
            left -= tivra::Time::DeltaTime();
        }
    }
}

// Delivers its result through initialHintTime, cardHintTime and advancedHints. The basic values
// are set first, so they hold if no best score turns up.
tivra::Routine GameProtoWorld::GetHintTime(int hintCount) {
    const GlobalConfig& g = globalConfig;
    // Moves from range.x to range.y as the count grows: {10, 30} with count 3 of 6 gives 20, and
    // counts past 6 stay at 30. A limit of 0 goes straight to range.y, which also avoids dividing
    // by zero.
    auto interpolate = [](tivra::Vec2 range, int count, int most) {
        const float share = most > 0 ? std::clamp(float(count) / float(most), 0.0f, 1.0f) : 1.0f;
        return range.x + (range.y - range.x) * share;
    };
    initialHintTime = g.timeBeforeToolTip;
    cardHintTime = interpolate(g.timeBeforeCardHint, hintCount, g.countBeforeMaxCardHintDelay);
    float waited = 0;
    // Gives the scores up to five seconds to load. This comes on top of the hint's own wait, but
    // costs nothing once the best is known.
    while (!LifetimeBest() && waited < 5) {
        co_await tivra::NextFrame();
        waited += tivra::Time::DeltaTime();
    }
    const std::optional<float> best = LifetimeBest();
    if (!best) {
        co_return;
    }
    if (*best > float(g.scoreForHintAdvanced)) {
        advancedHints = true;
        cardHintTime = interpolate(g.timeBeforeCardHintAdvanced, hintCount, g.countBeforeMaxCardHintDelay_Advanced);
        if (*best > float(g.scoreForHintSuperAdvanced)) {
            initialHintTime = g.timeBeforeToolTipSuperAdvanced;
        }
    }
}

void GameProtoWorld::StartGameHints() {
    CardHintHandle.Stop();
    CardHintHandle = Start(StartGameHintRoutine());
}

tivra::Routine GameProtoWorld::StartGameHintRoutine() {
    co_await GetHintTime(0);
    co_await HintWait(initialHintTime);
    if (advancedHints) {
        OpenTip(Tip::Study);
        co_await HintWait(globalConfig.toolTipTime);
        CloseAllTips();
    }
    OpenTip(Tip::Play);
    // Idles on purpose: ResetCardHint closes tips only if this routine is still running, so
    // returning here would leave the Play tip open after the player's next action.
    while (true) {
        co_await tivra::NextFrame();
    }
}

void GameProtoWorld::ResetCardHint() {
    GameLogic* game = currentGame.get();
    if (!game || game->gameEnded) {
        return;
    }
    if (CardHintHandle.IsRunning()) {
        CardHintHandle.Stop();
        // If either of these two tips is open, an action closes nothing here. The quit tip is
        // watched by QuitOutHintRoutine, which has its own handle.
        if (!TipOpen(Tip::Quit) && !TipOpen(Tip::HoldCell)) {
            CloseAllTips();
        }
    }
    // The first quit hint is due at a count of 1, or 2 for a player who has often quit. Each one
    // shown moves the mark up by one: after one hint, such a player gets the next at 3.
    const int due = numTimesShownQuitHintThisGame + (PlayerSettings::HasQuitBefore() ? 1 : 0) + 1;
    if (game->noCardsPlayableWithinDeckPassCount == due) {
        QuitHintHandle.Stop();
        QuitHintHandle = Start(QuitOutHintRoutine());
    } else if (TipOpen(Tip::Quit)) {
        return;
    } else {
        CardHintHandle = Start(CardHintRoutine());
    }
}

void GameProtoWorld::ClearHintCards() {
    if (currentGame) {
        for (int s : hintCards) {
            currentGame->SetHint(s, false);
        }
    }
    hintCards.clear();
}

void GameProtoWorld::AddHintCard(int stone) {
    // A stone that matches several others is listed once.
    if (std::find(hintCards.begin(), hintCards.end(), stone) == hintCards.end()) {
        hintCards.push_back(stone);
    }
    currentGame->SetHint(stone, true);
}

// Expects a game to exist, which ResetCardHint has checked. Marks from the previous cycle stay up
// until this routine starts and clears them.
tivra::Routine GameProtoWorld::CardHintRoutine() {
    ClearHintCards();
    if (currentGame->AreTherePlayableCards()) {
        currentGame->PlayableCardsWithinDeckPass = true;
    }
    co_await GetHintTime(cardHintCount);
    co_await HintWait(cardHintTime);
    GameLogic& game = *currentGame;
    // The table may have changed during the waits, so the game's state is looked at only now. A
    // stone in the player's hand means no hint is needed.
    if (game.gameEnded || game.DragStone() >= 0) {
        co_return;
    }
    const GlobalConfig& g = globalConfig;
    // Neither counter moves here, so the total stays the same for the next cycle. cellHintShown
    // then lets that cycle go on to an ordinary hint.
    if (cardHintCount + drawHintCount == g.countBeforeCellHint && !game.CellEverSet() && !cellHintShown) {
        OpenTip(Tip::HoldCell);
        cellHintShown = true;
        while (!game.CellEverSet()) {
            co_await tivra::NextFrame();
        }
        CloseTip(Tip::HoldCell);
        co_return;
    }
    const bool cellIsOpen = game.CellStone() < 0;
    std::vector<int> playable = game.CurrentlyPlayable();
    // Runs from the back so that erasing a king doesn't shift the entries still to be visited.
    // Kings are marked alone and must not reach the pairing below.
    for (int i = int(playable.size()) - 1; i >= 0; --i) {
        const int candidate = playable[size_t(i)];
        if (game.IsKing(candidate)) {
            AddHintCard(candidate);
            playable.erase(playable.begin() + i);
            continue;
        }
        if (cellIsOpen) {
            for (int under : game.StoneAt(candidate).parents) {
                // With the cell open, a playable stone can also pair with one it lies on, provided
                // that parent has a single child. A parent with two children is passed over.
                if (game.StoneAt(under).children.size() == 1 && game.MatchesCard(candidate, under, true)) {
                    AddHintCard(candidate);
                    AddHintCard(under);
                }
            }
        }
    }
    for (size_t a = 0; a < playable.size(); ++a) {
        // Starting after a tries each pair once: four stones make six tests.
        for (size_t b = a + 1; b < playable.size(); ++b) {
            if (game.MatchesCard(playable[a], playable[b], cellIsOpen)) {
                AddHintCard(playable[a]);
                AddHintCard(playable[b]);
            }
        }
    }
    if (!hintCards.empty()) {
        ++cardHintCount;
        co_return;
    }
    const bool neverDrew = GetStored(GameLogic::kDrawFeatureUsed, 0) == 0;
    if ((neverDrew && game.currentTopOfDeck > 0) || (game.currentTopOfDeck == 0 && game.topOfDeck > 2)) {
        ++drawHintCount;
        // GetHintTime overwrites cardHintTime, so the time already waited is kept first. If 10
        // seconds have passed and the new time is 14, only 4 more are waited; a shorter new time
        // adds nothing.
        const float waited = cardHintTime;
        co_await GetHintTime(drawHintCount);
        co_await HintWait(cardHintTime - waited);
        OpenTip(Tip::Stock);
        while (true) {
            co_await tivra::NextFrame();
        }
    }
}

tivra::Routine GameProtoWorld::QuitOutHintRoutine() {
    co_await HintWait(globalConfig.timeBeforeQuitHint);
    if (TipOpen(Tip::Quit)) {
        CloseTip(Tip::Quit);
        // Closing may take some frames, so the tip is reopened only once it reports itself closed.
        while (TipOpen(Tip::Quit)) {
            co_await tivra::NextFrame();
        }
    }
    // Counted before the tip is known to open, so a refused tip also moves the next one back.
    ++numTimesShownQuitHintThisGame;
    if (!OpenTip(Tip::Quit)) {
        co_return;
    }
    if (currentGame->AreTherePlayableCards()) {
        CloseTip(Tip::Quit);
        co_return;
    }
    while (TipOpen(Tip::Quit)) {
        // Checked every frame, because a move may become possible while the tip is up and its
        // advice would then be wrong.
        if (currentGame->AreTherePlayableCards()) {
            CloseTip(Tip::Quit);
            co_return;
        }
        co_await tivra::NextFrame();
    }
}

// Narrows the marks to the partners of the stone in hand instead of starting over. With 4, 7 and 9
// marked, dragging 12 that matches only 7 leaves just 7 marked.
void GameProtoWorld::MaybeRefineCardHint() {
    GameLogic* game = currentGame.get();
    if (!game) {
        return;
    }
    auto applies = [&](int stone) {
        // No stone, no marks, or a stone that is itself marked leaves the marks untouched and
        // reports false.
        if (stone < 0 || hintCards.empty() || std::find(hintCards.begin(), hintCards.end(), stone) != hintCards.end()) {
            return false;
        }
        const bool cellIsOpen = game->CellStone() < 0;
        std::vector<int> kept;
        for (int s : hintCards) {
            if (game->MatchesCard(s, stone, cellIsOpen)) {
                kept.push_back(s);
            } else {
                game->SetHint(s, false);
            }
        }
        hintCards = kept;
        return true;
    };
    // The selected stone is tried only when the dragged one doesn't apply. If neither does, the
    // whole hint cycle restarts.
    if (!applies(game->DragStone()) && !applies(game->SelectedStone())) {
        ResetCardHint();
    }
}

}  // namespace Tivra3PrimeStonerise
