/*
 * Builds a complete Population in one pass, with PopulateGame choosing between the normal game and
 * the tutorial. Both go through AddTurn, which appends a turn to a round and, for the opponent,
 * has DrawOpponentThrow pick a recorded throw. The list of throws already picked lives in the
 * Population, so a pick is checked against the whole game and not just its round. Every random
 * value comes from the one stream passed by reference, so adding, dropping or reordering a draw
 * changes everything drawn after it.
 */
#include "games/cornhole/rules/population.h"

#include <algorithm>
#include <stdexcept>

#include "framework/util/proto_utility.h"

namespace Tivra3PrimeCornhole {

using TivProto::ProtoUtility;
using Tivra3PrimeAPI::Tivra3PrimeRandom;

namespace {

// Bounds the redraws, so that a turn for which no recorded throw is fit still ends.
constexpr int kMostThrowDraws = 100;

// Draws the opponent's throw for a turn: by weight, again while it is unfit, at most 100 draws, the last taken
// whatever it breaks.
int DrawOpponentThrow(const AITuning& ai, bool isFirst, bool isLast, const std::vector<int>& used,
                      Tivra3PrimeRandom& primary) {
    std::vector<int> indices;
    for (int i = 0; i < int(ai.Throws.size()); ++i) {
        indices.push_back(i);
    }
    int chosen = -1;
    for (int draw = 0; draw < kMostThrowDraws; ++draw) {
        chosen = ProtoUtility::RandomWeightedSelect(primary, indices,
                                                    [&](int i) { return float(ai.Throws[size_t(i)].Weight); });
        const ThrowData& t = ai.Throws[size_t(chosen)];
        // The round-edge flags matter only on the first or last pair, while the search of `used`
        // applies on every turn. BlockA, for example, is refused on a first pair and accepted
        // later, once.
        const bool unfit = (isFirst && !t.CanBeFirstThrow) || (isLast && !t.CanBeLastThrow) ||
                           std::find(used.begin(), used.end(), chosen) != used.end();
        if (!unfit) {
            break;
        }
    }
    return chosen;
}

void AddTurn(EOwner owner, RoundData& round, bool isFirst, bool isLast, const AITuning& ai, Population& game,
             Tivra3PrimeRandom& primary) {
    TurnData& turn = round.Turns.emplace_back();
    turn.Owner = owner;
    if (owner == EOwner::Opponent) {
        // The weights are summed before drawing, so an empty table or one of zero weights ends in
        // the exception instead of reaching the weighted draw.
        float total = 0;
        for (const ThrowData& t : ai.Throws) {
            total += float(t.Weight);
        }
        if (!(total > 0)) {
            throw std::invalid_argument("the opponent has no recorded throw of positive weight");
        }
        const int chosen = DrawOpponentThrow(ai, isFirst, isLast, game.alreadySelectedThrows, primary);
        // The index is recorded for the next opponent turns to avoid; this list and the throw set
        // on the turn must stay in step.
        game.alreadySelectedThrows.push_back(chosen);
        turn.Throw.Set(ai.Throws[size_t(chosen)]);
    }
    // Drawn for both owners, after the opponent's throw draws, whose number varies with how many
    // were unfit.
    turn.AimErrorSeed = ProtoUtility::RandomFloat(primary, -1.0f, 1.0f);
}

void PopulateNormal(const DataLockerConfig& config, const AITuning& ai, const GameTuning& tuning, Population& game,
                    Tivra3PrimeRandom& primary) {
    // Rolled even when an override replaces the result, so forcing the first thrower does not
    // shift the stream. The side and lane below roll only without an override.
    bool playerFirst = ProtoUtility::RandomRoll(primary, 0.5f);
    if (config.FirstThrowOverride.Get() == 1) {
        playerFirst = true;
    } else if (config.FirstThrowOverride.Get() == 2) {
        playerFirst = false;
    }
    game.playerThrowsFirst = playerFirst;
    EFieldSide side;
    if (config.FirstFieldSideOverride.Get() == 1) {
        side = EFieldSide::East;
    } else if (config.FirstFieldSideOverride.Get() == 2) {
        side = EFieldSide::West;
    } else {
        side = ProtoUtility::RandomRoll(primary, 0.5f) ? EFieldSide::East : EFieldSide::West;
    }
    if (config.PlayerBoardSideOverride.Get() == 1) {
        game.playerBoardSide = EBoardSide::Left;
    } else if (config.PlayerBoardSideOverride.Get() == 2) {
        game.playerBoardSide = EBoardSide::Right;
    } else {
        game.playerBoardSide = ProtoUtility::RandomRoll(primary, 0.5f) ? EBoardSide::Left : EBoardSide::Right;
    }
    const int rounds = config.Rounds();
    const int turns = config.Turns();
    const bool solo = config.DisableOpponent.Get();
    for (int r = 0; r < rounds; ++r) {
        RoundData& round = game.rounds.emplace_back();
        round.FieldSide = side;
        for (int j = 0; j < turns; ++j) {
            // Both flags describe the pair, not the single turn: an opponent throwing second in
            // pair 0 is still held to CanBeFirstThrow. With one pair a round, both are true.
            const bool first = j == 0;
            const bool last = j == turns - 1;
            if (solo) {
                AddTurn(EOwner::Player, round, first, last, ai, game, primary);
            } else {
                AddTurn(playerFirst ? EOwner::Player : EOwner::Opponent, round, first, last, ai, game, primary);
                AddTurn(playerFirst ? EOwner::Opponent : EOwner::Player, round, first, last, ai, game, primary);
            }
        }
        // The rounds alternate ends, so the opening side settles all the others.
        side = OtherSide(side);
    }
    std::vector<EScoringEventType> candidates;
    for (int e = 0; e < kScoringEventCount; ++e) {
        candidates.push_back(EScoringEventType(e));
    }
    // Runs after all turns exist and makes one flat list in round and turn order, for player and
    // opponent turns alike. Six rounds of six pairs give 72 entries.
    for (const RoundData& round : game.rounds) {
        for (size_t t = 0; t < round.Turns.size(); ++t) {
            game.bonusThrows.push_back(ProtoUtility::RandomWeightedSelect(
                primary, candidates,
                [&](EScoringEventType e) { return float(tuning.GetScoringEventTuning(e).BonusThrowWeight); }));
        }
    }
}

// Rolls nothing for sides or order and leaves bonusThrows empty. Neither edge flag is set, so only
// repeats are unfit; with forty recorded throws, the 41st opponent turn finds them all used,
// spends its 100 draws and keeps the last.
void PopulateTutorial(const AITuning& ai, Population& game, Tivra3PrimeRandom& primary) {
    game.playerBoardSide = EBoardSide::Left;
    game.playerThrowsFirst = true;
    RoundData& round = game.rounds.emplace_back();
    round.FieldSide = EFieldSide::East;
    for (int j = 0; j < kTutorialPairs; ++j) {
        AddTurn(EOwner::Player, round, false, false, ai, game, primary);
        AddTurn(EOwner::Opponent, round, false, false, ai, game, primary);
    }
}

}  // namespace

Population PopulateGame(EPopulateMode mode, const DataLockerConfig& config, const AITuning& ai,
                        const GameTuning& tuning, Tivra3PrimeRandom& primary) {
    Population game;
    switch (mode) {
        case EPopulateMode::Normal:
            PopulateNormal(config, ai, tuning, game, primary);
            break;
        case EPopulateMode::Tutorial:
            PopulateTutorial(ai, game, primary);
            break;
        default:
            throw std::out_of_range("populateMode");
    }
    return game;
}

}  // namespace Tivra3PrimeCornhole
