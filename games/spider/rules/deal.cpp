// The deck, its seeded order and the deal: columns first, one card at a time across the row, then the draw piles.

#include <stdexcept>

#include "games/common/cards/card_value.h"
#include "games/spider/rules/game_logic.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeSpider {

// Values lie in blocks of 13: clubs from 0, diamonds from 13, hearts from 26, spades from 39. With
// 6 sequences and 2 suits the runs alternate spades and hearts, so each face in the deck appears
// three times. The caller must keep distinctSuits within 1 to 4, or s goes past the last block
// before it wraps.
std::vector<int> CreateDeck(int maxSequences, int distinctSuits, int highestRank) {
    std::vector<int> deck;
    int s = 0;
    for (int k = 0; k < maxSequences; ++k) {
        for (int r = 0; r < highestRank; ++r) {
            deck.push_back(39 - 13 * s + r);
        }
        s = s + 1 == distinctSuits ? 0 : s + 1;
    }
    return deck;
}

std::string CardText(int value) {
    static const char* ranks[] = {"Ace of ",   "Two of ",  "Three of ", "Four of ", "Five of ",  "Six of ", "Seven of ",
                                  "Eight of ", "Nine of ", "Ten of ",   "Jack of ", "Queen of ", "King of "};
    static const char* suits[] = {"Clubs", "Diamonds", "Hearts", "Spades"};
    const int rank = Tivra3PrimeCommon::RankOf(value);
    const int suit = Tivra3PrimeCommon::SuitOf(value);
    // Rank and suit are guarded apart, so a value outside the deck gives empty or partial text
    // instead of an index past the tables.
    std::string text = value >= 0 && rank >= 0 && rank < 13 ? ranks[rank] : "";
    if (value >= 0 && suit >= 0 && suit < 4) {
        text += suits[suit];
    }
    return text;
}

// Pick and remove: k from the top down, each pick inclusive of its top, so the last pick draws nothing.
std::vector<int> SpiderShuffle(Tivra3PrimeAPI::Tivra3PrimeRandom& random, std::vector<int> deck) {
    std::vector<int> picked;
    picked.reserve(deck.size());
    for (int k = int(deck.size()) - 1; k >= 0; --k) {
        // k is the last index of what remains, so three cards are picked from 0 to 2, then 0 to 1,
        // then 0 to 0.
        const uint32_t i = random.GetNextRange(uint32_t(0), uint32_t(k));
        picked.push_back(deck[i]);
        // Erasing keeps the remaining cards in order. Filling the gap with the last card would be
        // cheaper but would change the deal a seed produces.
        deck.erase(deck.begin() + i);
    }
    return picked;
}

namespace {

// The deck's size, once the configuration is known to make a deal.
int DealableDeckSize(const DataLockerConfig& config) {
    if (std::string error = config.DealError(); !error.empty()) {
        throw std::invalid_argument("Spider cannot deal: " + error);
    }
    return config.DeckSize();
}

}  // namespace

GameLogic::GameLogic(DataLockerConfig& config, const GlobalConfig& global, RulesOutput& output, RulesClock& clock,
                     uint32_t seed, bool fullVfx)
    : config(config), global(global), output(output), clock(clock), cards(DealableDeckSize(config)) {
    output.ConfigureClock(config.MaxTimeSeconds, config.PauseTime);
    Tivra3PrimeAPI::Tivra3PrimeRandom random(seed);
    order = SpiderShuffle(random, CreateDeck(config.MaxSequences, config.DistinctSuits, config.HighestRank));
    // A card's index is its place in the deal order, which lets DealStep walk plain indices; only
    // the value tells its face.
    for (int i = 0; i < cards.size(); ++i) {
        cards[i].value = order[size_t(i)];
    }
    cards.SetSlots(Place::Kind::Column, config.TableauCount());
    cards.SetSlots(Place::Kind::Pile, config.DrawPileCount());
    piles.assign(size_t(config.DrawPileCount()), {});
    startGameCardAnimationSpacingInSeconds = global.startGameCardAnimationSpacingInSeconds;
    startGameCardMovementTime = global.startGameCardMovementTime;
    // Must be set before the skip below, which returns at once when no deal runs. The two times
    // above come first as well, because the skip overwrites them.
    dealing = true;
    if (!fullVfx) {
        SkipStartGameSequence();
    }
}

void GameLogic::SkipStartGameSequence() {
    if (!dealing) {
        return;
    }
    // The deal still passes through the phases of DealStep; this flag removes the waits between
    // cards and the staggered flips. Cards already laid keep the move time they started with.
    skipStart = true;
    output.SkipDealAnimation();
    startGameCardAnimationSpacingInSeconds = 0.01f;
    startGameCardMovementTime = 0.01f;
}

float GameLogic::GetCardMovementTime() const {
    return startSequenceComplete ? global.cardMovementTime : startGameCardMovementTime;
}

// The deal as a routine: each wait lasts at least one frame, as a wait in a routine does. Card i of the order
// goes to column i mod SC, so the columns fill row by row; the rest fill the piles, a pile at a time.
void GameLogic::DealStep(float dt) {
    if (dealWait > 0) {
        dealWait -= dt;
        if (dealWait > 0) {
            return;
        }
        dealWait = 0;
    }
    const float spacing = startGameCardAnimationSpacingInSeconds;
    const int sc = config.StackCount;
    // With 78 cards, 5 piles and 8 columns, p is 40 and d is 38: four full rows and six cards
    // more. DrawPileCount keeps d at sc or above, so every dealt column gets a card.
    const int p = int(piles.size()) * sc;
    const int d = int(order.size()) - p;
    // A zero wait becomes a tiny positive one, so a later call has to use up some time first; a
    // frame with dt 0 does not advance the deal.
    auto wait = [&](float seconds) { dealWait = seconds > 0 ? seconds : 1e-6f; };
    while (true) {
        switch (dealPhase) {
            case DealPhase::Intro:
                output.PlaySound("GameBackgroundAppears");
                output.PlaySound("CardSetup");
                flipList.assign(sc, -1);
                dealPhase = DealPhase::Columns;
                dealIndex = 0;
                wait(0);
                return;
            case DealPhase::Columns: {
                if (dealIndex >= d) {
                    dealPhase = DealPhase::TurnTops;
                    wait(spacing);
                    return;
                }
                const int i = dealIndex++;
                CardState& c = cards[i];
                c.inPlay = true;
                c.faceDown = true;
                const int column = i % sc;
                SetParent(i, i < sc ? Place::Column(column) : Place::Card(LeafOfColumn(column)));
                // The last sc cards end up on top of their columns: with d = 38 and 8 columns
                // these are 30 to 37, in columns 6, 7 and then 0 to 5.
                if (i >= d - sc) {
                    flipList[column] = i;
                }
                if (!skipStart) {
                    // The end of a row earns three spacings, any other card a fifth of one. A row
                    // ending within the last two cards gets no long pause.
                    wait(column + 1 == sc && i < d - 2 ? spacing * 3 : spacing * 0.2f);
                    return;
                }
                // Leaves only the switch, so a skipped deal loops on and lays all remaining column
                // cards in this call.
                break;
            }
            case DealPhase::TurnTops:
                for (size_t column = 0; column < flipList.size(); ++column) {
                    if (flipList[column] >= 0) {
                        Flip(flipList[column], false, int(column), skipStart ? 0 : global.deckFlipsPerSecond);
                    }
                }
                flipList.assign(piles.size(), -1);
                dealPhase = DealPhase::Piles;
                dealIndex = d;
                dealPile = 0;
                if (!skipStart) {
                    wait(0.75f);
                    return;
                }
                break;
            case DealPhase::Piles: {
                // Must come before the pile lookup: without piles d equals the deck size and
                // piles[0] does not exist, and after the last full pile dealPile would step past
                // the end.
                if (dealIndex >= int(order.size())) {
                    dealPhase = DealPhase::TurnPileTops;
                    wait(skipStart ? 0 : 0.05f);
                    return;
                }
                if (int(piles[dealPile].size()) == sc) {
                    dealPile += 1;
                    if (!skipStart) {
                        wait(spacing * 0.5f);
                        return;
                    }
                }
                const int i = dealIndex++;
                CardState& c = cards[i];
                c.inPlay = true;
                c.isBeingDealt = true;
                // Turning up a card from a draw pile earns no reveal points, as
                // TryPlayRevealScoreFlyout stops at this flag.
                c.shouldGiveOpenScore = false;
                c.faceDown = true;
                SetParent(i, Place::Pile(dealPile));
                piles[dealPile].push_back(i);
                // Each pile's top card turns up once every pile is full.
                if (int(piles[dealPile].size()) == sc) {
                    flipList[size_t(dealPile)] = i;
                }
                break;
            }
            case DealPhase::TurnPileTops:
                // One after another, as the columns' cards did; together when the deal is skipped.
                for (size_t pile = 0; pile < flipList.size(); ++pile) {
                    if (flipList[pile] >= 0) {
                        Flip(flipList[pile], false, int(pile), skipStart ? 0 : global.deckFlipsPerSecond);
                    }
                }
                flipList.clear();
                dealPhase = DealPhase::Finish;
                wait(skipStart ? 0 : 0.25f);
                return;
            case DealPhase::Finish:
                // Has to be cleared first, since UpdateBoardState returns at once during a deal.
                // The update finds the column tops already face up from TurnTops, so opening them
                // for input scores no reveal.
                dealing = false;
                UpdateBoardState();
                output.StopDealSound();
                dealPhase = DealPhase::Start;
                wait(0);
                return;
            case DealPhase::Start:
                dealPhase = DealPhase::Done;
                startSequenceComplete = true;
                if (!output.FeatureLearned(Tip::DrawPile) && !piles.empty()) {
                    hintRunning = true;
                    drawPileHintShowStartTime = global.hintTime;
                }
                clock.EndPregame();
                return;
            default:
                return;
        }
    }
}

void GameLogic::Update(float dt, float unscaledDt) {
    for (int i = 0; i < cards.size(); ++i) {
        CardState& c = cards[i];
        if (c.moveLeft >= 0) {
            c.moveLeft -= dt;
            if (c.moveLeft <= 0) {
                CompleteMove(i);
            }
        }
    }
    // Runs after the moves, so a card laid in this frame keeps its full move time until the next
    // one.
    if (dealPhase != DealPhase::Done) {
        DealStep(dt);
    }
    // Delayed column updates run in the order their runs were cleared.
    for (size_t k = 0; k < delayedUpdates.size();) {
        delayedUpdates[k].wait -= dt;
        if (delayedUpdates[k].wait > 0) {
            ++k;
            continue;
        }
        const int next = delayedUpdates[k].nextCard;
        // The entry is removed before the call, and k stays put because the next entry has slid
        // into its place. A next card of -1 leaves only the win check to run.
        delayedUpdates.erase(delayedUpdates.begin() + long(k));
        DelayedTableauStateUpdate(next);
    }
    // The hint counts unscaled time, but holds while the clock is paused and stops counting once
    // the game has ended.
    if (hintRunning && !gameEnded && !clock.IsPaused()) {
        drawPileHintShowStartTime -= unscaledDt;
        if (drawPileHintShowStartTime <= 0) {
            hintRunning = false;
            output.OpenTip(Tip::DrawPile);
        }
    }
}

}  // namespace Tivra3PrimeSpider
