// The swap passes that bring the tokens to the standings between rounds: one fix a call, the local player's guard,
// the alternating row pairs, the top step that leaves the local token alone, the wrap-up that places everyone, and
// where the plop passes put scored and unscored players.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "tournament/mode/lobby/player_target_grid.h"
#include "tournament/mode/lobby/player_token.h"
#include "tournament/mode/lobby/token_swaps.h"
#include "tournament/protocol/player_data.h"
#include "tournament/protocol/tournament_round_data.h"

namespace TivSuperTournament {
namespace {

TEST(TokenSwaps, IdealSlotsGatherFewScoredPlayersInTheMiddleAndSpreadHalfAFieldOut) {
    struct Case {
        int scored, position, players, slot;
    };
    const std::vector<Case> cases = {
        {2, 0, 20, 4},    {2, 1, 20, 10},   {10, 0, 10 * 2, 0}, {10, 1, 20, 2}, {10, 9, 20, 18},
        {10, 10, 20, 19}, {10, 19, 20, 19}, {0, 0, 20, 0},      {0, 3, 20, 0},  {1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TokenSwaps::CalcIdealSparseIndexForPlayer(c.scored, c.position, c.players), c.slot)
            << c.scored << " scored, position " << c.position << " of " << c.players;
    }
}

// A grid of eight slots in rows of 3, 2 and 3 with the bar after five, and one token a player standing on the slot
// of the player's number, with the scores given.
struct SwapFixture : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        auto& scenes = tivra::Engine::Get().Scenes();
        scenes.Register("SwapTest", [](tivra::Scene& scene) {
            tivra::Ui canvas = tivra::Ui::Screen(scene);
            tivra::Ui view = canvas.Child("Viewport");
            view.At({0.5f, 0.5f}, {0, 0}, {480, 600});
            tivra::Ui content = view.Child("Content");
            auto* grid = view.Object()->AddComponent<PlayerTargetGrid>();
            grid->ViewportRT = tivra::Ref<tivra::RectTransform>(&view.Rect());
            grid->ContentRT = tivra::Ref<tivra::RectTransform>(&content.Rect());
            grid->GridRectRT = grid->ContentRT;
            for (int i = 0; i < 16; ++i) {
                tivra::Ui token = content.Child("Token");
                token.At({0, 0}, {0, 0}, {100, 100});
                auto* t = token.Object()->AddComponent<PlayerToken>();
                t->RT = tivra::Ref<tivra::RectTransform>(&token.Rect());
            }
        });
        scene = &scenes.LoadNow("SwapTest", tivra::LoadMode::Additive);
        tivra::Engine::Get().StepFrames(2, 1.0f / 60);
        grid = scene->FindComponents<PlayerTargetGrid>().front();
        PackingTuning t;
        t.NarrowCount = 3;
        t.WideCount = 3;
        t.HasCenterBar = true;
        t.MaxSize = {100, 100};
        t.TargetMax = 100;
        tuning.PackingTunings.push_back(t);
        grid->lobbyTuning = &tuning;
        grid->UpdateLayout(EGridMode::Intergame, 5, 3, false);
        tokens = scene->FindComponents<PlayerToken>();
    }
    void TearDown() override {
        tivra::Engine::Get().Scenes().Unload("SwapTest");
        tivra::Engine::Get().StepFrames(2);
        tivra::Engine::Get().Reset();
    }
    // Player i + 1 with scores[i] stands on slot i; the local player is number 1.
    void Seat(const std::vector<int>& scores) {
        seated = static_cast<int>(scores.size());
        for (std::size_t i = 0; i < scores.size(); ++i) {
            auto player = std::make_shared<TivProtoBroker::PlayerData>(static_cast<std::int32_t>(i + 1), 0);
            player->UIScore = player->UIScoreTarget = scores[i];
            PlayerToken* token = tokens[i];
            token->Initialize(static_cast<int>(i + 1), player, 1);
            token->MoveToTarget(grid->GetTarget(static_cast<int>(i)), PlayerToken::EMoveType::Snap, -10);
        }
        context.grid = grid;
        context.localPlayerId = 1;
        context.localHasRecord = true;
        context.activeTokens.assign(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(scores.size()));
        context.token = [this](std::int32_t id, bool) -> PlayerToken* {
            return id >= 1 && static_cast<std::size_t>(id) <= tokens.size() ? tokens[static_cast<std::size_t>(id - 1)]
                                                                            : nullptr;
        };
        context.roundPlayers.clear();
        for (std::size_t i = 0; i < scores.size(); ++i) {
            context.roundPlayers.push_back(static_cast<std::int32_t>(i + 1));
        }
        // The standings: highest score first, the lower number on ties.
        context.standings = context.roundPlayers;
        std::sort(context.standings.begin(), context.standings.end(), [&](std::int32_t a, std::int32_t b) {
            const int sa = scores[static_cast<std::size_t>(a - 1)], sb = scores[static_cast<std::size_t>(b - 1)];
            return sa != sb ? sa > sb : a < b;
        });
        context.blockPregame = [this](float duration) { blocked = std::max(blocked, duration); };
    }
    // The player on each slot.
    std::vector<std::int32_t> Slots() {
        std::vector<std::int32_t> ids;
        for (int i = 0; i < seated; ++i) {
            PlayerToken* token = grid->GetTarget(i)->HeldToken();
            ids.push_back(token && token->Player ? token->Player->Id : 0);
        }
        return ids;
    }
    void Land() {
        for (PlayerToken* token : tokens) {
            token->isLerpingPos = token->isLerpingSize = false;
        }
    }
    tivra::Scene* scene = nullptr;
    PlayerTargetGrid* grid = nullptr;
    LobbyTuning tuning;
    std::vector<PlayerToken*> tokens;
    SwapContext context;
    float blocked = 0;
    int seated = 0;
};

TEST_F(SwapFixture, HeapishFixesOneTokenACallAndHoldsTheRoundBackTwoSeconds) {
    Seat({10, 20, 30, 40, 50, 60, 70, 80});
    TokenSwaps swaps;
    context.now = 5;
    std::vector<std::int32_t> before = Slots();
    swaps.SwapTokenTargets_Heapish(context);
    std::vector<std::int32_t> after = Slots();
    int moved = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        moved += after[i] != before[i] ? 1 : 0;
    }
    EXPECT_EQ(moved, 2) << "one swap a call";
    EXPECT_EQ(blocked, 2);
    // Called on and on (the tokens landing in between), every row comes to score above the row under it.
    auto sorted = [&] {
        for (int r = 1; r < 3; ++r) {
            int lowestAbove = 1 << 30, highestBelow = -1;
            for (auto& slot : grid->TargetsByRow[r - 1]) {
                lowestAbove = std::min(lowestAbove, slot->HeldToken()->Player->UIScore);
            }
            for (auto& slot : grid->TargetsByRow[r]) {
                highestBelow = std::max(highestBelow, slot->HeldToken()->Player->UIScore);
            }
            if (lowestAbove < highestBelow) {
                return false;
            }
        }
        return true;
    };
    int calls = 0;
    for (; calls < 200 && !sorted(); ++calls) {
        Land();
        context.now += 2;
        swaps.SwapTokenTargets_Heapish(context);
    }
    EXPECT_TRUE(sorted()) << "after " << calls << " calls";
}

TEST_F(SwapFixture, DirectWaitsWhileTheLocalTokenGlidesOrHasJustMovedThenPlacesEveryone) {
    Seat({10, 20, 30, 40, 50});
    TokenSwaps swaps;
    context.now = 5;
    tokens[0]->isLerpingPos = true;
    swaps.SwapTokenTargets_Direct(context);
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    tokens[0]->isLerpingPos = false;
    tokens[0]->LastSwapTime = 9.5f;
    context.now = 10;
    swaps.SwapTokenTargets_Direct(context);
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    context.now = 12;
    swaps.SwapTokenTargets_Direct(context);
    EXPECT_EQ(Slots(), context.standings);
    EXPECT_EQ(blocked, 4);
}

TEST_F(SwapFixture, FullRowPairsAlternatesOddAndEvenPairsAndLeavesARecentlySwappedPairAlone) {
    // Rows 0 (slots 0-2), 1 (3-4), 2 (5-7).
    Seat({10, 20, 30, 40, 50, 60, 70, 80});
    TokenSwaps swaps;
    context.now = 5;
    swaps.SwapTokenTargets_FullRowPairs(context);  // the pair of rows 1 and 2 first
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{1, 2, 3, 8, 7, 6, 5, 4}));
    Land();
    context.now = 5.3f;
    swaps.SwapTokenTargets_FullRowPairs(context);  // too soon for the interval: nothing, not even the flag
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{1, 2, 3, 8, 7, 6, 5, 4}));
    context.now = 6.5f;
    swaps.SwapTokenTargets_FullRowPairs(context);  // rows 0 and 1
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{8, 7, 3, 2, 1, 6, 5, 4}));
    EXPECT_FALSE(swaps.fullRowPairsOddEven);
}

TEST_F(SwapFixture, TheTopStepOfThePlayerCentricPassNeverMovesTheLocalToken) {
    // The local player (1) scores best but stands on slot 0 already; the others are reversed.
    Seat({90, 20, 30, 40});
    TokenSwaps swaps;
    context.now = 5;
    tokens[0]->LastSwapTime = 0;
    swaps.SwapTokenTargets_MinimalPlayerCentric(context);
    // The top step puts 4, 3, 2 on slots 1 to 3 without touching slot 0.
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{1, 4, 3, 2}));
    // With the local player placed low: the top step swaps around it, never it.
    Land();
    Seat({5, 20, 30, 40});
    TokenSwaps fresh;
    context.now = 5;
    tokens[0]->isLerpingPos = true;  // the player step waits for the local token
    fresh.SwapTokenTargets_MinimalPlayerCentric(context);
    EXPECT_EQ(grid->GetTarget(0)->HeldToken(), tokens[0]);
}

TEST_F(SwapFixture, TheWrapUpPutsEveryTokenOnItsStandingsSlotAtOnce) {
    Seat({10, 80, 30, 70, 50, 60, 20, 40});
    TokenSwaps swaps;
    context.now = 5;
    swaps.SwapTokenTargets_WrapItUp(context);
    EXPECT_EQ(Slots(), context.standings);
    EXPECT_EQ(blocked, 4);
}

// Sixteen players in reverse order, eight above the line: every pattern that sorts by rows brings the eight best
// above it and the rest below, however long it takes, and the direct and plop patterns reach the standings.
TEST_F(SwapFixture, SixteenPlayersSettleOnTheirSideOfTheLineUnderEverySortPattern) {
    grid->Reset();
    tuning.PackingTunings[0].NarrowCount = tuning.PackingTunings[0].WideCount = 4;
    grid->UpdateLayout(EGridMode::Intergame, 8, 8, false);
    ASSERT_EQ(grid->ActiveTargetCount(), 16);
    std::vector<int> scores;
    for (int i = 0; i < 16; ++i) {
        scores.push_back(100 + 10 * i);  // the best last
    }
    for (ESortPattern pattern : {ESortPattern::Direct, ESortPattern::Heapish, ESortPattern::Layered,
                                 ESortPattern::FullRowPairs, ESortPattern::MeasuredPlopOut}) {
        SCOPED_TRACE(static_cast<int>(pattern));
        Seat(scores);
        TokenSwaps swaps;
        auto settled = [&] {
            for (int i = 0; i < 16; ++i) {
                PlayerToken* token = grid->GetTarget(i)->HeldToken();
                if (!token) {
                    return false;
                }
                const bool best = token->Player->UIScore >= 180;
                if (best != !grid->GetTarget(i)->AfterCenter) {
                    return false;
                }
            }
            return true;
        };
        // The round is over: the best eight made the cut and the rest missed it. Each token glides on its own
        // clock between the passes, and a check or a cross may first show only on a token that stands still on
        // its side of the line.
        using RoundState = TivProtoBroker::TournamentRoundData::EPlayerRoundState;
        TivProtoBroker::TournamentRoundData round(0, 0);
        for (int i = 0; i < 16; ++i) {
            round.Players.Add(i + 1);
            round.PlayerScores.Add(scores[static_cast<std::size_t>(i)]);
            round.PlayerStates.Add(scores[static_cast<std::size_t>(i)] >= 180 ? RoundState::Complete_MadeCut
                                                                              : RoundState::Complete_MissedCut);
        }
        for (std::size_t i = 0; i < context.standings.size(); ++i) {
            round.PlayerRanks.push_back(static_cast<std::int32_t>(
                std::find(context.standings.begin(), context.standings.end(), static_cast<std::int32_t>(i + 1)) -
                context.standings.begin()));
        }
        TokenContext marks;
        marks.uiState = EUIState::InterGame;
        marks.round = &round;
        std::vector<PlayerToken::EAnimState> shown(16, PlayerToken::EAnimState{});
        int early = 0;
        auto glide = [&](float seconds) {
            for (int f = 0; f < int(seconds * 60); ++f) {
                marks.now = context.now + float(f) / 60;
                for (int i = 0; i < 16; ++i) {
                    PlayerToken* token = tokens[static_cast<std::size_t>(i)];
                    token->grid = grid;
                    token->OnChanged(marks);
                    token->Tick(1.0f / 60, marks.now, false);
                    const PlayerToken::EAnimState now = token->currentAnimState;
                    const PlayerTarget* at = token->Target.TryGet();
                    const bool below = at && at->AfterCenter;
                    if (PlayerToken::IsCheck(now) && !PlayerToken::IsCheck(shown[static_cast<std::size_t>(i)]) &&
                        (below || token->isLerpingPos)) {
                        ++early;
                    }
                    if (PlayerToken::IsCross(now) && !PlayerToken::IsCross(shown[static_cast<std::size_t>(i)]) &&
                        (!below || token->isLerpingPos)) {
                        ++early;
                    }
                    shown[static_cast<std::size_t>(i)] = now;
                }
                tivra::Engine::Get().StepFrames(1, 1.0f / 60);
            }
        };
        int passes = 0;
        for (context.now = 5; passes < 500 && !settled(); ++passes) {
            glide(1.1f);
            Land();
            context.now += 1.1f;
            swaps.Run(pattern, context);
        }
        EXPECT_TRUE(settled()) << "after " << passes << " passes";
        glide(3);
        EXPECT_EQ(early, 0) << "a mark showed before its token stood on its side of the line";
        for (int i = 0; i < 16; ++i) {
            PlayerToken* token = grid->GetTarget(i)->HeldToken();
            ASSERT_NE(token, nullptr);
            if (grid->GetTarget(i)->AfterCenter) {
                EXPECT_TRUE(PlayerToken::IsCross(token->currentAnimState)) << "slot " << i << " below the line";
            } else {
                EXPECT_TRUE(PlayerToken::IsCheck(token->currentAnimState)) << "slot " << i << " above the line";
            }
        }
        if (pattern == ESortPattern::Direct || pattern == ESortPattern::MeasuredPlopOut) {
            for (int k = 0; k < 10; ++k) {
                Land();
                context.now += 5.1f;
                swaps.Run(pattern, context);
            }
            EXPECT_EQ(Slots(), context.standings);
        }
    }
}

}  // namespace
}  // namespace TivSuperTournament
