// The prize reveal of a variable-prize tournament: the same instance id stages the same order and rhythm on every
// client, the server's drawn prize is always the last bubble standing, and with one amount or none the reveal shows
// what there is and hands over to the round.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "sdk/api/tivra3prime_random.h"
#include "tournament/mode/prizes/bubble_popper.h"
#include "tournament/mode/prizes/gildburst_bubble.h"
#include "tournament/mode/prizes/prize_hud.h"
#include "tournament/protocol/string_hash.h"

using TivSuperTournament::Gildburst_BubblePopper;

namespace {

const std::vector<std::string> kPool = {"5", "10", "20", "25", "50", "100", "250"};

struct Reveal {
    Reveal() {
        auto& scenes = tivra::Engine::Get().Scenes();
        scenes.Register("RevealTest", [](tivra::Scene& scene) {
            tivra::Ui canvas = tivra::Ui::Screen(scene);
            Gildburst_BubblePopper::Build(canvas.Child("Area"));
        });
        scene = &scenes.LoadNow("RevealTest", tivra::LoadMode::Additive);
        tivra::Engine::Get().StepFrames(1);
        popper = scene->FindComponents<Gildburst_BubblePopper>().front();
    }
    ~Reveal() {
        tivra::Engine::Get().Scenes().Unload("RevealTest");
        tivra::Engine::Get().StepFrames(2);
    }
    // Runs the reveal; how long it took, or -1 when it never handed over.
    float Run() {
        bool finished = false;
        popper->OnCountdownFinished = [&] { finished = true; };
        popper->StartCountdown();
        int frames = 0;
        while (!finished && frames < 60 * 60) {
            tivra::Engine::Get().StepFrames(1);
            ++frames;
        }
        return finished ? float(frames) / 60 : -1;
    }
    tivra::Scene* scene = nullptr;
    Gildburst_BubblePopper* popper = nullptr;
};

}  // namespace

TEST(PrizeReveal, OneInstanceIdStagesOneOrderAndRhythmAndTheDrawnPrizeStandsLast) {
    std::vector<int> firstOrder;
    int firstRhythm = -1;
    for (int client = 0; client < 2; ++client) {
        SCOPED_TRACE("client " + std::to_string(client));
        Reveal r;
        r.popper->SetPrizeData(kPool, "25", "variable-41");
        ASSERT_EQ(r.popper->PopOrder().size(), kPool.size());
        EXPECT_EQ(r.popper->PopOrder().back(), 3) << "the drawn prize is the last to stand";
        if (client == 0) {
            firstOrder = r.popper->PopOrder();
            firstRhythm = r.popper->RhythmIndex();
        } else {
            EXPECT_EQ(r.popper->PopOrder(), firstOrder);
            EXPECT_EQ(r.popper->RhythmIndex(), firstRhythm);
        }
        const float length = r.popper->Length();
        // At the moment of the reveal the drawn prize stands alone, every other amount popped.
        std::string revealed;
        int popped = 0, tier = -1;
        r.popper->FinalBubblePopped.Add(r.popper, [&](int colorIndex, const std::string& prize) {
            auto* winner = r.popper->Winner();
            ASSERT_NE(winner, nullptr);
            EXPECT_FALSE(winner->IsPopped);
            revealed = winner->bubbleText->PlainText() + " " + prize;
            tier = colorIndex;
            for (std::size_t i = 0; i + 1 < r.popper->PopOrder().size(); ++i) {
                popped += r.popper->BubbleOf(r.popper->PopOrder()[i])->IsPopped ? 1 : 0;
            }
        });
        const float took = r.Run();
        ASSERT_GT(took, 0) << "the reveal never handed over";
        // The lobby schedules with the length; the run holds the winner a set-up pause longer.
        const auto& rhythm = r.popper->popRhythmCollection.rhythms[static_cast<std::size_t>(r.popper->RhythmIndex())];
        EXPECT_NEAR(took, length + rhythm.bumpSetupDuration, 0.1f);
        EXPECT_EQ(revealed, "$25 25");
        EXPECT_EQ(tier, 3);
        EXPECT_EQ(popped, static_cast<int>(kPool.size()) - 1);
        // The end clears the field before handing over.
        EXPECT_EQ(r.popper->Winner(), nullptr);
        EXPECT_FALSE(r.popper->drift.isDrifting);
    }
    // Another tournament stages its own reveal, and still ends on its own prize.
    Reveal other;
    other.popper->SetPrizeData(kPool, "250", "variable-42");
    EXPECT_EQ(other.popper->PopOrder().back(), 6);
}

// The last two line up across the field, bump as many times as the rhythm has bumps (coming into contact, the
// smaller moving further), and part; on the last bump the runner-up pops and the winner follows through where it
// was, then grows to its final size.
TEST(PrizeReveal, TheLastTwoLineUpAndBumpUntilTheRunnerUpPopsAndTheWinnerFollowsThrough) {
    Reveal r;
    r.popper->SetPrizeData(kPool, "250", "variable-41");
    const std::vector<int>& order = r.popper->PopOrder();
    ASSERT_EQ(order.size(), kPool.size());
    const int penult = order[order.size() - 2], win = order.back();
    const auto& rhythm = r.popper->popRhythmCollection.rhythms[static_cast<std::size_t>(r.popper->RhythmIndex())];
    auto at = [&](int i) {
        return r.popper->BubbleOf(i)->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition;
    };
    const float rP = r.popper->drift.allRadii[static_cast<std::size_t>(penult)];
    const float rW = r.popper->drift.allRadii[static_cast<std::size_t>(win)];
    ASSERT_GT(rW, rP) << "the top prize's bubble is the larger";
    bool finished = false;
    r.popper->OnCountdownFinished = [&] { finished = true; };
    r.popper->StartCountdown();
    std::vector<float> gaps;  // the two's distance each frame of the duel, until the runner-up pops
    tivra::Vec2 knock{0}, winAtKnock{0}, winAfter{0};
    bool popped = false;
    // The winner as it last stood before the field was cleared.
    float winnerScale = 0;
    bool winnerPopped = true;
    for (int frame = 0; frame < 60 * 60 && !finished; ++frame) {
        tivra::Engine::Get().StepFrames(1);
        if (auto* w = r.popper->Winner(); w && !finished) {
            winnerScale = w->Owner().LocalScale().x;
            winnerPopped = w->IsPopped;
        }
        // (The duel has begun once the field leaves the two to the reveal.)
        if (r.popper->drift._duelPenult != penult || popped) {
            if (popped && winAfter == tivra::Vec2(0) && frame > 0) {
                winAfter = at(win);
            }
            continue;
        }
        if (r.popper->BubbleOf(penult)->IsPopped) {
            popped = true;
            knock = at(penult) - at(win);
            winAtKnock = at(win);
            continue;
        }
        gaps.push_back(glm::length(at(win) - at(penult)));
    }
    ASSERT_TRUE(finished) << "the reveal never handed over";
    ASSERT_TRUE(popped) << "the runner-up never popped";
    EXPECT_FALSE(winnerPopped);
    EXPECT_FLOAT_EQ(winnerScale, r.popper->WinScaleFinal());
    // The bumps: the distance falls to contact and rises again once for each bump but the last, where the runner-up
    // pops.
    int contacts = 0;
    for (std::size_t i = 1; i + 1 < gaps.size(); ++i) {
        if (gaps[i] <= gaps[i - 1] && gaps[i] < gaps[i + 1]) {
            ++contacts;
            // Glancing, they come within a little more than their radii's reach, never through each other.
            EXPECT_LT(gaps[i], 1.2f * (rP + rW));
            EXPECT_GT(gaps[i], 0.6f * (rP + rW)) << "they ran through each other";
        }
    }
    EXPECT_EQ(contacts, rhythm.BumpCount() - 1);
    // Lined up about the set distance apart before the first approach.
    EXPECT_NEAR(*std::max_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 4)),
                r.popper->bumpSetupDistance, 0.2f * r.popper->bumpSetupDistance);
    // The winner follows through toward where the runner-up burst.
    EXPECT_GT(glm::dot(winAfter - winAtKnock, knock), 0) << "the winner did not follow through";
}

// Two amounts: the loser is the runner-up without a draw, so the first seeded draw picks the rhythm; no amount pops
// before the duel, which begins the pause after the fillers.
TEST(PrizeReveal, WithTwoAmountsTheLoserDuelsTheWinnerAndOnlyTheRhythmIsDrawn) {
    for (const char* id : {"variable-1", "variable-2", "variable-3", "variable-4", "variable-5", "variable-6"}) {
        SCOPED_TRACE(id);
        Reveal r;
        r.popper->SetPrizeData({"10", "50"}, "50", id);
        ASSERT_EQ(r.popper->PopOrder(), (std::vector<int>{0, 1}));
        const auto hash = static_cast<std::uint32_t>(TivProtoBroker::StringHash32(id));
        Tivra3PrimeAPI::Tivra3PrimeRandom random(hash == 0 || hash == 0x80000000u ? 1u : hash);
        const float u = static_cast<float>(random.GetNext()) / 4294967296.0f;
        float total = 0;
        for (const auto& rhythm : r.popper->popRhythmCollection.rhythms) {
            total += rhythm.weight;
        }
        int expected = static_cast<int>(r.popper->popRhythmCollection.rhythms.size()) - 1;
        float reach = 0;
        for (std::size_t i = 0; i < r.popper->popRhythmCollection.rhythms.size(); ++i) {
            reach += r.popper->popRhythmCollection.rhythms[i].weight;
            if (reach > total * u) {
                expected = static_cast<int>(i);
                break;
            }
        }
        EXPECT_EQ(r.popper->RhythmIndex(), expected);
    }
    Reveal r;
    r.popper->SetPrizeData({"10", "50"}, "50", "variable-1");
    bool finished = false;
    r.popper->OnCountdownFinished = [&] { finished = true; };
    r.popper->StartCountdown();
    int frames = 0;
    while (r.popper->drift._duelPenult < 0 && !finished && frames < 60 * 30) {
        tivra::Engine::Get().StepFrames(1);
        ++frames;
        EXPECT_FALSE(r.popper->BubbleOf(0)->IsPopped) << "an amount popped before the duel";
    }
    const float fillers = static_cast<float>(std::max(0, r.popper->fillerCount - 1)) * r.popper->timeBetweenFillerPops;
    EXPECT_NEAR(float(frames) / 60, fillers + r.popper->delayBeforePops, 0.15f);
}

// The reveal opens by popping the fillers away largest first, every second one heard.
TEST(PrizeReveal, TheFillersPopLargestFirstEverySecondOneHeard) {
    Reveal r;
    r.popper->SetPrizeData(kPool, "250", "variable-41");
    std::vector<TivSuperTournament::Gildburst_Bubble*> fillers;
    int heard = 0;
    for (auto* bubble : r.scene->FindComponents<TivSuperTournament::Gildburst_Bubble>()) {
        if (bubble->isFiller) {
            fillers.push_back(bubble);
            bubble->playSound = [&heard](const std::string& sound, float, float) {
                heard += sound == "st_filler_pop" ? 1 : 0;
            };
        }
    }
    ASSERT_GE(fillers.size(), 4u);
    r.popper->StartCountdown();
    std::vector<float> popped;  // the scale of each filler as it popped, in order
    std::vector<bool> seen(fillers.size(), false);
    for (int frame = 0; frame < 60 * 5 && popped.size() < fillers.size(); ++frame) {
        std::vector<float> scales;
        for (auto* f : fillers) {
            scales.push_back(f->Owner().LocalScale().x);
        }
        tivra::Engine::Get().StepFrames(1);
        for (std::size_t i = 0; i < fillers.size(); ++i) {
            if (fillers[i]->IsPopped && !seen[i]) {
                seen[i] = true;
                popped.push_back(scales[i]);
            }
        }
    }
    ASSERT_EQ(popped.size(), fillers.size());
    EXPECT_TRUE(std::is_sorted(popped.rbegin(), popped.rend())) << "not largest first";
    EXPECT_EQ(heard, static_cast<int>(fillers.size() / 2));
}

// Every amount prints at one size though the larger ones have larger bubbles, every bubble is registered with the
// drift in order, and switched on again the field starts empty, the next countdown bringing the bubbles back.
TEST(PrizeReveal, TheAmountsPrintAtOneSizeAndSwitchingTheFieldOnAgainClearsIt) {
    Reveal r;
    r.popper->SetPrizeData(kPool, "20", "variable-3");
    const int n = static_cast<int>(kPool.size());
    float smallest = 0, largest = 0;
    for (int i = 0; i < n; ++i) {
        TivSuperTournament::Gildburst_Bubble* bubble = r.popper->BubbleOf(i);
        ASSERT_NE(bubble, nullptr);
        EXPECT_NEAR(bubble->bubbleText->style.size, r.popper->BubbleOf(0)->bubbleText->style.size, 0.01f);
        const int rank = r.popper->PrizeRankIndices()[static_cast<std::size_t>(i)];
        const float radius = r.popper->drift.allRadii[static_cast<std::size_t>(i)];
        smallest = rank == 0 ? radius : smallest;
        largest = rank == n - 1 ? radius : largest;
    }
    EXPECT_GT(largest, smallest * 1.5f);
    EXPECT_GT(r.popper->drift.Count(), kPool.size()) << "no fillers registered";
    EXPECT_EQ(r.popper->drift.fillerRespawnTimers.size(), r.popper->drift.Count() - kPool.size());
    r.popper->Owner().SetActive(false);
    r.popper->Owner().SetActive(true);
    EXPECT_FALSE(r.popper->drift.isDrifting);
    EXPECT_EQ(r.popper->BubbleOf(0), nullptr);
    EXPECT_GT(r.Run(), 0) << "the round would never start";
}

TEST(PrizeReveal, WithOneAmountOrNoneItShowsWhatThereIsAndHandsOver) {
    struct Case {
        const char* name;
        std::vector<std::string> pool;
        std::string selected;
    };
    for (const Case& c : {Case{"one amount", {"20"}, "20"}, Case{"none", {}, ""},
                          Case{"a drawn prize not in the pool", {"5", "10"}, "7"}}) {
        SCOPED_TRACE(c.name);
        Reveal r;
        r.popper->SetPrizeData(c.pool, c.selected, "variable-9");
        EXPECT_TRUE(r.popper->PopOrder().empty());
        EXPECT_GT(r.popper->Length(), 0);
        EXPECT_GT(r.Run(), 0) << "the round would never start";
    }
}

// A rhythm's pauses: a pop past its listed delays waits none, and its time takes the line-up, every bump and the
// pauses after all but the last two losers' pops.
TEST(PrizeReveal, ARhythmsTimeIsItsLineUpBumpsAndThePausesOfThePopsBeforeTheDuel) {
    using TivSuperTournament::PopRhythm;
    PopRhythm shortOne;
    shortOne.delays = {0.3f, 0.4f};
    EXPECT_FLOAT_EQ(shortOne.PopDelay(1), 0.4f);
    EXPECT_FLOAT_EQ(shortOne.PopDelay(2), 0.0f);
    EXPECT_FLOAT_EQ(shortOne.PopDelay(-1), 0.0f);
    struct Case {
        const char* name;
        PopRhythm rhythm;
        int nonWinners;
        float seconds;
    };
    PopRhythm noBumps;
    noBumps.bumps.clear();
    for (const Case& c : {Case{"seven amounts, the default rhythm", PopRhythm{}, 6, 0.35f + 3 * 0.65f + 1.8f},
                          Case{"two delays, five pops", shortOne, 6, 0.35f + 3 * 0.65f + 0.7f},
                          Case{"two amounts: no pop before the duel", PopRhythm{}, 1, 0.35f + 3 * 0.65f},
                          Case{"no bumps", noBumps, 3, 0.35f + 0.3f + 0.4f}}) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.rhythm.TotalDuration(c.nonWinners), c.seconds, 1e-5f);
    }
}

// A reveal switched off part-way never hands over, and the prizes that come next stage a new one that does.
TEST(PrizeReveal, AfterARevealIsSwitchedOffPartWayTheNextPrizesStageAFreshOne) {
    Reveal r;
    r.popper->SetPrizeData(kPool, "25", "variable-3");
    r.popper->StartCountdown();
    tivra::Engine::Get().StepFrames(30);
    ASSERT_TRUE(r.popper->Running());
    r.popper->Owner().SetActive(false);
    tivra::Engine::Get().StepFrames(1);
    EXPECT_FALSE(r.popper->Running());
    r.popper->SetPrizeData({"5", "10", "20"}, "10", "variable-4");
    ASSERT_EQ(r.popper->PopOrder().size(), 3u) << "the new prizes were turned away";
    EXPECT_EQ(r.popper->PopOrder().back(), 1);
    EXPECT_GT(r.Run(), 0) << "the round would never start";
}

// What each place pays: skipped prizes move the later places up, a place beyond the colours takes the last one,
// and prizes beyond the rows have none.
TEST(PrizeHud, PlacesAndTiersFromTheServerAreCheckedAndSkippedPrizesMoveLaterPlacesUp) {
    using TivSuperTournament::Gildburst_PlacementHolder;
    using TivSuperTournament::GildburstUI;
    EXPECT_EQ(Gildburst_PlacementHolder::PlacementText(1), "1<size=-10><sup>st</sup></size>");
    EXPECT_EQ(Gildburst_PlacementHolder::PlacementText(12), "12<size=-10><sup>th</sup></size>");
    EXPECT_EQ(Gildburst_PlacementHolder::PlacementText(22), "22<size=-10><sup>nd</sup></size>");

    auto& scenes = tivra::Engine::Get().Scenes();
    scenes.Register("HudTest", [](tivra::Scene& scene) {
        tivra::Ui canvas = tivra::Ui::Screen(scene);
        auto* hud = canvas.Child("Hud").Add<GildburstUI>().TryGet();
        tivra::Ui rows = canvas.Child("Rows");
        for (int i = 0; i < 3; ++i) {
            hud->prizeDistributions.emplace_back(Gildburst_PlacementHolder::Build(rows));
        }
    });
    tivra::Scene& scene = scenes.LoadNow("HudTest", tivra::LoadMode::Additive);
    tivra::Engine::Get().StepFrames(1);
    GildburstUI* hud = scene.FindComponents<GildburstUI>().front();
    // Amounts in any style the pool writes them in count; empty, unreadable and non-positive ones are skipped.
    hud->SetRankPrizes({"1,000", "", "x", "-5", "$2.50", "0", "20", "10", "5"});
    EXPECT_EQ(hud->RankPrizes(), (std::vector<double>{1000, 2.5, 20, 10, 5}));
    hud->UpdatePrizeDistributions();  // five prizes, three rows
    EXPECT_EQ(hud->prizeDistributions[0]->prizeText->PlainText(), "$1000");
    EXPECT_EQ(hud->prizeDistributions[1]->prizeText->PlainText(), "$2.50");
    auto* third = hud->prizeDistributions[2].TryGet();
    EXPECT_EQ(third->prizeText->PlainText(), "$20");
    third->SetFields(40, 0);
    EXPECT_EQ(third->prizeText->PlainText(), "-");
    // The colour the place is drawn in: 1st in the first of the colours, a place beyond them in the last.
    EXPECT_EQ(hud->prizeDistributions[0]->placementText->color, GildburstUI::RankColors().front());
    EXPECT_EQ(third->placementText->color, GildburstUI::RankColors().back());
    // A tournament of two players shows the rows of its two places only.
    hud->SetPrizeDistributionsVisible(false);
    hud->placesShown = 2;
    hud->SetPrizeDistributionsVisible(true);
    tivra::Engine::Get().StepFrames(120);
    EXPECT_TRUE(hud->prizeDistributions[0]->Owner().ActiveSelf());
    EXPECT_TRUE(hud->prizeDistributions[1]->Owner().ActiveSelf());
    EXPECT_FALSE(third->Owner().ActiveSelf());
    // The band of light breathes at its own pace in the lobby and slower once the lobby is over.
    EXPECT_EQ(hud->HyperAnimSpeed(), 1.0f);
    hud->OnUIStateChanged(TivSuperTournament::EUIState::InterGame);
    EXPECT_EQ(hud->HyperAnimSpeed(), hud->hyperAnimPostLobbySpeed);
    hud->OnUIStateChanged(TivSuperTournament::EUIState::OpenLobby);
    EXPECT_EQ(hud->HyperAnimSpeed(), 1.0f);
    scenes.Unload("HudTest");
    tivra::Engine::Get().StepFrames(2);
}

// Each moment of a bubble has its own sound: a tap chimes its tier, a pop bursts in its tier, a filler pops higher
// the smaller it is, and the winner swells and then sounds its tier's reveal.
TEST(PrizeReveal, ABubblesTapPopSwellAndRevealEachSoundTheirOwn) {
    using TivSuperTournament::Gildburst_Bubble;
    Reveal r;
    tivra::Ui area(&r.popper->Owner());
    std::vector<std::pair<std::string, float>> heard;
    auto listen = [&heard](const std::string& sound, float, float pitch) { heard.emplace_back(sound, pitch); };
    Gildburst_Bubble* prize = Gildburst_Bubble::Build(area, 80);
    prize->SetValue(25, {}, false);
    prize->TierIndex = 3;
    prize->playSound = listen;
    prize->TapBubble(false, true);
    prize->SelectBubble_Win();
    prize->AnimEvent_RevealSFX();
    prize->PopBubble(false, false);
    Gildburst_Bubble* small = Gildburst_Bubble::Build(area, 20);
    Gildburst_Bubble* large = Gildburst_Bubble::Build(area, 40);
    for (Gildburst_Bubble* filler : {small, large}) {
        filler->SetValue(0, {}, false);
        filler->playSound = listen;
    }
    small->RelativeScale = 0;
    large->RelativeScale = 1;
    small->PopBubble(false, false);
    large->PopBubble(false, false);
    ASSERT_EQ(heard.size(), 6u);
    EXPECT_EQ(heard[0].first, "st_chime_3");
    EXPECT_EQ(heard[1].first, "st_swell");
    EXPECT_EQ(heard[2].first, "st_reveal_3");
    EXPECT_EQ(heard[3].first, "st_pop_3");
    EXPECT_EQ(heard[4].first, "st_filler_pop");
    EXPECT_EQ(heard[5].first, "st_filler_pop");
    // The tournament's sounds set the pitches: the smallest filler highest.
    EXPECT_FLOAT_EQ(heard[4].second, 2.0f);
    EXPECT_FLOAT_EQ(heard[5].second, 1.3f);
    EXPECT_GT(heard[4].second, heard[5].second);
}

// Each of a bubble's moves plays the animation of its name; a popped bubble takes no tap and counts none.
TEST(PrizeReveal, ABubbleWigglesBumpsSwellsAndBurstsAndOncePoppedTakesNoTap) {
    using TivSuperTournament::Gildburst_Bubble;
    Reveal r;
    tivra::Ui area(&r.popper->Owner());
    Gildburst_Bubble* bubble = Gildburst_Bubble::Build(area, 80);
    bubble->SetValue(0, {}, false);
    EXPECT_TRUE(bubble->isFiller);
    EXPECT_EQ(bubble->bubbleText->Text(), "");
    bubble->SetValue(12.5f, {}, false);
    EXPECT_FALSE(bubble->isFiller);
    EXPECT_EQ(bubble->bubbleText->Text(), "<size=75%>$</size>12.50");
    int taps = 0, counted = 0;
    bubble->OnTapped.push_back([&] { ++taps; });
    bubble->countTap = [&] { ++counted; };
    tivra::Animator& anim = *bubble->anim;
    const auto playing = [&anim](const char* state) {
        anim.Advance(0.02f);
        return anim.IsInState(state);
    };
    bubble->TapBubble(true, false);
    EXPECT_TRUE(playing(Gildburst_Bubble::kWiggle));
    bubble->PlayHitReaction({1, 0});
    EXPECT_TRUE(playing(Gildburst_Bubble::kBump));
    bubble->SelectBubble_Win();
    EXPECT_TRUE(playing(Gildburst_Bubble::kPopSelected));
    bubble->PopBubble(true, true);
    EXPECT_TRUE(playing(Gildburst_Bubble::kPop));
    EXPECT_TRUE(bubble->IsPopped);
    bubble->TapBubble(true, false);
    EXPECT_TRUE(playing(Gildburst_Bubble::kPop)) << "no wiggle after the pop";
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(counted, 1);
}
