// What the player sees around the rules: praise by strength, the colour schemes and what they paint, and, through
// the host, the clock lifted above a popup over the game, the background switch and the partner skin's palette.

#include "engine/gfx/sprite_renderer.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/theme.h"
#include "games/common/art/art_library.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/settings_screen.h"
#include "games/freecell/tests/host_fixture.h"
#include "games/freecell/tests/rules_fixture.h"
#include "games/freecell/ui/freecell_ui.h"
#include "games/freecell/ui/glyph_background.h"
#include "games/freecell/ui/help_clip.h"

namespace Tivra3PrimeSolitaireFreecell::Testing {
namespace {

TEST(FreecellPraise, TheStrongerTheMomentTheBiggerTheWord) {
    struct Row {
        float intensity;
        const char* text;
        float size;
    };
    for (const Row& r : {Row{0.9f, "AMAZING!", 0.8f}, Row{0.76f, "INCREDIBLE!", 0.7f}, Row{0.6f, "INCREDIBLE!", 0.7f},
                         Row{0.4f, "AWESOME!", 0.8f}, Row{0.26f, "GREAT!", 1}, Row{0.02f, "GREAT!", 1},
                         Row{0.01f, "GOOD!", 0.9f}, Row{-1, "GOOD!", 0.9f}}) {
        const Praise p = Praise::For(r.intensity);
        EXPECT_EQ(p.text, r.text) << r.intensity;
        EXPECT_FLOAT_EQ(p.size, r.size) << r.intensity;
    }
}

TEST(FreecellColors, ASchemeChangeRepaintsWhatListensKeepingEachAlpha) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Colors");
    auto config = std::make_shared<ColorConfig>();
    config->Load(&config->indigo);
    EXPECT_EQ(config->GetUpdatedColor(ColorType(42)), config->indigo.Background1) << "an unknown type";
    EXPECT_EQ(config->background.glyph1, config->indigo.GlyphColor1);
    tivra::SceneObject* object = scene.CreateObject("Caption");
    auto* label = object->AddComponent<tivra::Label>();
    label->color = tivra::Color(1, 1, 1, 0.5f);
    auto* box = object->AddComponent<tivra::RoundedBox>();
    auto* paint = object->AddComponent<ColorSchemeObject>();
    paint->colorType = ColorType::Background1;
    paint->Use(config);
    EXPECT_EQ(box->look.bottom.r, config->indigo.Background2.r);
    config->SetColorScheme(&config->plum);
    EXPECT_FLOAT_EQ(label->color.r, config->plum.Background1.r);
    EXPECT_FLOAT_EQ(label->color.a, 0.5f);
    EXPECT_FLOAT_EQ(box->look.top.g, config->plum.Background1.g);
    EXPECT_EQ(config->background.glow, config->plum.GlowColor);
    EXPECT_EQ(config->plum.config, config.get());
    tivra::Engine::Get().Reset();
}

struct FreecellScreensTest : ::testing::Test {
    void SetUp() override { Register(); }
};

TEST_F(FreecellScreensTest, APopupOverTheGameLiftsTheClockAndTheBackgroundSwitchStillsIt) {
    Player player;
    ASSERT_TRUE(InPlay(player, kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 5}, {"T", "300"}}), 120));
    FreecellScreens* screens = Find<FreecellScreens>();
    ASSERT_TRUE(screens && screens->settings && screens->quit);
    tivra::SceneObject* clock = screens->hudTime.TryGet();
    ASSERT_TRUE(clock);
    const auto before = clock->GetComponent<tivra::RectTransform>()->ScreenRect();
    ASSERT_TRUE(player.Tap("Settings"));
    player.Step(20);
    EXPECT_TRUE(screens->settings->IsOpen());
    EXPECT_TRUE(screens->TimerLifted());
    EXPECT_EQ(clock->Parent(), screens->timerCanvas.TryGet()) << "drawn after every popup";
    const auto lifted = clock->GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_NEAR(lifted.x, before.x, 0.5f);
    EXPECT_NEAR(lifted.y, before.y, 0.5f);
    EXPECT_FALSE(player.Find("5:00").IsNull()) << "the clock is still seen";

    // The background switch is on when the background stands still; it stores the setting and stops the glyphs.
    ASSERT_TRUE(player.Tap("Still background"));
    player.Step(2);
    EXPECT_FALSE(PlayerSettings::BackgroundAnimationEnabled());
    EXPECT_FALSE(screens->background->enableAnimation);
    const float still = screens->background->matTime;
    player.Step(30);
    EXPECT_EQ(screens->background->matTime, still);
    ASSERT_TRUE(player.Tap("Still background"));
    player.Step(2);
    EXPECT_TRUE(PlayerSettings::BackgroundAnimationEnabled());

    ASSERT_TRUE(player.Tap("Resume"));
    player.Step(3);
    EXPECT_FALSE(screens->TimerLifted());
    EXPECT_EQ(clock->Parent(), screens->hudTop.TryGet());
    ASSERT_TRUE(player.Tap("End"));
    player.Step(20);
    EXPECT_TRUE(screens->TimerLifted()) << "the quit question lifts it too";
    ASSERT_TRUE(player.Tap("Resume"));
    player.Step(3);
    EXPECT_FALSE(screens->TimerLifted());
    EXPECT_FALSE(screens->IsMenuOpen());
}

// A board with no move left: every usable cell full, no column empty, no end card fits another or goes home.
// With locked cells the cell tooltip follows; without, the quit tooltip over the settings button.
void StickBoard(GameLogic& game, bool lockedCells) {
    auto C = [](int suit, int rank) { return suit * 13 + rank; };
    std::vector<int> cells = {C(0, 3), C(3, 3), C(0, 10), C(3, 10)};
    if (lockedCells) {
        cells.insert(cells.end(), {-1, -1, -1, -1});
    }
    GameLogicTestAccess::Arrange(
        game, {{C(0, 5)}, {C(0, 7)}, {C(3, 9)}, {C(0, 11)}, {C(3, 5)}, {C(3, 7)}, {C(0, 9)}, {C(3, 11)}}, cells, {},
        lockedCells ? 4 : 0);
}

// The tip's frame lies wholly on the screen, clear of the thing it points at and of the clock and score.
void ExpectTipOnScreenBeside(const FreecellScreens& screens, const tivra::RectF& target, tivra::Vec2 screen) {
    const tivra::RectF frame = screens.tooltip->GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_GE(frame.x, 0);
    EXPECT_GE(frame.y, 0);
    EXPECT_LE(frame.XMax(), screen.x);
    EXPECT_LE(frame.YMax(), screen.y);
    EXPECT_TRUE(frame.y >= target.YMax() || frame.YMax() <= target.y) << "above or below its target";
    const tivra::RectF bar = screens.hudTop->GetComponent<tivra::RectTransform>()->ScreenRect();
    const bool overlaps = frame.x < bar.XMax() && frame.XMax() > bar.x && frame.y < bar.YMax() && frame.YMax() > bar.y;
    EXPECT_FALSE(overlaps) << "the clock and the score stay in sight";
}

TEST_F(FreecellScreensTest, TheConsoleNotesEachChangeOfFocus) {
    Player player;
    ASSERT_TRUE(InPlay(player, kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 5}, {"T", "300"}}), 60));
    player.ClearLogs();
    tivra::Engine::Get().SetFocus(false);
    player.Step(2);
    EXPECT_TRUE(player.Logged("has focus False"));
    EXPECT_FALSE(player.Logged("has focus True"));
    tivra::Engine::Get().SetFocus(true);
    player.Step(2);
    EXPECT_TRUE(player.Logged("has focus True"));
}

TEST_F(FreecellScreensTest, TheCellTooltipOfAStuckBoardStaysOnScreenForItsTime) {
    // Tall and short portrait screens, a squarer landscape one and a wide one.
    for (const auto& [width, height] :
         {std::pair{540, 1170}, std::pair{540, 1260}, std::pair{720, 960}, std::pair{960, 720}, std::pair{1170, 540}}) {
        Player player({.width = width, .height = height});
        ASSERT_TRUE(InPlay(player, kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 5}, {"T", "300"}}), 240));
        FreecellScreens* screens = Find<FreecellScreens>();
        GameProtoWorld* world = Find<GameProtoWorld>();
        ASSERT_TRUE(screens && screens->tooltip && world && world->currentGame);
        StickBoard(*world->currentGame, true);
        const float duration = world->currentGame->Global().toolTipDuration;
        int open = 0;
        for (int frame = 0; frame < int((world->currentGame->Global().hintTime * 0.5f + duration + 2) * 60); ++frame) {
            player.Step(1);
            open += screens->TooltipOpen() ? 1 : 0;
            if (open == 30) {
                // The cell's own box on screen: the tip must not cover it.
                const auto [x, y] = ScreenPoint(*screens, screens->board->SlotPosition(Place::Cell(4)));
                const tivra::Vec2 half = screens->board->cardSize * 0.5f;
                const tivra::Vec3 corner = screens->board->SlotPosition(Place::Cell(4)) + tivra::Vec3(half, 0);
                const auto [cx, cy] = ScreenPoint(*screens, corner);
                const float w = cx - x, h = y - cy;
                ExpectTipOnScreenBeside(*screens, {x - w, float(height) - y - h, 2 * w, 2 * h},
                                        {float(width), float(height)});
            }
        }
        EXPECT_NEAR(open, int(duration * 60), 3) << "open for its whole time, then closed";
        EXPECT_FALSE(screens->tooltip->ActiveSelf()) << width;
    }
}

TEST_F(FreecellScreensTest, TheQuitTooltipKeepsItsHeightOnScreenAndItsButtonClosesIt) {
    // Tall and short portrait screens, a squarer landscape one and a wide one.
    for (const auto& [width, height] :
         {std::pair{540, 1170}, std::pair{540, 1260}, std::pair{720, 960}, std::pair{960, 720}, std::pair{1170, 540}}) {
        Player player({.width = width, .height = height});
        ASSERT_TRUE(
            InPlay(player, kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 5}, {"T", "300"}, {"XC", "0"}}), 240));
        FreecellScreens* screens = Find<FreecellScreens>();
        GameProtoWorld* world = Find<GameProtoWorld>();
        ASSERT_TRUE(screens && world && world->currentGame);
        StickBoard(*world->currentGame, false);
        player.Step(6 * 60);
        ASSERT_TRUE(screens->TooltipOpen()) << width;
        const tivra::RectF button = screens->hudSettingsButton->GetComponent<tivra::RectTransform>()->ScreenRect();
        ExpectTipOnScreenBeside(*screens, button, {float(width), float(height)});
        ASSERT_TRUE(player.Tap("Close tip"));
        EXPECT_FALSE(screens->TooltipOpen());
        player.Step(int(FreecellScreens::kTooltipCloseTime * 60) + 2);
        EXPECT_FALSE(screens->tooltip->ActiveSelf()) << "shrunk away";
        EXPECT_TRUE(player.Find("Close tip").IsNull());
    }
}

// In landscape the board stands clear of the HUD's panel at the left and of its buttons, and on the screen, wide or
// squarer; the dealt columns reach down past the middle of the screen rather than keep to its top, and on a phone
// held sideways a card is more than a ninth of the screen's height wide (it was a twelfth, the buttons' block
// beside the cells keeping the board small).
TEST_F(FreecellScreensTest, ALandscapeBoardStaysClearOfTheHudAndItsCardsUseTheRoom) {
    for (const auto& [width, height] : {std::pair{1170, 540}, std::pair{1920, 1080}, std::pair{960, 720}}) {
        Player player({.width = width, .height = height});
        ASSERT_TRUE(InPlay(player, kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 5}}), 240));
        FreecellScreens* screens = Find<FreecellScreens>();
        ASSERT_TRUE(screens && screens->hudTop && screens->hudBottom);
        const tivra::RectF hud = screens->hudTop->GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::RectF bar = screens->hudBottom->GetComponent<tivra::RectTransform>()->ScreenRect();
        int pieces = 0;
        float lowest = 0, cardWidth = 0;
        for (const Value& node : player.Nodes()) {
            // Every card and place of the table, whether or not it takes a touch now.
            if (node["path"].StringOr("").rfind("Board", 0) != 0 || node.Find("rect") == nullptr) {
                continue;
            }
            const Value& r = node["rect"];
            const tivra::RectF piece{float(r[0].AsDouble()), float(height - r[1].AsDouble() - r[3].AsDouble()),
                                     float(r[2].AsDouble()), float(r[3].AsDouble())};
            pieces += 1;
            EXPECT_GE(piece.x, hud.XMax()) << node["label"].StringOr("") << " at " << width << "x" << height;
            EXPECT_FALSE(piece.Overlaps(bar)) << node["label"].StringOr("") << " at " << width << "x" << height;
            EXPECT_LE(piece.XMax(), float(width)) << node["label"].StringOr("");
            if (node["path"].StringOr("").find("Card") != std::string::npos) {
                lowest = std::max(lowest, float(r[1].AsDouble() + r[3].AsDouble()));
                cardWidth = std::max(cardWidth, float(r[2].AsDouble()));
            }
        }
        EXPECT_GT(pieces, 40) << width;
        EXPECT_GT(lowest, 0.5f * float(height)) << width << "x" << height;
        if (width == 1170) {
            EXPECT_GT(cardWidth, float(height) / 9) << width << "x" << height;
        }
    }
}

TEST_F(FreecellScreensTest, TheStartScreenFitsEitherShapeWithNothingOverlapping) {
    // Tall and short portrait screens, a squarer landscape one and a wide one.
    for (const auto& [width, height] :
         {std::pair{540, 1170}, std::pair{540, 1260}, std::pair{720, 960}, std::pair{960, 720}, std::pair{1170, 540}}) {
        Player player({.width = width, .height = height});
        player.Boot();
        player.Launch(kGame, Record({}), Record({{"Seed", 5}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(180);
        FreecellScreens* screens = Find<FreecellScreens>();
        ASSERT_TRUE(screens && screens->logo);
        std::vector<tivra::RectF> shown = {screens->logo->Owner().GetComponent<tivra::RectTransform>()->ScreenRect()};
        for (const char* label : {"PLAY", "How to play", "Settings", "Four cells, eight columns, every card home."}) {
            const Value node = player.Find(label);
            ASSERT_FALSE(node.IsNull()) << label;
            const Value& r = node["rect"];
            shown.push_back({float(r[0].AsDouble()), float(height - r[1].AsDouble() - r[3].AsDouble()),
                             float(r[2].AsDouble()), float(r[3].AsDouble())});
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            const tivra::RectF& a = shown[i];
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.XMax() <= float(width) && a.YMax() <= float(height))
                << width << ": part " << i << " is cut off";
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const tivra::RectF& b = shown[j];
                EXPECT_FALSE(a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax())
                    << width << ": parts " << i << " and " << j << " overlap";
            }
        }
    }
}

TEST_F(FreecellScreensTest, AHelpPageStreamsTheBuildsClipInPlaceOfItsCards) {
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 5}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(40);
    auto shown = [] {
        for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
            for (HelpVideo* v : scene->FindComponents<HelpVideo>(false)) {
                return v;
            }
        }
        return static_cast<HelpVideo*>(nullptr);
    };
    HelpVideo* video = shown();
    ASSERT_TRUE(video) << "the rules come up first for a new player";
    EXPECT_TRUE(video->Playing());
    EXPECT_TRUE(video->screen->ActiveSelf());
    EXPECT_FALSE(video->live->ActiveSelf()) << "the cards give way to their clip";
    ASSERT_TRUE(player.Tap("Next"));
    player.Step(20);
    EXPECT_FALSE(video->Playing()) << "a page out of view stops its clip";
    EXPECT_TRUE(video->live->ActiveSelf());
    ASSERT_NE(shown(), video);
    EXPECT_TRUE(shown()->Playing());
}

TEST_F(FreecellScreensTest, ThePartnerSkinWearsItsOwnPalette) {
    for (const char* skin : {"", "skinZorwickDefault"}) {
        Player player;
        ASSERT_TRUE(InPlay(player, kGame, Record({{"SKIPSTART", 1}, {"SK", skin}}), Record({{"Seed", 5}}), 60));
        FreecellScreens* screens = Find<FreecellScreens>();
        ASSERT_TRUE(screens);
        const bool partner = std::string(skin) == FreecellScreens::kPartnerSkin;
        EXPECT_EQ(screens->colors->activeColorScheme, partner ? &screens->colors->plum : &screens->colors->indigo);
        auto* top = screens->hudTop->GetComponent<tivra::RoundedBox>();
        EXPECT_FLOAT_EQ(top->look.top.r, screens->colors->activeColorScheme->Background1.r) << skin;
        EXPECT_EQ(player.Find("Every card home before the clock runs out").IsNull(), partner) << skin;
        EXPECT_TRUE(screens->logo->sprite) << skin;
        EXPECT_EQ(screens->logo->sprite,
                  Tivra3PrimeCommon::ArtLibrary::Ui(partner ? "logo_freecell_partner" : "logo_freecell"))
            << skin;
        ASSERT_TRUE(screens->hero) << skin;
        EXPECT_EQ(screens->hero->sprite,
                  Tivra3PrimeCommon::ArtLibrary::Ui(partner ? "start_hero_partner" : "start_hero"))
            << skin;
        // The secondary buttons wear the scheme's button colour: none keeps the shared theme's blue-violet under
        // the partner's plum.
        const tivra::Color blue = tivra::Theme::Default().secondary.look.bottom;
        const tivra::Color face = screens->colors->activeColorScheme->Button2;
        // The HUD's buttons are grey while the cards are dealt; pressable, they come back in the scheme's colours.
        player.Step(600);
        int painted = 0;
        for (tivra::Button* button : screens->canvas->Owner().GetComponentsInChildren<tivra::Button>(true)) {
            auto* box = button->Owner().GetComponent<tivra::RoundedBox>();
            // A hidden button is painted when it shows.
            if (!box || !button->Owner().GetComponent<ColorSchemeObject>() || !button->Owner().ActiveInHierarchy() ||
                button->LooksDisabled()) {
                continue;
            }
            ++painted;
            EXPECT_EQ(tivra::Color(box->look.bottom.r, box->look.bottom.g, box->look.bottom.b, face.a), face)
                << button->Owner().Path();
            if (partner) {
                EXPECT_NE(box->look.bottom, blue) << button->Owner().Path();
                EXPECT_NE(box->look.lipColor, tivra::Theme::Default().secondary.look.lipColor);
            }
        }
        EXPECT_GE(painted, 3) << skin;
        // The light over the sky is of the sky's own hue: blue over indigo, violet-rose over plum.
        const tivra::Color light = screens->background->sky->color;
        if (partner) {
            EXPECT_GT(light.r, light.b * 0.8f) << "no blue light on the plum sky";
            EXPECT_GT(light.r, light.g * 2);
        } else {
            EXPECT_GT(light.b, light.r * 2);
        }
    }
}

// Upright, a dealt column lays its cards far enough apart that each covered one shows its rank, its suit and the top
// of its pip or picture (they stood 0.3 units apart, showing the corner alone, over an empty lower half).
TEST_F(FreecellScreensTest, ADealtColumnShowsMoreThanTheCornerOfEachCard) {
    for (const auto& [width, height] : {std::pair{540, 1170}, std::pair{540, 1260}}) {
        Player player({.width = width, .height = height});
        ASSERT_TRUE(InPlay(player, kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 5}}), 240));
        FreecellScreens* screens = Find<FreecellScreens>();
        GameProtoWorld* world = Find<GameProtoWorld>();
        ASSERT_TRUE(screens && screens->board && world && world->currentGame);
        const GameLogic& game = *world->currentGame;
        const int last = game.LastCardOfColumn(0);
        ASSERT_GE(last, 0);
        const Place above = game.Card(last).parent;
        ASSERT_TRUE(above.IsCard());
        const BoardView& board = *screens->board.TryGet();
        const float step = board.CardPosition(above.index).y - board.CardPosition(last).y;
        EXPECT_GE(step, 0.5f * board.cardSize.y) << width << "x" << height;
    }
}

TEST_F(FreecellScreensTest, ALongColumnReachesDownToTheButtonsAndNoFurther) {
    // The longest column a deal can grow: seven cards dealt and a run of twelve laid on them.
    std::vector<int> longest;
    for (int v = 0; v < 19; ++v) {
        longest.push_back(v);
    }
    std::vector<std::vector<int>> columns{longest, {}, {}, {}, {}, {}, {}, {}};
    for (int v = 19; v < 52; ++v) {
        columns[size_t(1 + (v - 19) % 7)].push_back(v);
    }
    for (const auto& [width, height] :
         {std::pair{540, 960}, std::pair{540, 1260}, std::pair{330, 1290}, std::pair{720, 960}, std::pair{960, 720}}) {
        Player player({.width = width, .height = height});
        ASSERT_TRUE(InPlay(player, kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 5}}), 240));
        FreecellScreens* screens = Find<FreecellScreens>();
        GameProtoWorld* world = Find<GameProtoWorld>();
        ASSERT_TRUE(screens && screens->board && screens->hudBottom && world && world->currentGame);
        GameLogicTestAccess::Arrange(*world->currentGame, columns, std::vector<int>(8, -1), {0, 0, 0, 0}, 4);
        player.Step(120);
        const BoardView& board = *screens->board.TryGet();
        const float scale = screens->canvas->ScaleFactor();
        // Screen heights from the foot of the screen up.
        const float lastBottom =
            float(height) -
            ScreenPoint(*screens, board.CardPosition(18) - tivra::Vec3(0, board.cardSize.y / 2, 0)).second;
        const tivra::RectF bar = screens->hudBottom->GetComponent<tivra::RectTransform>()->ScreenRect();
        const float left = ScreenPoint(*screens, board.SlotPosition(Place::Column(0))).first;
        const bool barUnder = bar.x < left && bar.XMax() > left;
        const float floor = barUnder ? bar.y + bar.height : 0;
        const float step = board.CardPosition(0).y - board.CardPosition(1).y;
        const std::string shape = std::to_string(width) + "x" + std::to_string(height);
        EXPECT_GE(lastBottom, floor + 4 * scale) << shape << ": the last card stays clear of what lies below it";
        if (step < world->currentGame->Layout().cardYSpacing - 1e-4f) {
            // Closed up only as far as needed: the column still reaches down to the buttons or the screen's foot.
            EXPECT_LE(lastBottom, floor + 24 * scale) << shape << ": room left unused under a closed-up column";
        }
    }
}

TEST_F(FreecellScreensTest, TheTimeBonusLetsThePrizeMeterReachItsPrizeBeforeTheEnd) {
    // Five paying places between the points of the deal and the total: the bar fills five times over.
    Value payouts = Value::MakeArray();
    for (auto [place, prize, points] :
         {std::tuple{1, 50.0, 100000}, std::tuple{2, 10.0, 1400}, std::tuple{3, 8.0, 1200}, std::tuple{4, 6.0, 1000},
          std::tuple{5, 4.0, 800}, std::tuple{6, 2.0, 600}}) {
        payouts.Push(Record({{"place", place}, {"prize_amount", prize}, {"score", points}}));
    }
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 5}, {"T", "300"}}),
                  Record({{"payoutTable", Record({{"payouts", payouts}})}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(240);
    GameProtoWorld* world = Find<GameProtoWorld>();
    UI* ui = Find<UI>();
    auto* meter = Find<Tivra3PrimeCommon::PrizeMeter>();
    ASSERT_TRUE(world && world->currentGame && ui && meter && meter->Owner().ActiveInHierarchy());
    // Every card to the Ten home; each Jack under its King, the Queens alone: nothing more goes home by itself.
    std::vector<std::vector<int>> columns(8);
    for (int suit = 0; suit < 4; ++suit) {
        columns[size_t(suit)] = {suit * 13 + 10, suit * 13 + 12};
        columns[size_t(4 + suit)] = {suit * 13 + 11};
    }
    GameLogicTestAccess::Arrange(*world->currentGame, columns, std::vector<int>(8, -1), {10, 10, 10, 10}, 4);
    ASSERT_FALSE(world->currentGame->GameEnded);
    ASSERT_TRUE(player.Tap("End"));
    player.Step(20);
    ASSERT_TRUE(player.Tap("End Game"));
    ASSERT_NE(player.Until("scoreUpdate", 20), nullptr);
    ASSERT_TRUE(world->finalScore);
    // 40 of 44 cards freed with the whole 300 s left: (int)(40 / 44 x 1800).
    EXPECT_EQ(world->finalScore->TimeBonus, 1636);
    // The HUD's buttons go, and the cards leave, only once the meter has reached the total's prize and it has stood
    // a moment.
    FreecellScreens* screens = Find<FreecellScreens>();
    ASSERT_TRUE(screens && screens->hudBottom);
    auto buttonsGone = [screens] { return !screens->hudBottom->ActiveSelf(); };
    int ran = 0, lastRunning = -1;
    bool gone = false;
    for (int frame = 0; frame < 60 * 20 && !gone; ++frame) {
        player.Step(1);
        if (meter->Animating()) {
            lastRunning = frame;
            ++ran;
        }
        gone = buttonsGone();
        if (gone) {
            EXPECT_GT(ran, 30) << "the bar ran past the score's count";
            EXPECT_LT(lastRunning, frame) << "the buttons went while the meter still ran";
            EXPECT_FLOAT_EQ(meter->TargetAmount(), 10.0f);
            EXPECT_GE(frame - lastRunning, 85) << "the prize stands a moment first";
        }
    }
    EXPECT_TRUE(gone);
    for (int frame = 0; frame < 60 * 20 && !ui->EndSequenceStarted(); ++frame) {
        player.Step(1);
    }
    EXPECT_TRUE(ui->EndSequenceStarted());
}

TEST_F(FreecellScreensTest, PointsFlyToTheScoresFiguresOnEveryScreen) {
    for (const auto& [width, height] : {std::pair{540, 1170}, std::pair{720, 960}, std::pair{1170, 540}}) {
        Player player({.width = width, .height = height});
        ASSERT_TRUE(InPlay(player, kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 5}, {"T", "300"}}), 240));
        FreecellScreens* screens = Find<FreecellScreens>();
        ASSERT_TRUE(screens && screens->flyouts && screens->flyouts->target && screens->canvas);
        tivra::Value figures;
        for (const tivra::Value& node : player.Nodes()) {
            if (node["path"].AsString().ends_with("Score/Value/Points")) {
                figures = node;
            }
        }
        ASSERT_TRUE(figures.IsObject()) << width;
        const tivra::Vec2 goal = screens->flyouts->target() * screens->canvas->ScaleFactor();
        const float x = goal.x, y = float(height) - goal.y;
        const tivra::Value& r = figures["rect"];
        EXPECT_GE(x, r[0].AsDouble()) << width << ": left of the figures, in the field's empty part";
        EXPECT_LE(x, r[0].AsDouble() + r[2].AsDouble()) << width;
        EXPECT_GE(y, r[1].AsDouble()) << width;
        EXPECT_LE(y, r[1].AsDouble() + r[3].AsDouble()) << width;
    }
}

// Points stand a second where they were won, then fly to the score, which takes them as they land.
TEST_F(FreecellScreensTest, PointsStandASecondBeforeTheyFlyToTheScore) {
    Player player;
    ASSERT_TRUE(InPlay(player, kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 5}, {"T", "300"}}), 240));
    FreecellScreens* screens = Find<FreecellScreens>();
    ASSERT_TRUE(screens && screens->flyouts && screens->score);
    player.Step(120);
    ASSERT_TRUE(screens->flyouts->Empty());
    const int before = screens->score->Target();
    screens->ScoreFlyout(30, 0, true);
    player.Step(57);  // 0.95 s
    EXPECT_EQ(screens->flyouts->Count(), 1u) << "still standing where it was won";
    EXPECT_EQ(screens->score->Target(), before);
    player.Step(30);  // past its second and its flight
    EXPECT_TRUE(screens->flyouts->Empty());
    EXPECT_EQ(screens->score->Target(), before + 30);
}

}  // namespace
}  // namespace Tivra3PrimeSolitaireFreecell::Testing
