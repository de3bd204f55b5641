// The deal: values, the biased seeded shuffle, the stones in the pile, then the pyramid built row by row, each
// row entering at the height of the last while the rows before it step back.

#include "engine/core/format.h"
#include "framework/util/proto_utility.h"
#include "games/pyramid/rules/game_logic.h"

namespace Tivra3PrimeStonerise {

namespace {
// Frames the stones take to appear in the pile, three a frame as they are made.
constexpr float kFrame = 1.0f / 60;
}  // namespace

std::string CardValue::ToString() const {
    return tivra::Format("{0} of suit: {1}", cardNum, suitNum);
}

// pps is copied here, so a later change to PairsPerSuit does not reach this game, while the suit,
// king and row counts are read from the config during the deal.
GameLogic::GameLogic(GameDataLocker& config, const GlobalConfig& global, RulesOutput& output, RulesClock& clock,
                     Tivra3PrimeAPI::Tivra3PrimeRandom& random, Tivra3PrimeAPI::Tivra3PrimeRandom& kingArtRandom)
    : config(config),
      global(global),
      output(output),
      clock(clock),
      random(random),
      kingArtRandom(kingArtRandom),
      pps(config.PairsPerSuit) {}

void GameLogic::StartGame() {
    if (GameStarted || dealing) {
        return;
    }
    startGameCardAnimationSpacingInSeconds = global.startGameCardAnimationSpacingInSeconds;
    startGameCardMovementTime = global.cardMovementTime;
    dealing = true;
    dealPhase = DealPhase::Create;
    deckSpawned = true;
    BuildValues();
    SpawnStones();
    // With 52 stones and 4 suits this is 3 + 4 + 17 = 24 frames, or 0.4 seconds; the division by
    // three drops the remainder.
    dealWait = kFrame * float(3 + config.SuitCount + int(stones.size()) / 3);
}

void GameLogic::BuildValues() {
    const int cardsPerSuit = 2 * pps;
    std::vector<CardValue> values;
    for (int s = 0; s < config.SuitCount; ++s) {
        for (int n = 0; n < cardsPerSuit; ++n) {
            values.emplace_back(n, s, cardsPerSuit);
        }
    }
    for (int k = 0; k < config.KingCount; ++k) {
        // With 12 cards a suit the kings' keys are -1, -13, -25 and -37, clear of the ordinary
        // keys, which start at 0.
        values.emplace_back(-1, -k, cardsPerSuit);
    }
    // The shuffle of the tournament: every position swaps with a draw taken modulo the count. It favours some
    // orders over others, and every entry of a tournament shares it, so it stays as it is.
    const uint32_t n = uint32_t(values.size());
    // Takes exactly one draw per position, in rising order. The same seed repeats a deal only
    // while the values above are also built in the same order. An empty list never reaches the
    // modulo.
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t j = random.GetNext() % n;
        std::swap(values[i], values[j]);
    }
    stones.clear();
    cards.clear();
    for (const CardValue& v : values) {
        Stone stone;
        stone.value = v;
        // A stone's id is its index in stones and stays fixed; cards holds ids, and its last entry
        // is the top of the stock.
        cards.push_back(int(stones.size()));
        stones.push_back(stone);
    }
}

void GameLogic::SpawnStones() {
    for (size_t j = 0; j < stones.size(); ++j) {
        Stone& s = stones[j];
        if (s.value.IsKing()) {
            // King pictures draw from their own stream, so they leave the deal's random sequence
            // untouched.
            s.kingArt = TivProto::ProtoUtility::RandomIndex(kingArtRandom, pps);
        }
        // Stones 0 to 18 share offset 5, then 19 to 22 step down from 4 to 1, and 23 onwards sit
        // at 0. By default 52 - 28 = 24 stones stay in the stock, so index 23 is its top.
        const int step = std::clamp(23 - int(j), 0, 5);
        s.inDrawPile = true;
        s.faceDown = true;
        PlaceStone(int(j), global.deckLocation + global.deckCardsOffset * float(step), global.deckRotation, 0,
                   Ease::Linear);
    }
}

// With seven rows, shape 1 runs from 7 stones down to 1; any other shape runs from 1 up to 7.
int GameLogic::GetNumCardsInRow(int row, int numRows) const {
    return config.PyramidShape == 1 ? numRows - row : row + 1;
}

// The child lies on the parent. Both lists must be filled together, since IsCovered looks only at
// children.
void GameLogic::SetParentChildCardPair(int parent, int child) {
    if (parent < 0 || child < 0) {
        return;
    }
    stones[size_t(child)].parents.push_back(parent);
    stones[size_t(parent)].children.push_back(child);
}

void GameLogic::SkipStartGameSequence() {
    if (!dealing || !AllowedToSkipStartSequence) {
        return;
    }
    if (dealClock - pyramidBuildStartTime < 1) {
        output.StopDealSound();
        output.PlaySound("CardSetup_Skip");
    }
    // Zero times make the remaining steps add no wait, so the next Update runs through all
    // remaining rows in its loop.
    startGameCardAnimationSpacingInSeconds = 0;
    startGameCardMovementTime = 0;
    if (dealPhase == DealPhase::Rows) {
        dealWait = 0;
    }
}

void GameLogic::Update(float dt) {
    if (!dealing) {
        return;
    }
    dealClock += dt;
    // Steps add to dealWait instead of setting it, so time overshot in one frame shortens the next
    // wait, and a long frame runs several steps.
    dealWait -= dt;
    while (dealing && dealWait <= 0) {
        DealStep();
    }
}

void GameLogic::DealStep() {
    const float spacing = startGameCardAnimationSpacingInSeconds;
    const float move = startGameCardMovementTime;
    switch (dealPhase) {
        case DealPhase::Create:
            dealPhase = DealPhase::WaitBuild;
            dealWait += spacing * 8;
            return;
        case DealPhase::WaitBuild: {
            AllowedToSkipStartSequence = true;
            output.PlaySound("GameBackgroundAppears");
            topOfDeck = int(cards.size()) - 1;
            const int numRows = config.PyramidRows;
            rows.assign(size_t(numRows), {});
            for (int r = 0; r < numRows; ++r) {
                const int count = GetNumCardsInRow(r, numRows);
                for (int i = 0; i < count; ++i) {
                    // The pyramid takes ids from the end of cards, and topOfDeck falls with each
                    // pop to stay its last index. This needs at least PyramidTotal() stones, which
                    // DealError checks.
                    const int id = cards[size_t(topOfDeck)];
                    cards.pop_back();
                    --topOfDeck;
                    Stone& s = stones[size_t(id)];
                    s.isPyramid = true;
                    s.row = r;
                    // Centres the row on x = 0: in a row of seven, stone 3 lands at 0 and stone 0
                    // three distances to the left.
                    s.pyramidLocation = {
                        (float(i) + 0.5f) * global.pyramidXdistance - float(count) * 0.5f * global.pyramidXdistance,
                        global.pyramidYoffset + global.pyramidYdistance * float(r), global.deckLocation.z};
                    rows[size_t(r)].push_back(id);
                }
            }
            output.PlaySound("CardSetup");
            pyramidBuildStartTime = dealClock;
            dealPhase = DealPhase::Rows;
            dealRow = 0;
            dealStone = -1;
            return;
        }
        case DealPhase::Rows: {
            const int numRows = int(rows.size());
            if (dealRow >= numRows) {
                FinishDeal();
                return;
            }
            const std::vector<int>& row = rows[size_t(dealRow)];
            if (dealStone < 0) {
                // The rows already placed step back to make room.
                for (int r = 0; r < dealRow; ++r) {
                    for (int id : rows[size_t(r)]) {
                        Stone& s = stones[size_t(id)];
                        // Each later row lowers the earlier ones by one distance. Of seven rows,
                        // row 2 enters at height 6 and is lowered four times, ending at height 2,
                        // the y of its pyramidLocation. The step starts from target, not from
                        // where a view has got to, so unfinished glides add no error.
                        PlaceStone(id, s.target - Vec3(0, global.pyramidYdistance, 0), 0, move, Ease::InBack);
                    }
                }
                if (dealRow == numRows - 1 && topOfDeck >= 0) {
                    stones[size_t(cards[size_t(topOfDeck)])].shine = true;
                }
                dealStone = 0;
            }
            if (dealStone < int(row.size())) {
                const int id = row[size_t(dealStone)];
                Stone& s = stones[size_t(id)];
                s.inDrawPile = false;
                s.faceDown = false;
                s.spawned = true;
                PlaceStone(
                    id, {s.pyramidLocation.x, global.pyramidYoffset + global.pyramidYdistance * float(numRows - 1), 0},
                    0, move, Ease::OutQuad);
                // Earlier stones of the row get the higher order while they fly in; FinishDeal
                // sets them all back to 0.
                s.sortOrder = 8 - dealStone;
                ++dealStone;
                dealWait += spacing * 0.5f;
                return;
            }
            // Half a spacing was already added after the last stone, so the two waits sum to one
            // full move and the next row starts as that stone lands. The maximum keeps the wait
            // from going negative when spacing is more than twice the move.
            dealWait += std::max(0.0f, move - spacing * 0.5f);
            ++dealRow;
            dealStone = -1;
            return;
        }
        default:
            dealing = false;
            return;
    }
}

void GameLogic::FinishDeal() {
    firstRowCards = rows.empty() ? std::vector<int>{} : rows[0];
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<int>& p = rows[r];
        const std::vector<int>& q = rows[r - 1];
        const int P = int(p.size()), Q = int(q.size());
        for (int k = 0; k < P; ++k) {
            // Upright: each stone lies on its two upper neighbours, and the end stones on one. In
            // a row of three, stone 1 lies on 0 and 1, stone 0 on 0, stone 2 on 1.
            if (Q < P) {
                if (k > 0) {
                    SetParentChildCardPair(q[size_t(k - 1)], p[size_t(k)]);
                }
                if (k < Q) {
                    SetParentChildCardPair(q[size_t(k)], p[size_t(k)]);
                }
            } else if (P < Q) {
                // Inverted: the row is shorter than the one before, so stone k lies on k + 1 and
                // k, linked in that order.
                if (k + 1 < Q) {
                    SetParentChildCardPair(q[size_t(k + 1)], p[size_t(k)]);
                }
                if (k < Q) {
                    SetParentChildCardPair(q[size_t(k)], p[size_t(k)]);
                }
            } else if (k < Q) {
                SetParentChildCardPair(q[size_t(k)], p[size_t(k)]);
            }
        }
    }
    for (const std::vector<int>& row : rows) {
        for (int id : row) {
            stones[size_t(id)].sortOrder = 0;
        }
    }
    // One past the top index: with 24 stones left, topOfDeck is 23 and this is 24. It is set
    // before RefreshDeck lays out the stock.
    currentTopOfDeck = topOfDeck + 1;
    RefreshDeck(false, false, -1);
    UpdateCellWin();
    output.PlaySound("DeckPlaced");
    dealing = false;
    dealPhase = DealPhase::Done;
    // Set before the callback, so whoever it calls finds the deal closed and the game started.
    GameStarted = true;
    if (onDealt) {
        onDealt();
    }
}

// Only records the goal of a motion. The version grows even when the target is unchanged, so views
// can tell a new order from an old one.
void GameLogic::PlaceStone(int s, Vec3 at, float rotation, float time, Ease ease, float delay) {
    Stone& stone = stones[size_t(s)];
    stone.target = at;
    stone.rotation = rotation;
    stone.moveTime = time;
    stone.moveDelay = delay;
    stone.ease = ease;
    ++stone.moveVersion;
}

}  // namespace Tivra3PrimeStonerise
