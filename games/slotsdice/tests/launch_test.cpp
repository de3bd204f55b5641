// Whole entries through the host's side of the protocol: the menu, the reels and the scorecard played by touches,
// with the score worked out by hand from the faces the seed deals; the tutorial's record, a quit, and the bad
// record values that must still end in one score or a clear container error.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/settings.h"
#include "engine/gfx/display.h"
#include "engine/scene/engine.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "framework/content/game_registry.h"
#include "framework/core/proto_timer.h"
#include "games/common/appkit/audio_manager.h"
#include "games/common/appkit/loading_spinner.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/testing/launch_helpers.h"
#include "games/slotsdice/rules/types.h"
#include "games/slotsdice/tests/pieces.h"
#include "games/slotsdice/ui/aspect_fitter.h"
#include "games/slotsdice/ui/dialog_animator.h"
#include "games/slotsdice/ui/dialog_tutorial.h"
#include "games/slotsdice/ui/effect_positioner.h"
#include "games/slotsdice/ui/front_layer.h"
#include "games/slotsdice/ui/how_to_play_ui.h"
#include "games/slotsdice/ui/input_event_forwarder.h"
#include "games/slotsdice/ui/main_menu_hero.h"
#include "games/slotsdice/ui/powerup_tray_ui.h"
#include "games/slotsdice/ui/score_lock_ui.h"
#include "games/slotsdice/ui/slot_machine_ui.h"
#include "games/slotsdice/ui/slots_screens.h"
#include "games/slotsdice/ui/ui_effects.h"
#include "games/slotsdice/world/states.h"
#include "games/slotsdice/world/system_manager.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/testing/player.h"

TIVRA_DECLARE_GAME(slotsdice);

namespace Tivra3PrimeSlotsDice::testing {
namespace {

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;
using Tivra3PrimeCommon::Testing::Find;
using Tivra3PrimeCommon::Testing::Record;

constexpr const char* kGame = "slotsdicetivra3prime";

// The menu's PLAY; a first-time player gets the rules first, turned to their last page, whose Play starts the game.
bool PressPlay(Player& player) {
    if (!player.Tap("PLAY")) {
        return false;
    }
    player.Step(5);
    for (int i = 0; i < 8 && player.Find("Play").IsNull() && !player.Find("Next").IsNull(); ++i) {
        player.Tap("Next");
        player.Step(2);
    }
    if (!player.Find("Play").IsNull()) {
        player.Tap("Play");
        player.Step(2);
    }
    return true;
}

struct Entry : ::testing::Test {
    void SetUp() override {
        Tivra3PrimeCommon::Testing::RegisterOnce(kGame, &RegisterGame_slotsdice);
        player.Boot();
    }
    void Launch(const Value& join, const Value& start) {
        player.Launch(kGame, join, start);
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(30);
    }
    // From the menu: PLAY, then the countdown's own start button.
    void Play() {
        ASSERT_TRUE(PressPlay(player));
        player.Step(30);
        ASSERT_TRUE(player.Tap("Start now"));
        WaitForLock();
    }
    SystemManager* Root() { return Find<SystemManager>(); }
    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& Store() {
        return Tivra3PrimeAPI::Tivra3Prime::Instance()->GetSafeDataLocker();
    }
    std::string Dice() { return Store().GetString("slot_values", ""); }
    SubState Sub() { return Root() && Root()->rules ? Root()->rules->subState : SubState::None; }
    void WaitForLock() {
        for (int i = 0; i < 600 && Sub() != SubState::Lock; ++i) {
            player.Step(1);
        }
        ASSERT_EQ(Sub(), SubState::Lock);
        player.Step(2);
    }
    bool Reel(int slot) { return TapPiece(player, "Reel " + std::to_string(slot + 1)); }
    // Until no reel turns.
    void Settle() {
        for (int i = 0; i < 300 && Root()->View().ReelsAnimating(); ++i) {
            player.Step(1);
        }
        player.Step(2);
    }
    // Until no banner, callout or pick-up plays: the tutorial's next words wait for them, as a player does.
    void AfterEffects() {
        for (int i = 0; i < 600 && Root()->View().AnyEffectActive(); ++i) {
            player.Step(1);
        }
        player.Step(20);
    }
    // A tutorial marker's screen box, or none while it hides.
    std::optional<tivra::RectF> Marker(const std::string& name) {
        auto* screens = Find<SlotsScreens>();
        for (const auto& marker : screens ? screens->markers : std::vector<SlotsScreens::TutorialMarker>{}) {
            tivra::SceneObject* object = marker.object.TryGet();
            if (marker.name == name && object && object->ActiveInHierarchy()) {
                return object->GetComponent<tivra::RectTransform>()->ScreenRect();
            }
        }
        return std::nullopt;
    }
    // Whether a marker's box meets the tutorial's Menu button.
    bool CoversMenu(const tivra::RectF& box) {
        const tivra::RectF menu =
            Find<SlotsScreens>()->tutorialMenuButton->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        return box.x < menu.XMax() && box.XMax() > menu.x && box.y < menu.YMax() && box.YMax() > menu.y;
    }
    tivra::RectF Widget(const std::string& name) {
        tivra::SceneObject* object = Find<SlotsScreens>()->Owner().FindDeep(name);
        return object ? object->GetComponent<tivra::RectTransform>()->ScreenRect() : tivra::RectF{};
    }

    Tivra3PrimeAPI::Testing::Player player;
};

// One hand aimed at an upper face: reels showing it (or a wild) are held, power-up faces collected, and the
// spins used up; the hand then locks into that face. Returns the cell's value worked out by hand.
struct Hand {
    int face = -1;
    int value = 0;
    bool doubled = false;
    int collected = 0;
};

int Count(const std::string& dice, int face) {
    return int(std::count_if(dice.begin(), dice.end(), [&](char c) { return c - '0' == face || c == '6'; }));
}

TEST_F(Entry, AGameByTouchesHoldsRollsCollectsAndPaysTheUpperBonusAsWorkedOutByHand) {
    // Seed 20's faces reach the upper bonus this way, with a doubled cell and a power-up on the way.
    Launch(Record({}), Record({{"Seed", 20}}));
    Play();
    EXPECT_TRUE(player.Find("Developer").IsNull()) << "the developer tools are off without their setting";
    EXPECT_TRUE(player.Find("HANDS LEFT").IsNull()) << "no hand limit, no counter";
    std::vector<int> open = {0, 1, 2, 3, 4, 5};
    std::vector<Hand> hands;
    int trayFullBonus = 0;
    int collectedTotal = 0;
    int used = 0;
    int wildsPlaced = 0;
    while (!open.empty()) {
        Hand hand;
        // Power-up faces first: a tap collects one and re-spins its reel.
        for (int guard = 0; guard < 5 && Dice().find('7') != std::string::npos; ++guard) {
            const std::string usage = Store().GetString("powerup_inventory_usage", "000");
            const bool full = usage == "111";
            Reel(int(Dice().find('7')));
            trayFullBonus += full ? 100 : 0;
            ++hand.collected;
            if (collectedTotal + hand.collected == 1) {
                // The first token is on its way to the empty slot: the slot's icon shows only once it lands.
                const tivra::Image* icon =
                    Find<SlotsScreens>()->TrayButton(int(usage.find('0')))->m_powerupImage.TryGet();
                // Its word waits off to the left of the slot, then slides in once the token has landed.
                const tivra::RectTransform* word = Find<SlotsScreens>()
                                                       ->TrayButton(int(usage.find('0')))
                                                       ->m_name->Owner()
                                                       .GetComponent<tivra::RectTransform>();
                player.Step(30);
                EXPECT_FALSE(icon->Owner().ActiveInHierarchy());
                EXPECT_LE(word->anchoredPosition.x, -199);
                player.Step(30);
                EXPECT_TRUE(icon->Owner().ActiveInHierarchy());
                EXPECT_NE(icon->sprite, nullptr);
                player.Step(12);
                EXPECT_EQ(word->anchoredPosition.x, 0);
            }
            player.Step(40);
        }
        // The open face with the most dice, the higher one on a tie.
        std::string dice = Dice();
        hand.face = *std::max_element(open.begin(), open.end(), [&](int a, int b) {
            return std::make_pair(Count(dice, a), a) < std::make_pair(Count(dice, b), b);
        });
        while (true) {
            dice = Dice();
            const std::string locks = Store().GetString("slot_locks", "00000");
            for (int s = 0; s < 5; ++s) {
                const bool matches = dice[size_t(s)] - '0' == hand.face || dice[size_t(s)] == '6';
                if (matches && locks[size_t(s)] == '0') {
                    Reel(s);
                }
            }
            if (Store().GetString("slot_locks", "") == "11111") {
                break;
            }
            if (Store().GetInt("remaining_rolls", 0) < 1) {
                // Out of spins: a wild die from the tray, or one more spin.
                const std::string types = Store().GetString("powerup_inventory_types", "000");
                const size_t wild = types.find('4');
                const size_t extra = types.find('1');
                if (wild != std::string::npos) {
                    ASSERT_TRUE(player.Tap("Power-up " + std::to_string(wild + 1) + ": Wild die"));
                    player.Step(2);
                    // The machine's rim pulses while the wild waits for its reel, and fades once it is placed.
                    tivra::RoundedBox* rim = Find<SlotsScreens>()->glowBorder.TryGet();
                    EXPECT_TRUE(rim->Owner().ActiveSelf());
                    player.Step(55);
                    EXPECT_GT(rim->color.a, 0.8f);
                    const std::string now = Store().GetString("slot_locks", "00000");
                    Reel(int(now.find('0')));
                    player.Step(70);
                    EXPECT_FALSE(rim->Owner().ActiveSelf());
                    ++wildsPlaced;
                    ++used;
                    continue;
                }
                if (extra == std::string::npos) {
                    break;
                }
                ASSERT_TRUE(player.Tap("Power-up " + std::to_string(extra + 1) + ": Extra spin"));
                player.Step(2);
                ++used;
                ASSERT_EQ(Store().GetInt("remaining_rolls", 0), 1);
            }
            ASSERT_TRUE(player.Tap("Spin"));
            player.Step(2);
            WaitForLock();
            for (int guard = 0; guard < 5 && Dice().find('7') != std::string::npos; ++guard) {
                const bool full = Store().GetString("powerup_inventory_usage", "000") == "111";
                Reel(int(Dice().find('7')));
                trayFullBonus += full ? 100 : 0;
                ++hand.collected;
                player.Step(40);
            }
        }
        dice = Dice();
        // The roulette's cells, as the badges show them.
        const std::string multipliers = Store().GetString("score_multipliers", "111");
        for (int k = 0; k < 3; ++k) {
            if (Store().GetInt("score_multiplier_type" + std::to_string(k), -1) == hand.face &&
                size_t(k) < multipliers.size() && multipliers[size_t(k)] == '2') {
                hand.doubled = true;
            }
        }
        hand.value = (hand.face + 1) * Count(dice, hand.face) * 10 * (hand.doubled ? 2 : 1);
        // A host that inspects reads the faces, the holds and the box's points, which sit inside their buttons.
        static const char* kFaces[] = {"One", "Two", "Three", "Four", "Five", "Six", "Wild"};
        const std::string held = Store().GetString("slot_locks", "00000");
        for (size_t s = 0; s < 5 && dice[s] <= '6'; ++s) {
            const std::string reel = "Reel " + std::to_string(s + 1);
            EXPECT_EQ(FindPiece(player, reel)["label"].StringOr(""),
                      reel + ": " + kFaces[dice[s] - '0'] + (held[s] == '1' ? ", held" : ""));
        }
        const std::string cell = std::string(Label(ScoreType(hand.face))) + ": " + tivra::Format("{0:N0}", hand.value);
        EXPECT_EQ(FindPiece(player, Label(ScoreType(hand.face)))["label"].StringOr("").substr(0, cell.size()), cell);
        ASSERT_TRUE(TapPiece(player, Label(ScoreType(hand.face))));
        open.erase(std::find(open.begin(), open.end(), hand.face));
        collectedTotal += hand.collected;
        hands.push_back(hand);
        if (!open.empty()) {
            player.Step(30);
            WaitForLock();
        }
    }
    // Let the last hand's bonuses show.
    player.Step(300);
    int upper = 0;
    bool anyDoubled = false;
    for (const Hand& h : hands) {
        upper += h.value;
        anyDoubled = anyDoubled || h.doubled;
    }
    const int expected = upper + (upper >= 630 ? 500 : 0) + trayFullBonus;
    // Worked out by hand from the faces seed 20 deals to this play (faces as the store writes them, 0 for a one,
    // 6 for a wild that counts as any): Sixes 6 2 5 5 2 holds two sixes and the wild, 3 x 6 x 10 = 180; Threes
    // 4 2 2 3 1, 2 x 3 x 10 doubled = 120; Fours 3 3 2 3 3, 4 x 4 x 10 = 160; Fives 0 4 4 4 4, 4 x 5 x 10 = 200;
    // Ones 0 0 4 0 0, 4 x 1 x 10 doubled = 80; Twos 1 1 0 5 0, 2 x 2 x 10 = 40. 780 passes 630: +500, 1,280.
    struct Dealt {
        int face;
        bool doubled;
        int value;
    };
    const Dealt dealt[] = {{5, false, 180}, {2, true, 120}, {3, false, 160},
                           {4, false, 200}, {0, true, 80},  {1, false, 40}};
    ASSERT_EQ(hands.size(), std::size(dealt));
    for (size_t i = 0; i < hands.size(); ++i) {
        EXPECT_EQ(hands[i].face, dealt[i].face) << "hand " << i + 1;
        EXPECT_EQ(hands[i].doubled, dealt[i].doubled) << "hand " << i + 1;
        EXPECT_EQ(hands[i].value, dealt[i].value) << "hand " << i + 1;
    }
    EXPECT_EQ(trayFullBonus, 0);
    EXPECT_EQ(expected, 1280);
    EXPECT_GE(upper, 630) << "the seed's faces reach the upper bonus";
    EXPECT_TRUE(anyDoubled) << "a hand was locked into a roulette cell";
    EXPECT_GE(collectedTotal, 1) << "a power-up was collected";
    EXPECT_GE(used, 1) << "a power-up was used";
    EXPECT_GE(wildsPlaced, 1) << "a wild was placed";
    EXPECT_EQ(Store().GetInt("score", -1), expected);
    EXPECT_EQ(Root()->rules->CalculateUpperSum(), upper);

    // The clock runs out on the open lower cells; the submitted score is the same.
    ASSERT_NE(player.Until("scoreUpdate", 400), nullptr);
    Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), expected);
    EXPECT_EQ(score["aborted"].ToText(), "False");
    EXPECT_EQ(Store().GetInt("end_game_type", -1), int(EndGameType::TimeOut));
    for (int i = 0; i < 20 && player.Called("returnToContainer").empty(); ++i) {
        player.Step(60);
        if (!player.Find("CONTINUE").IsNull()) {
            player.Tap("CONTINUE");
        }
    }
    EXPECT_FALSE(player.Called("returnToContainer").empty());
}

TEST_F(Entry, AQuitFromThePauseSubmitsTheScoreAsAbortedAndTheScoresGoOnToTheHost) {
    Launch(Record({}), Record({{"Seed", 5}}));
    Play();
    const std::string dice = Dice();
    // The sum of the first spin's pips: a wild counts six, a power-up face nothing.
    int sum = 0;
    for (char c : dice) {
        sum += c == '6' ? 6 : c == '7' ? 0 : c - '0' + 1;
    }
    const bool doubled = [&] {
        const std::string multipliers = Store().GetString("score_multipliers", "111");
        for (int k = 0; k < 3; ++k) {
            if (Store().GetInt("score_multiplier_type" + std::to_string(k), -1) == int(ScoreType::Sum) &&
                multipliers[size_t(k)] == '2') {
                return true;
            }
        }
        return false;
    }();
    ASSERT_TRUE(TapPiece(player, "SUM"));
    player.Step(120);
    ASSERT_TRUE(player.Tap("Pause"));
    player.Step(10);
    EXPECT_FALSE(player.Find("Game Paused").IsNull());
    tivra::Button* quit = Root()->View().PauseExitButton();
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(quit->interactable);
    ASSERT_TRUE(player.Tap("Quit"));
    // The quit takes no second press.
    EXPECT_FALSE(quit->interactable);
    player.Step(10);
    ASSERT_EQ(player.Called("scoreUpdate").size(), 1u);
    Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), sum * 10 * (doubled ? 2 : 1));
    EXPECT_EQ(score["aborted"].ToText(), "True");
    player.Step(120);
    EXPECT_FALSE(player.Find("GAME OVER!").IsNull());
    // The scores screen sends the game's summary and the button presses, both as "game_summary".
    std::vector<std::string> summaries;
    for (const auto* call : player.Called("analyticsQueueEvent")) {
        const std::string text = tivra::ToJson(call->args);
        if (text.find("game_summary") != std::string::npos) {
            summaries.push_back(text);
        }
    }
    ASSERT_EQ(summaries.size(), 2u);
    EXPECT_NE(summaries[0].find("GameFinish_Type"), std::string::npos) << summaries[0];
    EXPECT_NE(summaries[0].find("Quit"), std::string::npos) << summaries[0];
    EXPECT_NE(summaries[0].find("Time_PauseRemainingSeconds"), std::string::npos) << summaries[0];
    for (int i = 0; i < 10 && player.Called("returnToContainer").empty(); ++i) {
        if (!player.Find("CONTINUE").IsNull()) {
            player.Tap("CONTINUE");
        }
        player.Step(30);
    }
    EXPECT_FALSE(player.Called("returnToContainer").empty());
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
}

// Under the getting-ready countdown every reel turns on its own, its loop sounding; the first roll lands them on the
// faces it deals.
TEST_F(Entry, TheReelsSpinUnderTheCountdownAndTheFirstRollLandsThem) {
    Launch(Record({}), Record({{"Seed", 5}}));
    ASSERT_TRUE(PressPlay(player));
    player.Step(30);
    ASSERT_FALSE(player.Find("Start now").IsNull()) << "the countdown runs";
    EXPECT_TRUE(Root()->View().ReelsAnimating());
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(FindPiece(player, "Reel " + std::to_string(s + 1))["label"].StringOr(""),
                  "Reel " + std::to_string(s + 1) + ": spinning");
    }
    EXPECT_TRUE(Root()->m_audioManager->IsSoundPlaying("SlotLoop0"));
    ASSERT_TRUE(player.Tap("Start now"));
    WaitForLock();
    EXPECT_FALSE(Root()->View().ReelsAnimating());
    const std::string dice = Dice();
    ASSERT_EQ(dice.size(), 5u);
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(FindPiece(player, "Reel " + std::to_string(s + 1))["label"].StringOr("").find("spinning"),
                  std::string::npos);
    }
    for (const std::string& loop : Root()->m_gameAudio.m_slotLoops) {
        EXPECT_FALSE(Root()->m_audioManager->IsSoundPlaying(loop)) << loop;
    }
}

// A tournament that skips the scores screen takes the quit straight back: the score goes as aborted at once, the
// game's music fades away meanwhile, and the host gets the game back half a second later.
TEST_F(Entry, AQuitThatSkipsTheScoresFadesTheMusicAndReturnsHalfASecondLater) {
    Launch(Record({{"SKIPEND", "1"}}), Record({{"Seed", 5}}));
    Play();
    ASSERT_FALSE(Root()->m_gameAudio.m_musicHandles.empty());
    const Tivra3PrimeAppKit::AudioHandle music = Root()->m_gameAudio.m_musicHandles.front();
    ASSERT_TRUE(music.IsPlaying());
    ASSERT_TRUE(player.Tap("Pause"));
    player.Step(10);
    ASSERT_TRUE(player.Tap("Quit"));
    ASSERT_EQ(player.Called("scoreUpdate").size(), 1u);
    EXPECT_EQ(player.Score()["aborted"].ToText(), "True");
    EXPECT_GT(music.FadeOutRate(), 0) << "the music fades out";
    // The panel goes at once and time runs again; the cabinet stands until the host takes over.
    EXPECT_EQ(tivra::Time::TimeScale(), 1);
    player.Step(2);
    EXPECT_TRUE(player.Find("Game Paused").IsNull());
    EXPECT_TRUE(player.Find("Quit").IsNull());
    EXPECT_EQ(Root()->ParentLayersAlpha(), 1);
    EXPECT_TRUE(Root()->ParentLayersBlocksRaycasts());
    player.Step(20);
    EXPECT_TRUE(player.Called("returnToContainer").empty());
    player.Step(20);
    EXPECT_FALSE(player.Called("returnToContainer").empty());
    EXPECT_TRUE(player.Find("GAME OVER!").IsNull()) << "no scores screen";
}

// The free reels turn whole revolutions, two more each from the left (3, 5 and 7 at 3.75 a second), each with a
// rebound of a quarter second; the last to land has its own stop.
TEST_F(Entry, HeldReelsStayAndTheFreeOnesStopFromTheLeftTheLastWithItsOwnSound) {
    Launch(Record({}), Record({{"Seed", 5}}));
    Play();
    ASSERT_TRUE(Reel(1) && Reel(3));
    ASSERT_TRUE(player.Tap("Spin"));
    SlotsScreens* screens = Find<SlotsScreens>();
    auto* audio = Root()->m_audioManager.TryGet();
    const float elapsed = 2 / 60.0f;  // the tap's frames after the press
    const float expected[] = {0.8f, 0, 1.3333f, 0, 1.8667f};
    for (int s = 0; s < 5; ++s) {
        const SlotMachineSlotUI* reel = screens->Reel(s);
        const float left = reel->CurrentState() == SlotMachineSlotUI::State::Spinning
                               ? reel->m_spinTime - reel->m_spinTimer + reel->m_spinReboundTime
                               : 0;
        EXPECT_NEAR(left, expected[s] > 0 ? expected[s] + 0.25f - elapsed : 0, 0.02f) << s;
    }
    // A host reads a spinning reel as such, and a held one by its face.
    EXPECT_EQ(FindPiece(player, "Reel 1")["label"].StringOr(""), "Reel 1: spinning");
    EXPECT_NE(FindPiece(player, "Reel 2")["label"].StringOr("").find(", held"), std::string::npos);
    std::vector<std::pair<int, std::string>> stops;
    for (int i = 0; i < 200 && Root()->View().ReelsAnimating(); ++i) {
        std::array<bool, 5> before{};
        for (int s = 0; s < 5; ++s) {
            before[size_t(s)] = screens->Reel(s)->CurrentState() == SlotMachineSlotUI::State::SpinRebound;
        }
        player.Step(1);
        for (int s = 0; s < 5; ++s) {
            if (!before[size_t(s)] && screens->Reel(s)->CurrentState() == SlotMachineSlotUI::State::SpinRebound) {
                stops.emplace_back(s, audio->IsSoundPlaying("ReelStopLast") ? "last" : "common");
            }
        }
    }
    const std::vector<std::pair<int, std::string>> order = {{0, "common"}, {2, "common"}, {4, "last"}};
    EXPECT_EQ(stops, order);
}

TEST_F(Entry, TheClockRunningOutMidSpinEndsTheGameOnlyOnceTheReelsHaveStopped) {
    Launch(Record({}), Record({{"Seed", 5}, {"T", "5"}}));
    Play();
    ASSERT_TRUE(TapPiece(player, "Reel 1"));
    ASSERT_TRUE(player.Tap("Spin"));
    player.Step(2);
    ASSERT_EQ(Sub(), SubState::Roll);
    bool endedMidSpin = false;
    bool outMidSpin = false;
    for (int i = 0; i < 600 && Sub() != SubState::RoundEnd; ++i) {
        const SubState before = Sub();
        player.Step(1);
        endedMidSpin = endedMidSpin || (before == SubState::Roll && Sub() == SubState::RoundEnd);
        outMidSpin = outMidSpin || (Sub() == SubState::Roll && Root()->gameTimer->TimeRemainingSeconds() <= 0);
    }
    EXPECT_TRUE(outMidSpin) << "the clock ran out while the reels spun";
    EXPECT_EQ(Sub(), SubState::RoundEnd);
    EXPECT_FALSE(endedMidSpin);
    // The clock ran red through its last seconds; the end of play puts it back in its plain colours.
    SlotsScreens& screens = *Find<SlotsScreens>();
    EXPECT_EQ(screens.timerWarnings.State(), TimerWarningUI::TimerState::Normal);
    ASSERT_TRUE(screens.timer && screens.timer->label);
    EXPECT_EQ(screens.timer->label->color, tivra::Color::White());
    EXPECT_EQ(Store().GetInt("end_game_type", -1), int(EndGameType::TimeOut));
    ASSERT_NE(player.Until("scoreUpdate", 10), nullptr);
    EXPECT_EQ(player.Score()["score"].AsInt(), 0);
}

// A time out's scores come after the banner's configured time and the time-out effect's own end, whichever is later;
// the effect shows the words from the first frame of the end. Seconds from the end of play to the score screen.
struct TimeOutEnd : Entry {
    double SecondsToScores(double endGameTime) {
        Launch(Record({}), Record({{"Seed", 5}, {"T", "2"}}));
        Play();
        Root()->DataConfig->EndGameTime.Set(endGameTime);
        for (int i = 0; i < 600 && Sub() != SubState::RoundEnd; ++i) {
            player.Step(1);
        }
        EXPECT_EQ(Sub(), SubState::RoundEnd);
        player.Step(1);
        EXPECT_FALSE(player.Find("TIME'S UP!").IsNull());
        int frames = 1;
        for (; frames < 900 && player.Find("GAME OVER!").IsNull(); ++frames) {
            player.Step(1);
        }
        EXPECT_TRUE(player.Find("TIME'S UP!").IsNull());
        return frames / 60.0;
    }
};

TEST_F(TimeOutEnd, AShortBannerTimeWaitsForTheEffectsEnd) {
    const double seconds = SecondsToScores(0.5);
    EXPECT_GE(seconds, double(kTimeOutEffectTime));
    EXPECT_LT(seconds, double(kTimeOutEffectTime) + 0.2);
}

TEST_F(TimeOutEnd, ALongBannerTimeOutlastsTheEffect) {
    const double seconds = SecondsToScores(4.0);
    EXPECT_GE(seconds, 4.0);
    EXPECT_LT(seconds, 4.2);
}

TEST_F(Entry, TheLastAllowedHandEndsTheGameAsHandsCompleteWithTheScoreItLocked) {
    Launch(Record({}), Record({{"Seed", 9}, {"HC", "1"}}));
    Play();
    // The one hand in play is the last: none to come after it, and 500 points would earn another.
    EXPECT_FALSE(player.Find("HANDS LEFT").IsNull());
    EXPECT_EQ(Find<SlotsScreens>()->handsText->Text(), "0");
    EXPECT_FALSE(player.Find("+1 in 500").IsNull());
    int pips = 0;
    for (char c : Dice()) {
        pips += c == '6' ? 6 : c == '7' ? 0 : c - '0' + 1;
    }
    const std::string multipliers = Store().GetString("score_multipliers", "111");
    int multiplier = 1;
    for (int k = 0; k < 3; ++k) {
        if (Store().GetInt("score_multiplier_type" + std::to_string(k), -1) == int(ScoreType::Sum)) {
            multiplier = multipliers[size_t(k)] - '0';
        }
    }
    ASSERT_TRUE(TapPiece(player, "SUM"));
    ASSERT_NE(player.Until("scoreUpdate", 20), nullptr);
    EXPECT_EQ(Store().GetInt("end_game_type", -1), int(EndGameType::HandsComplete));
    EXPECT_TRUE(player.Find("Spin").IsNull()) << "the spin button goes with the hands";
    // Under 500 points the hand earns no further one, so it was the last.
    const int expected = pips * 10 * multiplier;
    EXPECT_EQ(player.Score()["score"].AsInt(), expected);
    EXPECT_LT(expected, 500) << "the seed's first hand stays under the next hand's step";
    // Every hand played: once the counter's tick has run it reads nothing.
    player.Step(60);
    EXPECT_EQ(Find<SlotsScreens>()->handsText->Text(), "");
}

// Waits for a control and taps it; false when it never shows.
bool TapWhenShown(Tivra3PrimeAPI::Testing::Player& player, const std::string& label, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
        const Value node = FindPiece(player, label);
        if (!node.IsNull() && node["control"].StringOr("") != "") {
            player.Tap(Player::Centre(node));
            player.Step(2);
            return true;
        }
        player.Step(1);
    }
    std::string seen;
    for (const Value& node : player.Nodes()) {
        if (node["control"].StringOr("") != "" || node["label"].StringOr("").rfind("Power", 0) == 0) {
            seen += node["label"].StringOr("") + "(" + node["control"].StringOr("") + ") ";
        }
    }
    ADD_FAILURE() << label << " never showed; on screen: " << seen;
    return false;
}

// Counts the warnings a pause gives through the device's vibrations.
struct CountingHaptics : Tivra3PrimeAPI::Tivra3PrimeHaptics {
    bool AreHapticsSupported() override { return true; }
    void Initialize() override {}
    void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) override {
        failures += type == Tivra3PrimeAPI::Tivra3VibrationType::Failure;
        softs += type == Tivra3PrimeAPI::Tivra3VibrationType::Soft;
    }
    int failures = 0, softs = 0;
};

struct KindsOfHaptics : Tivra3PrimeAPI::Tivra3PrimeHaptics {
    bool AreHapticsSupported() override { return true; }
    void Initialize() override {}
    void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) override { kinds.push_back(type); }
    std::vector<Tivra3PrimeAPI::Tivra3VibrationType> kinds;
};

// A lock sounds and buzzes by its size: four sixes (240) the big sound with a success; a lock of nothing the zero
// sound with a failure, a shake and the grey "0" in place of the points, which otherwise fly out to the middle of
// the screen and back into the cell.
TEST_F(Entry, ALockSoundsAndBuzzesByItsSizeAndItsPointsFlyOutAndBack) {
    Launch(Record({}), Record({{"Seed", 9}, {"MSF", "0"}}));
    Play();
    KindsOfHaptics haptics;
    Root()->m_vibrationManager->haptics = &haptics;
    auto* audio = Root()->m_audioManager.TryGet();
    auto* effects = Find<SlotsScreens>()->effects.TryGet();
    // The reels as the seed might have dealt them: four sixes and a one.
    Store().SetString("slot_values", "55550");
    Root()->rules->CalculateScore(int(ScoreType::Count));
    ASSERT_EQ(Root()->rules->CellValue(int(ScoreType::Sixes)), 240);
    ASSERT_TRUE(TapPiece(player, "SIXES"));
    EXPECT_TRUE(audio->IsSoundPlaying("Score_Big"));
    ASSERT_FALSE(haptics.kinds.empty());
    EXPECT_EQ(haptics.kinds.front(), Tivra3PrimeAPI::Tivra3VibrationType::Success);
    const auto active = effects->callouts->Active();
    auto cellScore =
        std::find_if(active.begin(), active.end(), [](const auto& c) { return c && c->TemplateName() == "CellScore"; });
    ASSERT_NE(cellScore, active.end());
    // Its points are those the box keeps, read from where the box's value is stored.
    auto* callout = (*cellScore)->Owner().GetComponent<UICalloutScore>();
    ASSERT_NE(callout, nullptr);
    EXPECT_EQ(callout->label->Text(), "240");
    Store().SetInt(PlayingRules::GetDataLockerLocationForScoreType(int(ScoreType::Sixes)), 1240);
    callout->UpdateCallout();
    EXPECT_EQ(callout->label->Text(), "1,240");
    Store().SetInt(PlayingRules::GetDataLockerLocationForScoreType(int(ScoreType::Sixes)), 240);
    tivra::SceneObject* points = (*cellScore)->Owner().FindDeep("EffectMoveObject");
    const tivra::Vec2 middle = tivra::Display::SafeArea().Center();
    const auto gap = [&] {
        return glm::length(points->GetComponent<tivra::RectTransform>()->ScreenRect().Center() - middle);
    };
    const float atCell = gap();
    player.Step(int(kCellScoreOut * 60) - 2);
    EXPECT_LT(gap(), atCell / 4) << "out at the middle of the screen";
    player.Step(int(kCellScoreBack * 60) + 2);
    // Back on the box's points, which the box had never shown locked before this lock.
    const ScoreLockUI& sixes = *Find<SlotsScreens>()->cells[size_t(ScoreType::Sixes)];
    const tivra::Vec2 value = sixes.m_scoreLabel->Owner().GetComponent<tivra::RectTransform>()->ScreenRect().Center();
    EXPECT_LT(glm::length(points->GetComponent<tivra::RectTransform>()->ScreenRect().Center() - value), 12)
        << "back at the box's points";
    WaitForLock();
    haptics.kinds.clear();
    Store().SetString("slot_values", "55550");
    Root()->rules->CalculateScore(int(ScoreType::Count));
    ASSERT_TRUE(TapPiece(player, "TWOS"));
    EXPECT_TRUE(audio->IsSoundPlaying("Score_Zero"));
    ASSERT_FALSE(haptics.kinds.empty());
    EXPECT_EQ(haptics.kinds.front(), Tivra3PrimeAPI::Tivra3VibrationType::Failure);
    const ScoreLockUI& twos = *Find<SlotsScreens>()->cells[size_t(ScoreType::Twos)];
    EXPECT_TRUE(twos.Shaking());
    // Locked for nothing, the box greys its locked face and dims its points.
    EXPECT_TRUE(twos.m_lockedUI->ActiveSelf());
    EXPECT_FALSE(twos.m_validScoreLabel->ActiveSelf());
    EXPECT_EQ(twos.m_lockedUIImage->color, twos.m_zeroButtonColor);
    EXPECT_EQ(twos.m_lockedScore->style.color, twos.m_zeroColor);
    const auto now = effects->callouts->Active();
    EXPECT_TRUE(
        std::any_of(now.begin(), now.end(), [](const auto& c) { return c && c->TemplateName() == "CellZero"; }));
    // A banner's exclamation cuts the lock's sound short: it fades out over a second and stops.
    EXPECT_EQ(Root()->m_gameAudio.m_scoreScaleHandle.Name(), "Score_Zero");
    Root()->PlayExclaimAudio("Exclaim_TopBonus");
    EXPECT_TRUE(audio->IsSoundPlaying("Exclaim_TopBonus"));
    EXPECT_FLOAT_EQ(Root()->m_gameAudio.m_scoreScaleHandle.FadeOutRate(), 1);
    player.Step(70);
    EXPECT_FALSE(audio->IsSoundPlaying("Score_Zero"));
    Root()->m_vibrationManager->haptics = nullptr;
}

// The bonuses a lock queues wait for the lock's points to land, then show one banner at a time.
TEST_F(Entry, TheBonusesWaitForTheLocksPointsAndShowOneBannerAtATime) {
    Launch(Record({}), Record({{"Seed", 9}, {"MSF", "0"}}));
    Play();
    auto* effects = Find<SlotsScreens>()->effects.TryGet();
    PlayingRules& rules = *Root()->rules;
    Store().SetString("slot_values", "55550");
    rules.CalculateScore(int(ScoreType::Count));
    ASSERT_TRUE(TapPiece(player, "SIXES"));
    rules.SetBonus(BonusScoreType::Powerup, 10, true);
    rules.AwardBonus(BonusScoreType::Powerup);
    rules.SetBonus(BonusScoreType::LowerFullSheet, 10, true);
    rules.AwardBonus(BonusScoreType::LowerFullSheet);
    const auto showing = [&](const std::string& name) {
        const auto active = effects->callouts->Active();
        return std::any_of(active.begin(), active.end(),
                           [&](const auto& c) { return c && c->TemplateName() == name && !c->Complete(); });
    };
    const std::string banner = effects->GetBonusEffect(BonusScoreType::Powerup);
    ASSERT_FALSE(banner.empty());
    ASSERT_EQ(banner, effects->GetBonusEffect(BonusScoreType::LowerFullSheet));
    int frames = 0;
    for (; showing("CellScore") && frames < 300; ++frames) {
        EXPECT_EQ(rules.PendingBonus(BonusScoreType::Powerup), 100) << "no bonus while the points fly";
        player.Step(1);
    }
    player.Step(2);
    EXPECT_EQ(rules.PendingBonus(BonusScoreType::Powerup), -1);
    EXPECT_TRUE(showing(banner));
    // The second waits for the first banner to go.
    for (frames = 0; showing(banner) && frames < 300; ++frames) {
        EXPECT_EQ(rules.PendingBonus(BonusScoreType::LowerFullSheet), 100);
        player.Step(1);
    }
    EXPECT_GT(frames, 30);
    // The entries queued between them (the lock's round of every kind, nothing to pay) go one a frame.
    player.Step(8);
    EXPECT_EQ(rules.PendingBonus(BonusScoreType::LowerFullSheet), -1);
    EXPECT_TRUE(showing(banner));
}

// Each power-up that reaches the tray calls out its own kind: its own exclamation, never one sound for all four.
TEST_F(Entry, EachPowerupIntoTheTrayPlaysItsOwnExclamation) {
    Launch(Record({}), Record({{"Seed", 9}, {"MSF", "0"}}));
    Play();
    auto* audio = Root()->m_audioManager.TryGet();
    ASSERT_NE(audio, nullptr);
    const std::pair<PowerupType, const char*> kinds[] = {{PowerupType::Wild, "Exclaim_PowerupWild"},
                                                         {PowerupType::Extra, "Exclaim_PowerupExtra"},
                                                         {PowerupType::Eraser, "Exclaim_PowerupEraser"},
                                                         {PowerupType::Tip, "Exclaim_PowerupTipIt"}};
    for (const auto& [type, sound] : kinds) {
        SCOPED_TRACE(sound);
        // An empty tray each time, so that the power-up lands in it rather than paying the full tray's bonus.
        Store().SetString("powerup_inventory_usage", "");
        player.Step(120);
        Root()->rules->AddPowerup(type, -1);
        player.Step(1);
        EXPECT_TRUE(audio->IsSoundPlaying(sound));
        for (const auto& [other, otherSound] : kinds) {
            if (other != type) {
                EXPECT_FALSE(audio->IsSoundPlaying(otherSound)) << otherSound;
            }
        }
        EXPECT_FALSE(audio->IsSoundPlaying("PowerupCollect"));
    }
    // Its words, like every effect's, go through the string table.
    Root()->m_localization->Add("Wild die!", "Joker !");
    Store().SetString("powerup_inventory_usage", "");
    Root()->rules->AddPowerup(PowerupType::Wild, -1);
    player.Step(1);
    auto* effects = Find<SlotsScreens>()->effects.TryGet();
    ASSERT_NE(effects, nullptr);
    std::string shown;
    for (const auto& c : effects->callouts->Active()) {
        if (auto* fx = dynamic_cast<UIEffectBase*>(c.TryGet()); fx && fx->TemplateName() == "Powerup" && fx->title) {
            shown = fx->title->Text();
        }
    }
    EXPECT_EQ(shown, "Joker !");
}

// A power-up taken from a reel flies to its slot of the tray, though the empty slot's icon has never shown.
TEST_F(Entry, ACollectedPowerupFliesFromItsReelIntoItsTraySlot) {
    Launch(Record({}), Record({{"Seed", 9}, {"MSF", "0"}}));
    Play();
    auto* screens = Find<SlotsScreens>();
    const tivra::RectF slot =
        screens->TrayButton(1)->m_button->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    const tivra::RectF reel = screens->Reel(3)->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    screens->PowerupCollected(PowerupType::Tip, 1, 3);
    tivra::SceneObject* token = screens->Owner().FindDeep("PowerupCollect");
    ASSERT_NE(token, nullptr);
    auto* rect = token->GetComponent<tivra::RectTransform>();
    player.Step(1);
    EXPECT_TRUE(reel.Contains(rect->ScreenRect().Center())) << "it leaves from the reel";
    // On its way it never drops below the tray, into the card.
    float lowest = rect->ScreenRect().Center().y;
    for (int i = 0; i < 50; ++i) {
        player.Step(1);
        lowest = std::min(lowest, rect->ScreenRect().Center().y);
    }
    EXPECT_TRUE(slot.Contains(rect->ScreenRect().Center())) << "it lands in the slot";
    EXPECT_GT(lowest, slot.y);
}

// Once the hand's spins are spent the spin button gives way to one that asks for a score: a press buzzes, sounds
// and spins nothing.
TEST_F(Entry, WithTheSpinsSpentThePressAsksForAScoreAndSpinsNothing) {
    Launch(Record({}), Record({{"Seed", 9}, {"MSF", "0"}}));
    Play();
    EXPECT_TRUE(player.Find("Pick a score").IsNull());
    for (int spin = 0; spin < 2; ++spin) {
        ASSERT_TRUE(player.Tap("Spin"));
        WaitForLock();
    }
    EXPECT_TRUE(player.Find("Spin").IsNull());
    KindsOfHaptics haptics;
    Root()->m_vibrationManager->haptics = &haptics;
    const std::string dice = Dice();
    const int index = Store().GetInt("roll_index", -1);
    ASSERT_TRUE(player.Tap("Pick a score"));
    EXPECT_TRUE(Root()->m_audioManager->IsSoundPlaying("NoSpinsLeft"));
    ASSERT_EQ(haptics.kinds.size(), 1u);
    EXPECT_EQ(haptics.kinds.front(), Tivra3PrimeAPI::Tivra3VibrationType::Failure);
    player.Step(30);
    EXPECT_EQ(Sub(), SubState::Lock);
    EXPECT_EQ(Dice(), dice);
    EXPECT_EQ(Store().GetInt("roll_index", -1), index);
    Root()->m_vibrationManager->haptics = nullptr;
    // The next hand brings the spin button back.
    ASSERT_TRUE(TapPiece(player, "SUM"));
    WaitForLock();
    EXPECT_FALSE(player.Find("Spin").IsNull());
    EXPECT_TRUE(player.Find("Pick a score").IsNull());
}

// The input log places a press where the finger let go of the control (whole screen pixels from the lower left,
// as the host's telemetry reads them): a held reel and a locked cell each carry their own touch, and only a report
// with no press behind it stands at the origin.
TEST_F(Entry, InputReportsStandWhereTheFingerLeftTheControl) {
    Launch(Record({}), Record({{"Seed", 9}}));
    Play();
    std::vector<std::vector<std::string>> reports;
    Root()->inputTelemetry.sink = [&](const std::string& action, const std::string& x, const std::string& y,
                                      const std::string& key,
                                      const std::string&) { reports.push_back({action, x, y, key}); };
    // Off the control's centre, so that a report at its middle (or at 0, 0) shows.
    auto press = [&](const std::string& label, float dx, float dy) -> std::vector<std::string> {
        const Value node = FindPiece(player, label);
        EXPECT_FALSE(node.IsNull()) << label;
        const auto [cx, cy] = Player::Centre(node);
        const float x = std::round(cx + dx), y = std::round(cy + dy);
        reports.clear();
        player.Tap(std::pair<float, float>{x, y});
        player.Step(3);
        return {std::to_string(int(x)), std::to_string(tivra::Display::Height() - int(y))};
    };
    // The last report of a press is the one the rules made of it.
    const auto reelAt = press("Reel 2", 11, -17);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), (std::vector<std::string>{"Slot_1_Lock_Pressed", reelAt[0], reelAt[1], "Locked"}));
    const auto sumAt = press("SUM", -23, 6);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), (std::vector<std::string>{reports.back()[0], sumAt[0], sumAt[1], "Locked"}));
    // A press that no control takes, on a panel or beside the cabinet, is logged where it fell.
    const tivra::RectF bar = Widget("TopBar");
    for (const std::pair<float, float> at :
         {std::pair{bar.x + 200, float(tivra::Display::Height()) - bar.Center().y}, std::pair{4.0f, 4.0f}}) {
        reports.clear();
        player.Tap(at);
        player.Step(2);
        ASSERT_EQ(reports.size(), 1u) << at.first << ", " << at.second;
        EXPECT_EQ(reports.back(),
                  (std::vector<std::string>{"Invalid input", std::to_string(int(at.first)),
                                            std::to_string(tivra::Display::Height() - int(at.second)), ""}));
    }
    // A report with no press behind it stays at the origin.
    reports.clear();
    Root()->ReportInput("Test", "", "");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front()[1], "0");
    EXPECT_EQ(reports.front()[2], "0");
    Root()->inputTelemetry.sink = nullptr;
}

// While a wild waits, the reels and the tray stand over a shade that dims the rest of the screen, each where it
// was; while the eraser waits, the card does. A cancel puts every part back in its own place among its siblings.
TEST_F(Entry, AWaitingPowerupLiftsWhatItWorksOnOverTheShade) {
    Launch(Record({}), Record({{"Seed", 9}}));
    Play();
    ASSERT_TRUE(TapPiece(player, "SUM"));
    WaitForLock();
    Root()->rules->AddPowerup(PowerupType::Wild);
    Root()->rules->AddPowerup(PowerupType::Eraser);
    Root()->View().Refresh();
    player.Step(2);
    auto* screens = Find<SlotsScreens>();
    tivra::SceneObject* front =
        screens->PlayingUI().m_exclusiveUI->Owner().Parent() ? &screens->PlayingUI().m_exclusiveUI->Owner() : nullptr;
    ASSERT_NE(front, nullptr);
    EXPECT_FALSE(front->ActiveSelf());
    struct Home {
        tivra::SceneObject* object;
        tivra::SceneObject* parent;
        int index;
        tivra::RectF box;
    };
    auto homes = [&] {
        std::vector<Home> list;
        for (tivra::SceneObject* o : {screens->PlayingUI().m_slotMachineRoot.TryGet(), screens->sheetRoot.TryGet(),
                                      &screens->TrayButton(0)->Owner(), &screens->cancelButton->Owner()}) {
            list.push_back({o, o->Parent(), o->SiblingIndex(), o->GetComponent<tivra::RectTransform>()->ScreenRect()});
        }
        return list;
    };
    auto samePlace = [](const tivra::RectF& a, const tivra::RectF& b) {
        return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f && std::abs(a.width - b.width) < 0.5f &&
               std::abs(a.height - b.height) < 0.5f;
    };
    const std::vector<Home> before = homes();
    EXPECT_EQ(FindPiece(player, "FOURS")["control"].StringOr(""), "button");
    ASSERT_TRUE(player.Tap("Power-up 1: Wild die"));
    player.Step(2);
    EXPECT_TRUE(front->ActiveSelf());
    // The card takes no press while the wild waits for its reel.
    EXPECT_EQ(FindPiece(player, "FOURS")["control"].StringOr(""), "");
    TapPiece(player, "FOURS");
    player.Step(2);
    EXPECT_FALSE(Root()->rules->IsLocked(int(ScoreType::Fours)));
    EXPECT_EQ(Store().GetInt("wild_pwr_active", 0), 1);
    EXPECT_EQ(before[0].object->Parent(), front);             // the reels
    EXPECT_EQ(before[1].object->Parent(), before[1].parent);  // not the card
    EXPECT_EQ(before[2].object->Parent(), front);
    EXPECT_TRUE(samePlace(before[0].object->GetComponent<tivra::RectTransform>()->ScreenRect(), before[0].box));
    // The cancel button, shown only while the wild waits, stands where its own parent would place it.
    tivra::SceneObject* cancel = before[3].object;
    ASSERT_EQ(cancel->Parent(), front);
    const tivra::RectF lifted = cancel->GetComponent<tivra::RectTransform>()->ScreenRect();
    screens->PlayingUI().m_exclusiveUI->Remove(cancel);
    player.Step(2);
    EXPECT_TRUE(samePlace(cancel->GetComponent<tivra::RectTransform>()->ScreenRect(), lifted));
    screens->PlayingUI().m_exclusiveUI->Add(cancel);
    screens->PlayingUI().m_exclusiveUI->Add(cancel);  // twice only warns
    player.Step(2);
    EXPECT_TRUE(samePlace(cancel->GetComponent<tivra::RectTransform>()->ScreenRect(), lifted));
    ASSERT_TRUE(player.Tap("Cancel"));
    player.Step(2);
    EXPECT_FALSE(front->ActiveSelf());
    EXPECT_EQ(FindPiece(player, "FOURS")["control"].StringOr(""), "button");
    for (const Home& h : before) {
        EXPECT_EQ(h.object->Parent(), h.parent) << h.object->Name();
        EXPECT_EQ(h.object->SiblingIndex(), h.index) << h.object->Name();
    }
    ASSERT_TRUE(player.Tap("Power-up 2: Eraser"));
    player.Step(2);
    EXPECT_EQ(before[1].object->Parent(), front);  // the card
    EXPECT_EQ(before[0].object->Parent(), before[0].parent);
    EXPECT_TRUE(samePlace(before[1].object->GetComponent<tivra::RectTransform>()->ScreenRect(), before[1].box));
    // The lifted card still takes its touch: the eraser clears the locked cell.
    ASSERT_TRUE(TapPiece(player, "SUM"));
    player.Step(5);
    EXPECT_EQ(Store().GetInt("eraser_active", 0), 0);
    EXPECT_FALSE(front->ActiveSelf());
    for (const Home& h : before) {
        EXPECT_EQ(h.object->Parent(), h.parent) << h.object->Name();
        EXPECT_EQ(h.object->SiblingIndex(), h.index) << h.object->Name();
    }
}

// What a waiting power-up lifts over the shade follows its place when the window turns meanwhile, and goes back
// to the place of the window's new shape: the card beside the reels once wide, under them once tall again.
TEST_F(Entry, WhatAWaitingPowerupLiftedFollowsItsPlaceWhenTheWindowTurns) {
    Launch(Record({}), Record({{"Seed", 9}}));
    Play();
    ASSERT_TRUE(TapPiece(player, "SUM"));
    WaitForLock();
    const int width = tivra::Display::Width(), height = tivra::Display::Height();
    auto* screens = Find<SlotsScreens>();
    tivra::SceneObject* card = screens->sheetRoot.TryGet();
    tivra::SceneObject* home = card->Parent();
    const auto box = [](tivra::SceneObject* o) { return o->GetComponent<tivra::RectTransform>()->ScreenRect(); };
    const auto near = [](const tivra::RectF& a, const tivra::RectF& b) {
        return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1 && std::abs(a.width - b.width) < 1 &&
               std::abs(a.height - b.height) < 1;
    };
    for (const auto [w, h] : {std::pair{height, width}, std::pair{width, height}}) {
        Root()->rules->AddPowerup(PowerupType::Eraser);
        Root()->View().Refresh();
        player.Step(2);
        ASSERT_TRUE(TapWhenShown(player, "Power-up 1: Eraser"));
        ASSERT_NE(card->Parent(), home);
        const tivra::RectF before = box(card);
        tivra::Display::SetSize(w, h);
        player.Step(4);
        const tivra::RectF lifted = box(card);
        const tivra::RectF machine = box(screens->PlayingUI().m_slotMachineRoot.TryGet());
        EXPECT_FALSE(near(lifted, before)) << w << "x" << h << ": the card moved with the cabinet";
        if (w > h) {
            EXPECT_GT(lifted.x, machine.XMax() - 1) << "beside the reels";
        } else {
            EXPECT_LT(lifted.YMax(), machine.y + 1) << "under the reels (screen y runs up)";
        }
        ASSERT_TRUE(TapWhenShown(player, "Cancel"));
        player.Step(3);
        ASSERT_EQ(card->Parent(), home);
        EXPECT_TRUE(near(box(card), lifted)) << w << "x" << h << ": dropped where it stood";
    }
    tivra::Display::SetSize(width, height);
}

// On a screen with a notch and a system bar the cabinet shrinks into the safe area: the heads-up bar stays under
// the notch and the card's last row over the bar.
TEST_F(Entry, TheCabinetKeepsToTheScreensSafeArea) {
    Launch(Record({}), Record({{"Seed", 9}}));
    Play();
    const float w = float(tivra::Display::Width()), h = float(tivra::Display::Height());
    const tivra::RectF safe{0, 90, w, h - 90 - 130};
    tivra::Display::SetSafeArea(safe);
    player.Step(3);
    const tivra::RectF bar = Widget("TopBar"), card = Widget("SheetPart");
    tivra::Display::ResetSafeArea();
    EXPECT_LE(bar.YMax(), safe.YMax() + 0.5f);
    EXPECT_GE(card.y, safe.y - 0.5f);
    player.Step(3);
    EXPECT_GT(Widget("TopBar").YMax(), safe.YMax() + 0.5f);  // the whole screen again
}

// A callout is stretched over its layer, yet its words stand over the reels, the extra hand's added time just
// under them and on screen, in the wide cabinet too.
TEST(Callouts, StandOverTheReelsWithTheAddedTimeUnderThem) {
    Tivra3PrimeCommon::Testing::RegisterOnce(kGame, &RegisterGame_slotsdice);
    for (const auto& [width, height] : {std::pair{540, 1170}, std::pair{1170, 540}}) {
        Player player({.width = width, .height = height});
        player.Boot();
        player.Launch(kGame, Record({}), Record({{"Seed", 9}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(30);
        ASSERT_TRUE(PressPlay(player));
        player.Step(30);
        ASSERT_TRUE(player.Tap("Start now"));
        player.Step(300);
        auto* screens = Find<SlotsScreens>();
        UIEffectBase* hand = screens->effects->ShowExtraHand(10);
        ASSERT_NE(hand, nullptr);
        player.Step(2);
        const tivra::RectF reels =
            screens->Owner().FindDeep("Reel 3")->GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::RectF words = hand->title->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::RectF time = hand->value->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_TRUE(words.Contains(reels.Center())) << width;
        EXPECT_LT(words.height, reels.height * 1.5f) << "a line's height, not the layer's";
        EXPECT_LE(time.YMax(), words.y + 12) << "under the words (y up)";
        EXPECT_GE(time.y, reels.y - reels.height) << width;
    }
}

// At 540 x 1170 every control of the cabinet is a full touch, the card's boxes and a tip's buttons included.
TEST_F(Entry, EveryControlOfTheCabinetIsAFullTouch) {
    Launch(Record({}), Record({{"Seed", 3}, {"NP", "5"}, {"XP", "5"}, {"MR", "5"}}));
    Play();
    for (int reel = 0; reel < 5; ++reel) {
        Reel(reel);  // holds the plain faces and collects the power-ups
        Settle();
    }
    player.Step(60);
    const auto controls = [&] {
        int count = 0;
        for (const Value& node : player.Nodes()) {
            if (node["control"].StringOr("").empty()) {
                continue;
            }
            ++count;
            const Value& r = node["rect"];
            EXPECT_GE(std::min(r[2].AsDouble(), r[3].AsDouble()), 55.5) << node["label"].StringOr("");
        }
        return count;
    };
    EXPECT_GT(controls(), 15) << "the card's boxes among them";
    const Value tray = player.Find("Power-up 1: Tip a die");
    ASSERT_FALSE(tray.IsNull()) << "the seed's first spin brings a tip";
    player.Tap(Player::Centre(tray));
    player.Step(10);
    // While the tip waits the card takes no press, and the tip's buttons are full touches too.
    EXPECT_GE(controls(), 3);
    EXPECT_FALSE(player.Find("Tip up 4").IsNull());
}

// A variable-prize tournament's bubble has its place in the heads-up bar, between the clock and the score.
TEST_F(Entry, ThePrizeBubbleStandsInTheBarBetweenTheClockAndTheScore) {
    Launch(Record({}), Record({{"Seed", 9}}));
    Play();
    // What the player sees of the clock and the score, from the top left as the host has it.
    auto seen = [&](const std::string& ending) {
        for (const Value& node : player.Nodes()) {
            const std::string path = node["path"].StringOr("");
            if (path.size() >= ending.size() && path.compare(path.size() - ending.size(), ending.size(), ending) == 0) {
                const Value& r = node["rect"];
                return tivra::RectF{float(r[0].AsDouble()), float(r[1].AsDouble()), float(r[2].AsDouble()),
                                    float(r[3].AsDouble())};
            }
        }
        return tivra::RectF{};
    };
    const tivra::RectF clock = seen("TopBar/Time/Clock/Timer"), score = seen("TopBar/Score/Value/Points");
    ASSERT_GT(clock.width, 0);
    ASSERT_GT(score.width, 0);
    const tivra::RectF bar = Widget("TopBar");
    for (const auto* anchor : {&Root()->GildburstBubbleAnchor_Portrait, &Root()->GildburstBubbleAnchor_Landscape}) {
        ASSERT_NE(anchor->TryGet(), nullptr);
        tivra::RectF spot = anchor->TryGet()->GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_TRUE(bar.Contains(spot.Center()));
        spot.y = float(tivra::Display::Height()) - spot.YMax();
        EXPECT_FALSE(spot.Overlaps(clock));
        EXPECT_FALSE(spot.Overlaps(score));
    }
}

// In a tournament that pays by score, a score that passes two paying places runs the meter through each: the
// prize moves a place at a time, sounding as it rises, and the top place sounds its own.
TEST_F(Entry, ThePrizeMeterStepsThroughEachPlaceItPassesAndSounds) {
    Value payouts = Value::MakeArray();
    for (const auto& [place, prize, points] : {std::tuple{1, 50.0, 3000}, {2, 20.0, 600}, {3, 10.0, 300}}) {
        payouts.Push(Record({{"place", place}, {"prize_amount", prize}, {"score", points}}));
    }
    player.Launch(kGame, Record({}), Record({{"Seed", 9}}), Record({{"payoutTable", Record({{"payouts", payouts}})}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(30);
    Play();
    auto* meter = Find<Tivra3PrimeCommon::PrizeMeter>();
    auto* audio = Find<Tivra3PrimeAppKit::AudioManager>();
    ASSERT_TRUE(meter && audio && meter->Owner().ActiveInHierarchy());
    ASSERT_EQ(meter->PayoutIndex(), 3);
    auto* shown = Find<SlotsScreens>()->score.TryGet();
    ASSERT_NE(shown, nullptr);
    Root()->ScoreChanged(700);
    std::vector<float> prizes;
    bool rose = false;
    std::optional<float> prizeAsSecondShows;
    for (int i = 0; i < 240; ++i) {
        player.Step(1);
        rose = rose || audio->IsSoundPlaying("PayoutUp");
        if (!prizeAsSecondShows && shown->Shown() >= 600) {
            prizeAsSecondShows = meter->TargetAmount();
        }
        if (prizes.empty() || prizes.back() != meter->TargetAmount()) {
            prizes.push_back(meter->TargetAmount());
        }
    }
    EXPECT_EQ(prizes, (std::vector<float>{0, 10, 20})) << "third place, then second";
    EXPECT_EQ(meter->PayoutIndex(), 1);
    ASSERT_TRUE(prizeAsSecondShows);
    EXPECT_LT(*prizeAsSecondShows, 20) << "the meter fills through third place before it pays second";
    EXPECT_TRUE(rose);
    EXPECT_FALSE(audio->IsSoundPlaying("PayoutMax"));
    Root()->ScoreChanged(3200);
    bool top = false;
    for (int i = 0; i < 240 && !top; ++i) {
        player.Step(1);
        top = audio->IsSoundPlaying("PayoutMax");
    }
    EXPECT_TRUE(top);
}

// A five-of-a-kind bonus's banner sends its points to the five-of-a-kind cell while it shows.
TEST_F(Entry, AFiveOfAKindBannerSendsItsPointsToItsCell) {
    Launch(Record({}), Record({{"Seed", 9}, {"MSF", "0"}}));
    Play();
    Store().SetString("slot_values", "44444");
    Root()->rules->CalculateScore(int(ScoreType::Count));
    ASSERT_TRUE(TapPiece(player, "5 OF A KIND"));
    auto* effects = Find<SlotsScreens>()->effects.TryGet();
    tivra::SceneObject* moving = nullptr;
    tivra::SceneObject* logo = nullptr;
    for (int i = 0; i < 300 && !moving; ++i) {
        player.Step(1);
        for (const auto& c : effects->callouts->Active()) {
            if (c && c->TemplateName() == "FiveBanner") {
                moving = c->Owner().FindDeep("BonusEffectMoveObject");
                logo = c->Owner().FindDeep("LogoMoveObject");
            }
        }
    }
    ASSERT_NE(moving, nullptr) << "no banner";
    ASSERT_NE(logo, nullptr);
    const ScoreLockUI& box = *Find<SlotsScreens>()->cells[size_t(ScoreType::FiveOAK)];
    const auto centre = [](const tivra::SceneObject& o) {
        return o.GetComponent<tivra::RectTransform>()->ScreenRect().Center();
    };
    const auto distance = [&] { return glm::length(centre(*moving) - centre(box.m_scoreLabel->Owner())); };
    const auto logoDistance = [&] { return glm::length(centre(*logo) - centre(box.m_scoreTypeLogo->Owner())); };
    const float onBanner = distance(), logoOnBanner = logoDistance();
    const tivra::Vec2 home = moving->GetComponent<tivra::RectTransform>()->anchoredPosition;
    player.Step(int((kBonusScoreMoveAt + kBonusScoreMoveTime) * 60) + 1);
    EXPECT_GT(onBanner, 100);
    EXPECT_GT(logoOnBanner, 100);
    EXPECT_LT(distance(), 3) << "the points landed on the box's value";
    EXPECT_LT(logoDistance(), 3) << "the logo landed on the box's caption";
    // The next banner from the pool starts them from the banner again.
    for (int i = 0; i < 200 && Root()->rules->BonusActive(); ++i) {
        player.Step(1);
    }
    player.Step(30);
    Root()->View().BonusShown(BonusScoreType::MultiFiveOAK, 500);
    player.Step(2);
    EXPECT_EQ(moving->GetComponent<tivra::RectTransform>()->anchoredPosition, home);
    // A box the dice would pay the extra five-of-a-kind bonus in wears a tag with it, which a host reads too.
    Store().SetString("scorecard_yatzy_bonus", "000100000000000");
    Root()->View().Refresh();
    const ScoreLockUI& fours = *Find<SlotsScreens>()->cells[size_t(ScoreType::Fours)];
    EXPECT_TRUE(fours.m_yatzyBonusUI->ActiveSelf());
    EXPECT_EQ(fours.m_yatzyBonusText->Text(), "+500");
    const std::string label = fours.m_button->label;
    EXPECT_EQ(label.substr(label.size() - 12), ", +500 bonus") << label;
    EXPECT_FALSE(box.m_yatzyBonusUI->ActiveSelf());
    Store().SetString("scorecard_yatzy_bonus", std::string(15, '0'));
    Root()->View().Refresh();
    EXPECT_FALSE(fours.m_yatzyBonusUI->ActiveSelf());
}

// In a game of a set number of hands the bar under the counter moves toward the next extra hand: 480 of 500 stands
// at 0.96; passing two steps at once fills it twice before it settles at what the third has reached.
TEST_F(Entry, TheExtraHandBarFillsTowardTheNextHandAndOnceForEachStepPassed) {
    Launch(Record({}), Record({{"Seed", 5}, {"HC", "10"}}));
    Play();
    SlotsScreens* screens = Find<SlotsScreens>();
    ASSERT_TRUE(screens->handsBar->ActiveInHierarchy());
    screens->HandProgress(480, 500, 0, 500);
    player.Step(16);
    EXPECT_NEAR(screens->HandsFill(), 0.96f, 1e-4f);
    screens->HandProgress(1020, 1500, 2, 500);
    std::vector<float> fills;
    for (int i = 0; i < 48; ++i) {
        player.Step(1);
        fills.push_back(screens->HandsFill());
    }
    EXPECT_NEAR(fills[14], 1, 1e-4f) << "full once, in a quarter second";
    EXPECT_LT(fills[16], 0.5f) << "and again from empty";
    EXPECT_NEAR(fills[29], 1, 1e-4f);
    EXPECT_NEAR(fills.back(), 0.04f, 1e-4f);
}

// While a tip waits, a reel dragged up tips its die up once the finger has let go; a reel it can't tip takes no drag.
TEST_F(Entry, ADragOnAReelWhileATipWaitsTipsItsDie) {
    Launch(Record({}), Record({{"Seed", 9}, {"MSF", "0"}}));
    Play();
    Store().SetString("slot_values", "12340");
    Root()->rules->CalculateScore(int(ScoreType::Count));
    Root()->rules->AddPowerup(PowerupType::Tip);
    Root()->View().Refresh();
    player.Step(60);  // its token lands
    ASSERT_TRUE(TapWhenShown(player, "Power-up 1: Tip a die"));
    ASSERT_EQ(Store().GetInt("tip_active", 0), 1);
    // A drag that starts on the reel's minus reaches the reel only through the button's forwarder: switched off,
    // the reel takes none of it.
    Root()->View().TipForwarding(1, true, false);
    player.Step(2);
    const auto minus = Player::Centre(FindPiece(player, "Tip down 2"));
    player.Drag(minus, {minus.first, minus.second - 30});
    player.Step(12);
    EXPECT_EQ(Dice(), "12340") << "a drag past a forwarder switched off";
    ASSERT_EQ(Store().GetInt("tip_active", 0), 1);
    Root()->View().TipForwarding(1, true, true);
    const auto reel = Player::Centre(FindPiece(player, "Reel 2"));
    player.Drag(reel, {reel.first, reel.second - 30});  // up the screen
    EXPECT_EQ(Dice(), "12340") << "the tip waits for the drag's end to settle";
    player.Step(12);
    EXPECT_EQ(Dice(), "13340");
    EXPECT_EQ(Store().GetInt("tip_active", 0), 0);
    // Through the forwarder, switched on again, a drag from a minus moves its reel like one on the reel itself.
    Root()->rules->AddPowerup(PowerupType::Tip);
    Root()->View().Refresh();
    player.Step(60);
    ASSERT_TRUE(TapWhenShown(player, "Power-up 1: Tip a die"));
    player.Step(2);
    const auto minusAgain = Player::Centre(FindPiece(player, "Tip down 3"));
    player.Drag(minusAgain, {minusAgain.first, minusAgain.second - 30});
    player.Step(12);
    EXPECT_EQ(Dice(), "13440");
}

// A tip's reel: while it waits the strip passes no power-up face and a drag under a quarter face snaps back using
// nothing; a tip up spins the reel backwards at the tip's speed onto the new face, where it rests held. A reel
// tapped while it settles is refused as in the wrong state, and with every reel held none is the last free one.
TEST_F(Entry, ATippedReelSpinsBackOntoItsNewFaceAndRestsHeld) {
    Launch(Record({}), Record({{"Seed", 9}, {"MSF", "0"}}));
    Play();
    Store().SetString("slot_values", "12340");
    Root()->rules->AddPowerup(PowerupType::Tip);
    Root()->View().Refresh();
    player.Step(60);
    ASSERT_TRUE(TapWhenShown(player, "Power-up 1: Tip a die"));
    SlotMachineSlotUI* reel = Find<SlotsScreens>()->Reel(1);
    ASSERT_NE(reel, nullptr);
    EXPECT_EQ(reel->CurrentVisibleTypes().size(), 7u);
    EXPECT_EQ(std::count(reel->CurrentVisibleTypes().begin(), reel->CurrentVisibleTypes().end(), DiceType::Powerup), 0);
    reel->ManualDrag(0, 0.5f);
    EXPECT_EQ(reel->CurrentState(), SlotMachineSlotUI::State::Manual);
    reel->ManualEnd();
    EXPECT_EQ(reel->CurrentState(), SlotMachineSlotUI::State::Stopped);
    EXPECT_EQ(Dice(), "12340");
    ASSERT_EQ(Store().GetInt("tip_active", 0), 1);

    reel->ManualDrag(0, 40);
    reel->ManualEnd();
    EXPECT_EQ(Dice(), "13340");
    EXPECT_EQ(Store().GetInt("tip_active", 0), 0);
    EXPECT_EQ(reel->CurrentState(), SlotMachineSlotUI::State::Spinning);
    EXPECT_EQ(reel->m_spinDirection, -1);
    EXPECT_EQ(reel->m_spinsPerSecond, reel->m_tipSpinsPerSecond);
    EXPECT_EQ(FindPiece(player, "Reel 2")["label"].StringOr(""), "Reel 2: spinning");

    std::vector<std::vector<std::string>> reports;
    Root()->inputTelemetry.sink = [&](const std::string& action, const std::string&, const std::string&,
                                      const std::string& key,
                                      const std::string& value) { reports.push_back({action, key, value}); };
    for (int i = 0; i < 200 && reel->CurrentState() == SlotMachineSlotUI::State::Spinning; ++i) {
        player.Step(1);
    }
    ASSERT_EQ(reel->CurrentState(), SlotMachineSlotUI::State::SpinRebound);
    reel->OnPressed();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), (std::vector<std::string>{"SlotMachineSlot_1", "Invalid_State",
                                                        "incorrect_state: IngamePlayingLockState"}));
    Root()->inputTelemetry.sink = nullptr;
    Settle();
    EXPECT_EQ(reel->CurrentState(), SlotMachineSlotUI::State::Stopped);
    EXPECT_NEAR(reel->m_visibleTypeNormalised, reel->VisibleTypeNormalisedForDiceType(DiceType::Four), 1e-4f);
    EXPECT_TRUE(reel->m_lockUI->ActiveSelf());
    EXPECT_EQ(FindPiece(player, "Reel 2")["label"].StringOr(""), "Reel 2: Four, held");

    // A wild placed on the first reel takes its face's place on the reel's strip.
    Root()->rules->AddPowerup(PowerupType::Wild);
    Root()->View().Refresh();
    player.Step(60);
    ASSERT_TRUE(TapWhenShown(player, "Power-up 1: Wild die"));
    ASSERT_TRUE(TapWhenShown(player, "Reel 1"));
    SlotMachineSlotUI* first = Find<SlotsScreens>()->Reel(0);
    EXPECT_EQ(Dice()[0], '6');
    EXPECT_EQ(first->TargetDice(), DiceType::Wild);
    EXPECT_EQ(first->CurrentVisibleTypes()[1], DiceType::Wild);
    EXPECT_TRUE(first->m_lockUI->ActiveSelf());

    Store().SetString("slot_locks", "11111");
    tivra::LogCapture log;
    EXPECT_EQ(Find<SlotsScreens>()->PlayingUI().m_slotMachineUI->GetLastUnlockedSlotIndex(), -1);
    EXPECT_EQ(log.Count(tivra::LogLevel::Error), 1);
}

// The tray shows as many slots as the game has, from the left; a slot whose power-up can't be used now is refused
// and reported, and the shared cancel button stands in the tray's place only while a power-up waits.
TEST_F(Entry, TheTrayShowsTheGamesSlotsAndItsCancelOnlyWhileAPowerupWaits) {
    Launch(Record({}), Record({{"Seed", 9}, {"MSF", "0"}}));
    Play();
    PowerupTrayUI* tray = Find<SlotsScreens>()->m_powerupTray.TryGet();
    ASSERT_NE(tray, nullptr);
    tray->Initialize(1);
    EXPECT_NE(tray->GetButton(0), nullptr);
    EXPECT_EQ(tray->GetButton(1), nullptr);
    EXPECT_FALSE(tray->m_buttons[1]->Owner().ActiveSelf());
    tray->Initialize(3);
    EXPECT_FALSE(Find<SlotsScreens>()->cancelButton->Owner().ActiveSelf());
    std::vector<std::vector<std::string>> reports;
    Root()->inputTelemetry.sink = [&](const std::string& action, const std::string&, const std::string&,
                                      const std::string& key,
                                      const std::string& value) { reports.push_back({action, key, value}); };
    // An eraser with no box locked has nothing to clear.
    Root()->rules->AddPowerup(PowerupType::Eraser);
    Root()->rules->AddPowerup(PowerupType::Tip);
    Root()->View().Refresh();
    player.Step(60);
    EXPECT_FALSE(tray->GetButton(0)->Interactable());
    tray->GetButton(0)->Pressed();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(),
              (std::vector<std::string>{"Powerup_0_Invalid", "Invalid_Input", "powerup button inactive"}));
    EXPECT_EQ(Store().GetInt("eraser_active", 0), 0);
    ASSERT_TRUE(TapWhenShown(player, "Power-up 2: Tip a die"));
    EXPECT_TRUE(Find<SlotsScreens>()->cancelButton->Owner().ActiveSelf());
    EXPECT_FALSE(tray->GetButton(1)->Owner().ActiveSelf());
    ASSERT_TRUE(TapWhenShown(player, "Cancel"));
    EXPECT_EQ(reports.back(),
              (std::vector<std::string>{"Powerup_1_Cancel", "Cancelled", "powerup cancel button pressed"}));
    EXPECT_FALSE(Find<SlotsScreens>()->cancelButton->Owner().ActiveSelf());
    EXPECT_TRUE(tray->GetButton(1)->Interactable());
    EXPECT_FALSE(tray->GetButton(0)->Interactable());
    Root()->inputTelemetry.sink = nullptr;
}

// The sound table: a lock's size plays its entry and keeps the handle, a size with no sound leaves it; a power-up's
// use plays its own; the reels' five loop layers step down one a reel and stop after the last.
TEST_F(Entry, TheSoundTablePlaysByEntryAndTheReelLoopsStepDownToSilence) {
    Launch(Record({}), Record({{"Seed", 9}}));
    Play();
    GameAudio& audio = Root()->m_gameAudio;
    auto* manager = Root()->m_audioManager.TryGet();
    audio.LockScoreAudio(GameAudioScoreScale::Big);
    EXPECT_EQ(audio.m_scoreScaleHandle.Name(), "Score_Big");
    audio.LockScoreAudio(GameAudioScoreScale::NoSound);
    audio.m_scoreScales.push_back({GameAudioScoreScale::NoSound, ""});
    audio.LockScoreAudio(GameAudioScoreScale::NoSound);
    EXPECT_EQ(audio.m_scoreScaleHandle.Name(), "Score_Big");
    audio.PlayPowerupUseAudio(PowerupType::Tip);
    EXPECT_TRUE(manager->IsSoundPlaying("PowerupUseTip"));
    audio.StopSlotLoops();
    audio.StartSlotLoops(5);
    EXPECT_TRUE(audio.SlotsStarted());
    EXPECT_EQ(audio.m_currentSlotLoop, 0);
    for (int i = 0; i < 4; ++i) {
        audio.NextSlotLoop();
    }
    EXPECT_EQ(audio.m_currentSlotLoop, 4);
    EXPECT_TRUE(audio.m_slotLoopHandles[4].IsPlayingOrDelayed());
    audio.NextSlotLoop();
    EXPECT_FALSE(audio.SlotsStarted());
    for (const auto& handle : audio.m_slotLoopHandles) {
        EXPECT_FALSE(handle.IsPlayingOrDelayed());
    }
}

TEST_F(Entry, APauseLateInTheGameWarnsOfEachMarkPassedOneAFrameAndFreezesScaledTime) {
    Launch(Record({}), Record({{"Seed", 5}, {"T", "20"}}));
    Play();
    CountingHaptics haptics;
    Root()->m_vibrationManager->haptics = &haptics;
    for (int pause = 0; pause < 2; ++pause) {
        SCOPED_TRACE(pause);
        haptics.failures = 0;
        haptics.softs = 0;
        ASSERT_TRUE(TapWhenShown(player, "Pause"));
        // The panel opens with a soft pulse; the tap's frames have given both marks, one a frame; no third comes.
        EXPECT_EQ(haptics.softs, 1);
        EXPECT_EQ(haptics.failures, 2);
        // Paused, the game cannot pause again: a second press opens no second pause.
        IngamePlayingState* playing = Root()->PlayingState();
        EXPECT_FALSE(playing->CanPause());
        playing->PausePressed();
        player.Step(1);
        EXPECT_EQ(haptics.softs, 1);
        player.Step(30);
        EXPECT_EQ(haptics.failures, 2);
        EXPECT_EQ(tivra::Time::TimeScale(), 0);
        EXPECT_TRUE(Root()->gameTimer->IsPaused());
        ASSERT_TRUE(TapWhenShown(player, "Continue"));
        EXPECT_EQ(tivra::Time::TimeScale(), 1);
        EXPECT_FALSE(Root()->gameTimer->IsPaused());
        EXPECT_TRUE(playing->CanPause());
    }
    Root()->m_vibrationManager->haptics = nullptr;
}

// The pause panel's times: with pause time left the pause's own shows and the game's gives way to a message; once
// the allowance is spent the game's, highlighted, runs on under the panel. Halves round to even.
TEST_F(Entry, ThePausePanelShowsTheTimeThatCountsAndAMessageInTheOthersPlace) {
    Launch(Record({}), Record({{"Seed", 5}, {"PT", "1"}}));
    Play();
    ASSERT_FALSE(FindPiece(player, "Reel 1").IsNull());
    ASSERT_TRUE(TapWhenShown(player, "Pause"));
    player.Step(2);
    // The board can't be studied while paused: the game's layers are transparent under the panel, and deaf.
    EXPECT_EQ(Root()->ParentLayersAlpha(), 0);
    EXPECT_FALSE(Root()->ParentLayersBlocksRaycasts());
    // The panel is the pause screen's layout in use.
    const YatzyIngamePauseUIContainer* pauseLayout = Find<SlotsScreens>()->m_ingamePauseUI->AC();
    ASSERT_NE(pauseLayout, nullptr);
    EXPECT_EQ(pauseLayout->m_settingsMenuController, &Find<SlotsScreens>()->pauseSettings);
    EXPECT_TRUE(pauseLayout->Owner().ActiveInHierarchy());
    // The cabinet is the playing screen's layout in use, still standing under the panel.
    SlotsScreens& cabinet = *Find<SlotsScreens>();
    EXPECT_EQ(&cabinet.PlayingUI(), cabinet.m_ingamePlayingUI->AC());
    EXPECT_EQ(&cabinet.PlayingUI().Owner(), cabinet.game.TryGet());
    EXPECT_TRUE(cabinet.PlayingUI().Owner().ActiveInHierarchy());
    EXPECT_EQ(Root()->ParentLayers(), &Find<SlotsScreens>()->m_parentLayersGroup->Owner());
    EXPECT_EQ(FindPiece(player, "Reel 1")["control"].StringOr(""), "");
    EXPECT_EQ(FindPiece(player, "FIVES")["control"].StringOr(""), "");
    // The panel's name stands over the pause's own header, both in sight.
    EXPECT_FALSE(player.Find("PAUSED").IsNull());
    EXPECT_FALSE(player.Find("Game Paused").IsNull());
    EXPECT_TRUE(Find<SlotsScreens>()->pauseSettings.m_SettingsTitle->Owner().ActiveInHierarchy());
    EXPECT_FALSE(player.Find("Clock stopped").IsNull());
    EXPECT_TRUE(player.Find("No pause left").IsNull());
    EXPECT_FALSE(player.Find("0:01").IsNull()) << "the pause's second";
    const std::string hash = Tivra3PrimeAPI::Tivra3Prime::Instance()->GetBuildHash();
    EXPECT_FALSE(player.Find("Build: " + (hash.empty() ? std::string("Dev") : hash)).IsNull());
    player.Step(90);
    EXPECT_FALSE(player.Find("Game Not Paused").IsNull());
    EXPECT_FALSE(player.Find("PAUSED").IsNull());
    EXPECT_TRUE(player.Find("Clock stopped").IsNull());
    EXPECT_FALSE(player.Find("No pause left").IsNull());
    SlotsScreens* screens = Find<SlotsScreens>();
    EXPECT_EQ(screens->pauseSettings._gameTimer._backgroundImage->color,
              screens->pauseSettings._gameTimerHighlightColor);
    for (auto [seconds, shown] : {std::pair{2.5f, "0:02"}, std::pair{3.5f, "0:04"}, std::pair{61.2f, "1:01"}}) {
        screens->UpdateTimers(seconds, 0);
        EXPECT_EQ(screens->pauseSettings._gameTimer._valueTMP->Text(), shown) << seconds;
    }
    // The rules opened from the pause stand in the panel's place and say when play goes on: the pause is spent, so
    // when the game ends.
    ASSERT_TRUE(TapWhenShown(player, "How to play"));
    player.Step(20);
    const std::string line = screens->m_howToPlayUI->m_timerText->Text();
    EXPECT_EQ(line.rfind("Game ends in 4:", 0), 0u) << line;
    EXPECT_TRUE(screens->m_howToPlayUI->m_timerText->Owner().ActiveInHierarchy());
    screens->UpdateTimers(90, 44.6f);
    EXPECT_EQ(screens->m_howToPlayUI->m_timerText->Text(), "Game resumes in 0:45");
    EXPECT_TRUE(player.Find("Continue").IsNull()) << "the pages take the panel's place";
    for (int i = 0; i < 4; ++i) {
        player.Tap("Next");
        player.Step(2);
    }
    EXPECT_TRUE(player.Find("Play").IsNull()) << "in a game even the last page only closes";
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(2);
    EXPECT_FALSE(player.Find("Quit").IsNull()) << "and give it back";
    ASSERT_TRUE(TapWhenShown(player, "Continue"));
    player.Step(2);
    EXPECT_EQ(Find<SlotsScreens>()->m_parentLayersGroup->alpha, 1) << "back in sight on resuming";
    EXPECT_EQ(FindPiece(player, "Reel 1")["control"].StringOr(""), "button");
}

TEST_F(Entry, TheCoinMoundWaitsAtTheEndBannerThenRisesBehindTheScoreCardAndGoesWithIt) {
    Launch(Record({}), Record({{"Seed", 9}, {"HC", "1"}}));
    Play();
    SlotsScreens* screens = Find<SlotsScreens>();
    tivra::SceneObject* mound = screens->coinMound.TryGet();
    ASSERT_NE(mound, nullptr);
    ASSERT_TRUE(TapPiece(player, "SUM"));
    for (int i = 0; i < 600 && !screens->placeholder->ActiveInHierarchy(); ++i) {
        player.Step(1);
    }
    // Under the banner, below where it comes to rest.
    ASSERT_TRUE(screens->placeholder->ActiveInHierarchy());
    EXPECT_EQ(mound->Parent(), screens->placeholder.TryGet());
    EXPECT_TRUE(mound->ActiveInHierarchy());
    const float atBanner = mound->GetComponent<tivra::RectTransform>()->ScreenRect().y;
    for (int i = 0; i < 900 && player.Find("GAME OVER!").IsNull(); ++i) {
        player.Step(1);
    }
    ASSERT_FALSE(player.Find("GAME OVER!").IsNull());
    EXPECT_EQ(mound->Parent(), screens->coinMoundParent.TryGet());
    EXPECT_EQ(mound->SiblingIndex(), 0);
    player.Step(60);
    EXPECT_TRUE(mound->ActiveInHierarchy());
    EXPECT_FALSE(screens->placeholder->ActiveInHierarchy());
    const tivra::RectF rest = mound->GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_GT(rest.y, atBanner + 50) << "the mound rose into the score screen";
    // Behind the card: the score screen's first child.
    EXPECT_EQ(screens->coinMoundParent->SiblingIndex(), 0);
    // Leaving the scores hides it, before the host takes the screen back (and the scene goes).
    for (int i = 0; i < 900 && player.Find("CONTINUE")["control"].StringOr("").empty(); ++i) {
        player.Step(1);
    }
    auto* controller = dynamic_cast<IngameController*>(Root()->GetAppState());
    ASSERT_NE(controller, nullptr);
    auto* scores = dynamic_cast<IngameScoresState*>(controller->IngameStateMachine().CurrentState());
    ASSERT_NE(scores, nullptr);
    scores->ExitButtonPressed();
    EXPECT_FALSE(mound->ActiveInHierarchy());
}

// Under its setting the cabinet's developer panel fills the card at once: the hand ends and the full card ends the
// game, its sheets as the fill's table gives them (630 and its bonus of 500 above, 2,200 below, the full card's 1,000).
TEST_F(Entry, UnderItsSettingTheDeveloperPanelFillsTheCardAndTheGameEnds) {
    tivra::Settings::Set("slotsdice.debugTools", true);
    Launch(Record({}), Record({{"Seed", 9}, {"MSF", "0"}}));  // the roulette doubles no cell
    tivra::Settings::Set("slotsdice.debugTools", false);
    EXPECT_FALSE(player.Find("DEV TOOLS").IsNull()) << "the menu says the tools are on";
    Play();
    // Its reset of the tutorials clears their stored mark and closes the panel.
    auto& storage = Tivra3PrimeAPI::Tivra3Prime::Instance()->GetLocalStorage();
    storage.SetInt("TestTutorialComplete", 1);
    ASSERT_TRUE(player.Tap("Developer"));
    player.Step(2);
    ASSERT_TRUE(player.Tap("Reset tutorials"));
    player.Step(2);
    EXPECT_EQ(storage.GetInt("TestTutorialComplete", -1), 0);
    EXPECT_TRUE(player.Find("Perfect game").IsNull());
    // A power-up of a kind goes straight into the tray, and the panel closes.
    ASSERT_TRUE(player.Tap("Developer"));
    player.Step(2);
    ASSERT_TRUE(player.Tap("Tip"));
    player.Step(2);
    EXPECT_EQ(Store().GetString("powerup_inventory_types", "").substr(0, 1), "2");
    EXPECT_EQ(Store().GetString("powerup_inventory_usage", "").substr(0, 1), "1");
    EXPECT_TRUE(player.Find("Tip").IsNull());
    ASSERT_TRUE(player.Tap("Developer"));
    player.Step(2);
    ASSERT_TRUE(player.Tap("Perfect game"));
    // The panel goes with the hand it ended: no second fill can add the card again.
    for (int frame = 0; frame < 600 && !player.Find("Developer").IsNull(); ++frame) {
        player.Step(1);
    }
    EXPECT_TRUE(player.Find("Developer").IsNull()) << "the opener outlived its fill";
    ASSERT_NE(player.Until("scoreUpdate", 900), nullptr);
    const Value score = player.Score();
    auto sub = [&](const std::string& name) {
        for (const Value& s : score["expandedResults"]["subScores"].AsArray()) {
            if (s["name"].AsString() == name) {
                return int(s["value"].AsInt());
            }
        }
        return -1;
    };
    EXPECT_EQ(sub("UPPER\nSHEET"), 630 + 500);
    EXPECT_EQ(sub("LOWER\nSHEET"), 2200);
    EXPECT_EQ(sub("PERFECT\nGAME"), 1000);
    EXPECT_EQ(Store().GetInt("end_game_type", -1), int(EndGameType::FullHandsComplete));
}

// A perfect game is offered only where the hands can fill the card; the sub-scores leave it out otherwise, and
// leave the time bonus out while it is switched off.
TEST_F(Entry, TheSubScoresListThePerfectGameOnlyWhereTheHandsCanFillTheCard) {
    Launch(Record({}), Record({{"Seed", 9}}));
    DataLockerConfig& c = *Root()->DataConfig;
    struct Case {
        int hands, minFields, maxFields, limit;
        bool pairs, timeBonus, perfect;
    };
    const Case cases[] = {
        {0, 1, 1, 0, true, true, true},     // no hand limit
        {10, 0, 0, 0, true, true, true},    // no extra-hand roulette
        {10, 1, 1, 3, true, false, false},  // 13 hands for 15 boxes
        {10, 1, 1, 3, false, false, true},  // 13 hands for 13 boxes
        {10, 1, 0, 3, false, true, false},  // the extra hands never come
    };
    for (const Case& k : cases) {
        c.HandCount.Set(k.hands);
        c.ExtraHandsSelectedFieldsMin.Set(k.minFields);
        c.ExtraHandsSelectedFieldsMax.Set(k.maxFields);
        c.ExtraHandsLimit.Set(k.limit);
        c.UsePairs.Set(k.pairs);
        c.TimeBonusEnabled.Set(k.timeBonus);
        EXPECT_EQ(Root()->CanAchievePerfectGame(), k.perfect) << k.hands << " " << k.pairs;
        std::vector<std::string> names;
        for (const auto& sub : Root()->GetSubScores()) {
            names.push_back(sub.name);
        }
        std::vector<std::string> want = {"UPPER\nSHEET", "LOWER\nSHEET"};
        if (k.perfect) {
            want.push_back("PERFECT\nGAME");
        }
        want.push_back("POWER UP\nBONUS");
        if (k.timeBonus) {
            want.push_back("TIME\nBONUS");
        }
        want.push_back("QUINTIRO\nBONUS");
        EXPECT_EQ(names, want) << k.hands << " " << k.pairs;
    }
}

TEST_F(Entry, BothTutorialsPlayThroughByTouchesAndTheRunCompletesWithNoScore) {
    Launch(Record({}), Record({{"Seed", 5}, {"TUT", "1"}}));
    ASSERT_TRUE(PressPlay(player));
    WaitForLock();
    EXPECT_EQ(Dice(), "14420");  // the tutorial's first roll, whatever the seed
    tivra::Button& spinControl = *Find<SlotsScreens>()->PlayingUI().m_rollButton;
    const tivra::BoxLook spinLook = spinControl.FaceLook();
    // Where each widget the scripts highlight lives, to find it there again at their end.
    std::vector<std::tuple<tivra::SceneObject*, tivra::SceneObject*, int>> homes;
    {
        SlotsScreens* screens = Find<SlotsScreens>();
        std::vector<tivra::SceneObject*> widgets = {&screens->PlayingUI().m_rollButton->Owner()};
        for (const auto& reel : screens->PlayingUI().m_slotMachineUI->Slots()) {
            widgets.push_back(&reel->m_button->Owner());
        }
        for (const auto& button : screens->m_powerupTray->m_buttons) {
            widgets.push_back(&button->Owner());
        }
        for (const auto& cell : screens->cells) {
            if (cell) {  // a game without pairs has no pair boxes
                widgets.push_back(&cell->m_button->Owner());
            }
        }
        for (tivra::SceneObject* widget : widgets) {
            homes.emplace_back(widget, widget->Parent(), widget->SiblingIndex());
        }
    }
    auto next = [&] { return TapWhenShown(player, "Tap to continue"); };
    auto spin = [&] {
        EXPECT_TRUE(TapWhenShown(player, "Spin"));
        player.Step(2);
        WaitForLock();
    };
    // The first tutorial: the clock, the card, holds, spins, the Fives, the doubled Sixes and the upper bonus.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(next());
    }
    // Holding the two fives: a ring round the second reel, a curved arrow over the gap after the third, once
    // their stage has dropped them in.
    player.Step(20);
    auto ring = Marker("Pulse 1");
    auto curved = Marker("Curved arrow 1");
    ASSERT_TRUE(ring && curved);
    const tivra::RectF reel2 = Widget("Reel 2"), reel4 = Widget("Reel 4");
    EXPECT_TRUE(ring->x < reel2.x && ring->XMax() > reel2.XMax() && ring->y < reel2.y && ring->YMax() > reel2.YMax());
    EXPECT_LT(curved->x, reel4.x);
    EXPECT_GT(curved->XMax(), reel4.x);
    EXPECT_GT(curved->y, reel4.y);
    EXPECT_FALSE(CoversMenu(*curved)) << "the arrow over reel 4's gap";
    EXPECT_FALSE(Marker("Straight arrow 1"));
    ASSERT_TRUE(Reel(1) && Reel(2));
    // Then the spin marker: the arrow over the spin button, and the reels' markers gone.
    player.Step(20);
    auto arrow = Marker("Straight arrow 1");
    ASSERT_TRUE(arrow);
    const tivra::RectF spinButton = Widget("Spin");
    EXPECT_GE(arrow->y, spinButton.YMax() - 1);
    EXPECT_LT(arrow->x, spinButton.x + spinButton.width / 2);
    EXPECT_GT(arrow->XMax(), spinButton.x + spinButton.width / 2);
    EXPECT_FALSE(Marker("Curved arrow 1"));
    spin();
    spin();
    EXPECT_EQ(Count(Dice(), 4), 3);
    ASSERT_TRUE(next());
    ASSERT_TRUE(next());
    ASSERT_TRUE(TapWhenShown(player, "FIVES"));
    ASSERT_TRUE(next());
    WaitForLock();
    EXPECT_EQ(Dice(), "50251");
    ASSERT_TRUE(next());
    ASSERT_TRUE(next());
    // The arrows over the first and the last inner gaps stay clear of the Menu button.
    player.Step(20);
    for (const char* name : {"Curved arrow 1", "Curved arrow 2"}) {
        auto arrow = Marker(name);
        ASSERT_TRUE(arrow) << name;
        EXPECT_FALSE(CoversMenu(*arrow)) << name;
    }
    ASSERT_TRUE(Reel(0) && Reel(3));
    spin();
    ASSERT_TRUE(next());
    spin();
    EXPECT_EQ(Count(Dice(), 5), 4);
    ASSERT_TRUE(TapWhenShown(player, "SIXES"));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(next());
    }
    EXPECT_EQ(Store().GetInt("UpperFullSheet_accumulatedBonusScore", 0), 500);
    // The second tutorial: the four power-ups and five of a kind.
    WaitForLock();
    spin();
    ASSERT_TRUE(TapWhenShown(player, "Reel 5"));
    Settle();  // the collected reel spins to its next face
    // The pick-up's callout plays out before the tutorial's next words come up over it.
    ASSERT_TRUE(Root()->View().AnyEffectActive());
    EXPECT_EQ(FindPiece(player, "Tap to continue")["control"].StringOr(""), "");
    AfterEffects();
    ASSERT_TRUE(next());
    ASSERT_TRUE(Reel(0) && Reel(4));
    spin();
    spin();
    ASSERT_TRUE(TapWhenShown(player, "5 OF A KIND"));
    player.Step(30);
    WaitForLock();
    ASSERT_TRUE(TapWhenShown(player, "Reel 4"));
    Settle();  // the collected reel spins to its next face
    AfterEffects();
    ASSERT_TRUE(Reel(0) && Reel(1));
    spin();
    spin();
    ASSERT_TRUE(TapWhenShown(player, "Reel 3"));
    Settle();  // the collected reel spins to its next face
    AfterEffects();
    ASSERT_TRUE(TapWhenShown(player, "Power-up 3: Eraser"));
    ASSERT_TRUE(TapWhenShown(player, "5 OF A KIND"));
    ASSERT_TRUE(TapWhenShown(player, "Power-up 2: Extra spin"));
    spin();
    ASSERT_TRUE(TapWhenShown(player, "Reel 3"));
    Settle();  // the collected reel spins to its next face
    AfterEffects();
    ASSERT_TRUE(TapWhenShown(player, "Power-up 2: Tip a die"));
    // While only the minus counts, a drag from it moves no reel; once it is pressed the forwarder is on again.
    auto* minusForwarder = Find<SlotsScreens>()->Reel(2)->m_tipDown->Owner().GetComponent<InputEventForwarder>();
    ASSERT_NE(minusForwarder, nullptr);
    for (int frame = 0; frame < 120 && minusForwarder->Enabled(); ++frame) {
        player.Step(1);
    }
    EXPECT_FALSE(minusForwarder->Enabled());
    ASSERT_TRUE(TapWhenShown(player, "Tip down 3"));
    player.Step(2);
    EXPECT_TRUE(minusForwarder->Enabled());
    ASSERT_TRUE(TapWhenShown(player, "5 OF A KIND"));
    player.Step(30);
    WaitForLock();
    ASSERT_TRUE(next());
    ASSERT_TRUE(TapWhenShown(player, "Power-up 1: Wild die"));
    ASSERT_TRUE(TapWhenShown(player, "Reel 5"));
    Settle();  // the collected reel spins to its next face
    ASSERT_TRUE(next());
    ASSERT_TRUE(next());
    ASSERT_TRUE(TapWhenShown(player, "4 OF A KIND"));
    ASSERT_TRUE(next());
    WaitForLock();
    // Only the Sum is open, without its points; locking it fills the card and ends the run.
    for (int t = 0; t < 13; ++t) {
        EXPECT_EQ(Root()->rules->IsLocked(t), t != int(ScoreType::Sum)) << Label(ScoreType(t));
    }
    // The spin button, rimmed and let go many times while it greyed and came back, takes presses in its own gold.
    EXPECT_TRUE(spinControl.IsInteractable());
    EXPECT_FALSE(spinControl.LooksDisabled());
    EXPECT_TRUE(spinControl.Owner().GetComponent<tivra::RoundedBox>()->look == spinLook);
    for (const auto& [widget, parent, order] : homes) {
        EXPECT_EQ(widget->Parent(), parent) << widget->Name();
        EXPECT_EQ(widget->SiblingIndex(), order) << widget->Name();
    }
    // Every panel placement and marker stage the scripts played is one the dialog has.
    EXPECT_EQ(Find<SlotsScreens>()->dialogAnimator->UnknownStates(), 0);
    ASSERT_TRUE(TapWhenShown(player, "SUM"));
    ASSERT_NE(player.Until("scoreUpdate", 30), nullptr);
    Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), 0);
    EXPECT_FALSE(score.Has("expandedResults"));
}

TEST_F(Entry, TheMenusSettingsApplyEachChangeAtOnceAndCloseStoringALevelOfNothingAsMuted) {
    Launch(Record({}), Record({{"Seed", 5}}));
    ASSERT_TRUE(TapWhenShown(player, "Settings"));
    player.Step(5);
    EXPECT_FALSE(player.Find("SETTINGS").IsNull());
    EXPECT_FALSE(player.Find("Apply").IsNull());
    EXPECT_FALSE(player.Find("Close").IsNull());
    SettingsMenuController& panel = Find<SlotsScreens>()->m_settingsMenuUI;
    // The menu's buttons step aside and take no press while its settings show; its logo stays.
    EXPECT_TRUE(Find<SlotsScreens>()->MenuUI()->m_logoUI->ActiveSelf());
    EXPECT_TRUE(Find<SlotsScreens>()->MenuUI()->Owner().ActiveInHierarchy()) << "the menu's layout in use shows";
    EXPECT_TRUE(player.Find("PLAY").IsNull());
    Tivra3PrimeAppKit::AudioManager& audio = *Root()->m_audioManager;
    auto& storage = Tivra3PrimeAPI::Tivra3Prime::Instance()->GetLocalStorage();
    // Each sound's box is ticked while it plays, as the family's boxes are.
    EXPECT_TRUE(panel.m_MuteSFXToggle->IsOn());
    EXPECT_TRUE(panel.m_MuteBGMToggle->IsOn());
    EXPECT_EQ(panel.m_MuteSFXToggle->label, "Sound FX on");
    // The effects dragged down to nothing take their box off, but the mixer is only turned down; a drag sounds its
    // sample once at a time.
    panel.m_SFXSlider->SetValue(0.4f);
    panel.m_SFXSlider->SetValue(0.2f);
    EXPECT_EQ(audio.SoundPlayingCount("UI_SFXAdjust"), 1);
    panel.m_SFXSlider->SetValue(0);
    EXPECT_FALSE(panel.m_MuteSFXToggle->IsOn());
    EXPECT_FALSE(audio.SFXMute());
    // Closing stores them as muted at level 0.
    ASSERT_TRUE(TapWhenShown(player, "Close"));
    player.Step(2);
    EXPECT_TRUE(audio.SFXMute());
    EXPECT_EQ(audio.OriginalSFXVolume(), 0);
    EXPECT_EQ(storage.GetInt("MuteSFX", -1, Tivra3PrimeAPI::StorageScope::None), 1);
    EXPECT_EQ(storage.GetFloat("VolSFX", -1, Tivra3PrimeAPI::StorageScope::None), 0);
    // Ticked again from a stored level of nothing, the effects come back at full level, the slider with them.
    ASSERT_TRUE(TapWhenShown(player, "Settings"));
    player.Step(5);
    EXPECT_FALSE(panel.m_MuteSFXToggle->IsOn());
    panel.m_MuteSFXToggle->SetIsOn(true);
    EXPECT_FALSE(audio.SFXMute());
    EXPECT_EQ(audio.OriginalSFXVolume(), 1);
    EXPECT_NEAR(panel.m_SFXSlider->Value(), 1, 1e-3);
    EXPECT_EQ(storage.GetInt("MuteSFX", -1, Tivra3PrimeAPI::StorageScope::None), 0);
}

TEST_F(Entry, TheTutorialLiftsWhatItHighlightsOverItsShadeInPlaceAndPutsItBackWhereItWas) {
    Launch(Record({}), Record({{"Seed", 5}, {"TUT", "1"}}));
    ASSERT_TRUE(PressPlay(player));
    WaitForLock();
    SlotsScreens* screens = Find<SlotsScreens>();
    tivra::SceneObject* reel = &screens->Reel(1)->m_button->Owner();
    tivra::SceneObject* home = reel->Parent();
    const int order = reel->SiblingIndex();
    const tivra::RectF before = reel->GetComponent<tivra::RectTransform>()->ScreenRect();
    auto lifted = [&](const tivra::SceneObject* widget) {
        for (const tivra::SceneObject* at = widget; at; at = at->Parent()) {
            if (at->Name() == "Highlights") {
                return true;
            }
        }
        return false;
    };
    // The words that ask for the two fives held: reels 2 and 3 stand over the shade, where they stood.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(TapWhenShown(player, "Tap to continue"));
    }
    player.Step(5);
    EXPECT_TRUE(lifted(reel));
    EXPECT_TRUE(lifted(&screens->Reel(2)->m_button->Owner()));
    EXPECT_FALSE(lifted(&screens->Reel(0)->m_button->Owner()));
    // The ring is put on the second reel and follows it there.
    EXPECT_EQ(screens->dialog->m_pulse->ReferenceTransform(), reel->GetComponent<tivra::RectTransform>());
    const tivra::SceneObject* shade = &screens->darkness->Owner();
    ASSERT_TRUE(shade->ActiveInHierarchy());
    const tivra::RectF held = reel->GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_NEAR(held.x, before.x, 0.5f);
    EXPECT_NEAR(held.y, before.y, 0.5f);
    EXPECT_NEAR(held.width, before.width, 0.5f);
    EXPECT_NEAR(held.height, before.height, 0.5f);
    // A pause takes the lifted reels home while it lasts, so that the cabinet behind it shows whole (the scripts
    // let the game pause once they are done).
    Root()->PlayingState()->m_tutorialComplete = true;
    Root()->OnLoseFocus();
    player.Step(5);
    ASSERT_FALSE(player.Find("Game Paused").IsNull());
    EXPECT_EQ(reel->Parent(), home);
    ASSERT_TRUE(TapWhenShown(player, "Continue"));
    player.Step(5);
    EXPECT_TRUE(lifted(reel));
    Root()->PlayingState()->m_tutorialComplete = false;
    // Held, the next words highlight the spin button: the reels are back in their row, each in its own place.
    ASSERT_TRUE(Reel(1) && Reel(2));
    player.Step(5);
    EXPECT_TRUE(lifted(&screens->PlayingUI().m_rollButton->Owner()));
    EXPECT_EQ(reel->Parent(), home);
    EXPECT_EQ(reel->SiblingIndex(), order);
    EXPECT_EQ(screens->Reel(2)->m_button->Owner().Parent(), home);
    const tivra::RectF back = reel->GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_NEAR(back.x, before.x, 0.5f);
    EXPECT_NEAR(back.y, before.y, 0.5f);
}

// The tutorial's words about the upper card stand clear of it, and its menu's opener clear of the card and the
// reels, in the tall cabinet and the wide one alike.
TEST_F(Entry, TheTutorialsWordsKeepClearOfWhatTheyAreAboutInEitherShape) {
    Launch(Record({}), Record({{"Seed", 5}, {"TUT", "1"}}));
    ASSERT_TRUE(PressPlay(player));
    WaitForLock();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(TapWhenShown(player, "Tap to continue"));
    }
    auto* screens = Find<SlotsScreens>();
    const auto box = [](const tivra::SceneObject& o) { return o.GetComponent<tivra::RectTransform>()->ScreenRect(); };
    const auto meet = [](const tivra::RectF& a, const tivra::RectF& b) {
        return a.x < b.XMax() - 1 && a.XMax() > b.x + 1 && a.y < b.YMax() - 1 && a.YMax() > b.y + 1;
    };
    const int width = tivra::Display::Width(), height = tivra::Display::Height();
    for (const auto [w, h] : {std::pair{width, height}, std::pair{height, width}}) {
        tivra::Display::SetSize(w, h);
        player.Step(40);
        ASSERT_EQ(screens->dialogAnimator->Current(0), "Small_UpperScorecardDisplay");
        const tivra::RectF bubble = box(screens->dialogAnimator->panel->Owner());
        const tivra::RectF menu = box(screens->tutorialMenuButton->Owner());
        EXPECT_TRUE(bubble.x >= -1 && bubble.XMax() <= float(w) + 1 && bubble.y >= -1 && bubble.YMax() <= float(h) + 1)
            << w << "x" << h << ": the words on screen";
        for (int t = 0; t < 13; ++t) {
            const tivra::RectF cell = box(screens->cells[size_t(t)]->m_button->Owner());
            if (t < 6) {
                EXPECT_FALSE(meet(bubble, cell)) << w << "x" << h << ": the words over " << Label(ScoreType(t));
            }
            EXPECT_FALSE(meet(menu, cell)) << w << "x" << h << ": the menu over " << Label(ScoreType(t));
        }
        for (const auto& reel : screens->PlayingUI().m_slotMachineUI->Slots()) {
            EXPECT_FALSE(meet(menu, box(reel->m_button->Owner()))) << w << "x" << h << ": the menu over a reel";
        }
        // No placement of the words lies under the Menu button, which stands over them.
        for (const PanelPose& pose : DialogAnimator::PanelStates()) {
            if (!pose.shown) {
                continue;
            }
            screens->dialogAnimator->Play(pose.state, 0);
            player.Step(40);
            EXPECT_FALSE(meet(box(screens->dialogAnimator->panel->Owner()), menu))
                << w << "x" << h << ": the menu over the words at " << pose.state;
        }
        screens->dialogAnimator->Play("Small_UpperScorecardDisplay", 0);
    }
    tivra::Display::SetSize(width, height);
}

TEST_F(Entry, APauseWhileTheTutorialsDialogShowsFadesItLetsTouchesThroughAndKeepsTheClockPausedAfterIt) {
    Launch(Record({}), Record({{"Seed", 5}, {"TUT", "1"}}));
    ASSERT_TRUE(PressPlay(player));
    WaitForLock();
    ASSERT_FALSE(player.Find("Tap to continue").IsNull());
    SlotsScreens* screens = Find<SlotsScreens>();
    // The scripts let the game pause once they are done; the dialog may still be up then.
    Root()->PlayingState()->m_tutorialComplete = true;
    Root()->OnLoseFocus();
    player.Step(5);
    ASSERT_FALSE(player.Find("Game Paused").IsNull());
    ASSERT_TRUE(screens->tutorial->ActiveSelf());
    const auto* group = screens->tutorial->GetComponent<tivra::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts);
    ASSERT_TRUE(TapWhenShown(player, "Continue"));
    player.Step(5);
    EXPECT_TRUE(player.Find("Game Paused").IsNull());
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_FALSE(player.Find("Tap to continue").IsNull());
    // Left with the dialog up, the clock stays paused on the allowance and resumes by itself once it is spent.
    TivProto::ProtoTimer& clock = *Root()->gameTimer;
    EXPECT_TRUE(clock.IsPaused());
    const float allowance = clock.PauseTimeRemaining();
    EXPECT_GT(allowance, 1.0f);
    player.Step(int(allowance * 60) - 30);
    EXPECT_TRUE(clock.IsPaused());
    player.Step(60);
    EXPECT_FALSE(clock.IsPaused());
}

TEST_F(Entry, LeavingTheTutorialForANewGameRunsTheClockAndPlaysANormalGame) {
    Launch(Record({}), Record({{"Seed", 5}, {"TUT", "1"}}));
    ASSERT_TRUE(PressPlay(player));
    WaitForLock();
    ASSERT_TRUE(TapWhenShown(player, "Tap to continue"));
    ASSERT_TRUE(TapWhenShown(player, "Menu"));
    ASSERT_TRUE(TapWhenShown(player, "New game"));
    TivProto::ProtoTimer& clock = *Root()->gameTimer;
    // A fresh countdown with the reels turning under it, then the first spin of a normal game.
    EXPECT_FALSE(player.Find("GET READY").IsNull());
    EXPECT_TRUE(Root()->View().ReelsAnimating());
    EXPECT_TRUE(Root()->m_audioManager->IsSoundPlaying("SlotLoop0"));
    for (int i = 0; i < 600 && !player.Find("GET READY").IsNull(); ++i) {
        player.Step(1);
    }
    WaitForLock();
    EXPECT_EQ(Store().GetInt("score", -1), 0);
    EXPECT_TRUE(player.Find("Tap to continue").IsNull());
    // The clock the tutorial held runs again.
    const float before = clock.TimeRemainingSeconds();
    player.Step(120);
    EXPECT_NEAR(before - clock.TimeRemainingSeconds(), 2.0f, 0.05f);
    ASSERT_TRUE(TapPiece(player, "SUM"));
    player.Step(120);
    const int scored = Store().GetInt("score", 0);
    EXPECT_GT(scored, 0);
    ASSERT_TRUE(TapWhenShown(player, "Pause"));
    ASSERT_TRUE(TapWhenShown(player, "Quit"));
    Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), scored);  // a normal game's record now
    EXPECT_TRUE(score.Has("expandedResults"));
}

// The tutorial's menu stops the game's time and the reels' loops with the forward sound, standing in place of its
// own button and showing the build; continuing gives everything back with the backward sound. Leaving the game
// closes it as a quit: the music fades, the reels fall quiet, the tutorial's empty record goes and the host takes over.
TEST_F(Entry, TheTutorialsMenuHoldsTheGameAndItsMainMenuLeavesWithTheEmptyRecord) {
    Launch(Record({}), Record({{"Seed", 5}, {"TUT", "1"}}));
    ASSERT_TRUE(PressPlay(player));
    WaitForLock();
    ASSERT_TRUE(TapWhenShown(player, "Tap to continue"));
    Tivra3PrimeAppKit::AudioManager* audio = Root()->m_audioManager.TryGet();
    ASSERT_TRUE(TapWhenShown(player, "Menu"));
    EXPECT_TRUE(audio->IsSoundPlaying("UI_Forward"));
    EXPECT_EQ(tivra::Time::TimeScale(), 0);
    EXPECT_TRUE(player.Find("Menu").IsNull()) << "the menu stands in place of its button";
    EXPECT_EQ(Find<SlotsScreens>()->tutorialVersion->Text().rfind("Build: ", 0), 0u);
    ASSERT_TRUE(TapWhenShown(player, "Continue tutorial"));
    EXPECT_TRUE(audio->IsSoundPlaying("UI_Backward"));
    EXPECT_EQ(tivra::Time::TimeScale(), 1);
    EXPECT_FALSE(player.Find("Menu").IsNull());
    // The corner's cross closes it the same way.
    ASSERT_TRUE(TapWhenShown(player, "Menu"));
    EXPECT_EQ(tivra::Time::TimeScale(), 0);
    ASSERT_TRUE(TapWhenShown(player, "Close menu"));
    EXPECT_EQ(tivra::Time::TimeScale(), 1);
    EXPECT_TRUE(player.Find("Continue tutorial").IsNull());
    EXPECT_FALSE(player.Find("Menu").IsNull());
    ASSERT_TRUE(TapWhenShown(player, "Menu"));
    const Value leave = FindPiece(player, "Main menu");
    ASSERT_FALSE(leave.IsNull());
    player.Tap(Player::Centre(leave));
    player.Step(1);
    ASSERT_EQ(player.Called("scoreUpdate").size(), 1u);
    EXPECT_EQ(player.Score()["score"].AsInt(), 0);
    EXPECT_FALSE(player.Score().Has("expandedResults"));
    EXPECT_NE(player.Until("returnToContainer", 30), nullptr);
    // The scores screen's exit took the game back, with the end recorded as a quit in its summary.
    bool quitSummary = false;
    for (const auto* call : player.Called("analyticsQueueEvent")) {
        const std::string text = tivra::ToJson(call->args);
        quitSummary = quitSummary ||
                      (text.find("GameFinish_Type") != std::string::npos && text.find("Quit") != std::string::npos);
    }
    EXPECT_TRUE(quitSummary);
}

TEST_F(Entry, ATutorialRunCompletesWithNoScoreWhateverItScored) {
    Launch(Record({}), Record({{"Seed", 5}, {"TUT", "2"}}));
    Play();
    ASSERT_TRUE(TapPiece(player, "SUM"));
    player.Step(120);
    EXPECT_GT(Store().GetInt("score", 0), 0);
    ASSERT_TRUE(player.Tap("Pause"));
    player.Step(10);
    ASSERT_TRUE(player.Tap("Quit"));
    player.Step(10);
    Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), 0);
    EXPECT_FALSE(score.Has("expandedResults")) << tivra::ToJson(score);
}

// The seed's refusal is caught where the record is read: no exception reaches the engine's log, which fails the test.
TEST_F(Entry, ASeedOfZeroEndsTheLaunchWithAContainerErrorAndNoScore) {
    Launch(Record({}), Record({{"Seed", 0}}));
    ASSERT_TRUE(PressPlay(player));
    ASSERT_NE(player.Until("containerError", 10), nullptr);
    EXPECT_TRUE(player.Called("scoreUpdate").empty());
}

// On the menu a shine sweeps across PLAY, from one side of the button to the other; after PLAY, while the start record
// is on its way, the spinner turns and fades in from nothing over half a second, and goes once the record is there.
TEST_F(Entry, ThePlayGleamSweepsTheButtonAndTheSpinnerFadesInWhileTheRecordComes) {
    Launch(Record({}), Value());
    SlotsScreens* screens = Find<SlotsScreens>();
    ASSERT_NE(screens, nullptr);
    tivra::SceneObject* play = screens->Owner().FindDeep("PlayBox");
    ASSERT_NE(play, nullptr);
    tivra::SceneObject* shine = play->FindDeep("Shine");
    ASSERT_NE(shine, nullptr);
    const tivra::RectF button = play->GetComponent<tivra::RectTransform>()->ScreenRect();
    float left = 1e9f, right = -1e9f;
    for (int i = 0; i < 360; ++i) {
        player.Step(1);
        const tivra::RectF at = shine->GetComponent<tivra::RectTransform>()->ScreenRect();
        left = std::min(left, at.Center().x);
        right = std::max(right, at.Center().x);
    }
    EXPECT_GT(right - left, button.width * 0.6f) << "the shine stood still";
    EXPECT_GE(left, button.x);
    EXPECT_LE(right, button.XMax());

    ASSERT_TRUE(PressPlay(player));
    EXPECT_FALSE(player.Called("startGame").empty());
    LoadingSpinner* spinner = screens->loading.TryGet();
    ASSERT_NE(spinner, nullptr);
    ASSERT_TRUE(spinner->Owner().ActiveInHierarchy());
    tivra::Image* picture = spinner->Image();
    ASSERT_NE(picture, nullptr) << "the spinner has no picture of its own to fade";
    ASSERT_NE(picture->sprite, nullptr);
    // PressPlay stepped a few frames since the spinner showed: it is partly faded in, and fully after half a second.
    EXPECT_LT(picture->color.a, 0.5f);
    const float angle = spinner->m_rot;
    float seen = 0;
    while (picture->color.a < 1 && seen < 2) {
        player.Step(1);
        seen += tivra::Time::DeltaTime();
    }
    EXPECT_FLOAT_EQ(picture->color.a, 1);
    EXPECT_LE(seen, 0.5f);
    EXPECT_NE(spinner->m_rot, angle);
    player.AnswerStartWith(Record({{"Seed", 5}}));
    for (int i = 0; i < 600 && spinner->Owner().ActiveInHierarchy(); ++i) {
        player.Step(1);
    }
    EXPECT_FALSE(spinner->Owner().ActiveInHierarchy());
    EXPECT_FALSE(player.Find("Start now").IsNull()) << "the countdown follows the record";
}

TEST_F(Entry, RulesOfASetTheGameLacksShowTheStandardPagesAndTheArrowsTurnThem) {
    Launch(Record({{"RULES", "7"}}), Record({{"Seed", 5}}));
    ASSERT_TRUE(player.Tap("How to play"));
    player.Step(5);
    EXPECT_FALSE(player.Find("SPIN THE REELS").IsNull());
    EXPECT_FALSE(player.Find("1 / 4").IsNull());
    EXPECT_TRUE(player.Find("Play").IsNull()) << "PLAY waits for the last page";
    ASSERT_TRUE(player.Tap("Next"));
    player.Step(2);
    EXPECT_FALSE(player.Find("FILL THE CARD").IsNull());
    // The bonus page names each bonus row of the score card as the card does, with what it takes: a perfect game
    // wants a score in every box and the top half's bonus, not just a full card.
    ASSERT_TRUE(player.Tap("Next"));
    player.Step(2);
    const HowToPlayUI& pages = *Find<SlotsScreens>()->m_howToPlayUI;
    const std::string bonuses = pages.body->Text() + " " + pages.body2->Text();
    EXPECT_NE(bonuses.find("QUINTIRO BONUS"), std::string::npos) << bonuses;
    EXPECT_NE(bonuses.find("PERFECT GAME"), std::string::npos) << bonuses;
    EXPECT_NE(bonuses.find("every box"), std::string::npos) << bonuses;
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(2);
    EXPECT_TRUE(player.Find("FILL THE CARD").IsNull());
    EXPECT_FALSE(player.Find("PLAY").IsNull());
    EXPECT_TRUE(player.Called("startGame").empty()) << "closing the menu's rules starts nothing";
    // The last page of the menu's rules starts the game once the pages are closed.
    ASSERT_TRUE(player.Tap("How to play"));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(player.Tap("Next"));
    }
    ASSERT_TRUE(player.Tap("Play"));
    player.Step(30);
    EXPECT_TRUE(player.Find("POWER-UPS").IsNull());
    EXPECT_FALSE(player.Called("startGame").empty());
}

// A finger on a button as the app is paused never lifts there: the button lets go of its pressed look at once.
TEST_F(Entry, AButtonHeldAsTheAppIsPausedLetsGoOfItsPressedLook) {
    Launch(Record({}), Record({{"Seed", 5}}));
    player.Step(5);
    const auto at = Player::Centre(player.Find("Settings"));
    player.Session().Touch("down", at.first, at.second);
    player.Step(3);
    tivra::Button* held = nullptr;
    for (tivra::Button* b : Find<SlotsScreens>()->Owner().GetComponentsInChildren<tivra::Button>()) {
        if (b->IsPressed()) {
            held = b;
        }
    }
    ASSERT_NE(held, nullptr);
    tivra::Engine::Get().SetPaused(true);
    EXPECT_FALSE(held->IsPressed());
    tivra::Engine::Get().SetPaused(false);
    player.Step(2);
    EXPECT_TRUE(held->IsInteractable());
}

// Each rules variant has its pages, their words from the string table, and its own seen mark; a variant the game
// lacks shows the standard pages. The page count is learnt by the first turn: a page reached before it offers no
// PLAY. The line of the pages opened in a game says when play goes on.
TEST_F(Entry, TheHowToPlayPagesOfEachVariantLearnTheirLastPageByATurnAndSayWhenPlayGoesOn) {
    Launch(Record({}), Record({{"Seed", 5}}));
    SlotsScreens* screens = Find<SlotsScreens>();
    HowToPlayUI& pages = *screens->m_howToPlayUI;
    screens->howToPlayManager->Initialize(1);
    EXPECT_EQ(pages._targetGameMode, HowToPlayUI::GameRules::Turbo);
    ASSERT_EQ(pages.m_howToPlayItems.size(), 2u);
    EXPECT_EQ(pages.m_howToPlayItems[0].m_content.m_header, "HowToPlay_Turbo_1_Header");
    EXPECT_FALSE(pages.TutorialWasOpened());
    pages.Show(false);
    EXPECT_TRUE(pages.TutorialWasOpened());
    auto& storage = Tivra3PrimeAPI::Tivra3Prime::Instance()->GetLocalStorage();
    EXPECT_EQ(storage.GetInt("openedInstructions_Turbo", 0), 1);
    EXPECT_EQ(storage.GetInt("openedInstructions_Default", 0), 0);
    EXPECT_EQ(pages.header->Text(), "TURBO");
    EXPECT_EQ(pages.body->Text(), "The same card against a faster clock.");
    EXPECT_EQ(pages.body2->Text(), "Hold what you have and spin quickly.");
    EXPECT_EQ(pages.m_maxPageNum, 0);
    EXPECT_FALSE(pages.m_leftButton->interactable);
    EXPECT_TRUE(pages.m_rightButton->interactable);
    // The last page reached without a turn is not known to be the last.
    pages.m_currentPage = 2;
    pages.ChangeToPage(2);
    EXPECT_EQ(pages.header->Text(), "SCORE FAST");
    EXPECT_FALSE(pages.PlayGameShown());
    EXPECT_TRUE(pages.m_rightButton->interactable);
    pages.ShiftPage(-1);
    pages.ShiftPage(1);
    EXPECT_EQ(pages.m_maxPageNum, 2);
    EXPECT_TRUE(pages.PlayGameShown()) << "the menu's last page offers PLAY";
    EXPECT_FALSE(pages.m_rightButton->interactable);
    EXPECT_TRUE(pages.m_leftButton->interactable);
    EXPECT_TRUE(pages.m_closeButton->Owner().ActiveInHierarchy()) << "beside the close button";
    pages.ShiftPage(1);
    EXPECT_EQ(pages.m_currentPage, 2) << "clamped at the last page";
    pages.Hide();
    screens->howToPlayManager->Initialize(7);
    EXPECT_EQ(pages._targetGameMode, HowToPlayUI::GameRules::Default);
    EXPECT_EQ(pages.m_howToPlayItems.size(), 4u);
    pages.Show(false);
    EXPECT_EQ(pages.header->Text(), "SPIN THE REELS");
    EXPECT_EQ(pages.m_contentChildren.size(), 4u);
    pages.UpdateTimers(90, 0);
    EXPECT_EQ(pages.m_timerText->Text(), "Game ends in 1:30");
    pages.UpdateTimers(90, 44.5f);
    EXPECT_EQ(pages.m_timerText->Text(), "Game resumes in 0:44");
    EXPECT_FALSE(pages.m_timerText->Owner().ActiveSelf()) << "the line shows in a game only";
    // The light behind the card covers the whole screen at its drawn shape.
    player.Step(2);
    const tivra::RectF screen = screens->howToPlayManager->_targetAspectRatioTransform->ScreenRect();
    const tivra::RectF light = pages.m_bgAspectRatioFitter->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_LE(light.x, screen.x + 0.5f);
    EXPECT_LE(light.y, screen.y + 0.5f);
    EXPECT_GE(light.XMax(), screen.XMax() - 0.5f);
    EXPECT_GE(light.YMax(), screen.YMax() - 0.5f);
    EXPECT_NEAR(light.width / light.height, 540.0f / 1170.0f, 0.01f);
}

// A first-time player's PLAY opens the rules (kept as seen, for this rules set only), turned by the arrows or a
// swipe of 30 pixels or more; closed, the menu is back, and PLAY now starts at once.
TEST_F(Entry, AFirstTimePlayerGetsTheRulesFromPlayAndThenStartsAtOnce) {
    Launch(Record({}), Record({{"Seed", 5}}));
    auto& storage = Tivra3PrimeAPI::Tivra3Prime::Instance()->GetLocalStorage();
    EXPECT_EQ(storage.GetInt("openedInstructions_Default", 0), 0);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(5);
    EXPECT_TRUE(player.Called("startGame").empty());
    ASSERT_FALSE(player.Find("SPIN THE REELS").IsNull());
    EXPECT_TRUE(player.Find("PLAY").IsNull()) << "the menu's buttons hide behind the rules";
    EXPECT_FALSE(Find<SlotsScreens>()->MenuUI()->m_logoUI->ActiveSelf()) << "and so does its logo";
    EXPECT_EQ(storage.GetInt("openedInstructions_Default", 0), 1);
    EXPECT_EQ(storage.GetInt("openedInstructions_Turbo", 0), 0);
    const auto at = Player::Centre(player.Find("SPIN THE REELS"));
    struct Swipe {
        float dx;
        const char* page;
    };
    SlotsScreens* screens = Find<SlotsScreens>();
    for (const Swipe& s : {Swipe{-29, "1 / 4"}, Swipe{-30, "2 / 4"}, Swipe{-80, "3 / 4"}, Swipe{40, "2 / 4"}}) {
        player.Drag(at, {at.first + s.dx, at.second});
        player.Step(2);
        EXPECT_FALSE(player.Find(s.page).IsNull()) << s.dx;
        // A page that turned comes in from the side the finger pushed the old one to, and settles.
        const float slide = screens->m_howToPlayUI->content->anchoredPosition.x;
        if (s.dx <= -30) {
            EXPECT_GT(slide, 20) << s.dx;
        } else if (s.dx >= 30) {
            EXPECT_LT(slide, -20) << s.dx;
        }
        player.Step(30);
        EXPECT_EQ(screens->m_howToPlayUI->content->anchoredPosition.x, 0) << s.dx;
        const int current = s.page[0] - '1';
        for (int d = 0; d < 4; ++d) {
            EXPECT_EQ(screens->m_howToPlayUI->m_pageDisplayActive[size_t(d)]->ActiveSelf(), d == current)
                << s.dx << " dot " << d;
        }
        EXPECT_EQ(screens->m_howToPlayUI->dots.size(), 4u) << "a dot a page";
    }
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(2);
    ASSERT_FALSE(player.Find("PLAY").IsNull());
    EXPECT_TRUE(player.Called("startGame").empty());
    ASSERT_TRUE(player.Tap("PLAY"));
    ASSERT_NE(player.Until("startGame", 5), nullptr);
}

// Play lets the menu's music go at once, fading out over two and a half seconds, with the forward sound; the game's
// own music takes over once the start record is in.
TEST_F(Entry, PlayFadesTheMenuMusicOutWithTheForwardSound) {
    Launch(Record({}), Record({{"Seed", 5}}));
    player.Step(240);
    Tivra3PrimeAppKit::AudioManager* audio = Root()->m_audioManager.TryGet();
    ASSERT_NE(audio, nullptr);
    ASSERT_EQ(audio->GetCurrentMusicName(), "Music_MainMenu");
    const Tivra3PrimeAppKit::AudioHandle menu = audio->GetCurrentMusicHandle();
    ASSERT_TRUE(menu.IsPlaying());
    EXPECT_EQ(menu.FadeOutRate(), 0);
    // A first-time player: the rules come first and keep the music; their Play starts.
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(5);
    EXPECT_EQ(menu.FadeOutRate(), 0) << "the rules keep the music";
    for (int i = 0; i < 8 && player.Find("Play").IsNull(); ++i) {
        ASSERT_TRUE(player.Tap("Next"));
        player.Step(2);
    }
    // The pages' own turns sound forward too: they have rung out before Play is pressed.
    for (int i = 0; i < 300 && audio->IsSoundPlaying("UI_Forward"); ++i) {
        player.Step(1);
    }
    ASSERT_FALSE(audio->IsSoundPlaying("UI_Forward"));
    ASSERT_TRUE(player.Tap("Play"));
    EXPECT_FLOAT_EQ(menu.FadeOutRate(), 0.4f);
    EXPECT_TRUE(audio->IsSoundPlaying("UI_Forward"));
    player.Step(60);
    ASSERT_FALSE(Root()->m_gameAudio.m_musicHandles.empty());
    EXPECT_EQ(Root()->m_gameAudio.m_musicHandles.front().Name(), "Music_Game");
    EXPECT_TRUE(Root()->m_gameAudio.m_musicHandles.front().IsPlaying());
}

// Once the start record is in, the cabinet stands with its reels turning for half a second before the count begins,
// while the game's music fades in. Every tempo's track runs from that moment, in step, one heard at a time: a higher
// tempo fades in over the one before, which runs on silently, and leaving the game stops them all.
TEST_F(Entry, TheRootAveragesItsFrameTimesAndACameraShakeEndsWhereItBegan) {
    Launch(Record({}), Record({{"Seed", 5}}));
    SystemManager& root = *Root();
    ASSERT_GT(root.m_frameCount, 0);
    EXPECT_NEAR(root.AverageFrameTime(), root.m_frameTimeAccum / float(root.m_frameCount), 1e-6f);
    const int counted = root.m_frameCount;
    player.Step(3);
    EXPECT_EQ(root.m_frameCount, counted + 3);
    // Past the largest count the sum starts again from the frame it is on.
    root.m_frameCount = 2147483646;
    player.Step(1);
    EXPECT_EQ(root.m_frameCount, 1);
    EXPECT_NEAR(root.AverageFrameTime(), tivra::Time::UnscaledDeltaTime(), 1e-6f);

    tivra::SceneObject* camera = root.m_mainCamera.TryGet();
    ASSERT_NE(camera, nullptr);
    const tivra::Vec3 rest = camera->LocalPosition();
    root.ShakeCamera();
    EXPECT_TRUE(root.IsShaking());
    player.Step(2);
    const tivra::Vec3 shaken = camera->LocalPosition();
    EXPECT_LE(std::abs(shaken.x - rest.x), root.m_normalShakeRange);
    EXPECT_LE(std::abs(shaken.y - rest.y), root.m_normalShakeRange);
    EXPECT_EQ(shaken.z, rest.z);
    player.Step(20);  // a third of a second, past the fifth a shake lasts
    EXPECT_FALSE(root.IsShaking());
    EXPECT_EQ(camera->LocalPosition().x, rest.x);
    EXPECT_EQ(camera->LocalPosition().y, rest.y);
}

TEST_F(Entry, TheCountWaitsHalfASecondWhileTheMusicFadesInItsTemposRunningInStep) {
    Launch(Record({}), Record({{"Seed", 5}}));
    ASSERT_TRUE(PressPlay(player));
    auto ready = [&] {
        IngamePlayingState* playing = Root()->PlayingState();
        return playing && playing->SubStateName() == "IngamePlayingReadyState";
    };
    for (int i = 0; i < 120 && !ready(); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(ready());
    player.Step(2);
    Tivra3PrimeAppKit::AudioManager* audio = Root()->m_audioManager.TryGet();
    std::vector<Tivra3PrimeAppKit::AudioHandle> tracks = Root()->m_gameAudio.m_musicHandles;
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0].Name(), "Music_Game");
    EXPECT_EQ(tracks[1].Name(), "Music_GameFast");
    EXPECT_FLOAT_EQ(tracks[0].FadeInRate(), 0.5f) << "the first tempo fades in";
    EXPECT_EQ(tracks[1].GetVolume(), 0) << "the faster one runs silent";
    EXPECT_TRUE(player.Find("Getting your game ready...").IsNull()) << "the spinner has gone";
    EXPECT_FALSE(player.Find("Start now").IsNull());
    player.Step(24);
    EXPECT_FALSE(audio->IsSoundPlaying("Countdown321")) << "the count waits";
    player.Step(8);
    EXPECT_TRUE(audio->IsSoundPlaying("Countdown321")) << "and starts half a second in";
    auto position = [](const Tivra3PrimeAppKit::AudioHandle& h) {
        return h.GetChannel()->audioSource->SamplePosition();
    };
    EXPECT_EQ(tracks[0].GetClipLength(), tracks[1].GetClipLength());
    EXPECT_EQ(position(tracks[0]), position(tracks[1]));

    // The score passing the threshold raises the tempo, with its sting; a lower score later leaves it raised.
    GameManager& game = *Root()->m_gameManager;
    ASSERT_EQ(game.m_scoreThesholds.size(), 1u);
    Store().SetInt("score", game.m_scoreThesholds[0] - 10);
    game.CheckScoreTempo();
    EXPECT_EQ(Root()->m_gameAudio.m_currentTempo, 0);
    Store().SetInt("score", game.m_scoreThesholds[0]);
    game.CheckScoreTempo();
    EXPECT_EQ(game.CurrentThreshold(), 1);
    EXPECT_EQ(Root()->m_gameAudio.m_currentTempo, 1);
    EXPECT_TRUE(audio->IsSoundPlaying("TempoUp"));
    Store().SetInt("score", 0);
    game.CheckScoreTempo();
    EXPECT_EQ(game.CurrentThreshold(), 1);
    // Past the last of several thresholds at once, the step is the list's length.
    const std::vector<int> thresholds = game.m_scoreThesholds;
    game.m_scoreThesholds = {10, 20, 30};
    game.ResetTempo();
    Store().SetInt("score", 35);
    game.CheckScoreTempo();
    EXPECT_EQ(game.CurrentThreshold(), 3);
    game.m_scoreThesholds = thresholds;
    game.m_currentThreshold = 1;
    Root()->m_gameAudio.PlayMusicTempo(1);
    EXPECT_FLOAT_EQ(tracks[0].FadeOutRate(), 1);
    EXPECT_FLOAT_EQ(tracks[1].FadeInRate(), 1.75f);
    EXPECT_EQ(tracks[1].GetVolume(), 1);
    player.Step(90);
    EXPECT_TRUE(tracks[0].IsPlaying()) << "the old tempo runs on";
    EXPECT_EQ(tracks[0].GetCurrentVolume(), 0);
    EXPECT_NEAR(tracks[1].GetCurrentVolume(), 1, 1e-5);
    EXPECT_EQ(position(tracks[0]), position(tracks[1]));
    Root()->PlayMusicTempo(7);
    EXPECT_EQ(Root()->m_gameAudio.m_currentTempo, 1) << "a tempo past the list plays the last";
    EXPECT_EQ(tracks[1].FadeInRate(), 0) << "and the one heard goes on as it was";
    EXPECT_NEAR(tracks[1].GetCurrentVolume(), 1, 1e-5);

    ASSERT_TRUE(player.Tap("Start now"));
    WaitForLock();
    ASSERT_TRUE(player.Tap("Pause"));
    player.Step(10);
    ASSERT_TRUE(player.Tap("Quit"));
    player.Step(90);
    EXPECT_FALSE(tracks[0].IsPlaying());
    EXPECT_FALSE(tracks[1].IsPlaying());
}

// A menu that starts by itself shows a first-time player the rules, and closing them starts the game.
TEST_F(Entry, AMenuThatStartsByItselfShowsTheRulesFirstAndTheirCloseStarts) {
    Launch(Record({{"SKIPSTART", "1"}}), Record({{"Seed", 5}}));
    player.Step(5);
    ASSERT_FALSE(player.Find("SPIN THE REELS").IsNull());
    EXPECT_TRUE(player.Called("startGame").empty());
    ASSERT_TRUE(player.Tap("Close"));
    ASSERT_NE(player.Until("startGame", 5), nullptr);
}

// A menu that starts by itself where the tournament skips the rules starts without them.
TEST_F(Entry, AMenuThatStartsByItselfWithTheRulesSkippedStartsAtOnce) {
    Launch(Record({{"SKIPSTART", "1"}, {"SKIPRULES", "1"}}), Record({{"Seed", 5}}));
    EXPECT_TRUE(player.Find("SPIN THE REELS").IsNull());
    ASSERT_NE(player.Until("startGame", 5), nullptr);
}

// The menu's settings show no header or message, only the vibration line; its buttons step aside, take no presses
// meanwhile, and come back when the settings close. A start that reaches the menu while they are aside (here the
// menu's own start, as a tournament's self-start would) is ignored whole: the music plays on and PLAY still starts.
TEST_F(Entry, TheMenusSettingsSetItsButtonsAsideAndAStartMeanwhileIsIgnored) {
    Launch(Record({}), Record({{"Seed", 5}}));
    player.Step(240);
    auto* menu = dynamic_cast<MainMenuController*>(Root()->m_appStateMachine->GetState("MainMenu"));
    ASSERT_NE(menu, nullptr);
    SlotsScreens* screens = Find<SlotsScreens>();
    ASSERT_TRUE(player.Tap("Settings"));
    player.Step(2);
    EXPECT_TRUE(player.Find("PLAY").IsNull());
    EXPECT_FALSE(screens->MenuButtonInteractable(SlotsView::MenuButton::Start));
    for (const auto& text : {screens->m_settingsMenuUI.m_Header, screens->m_settingsMenuUI.m_Body}) {
        EXPECT_TRUE(!text || !text->Owner().ActiveInHierarchy());
    }
    EXPECT_EQ(screens->m_settingsMenuUI.m_vibrationInfo->Text().rfind("Vibration: ", 0), 0u)
        << screens->m_settingsMenuUI.m_vibrationInfo->Text();
    const Tivra3PrimeAppKit::AudioHandle music = Root()->m_audioManager->GetCurrentMusicHandle();
    menu->StartGame();
    player.Step(5);
    EXPECT_FALSE(menu->Starting());
    EXPECT_TRUE(player.Called("startGame").empty());
    EXPECT_EQ(music.FadeOutRate(), 0) << "the menu's music plays on";
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(2);
    EXPECT_TRUE(screens->MenuButtonInteractable(SlotsView::MenuButton::Start));
    // The how-to-play button's rules hide the buttons and the logo; their close brings both back.
    ASSERT_TRUE(player.Tap("How to play"));
    player.Step(2);
    EXPECT_FALSE(screens->MenuButtonInteractable(SlotsView::MenuButton::Start));
    EXPECT_FALSE(screens->MenuUI()->m_logoUI->ActiveSelf());
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(2);
    EXPECT_TRUE(screens->MenuUI()->m_logoUI->ActiveSelf());
    ASSERT_TRUE(player.Tap("PLAY"));
    ASSERT_NE(player.Until("startGame", 5), nullptr);
    EXPECT_TRUE(menu->Starting());
}

// Before the game's clock is set the cabinet's clock reads the game's own time, in whole seconds.
TEST_F(Entry, TheClockReadsTheGamesTimeBeforeItIsSet) {
    Launch(Record({}), Record({{"Seed", 5}}));
    auto* timer = Find<Tivra3PrimeCommon::GameTimerDisplay>();
    ASSERT_NE(timer, nullptr);
    ASSERT_FALSE(Root()->gameTimer->IsConfigured());
    Root()->DataConfig->GameTime.Set(125.7);
    EXPECT_EQ(timer->timeLeft(), 125);
}

TEST_F(Entry, TheMenuShowsAHeroArtworkAndTheRootLoadsItsFourAtlases) {
    Launch(Record({}), Record({{"Seed", 20}}));
    SlotsScreens* screens = Find<SlotsScreens>();
    ASSERT_TRUE(screens->m_heroArt);
    EXPECT_TRUE(player.Find("DEV TOOLS").IsNull()) << "no developer tools without their setting";
    // Of the three names the last is never picked.
    const std::string shown = screens->m_heroArt->Owner().Name();
    EXPECT_TRUE(shown == "HeroDiceFan" || shown == "HeroJackpot") << shown;
    ASSERT_EQ(Root()->atlases.size(), 4u);
    for (const Tivra3PrimeAppKit::Asset* atlas : Root()->atlases) {
        ASSERT_NE(atlas, nullptr);
        EXPECT_FALSE(atlas->sprites.empty()) << atlas->name;
    }
    EXPECT_EQ(Root()->atlases[2]->sprites,
              (std::vector<std::string>{"powerup_eraser", "powerup_extra", "powerup_tip", "powerup_wild"}));
    // The menu's buttons step aside for its settings and come back when they close.
    ASSERT_TRUE(player.Tap("Settings"));
    player.Step(2);
    EXPECT_TRUE(player.Find("PLAY").IsNull());
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(2);
    EXPECT_FALSE(player.Find("PLAY").IsNull());
    // Play sends it off, and the game leaves no artwork behind.
    Play();
    EXPECT_FALSE(screens->m_heroArt);
}

TEST(HeroArt, TheLastOfSeveralNamesIsNeverPickedAndASingleNameAlwaysIs) {
    bool first = false, second = false;
    for (int i = 0; i < 200; ++i) {
        const int pick = PickHeroArt(3);
        ASSERT_TRUE(pick == 0 || pick == 1) << pick;
        (pick == 0 ? first : second) = true;
        ASSERT_EQ(PickHeroArt(1), 0);
    }
    EXPECT_TRUE(first && second);
}

}  // namespace
}  // namespace Tivra3PrimeSlotsDice::testing
