// Whole entries played by touches through the host: a game won by breaking every cube, a word in the fixed view,
// and bad record values.

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/gfx/display.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/picking.h"
#include "engine/render3d/world_3d.h"
#include "engine/render3d/world_label.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "framework/content/streaming_video_player.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/lettercubes/cards/stack_view.h"
#include "games/lettercubes/scene/help_pages.h"
#include "games/lettercubes/scene/pieces.h"
#include "games/lettercubes/tests/host_fixture.h"
#include "games/lettercubes/ui/fireworks_manager.h"
#include "games/lettercubes/ui/lettercubes_screens.h"
#include "games/lettercubes/ui/licence_line.h"
#include "games/lettercubes/ui/swipe_hint.h"
#include "games/lettercubes/ui/timer.h"
#include "games/lettercubes/ui/word_list_scrollbar.h"

namespace Tivra3PrimeLexitileCubes::Testing {
namespace {

int ActiveCubes() {
    auto* world = Find<GameProtoWorld>();
    return world && world->currentGame && world->currentGame->HasStack() ? world->currentGame->Stack().ActiveCount()
                                                                         : -1;
}

// The sounds the end's fireworks play, by their keys, passed on to the scene's own player.
std::shared_ptr<std::vector<std::string>> ListenToFireworks() {
    auto heard = std::make_shared<std::vector<std::string>>();
    auto* screens = Find<LetterCubesScreens>();
    Tivra3PrimeCommon::Fireworks* fireworks = screens ? screens->fireworks.TryGet() : nullptr;
    if (!fireworks || !fireworks->playSound) {
        ADD_FAILURE() << "no fireworks with a sound player";
        return heard;
    }
    fireworks->playSound = [heard, play = fireworks->playSound](const char* key) {
        heard->push_back(key);
        play(key);
    };
    return heard;
}

// One life, double taps breaking cubes and ten points a second left: every cube broken by pairs of quick taps on
// the faces the host sees. The clock starts at the first tap (the pregame is longer than the game takes), so the
// score is 10 x (240 - the seconds from the first tap to the last), truncated.
TEST(LetterCubesTouchPlay, AGameWonByBreakingEveryCube) {
    Player player;
    ASSERT_TRUE(
        IntoPlay(player, Record({{"CHP", 1}}), Record({{"Seed", 4242}, {"DC", 1}, {"SPSR", 10}, {"PGT", 200}})));
    ASSERT_EQ(ActiveCubes(), 27);
    const auto fireworks = ListenToFireworks();
    int64_t first = -1, last = -1;
    for (int attempt = 0; attempt < 400 && ActiveCubes() > 0; ++attempt) {
        const std::vector<ShownFace> faces = ShownFaces(player);
        ASSERT_FALSE(faces.empty()) << "no face to tap with " << ActiveCubes() << " cubes left";
        const ShownFace& target = faces[size_t(attempt) % faces.size()];
        const int before = ActiveCubes();
        if (first < 0) {
            first = player.Session().Frame();
        }
        player.Tap(target.at);
        const int64_t second = player.Session().Frame();
        player.Tap(target.at);
        if (ActiveCubes() < before) {
            last = second;
        }
        player.Step(4);
    }
    ASSERT_EQ(ActiveCubes(), 0);
    player.Step(60);
    ASSERT_EQ(player.Called("scoreUpdate").size(), 1u);
    const tivra::Value score = player.Score();
    EXPECT_EQ(score["aborted"].StringOr(""), "False");
    const double seconds = double(last - first) / 60;
    const double byHand = 10 * (240 - seconds);
    EXPECT_LE(score["score"].AsInt(), int64_t(byHand) + 0);
    EXPECT_NEAR(double(score["score"].AsInt()), byHand, 1.0) << seconds << " s from the first tap to the last";
    // The results and then the host. A won game's volley holds a burst for every 300 points, each with its pop.
    player.Step(240);
    const int bursts = int(score["score"].AsInt()) / 300;
    ASSERT_GT(bursts, 1);
    EXPECT_EQ(std::count(fireworks->begin(), fireworks->end(), "FireworksBkd"), 1);
    EXPECT_EQ(std::count(fireworks->begin(), fireworks->end(), "FireworksPop"), bursts);
    EXPECT_TRUE(TapButton(player, "SUBMIT"));
    player.Step(120);
    EXPECT_EQ(player.Called("returnToContainer").size(), 1u);
}

// The fixed view: letters on the top, left and front faces only. A two- or three-letter word of the list spelled on
// touching faces the host sees, submitted with the button, scores its letters by hand.
// A tile names its bonus in its corner and, along its foot, what the bonus multiplies; a plain tile names none.
TEST(LetterCubesTouchPlay, ABonusTileNamesItsBonusAndWhatItMultiplies) {
    Player player;
    ASSERT_TRUE(IntoPlay(player, Record({}), Record({{"Seed", 99}})));
    auto* world = Find<GameProtoWorld>();
    ASSERT_TRUE(world);
    struct Case {
        LexitileCubeType kind;
        const char* top;
        const char* bottom;
    };
    for (const Case c :
         {Case{LexitileCubeType::normal, "", ""}, Case{LexitileCubeType::doubleLetter, "DL", "LETTER"},
          Case{LexitileCubeType::tripleLetter, "TL", "LETTER"}, Case{LexitileCubeType::doubleWord, "DW", "WORD"},
          Case{LexitileCubeType::tripleWord, "TW", "WORD"}}) {
        tivra::SceneObject* tile = BuildTile(&world->Owner(), c.kind, 'Q', 1);
        auto text = [tile](const char* part) {
            const tivra::SceneObject* spot = tile->Find(part);
            const tivra::SceneObject* label = spot ? spot->Find("Text") : nullptr;
            const auto* l = label ? label->GetComponent<tivra::Label>() : nullptr;
            return l ? l->Text() : std::string();
        };
        EXPECT_EQ(text("Top"), c.top) << c.bottom;
        EXPECT_EQ(text("Bottom"), c.bottom) << c.top;
        EXPECT_EQ(text("TwoDigitScore"), "10") << "Q's points have two digits";
        tivra::Destroy(tile);
    }
}

TEST(LetterCubesTouchPlay, AWordPlayedInTheFixedView) {
    Player player;
    ASSERT_TRUE(IntoPlay(player, Record({{"NEW", 0}}), Record({{"Seed", 99}})));
    auto* world = Find<GameProtoWorld>();
    ASSERT_TRUE(world && world->legalWords);
    GameLogic& game = *world->currentGame;
    const std::vector<ShownFace> faces = ShownFaces(player);
    for (const ShownFace& f : faces) {
        EXPECT_NE(f.face.face, int(FaceOrder::right));
        EXPECT_NE(f.face.face, int(FaceOrder::back));
    }
    // A word of two letters on neighbouring faces, both seen.
    std::optional<std::pair<ShownFace, ShownFace>> pick;
    std::string word;
    for (const ShownFace& a : faces) {
        for (const ShownFace& b : faces) {
            const auto near = game.Stack().GetAdjacentFaces(a.face);
            if (a.face == b.face || std::find(near.begin(), near.end(), b.face) == near.end()) {
                continue;
            }
            std::string w{char(std::tolower(game.Stack().Face(a.face).letter)),
                          char(std::tolower(game.Stack().Face(b.face).letter))};
            if (!pick && world->legalWords->Contains(w)) {
                pick = std::make_pair(a, b);
                word = w;
            }
        }
    }
    ASSERT_TRUE(pick) << "no two-letter word on this stack";
    player.Tap(pick->first.at);
    player.Tap(pick->second.at);
    ASSERT_EQ(game.CurrentWord().size(), 2u) << "tapped " << pick->first.label << " and " << pick->second.label;
    // By hand: each letter's points, doubled or tripled on its letter bonus; a word bonus doubles or triples it all.
    int raw = 0, factor = 1;
    for (const ShownFace* f : {&pick->first, &pick->second}) {
        const DynamicFaceData& data = game.Stack().Face(f->face);
        const int points = GetLetterPointValue(data.letter);
        raw += data.lexitileCubeType == LexitileCubeType::doubleLetter   ? 2 * points
               : data.lexitileCubeType == LexitileCubeType::tripleLetter ? 3 * points
                                                                         : points;
        factor = std::max(factor, data.lexitileCubeType == LexitileCubeType::tripleWord   ? 3
                                  : data.lexitileCubeType == LexitileCubeType::doubleWord ? 2
                                                                                          : 1);
    }
    player.Step(10);
    ASSERT_TRUE(TapButton(player, "SUBMIT"));
    player.Step(10);
    EXPECT_EQ(game.MoveScore(), raw * factor) << word;
    EXPECT_EQ(game.UsedWordEntries().size(), 1u);
    // The word's points stand where they were won, fly to the score, and count up there over half a second.
    const Tivra3PrimeCommon::ScoreDisplay* score = Find<Tivra3PrimeCommon::ScoreDisplay>();
    ASSERT_TRUE(score);
    int frames = 0;
    while (score->Target() == 0 && frames < 300) {
        player.Step(1);
        ++frames;
    }
    ASSERT_EQ(score->Target(), raw * factor) << "the points never landed";
    int counting = 0;
    while (score->Shown() != score->Target() && counting < 300) {
        player.Step(1);
        ++counting;
    }
    EXPECT_NEAR(counting, 30, 3) << "frames the count took";
    // A drag in the fixed view leaves the stack where it is.
    const tivra::Quat before = Find<StackView>()->Owner().Rotation();
    player.Drag({100, 600}, {440, 600}, 10);
    EXPECT_EQ(Find<StackView>()->Owner().Rotation(), before);
}

// Every tip stands clear of the stack and whole on the screen: over the cubes it would hide the letters the player
// is reading. The tip of a face low on the screen, of a cube high on it, and of the word's score alike, upright and
// on a landscape screen, which has no room under the stack.
TEST(LetterCubesTouchPlay, TipsStandClearOfTheStack) {
    for (const auto& [width, height] : {std::pair{540, 1170}, std::pair{1170, 540}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Player player({.width = width, .height = height});
        ASSERT_TRUE(IntoPlay(player, Record({}), Record({{"Seed", 99}})));
        LetterCubesScreens* screens = Find<LetterCubesScreens>();
        ASSERT_TRUE(screens);
        std::vector<ShownFace> faces = ShownFaces(player);
        ASSERT_GE(faces.size(), 2u);
        std::sort(faces.begin(), faces.end(),
                  [](const ShownFace& a, const ShownFace& b) { return a.at.second > b.at.second; });
        const FaceRef lowest = faces.front().face, highest = faces.back().face;
        struct Case {
            ToolTipTarget target;
            const char* text;
        };
        const Case cases[] = {{{ToolTipTarget::Kind::Face, lowest, lowest.cube}, "A tip at the lowest face"},
                              {{ToolTipTarget::Kind::Cube, {}, highest.cube}, "A tip at the highest cube"},
                              {{ToolTipTarget::Kind::WordScore, {}, -1}, "A tip at the word's score"}};
        const auto box = [](const tivra::Value& node) {
            const tivra::Value& r = node["rect"];
            return std::array<double, 4>{r[0].AsDouble(), r[1].AsDouble(), r[2].AsDouble(), r[3].AsDouble()};
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            screens->CleanupToolTips();
            player.Step(30);
            screens->OpenToolTip(c.target, c.text, 5);
            player.Step(30);
            const tivra::Value tip = player.Find(c.text);
            ASSERT_FALSE(tip.IsNull());
            const auto t = box(tip);
            EXPECT_TRUE(t[0] >= 0 && t[1] >= 0 && t[0] + t[2] <= width && t[1] + t[3] <= height) << "the tip is cut";
            for (const tivra::Value& node : player.Nodes()) {
                if (node["control"].StringOr("") != "piece" || node["path"].StringOr("").find("CubeRoot/Cube") != 0) {
                    continue;
                }
                const auto f = box(node);
                const bool overlaps =
                    t[0] < f[0] + f[2] && f[0] < t[0] + t[2] && t[1] < f[1] + f[3] && f[1] < t[1] + t[3];
                EXPECT_FALSE(overlaps) << "the tip covers " << node["label"].StringOr("") << " at " << f[0] << ", "
                                       << f[1];
            }
        }
    }
}

// Records that would crash or hang end the launch with a clear error, or play their default.
TEST(LetterCubesTouchPlay, BadRecordValues) {
    struct Case {
        tivra::Value join, start;
        const char* error;  // empty: plays
        const char* logged;
    } cases[] = {
        {Record({}), Record({{"Seed", 0}}), "iSeed cannot be zero", ""},
        {Record({}), Record({{"Seed", 5}, {"T", 100000}}), "is not a time limit of a day or less", ""},
        {Record({}), Record({{"Seed", 5}, {"PGT", "1e12"}}), "PGT", ""},
        {Record({{"D", 5}}), Record({{"Seed", 5}}), "", "unexpected value for dictionary index 5"},
        {Record({{"RULES", 9}}), Record({{"Seed", 5}}), "", "Out of bounds!"},
        {Record({}), Record({{"Seed", 5}, {"ML", 12}}), "", "ML 12 is outside 2 to 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tivra::ToJson(c.join) + " " + tivra::ToJson(c.start));
        Player player;
        player.AllowExceptions();
        Register();
        ASSERT_TRUE(Launched(player, kGame, c.join, c.start));
        player.Step(60);
        TapButton(player, "PLAY");
        for (int page = 0; page < 8 && player.Called("startGame").empty(); ++page) {
            player.Step(20);
            if (!TapButton(player, "Next")) {
                TapButton(player, "PLAY");
            }
        }
        player.Step(200);
        const auto errors = player.Called("containerError");
        if (*c.error) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(tivra::ToJson(errors.front()->args).find(c.error), std::string::npos)
                << tivra::ToJson(errors.front()->args);
        } else {
            EXPECT_TRUE(errors.empty());
            auto* world = Find<GameProtoWorld>();
            ASSERT_TRUE(world && world->currentGame);
            EXPECT_TRUE(world->currentGame->GameStarted);
            EXPECT_TRUE(player.Logged(c.logged));
            EXPECT_EQ(world->currentGame->WordLengthLimit(), 8);
        }
    }
}

// Keys take the buttons' guards: Return submits nothing under two letters, Backspace undoes nothing of an empty
// word.
TEST(LetterCubesTouchPlay, KeysTakeTheButtonsGuards) {
    Player player;
    ASSERT_TRUE(IntoPlay(player, Record({}), Record({{"Seed", 31}})));
    GameLogic& game = *Find<GameProtoWorld>()->currentGame;
    auto key = [&](const char* name) {
        player.Session().Key(name, true);
        player.Step(1);
        player.Session().Key(name, false);
        player.Step(1);
    };
    key("Backspace");
    EXPECT_EQ(game.CurrentWord(), "");
    const std::vector<ShownFace> faces = ShownFaces(player);
    ASSERT_FALSE(faces.empty());
    player.Tap(faces.front().at);
    ASSERT_EQ(game.CurrentWord().size(), 1u);
    key("Return");
    EXPECT_TRUE(game.UsedWordEntries().empty()) << "a one-letter word is not submitted";
    EXPECT_EQ(game.Stack().Cube(faces.front().face.cube).hp, 3) << "nor does it wear its cube";
    key("Backspace");
    EXPECT_EQ(game.CurrentWord(), "");
}

// The input log places a press of SUBMIT, Undo or Clear where the finger let go of the button, in whole screen
// pixels from the lower left; SUBMIT's report carries the word it submitted.
TEST(LetterCubesTouchPlay, ButtonPressesAreLoggedWhereTheFingerWas) {
    Player player;
    ASSERT_TRUE(IntoPlay(player, Record({}), Record({{"Seed", 31}})));
    auto* world = Find<GameProtoWorld>();
    GameLogic& game = *world->currentGame;
    std::vector<std::string> reports;
    world->output.inputTelemetry.sink = [&](const std::string& action, const std::string& x, const std::string& y,
                                            const std::string& key, const std::string&) {
        if (action.find("Clicked") != std::string::npos) {
            reports.push_back(action + " " + x + " " + y + " " + key);
        }
    };
    // Off the button's centre, so that a report at its middle (or at the origin) shows.
    auto press = [&](const std::string& caption, float dx, float dy) -> std::string {
        for (const tivra::Value& node : player.Nodes()) {
            if (node["label"].StringOr("") == caption && node["control"].StringOr("") == "button") {
                const auto [cx, cy] = Player::Centre(node);
                const float x = std::round(cx + dx), y = std::round(cy + dy);
                player.Tap(std::pair<float, float>{x, y});
                player.Step(5);
                return std::to_string(int(x)) + " " + std::to_string(tivra::Display::Height() - int(y));
            }
        }
        ADD_FAILURE() << "no " << caption << " to press";
        return "";
    };
    const std::vector<ShownFace> faces = ShownFaces(player);
    ASSERT_FALSE(faces.empty());
    const ShownFace& a = faces.front();
    const auto near = game.Stack().GetAdjacentFaces(a.face);
    player.Tap(a.at);
    player.Step(5);
    const std::string undoAt = press("Undo", 9, -6);
    EXPECT_EQ(game.CurrentWord(), "");
    player.Tap(a.at);
    player.Step(5);
    const std::string clearAt = press("Clear", -8, 7);
    EXPECT_EQ(game.CurrentWord(), "");
    // A second letter on a touching cube: the first neighbour whose tap takes.
    for (const ShownFace& f : faces) {
        if (f.face.cube == a.face.cube || std::find(near.begin(), near.end(), f.face) == near.end()) {
            continue;
        }
        game.Clear();
        player.Tap(a.at);
        player.Step(5);
        player.Tap(f.at);
        player.Step(5);
        if (game.CurrentWord().size() == 2) {
            break;
        }
    }
    const std::string word = game.CurrentWord();
    ASSERT_EQ(word.size(), 2u);
    const std::string submitAt = press("SUBMIT", 21, 5);
    EXPECT_EQ(reports,
              (std::vector<std::string>{"backspaceClicked " + undoAt + " ", "clearTrayClicked " + clearAt + " ",
                                        "submitClicked " + submitAt + " " + word}));
}

// A tap on the word list, or a flick of it over in less than a tenth of a second, opens it wider or closes it; a
// longer scroll leaves it as it is, and the list takes taps again after it.
TEST(LetterCubesTouchPlay, TapsAndFlicksOfTheWordListToggleItAndScrollsDoNot) {
    Player player;
    ASSERT_TRUE(IntoPlay(player, Record({}), Record({{"Seed", 31}})));
    auto* screens = Find<LetterCubesScreens>();
    ASSERT_TRUE(screens && screens->wordScroller);
    auto* rect = screens->wordScroller->GetComponent<tivra::RectTransform>();
    const float closed = rect->sizeDelta.y;
    // Below the caption, inside the list's scrolling part, at any height of the list (it hangs from its top).
    const tivra::RectF r = rect->ScreenRect();
    const std::pair<float, float> at{r.x + r.width / 2, float(tivra::Display::Height()) - (r.y + r.height) + 55};
    const std::pair<float, float> up{at.first, at.second - 40};
    player.Tap(at);
    player.Step(3);
    EXPECT_GT(rect->sizeDelta.y, closed) << "a tap opens it";
    player.Drag(at, up, 3);
    player.Step(3);
    EXPECT_EQ(rect->sizeDelta.y, closed) << "a flick closes it";
    player.Drag(at, up, 20);
    player.Step(3);
    EXPECT_EQ(rect->sizeDelta.y, closed) << "a scroll leaves it";
    player.Tap(at);
    player.Step(3);
    EXPECT_GT(rect->sizeDelta.y, closed) << "and a tap after it opens it";
}

// A first PLAY opens the pages over the start screen, whose small buttons step aside until the pages close: on a
// short screen they would show under the pages.
TEST(LetterCubesTouchPlay, TheStartScreensSmallButtonsStepAsideUnderThePages) {
    Register();
    Player player({.width = 540, .height = 960});
    ASSERT_TRUE(Launched(player, kGame, Record({}), Record({{"Seed", 5}})));
    player.Step(60);
    auto rowShown = [&] {
        for (const tivra::Value& node : player.Nodes()) {
            if (node["path"].StringOr("").find("Start/More/") != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(rowShown());
    ASSERT_TRUE(TapButton(player, "PLAY"));
    player.Step(30);
    EXPECT_FALSE(rowShown()) << "under the pages";
    ASSERT_TRUE(TapButton(player, "Close"));
    player.Step(30);
    EXPECT_TRUE(rowShown()) << "back once they close";
}

// A first-time player's PLAY opens the pages, and the PLAY of their last page starts the game: one PLAY is enough.
TEST(LetterCubesTouchPlay, AFirstTimePlayersPlayGoesThroughThePagesIntoTheGame) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({}), Record({{"Seed", 5}})));
    player.Step(60);
    ASSERT_TRUE(TapButton(player, "PLAY"));
    player.Step(30);
    EXPECT_TRUE(player.Called("startGame").empty()) << "the pages come first";
    Tivra3PrimeCommon::HowToPlayPager* pager = Find<Tivra3PrimeCommon::HowToPlayPager>();
    ASSERT_NE(pager, nullptr);
    int pages = 0;
    while (player.Called("startGame").empty() && pages < 8) {
        EXPECT_EQ(pager->previousButton->Owner().ActiveSelf(), pages > 0) << "Back shows from the second page on";
        ++pages;
        if (!TapButton(player, "Next")) {
            ASSERT_TRUE(TapButton(player, "PLAY"));
        }
        player.Step(20);
    }
    EXPECT_EQ(player.Called("startGame").size(), 1u) << "the last page's PLAY starts the game";
}

// The wear page tells the entry's cube life in its words and plays that life's clip once it shows.
TEST(LetterCubesTouchPlay, TheWearPageFollowsTheCubeLife) {
    Register();
    struct Case {
        int life;
        const char* words;
        const char* clip;
    };
    for (const Case c : {Case{1, "used 1 time,", "HowTo_OneLife.mp4"}, Case{3, "used 3 times,", "HowTo_Break.mp4"}}) {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"CHP", c.life}}), Record({{"Seed", 5}})));
        player.Step(60);
        ASSERT_TRUE(TapButton(player, "PLAY"));
        player.Step(30);
        for (int page = 0; page < 8 && player.Find("CUBES WEAR OUT").IsNull(); ++page) {
            ASSERT_TRUE(TapButton(player, "Next"));
            player.Step(20);
        }
        ASSERT_FALSE(player.Find("CUBES WEAR OUT").IsNull());
        const auto* text = Find<ReplaceTextForCubeLife>();
        const auto* video = Find<ReplaceVideoForCubeLife>();
        ASSERT_TRUE(text && text->text.TryGet() && video && video->videoPlayer.TryGet());
        EXPECT_NE(text->text->Text().find(c.words), std::string::npos) << text->text->Text();
        EXPECT_EQ(video->videoPlayer->videoFileName, c.clip);
    }
}

// The double-tap switch starts at the entry's "DT" until the player sets it; the player's choice then wins.
TEST(LetterCubesTouchPlay, TheDoubleTapSwitchStartsAtTheEntrysValueUntilThePlayerSetsIt) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"DT", 1}}), Record({{"Seed", 5}})));
    player.Step(60);
    auto* world = Find<GameProtoWorld>();
    ASSERT_TRUE(world);
    EXPECT_TRUE(world->DoubleTapToSubmit()) << "nothing stored: the entry's value";
    ASSERT_TRUE(TapButton(player, "Settings"));
    player.Step(30);
    bool tapped = false;
    for (const Value& node : player.Nodes()) {
        if (node["label"].StringOr("") == "Double tap to submit" && node["control"].StringOr("") == "toggle") {
            player.Tap(Player::Centre(node));
            tapped = true;
        }
    }
    ASSERT_TRUE(tapped);
    player.Step(2);
    EXPECT_FALSE(world->DoubleTapToSubmit()) << "the player's choice wins over the entry's";
    EXPECT_EQ(PlayerSettings::GetInt(PlayerSettings::kDoubleTapSettingKey, -1), 0);
}

// On a low landscape screen the how-to-play popup is made smaller with a margin all round: its close button and its
// page buttons stand clear of the screen's edges.
TEST(LetterCubesTouchPlay, TheHowToPlayPopupStandsClearOfALowScreensEdges) {
    Register();
    Player player({.width = 960, .height = 540});
    ASSERT_TRUE(Launched(player, kGame, Record({}), Record({{"Seed", 5}})));
    player.Step(60);
    ASSERT_TRUE(TapButton(player, "PLAY"));
    player.Step(60);
    // The second page, where Back stands too.
    ASSERT_TRUE(TapButton(player, "Next"));
    player.Step(30);
    float top = 1e9f, bottom = -1e9f;
    int found = 0;
    for (const tivra::Value& node : player.Nodes()) {
        const std::string label = node["label"].StringOr("");
        if (node["path"].StringOr("").find("HowToPlay/") != std::string::npos &&
            (label == "Close" || label == "Next" || label == "Back")) {
            ++found;
            top = std::min(top, float(node["rect"][1].AsDouble()));
            bottom = std::max(bottom, float(node["rect"][1].AsDouble() + node["rect"][3].AsDouble()));
        }
    }
    ASSERT_EQ(found, 3);
    EXPECT_GE(top, 20) << "the close button clear of the top";
    EXPECT_LE(bottom, 540 - 20) << "the page buttons clear of the bottom";
}

// A drag turns the stack about its up axis, about half a turn for a drag across the screen; a drag while the cubes
// still fall, and any drag of a second finger, leave it where it is.
TEST(LetterCubesTouchPlay, DragsTurnTheStack) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({}), Record({{"Seed", 21}})));
    player.Step(60);
    TapButton(player, "PLAY");
    for (int page = 0; page < 8 && player.Called("startGame").empty(); ++page) {
        player.Step(20);
        if (!TapButton(player, "Next")) {
            TapButton(player, "PLAY");
        }
    }
    // The start record comes, and the cubes begin to fall: a drag now does nothing.
    for (int frame = 0; frame < 120; ++frame) {
        player.Step(1);
        auto* world = Find<GameProtoWorld>();
        if (world && world->currentGame && world->currentGame->StartRoutineRunning()) {
            break;
        }
    }
    auto* view = Find<StackView>();
    ASSERT_TRUE(view);
    auto yaw = [&] {
        const tivra::Vec3 front = view->Owner().Rotation() * tivra::Vec3(0, 0, 1);
        return std::atan2(front.x, front.z) * 180 / 3.14159265f;
    };
    ASSERT_TRUE(Find<GameProtoWorld>()->currentGame->StartRoutineRunning());
    player.Drag({40, 600}, {500, 600}, 8);
    EXPECT_NEAR(yaw(), 0, 0.01) << "turned while the cubes fell";
    player.Step(150);
    // A second finger's drag is dropped.
    player.Session().Touch("down", 40, 600, 1);
    player.Step(2);
    for (int i = 1; i <= 8; ++i) {
        player.Session().Touch("move", 40 + 57.5f * float(i), 600, 1);
        player.Step(1);
    }
    player.Session().Touch("up", 500, 600, 1);
    player.Step(2);
    EXPECT_NEAR(yaw(), 0, 0.01) << "turned by a second finger";
    // The first finger across the screen, right to left and back.
    player.Drag({520, 600}, {20, 600}, 12);
    const float turned = yaw();
    // 500 of the screen's 540 pixels: nearly half a turn.
    EXPECT_NEAR(std::abs(turned), 180.0f * 500 / 540, 25.0f);
    player.Drag({20, 600}, {520, 600}, 12);
    EXPECT_NEAR(yaw(), 0, 1.0) << "a drag back turns it back";
}

// On a landscape screen the stack stands between the heads-up column and the words played, on a phone's long
// screen and on a shorter 16:9 one (where the interface shrinks to the width and the stack did not), turned either
// way.
TEST(LetterCubesTouchPlay, InLandscapeTheStackStandsClearOfTheColumnAndTheWords) {
    for (const auto& [width, height] : {std::pair{1170, 540}, std::pair{960, 540}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Player player({.width = width, .height = height});
        ASSERT_TRUE(IntoPlay(player, Record({}), Record({{"Seed", 21}})));
        auto* screens = Find<LetterCubesScreens>();
        ASSERT_TRUE(screens);
        const tivra::RectF left = screens->hudTop->GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::RectF words = screens->wordScroller->GetComponent<tivra::RectTransform>()->ScreenRect();
        auto expectClear = [&](const char* when) {
            const std::vector<ShownFace> faces = ShownFaces(player);
            ASSERT_FALSE(faces.empty()) << when;
            float from = 1e9f, to = -1e9f;
            for (const tivra::Value& node : player.Nodes()) {
                if (node["control"].StringOr("") == "piece" && node["path"].StringOr("").find("CubeRoot/Cube") == 0) {
                    from = std::min(from, float(node["rect"][0].AsDouble()));
                    to = std::max(to, float(node["rect"][0].AsDouble() + node["rect"][2].AsDouble()));
                }
            }
            EXPECT_GT(from, left.x + left.width) << when;
            EXPECT_LT(to, words.x) << when;
        };
        expectClear("as it landed");
        const float centre = (left.x + left.width + words.x) / 2, y = float(height) / 2;
        player.Drag({centre - 60, y}, {centre + 60, y}, 10);
        expectClear("turned one way");
        player.Drag({centre + 60, y}, {centre - 120, y}, 10);
        expectClear("turned the other way");
    }
}

// On a phone held upright the stack fills most of the screen's width and, turned any way, stays on the screen
// between the words played and the tray: the widest it stands as it turns is its bounding sphere, seen from the
// camera.
TEST(LetterCubesTouchPlay, UprightTheStackFillsTheWidthAndStaysWholeAsItTurns) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{540, 1260}, std::pair{720, 960}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Player player({.width = width, .height = height});
        ASSERT_TRUE(IntoPlay(player, Record({}), Record({{"Seed", 21}})));
        auto* screens = Find<LetterCubesScreens>();
        auto* view = Find<StackView>();
        ASSERT_TRUE(screens && view && screens->camera);
        const tivra::Camera& camera = *screens->camera;
        const tivra::Vec3 centre = view->Owner().Position();
        constexpr float kRadius = 1.3f;
        const tivra::Vec3 right = camera.Owner().Rotation() * tivra::Vec3(1, 0, 0);
        const tivra::Vec3 up = camera.Owner().Rotation() * tivra::Vec3(0, 1, 0);
        const float left = camera.WorldToScreen(centre - right * kRadius).x;
        const float rightEdge = camera.WorldToScreen(centre + right * kRadius).x;
        const float a = camera.WorldToScreen(centre + up * kRadius).y;
        const float b = camera.WorldToScreen(centre - up * kRadius).y;
        const float top = std::min(a, b), bottom = std::max(a, b);
        EXPECT_GE(left, 0);
        EXPECT_LE(rightEdge, float(width));
        if (width < height * 0.6f) {
            EXPECT_GT(rightEdge - left, 0.9f * float(width)) << "the stack fills the width of a phone";
        }
        // The interface's rectangles count up from the foot of the screen, the camera's points down from its top.
        const tivra::RectF words = screens->wordScroller->GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::RectF tray = screens->tray->GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_GE(top, float(height) - words.y - 20) << "under the words played";
        EXPECT_LE(bottom, float(height) - (tray.y + tray.height) + 20) << "above the tray";
    }
}

// The clock: its line at thirty seconds left, its countdown digits, and the end on time with nothing played.
TEST(LetterCubesTouchPlay, TheClockWarnsCountsDownAndEndsTheGame) {
    Player player;
    ASSERT_TRUE(IntoPlay(player, Record({}), Record({{"Seed", 8}, {"T", 35}, {"PGT", 0}})));
    auto shows = [&](const std::string& text) { return !player.Find(text).IsNull(); };
    // In play the settings button shows the menu's icon: it opens the settings with the end-game button.
    LetterCubesScreens* screens = Find<LetterCubesScreens>();
    ASSERT_NE(screens, nullptr);
    EXPECT_EQ(screens->img_settingsButton->sprite, screens->menuArt);
    EXPECT_NE(screens->menuArt, screens->gearArt);
    EXPECT_FALSE(player.Find("Menu").IsNull());
    // The ring beside the clock empties with the share of the time left.
    Timer* clock = Find<Timer>();
    ASSERT_NE(clock, nullptr);
    ASSERT_NE(clock->img_Fill.TryGet(), nullptr);
    EXPECT_GT(clock->img_Fill->fillAmount, 0.9f);
    bool warned = false, counted = false, over = false;
    for (int frame = 0; frame < 60 * 45 && !over; frame += 6) {
        player.Step(6);
        if (!warned && shows("30 Seconds Left!")) {
            EXPECT_NEAR(clock->img_Fill->fillAmount, 30.0f / 35, 0.04f);
        }
        warned = warned || shows("30 Seconds Left!");
        counted = counted || shows("3");
        over = shows("Time's Up");
    }
    EXPECT_TRUE(warned);
    EXPECT_TRUE(counted);
    EXPECT_TRUE(over);
    EXPECT_TRUE(shows("0:00"));
    EXPECT_EQ(clock->img_Fill->fillAmount, 0);
    ASSERT_EQ(player.Called("scoreUpdate").size(), 1u);
    EXPECT_EQ(player.Score()["score"].AsInt(), 0);
    EXPECT_EQ(player.Score()["aborted"].StringOr(""), "False");
}

// Straight into play from the host: a first-time player sees the pages, whose PLAY starts the game; without the end
// screen, ending from the menu goes back to the host with the one score.
TEST(LetterCubesTouchPlay, SkipStartThroughThePagesAndSkipEndBackToTheHost) {
    Player player;
    Register();
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPEND", 1}}), Record({{"Seed", 12}})));
    player.Step(60);
    EXPECT_TRUE(player.Called("startGame").empty()) << "the pages come first";
    EXPECT_TRUE(player.Find("PLAY").IsNull() || !TapButton(player, "How to play")) << "no start screen";
    int pages = 0;
    while (player.Called("startGame").empty() && pages < 8) {
        ++pages;
        if (!TapButton(player, "Next")) {
            ASSERT_TRUE(TapButton(player, "PLAY"));
        }
        player.Step(20);
    }
    EXPECT_GE(pages, 4);
    ASSERT_EQ(player.Called("startGame").size(), 1u);
    player.Step(200);
    ASSERT_TRUE(TapButton(player, "Menu"));
    player.Step(20);
    ASSERT_TRUE(TapButton(player, "End Game"));
    player.Step(200);
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
    EXPECT_EQ(player.Score()["aborted"].StringOr(""), "True");
    EXPECT_EQ(player.Called("returnToContainer").size(), 1u) << "no results screen to submit from";
}

}  // namespace
}  // namespace Tivra3PrimeLexitileCubes::Testing

namespace Tivra3PrimeLexitileCubes::Testing {
namespace {

// The results' word list says when it holds more than it shows: with every word in view no bar and no arrow; with
// more, a bar at its right edge whose handle runs from the top to the foot as the list scrolls, and the arrow.
TEST(LetterCubesTouchPlay, TheResultsWordListShowsItHoldsMoreThanFits) {
    Player player;
    ASSERT_TRUE(IntoPlay(player, Record({}), Record({{"Seed", 4242}})));
    ASSERT_TRUE(TapButton(player, "Menu"));
    player.Step(20);
    const auto fireworks = ListenToFireworks();
    ASSERT_TRUE(TapButton(player, "End Game"));
    player.Step(240);
    auto* screens = Find<LetterCubesScreens>();
    ASSERT_TRUE(screens && screens->resultsWordsContent.TryGet() && screens->buildUsedWord);
    EXPECT_TRUE(fireworks->empty()) << "a game ended with no points has no volley, and no volley's sound";
    auto* bar = Find<WordListScrollbar>();
    ASSERT_TRUE(bar && bar->scrollbarGO.TryGet() && bar->wordListArrowGO.TryGet() && bar->handle.TryGet());
    ASSERT_TRUE(bar->Owner().ActiveInHierarchy()) << "the card is up";
    const auto add = [&](int words) {
        for (int i = 0; i < words; ++i) {
            screens->buildUsedWord(screens->resultsWordsContent.TryGet(),
                                   UsedWordEntry{.wordString = "CAT", .wordValid = true, .score = 3});
        }
        player.Step(3);
    };
    add(1);
    EXPECT_FALSE(bar->Overflowing());
    EXPECT_FALSE(bar->scrollbarGO->ActiveSelf());
    EXPECT_FALSE(bar->wordListArrowGO->ActiveSelf());
    add(12);
    ASSERT_TRUE(bar->Overflowing());
    // At the list's top every row it shows is whole: none stands cut at the foot of its view.
    const tivra::RectF view = bar->view->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    tivra::SceneObject& content = *screens->resultsWordsContent;
    int whole = 0;
    for (size_t i = 0; i < content.ChildCount(); ++i) {
        const tivra::RectF row = content.Child(i)->GetComponent<tivra::RectTransform>()->ScreenRect();
        const bool inside = row.y >= view.y - 0.5f && row.y + row.height <= view.y + view.height + 0.5f;
        const bool outside = row.y + row.height <= view.y + 0.5f || row.y >= view.y + view.height - 0.5f;
        EXPECT_TRUE(inside || outside) << "row " << i << " stands cut at the view's edge";
        whole += inside ? 1 : 0;
    }
    EXPECT_GE(whole, 4) << "rows shown whole";
    EXPECT_TRUE(bar->scrollbarGO->ActiveSelf());
    EXPECT_TRUE(bar->wordListArrowGO->ActiveSelf());
    const tivra::RectTransform& handle = *bar->handle;
    EXPECT_FLOAT_EQ(handle.anchorMax.y, 1) << "at the top";
    EXPECT_GT(handle.anchorMin.y, 0);
    bar->view->SetNormalizedPosition({0, 1});
    player.Step(2);
    EXPECT_NEAR(handle.anchorMin.y, 0, 1e-4) << "at the foot";
    EXPECT_LT(handle.anchorMax.y, 1);
}

// A tap that hurries the end sequence also finishes the results' counting: the final score stands at once, in
// plain digits.
TEST(LetterCubesTouchPlay, AHurriedEndShowsTheResultsFinished) {
    Player player;
    ASSERT_TRUE(IntoPlay(player, Record({}), Record({{"Seed", 4242}, {"SPSR", "10"}})));
    ASSERT_TRUE(TapButton(player, "Menu"));
    player.Step(20);
    ASSERT_TRUE(TapButton(player, "End Game"));
    player.Step(40);
    auto* screens = Find<LetterCubesScreens>();
    Tivra3PrimeCommon::EndScreen* end = screens ? screens->endScreen.TryGet() : nullptr;
    ASSERT_TRUE(end && !end->Shown());
    player.Tap(std::pair<float, float>{270, 600});
    player.Step(3);
    ASSERT_TRUE(end->Shown());
    const int64_t total = player.Score()["score"].AsInt();
    ASSERT_GT(total, 999) << "the time bonus";
    EXPECT_EQ(end->finalValue->Text(), std::to_string(total));
}

// The hint that the stack turns sways while it shows and fades out before it goes.
TEST(LetterCubesTouchPlay, TheSwipeHintFadesOutBeforeItGoes) {
    Player player;
    ASSERT_TRUE(IntoPlay(player, Record({{"NEW", 1}}), Record({{"Seed", 99}})));
    auto* screens = Find<LetterCubesScreens>();
    ASSERT_TRUE(screens);
    SwipeHint* hint = screens->swipeHint.TryGet();
    ASSERT_TRUE(hint);
    auto* group = hint->Owner().GetComponent<tivra::CanvasGroup>();
    ASSERT_TRUE(group);
    screens->ShowSwipeToRotateHint();
    player.Step(30);
    ASSERT_TRUE(hint->Owner().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(group->alpha, 1);
    const float x = hint->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition.x;
    player.Step(5);
    EXPECT_NE(hint->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition.x, x) << "it sways";
    screens->HideSwipeToRotateHint();
    player.Step(6);
    EXPECT_TRUE(hint->Owner().ActiveSelf()) << "still fading";
    EXPECT_GT(group->alpha, 0);
    EXPECT_LT(group->alpha, 1);
    player.Step(20);
    EXPECT_FALSE(hint->Owner().ActiveSelf());
}

// A cube's look follows its wear: cracks, an outline and a body drawn in by 0.4 times the outline's width at two HP
// and at one, unchanged at none; its letters turn toward the warning colour unless the face is in the word, where
// they take a heavier cut over the face's glow. And a cube on its way down into a gap takes no tap until it has
// landed.
TEST(LetterCubesTouchPlay, ACubesWearShowsAndAFallingCubeTakesNoTap) {
    Player player;
    ASSERT_TRUE(IntoPlay(player, Record({{"NEW", 1}}), Record({{"Seed", 91}})));
    player.Step(30);
    StackView& view = *Find<StackView>();
    int id = -1;
    tivra::Vec2 at{0};
    tivra::Vec3 normal, point;
    for (int y = 0; y < tivra::Display::Height() && id < 0; y += 10) {
        for (int x = 0; x < tivra::Display::Width() && id < 0; x += 10) {
            if (view.HitCube({float(x), float(y)}, id, normal, point)) {
                at = {float(x), float(y)};
            }
        }
    }
    ASSERT_GE(id, 0);
    Cube& cube = *view.CubeView(id);
    ASSERT_TRUE(cube.body && cube.meshRenderer);
    // Unworn, cubes of every kind share one white paint and keep their own colours, so that they draw together.
    std::set<std::array<float, 3>> colours;
    for (int other = 0; Cube* c = view.CubeView(other); ++other) {
        ASSERT_TRUE(c->meshRenderer);
        EXPECT_EQ(c->meshRenderer->material, cube.meshRenderer->material) << "cube " << other;
        EXPECT_EQ(c->meshRenderer->tint, c->tint.WithAlpha(1)) << "cube " << other;
        colours.insert({c->tint.r, c->tint.g, c->tint.b});
    }
    EXPECT_GT(colours.size(), 1u) << "the stack's kinds";
    EXPECT_EQ(cube.meshRenderer->material->baseColor, tivra::Color::White());
    struct Wear {
        int hp;
        float scale;
        const tivra::TexturePtr* texture;
        float darker;  // the colour's share left
    };
    for (const Wear& w : {Wear{3, 1.0f, &cube.Damage0Tex, 1}, Wear{2, 0.98f, &cube.Damage1Tex, 0.9f},
                          Wear{1, 0.96f, &cube.Damage2Tex, 0.8f}, Wear{0, 0.96f, &cube.Damage2Tex, 0.8f}}) {
        cube.UpdateDamageTexture(w.hp);
        EXPECT_NEAR(cube.body->LocalScale().x, w.scale, 1e-5f) << w.hp << " HP";
        EXPECT_EQ(cube.meshRenderer->material->texture, *w.texture) << w.hp << " HP";
        const tivra::Color tint = cube.meshRenderer->tint;
        EXPECT_NEAR(tint.r, cube.tint.r * w.darker, 1e-5f) << w.hp << " HP";
        EXPECT_NEAR(tint.b, cube.tint.b * w.darker, 1e-5f) << w.hp << " HP";
        EXPECT_EQ(tint.a, 1) << w.hp << " HP";
    }
    const tivra::Color warning = cube.warningColor;
    ASSERT_NE(warning, cube.textColorBase);
    cube.SetSelection(0, false, 1);
    EXPECT_EQ(cube.faceDefinitions[0].LetterText->style.color, warning);
    EXPECT_EQ(cube.faceDefinitions[0].TopText->style.color, warning.WithAlpha(0.6f));
    cube.SetSelection(0, true, 1);
    EXPECT_EQ(cube.faceDefinitions[0].LetterText->style.color, cube.textColorHighlight);
    cube.SetSelection(0, false, 2);
    EXPECT_EQ(cube.faceDefinitions[0].LetterText->style.color, tivra::Lerp(cube.textColorBase, warning, 0.35f));
    cube.SetSelection(0, false, 3);
    EXPECT_EQ(cube.faceDefinitions[0].LetterText->style.color, cube.textColorBase);

    // A face in the word shows its glow and its letters in the heavier cut; one that may be added next its wash.
    Cube::FaceDefinition& front = cube.faceDefinitions[0];
    ASSERT_TRUE(front.SelectObject && front.SelectableObject);
    EXPECT_FALSE(front.SelectObject->ActiveSelf());
    EXPECT_FALSE(front.SelectableObject->ActiveSelf());
    cube.SetSelectable(0, true);
    EXPECT_TRUE(front.SelectableObject->ActiveSelf());
    EXPECT_FALSE(front.SelectObject->ActiveSelf());
    cube.SetSelectable(0, false);
    cube.SetSelection(0, true, 3);
    EXPECT_TRUE(front.SelectObject->ActiveSelf());
    EXPECT_FALSE(front.SelectableObject->ActiveSelf());
    EXPECT_EQ(front.LetterText->style.weight, cube.textMatHighlight.weight);
    EXPECT_NE(cube.textMatHighlight.weight, cube.textMatBase.weight);
    cube.SetSelection(0, false, 3);
    EXPECT_FALSE(front.SelectObject->ActiveSelf());
    EXPECT_EQ(front.LetterText->style.weight, cube.textMatBase.weight);
    EXPECT_EQ(front.BottomText->style.family, cube.textMatBase.family);

    int hit = -1;
    cube.PlayMoveDownAnim(cube.Owner().LocalPosition());
    EXPECT_FALSE(view.HitCube(at, hit, normal, point)) << "still falling";
    player.Step(30);
    EXPECT_TRUE(view.HitCube(at, hit, normal, point)) << "landed";
    EXPECT_EQ(hit, id);
}

// Taps meet each cube's finer body, which no camera draws (else every cube would be drawn twice over itself) and
// which casts no shadow; the lighter one is drawn and casts. The warm-up's stand-ins are drawn with the very mesh
// and materials the spawned cubes and their markers are, so what it made ready is what the stack's frames use.
TEST(LetterCubesTouchPlay, TapsMeetAFinerBodyThanIsDrawnAndTheWarmUpDrawsWhatTheStackDraws) {
    Player player;
    ASSERT_TRUE(IntoPlay(player, Record({{"NEW", 1}}), Record({{"Seed", 91}})));
    player.Step(30);
    StackView& view = *Find<StackView>();
    const uint32_t seen = view.camera->cullingMask;
    const std::vector<tivra::WarmCase> cases = view.WarmCases();
    ASSERT_FALSE(cases.empty());
    int cubes = 0, warmed = 0;
    for (int id = 0; id < 64; ++id) {
        Cube* cube = view.CubeView(id);
        if (!cube) {
            continue;
        }
        ++cubes;
        const tivra::MeshRenderer& drawn = *cube->meshRenderer;
        ASSERT_EQ(cube->body->ChildCount(), 1u);
        const auto* touch = cube->body->Child(0)->GetComponent<tivra::MeshRenderer>();
        ASSERT_NE(touch, nullptr);
        EXPECT_TRUE(seen & (1u << drawn.Owner().layer));
        EXPECT_TRUE(drawn.castShadows);
        EXPECT_EQ(touch->Owner().layer, kTouchLayer);
        EXPECT_FALSE(seen & (1u << kTouchLayer));
        EXPECT_FALSE(touch->castShadows);
        EXPECT_GT(touch->mesh->indices.size(), drawn.mesh->indices.size());
        EXPECT_EQ(touch->mesh->LocalBounds().min, drawn.mesh->LocalBounds().min);
        EXPECT_EQ(touch->mesh->LocalBounds().max, drawn.mesh->LocalBounds().max);
        EXPECT_EQ(cases.front().mesh, drawn.mesh);
        EXPECT_EQ(cases.front().shadowMesh, drawn.shadowMesh);
        warmed += int(std::count_if(cases.begin(), cases.end(),
                                    [&](const tivra::WarmCase& c) { return c.material == drawn.material; }));
        for (const Cube::FaceDefinition& face : cube->faceDefinitions) {
            for (const auto& marker : {face.SelectObject, face.SelectableObject}) {
                const auto* r = marker->GetComponent<tivra::MeshRenderer>();
                EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [&](const tivra::WarmCase& c) {
                    return c.mesh == r->mesh && c.material == r->material && c.layer == marker->layer;
                }));
            }
        }
    }
    EXPECT_EQ(cubes, 27);
    EXPECT_GT(warmed, 0) << "no cube is drawn with a material the warm-up drew";
}

// Turned, the stack shows at a slant the groove between two cubes and a sliver of a side a neighbour covers. Every
// point of the stack a finger can land on names an open face, and a tap in the groove by the left column's edge
// takes that face's letter as a word's first.
TEST(LetterCubesTouchPlay, EveryPointOfATurnedStackNamesAnOpenFace) {
    Player player;
    ASSERT_TRUE(IntoPlay(player, Record({{"NEW", 1}}), Record({{"Seed", 77}})));
    GameLogic& game = *Find<GameProtoWorld>()->currentGame;
    StackView& view = *Find<StackView>();
    player.Drag({100, 600}, {170, 620}, 10);
    player.Step(30);
    const int width = tivra::Display::Width(), height = tivra::Display::Height();
    int landed = 0, refused = 0;
    std::vector<tivra::Vec2> grooves;
    for (int y = 0; y < height; y += 5) {
        for (int x = 0; x < width; x += 5) {
            int cube = -1;
            tivra::Vec3 normal, point;
            if (!view.HitCube({float(x), float(y)}, cube, normal, point)) {
                continue;
            }
            ++landed;
            if (game.GetFace(cube, normal).IsNone()) {
                ++refused;
            }
            // Where the nearest mesh is a covered side: the groove.
            const std::vector<tivra::MeshHit> hits = tivra::RaycastAllMeshes(
                tivra::ScreenPointToRay(*view.camera.TryGet(), {float(x), float(y)}), 100, 1u << kTouchLayer);
            bool known = true;
            if (!hits.empty() && x < width * 2 / 5) {
                const tivra::Vec3 local = glm::inverse(view.CubeView(cube)->Owner().Rotation()) * hits.front().normal;
                if (!game.Stack().IsUncovered({cube, int(CubeStack::FaceFromNormal(local, known))})) {
                    grooves.push_back({float(x), float(y)});
                }
            }
        }
    }
    EXPECT_GT(landed, 1000);
    EXPECT_EQ(refused, 0) << "of " << landed << " points on the stack";
    ASSERT_FALSE(grooves.empty()) << "this turn shows no groove on the left";
    for (size_t k = 0; k < grooves.size() && k < 40; k += 8) {
        game.Clear();
        player.Step(20);
        player.Tap(std::pair<float, float>{grooves[k].x, float(height) - grooves[k].y});
        EXPECT_EQ(game.SelectedFaces().size(), 1u) << "a tap at " << grooves[k].x << "," << grooves[k].y;
    }
}

// A cube that its neighbours wall in from the camera is not drawn, and is truly hidden: every ray from the camera to
// a point of its faces meets another cube first. It is drawn again once a neighbour in the way breaks, and while the
// stack is turned to look along its grooves.
TEST(LetterCubesTouchPlay, ACubeWalledInFromTheCameraIsNotDrawnUntilItCanBeSeen) {
    Player player;
    ASSERT_TRUE(IntoPlay(player, Record({{"NEW", 1}}), Record({{"Seed", 91}})));
    player.Step(30);
    StackView& view = *Find<StackView>();
    const tivra::Vec3 eye = view.camera->Owner().Position();
    std::vector<int> hidden;
    for (int id = 0; id < 27; ++id) {
        if (Cube* cube = view.CubeView(id); cube && !cube->meshRenderer->drawn) {
            hidden.push_back(id);
        }
    }
    // The full stack seen from above a corner: the two-by-two-by-two block away from the camera.
    ASSERT_EQ(hidden.size(), 8u);
    for (int id : hidden) {
        const tivra::SceneObject& o = view.CubeView(id)->Owner();
        for (const tivra::Vec3 local : {tivra::Vec3(0.45f, 0.45f, 0.45f), tivra::Vec3(-0.45f, 0.45f, 0.45f),
                                        tivra::Vec3(0.45f, 0.45f, -0.45f), tivra::Vec3(-0.45f, 0.45f, -0.45f),
                                        tivra::Vec3(0.45f, -0.45f, -0.45f), tivra::Vec3(-0.45f, -0.45f, -0.45f),
                                        tivra::Vec3(0.45f, -0.45f, 0.45f), tivra::Vec3(-0.45f, -0.45f, 0.45f)}) {
            const tivra::Vec3 target = o.TransformPoint(local);
            const auto hits = tivra::RaycastAllMeshes({eye, glm::normalize(target - eye)}, 100, 1u << kTouchLayer);
            ASSERT_FALSE(hits.empty());
            const Cube* first = hits.front().renderer->Owner().GetComponentInParent<Cube>();
            ASSERT_NE(first, nullptr);
            EXPECT_NE(first->id, id) << "cube " << id << " is seen at " << local.x << "," << local.y << "," << local.z;
        }
    }
    // A neighbour in the way breaks: what it walled in shows at once.
    GameLogic& game = *Find<GameProtoWorld>()->currentGame;
    const CubeCoord at = game.Stack().Cube(hidden.front()).at;
    int opened = -1;
    for (int id = 0; id < 27 && opened < 0; ++id) {
        if (Cube* cube = view.CubeView(id); cube && cube->meshRenderer->drawn) {
            const CubeCoord c = game.Stack().Cube(id).at;
            if (std::abs(c.i - at.i) + std::abs(c.j - at.j) + std::abs(c.k - at.k) == 1) {
                opened = id;
            }
        }
    }
    ASSERT_GE(opened, 0);
    // The labels nothing can show are left out: every one of a hidden cube's, and those of a face against a still
    // neighbour; a face on the stack's outside keeps its own.
    auto lettered = [&](int id, int face) {
        return view.CubeView(id)->faceDefinitions[size_t(face)].LetterText->Enabled();
    };
    auto faceToward = [&](int from, int to) {
        const CubeCoord a = game.Stack().Cube(from).at, b = game.Stack().Cube(to).at;
        const tivra::Vec3 d(float(b.i - a.i), float(b.j - a.j), float(b.k - a.k));
        for (int f = 0; f < kFaceCount; ++f) {
            const Cube& cube = *view.CubeView(from);
            const tivra::Vec3 out =
                cube.Owner().LocalRotation() * cube.faceDefinitions[size_t(f)].face->LocalPosition();
            if (glm::distance(glm::normalize(out), d) < 1e-3f) {
                return f;
            }
        }
        return -1;
    };
    const int hiddenFace = faceToward(hidden.front(), opened), openedFace = faceToward(opened, hidden.front());
    ASSERT_GE(hiddenFace, 0);
    ASSERT_GE(openedFace, 0);
    for (int f = 0; f < kFaceCount; ++f) {
        EXPECT_FALSE(lettered(hidden.front(), f)) << "face " << f;
    }
    EXPECT_FALSE(lettered(opened, openedFace));
    int outside = 0;
    for (int f = 0; f < kFaceCount; ++f) {
        outside += lettered(opened, f);
    }
    EXPECT_GT(outside, 0);
    view.Broken(opened);
    player.Step(1);
    EXPECT_TRUE(view.CubeView(hidden.front())->meshRenderer->drawn);
    EXPECT_TRUE(lettered(hidden.front(), hiddenFace));
    // Turned to face the camera square on, the stack's grooves run toward it: every cube is drawn.
    view.BeginTurn();
    float best = 0, leastAcross = 1e9f;
    for (float degrees = 0; degrees < 360; degrees += 1) {
        view.ApplyTurn(degrees);
        const tivra::Vec3 local = view.Owner().InverseTransformPoint(eye);
        if (std::abs(local.x) < leastAcross) {
            leastAcross = std::abs(local.x);
            best = degrees;
        }
    }
    view.ApplyTurn(best);
    player.Step(1);
    for (int id = 0; id < 27; ++id) {
        if (Cube* cube = view.CubeView(id); cube && cube->Owner().ActiveSelf()) {
            EXPECT_TRUE(cube->meshRenderer->drawn) << "cube " << id << " turned square on";
        }
    }
}

// The warm-up's stand-in body casts for the key light's map in the frame after the load and is gone before that
// frame draws: the start screen shows no cube, and nothing of it stays behind.
TEST(LetterCubesTouchPlay, TheWarmUpsStandInBodyIsGoneBeforeTheStartScreenDraws) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({}), Record({{"Seed", 5}})));
    player.Step(2);
    EXPECT_TRUE(tivra::World3D::Renderers().empty());
    player.Step(60);
    EXPECT_TRUE(tivra::World3D::Renderers().empty());
    EXPECT_EQ(Find<StackView>()->Owner().GetScene()->FindComponents<tivra::MeshRenderer>(true).size(), 0u);
}

// The licence line names the licensors of the word list in play, and a second filling leaves it standing.
TEST(LetterCubesTouchPlay, TheLicenceLineNamesTheWordListInPlay) {
    for (int dictionary : {0, 1}) {
        SCOPED_TRACE(dictionary);
        Player player;
        Register();
        ASSERT_TRUE(Launched(player, kGame, Record({{"D", dictionary}}), Record({{"Seed", 5}})));
        player.Step(30);
        auto* line = Find<LicenceLine>();
        ASSERT_NE(line, nullptr);
        const std::string expected = DictionaryLegalese()[size_t(dictionary)];
        EXPECT_EQ(line->licenceText->Text(), expected);
        line->Initialize();
        EXPECT_EQ(line->licenceText->Text(), expected);
    }
}

}  // namespace
}  // namespace Tivra3PrimeLexitileCubes::Testing
