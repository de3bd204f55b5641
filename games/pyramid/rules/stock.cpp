// The stock: drawn three stones a tap into a fan beside the pile, redrawn when everything is drawn (at a cost
// while the score is positive), and laid out again after every change.

#include <algorithm>

#include "games/pyramid/rules/game_logic.h"

namespace Tivra3PrimeStonerise {

bool GameLogic::RedrawCosts() const {
    return GetCurrentScore() > 0 && topOfDeck >= 0 && config.ScorePerNewDeck != 0;
}

// currentTopOfDeck is both the number of stones still in the pile and the index of the newest
// drawn one. A tap lowers it by three, stopping at 0: 24 becomes 21, and 2 becomes 0. At 0 the
// next tap puts the drawn stones back. An empty stock ignores taps.
void GameLogic::ClickDeck(const Pointer& pointer) {
    if (topOfDeck < 0) {
        return;
    }
    if (pointer) {
        output.ReportInput("TappedDeck", pointer, "", "");
    }
    const int lastCurrentTopOfDeck = currentTopOfDeck;
    ResetCardHint();
    output.SetStored(kDrawFeatureUsed, 1);
    // Recorded before the combo, the pile and the score change, and after the old position was
    // saved for the animation.
    CreateDeckUndo();
    CurrentCombo = 1;
    if (currentTopOfDeck != 0) {
        currentTopOfDeck = std::max(0, currentTopOfDeck - 3);
        output.PlaySound("DrawCards");
    } else {
        // Counts a pass through the stock that brought no match; RemoveAndScoreCards sets the flag
        // again on the next match.
        if (!PlayableCardsWithinDeckPass) {
            ++noCardsPlayableWithinDeckPassCount;
        }
        PlayableCardsWithinDeckPass = false;
        currentTopOfDeck = topOfDeck + 1;
        // A redraw at a total of 0 or below is free. The cost is added as it stands and also
        // booked in internalScoreForUndo.
        if (MoveScore + StreakScore + ExtraCardScore + ReshuffleScore > 0) {
            const int cost = config.ScorePerNewDeck;
            AddReshuffleScore(cost);
            output.ScoreFlyout(cost, global.deckLocation, 0, true);
            internalScoreForUndo += cost;
            output.PlaySound("PointsDeductedReset");
        }
        output.PlaySound("ResetDeck");
        ++NumberOfRedraws;
    }
    RefreshDeck(true, false, lastCurrentTopOfDeck);
}

// Rebuilds links, flags and places for the whole stock from cards, topOfDeck and currentTopOfDeck,
// so it must follow changes to any of them. lastCurrentTopOfDeck only affects which stones get a
// staggered flip; -1 with both flags false means none.
void GameLogic::RefreshDeck(bool fromDeckClick, bool fromUndoDeckClick, int lastCurrentTopOfDeck) {
    if (topOfDeck < 0) {
        return;
    }
    const int T = currentTopOfDeck;
    // After a redraw every index lies below T, which would read as the ordinary pile. Using d = i
    // sends these stones to the returning branch with its own delays.
    const bool returning = fromDeckClick && T == topOfDeck + 1;
    int previous = -1;
    int fan = 0;
    const float pileTime = global.deckMovementTime;
    // Goes from the oldest drawn stone to the newest, so that previous is the stone that the
    // current one lies on.
    for (int i = topOfDeck; i >= 0; --i) {
        const int id = cards[size_t(i)];
        Stone& s = stones[size_t(id)];
        const int d = returning ? i : i - T;
        s.shine = i == T - 1;
        s.deckIndex = i;
        // The stock's own links are laid anew below.
        for (int p : s.parents) {
            auto& c = stones[size_t(p)].children;
            c.erase(std::remove(c.begin(), c.end(), id), c.end());
        }
        for (int c : s.children) {
            auto& ps = stones[size_t(c)].parents;
            ps.erase(std::remove(ps.begin(), ps.end(), id), ps.end());
        }
        s.parents.clear();
        s.children.clear();
        s.spawned = true;
        if (d < 0) {
            // Depth in the pile, capped at 5: the top stone, T - 1, has depth 0, and a stone nine
            // below T also gets 5, so long piles do not keep growing.
            const int k = std::min(-d - 1, 5);
            // When a draw is undone, up to three stones turn back one after another: d of -3, -2
            // and -1 wait 0, 1 and 2 flips.
            const bool flipBack = i >= lastCurrentTopOfDeck && d >= -3 && fromUndoDeckClick;
            s.faceDown = true;
            s.inDrawPile = true;
            const float delay =
                flipBack && global.deckFlipsPerSecond > 0 ? float(d + 3) / global.deckFlipsPerSecond : 0;
            PlaceStone(id, global.deckLocation + global.deckCardsOffset * float(k), global.deckRotation, pileTime,
                       Ease::OutQuad, delay);
            s.sortOrder = -k;
        } else if (returning) {
            const int m = topOfDeck - i;
            s.faceDown = true;
            s.inDrawPile = true;
            const float delay =
                global.cardReturnToDeckFlipsPerSecond > 0 ? float(i) / global.cardReturnToDeckFlipsPerSecond : 0;
            PlaceStone(id, global.deckLocation + global.deckCardsOffset * float(std::min(m, 5)), global.deckRotation,
                       pileTime, Ease::OutQuad, delay * 0.25f);
            s.sortOrder = -std::min(m, 5);
        } else {
            // Each face-up stone lies on the one drawn before it, so only the newest takes touches.
            if (previous >= 0) {
                SetParentChildCardPair(previous, id);
            }
            s.faceDown = false;
            s.inDrawPile = false;
            // The newest three spread out: d of 2, 1 and 0 take slots 0, 1 and 2, and with two
            // stones left only slots 0 and 1 are filled. Older ones stack on the first place, set
            // apart by a small z step.
            if (d < 3) {
                const bool justDrawn = i < lastCurrentTopOfDeck && fromDeckClick;
                const int slot = std::min(fan, 2);
                const float delay =
                    justDrawn && global.deckFlipsPerSecond > 0 ? float(slot) / global.deckFlipsPerSecond : 0;
                PlaceStone(id, global.wastePositions[size_t(slot)], 0, pileTime, Ease::OutQuad, delay);
                s.sortOrder = 3 + slot;
                ++fan;
            } else {
                const Vec3 first = global.wastePositions[0];
                PlaceStone(id, {first.x, first.y, first.z + 0.001f * float(i)}, 0, pileTime, Ease::OutQuad);
                s.sortOrder = 1;
            }
        }
        previous = id;
    }
}

// Puts a stone back at its old stock position, clamped to the list, and keeps topOfDeck one below
// the size. Neither the indices of the later stones nor the links are updated, so RefreshDeck has
// to follow. currentTopOfDeck is left to the caller.
void GameLogic::ReturnCard(int deckIndex, int stone) {
    output.PlaySound("MoveCard");
    output.PlaySoundDelayed("CardLand", global.deckMovementTime);
    deckIndex = std::clamp(deckIndex, 0, int(cards.size()));
    cards.insert(cards.begin() + deckIndex, stone);
    ++topOfDeck;
}

}  // namespace Tivra3PrimeStonerise
