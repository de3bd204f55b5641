// The shared screens, built on a bare canvas with no SDK: the end screen's rows and skip, the fly-outs' sums
// and arrivals, the how-to-play pager's pages, and the settings screen's sliders and switches.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/gfx/display.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/text/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui.h"
#include "framework/debug/tivra3prime_test.h"
#include "games/common/audio/sound_player.h"
#include "games/common/decor/curve_text.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/score_display.h"
#include "games/common/scene/card_screen_steps.h"
#include "games/common/services/haptics_gate.h"
#include "games/common/testing/screen_layout.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/fit_height.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/panel_entrance.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/screen_stack.h"
#include "games/common/ui/selection_set.h"
#include "games/common/ui/settings_lines.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/ui/skip_overlay.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/api/tivra3prime_player_pref_storage.h"

namespace Tivra3PrimeCommon {
namespace {

struct ScreensTest : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Screens");
        canvasObject = tivra::Ui::Screen(*scene).Object();
    }
    void TearDown() override {
        tivra::Engine::Get().Reset();
        SoundPlayer::SoundVolume = SoundPlayer::MusicVolume = 1;
    }
    void Step(int frames) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); }
    tivra::Scene* scene = nullptr;
    tivra::SceneObject* canvasObject = nullptr;
    tivra::Ui Canvas() const { return tivra::Ui(canvasObject); }
    std::vector<std::string> sounds;
    PlaySound Record() {
        return [this](const char* key) { sounds.emplace_back(key); };
    }
};

TEST_F(ScreensTest, EndScreenCountsItsShownRowsInTurnThenTheFinalScore) {
    EndScreen* end = EndScreen::Build(Canvas(), {.rows = {"BASE", "PENALTY", "BONUS"}});
    end->playSound = Record();
    end->SetTitle("SOLVED!");
    end->SetRow(0, 1610);
    end->SetRow(1, -40);
    end->SetRow(2, 0, "", false);
    end->SetFinal(1570);
    Step(1);
    end->Show();
    EXPECT_TRUE(end->Owner().ActiveInHierarchy());
    EXPECT_EQ(end->values[0]->Text(), "0");
    Step(60);  // a second: the first row is on its way, the second started
    Step(120);
    EXPECT_EQ(end->values[0]->Text(), "1,610");
    EXPECT_EQ(end->values[1]->Text(), "-40");
    EXPECT_EQ(end->values[1]->color, end->options.negative) << "a negative row shows it";
    EXPECT_EQ(end->values[2]->Text(), "0");
    EXPECT_FALSE(end->values[2]->Owner().Parent()->ActiveSelf()) << "a hidden row takes no place";
    EXPECT_EQ(end->finalValue->Text(), "1,570");
    EXPECT_EQ(sounds, (std::vector<std::string>{"SoundScoreSubtotal", "SoundScoreSubtotal", "SoundScoreFinal"}));
    // No SDK: the best scores are never known and read as unknown after the allowance.
    Step(6 * 60);
    EXPECT_FALSE(end->Counting());
    EXPECT_EQ(end->dailyBest->Text(), "???");
    EXPECT_EQ(end->lifetimeBest->Text(), "???");
}

// A count-up along an ease in and out starts slower and passes the middle at half its time, landing on its value;
// without a curve it counts at an even pace.
TEST_F(ScreensTest, EndScreenMayEaseEachCountUpAlongItsCurve) {
    for (bool eased : {false, true}) {
        EndScreenOptions options{.rows = {"BASE"}};
        options.firstWait = 0;
        options.countTime = 1;
        if (eased) {
            options.countCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
        }
        EndScreen* end = EndScreen::Build(Canvas(), options);
        end->SetRow(0, 1000);
        end->SetFinal(1000);
        Step(1);
        end->Show();
        auto value = [end] {
            std::string text = end->values[0]->Text();
            std::erase(text, ',');
            return std::stoi(text);
        };
        Step(15);  // a quarter of the count
        const int quarter = value();
        if (eased) {
            EXPECT_LT(quarter, 200) << "slow to start";
            EXPECT_GT(quarter, 0);
        } else {
            EXPECT_NEAR(quarter, 250, 20);
        }
        Step(15);
        EXPECT_NEAR(value(), 500, 40) << eased;  // within a frame of the middle
        Step(60);
        EXPECT_EQ(end->values[0]->Text(), "1,000") << eased;
        tivra::Destroy(&end->Owner());
        Step(1);
    }
}

// A game may read unknown bests as it likes, and need not wait for them.
TEST_F(ScreensTest, EndScreenReadsUnknownBestsAsItsGameAsks) {
    EndScreen* end = EndScreen::Build(Canvas(), {.rows = {"BASE"}, .bestScoreAllowance = 0, .unknownBest = "0"});
    end->SetRow(0, 40);
    end->SetFinal(40);
    Step(1);
    end->Show();
    Step(3 * 60);
    EXPECT_FALSE(end->Counting());
    EXPECT_EQ(end->dailyBest->Text(), "0");
    EXPECT_EQ(end->lifetimeBest->Text(), "0");
}

// A game that reads the best scores itself: the screen waits for them as the game has them, with no SDK at all, and
// shows them once they come.
TEST_F(ScreensTest, EndScreenTakesTheBestScoresAsItsGameReadsThem) {
    std::optional<std::pair<float, float>> bests;
    EndScreenOptions options;
    options.rows = {"BASE"};
    options.bestScores = [&bests] { return bests; };
    EndScreen* end = EndScreen::Build(Canvas(), options);
    end->SetRow(0, 40);
    end->SetFinal(40);
    Step(1);
    end->Show();
    Step(60);
    EXPECT_NE(end->dailyBest->Text(), "300") << "not before they come";
    bests = std::pair{300.0f, 900.0f};
    Step(3 * 60);
    EXPECT_FALSE(end->Counting());
    EXPECT_EQ(end->dailyBest->Text(), "300");
    EXPECT_EQ(end->lifetimeBest->Text(), "900");
}

// An SDK whose best scores are known: 300 today, 900 ever.
struct KnownBests : Tivra3PrimeAPI::Tivra3PrimeHighScores {
    Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus GetStatus() override {
        return Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus::COMPLETE;
    }
    float GetLifetimeHighscore() override { return 900; }
    float GetDailyHighscore() override { return 300; }
};
struct SdkWithBests : TivProto::Tivra3PrimeTest {
    KnownBests bests;
    Tivra3PrimeAPI::Tivra3PrimeHighScores& GetHighScoreGetter() override { return bests; }
};

// Given a sound for them, the best scores count up after the final score as the rows do, the daily one and a
// quarter second later the lifetime one, each with that sound; a beaten best counts up to the game's score. A tap
// meanwhile sets both at once. An empty sound counts them up silently.
TEST_F(ScreensTest, EndScreenMayCountTheBestScoresUpWithTheirOwnSound) {
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<SdkWithBests>());
    struct NoSdkAfter {
        ~NoSdkAfter() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
    } noSdkAfter;
    for (const auto& [tap, sound] : {std::pair{false, "Big"}, std::pair{true, "Big"}, std::pair{false, ""}}) {
        SCOPED_TRACE(std::string(tap ? "tapped" : "watched") + " with '" + sound + "'");
        const bool heard = *sound != 0;
        sounds.clear();
        EndScreenOptions options;
        options.rows = {"DISTANCE"};
        options.newBestShown = true;
        options.subtotalSound = "Row";
        options.finalSound = "Final";
        options.bestSound = sound;
        EndScreen* end = EndScreen::Build(Canvas(), options);
        end->playSound = Record();
        std::vector<std::pair<bool, bool>> beaten;
        end->onBestBeaten = [&beaten](bool daily, bool lifetime) { beaten.emplace_back(daily, lifetime); };
        end->SetRow(0, 500);
        end->SetFinal(500);
        end->Show();
        // 0.75 s to the row, 0.25 s to the final score, 0.25 s to the daily best: then it counts, and 0.25 s later
        // the lifetime one starts.
        Step(int(1.25f * 60) + 3);
        const std::vector<std::string> started =
            heard ? std::vector<std::string>{"Row", "Final", "Big"} : std::vector<std::string>{"Row", "Final"};
        ASSERT_EQ(sounds, started);
        Step(12);
        const int daily = std::stoi(end->dailyBest->Text());
        EXPECT_GT(daily, 0);
        EXPECT_LT(daily, 500) << "on its way";
        EXPECT_TRUE(end->Counting());
        if (tap) {
            end->FinishNow();
            Step(1);
        } else {
            Step(18);
            EXPECT_EQ(sounds.back(), heard ? "Big" : "Final");
            EXPECT_EQ(sounds.size(), heard ? 4u : 2u);
            Step(40);
        }
        EXPECT_EQ(end->dailyBest->Text(), "500") << "beaten: the game's score";
        EXPECT_EQ(end->lifetimeBest->Text(), "900");
        EXPECT_EQ(beaten, (std::vector<std::pair<bool, bool>>{{true, false}})) << "told once, of the daily one";
        EXPECT_FALSE(end->Counting());
        tivra::Destroy(&end->Owner());
        Step(1);
    }
}

// A beaten best's star stands clear of its caption and its value, however long they read on the card: between them
// where there is room, after the value where there is not.
TEST_F(ScreensTest, EndScreenStarsStandClearOfTheirBestScoresCaptionAndValue) {
    struct Case {
        float width, captionSize;
        std::string lifetime;
        int total;
    };
    for (const Case& k : {Case{490, 23, "Lifetime High Score", 12345}, Case{470, 0, "Lifetime High Score", 99},
                          Case{490, 23, "Mejor de siempre", 1234567}, Case{330, 23, "Lifetime High Score", 1234567}}) {
        SCOPED_TRACE(k.lifetime + " at " + std::to_string(int(k.width)) + ", " + std::to_string(k.total));
        EndScreenOptions options;
        options.rows = {"BASE"};
        options.size = {k.width, 600};
        options.rowHeight = 56;
        options.captionSize = k.captionSize;
        options.valueSize = 30;
        options.lifetimeCaption = k.lifetime;
        options.newBestShown = true;
        options.bestScores = [] { return std::optional(std::pair(1.0f, 2.0f)); };
        EndScreen* end = EndScreen::Build(Canvas(), options);
        end->Owner().SetActive(true);
        end->SetRow(0, k.total);
        end->SetFinal(k.total);
        end->Show();
        Step(1);
        end->FinishNow();
        Step(60);
        for (auto [width, height] : {std::pair{540, 1170}, std::pair{540, 1260}, std::pair{810, 1080}}) {
            SCOPED_TRACE(testing::Message() << width << "x" << height);
            tivra::Display::SetSize(width, height);
            for (int i = 0; i < 3; ++i) {
                tivra::InterfaceSystem::Layout();
                Step(1);
            }
            tivra::InterfaceSystem::Layout();
            // A label's text, and a star, where they stand on the screen.
            auto text = [](tivra::Label& label) {
                const tivra::RectF box = label.Owner().GetComponent<tivra::RectTransform>()->Rect();
                const tivra::RectF screen = label.Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
                const tivra::RectF b = label.Layout().bounds;
                const float sx = screen.width / box.width, sy = screen.height / box.height;
                return tivra::RectF{screen.x + (b.x - box.x) * sx, screen.y + (b.y - box.y) * sy, b.width * sx,
                                    b.height * sy};
            };
            for (auto [star, value] :
                 {std::pair(end->dailyStar, end->dailyBest), std::pair(end->lifetimeStar, end->lifetimeBest)}) {
                ASSERT_TRUE(star->ActiveSelf());
                EXPECT_EQ(value->Text(), tivra::Format("{0:N0}", k.total));
                const tivra::RectF drawn = star->GetComponent<tivra::RectTransform>()->ScreenRect();
                auto* caption = value->Owner().Parent()->Child(0)->GetComponent<tivra::Label>();
                ASSERT_NE(caption, nullptr);
                EXPECT_FALSE(drawn.Overlaps(text(*caption))) << caption->Text();
                EXPECT_FALSE(drawn.Overlaps(text(*value))) << value->Text();
                const tivra::RectF card = end->Owner().Find("Card")->GetComponent<tivra::RectTransform>()->ScreenRect();
                EXPECT_TRUE(drawn.x >= card.x && drawn.XMax() <= card.XMax()) << "on the card";
                EXPECT_GE(drawn.width, 20 * card.width / k.width);
            }
        }
        tivra::Destroy(&end->Owner());
        Step(1);
    }
    tivra::Display::SetSize(540, 1170);
}

// Asked to, a row of 0 holds nothing: the next counts with it. The best scores then wait for the final score to land
// and a further 0.3 s, count over their own times (a beaten lifetime best over its own), and each beaten one is told
// of once, as its count starts; a tap tells of those still due.
TEST_F(ScreensTest, EndScreenMayLetZeroRowsPassAndCountTheBestScoresAfterTheFinalScore) {
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<SdkWithBests>());
    struct NoSdkAfter {
        ~NoSdkAfter() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
    } noSdkAfter;
    for (const bool tap : {false, true}) {
        SCOPED_TRACE(tap ? "tapped" : "watched");
        EndScreenOptions options;
        options.rows = {"Round 1", "Round 2"};
        options.firstWait = 0.5f;
        options.rowWait = 0.6f;
        options.countTime = 1;
        options.zeroRowsWait = false;
        options.bestAfterFinal = 0.3f;
        options.bestSound = "";
        options.bestCountTime = 0.6f;
        options.newLifetimeCountTime = 1.2f;
        options.newBestShown = true;
        EndScreen* end = EndScreen::Build(Canvas(), options);
        std::vector<bool> told;
        end->onNewBestCounted = [&told](bool lifetime) { told.push_back(lifetime); };
        end->SetRow(0, 0);
        end->SetRow(1, 1000);
        end->SetFinal(1000);
        end->Show();
        // 0.5 s to the first row; the second starts with it.
        Step(30 + 6);
        EXPECT_GT(std::stoi(end->values[1]->Text()), 0) << "not held by the row of 0";
        // The final score starts 0.6 s after the second row and counts for 1 s.
        Step(36 + 30);
        const int final = std::stoi(end->finalValue->Text());
        EXPECT_GT(final, 0);
        EXPECT_LT(final, 1000);
        EXPECT_EQ(end->dailyBest->Text(), "0") << "waiting for the final score";
        if (tap) {
            end->FinishNow();
            Step(2);
            EXPECT_EQ(end->dailyBest->Text(), "1,000");
            EXPECT_EQ(end->lifetimeBest->Text(), "1,000");
            EXPECT_EQ(told, (std::vector<bool>{false, true}));
            tivra::Destroy(&end->Owner());
            Step(1);
            continue;
        }
        // Landed after 1 s; 0.3 s later the daily best counts over 0.6 s.
        Step(36);
        EXPECT_TRUE(told.empty());
        Step(18);
        EXPECT_EQ(told, std::vector<bool>{false});
        EXPECT_LT(std::stoi(end->dailyBest->Text()), 1000);
        // 0.6 s later the lifetime best, beaten too, counts over 1.2 s.
        Step(36);
        EXPECT_EQ(end->dailyBest->Text(), "1,000");
        EXPECT_EQ(told, (std::vector<bool>{false, true}));
        Step(36);
        EXPECT_LT(std::stoi(end->lifetimeBest->Text()), 1000) << "half way";
        EXPECT_TRUE(end->Counting());
        Step(40);
        EXPECT_EQ(end->lifetimeBest->Text(), "1,000");
        EXPECT_FALSE(end->Counting());
        tivra::Destroy(&end->Owner());
        Step(1);
    }
}

// Overlapped, each row counts for as long as its value asks and the next starts at 0.6 of it (after the whole of a
// row that holds it); the summary rows and the final score count together over all of it, and the beaten daily best
// counts to the game's score over 2 s, the lifetime one (not beaten) starting 1.6 s later over 0.666 s.
TEST_F(ScreensTest, EndScreenMayOverlapItsRowsEachCountingForItsValue) {
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<SdkWithBests>());
    struct NoSdkAfter {
        ~NoSdkAfter() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
    } noSdkAfter;
    EndScreenOptions options;
    options.rows = {"KICKS", "TIME", "STREAK", "LONGEST"};
    options.countTimeByValue = [](int value) { return float(value) / 100; };  // 100 a second
    options.overlapFullRows = {1};
    options.overlapSummaryFrom = 3;
    options.subtotalSound = "Row";
    options.finalSound = "Final";
    options.bestSound = "Best";
    options.newBestShown = true;
    options.firstWait = 0.5f;
    EndScreen* end = EndScreen::Build(Canvas(), options);
    end->playSound = Record();
    end->SetRow(0, 100);  // 1 s, the next after 0.6 s
    end->SetRow(1, 50);   // 0.5 s, held for all of it
    end->SetRow(2, 100);  // 1 s: 0.6 s more; 1.7 s for the summary rows and the final score
    end->SetRow(3, 34);
    end->SetFinal(600);
    end->Show();
    Step(30 + 2);  // the first wait: the first row, the summary row and the final score start together
    EXPECT_EQ(sounds, (std::vector<std::string>{"Final", "Row"}));
    EXPECT_EQ(end->values[1]->Text(), "0");
    Step(36);  // 0.6 s in: the second row starts while the first still counts
    EXPECT_EQ(sounds.size(), 3u);
    EXPECT_NE(end->values[0]->Text(), "100");
    EXPECT_NE(end->values[1]->Text(), "0");
    Step(27);  // 1.05 s in: the second row held the third back for its whole half second
    EXPECT_EQ(sounds.size(), 3u);
    Step(5);
    EXPECT_EQ(sounds.size(), 4u);
    EXPECT_EQ(end->values[0]->Text(), "100");
    EXPECT_NE(end->finalValue->Text(), "600");
    Step(40);  // 1.8 s in: the summary row and the final score landed together
    EXPECT_EQ(end->values[3]->Text(), "34");
    EXPECT_EQ(end->finalValue->Text(), "600");
    EXPECT_EQ(end->dailyBest->Text(), "0");
    // After the final score's row wait the daily best counts to 600 over 2 s; the lifetime one 1.6 s after it.
    Step(15 + 60);
    EXPECT_GT(std::stoi(end->dailyBest->Text()), 0);
    EXPECT_LT(std::stoi(end->dailyBest->Text()), 600);
    EXPECT_EQ(end->lifetimeBest->Text(), "0");
    Step(60);
    EXPECT_NE(end->lifetimeBest->Text(), "0");
    EXPECT_NE(end->lifetimeBest->Text(), "900");
    Step(60);
    EXPECT_EQ(end->dailyBest->Text(), "600");
    EXPECT_EQ(end->lifetimeBest->Text(), "900");
    EXPECT_FALSE(end->Counting());
}

// Given a loop, each count-up's sound plays from the start of its count to the frame its value lands: rows in
// turn overlap, a row of 0 plays none, the best scores loop their own sound, and a tap, or the screen going,
// stops every loop at once.
TEST_F(ScreensTest, EndScreenLoopsEachCountUpsSoundUntilItsValueLands) {
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<SdkWithBests>());
    struct NoSdkAfter {
        ~NoSdkAfter() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
    } noSdkAfter;
    for (const std::string how : {"watched", "tapped", "gone"}) {
        SCOPED_TRACE(how);
        sounds.clear();
        EndScreenOptions options;
        options.rows = {"DISTANCE", "BABIES", "NEST"};
        options.subtotalSound = options.finalSound = "Small";
        options.bestSound = "Big";
        EndScreen* end = EndScreen::Build(Canvas(), options);
        end->playSound = Record();
        // Each loop's sound and whether it still plays.
        std::vector<std::pair<std::string, std::shared_ptr<bool>>> loops;
        end->playLoop = [&loops](const char* key) {
            auto playing = std::make_shared<bool>(true);
            loops.emplace_back(key, playing);
            return [playing] { *playing = false; };
        };
        const auto playing = [&loops] {
            return int(std::count_if(loops.begin(), loops.end(), [](auto& l) { return *l.second; }));
        };
        end->SetRow(0, 40);
        end->SetRow(1, 0);
        end->SetRow(2, 10);
        end->SetFinal(50);
        end->Show();
        // Rows start at 0.75 s, 1 s and 1.25 s, the final score at 1.5 s; each counts for half a second.
        Step(66);
        EXPECT_EQ(loops.size(), 1u) << "the distance counts; the babies' 0 plays nothing";
        EXPECT_EQ(playing(), 1);
        Step(30);
        ASSERT_EQ(loops.size(), 3u);
        EXPECT_FALSE(*loops[0].second) << "the distance landed";
        EXPECT_EQ(end->values[0]->Text(), "40");
        EXPECT_EQ(playing(), 2) << "the nest row and the final score count together";
        if (how == "gone") {
            tivra::Destroy(&end->Owner());
            Step(1);
            EXPECT_EQ(playing(), 0);
            continue;
        }
        if (how == "tapped") {
            end->FinishNow();
            Step(1);
            EXPECT_EQ(playing(), 0);
            EXPECT_EQ(end->finalValue->Text(), "50");
        } else {
            Step(4 * 60);
            EXPECT_EQ(playing(), 0);
            std::vector<std::string> keys;
            for (auto& [key, on] : loops) {
                keys.push_back(key);
            }
            EXPECT_EQ(keys, (std::vector<std::string>{"Small", "Small", "Small", "Big", "Big"}));
        }
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Small"), 0) << "no count-up also plays once";
        tivra::Destroy(&end->Owner());
        Step(1);
    }
}

TEST_F(ScreensTest, EndScreenTappedOrSubmittedShowsEveryValueAtOnce) {
    EndScreen* end = EndScreen::Build(Canvas(), {.rows = {"BASE", "BONUS"}});
    int submitted = 0;
    end->onSubmit = [&] { submitted += 1; };
    end->SetRow(0, 900);
    end->SetRow(1, 125, "2:05 x 30/52 pts");
    end->SetFinal(1025);
    end->Show();
    Step(2);
    end->Submit();
    EXPECT_EQ(end->values[0]->Text(), "900");
    EXPECT_EQ(end->values[1]->Text(), "125");
    EXPECT_EQ(end->details[1]->Text(), "2:05 x 30/52 pts");
    EXPECT_EQ(end->finalValue->Text(), "1,025");
    EXPECT_FALSE(end->submitButton->interactable);
    EXPECT_EQ(submitted, 1);
    Step(60);
    EXPECT_EQ(end->values[0]->Text(), "900") << "a running count-up does not undo the finish";
}

// Asked for, a row's small line waits for the row's count (its room kept), and a tap shows those not reached yet.
TEST_F(ScreensTest, EndScreenMayShowARowsSmallLineAsItsCountStarts) {
    EndScreen* end =
        EndScreen::Build(Canvas(), {.rows = {"BASE", "BONUS", "TIME"}, .detailWithCount = true, .firstWait = 0.5f});
    end->SetRow(0, 900, "9 bubbles");
    end->SetRow(1, 125, "2:05 x 30/52 pts");
    end->SetRow(2, 40, "40 s left");
    end->SetFinal(1065);
    const auto details = [&] {
        return std::vector<std::string>{end->details[0]->Text(), end->details[1]->Text(), end->details[2]->Text()};
    };
    const auto captionHeight = [&](size_t row) {
        return end->values[row]->Owner().Parent()->Child(0)->GetComponent<tivra::RectTransform>()->sizeDelta.y;
    };
    EXPECT_LT(captionHeight(1), 0) << "the caption stands above the line still to come";
    end->Show();
    Step(20);
    EXPECT_EQ(details(), (std::vector<std::string>{"", "", ""}));
    Step(12);  // half a second: the first row's count starts
    EXPECT_EQ(details(), (std::vector<std::string>{"9 bubbles", "", ""}));
    Step(15);  // the second's
    EXPECT_EQ(details(), (std::vector<std::string>{"9 bubbles", "2:05 x 30/52 pts", ""}));
    end->FinishNow();
    EXPECT_EQ(details(), (std::vector<std::string>{"9 bubbles", "2:05 x 30/52 pts", "40 s left"}));
    EXPECT_EQ(end->values[2]->Text(), "40");
    Step(60);
    EXPECT_EQ(end->details[2]->Text(), "40 s left") << "shown once, and kept";

    // Off, as every other game has it, the lines show with the screen.
    EndScreen* plain = EndScreen::Build(Canvas(), {.rows = {"BASE"}});
    plain->SetRow(0, 900, "9 bubbles");
    EXPECT_EQ(plain->details[0]->Text(), "9 bubbles");
}

// Tapped after the first row has counted up and while the second counts: the game that asks for it sees the values
// the tap finished in plain digits (the best scores too, beaten here and showing the game's score), the one that
// counted fully with its separators; every other game sees them all so.
TEST_F(ScreensTest, EndScreenMayShowTheValuesATapFinishedInPlainDigits) {
    struct NoSdkAfter {
        ~NoSdkAfter() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
    } noSdkAfter;
    for (const bool bests : {false, true}) {
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(bests ? std::make_shared<SdkWithBests>() : nullptr);
        for (const bool plain : {false, true}) {
            SCOPED_TRACE(std::string(plain ? "plain when finished early" : "as counted") +
                         (bests ? ", best scores known" : ""));
            EndScreen* end = EndScreen::Build(
                Canvas(), {.rows = {"BASE", "BONUS"}, .newBestShown = true, .plainWhenFinishedEarly = plain});
            end->SetRow(0, 1250);
            end->SetRow(1, -3400);
            end->SetFinal(12345);
            end->Show();
            Step(78);  // 1.3 s: the first row counted from 0.75 s to 1.25 s, the second from 1 s
            EXPECT_EQ(end->values[0]->Text(), "1,250");
            EXPECT_NE(end->values[1]->Text(), plain ? "-3400" : "-3,400") << "the second row is still counting";
            tivra::PointerEvent tap;
            end->OnPointerDown(tap);
            Step(2);
            EXPECT_EQ(end->values[0]->Text(), "1,250");
            EXPECT_EQ(end->values[1]->Text(), plain ? "-3400" : "-3,400");
            EXPECT_EQ(end->finalValue->Text(), plain ? "12345" : "12,345");
            // Best scores not known yet wait at nothing for their allowance.
            const std::string best = bests ? (plain ? "12345" : "12,345") : "0";
            EXPECT_EQ(end->dailyBest->Text(), best);
            EXPECT_EQ(end->lifetimeBest->Text(), best);
            tivra::Destroy(&end->Owner());
            Step(1);
        }
    }
}

// A row with a unit shows it after its value as it counts and once it is done; the other rows and the final score
// show none.
TEST_F(ScreensTest, EndScreenShowsARowsUnitAfterItsValue) {
    EndScreen* end = EndScreen::Build(Canvas(), {.rows = {"POINTS", "PENALTY"}, .rowSuffixes = {"", "s"}});
    end->SetRow(0, 300);
    end->SetRow(1, -12);
    end->SetFinal(300);
    EXPECT_EQ(end->values[1]->Text(), "0<size=80%>s");
    end->Show();
    Step(2);
    end->FinishNow();
    EXPECT_EQ(end->values[0]->Text(), "300");
    EXPECT_EQ(end->values[1]->Text(), "-12<size=80%>s");
    EXPECT_EQ(end->finalValue->Text(), "300");
    tivra::Destroy(&end->Owner());
    Step(1);
}

// A row with a small line lifts its caption by the lift its game gives, and the line's top stands where the game
// puts it; a row without one keeps its caption on the row's middle.
TEST_F(ScreensTest, EndScreenLiftsACaptionOverItsSmallLineAsItsGameAsks) {
    EndScreen* end = EndScreen::Build(
        Canvas(), {.rows = {"POINTS", "BONUS"}, .rowHeight = 56, .detailSize = 22, .captionLift = 26, .detailTop = 25});
    end->SetRow(0, 300, "<B>3</B><size=80%> X 100 pts");
    end->SetRow(1, 50);
    // A part's room from its row's foot and from its row's top, from its stretch over the row.
    auto insets = [](const tivra::SceneObject& part) {
        const auto* r = part.GetComponent<tivra::RectTransform>();
        const float bottom = r->anchoredPosition.y - r->sizeDelta.y * r->pivot.y;
        return std::pair{bottom, -r->sizeDelta.y - bottom};
    };
    EXPECT_EQ(insets(*end->values[0]->Owner().Parent()->Child(0)), std::pair(26.0f, 2.0f));
    EXPECT_EQ(insets(*end->values[1]->Owner().Parent()->Child(0)), std::pair(0.0f, 0.0f));
    EXPECT_EQ(insets(end->details[0]->Owner()), std::pair(5.0f, 25.0f));
    tivra::Destroy(&end->Owner());
    Step(1);
}

TEST_F(ScreensTest, EndScreenInLandscapePutsTheCardBesideTheTitleAndButtonsAndBackAsBuilt) {
    EndScreen* end = EndScreen::Build(Canvas(), {});
    auto rect = [end](const char* name) { return end->Owner().Find(name)->GetComponent<tivra::RectTransform>(); };
    const char* spots[] = {"TitleSpot", "Card", "SubmitSpot", "PlayAgainSpot"};
    std::vector<std::pair<tivra::Vec2, tivra::Vec2>> built;
    for (const char* spot : spots) {
        built.emplace_back(rect(spot)->anchorMin, rect(spot)->anchoredPosition);
    }
    end->SetLandscape(true);
    EXPECT_LT(rect("Card")->anchoredPosition.x, 0);
    for (const char* spot : {"TitleSpot", "SubmitSpot", "PlayAgainSpot"}) {
        EXPECT_GT(rect(spot)->anchoredPosition.x, 0) << spot;
    }
    EXPECT_GT(rect("TitleSpot")->anchoredPosition.y, rect("SubmitSpot")->anchoredPosition.y);
    EXPECT_GT(rect("SubmitSpot")->anchoredPosition.y, rect("PlayAgainSpot")->anchoredPosition.y);
    EXPECT_EQ(rect("Card")->sizeDelta, end->options.size);
    end->SetLandscape(false);
    for (size_t i = 0; i < std::size(spots); ++i) {
        EXPECT_EQ(rect(spots[i])->anchorMin, built[i].first) << spots[i];
        EXPECT_EQ(rect(spots[i])->anchoredPosition, built[i].second) << spots[i];
    }
}

// On a landscape phone the title's column stands where built, beside the card; on a squarer landscape screen (4:3),
// too narrow for both at full size, it comes closer and shrinks, so that the card, the title, SUBMIT and the
// play-again button, and what the game stands with them, stay whole and apart.
TEST_F(ScreensTest, EndScreenInLandscapeKeepsTheTitlesColumnWholeBesideTheCardOnASquarerScreen) {
    EndScreen* end = EndScreen::Build(Canvas(), {.fitBeside = true});
    tivra::Ui extra = tivra::Ui(&end->Owner()).Child("Offer");
    extra.At({0.5f, 0.5f}, {300, -230}, {340, 62});
    end->besideCard.push_back(tivra::Ref(extra.Object()));
    end->Show();
    end->OfferPlayAgain("$1.50");
    auto screen = [end](const char* name) {
        return end->Owner().Find(name)->GetComponent<tivra::RectTransform>()->ScreenRect();
    };
    for (const auto& [width, height] : {std::pair{1170, 540}, std::pair{960, 720}, std::pair{1024, 768}}) {
        tivra::Display::SetSize(width, height);
        end->SetLandscape(true);
        for (int frame = 0; frame < 2; ++frame) {  // the screen's new size reaches the layout, then the fit
            Step(1);
            tivra::InterfaceSystem::Layout();
        }
        const tivra::RectF card = screen("Card");
        EXPECT_GE(card.x, 0) << width;
        for (const char* spot : {"TitleSpot", "SubmitSpot", "PlayAgainSpot", "Offer"}) {
            const tivra::RectF r = screen(spot);
            EXPECT_GT(r.x, card.XMax()) << spot << " at " << width;
            EXPECT_LE(r.XMax(), float(width)) << spot << " at " << width;
        }
        EXPECT_GT(screen("SubmitSpot").y, screen("PlayAgainSpot").YMax()) << width;
        EXPECT_GT(screen("PlayAgainSpot").y, screen("Offer").YMax()) << width;
        const float scale = end->Owner().Find("TitleSpot")->LocalScale().x;
        if (width == 1170) {
            EXPECT_FLOAT_EQ(scale, 1);
            EXPECT_FLOAT_EQ(end->Owner().Find("TitleSpot")->GetComponent<tivra::RectTransform>()->anchoredPosition.x,
                            300);
        } else {
            EXPECT_LT(scale, 1) << width;
            EXPECT_FLOAT_EQ(end->Owner().Find("Offer")->LocalScale().x, scale) << width;
        }
    }
    end->SetLandscape(false);
    EXPECT_FLOAT_EQ(end->Owner().Find("TitleSpot")->LocalScale().x, 1);
    // Without the option a game that lays out its wide end screen itself keeps its own places.
    EndScreen* own = EndScreen::Build(Canvas(), {});
    own->Show();
    own->SetLandscape(true);
    auto* title = own->Owner().Find("TitleSpot")->GetComponent<tivra::RectTransform>();
    title->anchoredPosition = {123, 45};
    Step(2);
    EXPECT_EQ(title->anchoredPosition, tivra::Vec2(123, 45));
    tivra::Display::SetSize(540, 1170);
}

// Given a wide size, a landscape card stands its rows in a left column and its totals in a right one, side by side
// and inside the card, its small lines at their wide size; back in portrait it is one column in the built order.
TEST_F(ScreensTest, EndScreenMayStandItsCardInTwoColumnsOnAWideScreen) {
    EndScreen* end = EndScreen::Build(
        Canvas(),
        {.rows = {"BASE", "PENALTY", "BONUS"}, .detailSize = 18, .wideSize = {760, 420}, .wideDetailSize = 26});
    tivra::SceneObject& card = *end->Owner().Find("Card");
    std::vector<const tivra::SceneObject*> built;
    for (size_t i = 0; i < card.ChildCount(); ++i) {
        built.push_back(card.Child(i));
    }
    end->SetRow(0, 100, "<b>2</b> x 50");
    end->Show();
    end->SetLandscape(true);
    Step(2);
    tivra::InterfaceSystem::Layout();
    EXPECT_EQ(card.GetComponent<tivra::RectTransform>()->sizeDelta, tivra::Vec2(760, 420));
    const tivra::SceneObject* scores = card.Find("Sides/Scores");
    const tivra::SceneObject* totals = card.Find("Sides/Totals");
    ASSERT_TRUE(scores && totals);
    EXPECT_EQ(scores->ChildCount(), 3u);
    for (const auto& value : end->values) {
        EXPECT_EQ(value->Owner().Parent()->Parent(), scores);
    }
    for (const auto* line : {end->finalValue.TryGet(), end->dailyBest.TryGet(), end->lifetimeBest.TryGet()}) {
        const tivra::SceneObject* at = &line->Owner();
        while (at && at != totals && at != &card) {
            at = at->Parent();
        }
        EXPECT_EQ(at, totals);
    }
    const tivra::RectF cardRect = card.GetComponent<tivra::RectTransform>()->ScreenRect();
    const tivra::RectF left = scores->GetComponent<tivra::RectTransform>()->ScreenRect();
    const tivra::RectF right = totals->GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_LE(left.XMax(), right.x);
    EXPECT_GE(left.x, cardRect.x);
    EXPECT_LE(right.XMax(), cardRect.XMax());
    EXPECT_EQ(end->details[0]->style.size, 26);
    end->SetLandscape(false);
    Step(2);
    ASSERT_EQ(card.ChildCount(), built.size() + 1) << "the columns stay, hidden";
    for (size_t i = 0; i < built.size(); ++i) {
        EXPECT_EQ(card.Child(i), built[i]) << i;
    }
    EXPECT_FALSE(card.Find("Sides")->ActiveSelf());
    EXPECT_EQ(card.GetComponent<tivra::RectTransform>()->sizeDelta, end->options.size);
    EXPECT_EQ(end->details[0]->style.size, 18);
}

// However tall the game's card, the title stands over it in portrait, clear of its rows: as built, and back from
// landscape.
TEST_F(ScreensTest, EndScreenTitleStandsOverCardsOfEveryHeight) {
    for (float height : {420.0f, 640.0f, 720.0f}) {
        EndScreenOptions options;
        options.size = {470, height};
        EndScreen* end = EndScreen::Build(Canvas(), options);
        auto check = [end, height] {
            auto rect = [end](const char* name) {
                return end->Owner().Find(name)->GetComponent<tivra::RectTransform>();
            };
            const tivra::RectTransform* title = rect("TitleSpot");
            const tivra::RectTransform* card = rect("Card");
            ASSERT_EQ(title->anchorMin, card->anchorMin);
            const float titleBottom = title->anchoredPosition.y - title->sizeDelta.y / 2;
            const float cardTop = card->anchoredPosition.y + card->sizeDelta.y / 2;
            EXPECT_GE(titleBottom, cardTop) << height;
            EXPECT_LT(titleBottom - cardTop, 40) << "the title floats away from a card " << height << " high";
        };
        check();
        end->SetLandscape(true);
        end->SetLandscape(false);
        check();
        tivra::Destroy(&end->Owner());
    }
}

TEST_F(ScreensTest, EndScreenWaitingForTheBestScoresFirstHidesItsRowsAndKeepsATapForThen) {
    EndScreen* end = EndScreen::Build(Canvas(), {.rows = {"BASE"}, .bestScoresFirst = true});
    end->playSound = Record();
    end->SetRow(0, 900);
    end->SetFinal(900);
    end->Show();
    Step(2 * 60);
    tivra::SceneObject* row = end->values[0]->Owner().Parent();
    EXPECT_FALSE(row->ActiveInHierarchy()) << "nothing shows while the best scores are on their way";
    EXPECT_TRUE(sounds.empty()) << "no row has started counting";
    tivra::PointerEvent tap;
    end->OnPointerDown(tap);
    Step(2);
    EXPECT_EQ(end->values[0]->Text(), "0") << "the tap waits for the best scores";
    // No SDK: the allowance runs out, the content comes back and the remembered tap finishes it at once.
    Step(3 * 60 + 10);
    EXPECT_TRUE(row->ActiveInHierarchy());
    EXPECT_EQ(end->values[0]->Text(), "900");
    EXPECT_EQ(end->finalValue->Text(), "900");
    EXPECT_EQ(end->dailyBest->Text(), "???");
    Step(2);
    EXPECT_FALSE(end->Counting());
}

// Waiting first with the content in sight: the rows show at 0 under the wheel and count once the wait is over.
TEST_F(ScreensTest, EndScreenWaitingForTheBestScoresInSightShowsTheWheelOverRowsAtNothing) {
    EndScreen* end = EndScreen::Build(Canvas(), {.rows = {"BASE"}, .bestScoresFirst = true, .showWhileWaiting = true});
    end->loading = tivra::Ref(LoadingIcon::Build(Canvas()));
    end->playSound = Record();
    end->SetRow(0, 900);
    end->SetFinal(900);
    end->Show();
    Step(2 * 60);
    EXPECT_TRUE(end->values[0]->Owner().ActiveInHierarchy());
    EXPECT_EQ(end->values[0]->Text(), "0");
    EXPECT_TRUE(sounds.empty()) << "no row has started counting";
    EXPECT_TRUE(end->loading->Owner().ActiveInHierarchy()) << "no wheel while the best scores are awaited";
    Step(6 * 60);  // no SDK: the allowance runs out, then the rows count
    EXPECT_FALSE(end->loading->Owner().ActiveInHierarchy());
    EXPECT_EQ(end->values[0]->Text(), "900");
    EXPECT_EQ(end->dailyBest->Text(), "???");
}

TEST_F(ScreensTest, FlyoutsJoinPointsWonTogetherAndGiveThemOnArrival) {
    tivra::Ui layer = Canvas().Child("Flyouts");
    layer.Rect().Stretch();
    auto flyouts = layer.Add<ScoreFlyouts>();
    int given = 0;
    flyouts->target = [] { return tivra::Vec2(400, 1100); };
    flyouts->arrive = [&](int points) { given += points; };
    flyouts->Spawn(10, {100, 300}, true);
    flyouts->Spawn(5, {105, 300}, true);  // the same place at once: one sum
    flyouts->Spawn(20, {400, 300}, true);
    EXPECT_EQ(flyouts->Count(), 2u);
    flyouts->Spawn(0, {100, 300}, true);
    EXPECT_EQ(flyouts->Count(), 2u) << "no points, no fly-out";
    Step(57);
    EXPECT_EQ(given, 0) << "they stand a second where they were won first";
    Step(27);  // past the second and the flight
    EXPECT_EQ(given, 35);
    EXPECT_TRUE(flyouts->Empty());

    // Reduced effects: the points count at once and the fly-out only fades.
    flyouts->Spawn(-50, {100, 300}, false);
    EXPECT_EQ(given, -15);
    Step(70);
    EXPECT_TRUE(flyouts->Empty());
    EXPECT_EQ(given, -15);
}

// A fly-out held by its time scale neither fades nor flies, and goes on where it stood once let go.
TEST_F(ScreensTest, FlyoutsHeldByTheirTimeScaleStandStillUntilLetGo) {
    tivra::Ui layer = Canvas().Child("Flyouts");
    layer.Rect().Stretch();
    auto flyouts = layer.Add<ScoreFlyouts>();
    float scale = 0;
    flyouts->timeScale = [&] { return scale; };
    int given = 0;
    flyouts->arrive = [&](int points) { given += points; };
    flyouts->Spawn(10, {100, 300}, true);
    flyouts->Spawn(20, {400, 300}, false, false);
    Step(300);
    EXPECT_EQ(flyouts->Count(), 2u);
    EXPECT_EQ(given, 0);
    scale = 1;
    Step(90);
    EXPECT_TRUE(flyouts->Empty());
    EXPECT_EQ(given, 10);
}

TEST_F(ScreensTest, AFlyoutReadsAsTheGameWritesItsPointsAndMayStandLarger) {
    tivra::Ui layer = Canvas().Child("Flyouts");
    layer.Rect().Stretch();
    auto flyouts = layer.Add<ScoreFlyouts>();
    flyouts->options.mergeWindow = 0;
    flyouts->Spawn(40, {100, 300}, false, false);
    flyouts->options.text = [](int points) { return std::to_string(points / 1000) + "K"; };
    flyouts->Spawn(3000, {300, 300}, false, false, 1.5f);
    std::vector<std::pair<std::string, float>> shown;
    for (size_t i = 0; i < layer.Object()->ChildCount(); ++i) {
        if (auto* label = layer.Object()->Child(i)->GetComponentInChildren<tivra::Label>(true);
            label && label->Owner().ActiveInHierarchy()) {
            shown.push_back({label->Text(), label->style.size});
        }
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, "+40");
    EXPECT_FLOAT_EQ(shown[0].second, flyouts->options.textSize);
    EXPECT_EQ(shown[1].first, "3K");
    EXPECT_FLOAT_EQ(shown[1].second, flyouts->options.textSize * 1.5f);
}

TEST_F(ScreensTest, FlyoutsReuseTheirLabelsAndShownOnlyPointsAreNeverGiven) {
    tivra::Ui layer = Canvas().Child("Flyouts");
    layer.Rect().Stretch();
    auto flyouts = layer.Add<ScoreFlyouts>();
    flyouts->options.mergeWindow = 0;
    flyouts->options.showZero = true;
    int given = 0;
    flyouts->arrive = [&](int points) { given += points; };
    flyouts->Spawn(50, {100, 300}, true);
    flyouts->Spawn(0, {100, 300}, true);
    flyouts->Spawn(200, {300, 300}, true, false);  // shown, not scored
    EXPECT_EQ(flyouts->Count(), 3u) << "nothing joins and a 0 shows";
    const size_t children = layer.Object()->ChildCount();
    Step(90);
    EXPECT_TRUE(flyouts->Empty());
    EXPECT_EQ(given, 50);
    EXPECT_EQ(flyouts->Pooled(), 3u);
    flyouts->Spawn(-50, {100, 300}, true);
    flyouts->Spawn(10, {200, 300}, true);
    EXPECT_EQ(layer.Object()->ChildCount(), children) << "the kept labels serve again";
    EXPECT_EQ(flyouts->Pooled(), 1u);
    // Cleared on their way, their points are handed over at once when asked.
    flyouts->Clear(true);
    EXPECT_EQ(given, 10);
    EXPECT_TRUE(flyouts->Empty());
    EXPECT_EQ(flyouts->Pooled(), 3u);
}

TEST_F(ScreensTest, FlyoutsWarmUpAheadAndEachMayStandAndFadeForItsOwnTime) {
    tivra::Ui layer = Canvas().Child("Flyouts");
    layer.Rect().Stretch();
    auto flyouts = layer.Add<ScoreFlyouts>();
    flyouts->options.mergeWindow = 0;
    flyouts->WarmUp(16);
    EXPECT_EQ(flyouts->Pooled(), 16u);
    EXPECT_EQ(flyouts->Count(), 0u);
    const size_t children = layer.Object()->ChildCount();
    for (size_t i = 0; i < children; ++i) {
        EXPECT_FALSE(layer.Object()->Child(i)->ActiveSelf()) << "a warmed label waits hidden";
    }
    // Half a second up, then a quarter fading; another with the options' second and no fade.
    flyouts->Spawn(500, {100, 300}, false, false, FlyoutLook{.textScale = 1.5f, .lifeTime = 0.5f, .fadeOut = 0.25f});
    flyouts->Spawn(20, {300, 300}, false, false);
    flyouts->WarmUp(4);
    EXPECT_EQ(layer.Object()->ChildCount(), children) << "the burst made no labels, and a smaller warm-up none";
    const auto alphaOf = [&](const std::string& text) {
        for (size_t i = 0; i < layer.Object()->ChildCount(); ++i) {
            tivra::SceneObject* o = layer.Object()->Child(i);
            if (auto* label = o->GetComponent<tivra::Label>(); label && o->ActiveSelf() && label->Text() == text) {
                return label->color.a;
            }
        }
        return -1.0f;
    };
    Step(27);  // 0.45 s
    EXPECT_FLOAT_EQ(alphaOf("+500"), 1);
    Step(12);  // 0.65 s: 0.15 s into its fade
    EXPECT_NEAR(alphaOf("+500"), 0.4f, 0.05f);
    EXPECT_FLOAT_EQ(alphaOf("+20"), 1);
    Step(7);  // past 0.75 s
    EXPECT_EQ(alphaOf("+500"), -1) << "gone once faded";
    EXPECT_EQ(flyouts->Count(), 1u);
    Step(16);  // past the options' second
    EXPECT_TRUE(flyouts->Empty());
    EXPECT_EQ(flyouts->Pooled(), 16u);
}

// Eight cards side by side each win their points at once (FreeCell's deal): spread, the row of fly-outs
// staggers so that no two texts run into each other, and every point still arrives.
TEST_F(ScreensTest, ARowOfFlyoutsWonAtOnceStaggersClearOfEachOther) {
    tivra::Ui layer = Canvas().Child("Flyouts");
    layer.Rect().Stretch();
    auto flyouts = layer.Add<ScoreFlyouts>();
    flyouts->options.mergeWindow = 0;
    flyouts->options.spread = true;
    int given = 0;
    flyouts->arrive = [&](int points) { given += points; };
    for (int column = 0; column < 8; ++column) {
        flyouts->Spawn(50, {40 + 67.0f * float(column), 600}, true);
    }
    ASSERT_EQ(flyouts->Count(), 8u);
    struct Shown {
        tivra::Vec2 at, size;
    };
    std::vector<Shown> shown;
    for (size_t i = 0; i < layer.Object()->ChildCount(); ++i) {
        tivra::SceneObject* o = layer.Object()->Child(i);
        auto* label = o->GetComponent<tivra::Label>();
        if (label && o->ActiveInHierarchy()) {
            shown.push_back({o->GetComponent<tivra::RectTransform>()->anchoredPosition,
                             {label->PreferredSize(0).x, label->style.size}});
        }
    }
    ASSERT_EQ(shown.size(), 8u);
    for (size_t a = 0; a < shown.size(); ++a) {
        EXPECT_NEAR(shown[a].at.y, 600, 2 * flyouts->options.textSize) << "column " << a << " keeps near its card";
        for (size_t b = a + 1; b < shown.size(); ++b) {
            const tivra::Vec2 d = shown[a].at - shown[b].at;
            // Side by side they keep at least a quarter of a line apart, or they read as one number.
            const bool covers = std::abs(d.x) < (shown[a].size.x + shown[b].size.x) / 2 + shown[a].size.y / 4 &&
                                std::abs(d.y) < (shown[a].size.y + shown[b].size.y) / 2 - 0.5f;
            EXPECT_FALSE(covers) << "columns " << a << " and " << b;
        }
    }
    Step(90);
    EXPECT_TRUE(flyouts->Empty());
    EXPECT_EQ(given, 400);

    // Without the option the fly-outs stand where they were won, as every other game has them.
    flyouts->options.spread = false;
    flyouts->Spawn(50, {100, 600}, true);
    flyouts->Spawn(50, {130, 600}, true);
    for (size_t i = 0; i < layer.Object()->ChildCount(); ++i) {
        if (tivra::SceneObject* o = layer.Object()->Child(i); o->ActiveInHierarchy()) {
            EXPECT_FLOAT_EQ(o->GetComponent<tivra::RectTransform>()->anchoredPosition.y, 600);
        }
    }
}

// How the card games hand a move's points to the score: through the fly-outs while there are some, straight to
// the score without them, and nothing more to the score once the game has ended.
TEST_F(ScreensTest, PointsReachTheScoreThroughTheFlyoutsUntilTheGameEnds) {
    struct Case {
        const char* what;
        bool layer;
        int points;
        PointsFlyoutOptions options;
        int target;
        size_t flying;
        int given;
    };
    const Case cases[] = {
        {"with fly-outs the points fly", true, 10, {}, 0, 1, 0},
        {"reduced effects count at once", true, 10, {.flies = false}, 0, 1, 10},
        {"no points, no fly-out", true, 0, {}, 0, 0, 0},
        {"without fly-outs the score takes them", false, 10, {}, 10, 0, 0},
        {"an ended game takes no more", false, 10, {.ended = true}, 0, 0, 0},
        {"an ended game shows none", true, 10, {.ended = true}, 0, 0, 0},
        {"an ended game may still show them, unflown", true, -20, {.ended = true, .showWhenEnded = true}, 0, 1, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tivra::Ui root = Canvas().Child("Case");
        auto score = root.Child("Score").Add<ScoreDisplay>();
        tivra::Ref<ScoreFlyouts> flyouts;
        int given = 0;
        if (c.layer) {
            flyouts = root.Child("Flyouts").Add<ScoreFlyouts>();
            flyouts->arrive = [&](int points) { given += points; };
        }
        FlyPointsToScore(flyouts, score, c.points, {100, 300}, c.options);
        EXPECT_EQ(score->Target(), c.target);
        EXPECT_EQ(flyouts ? flyouts->Count() : 0u, c.flying);
        EXPECT_EQ(given, c.given);
        tivra::Destroy(root.Object());
        Step(1);
    }
}

// The chosen option stands larger than the others and takes no tap, yet does not look grey; a tap on another
// chooses it (and only then reports), and its press leaves it at the chosen size. A negative option chooses none.
TEST_F(ScreensTest, AChosenOptionStandsLargerAndTakesNoTap) {
    SelectionSet* set = SelectionSet::Build(Canvas(), {"Classic", "Large", "Bold"}, 200);
    std::vector<int> changes;
    set->onChanged = [&changes](int option) { changes.push_back(option); };
    auto scaleOf = [set](size_t i) { return set->frames[i]->Owner().LocalScale().x; };
    set->Select(1, false);
    Step(2);
    EXPECT_FLOAT_EQ(scaleOf(1), set->chosenScale);
    EXPECT_FLOAT_EQ(scaleOf(0), 1);
    EXPECT_FALSE(set->options[1]->IsInteractable());
    EXPECT_FALSE(set->options[1]->LooksDisabled());
    EXPECT_TRUE(set->options[0]->IsInteractable());
    // A press and click on the first, as the event system delivers them.
    tivra::PointerEvent press;
    set->options[0]->OnPointerDown(press);
    Step(3);
    set->options[0]->OnPointerUp(press);
    set->options[0]->OnPointerClick(press);
    Step(30);
    EXPECT_EQ(changes, std::vector<int>{0});
    EXPECT_EQ(set->Selected(), 0);
    EXPECT_FLOAT_EQ(scaleOf(0), set->chosenScale);
    EXPECT_FLOAT_EQ(scaleOf(1), 1);
    EXPECT_TRUE(set->options[1]->IsInteractable());
    set->Select(-1);
    EXPECT_EQ(set->Selected(), -1);
    EXPECT_EQ(changes.size(), 1u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(scaleOf(i), 1) << i;
        EXPECT_TRUE(set->options[i]->IsInteractable()) << i;
    }
}

TEST_F(ScreensTest, QuickeningFireworksComeSoonerTheMoreAreStillToCome) {
    tivra::Ui layer = Canvas().Child("Effects");
    layer.Rect().Stretch();
    auto fireworks = layer.Add<Fireworks>();
    fireworks->options.quickening = true;
    fireworks->options.sound = "Pop";
    fireworks->options.volleySound = "Volley";
    fireworks->playSound = Record();
    fireworks->Launch(0);
    EXPECT_TRUE(sounds.empty()) << "an empty volley is silent";
    fireworks->Launch(12);
    EXPECT_EQ(sounds, std::vector<std::string>{"Volley"});
    // With ten or more to come they follow every 0.05 s; three bursts in the first 0.15 s.
    Step(9);
    EXPECT_EQ(fireworks->Pending(), 9);
    // Then the waits stretch: 0.14 s with 9 to come ... 0.86 s before the last.
    Step(60);
    EXPECT_GT(fireworks->Pending(), 3);
    Step(300);
    EXPECT_EQ(fireworks->Pending(), 0);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Pop"), 12);
}

// A game whose canvas keeps a phone's height draws its points smaller on a squarer upright screen (3:4) than the
// family's canvas does; a popup asked to grows there to the family's size, and on the phone's own shape stays.
TEST_F(ScreensTest, APopupOfACanvasKeepingAPhonesHeightGrowsUprightToTheFamilysSize) {
    canvasObject->GetComponent<tivra::Canvas>()->matchWidthOrHeight = 1;
    tivra::Ui plain = SettingsPanel(Canvas(), "Plain");
    tivra::Ui grown = SettingsPanel(Canvas(), "Grown");
    grown.Object()->Parent()->GetComponent<FitPanel>()->uprightAsFamily = true;
    const std::pair<std::pair<int, int>, float> cases[] = {
        {{720, 960}, std::sqrt(720.0f * 960 / (540 * 1170)) / (960.0f / 1170)}, {{540, 1170}, 1.0f}};
    for (const auto& [size, growth] : cases) {
        tivra::Display::SetSize(size.first, size.second);
        for (int frame = 0; frame < 2; ++frame) {
            Step(1);
            tivra::InterfaceSystem::Layout();
        }
        EXPECT_FLOAT_EQ(plain.Object()->LocalScale().x, 1) << size.first;
        EXPECT_NEAR(grown.Object()->LocalScale().x, growth, 1e-3f) << size.first;
    }
    tivra::Display::SetSize(540, 1170);
}

// A volume line's caption reads on one line at its own size: a long one ("Drag speed") moves the sliders of its
// panel right, all of them together, where a panel of short captions keeps them where they were.
TEST_F(ScreensTest, AVolumeLinesCaptionStaysOnOneLineAndTheSlidersStandInAColumn) {
    tivra::Display::SetSize(540, 960);
    auto sliderLeft = [](const tivra::Ref<tivra::Slider>& slider) {
        return slider->Owner().GetComponent<tivra::RectTransform>()->ScreenRect().x;
    };
    auto oneLine = [](const tivra::Ref<tivra::Toggle>& toggle) {
        const tivra::SceneObject* text = toggle->Owner().Find("Label");
        const auto* label = text->GetComponent<tivra::Label>();
        const float width = text->GetComponent<tivra::RectTransform>()->Size().x;
        return tivra::MeasureText(label->Text(), label->style, width).y ==
               tivra::MeasureText(label->Text(), label->style).y;
    };
    tivra::Ref<tivra::Toggle> sound, music, drag, shortSound, shortMusic;
    tivra::Ui panel = SettingsPanel(Canvas(), "Settings");
    auto soundSlider = VolumeLine(panel, "Sound", sound);
    auto musicSlider = VolumeLine(panel, "Music", music);
    auto dragSlider = VolumeLine(panel, "Drag speed", drag);
    tivra::Ui plain = SettingsPanel(Canvas(), "Plain");
    auto plainSound = VolumeLine(plain, "Sound", shortSound);
    VolumeLine(plain, "Music", shortMusic);
    Step(2);
    tivra::InterfaceSystem::Layout();
    for (const auto* toggle : {&sound, &music, &drag, &shortSound}) {
        EXPECT_TRUE(oneLine(*toggle)) << (*toggle)->Owner().Name();
    }
    EXPECT_FLOAT_EQ(sliderLeft(soundSlider), sliderLeft(dragSlider));
    EXPECT_FLOAT_EQ(sliderLeft(musicSlider), sliderLeft(dragSlider));
    EXPECT_GT(sliderLeft(dragSlider) - panel.Object()->GetComponent<tivra::RectTransform>()->ScreenRect().x,
              sliderLeft(plainSound) - plain.Object()->GetComponent<tivra::RectTransform>()->ScreenRect().x);
    // The short captions' line is as it always was: the slider 190 points into the line.
    const tivra::RectF line =
        plainSound->Owner().Parent()->Parent()->GetComponent<tivra::RectTransform>()->ScreenRect();
    const float scale = line.width / (SettingsLook::kWidth - 2 * SettingsLook::kPadding);
    EXPECT_NEAR(sliderLeft(plainSound) - line.x, 190 * scale, 0.5f);
    tivra::Display::SetSize(540, 1170);
}

TEST_F(ScreensTest, SettingsWithoutPausesLeaveTheClockAndOfferTheGamesSwitches) {
    bool leftHanded = false, landscape = false;
    SettingSwitch left{.caption = "Left-handed",
                       .get = [&] { return leftHanded; },
                       .set = [&](bool on) { leftHanded = on; },
                       .shown = [&] { return !landscape; }};
    SettingsScreen* settings = SettingsScreen::Build(Canvas(),
                                                     {.effectsCaption = "Still background",
                                                      .effectsSwitchSound = false,
                                                      .pauses = false,
                                                      .fullEffectsKey = "BackgroundAnimationEnabled",
                                                      .resumeInMenu = "Close"},
                                                     {}, {left});
    settings->playSound = Record();
    std::vector<bool> animated;
    settings->effectsChanged = [&](bool full) { animated.push_back(full); };
    settings->gameRunning = [] { return true; };
    ASSERT_TRUE(settings->Open());
    EXPECT_EQ(settings->title->Text(), "SETTINGS") << "no pause message without pauses";
    EXPECT_EQ(settings->body->Text(), SettingsScreenOptions{}.runningBody) << "but a word that the clock runs on";
    EXPECT_FALSE(settings->clocks->ActiveSelf()) << "no clocks: the game's own stays in sight";
    auto resume = [&] { return settings->resumeButton->Owner().GetComponentInChildren<tivra::Label>()->Text(); };
    EXPECT_EQ(resume(), "Resume");
    settings->switchToggles[0]->SetIsOn(true);
    EXPECT_TRUE(leftHanded);
    EXPECT_EQ(sounds.back(), "SoundSettingsToggleOn");
    sounds.clear();
    settings->effectsToggle->SetIsOn(true);
    EXPECT_EQ(animated, std::vector<bool>{false}) << "the switch is on when the background stands still";
    EXPECT_TRUE(sounds.empty());
    settings->CloseQuietly();
    settings->gameRunning = [] { return false; };
    landscape = true;
    settings->Open();
    EXPECT_EQ(resume(), "Close");
    EXPECT_FALSE(settings->switchToggles[0]->Owner().ActiveSelf()) << "a switch its game leaves out";
}

TEST_F(ScreensTest, SettingsWithoutPausesShowTheRunningClockAGameWrites) {
    SettingsScreen* settings = SettingsScreen::Build(Canvas(), {.pauses = false, .runningClock = true});
    bool running = true;
    settings->gameRunning = [&] { return running; };
    ASSERT_TRUE(settings->Open());
    ASSERT_TRUE(settings->clocks->ActiveSelf()) << "the game's clock on the panel during a game";
    settings->gameClock->SetText("2:41");
    Step(3);
    EXPECT_EQ(settings->gameClock->Text(), "2:41") << "the screen leaves the text the game writes";
    EXPECT_FALSE(settings->pauseClock->Owner().ActiveInHierarchy()) << "no pause time where nothing pauses";
    settings->CloseQuietly();
    running = false;
    settings->Open();
    EXPECT_FALSE(settings->clocks->ActiveSelf()) << "out of a game there is no clock";
}

// A clock of a game's own, not the framework's, as the screen reads it.
struct OwnClock : SettingsClock {
    bool paused = false;
    float gameLeft = 95, pauseLeft = 20;
    int pausesLeft = 3, pauses = 0, resumes = 0;
    bool IsPaused() const override { return paused; }
    float GameTimeLeft() const override { return gameLeft; }
    float PauseTimeLeft() const override { return pauseLeft; }
    int PausesLeft() const override { return pausesLeft; }
    void Pause() override {
        ++pauses;
        paused = pausesLeft > 0;
        pausesLeft = std::max(0, pausesLeft - 1);
    }
    void Resume() override {
        ++resumes;
        paused = false;
    }
};

TEST_F(ScreensTest, SettingsPauseAndShowAClockTheGamePassesInItsOptions) {
    OwnClock own;
    bool exists = false;
    SettingsScreen* settings =
        SettingsScreen::Build(Canvas(), {.clock = [&]() -> SettingsClock* { return exists ? &own : nullptr; }});
    bool framework = false;
    settings->clock = [&] {
        framework = true;
        return static_cast<TivProto::ProtoTimer*>(nullptr);
    };
    settings->gameRunning = [] { return true; };
    settings->pauseLimit = [] { return 3; };
    ASSERT_TRUE(settings->Open());
    EXPECT_EQ(settings->title->Text(), "SETTINGS") << "no clock yet: nothing to pause";
    settings->CloseQuietly();
    EXPECT_EQ(own.resumes, 0);

    exists = true;
    ASSERT_TRUE(settings->Open());
    EXPECT_EQ(own.pauses, 1) << "an opening spends a pause";
    EXPECT_EQ(settings->title->Text(), "PAUSES REMAINING: 2/3");
    EXPECT_EQ(settings->body->Text(), SettingsScreen::kPausedBody);
    EXPECT_EQ(settings->gameClock->Text(), GameTimerDisplay::Text(95));
    EXPECT_EQ(settings->pauseClock->Text(), GameTimerDisplay::Text(20));
    EXPECT_EQ(settings->gameClock->color, settings->options.clockFrozen);
    own.pauseLeft = 0;  // the pause runs out while the screen stands open
    own.gameLeft = 80;
    Step(1);
    EXPECT_EQ(settings->title->Text(), "GAME <b>NOT</b> PAUSED");
    EXPECT_EQ(settings->body->Text(), SettingsScreen::kNotPausedBody);
    EXPECT_EQ(settings->gameClock->Text(), GameTimerDisplay::Text(80));
    EXPECT_EQ(settings->pauseClock->Text(), GameTimerDisplay::Text(0));
    EXPECT_EQ(settings->gameClock->color, settings->options.clockRunning);
    settings->Close();
    EXPECT_EQ(own.resumes, 1) << "closing resumes the game's clock";
    EXPECT_FALSE(framework) << "the game's own clock stands in for the framework's";
}

// A game may write its pause clock in its own words while the game clock keeps the timer's.
TEST_F(ScreensTest, SettingsMayWriteThePauseClockInTheGamesOwnWords) {
    OwnClock own;
    own.pauseLeft = 12.345f;
    SettingsScreen* settings = SettingsScreen::Build(
        Canvas(), {.clock = [&]() -> SettingsClock* { return &own; },
                   .pauseClockText = [](float s) { return tivra::Format("{0}s Remaining", int(s * 10)); }});
    settings->gameRunning = [] { return true; };
    ASSERT_TRUE(settings->Open());
    Step(1);
    EXPECT_EQ(settings->pauseClock->Text(), "123s Remaining");
    EXPECT_EQ(settings->gameClock->Text(), GameTimerDisplay::Text(95));
    settings->CloseQuietly();
}

// A game may show one clock at a time: the pause clock while the pause runs, then the game clock alone.
TEST_F(ScreensTest, SettingsShowBothClocksOrOneAtATime) {
    for (const bool one : {false, true}) {
        SCOPED_TRACE(one ? "one clock" : "both clocks");
        OwnClock own;
        SettingsScreen* settings =
            SettingsScreen::Build(Canvas(), {.oneClock = one, .clock = [&]() -> SettingsClock* { return &own; }});
        settings->gameRunning = [] { return true; };
        ASSERT_TRUE(settings->Open());
        Step(1);
        EXPECT_TRUE(settings->pauseClock->Owner().ActiveInHierarchy());
        EXPECT_EQ(settings->gameClock->Owner().ActiveInHierarchy(), !one);
        own.pauseLeft = 0;
        Step(1);
        EXPECT_TRUE(settings->gameClock->Owner().ActiveInHierarchy());
        EXPECT_EQ(settings->pauseClock->Owner().ActiveInHierarchy(), !one);
        EXPECT_EQ(settings->gameClock->Text(), GameTimerDisplay::Text(own.gameLeft));
        settings->CloseQuietly();
    }
}

TEST_F(ScreensTest, PagerTurnsPagesAndItsLastButtonPlays) {
    HowToPlayPager* pager = HowToPlayPager::Build(Canvas());
    pager->playSound = Record();
    EXPECT_FALSE(pager->Open()) << "no pages, nothing to open";
    pager->AddPage("ONE", "first");
    pager->AddPage("TWO", "second");
    int closed = 0, played = 0;
    pager->onPlay = [&] { played += 1; };
    // Each closing tells whether the last page's button closed it.
    std::vector<bool> hiddenByPlay;
    pager->onHidden = [&] { hiddenByPlay.push_back(pager->ClosingByPlay()); };
    ASSERT_TRUE(pager->Open());
    auto caption = [&] { return pager->nextButton->Owner().GetComponentInChildren<tivra::Label>()->Text(); };
    EXPECT_EQ(pager->Page(), 0);
    EXPECT_FALSE(pager->previousButton->interactable);
    EXPECT_EQ(caption(), "Next");
    pager->Next();
    EXPECT_EQ(pager->Page(), 1);
    EXPECT_TRUE(pager->pages[1]->ActiveSelf());
    EXPECT_FALSE(pager->pages[0]->ActiveSelf());
    EXPECT_EQ(caption(), "PLAY");
    pager->Next();
    EXPECT_FALSE(pager->IsOpen());
    EXPECT_EQ(played, 1);
    // Opened with a close action, the pages hand over to it alone, once, however they close.
    ASSERT_TRUE(pager->Open([&] { closed += 1; }));
    EXPECT_EQ(pager->Page(), 0) << "it opens on the first page";
    pager->Next();
    pager->Next();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(played, 1);
    ASSERT_TRUE(pager->Open([&] { closed += 1; }));
    pager->Close();
    pager->Close();
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(hiddenByPlay, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(pager->ClosingByPlay());
    // Another rule set: the pages and their pips are made anew.
    pager->ClearPages();
    EXPECT_EQ(pager->PageCount(), 0);
    pager->AddPage("ONLY", "one page");
    EXPECT_EQ(pager->pips.size(), 1u);
    ASSERT_TRUE(pager->Open());
    EXPECT_EQ(caption(), "PLAY") << "a single page plays at once";
    EXPECT_FALSE(pager->previousButton->interactable);
    EXPECT_TRUE(pager->previousButton->Owner().ActiveSelf()) << "shown, refusing presses";
}

// A rules page's moving picture in one call: its lesson plays on the page's own animator, looped and on real time,
// from when the page shows; a clip that cannot be read leaves the lesson in sight.
TEST_F(ScreensTest, APagesLessonPlaysLoopedOnRealTimeWhileThePageShows) {
    HowToPlayPager* pager = HowToPlayPager::Build(Canvas());
    tivra::Ui first = pager->AddPage("ONE", "first");
    pager->AddPage("TWO", "second");
    tivra::AnimationClip lesson;
    lesson.length = 2;
    lesson.Track("", tivra::AnimatedProperty::ScaleX, tivra::AnimationCurve::Linear(0, 1, 2, 2));
    HelpPageVideo* video = HelpPageVideo::PlayLesson(first, lesson, {200, 120}, "no_such_clip.mp4", {});
    ASSERT_TRUE(video && video->animator);
    tivra::Animator& animator = *video->animator;
    tivra::Time::SetTimeScale(0);
    Step(30);
    EXPECT_FLOAT_EQ(first.Object()->LocalScale().x, 1) << "still until its page shows";
    ASSERT_TRUE(pager->Open());
    Step(60);
    EXPECT_TRUE(animator.IsInState("Play"));
    EXPECT_NEAR(first.Object()->LocalScale().x, 1.5f, 0.05f) << "a second in, with the game's time stopped";
    Step(90);
    EXPECT_NEAR(first.Object()->LocalScale().x, 1.25f, 0.05f) << "round again after two seconds";
    EXPECT_FALSE(video->VideoShowing());
    tivra::Time::SetTimeScale(1);
}

TEST_F(ScreensTest, APagerReportsEachVisitWithEveryPagesViewsAndTime) {
    HowToPlayPager* pager = HowToPlayPager::Build(Canvas());
    for (const char* title : {"One", "Two", "Three"}) {
        pager->AddPage(title, "");
    }
    std::vector<PagerVisit> visits;
    pager->onVisitEnded = [&](const PagerVisit& v) { visits.push_back(v); };
    ASSERT_TRUE(pager->Open());
    Step(30);
    pager->Next();
    Step(180);  // 3 s on the second page
    pager->Previous();
    Step(60);
    pager->Previous();  // refused on the first page: no new view
    pager->Next();
    Step(30);
    EXPECT_TRUE(visits.empty()) << "reported once, as it closes";
    pager->Close();
    ASSERT_EQ(visits.size(), 1u);
    const PagerVisit& v = visits[0];
    EXPECT_EQ(v.views, (std::vector<int>{2, 2, 0}));
    ASSERT_EQ(v.pageSeconds.size(), 3u);
    EXPECT_NEAR(v.pageSeconds[0], 1.5, 0.05);
    EXPECT_NEAR(v.pageSeconds[1], 3.5, 0.05);
    EXPECT_EQ(v.pageSeconds[2], 0);
    EXPECT_NEAR(v.seconds, 5, 0.05);

    // The next visit counts afresh, and closing a closed pager reports nothing.
    ASSERT_TRUE(pager->Open());
    Step(60);
    pager->CloseQuietly();
    pager->CloseQuietly();
    ASSERT_EQ(visits.size(), 2u);
    EXPECT_EQ(visits[1].views, (std::vector<int>{1, 0, 0}));
    EXPECT_NEAR(visits[1].pageSeconds[0], 1, 0.05);
}

TEST_F(ScreensTest, APagerGivenADragDistanceTurnsOnAnyLongEnoughDrag) {
    HowToPlayPager* pager = HowToPlayPager::Build(Canvas(), {.swipeDragPixels = 30});
    for (const char* title : {"One", "Two"}) {
        pager->AddPage(title, "");
    }
    ASSERT_TRUE(pager->Open());
    auto drag = [&](float fromX, float toX, float toY, int frames) {
        tivra::PointerEvent down;
        down.position = {fromX, 300};
        pager->OnPointerDown(down);
        Step(frames);
        tivra::PointerEvent up;
        up.position = {toX, toY};
        pager->OnPointerUp(up);
    };
    drag(300, 275, 300, 2);  // 25 pixels: too short
    EXPECT_EQ(pager->Page(), 0);
    drag(300, 269, 380, 90);  // 31 pixels to the left, slow and steep: still a page
    EXPECT_EQ(pager->Page(), 1);
    drag(200, 230, 300, 2);  // 30 to the right: back
    EXPECT_EQ(pager->Page(), 0);
}

TEST_F(ScreensTest, APagerThatLeavesSwipesToItsGameTurnsOnNone) {
    HowToPlayPager* pager = HowToPlayPager::Build(Canvas(), {.swipeDragPixels = 30, .turnsOnSwipe = false});
    for (const char* title : {"One", "Two"}) {
        pager->AddPage(title, "");
    }
    ASSERT_TRUE(pager->Open());
    tivra::PointerEvent down;
    down.position = {300, 300};
    pager->OnPointerDown(down);
    tivra::PointerEvent up;
    up.position = {200, 300};
    pager->OnPointerUp(up);
    EXPECT_EQ(pager->Page(), 0);
    pager->Next();
    EXPECT_EQ(pager->Page(), 1) << "its buttons still turn";
}

// With the last page's button on every page it closes from any page (its close action, else onPlay, runs once) and
// Next stops at the last page; turned off again, the last page's Next plays as before.
TEST_F(ScreensTest, APagerMayOfferItsLastButtonOnEveryPage) {
    HowToPlayPager* pager = HowToPlayPager::Build(Canvas(), {.last = "CLOSE", .lastOnEveryPage = true});
    int played = 0;
    pager->onPlay = [&] { ++played; };
    pager->AddPage("ONE", "first");
    pager->AddPage("TWO", "second");
    ASSERT_TRUE(pager->Open());
    auto caption = [](const tivra::Ref<tivra::Button>& b) {
        return b->Owner().GetComponentInChildren<tivra::Label>(true)->Text();
    };
    EXPECT_TRUE(pager->playButton->Owner().ActiveInHierarchy());
    EXPECT_EQ(caption(pager->playButton), "CLOSE");
    EXPECT_EQ(caption(pager->nextButton), "Next");
    pager->Next();
    EXPECT_EQ(caption(pager->nextButton), "Next");
    EXPECT_FALSE(pager->nextButton->interactable);
    pager->Next();
    EXPECT_TRUE(pager->IsOpen()) << "Next at the last page neither closes nor plays";
    pager->ShowPage(0);
    pager->playButton->onClick.Raise();
    EXPECT_FALSE(pager->IsOpen());
    EXPECT_EQ(played, 1);
    int closed = 0;
    ASSERT_TRUE(pager->Open([&] { ++closed; }));
    pager->playButton->onClick.Raise();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(played, 1) << "an opening with a close action does not play";
    pager->options.lastOnEveryPage = false;
    ASSERT_TRUE(pager->Open());
    EXPECT_FALSE(pager->playButton->Owner().ActiveInHierarchy());
    pager->Next();
    EXPECT_EQ(caption(pager->nextButton), "CLOSE");
    EXPECT_TRUE(pager->nextButton->interactable);
    pager->Next();
    EXPECT_EQ(played, 2);
}

TEST_F(ScreensTest, APagerMayHideItsBackButtonOnTheFirstPage) {
    HowToPlayPager* pager = HowToPlayPager::Build(Canvas(), {.hidePreviousOnFirstPage = true});
    pager->AddPage("ONE", "first");
    pager->AddPage("TWO", "second");
    ASSERT_TRUE(pager->Open());
    EXPECT_FALSE(pager->previousButton->Owner().ActiveSelf());
    pager->Next();
    EXPECT_TRUE(pager->previousButton->Owner().ActiveSelf());
    EXPECT_TRUE(pager->previousButton->interactable);
    pager->Previous();
    EXPECT_FALSE(pager->previousButton->Owner().ActiveSelf());
}

// A pager may close on its dimmed backdrop: a tap beside the box closes it as the corner button does, while a tap on
// the box, a press that ends beside it, or a swipe beside it does not; without the option the backdrop does nothing.
TEST_F(ScreensTest, APagerMayCloseOnATapBesideItsBox) {
    for (const bool option : {true, false}) {
        SCOPED_TRACE(option ? "closes on its backdrop" : "the default");
        HowToPlayPager* pager = HowToPlayPager::Build(Canvas(), {.closeOnBackdrop = option});
        pager->AddPage("ONE", "first");
        pager->AddPage("TWO", "second");
        int closes = 0;
        tivra::Display::SetSize(540, 1170);
        ASSERT_TRUE(pager->Open([&closes] { ++closes; }));
        tivra::InterfaceSystem::Layout();
        Step(2);
        const auto* boxRect = pager->panel->GetComponent<tivra::RectTransform>();
        const tivra::RectF box = boxRect->ScreenRect();
        const tivra::RectF screen = pager->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::Vec2 inside = box.Center();
        // The middle of the dimmed band under the box, or over it.
        tivra::Vec2 beside{box.Center().x, (screen.Min().y + box.Min().y) / 2};
        if (boxRect->ContainsScreenPoint(beside)) {
            beside.y = (box.Max().y + screen.Max().y) / 2;
        }
        ASSERT_FALSE(boxRect->ContainsScreenPoint(beside));
        ASSERT_TRUE(screen.Contains(beside));
        auto touch = [&](tivra::Vec2 from, tivra::Vec2 to) {
            tivra::PointerEvent down;
            down.position = from;
            pager->OnPointerDown(down);
            Step(2);
            tivra::PointerEvent up;
            up.position = to;
            pager->OnPointerUp(up);
        };
        touch(inside, inside);
        touch(beside, inside);
        touch(inside, beside);
        EXPECT_TRUE(pager->IsOpen());
        touch(beside, beside + tivra::Vec2(0, 200));  // a swipe down beside the box is no tap either
        EXPECT_TRUE(pager->IsOpen());
        touch(beside, beside);
        EXPECT_EQ(pager->IsOpen(), !option);
        EXPECT_EQ(closes, option ? 1 : 0);
        pager->CloseQuietly();
    }
}

// A pager that turns round: past the last page the first, before the first the last; nothing plays or closes but
// the corner button, and a single page stays put.
TEST_F(ScreensTest, APagerMayTurnRoundAtBothEnds) {
    HowToPlayPager* pager = HowToPlayPager::Build(Canvas(), {.wrap = true});
    int played = 0;
    pager->onPlay = [&] { ++played; };
    pager->AddPage("ONE", "first");
    pager->AddPage("TWO", "second");
    pager->AddPage("THREE", "third");
    ASSERT_TRUE(pager->Open());
    EXPECT_TRUE(pager->previousButton->interactable);
    pager->Previous();
    EXPECT_EQ(pager->Page(), 2);
    EXPECT_EQ(pager->nextButton->Owner().GetComponentInChildren<tivra::Label>(true)->Text(), "Next");
    pager->Next();
    EXPECT_EQ(pager->Page(), 0);
    EXPECT_TRUE(pager->IsOpen());
    EXPECT_EQ(played, 0);
    pager->ClearPages();
    pager->AddPage("ONLY", "alone");
    pager->ShowPage(0);
    std::vector<std::string> sounds;
    pager->playSound = [&sounds](const char* key) { sounds.emplace_back(key); };
    pager->Next();
    pager->Previous();
    EXPECT_EQ(pager->Page(), 0);
    EXPECT_TRUE(pager->IsOpen());
    EXPECT_TRUE(sounds.empty()) << "a single page turns nowhere, and clicks for nothing";
}

// Sliding pages come in from the side they are turned from and settle; every new page is told, an opening again on
// the page shown last is not.
TEST_F(ScreensTest, APagerMaySlideItsPagesInAndTellsWhenOneIsShown) {
    HowToPlayPager* pager = HowToPlayPager::Build(Canvas(), {.slideIn = true});
    std::vector<int> shown;
    pager->onPageShown = [&](int page) { shown.push_back(page); };
    pager->AddPage("ONE", "first");
    pager->AddPage("TWO", "second");
    auto offset = [&](int page) {
        return pager->pages[size_t(page)]->GetComponent<tivra::RectTransform>()->anchoredPosition.x;
    };
    ASSERT_TRUE(pager->Open());
    EXPECT_EQ(shown, std::vector<int>({0}));
    pager->Next();
    EXPECT_GT(offset(1), 0) << "the next page comes from the right";
    Step(30);
    EXPECT_FLOAT_EQ(offset(1), 0);
    pager->Previous();
    EXPECT_LT(offset(0), 0) << "the page before comes from the left";
    Step(30);
    pager->CloseQuietly();
    ASSERT_TRUE(pager->Open());
    EXPECT_EQ(shown, std::vector<int>({0, 1, 0})) << "opened again on the page shown last";
}

TEST_F(ScreensTest, PagerShrinksToFitALowScreenAndNeverGrows) {
    HowToPlayPager* pager = HowToPlayPager::Build(Canvas());
    pager->AddPage("ONE", "first");
    tivra::SceneObject* panel = pager->panel.TryGet();
    ASSERT_NE(panel, nullptr);
    auto* screen = pager->Owner().GetComponent<tivra::RectTransform>();
    struct Case {
        int width, height;
        bool shrinks;
    };
    for (Case c : {Case{1280, 720, true}, Case{1170, 540, true}, Case{540, 1170, false}}) {
        tivra::Display::SetSize(c.width, c.height);
        ASSERT_TRUE(pager->Open());
        tivra::InterfaceSystem::Layout();
        Step(2);
        const float scale = panel->LocalScale().y;
        const float shown = panel->GetComponent<tivra::RectTransform>()->Rect().height * scale;
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_LE(shown, screen->Rect().height) << "the title and the close button stay on the screen";
        EXPECT_LE(panel->GetComponent<tivra::RectTransform>()->Rect().width * scale, screen->Rect().width);
        if (c.shrinks) {
            EXPECT_LT(scale, 1);
        } else {
            EXPECT_FLOAT_EQ(scale, 1) << "a tall screen shows it at its size";
        }
        pager->CloseQuietly();
    }
    tivra::Display::SetSize(540, 1170);
}

// The pause screen with every line shown, and the end-game question: on a narrow, a low and a tall screen each lies
// whole on the screen, and the question's buttons lie inside its panel.
TEST_F(ScreensTest, SettingsAndTheEndGameQuestionStayWholeOnANarrowOrALowScreen) {
    SettingChoice layout{.caption = "Layout", .values = {"Portrait", "Landscape"}};
    SettingsScreen* settings = SettingsScreen::Build(Canvas(), {.reducedEffectsSwitch = false}, {layout});
    settings->gameRunning = [] { return true; };
    ConfirmPopup* question = ConfirmPopup::Build(
        Canvas(), {.text = "Your score counts as it stands, with the time bonus for the sequences you completed."});
    auto inside = [](tivra::RectF inner, tivra::RectF outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.XMax() <= outer.XMax() + 0.5f &&
               inner.YMax() <= outer.YMax() + 0.5f;
    };
    auto rect = [](tivra::SceneObject& o) { return o.GetComponent<tivra::RectTransform>()->ScreenRect(); };
    // Below 0: the panel is shrunk to fit; 0: shown at its size; above 0: at its size or larger (two columns fit).
    struct Case {
        int width, height;
        int scale;
    };
    for (Case c : {Case{330, 1290, -1}, Case{1170, 540, 1}, Case{540, 1170, 0}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        tivra::Display::SetSize(c.width, c.height);
        const tivra::RectF screen{0, 0, float(c.width), float(c.height)};
        ASSERT_TRUE(settings->Open());
        question->Open();
        for (int i = 0; i < 3; ++i) {
            tivra::InterfaceSystem::Layout();
            Step(1);
        }
        tivra::InterfaceSystem::Layout();
        tivra::SceneObject& panel = *settings->panel.TryGet();
        EXPECT_TRUE(inside(rect(panel), screen)) << "the pause panel runs off the screen";
        tivra::SceneObject& asked = *question->confirmButton->Owner().Parent();
        EXPECT_TRUE(inside(rect(asked), screen));
        EXPECT_TRUE(inside(rect(question->cancelButton->Owner()), rect(asked))) << "Keep Playing falls out";
        EXPECT_TRUE(inside(rect(question->confirmButton->Owner()), rect(asked)));
        if (c.scale < 0) {
            EXPECT_LT(panel.LocalScale().x, 1);
        } else if (c.scale > 0) {
            EXPECT_GE(panel.LocalScale().x, 1) << "side by side the columns fit a low screen";
        } else {
            EXPECT_FLOAT_EQ(panel.LocalScale().x, 1) << "a tall screen shows it at its size";
        }
        settings->CloseQuietly();
        question->Close();
    }
    tivra::Display::SetSize(540, 1170);
}

// A tall card on a screen too low for the column (3:4): the title, the card and SUBMIT stand smaller, apart and whole;
// on a tall screen at their size.
TEST_F(ScreensTest, EndScreenKeepsItsTitleCardAndSubmitApartOnALowScreen) {
    EndScreen* end = EndScreen::Build(Canvas(), {.rows = {"One", "Two", "Three", "Four"}, .size = {470, 716}});
    end->Owner().SetActive(true);
    auto rect = [&](const char* name) {
        return end->Owner().Find(name)->GetComponent<tivra::RectTransform>()->ScreenRect();
    };
    for (auto [width, height] : {std::pair{720, 960}, std::pair{540, 960}, std::pair{540, 1170}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        tivra::Display::SetSize(width, height);
        for (int i = 0; i < 3; ++i) {
            tivra::InterfaceSystem::Layout();
            Step(1);
        }
        tivra::InterfaceSystem::Layout();
        const tivra::RectF title = rect("TitleSpot"), card = rect("Card"), submit = rect("SubmitSpot");
        EXPECT_GE(card.y, submit.YMax()) << "SUBMIT lies on the card";
        EXPECT_LE(title.YMax(), float(height) + 0.5f) << "the title is cut at the top";
        EXPECT_GE(submit.y, 0);
        if (height == 1170) {
            EXPECT_FLOAT_EQ(end->Owner().Find("Card")->LocalScale().x, 1);
        }
    }
    tivra::Display::SetSize(540, 1170);
}

// A new best's badge adds a line to a card already full: the card grows to hold every line, and the column is
// fitted again so that SUBMIT stays clear of it and the title whole, in a wide window too (the column as it is, no
// landscape layout); without the badge it is as built.
TEST_F(ScreensTest, EndScreenGrowsAFullCardForANewBestsBadgeAndKeepsSubmitClearOfIt) {
    EndScreen* end = EndScreen::Build(
        Canvas(), {.rows = {"One", "Two", "Three", "Four", "Five", "Six"}, .submit = "CONTINUE", .size = {480, 780}});
    end->Owner().SetActive(true);
    auto rect = [&](tivra::SceneObject* object) { return object->GetComponent<tivra::RectTransform>()->ScreenRect(); };
    tivra::SceneObject* card = end->Owner().Find("Card");
    tivra::SceneObject* lastLine = end->lifetimeBest->Owner().Parent();
    for (bool badge : {true, false}) {
        end->badge->SetActive(badge);
        for (auto [width, height] :
             {std::pair{540, 960}, std::pair{540, 1260}, std::pair{720, 960}, std::pair{1170, 540}}) {
            SCOPED_TRACE(testing::Message() << width << "x" << height << (badge ? " with the badge" : ""));
            tivra::Display::SetSize(width, height);
            for (int i = 0; i < 3; ++i) {
                tivra::InterfaceSystem::Layout();
                Step(1);
            }
            tivra::InterfaceSystem::Layout();
            const tivra::RectF box = rect(card), line = rect(lastLine), submit = rect(end->Owner().Find("SubmitSpot"));
            const tivra::RectF title = rect(end->Owner().Find("TitleSpot"));
            EXPECT_GE(line.y, box.y) << "the last line hangs out of the card";
            EXPECT_GE(box.y, submit.YMax()) << "CONTINUE lies on the card";
            EXPECT_LE(title.YMax(), float(height) + 0.5f) << "the title is cut at the top";
            EXPECT_EQ(card->GetComponent<tivra::RectTransform>()->sizeDelta.y > 780, badge);
        }
    }
    tivra::Display::SetSize(540, 1170);
}

// A game that sizes the card itself (two columns side by side, wider and lower than the card as built) keeps that
// size: the card grows only where its own column of lines outgrows the height the game gave it.
TEST_F(ScreensTest, EndScreenKeepsTheCardSizeItsGameGivesIt) {
    EndScreen* end = EndScreen::Build(Canvas(), {.rows = {"One", "Two", "Three"}, .size = {480, 780}});
    end->Owner().SetActive(true);
    tivra::SceneObject* card = end->Owner().Find("Card");
    auto* cardRect = card->GetComponent<tivra::RectTransform>();
    auto settle = [&] {
        for (int i = 0; i < 3; ++i) {
            tivra::InterfaceSystem::Layout();
            Step(1);
        }
    };
    tivra::Display::SetSize(1170, 540);
    // The game lays the card's lines out in a row of its own and gives the card the row's size.
    cardRect->sizeDelta = {900, 420};
    card->GetComponent<tivra::LayoutGroup>()->kind = tivra::LayoutGroup::Kind::Row;
    settle();
    EXPECT_EQ(cardRect->sizeDelta, tivra::Vec2(900, 420));
    // Back to its column, shorter than its lines: it grows to hold them, and gives the height up when the game sizes
    // it again.
    card->GetComponent<tivra::LayoutGroup>()->kind = tivra::LayoutGroup::Kind::Column;
    cardRect->sizeDelta = {480, 200};
    settle();
    EXPECT_GT(cardRect->sizeDelta.y, 200);
    cardRect->sizeDelta = {480, 1000};
    settle();
    EXPECT_FLOAT_EQ(cardRect->sizeDelta.y, 1000);
    tivra::Display::SetSize(540, 1170);
}

// The rows pop in in turn, a hidden row takes no turn, and the final score drops in last, faded in from nothing.
TEST_F(ScreensTest, EndScreenPopsItsRowsInThenDropsTheFinalScoreIn) {
    EndScreen* end = EndScreen::Build(Canvas(), {.rows = {"A", "B", "C"}, .popIn = true});
    end->SetRow(0, 10);
    end->SetRow(1, 0, "", false);
    end->SetRow(2, 30);
    end->SetFinal(40);
    auto row = [end](size_t i) { return end->values[i]->Owner().Parent(); };
    tivra::SceneObject* final = end->finalValue->Owner().Parent();
    end->Show();
    EXPECT_FLOAT_EQ(row(0)->LocalScale().x, 0);
    EXPECT_FLOAT_EQ(row(2)->LocalScale().x, 0);
    EXPECT_FLOAT_EQ(final->LocalScale().x, 3);
    Step(3);  // 0.05 s: the first row has begun, the next listed one (C, the hidden B skipped) only now
    EXPECT_GT(row(0)->LocalScale().x, 0);
    EXPECT_NEAR(row(2)->LocalScale().x, 0, 0.01f);
    // Two rows and the final score: the final one waits (3 + 1) x 0.05 + 0.1 s.
    Step(13);
    EXPECT_FLOAT_EQ(final->GetComponent<tivra::CanvasGroup>()->alpha, 0);
    EXPECT_FLOAT_EQ(final->LocalScale().x, 3);
    Step(60);
    for (tivra::SceneObject* o : {row(0), row(2), end->dailyBest->Owner().Parent(), final}) {
        EXPECT_FLOAT_EQ(o->LocalScale().x, 1) << o->Name();
    }
    EXPECT_FLOAT_EQ(final->GetComponent<tivra::CanvasGroup>()->alpha, 1);
}

TEST(EndScreenCelebration, TheRateFollowsTheScoreBetweenItsBoundsRoundedHalfToEven) {
    const EndCelebration c{.rateMin = 0, .rateMax = 5, .scoreMin = 100, .scoreMax = 200};
    const std::pair<int, int> cases[] = {{0, 0}, {100, 0}, {130, 2}, {150, 2}, {170, 4}, {200, 5}, {9000, 5}};
    for (auto [total, rate] : cases) {
        EXPECT_EQ(EndScreen::CelebrationRate(c, total), rate) << total;
    }
    // Bounds that meet divide by one point, not by nothing.
    EXPECT_EQ(EndScreen::CelebrationRate({.rateMin = 1, .rateMax = 3, .scoreMin = 50, .scoreMax = 50}, 51), 3);
}

// Sparkles rise once the final score has shown, and only with full effects.
TEST_F(ScreensTest, EndScreenSparklesOnlyWithFullEffectsOnceTheFinalScoreShows) {
    for (bool full : {true, false}) {
        EndScreen* end = EndScreen::Build(
            Canvas(), {.rows = {"A"}, .popIn = true, .celebration = {.rateMin = 20, .rateMax = 20, .scoreMax = 10}});
        end->SetRow(0, 10);
        end->SetFinal(10);
        end->Show(full);
        Step(12);  // 0.2 s: the final score has not shown yet
        EXPECT_EQ(end->Sparkles(), 0);
        Step(60);
        if (full) {
            EXPECT_GT(end->Sparkles(), 5);
        } else {
            EXPECT_EQ(end->Sparkles(), 0);
        }
        end->Owner().SetActive(false);
    }
}

// On a very tall screen SUBMIT comes up under the card rather than staying at the screen's foot; on a phone's screen
// it stays where it stood.
TEST_F(ScreensTest, EndScreenKeepsSubmitCloseUnderTheCardOnAVeryTallScreen) {
    EndScreen* end = EndScreen::Build(Canvas(), {.rows = {"One", "Two", "Three", "Four"}, .size = {470, 716}});
    end->Owner().SetActive(true);
    auto rect = [&](const char* name) {
        return end->Owner().Find(name)->GetComponent<tivra::RectTransform>()->ScreenRect();
    };
    for (auto [width, height] : {std::pair{330, 1290}, std::pair{540, 1600}, std::pair{540, 1170}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        tivra::Display::SetSize(width, height);
        for (int i = 0; i < 3; ++i) {
            tivra::InterfaceSystem::Layout();
            Step(1);
        }
        tivra::InterfaceSystem::Layout();
        const tivra::RectF card = rect("Card"), submit = rect("SubmitSpot");
        const float unit = card.height / 716;  // screen pixels to the canvas's points
        EXPECT_GE(card.y, submit.YMax()) << "SUBMIT lies on the card";
        if (height == 1170) {
            EXPECT_NEAR(submit.y, 120 * unit, 1) << "a phone's screen keeps it at the foot";
        } else {
            EXPECT_NEAR((card.y - submit.y) / unit, 200, 1) << "SUBMIT stays far below the card";
        }
        auto spot = [&](const char* name) {
            return end->Owner().Find(name)->GetComponent<tivra::RectTransform>()->anchoredPosition.y;
        };
        EXPECT_FLOAT_EQ(spot("SubmitSpot") - spot("PlayAgainSpot"), 86) << "the play-again button leaves SUBMIT";
    }
    tivra::Display::SetSize(540, 1170);
}

TEST_F(ScreensTest, AColumnFitsALowScreenWholeAndKeepsItsSizeOnATallOne) {
    tivra::Ui column = Canvas().Child("Column");
    column.At({0.5f, 0.5f}, {0, 0}, {540, 880});
    column.Add<FitHeight>()->margin = 10;
    struct Case {
        int width, height;
    };
    for (Case c : {Case{1170, 540}, Case{1280, 720}, Case{540, 1170}, Case{1170, 540}}) {
        tivra::Display::SetSize(c.width, c.height);
        tivra::InterfaceSystem::Layout();
        Step(2);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const float room = Canvas().Rect().Rect().height - 20;
        const float scale = column.Object()->LocalScale().y;
        EXPECT_FLOAT_EQ(scale, std::min(1.0f, room / 880)) << "shrunk to fit, never grown";
        EXPECT_FLOAT_EQ(column.Object()->LocalScale().x, scale) << "in proportion";
    }
    tivra::Display::SetSize(540, 1170);
}

TEST_F(ScreensTest, SettingsSlidersAndSwitchesAgree) {
    SettingsScreen* settings = SettingsScreen::Build(Canvas());
    settings->playSound = Record();
    int applied = 0;
    settings->volumesChanged = [&] { applied += 1; };
    ASSERT_TRUE(settings->Open());
    EXPECT_FALSE(settings->Open()) << "open already";
    EXPECT_EQ(settings->title->Text(), "SETTINGS") << "no game: the settings screen";
    EXPECT_FALSE(settings->endGameButton->Owner().ActiveSelf());

    settings->soundSlider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(SoundPlayer::SoundVolume, 0.4f);
    EXPECT_TRUE(settings->soundToggle->IsOn());
    settings->soundSlider->SetValue(0);
    EXPECT_EQ(SoundPlayer::SoundVolume, 0);
    EXPECT_FALSE(settings->soundToggle->IsOn()) << "a slider at 0 switches the sound off";
    settings->soundToggle->SetIsOn(true);
    EXPECT_GT(SoundPlayer::SoundVolume, 0) << "switched on, the sound has a volume again";
    EXPECT_FLOAT_EQ(settings->soundSlider->Value(), SoundPlayer::SoundVolume);
    settings->musicToggle->SetIsOn(false);
    EXPECT_EQ(SoundPlayer::MusicVolume, 0);
    EXPECT_EQ(settings->musicSlider->Value(), 0);
    EXPECT_EQ(applied, 4);
    EXPECT_EQ(sounds.back(), "SoundSettingsToggleOff");

    // Before a game the close button closes; during one it resumes.
    auto closeCaption = [&] { return settings->resumeButton->Owner().GetComponentInChildren<tivra::Label>()->Text(); };
    EXPECT_EQ(closeCaption(), "Close");
    int closed = 0;
    settings->onClosed = [&] { closed += 1; };
    settings->resumeButton->onClick.Raise();
    EXPECT_FALSE(settings->IsOpen());
    settings->Close();
    EXPECT_EQ(closed, 1);
    settings->gameRunning = [] { return true; };
    ASSERT_TRUE(settings->Open());
    EXPECT_EQ(closeCaption(), "Resume");
}

// A game may hold Resume's taps for a moment after the screen opens, or comes back from the background open, so that
// a second tap of the one that opened it does not close it at once; End Game is never held.
TEST_F(ScreensTest, SettingsMayHoldResumeForAMomentAfterOpening) {
    SettingsScreen* settings = SettingsScreen::Build(Canvas(), {.extraTimeToAbortClose = 0.4f});
    settings->gameRunning = [] { return true; };
    int ended = 0;
    settings->onEndGame = [&] { ended += 1; };
    ASSERT_TRUE(settings->Open());
    settings->resumeButton->onClick.Raise();
    EXPECT_TRUE(settings->IsOpen()) << "held just after opening";
    Step(30);
    settings->OnApplicationFocus(true);
    settings->resumeButton->onClick.Raise();
    EXPECT_TRUE(settings->IsOpen()) << "held again after coming back";
    settings->endGameButton->onClick.Raise();
    EXPECT_EQ(ended, 1) << "End Game is not held";
    Step(30);
    settings->resumeButton->onClick.Raise();
    EXPECT_FALSE(settings->IsOpen());
    // Without the option nothing is held.
    SettingsScreen* plain = SettingsScreen::Build(Canvas());
    ASSERT_TRUE(plain->Open());
    plain->resumeButton->onClick.Raise();
    EXPECT_FALSE(plain->IsOpen());
}

// A game that keeps its volumes and vibration itself: the sliders and switches follow what its own values make
// of each change, and the titles of a pause are the game's words.
TEST_F(ScreensTest, SettingsFollowTheVolumesAndVibrationAGameKeeps) {
    OwnClock own;
    own.pausesLeft = 1000;
    SettingsScreen* settings = SettingsScreen::Build(
        Canvas(), {.pausedTitle = "Game Paused", .clock = [&]() -> SettingsClock* { return &own; }});
    settings->gameRunning = [] { return true; };
    // The game's channel: muted is its own flag; unmuting at volume 0 brings it back at full volume.
    float volume = 0.6f;
    bool muted = false, vibrate = true, offered = false;
    settings->volumes = {.sound = [&] { return muted ? 0.0f : volume; },
                         .music = [] { return 1.0f; },
                         .soundChanged =
                             [&](float v) {
                                 volume = v;
                                 muted = v <= 0;
                             },
                         .musicChanged = [](float) {},
                         .soundSwitched =
                             [&](bool on) {
                                 muted = !on;
                                 if (on && volume <= 0) {
                                     volume = 1;
                                 }
                             },
                         .musicSwitched = [](bool) {}};
    settings->haptics = {
        .get = [&] { return vibrate; }, .set = [&](bool on) { vibrate = on; }, .available = [&] { return offered; }};
    ASSERT_TRUE(settings->Open());
    EXPECT_EQ(settings->title->Text(), "Game Paused");
    EXPECT_FLOAT_EQ(settings->soundSlider->Value(), 0.6f);
    EXPECT_FALSE(settings->hapticsToggle->Owner().ActiveSelf()) << "the game offers no vibration here";
    EXPECT_FALSE(settings->hapticsOffWarning->Owner().ActiveSelf());

    settings->soundToggle->SetIsOn(false);
    EXPECT_TRUE(muted);
    EXPECT_EQ(settings->soundSlider->Value(), 0) << "muted shows 0";
    EXPECT_FLOAT_EQ(volume, 0.6f) << "and keeps the volume";
    settings->soundToggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(settings->soundSlider->Value(), 0.6f) << "unmuted shows the kept volume again";
    settings->soundSlider->SetValue(0);
    EXPECT_FALSE(settings->soundToggle->IsOn()) << "a slider at 0 mutes";
    settings->soundToggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(settings->soundSlider->Value(), 1) << "unmuting at 0 comes back at full volume";

    // A slider dragged on sounds at most once in its cool-down.
    settings->options.sliderSound = "Slide";
    settings->options.sliderSoundCooldown = 0.5f;
    settings->playSound = Record();
    auto slid = [&] { return std::count(sounds.begin(), sounds.end(), std::string("Slide")); };
    Step(60);  // clear of the moves above
    settings->soundSlider->SetValue(0.3f);
    Step(18);  // 0.3 s
    settings->soundSlider->SetValue(0.35f);
    EXPECT_EQ(slid(), 1);
    Step(18);  // 0.6 s after the first
    settings->soundSlider->SetValue(0.4f);
    EXPECT_EQ(slid(), 2);
    // Counted in real time, the cool-down runs out under a pause that stops the game's clock.
    settings->options.sliderSoundRealTime = true;
    const float scale = tivra::Time::TimeScale();
    tivra::Time::SetTimeScale(0);
    Step(36);
    settings->soundSlider->SetValue(0.45f);
    EXPECT_EQ(slid(), 3);
    settings->soundSlider->SetValue(0.5f);
    EXPECT_EQ(slid(), 3);
    tivra::Time::SetTimeScale(scale);
    // Where the game asks, the bar dragged to nothing mutes in silence; the first move up from it sounds again.
    settings->options.sliderSilentAtZero = true;
    Step(36);
    settings->soundSlider->SetValue(0);
    EXPECT_FALSE(settings->soundToggle->IsOn());
    EXPECT_EQ(slid(), 3);
    settings->soundSlider->SetValue(0.2f);
    EXPECT_TRUE(settings->soundToggle->IsOn());
    EXPECT_EQ(slid(), 4);

    settings->Close();
    offered = true;
    ASSERT_TRUE(settings->Open());
    ASSERT_TRUE(settings->hapticsToggle->Owner().ActiveSelf());
    EXPECT_TRUE(settings->hapticsToggle->IsOn());
    settings->hapticsToggle->SetIsOn(false);
    EXPECT_FALSE(vibrate) << "the game keeps the switch";
}

// An SDK whose device may or may not vibrate.
struct SdkThatMayVibrate : TivProto::Tivra3PrimeTest {
    struct Motor : Tivra3PrimeAPI::Tivra3PrimeHaptics {
        bool supported = false;
        bool AreHapticsSupported() override { return supported; }
        void Initialize() override {}
        void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType) override {}
    } motor;
    Tivra3PrimeAPI::Tivra3PrimePlayerPrefStorage storage{"ScreensTest"};
    Tivra3PrimeAPI::Tivra3PrimeHaptics& GetHaptics() override { return motor; }
    Tivra3PrimeAPI::Tivra3PrimeLocalStorage& GetLocalStorage() override { return storage; }
    std::string GetBuildHash() override { return "test"; }
};

// Where the vibration switch is not offered, a game may have the line say why, a device that cannot vibrate too;
// by default that is said only where the family switched vibration off on a device that could.
TEST_F(ScreensTest, SettingsMaySayWhyAPhoneDoesNotVibrate) {
    auto sdk = std::make_shared<SdkThatMayVibrate>();
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(sdk);
    struct NoSdkAfter {
        ~NoSdkAfter() {
            Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr);
            HapticsGate::GlobalHapticsEnabled = true;
        }
    } noSdkAfter;
    const struct {
        bool sayWhy, supported, gate;
        bool toggle, warning;
    } cases[] = {
        {false, true, true, true, false}, {false, false, true, false, false}, {false, true, false, false, true},
        {true, true, true, true, false},  {true, false, true, false, true},   {true, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "say why " << c.sayWhy << ", supported " << c.supported << ", gate "
                                        << c.gate);
        sdk->motor.supported = c.supported;
        HapticsGate::GlobalHapticsEnabled = c.gate;
        SettingsScreen* settings = SettingsScreen::Build(Canvas(), {.hapticsWarningWhenUnavailable = c.sayWhy});
        ASSERT_TRUE(settings->Open());
        EXPECT_EQ(settings->hapticsToggle->Owner().ActiveSelf(), c.toggle);
        EXPECT_EQ(settings->hapticsOffWarning->Owner().ActiveSelf(), c.warning);
        settings->CloseQuietly();
        tivra::Destroy(&settings->Owner());
        Step(1);
    }
}

// A game's own line under the vibration line shows its text during a game only, and a screen not asked for one has
// none.
TEST_F(ScreensTest, SettingsMayShowAGamesOwnLineDuringAGame) {
    SettingsScreen* plain = SettingsScreen::Build(Canvas(), {});
    EXPECT_FALSE(plain->noteLabel);
    bool running = false;
    SettingsScreen* settings = SettingsScreen::Build(Canvas(), {.noteLine = true});
    settings->gameRunning = [&] { return running; };
    ASSERT_TRUE(settings->noteLabel);
    EXPECT_EQ(settings->noteLabel->Owner().Parent(), settings->hapticsOffWarning->Owner().Parent());
    settings->options.note = "Vibration: On";
    ASSERT_TRUE(settings->Open());
    EXPECT_FALSE(settings->noteLabel->Owner().ActiveSelf()) << "out of a game";
    settings->CloseQuietly();
    running = true;
    ASSERT_TRUE(settings->Open());
    EXPECT_TRUE(settings->noteLabel->Owner().ActiveSelf());
    EXPECT_EQ(settings->noteLabel->Text(), "Vibration: On");
    settings->options.note.clear();
    settings->Refresh();
    EXPECT_FALSE(settings->noteLabel->Owner().ActiveSelf()) << "nothing to say";
    settings->CloseQuietly();
}

// On a wide screen the pause panel stands in two columns, the sliders and switches beside the buttons, so that its
// text keeps the size it has on a tall screen instead of shrinking with one long column; each control whole and
// clear of the others in either shape.
TEST_F(ScreensTest, SettingsStandInTwoColumnsOnAWideScreenWithTextAtItsPortraitSize) {
    int style = 0;
    SettingChoice cards{.caption = "Cards", .values = {"Classic", "Large"}, .current = [&] { return style; }};
    SettingSwitch leftHanded{.caption = "Left-handed", .get = [] { return false; }};
    SettingsScreen* settings = SettingsScreen::Build(Canvas(), {}, {cards}, {leftHanded});
    settings->gameRunning = [] { return true; };
    auto screenRect = [](tivra::SceneObject& o) { return o.GetComponent<tivra::RectTransform>()->ScreenRect(); };
    auto captionHeight = [&] {
        return screenRect(settings->soundToggle->Owner().GetComponentInChildren<tivra::Label>()->Owner()).height;
    };
    float portraitText = 0;
    for (const auto& [width, height] :
         {std::pair{540, 960}, std::pair{540, 1170}, std::pair{960, 540}, std::pair{1170, 540}, std::pair{960, 720}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        tivra::Display::SetSize(width, height);
        ASSERT_TRUE(settings->Open());
        for (int i = 0; i < 3; ++i) {
            tivra::InterfaceSystem::Layout();
            Step(1);
        }
        tivra::InterfaceSystem::Layout();
        const std::pair<const char*, tivra::SceneObject*> controls[] = {
            {"title", &settings->title->Owner()},
            {"body", &settings->body->Owner()},
            {"clocks", settings->clocks.TryGet()},
            {"sound switch", &settings->soundToggle->Owner()},
            {"sound volume", &settings->soundSlider->Owner()},
            {"music switch", &settings->musicToggle->Owner()},
            {"music volume", &settings->musicSlider->Owner()},
            {"effects", &settings->effectsToggle->Owner()},
            {"left-handed", &settings->switchToggles[0]->Owner()},
            {"cards", &settings->choiceButtons[0]->Owner()},
            {"resume", &settings->resumeButton->Owner()},
            {"end game", &settings->endGameButton->Owner()}};
        std::vector<Testing::ShownRect> shown;
        for (const auto& [what, object] : controls) {
            ASSERT_TRUE(object && object->ActiveInHierarchy()) << what;
            const tivra::RectF r = screenRect(*object);
            shown.push_back({what, r.x, float(height) - r.YMax(), r.width, r.height});
        }
        Testing::ExpectWholeAndApart(shown, width, height);
        const tivra::RectF sound = screenRect(settings->soundToggle->Owner());
        const tivra::RectF resume = screenRect(settings->resumeButton->Owner());
        if (width < height) {
            EXPECT_GT(sound.y, resume.YMax()) << "on a tall screen the sliders stand above the buttons";
            if (height == 960) {
                portraitText = captionHeight();  // the same screen turned upright
            }
        } else {
            EXPECT_GT(resume.x, sound.XMax()) << "on a wide screen the buttons stand beside the sliders";
            EXPECT_GE(captionHeight(), portraitText - 0.5f) << "the text keeps its portrait size";
        }
        settings->CloseQuietly();
    }
    tivra::Display::SetSize(540, 1170);
}

TEST_F(ScreensTest, SettingsChoiceStepsThroughItsValues) {
    int style = 0;
    SettingChoice cards{.caption = "Cards",
                        .values = {"Classic", "Large"},
                        .current = [&] { return style; },
                        .choose = [&](int s) { style = s; }};
    SettingsScreen* settings = SettingsScreen::Build(Canvas(), {}, {cards});
    settings->Open();
    auto caption = [&] { return settings->choiceButtons[0]->Owner().GetComponentInChildren<tivra::Label>()->Text(); };
    EXPECT_EQ(caption(), "Cards: Classic");
    settings->choiceButtons[0]->onClick.Raise();
    EXPECT_EQ(style, 1);
    EXPECT_EQ(caption(), "Cards: Large");
    settings->StepChoice(0);
    EXPECT_EQ(style, 0);
    // A choice the skin leaves out is not offered.
    settings->Close();
    settings->choices[0].shown = [] { return false; };
    settings->Open();
    EXPECT_FALSE(settings->choiceButtons[0]->Owner().ActiveSelf());
}

// A slider of the game's own stands under the volumes, shows the game's value and its reading, puts what the bar
// gives on a step within the range before the game keeps it, and sounds as it moves.
TEST_F(ScreensTest, SettingsGameSliderKeepsItsValueOnAStepAndReadsItOut) {
    float kept = 0.13f;
    std::vector<float> set;
    SettingSlider distance{.caption = "Swipe distance",
                           .min = 0.22f,  // given the wrong way round: the range is put in order
                           .max = 0.04f,
                           .step = 0.02f,
                           .get = [&] { return kept; },
                           .set =
                               [&](float v) {
                                   kept = v;
                                   set.push_back(v);
                               },
                           .text = [](float v) { return tivra::Format("{0:0.00}", v); },
                           .sound = "Slide",
                           .inGame = false};
    SettingsScreen* settings = SettingsScreen::Build(Canvas(), {}, {}, {}, {}, {distance});
    settings->playSound = Record();
    ASSERT_EQ(settings->gameSliders.size(), 1u);
    tivra::Slider* bar = settings->gameSliders[0].TryGet();
    auto line = [&] { return bar->Owner().Parent()->Parent(); };
    auto reading = [&] { return settings->gameSliderTexts[0]->Text(); };
    EXPECT_GT(line()->SiblingIndex(), settings->musicSlider->Owner().Parent()->Parent()->SiblingIndex());
    EXPECT_LT(line()->SiblingIndex(), settings->hapticsToggle->Owner().SiblingIndex());
    EXPECT_EQ(bar->minValue, 0.04f);
    EXPECT_EQ(bar->maxValue, 0.22f);

    ASSERT_TRUE(settings->Open());
    EXPECT_TRUE(line()->ActiveSelf());
    EXPECT_NEAR(bar->Value(), 0.14f, 1e-6f) << "the kept value, shown on its step";
    EXPECT_EQ(reading(), "0.14");
    EXPECT_TRUE(set.empty()) << "opening changes nothing";
    const struct {
        float dragged, kept;
        const char* reads;
    } moves[] = {{0.101f, 0.10f, "0.10"}, {0.05f, 0.06f, "0.06"}, {-3, 0.04f, "0.04"}, {0.219f, 0.22f, "0.22"}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.dragged);
        settings->SetSlider(0, m.dragged);
        EXPECT_NEAR(kept, m.kept, 1e-6f);
        EXPECT_NEAR(bar->Value(), m.kept, 1e-6f) << "the bar stands on the step";
        EXPECT_EQ(reading(), m.reads);
    }
    bar->SetValue(0.15f);  // a drag along the bar
    EXPECT_NEAR(kept, 0.16f, 1e-6f);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string("Slide")), 5);
    settings->SetSlider(3, 1);  // no such slider: nothing
    EXPECT_EQ(set.size(), 5u);

    // Its caption, bar and reading stand whole and apart, clear of the volumes and the vibration, in either shape.
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        tivra::Display::SetSize(width, height);
        settings->CloseQuietly();
        ASSERT_TRUE(settings->Open());
        for (int i = 0; i < 3; ++i) {
            tivra::InterfaceSystem::Layout();
            Step(1);
        }
        tivra::InterfaceSystem::Layout();
        const std::pair<const char*, tivra::SceneObject*> parts[] = {
            {"music switch", &settings->musicToggle->Owner()},
            {"music volume", &settings->musicSlider->Owner()},
            {"caption", line()->Child(0)},
            {"bar", &bar->Owner()},
            {"reading", &settings->gameSliderTexts[0]->Owner()},
            {"resume", &settings->resumeButton->Owner()}};
        std::vector<Testing::ShownRect> shown;
        for (const auto& [what, object] : parts) {
            const tivra::RectF r = object->GetComponent<tivra::RectTransform>()->ScreenRect();
            shown.push_back({what, r.x, float(height) - r.YMax(), r.width, r.height});
        }
        Testing::ExpectWholeAndApart(shown, width, height);
    }
    tivra::Display::SetSize(540, 1170);

    // Offered out of a game only, and not where the game leaves it out.
    settings->CloseQuietly();
    settings->gameRunning = [] { return true; };
    ASSERT_TRUE(settings->Open());
    EXPECT_FALSE(line()->ActiveSelf());
    settings->CloseQuietly();
    settings->gameRunning = [] { return false; };
    settings->sliders[0].shown = [] { return false; };
    ASSERT_TRUE(settings->Open());
    EXPECT_FALSE(line()->ActiveSelf());
}

TEST_F(ScreensTest, SettingsOfferTheGamesOwnButtonsWhereTheyBelongAndLeaveTheScreenOpen) {
    std::vector<std::string> pressed;
    std::vector<SettingButton> buttons{
        {.caption = "How to Play", .press = [&] { pressed.push_back("rules"); }},
        {.caption = "Pro Tips", .press = [&] { pressed.push_back("tips"); }, .sound = "Tips", .inMenu = false}};
    SettingChoice cards{.caption = "Cards", .values = {"Classic"}};
    SettingsScreen* settings = SettingsScreen::Build(Canvas(), {}, {cards}, {}, buttons);
    settings->playSound = Record();
    bool inGame = false;
    settings->gameRunning = [&] { return inGame; };
    ASSERT_EQ(settings->gameButtons.size(), 2u);
    // Under the choices and above Resume, in the game's order.
    auto at = [](tivra::Button* b) { return b->Owner().SiblingIndex(); };
    EXPECT_LT(at(settings->choiceButtons[0].TryGet()), at(settings->gameButtons[0].TryGet()));
    EXPECT_LT(at(settings->gameButtons[0].TryGet()), at(settings->gameButtons[1].TryGet()));
    EXPECT_LT(at(settings->gameButtons[1].TryGet()), at(settings->resumeButton.TryGet()));
    EXPECT_EQ(settings->gameButtons[0]->Owner().GetComponentInChildren<tivra::Label>(true)->Text(), "How to Play");

    ASSERT_TRUE(settings->Open());
    EXPECT_TRUE(settings->gameButtons[0]->Owner().ActiveSelf());
    EXPECT_FALSE(settings->gameButtons[1]->Owner().ActiveSelf()) << "a button offered only during a game";
    settings->gameButtons[0]->onClick.Raise();
    EXPECT_EQ(pressed, std::vector<std::string>{"rules"});
    EXPECT_EQ(sounds.back(), "SoundGeneralButtonSound");
    EXPECT_TRUE(settings->IsOpen()) << "the game decides what happens to the screen";
    settings->CloseQuietly();

    inGame = true;
    settings->buttons[0].shown = [] { return false; };
    ASSERT_TRUE(settings->Open());
    EXPECT_FALSE(settings->gameButtons[0]->Owner().ActiveSelf()) << "a button its game leaves out now";
    EXPECT_TRUE(settings->gameButtons[1]->Owner().ActiveSelf());
    settings->PressButton(1);
    EXPECT_EQ(sounds.back(), "Tips") << "a button's own sound";
    settings->PressButton(7);  // no such button: nothing
    EXPECT_EQ(pressed, (std::vector<std::string>{"rules", "tips"}));
}

TEST_F(ScreensTest, APanelRisesIntoPlaceEachTimeItsScreenOpens) {
    ConfirmPopup* popup = ConfirmPopup::Build(Canvas());
    tivra::SceneObject& panel = *popup->title->Owner().Parent();
    PanelEntrance* entrance = PanelEntrance::Add(popup->Owner(), panel);
    auto* rect = panel.GetComponent<tivra::RectTransform>();
    const tivra::Vec2 home = rect->anchoredPosition;
    for (int opening = 0; opening < 2; ++opening) {
        popup->Open();
        Step(1);
        EXPECT_TRUE(entrance->Running());
        EXPECT_LT(rect->anchoredPosition.y, home.y - 100) << "it starts below its place";
        EXPECT_LT(entrance->fade->alpha, 0.5f);
        Step(20);
        EXPECT_FALSE(entrance->Running());
        EXPECT_EQ(rect->anchoredPosition, home);
        EXPECT_FLOAT_EQ(entrance->fade->alpha, 1);
        popup->Close();
        Step(1);
    }
}

TEST_F(ScreensTest, ConfirmRunsOnlyTheChosenAction) {
    ConfirmPopup* popup = ConfirmPopup::Build(Canvas());
    int confirmed = 0, cancelled = 0;
    popup->onConfirm = [&] { confirmed += 1; };
    popup->onCancel = [&] { cancelled += 1; };
    popup->Open();
    EXPECT_TRUE(popup->IsOpen());
    popup->cancelButton->onClick.Raise();
    EXPECT_FALSE(popup->IsOpen());
    popup->Open();
    popup->confirmButton->onClick.Raise();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(popup->Owner().ActiveSelf());
}

// The built overlay waits hidden; covering, it spans the whole screen with its hint at the foot, a little higher
// over play than over a results layout.
TEST_F(ScreensTest, ABuiltSkipOverlayCoversTheScreenWithItsHintAtTheFoot) {
    tivra::Ui canvas = Canvas();
    tivra::Ref<SkipOverlay> overlay = SkipOverlay::Build(canvas, "Tap to see all");
    ASSERT_TRUE(overlay && overlay->hint);
    EXPECT_FALSE(overlay->Owner().ActiveSelf());
    EXPECT_EQ(overlay->hint->Text(), "Tap to see all");
    const auto rectOf = [](const tivra::SceneObject& o) {
        return o.GetComponent<tivra::RectTransform>()->ScreenRect();
    };
    std::vector<float> hintHeights;
    for (const bool inSummary : {false, true}) {
        overlay->CoverWithOverlay([] {}, inSummary);
        tivra::InterfaceSystem::Layout();
        EXPECT_TRUE(overlay->IsCovering());
        const tivra::RectF screen = rectOf(*canvas.Object()), cover = rectOf(overlay->Owner()),
                           hint = rectOf(overlay->hint->Owner());
        EXPECT_EQ(cover.x, screen.x);
        EXPECT_EQ(cover.width, screen.width);
        EXPECT_EQ(cover.height, screen.height);
        EXPECT_LT(hint.y - cover.y, cover.height / 5) << "at the foot";
        EXPECT_NEAR(hint.Center().x, cover.Center().x, 1);
        hintHeights.push_back(hint.y);
        overlay->HideOverlay();
    }
    EXPECT_GT(hintHeights[0], hintHeights[1]);
    // Under a panel that the sequence centres, the hint over play stands that far from the middle; over results it
    // keeps to the foot.
    overlay->regularFromMiddle = true;
    overlay->regularOffset = -200;
    for (const bool inSummary : {false, true}) {
        overlay->CoverWithOverlay([] {}, inSummary);
        tivra::InterfaceSystem::Layout();
        const tivra::RectF cover = rectOf(overlay->Owner()), hint = rectOf(overlay->hint->Owner());
        EXPECT_FLOAT_EQ(hint.y, inSummary ? hintHeights[1] : cover.Center().y - 200);
        overlay->HideOverlay();
    }
}

}  // namespace
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeCommon {
namespace {

TEST_F(ScreensTest, CurvedTextArchesItsLettersAboutACentreBelow) {
    tivra::Ui spot = Canvas().Child("Title");
    spot.At({0.5f, 0.5f}, {0, 0}, {100, 40});
    auto label = spot.Add<tivra::Label>();
    label->SetText("ARCH");
    auto curve = spot.Add<CurveText>();
    curve->lineRotation = 90;
    curve->centerOffset = {0, -100, 0};
    Step(1);
    EXPECT_TRUE(label->glyphModifier) << "the label draws through the warp";
    // A letter whose foot is at the right edge: a quarter turn over the width puts it 45 degrees down the arc.
    tivra::Vec2 quad[4] = {{45, 0}, {45, 10}, {55, 10}, {55, 0}};
    curve->Warp(0, quad, 100, 0);
    const tivra::Vec2 foot = (quad[0] + quad[3]) * 0.5f;
    EXPECT_NEAR(foot.x, 90.6f, 0.2f);
    EXPECT_NEAR(foot.y, -49.2f, 0.2f);
    EXPECT_LT(quad[1].x, quad[2].x) << "the letter leans with the arc and stays upright to it";
    // The middle letter stays where it is.
    tivra::Vec2 middle[4] = {{-5, 0}, {-5, 10}, {5, 10}, {5, 0}};
    curve->Warp(1, middle, 100, 0);
    EXPECT_NEAR(middle[0].x, -5, 0.01f);
    EXPECT_NEAR(middle[1].y, 10, 0.01f);
}

TEST_F(ScreensTest, CurvedTextBendsIntoABowlSlantsAllButTheLastLetterAndLeavesItsInputAlone) {
    tivra::Ui spot = Canvas().Child("Title");
    spot.At({0.5f, 0.5f}, {0, 0}, {100, 40});
    spot.Add<tivra::Label>()->SetText("BOWL");
    auto curve = spot.Add<CurveText>();
    curve->width = 100;
    curve->lineRotation = 90;
    // Two letters side by side, their feet on the baseline at -20 and +20.
    const std::vector<tivra::Vec3> plain = {{-25, 0, 0}, {-25, 10, 0}, {-15, 10, 0}, {-15, 0, 0},
                                            {15, 0, 0},  {15, 10, 0},  {25, 10, 0},  {25, 0, 0}};
    // A centre above bends the line into a bowl: the ends rise; one below, into an arch: they drop.
    curve->centerOffset = {0, 100, 0};
    const std::vector<tivra::Vec3> bowl = curve->ArcText(plain);
    EXPECT_GT(bowl[4].y, 0.5f);
    EXPECT_GT(bowl[0].y, 0.5f);
    EXPECT_EQ(curve->pivots.size(), 2u);
    curve->centerOffset = {0, -100, 0};
    EXPECT_LT(curve->ArcText(plain)[4].y, -0.5f);
    EXPECT_EQ(plain[4], tivra::Vec3(15, 0, 0)) << "each warp works on a copy";
    // No arc at all is an almost straight one.
    curve->lineRotation = 0;
    const std::vector<tivra::Vec3> flat = curve->ArcText(plain);
    EXPECT_FLOAT_EQ(curve->lineRotation, 0.001f);
    EXPECT_NEAR(flat[4].y, 0, 0.01f);
    // Slants in units of the line's height: every letter but the last, none for a text of one.
    curve->lineHeight = 10;
    curve->horizontalSkew = 0.2f;
    const std::vector<tivra::Vec3> slanted = curve->skewCharacters(plain);
    EXPECT_NEAR(slanted[1].x, -25 + 2, 1e-4f) << "the top edge slides along the baseline";
    EXPECT_NEAR(slanted[0].x, -25 - 2, 1e-4f);
    EXPECT_EQ(slanted[5], plain[5]);
    const std::vector<tivra::Vec3> one(plain.begin(), plain.begin() + 4);
    EXPECT_EQ(curve->skewCharacters(one), one);
    tivra::Vec2 last[4] = {{15, 0}, {15, 10}, {25, 10}, {25, 0}};
    curve->lineRotation = 0.001f;
    curve->Warp(1, last, 100, 0, 2);
    EXPECT_NEAR(last[1].x, 15, 0.01f);
}

// A screen of the stack that counts what the stack asks of it.
struct CountingScreen : UIScreen {
    bool acceptsFocus = true;
    int populated = 0, opened = 0;
    std::vector<std::string>* closes = nullptr;
    void Populate() override { populated += 1; }
    bool AcceptsFocus() override { return acceptsFocus; }
    void OnScreenOpened() override { opened += 1; }
    void OnScreenClosed() override { closes->push_back(Owner().Name()); }
};

// A screen pushed again while on top fills and sounds again and closes nothing; one pushed from lower down closes
// those above it from the top, a covered one at once without its clip; a closing top hands the focus down past
// screens that refuse it, which stay open as they were; an input block never closed lapses after its time.
TEST_F(ScreensTest, AScreenStackOpensClosesAndFocusesItsScreensInOrder) {
    auto* stack = scene->CreateObject("Stack")->AddComponent<ScreenStack>();
    std::vector<std::string> closes;
    std::vector<CountingScreen*> s;
    for (const char* name : {"A", "B", "C", "D"}) {
        auto* screen = scene->CreateObject(name)->AddComponent<CountingScreen>();
        screen->manager = tivra::Ref(stack);
        screen->closes = &closes;
        screen->OpenSound = "open";
        screen->playSound = [this](const std::string& key) { sounds.push_back(key); };
        s.push_back(screen);
    }
    Step(1);
    s[0]->OpenScreen();
    s[0]->OpenScreen();
    EXPECT_EQ(s[0]->populated, 2);
    EXPECT_EQ(s[0]->opened, 2);
    EXPECT_EQ(sounds.size(), 2u);
    EXPECT_EQ(stack->screens.size(), 1u);
    EXPECT_TRUE(closes.empty());
    for (int k : {1, 2, 3}) {
        s[size_t(k)]->OpenScreen();
    }
    EXPECT_FALSE(s[2]->HasFocus());
    EXPECT_TRUE(s[3]->HasFocus());
    s[1]->OpenScreen();
    EXPECT_EQ(closes, (std::vector<std::string>{"D", "C"}));
    EXPECT_EQ(stack->Top(), s[1]);
    EXPECT_TRUE(s[1]->HasFocus());
    EXPECT_FALSE(s[2]->Owner().ActiveSelf()) << "covered, it closes at once";
    EXPECT_TRUE(s[3]->Owner().ActiveSelf()) << "on top, it waits for its close clip";
    // B refuses the focus back: closing C passes it to A, and B is dropped still open.
    s[1]->acceptsFocus = false;
    s[2]->OpenScreen();
    s[2]->CloseScreen();
    EXPECT_EQ(closes, (std::vector<std::string>{"D", "C", "C"}));
    EXPECT_EQ(stack->Top(), s[0]);
    EXPECT_EQ(stack->screens.size(), 1u);
    EXPECT_TRUE(s[0]->HasFocus());
    EXPECT_TRUE(s[1]->IsOpen());
    // Input is held while a clip's window is open, two seconds at most.
    ASSERT_TRUE(s[0]->ShouldAcceptInput());
    s[0]->OpenInputBlockWindow(2);
    EXPECT_TRUE(s[0]->ShouldDiscardInput());
    Step(90);
    EXPECT_FALSE(s[0]->ShouldAcceptInput());
    Step(40);
    EXPECT_TRUE(s[0]->ShouldAcceptInput());
    s[0]->OpenInputBlockWindow(2);
    s[0]->CloseInputBlockWindow();
    EXPECT_TRUE(s[0]->ShouldAcceptInput()) << "closed before its time";
}

}  // namespace
}  // namespace Tivra3PrimeCommon
