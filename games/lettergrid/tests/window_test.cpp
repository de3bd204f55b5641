/*
 * Drives the word-game screen directly and checks what the player would hear and read. One group
 * of tests launches a live round, feeds the window made-up verdicts and timer seconds, then reads
 * the last sounds and the pop-ups' labels. Those tests share one window across their rows, so each
 * row first ends the pop-up the row before it may have left. The remaining tests build small
 * scenes by hand and reset the engine between them, to check the choice of interface root and the
 * restart of a tile's bounce.
 */
#include "engine/core/clock.h"
#include "engine/gfx/display.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "games/common/world/game_contract.h"
#include "games/lettergrid/tests/host_fixture.h"
#include "games/lettergrid/ui/field.h"
#include "games/lettergrid/ui/game.h"
#include "games/lettergrid/ui/game_window.h"
#include "games/lettergrid/ui/menus.h"
#include "games/lettergrid/ui/ui_root.h"

namespace Tivra3PrimeLexitileJumblex::Testing {
namespace {

// The in-round screen's answers to the model's verdicts and to the clock, seen in a live round: sounds, spoken
// lines, the centre message and the time warnings.
struct WindowTest : ::testing::Test {
    Player player;
    // Both pointers are looked up in the running game by SetUp, so they are null until the round
    // is live.
    GameWindow* window = nullptr;
    SoundManager* sounds = nullptr;

    void SetUp() override {
        Register();
        ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}}), Record({{"Seed", 7}})));
        player.Step(60);
        // The "Close" button has to be tapped before the wait; the window is looked up only once a
        // board of side 4 is live.
        player.Tap("Close");
        ASSERT_EQ(WaitForLiveBoard(player, 12).side, 4);
        window = Find<GameWindow>();
        sounds = Find<SoundManager>();
        ASSERT_TRUE(window && sounds);
    }
    // An accepted word along the board's first tiles, as the model hands it over.
    WordDto Word(const std::string& word, int points, int bonus) {
        // The text and the tiles need not agree: "STONES" still carries only the board's first two
        // tiles, so the length under test comes from the word itself.
        WordDto dto(word, points, 0, bonus);
        const RoundInfo& round = Find<Game>() ? Find<Game>()->Model()->CurrentRoundInfo() : RoundInfo{};
        dto.tiles.assign(round.tiles.begin(), round.tiles.begin() + 2);
        return dto;
    }
    std::string Centre() const { return window->_popUp->_text->Text(); }
    bool CentreShown() const { return window->_popUp->_label->ActiveSelf(); }
};

TEST_F(WindowTest, AcceptedWordsSoundSpeakAndShowByTheirLength) {
    struct Case {
        const char* word;
        int bonus;
        const char* sound;
        const char* replic;  // empty: no compliment
        const char* centre;  // empty: no centre message
    };
    // Length alone does not settle the phrase: STONE and TEAMS both have five letters but expect
    // different praise. The rows run in order on one window, so moving or adding one may change
    // what a later row gets.
    const Case cases[] = {
        {"CAT", 0, "Valid", "", ""},
        {"COAT", 0, "Valid", "Good", ""},
        {"STONE", 0, "5LetterBonus", "Amazing", "AMAZING"},
        {"STONES", 0, "5LetterBonus", "Insane", "INSANE"},
        {"TEAMS", 0, "5LetterBonus", "Incredible", "INCREDIBLE"},
        {"SEAT", 100, "LetterBonus", "Excellent", "ALL-LETTER\nBONUS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        window->_popUp->ForceEnd();
        // The sound manager keeps its last spoken line, so silence can only be shown by comparing
        // with the value from before the call, as the CAT row does.
        const std::string replicBefore = sounds->LastReplic();
        window->ValidateWord(Word(c.word, 5, c.bonus));
        EXPECT_EQ(sounds->LastSound(), c.sound);
        if (*c.replic) {
            EXPECT_EQ(sounds->LastReplic(), c.replic);
        } else {
            EXPECT_EQ(sounds->LastReplic(), replicBefore);
        }
        // Spoken praise does not imply a centre message: COAT is answered with "Good" while the
        // label stays hidden.
        EXPECT_EQ(CentreShown(), *c.centre != 0);
        if (*c.centre) {
            EXPECT_EQ(Centre(), c.centre);
        }
        player.Step(120);
    }
    // SEAT, the last row, is the only one with a bonus, and it is what should have marked the
    // all-letter display as found.
    EXPECT_TRUE(window->_wordsList->_allLetterDisplay->Found());
}

// The centre's messages stand whole over the board: a word of praise on one line, and none reaching its edges.
TEST_F(WindowTest, EveryCentreMessageStandsWholeOverTheBoard) {
    const float board = window->_field->Owner().GetComponent<tivra::RectTransform>()->Size().x;
    const auto fits = [&](const std::string& text, bool bonus, bool oneLine) {
        SCOPED_TRACE(text);
        window->_popUp->ForceEnd();
        if (bonus) {
            window->_popUp->ShowBonus(text, true);
        } else {
            window->_popUp->ShowFromInside(text, true);
        }
        // Measured after 30 steps rather than at once, because the label's scale is part of the
        // sum below.
        player.Step(30);
        const tivra::TextLayout& laid = window->_popUp->_text->Layout();
        if (oneLine) {
            EXPECT_EQ(laid.lines.size(), 1u) << "a word of praise is never broken";
        }
        // The layout's width is unscaled, so it is multiplied by the label's scale. A text 500
        // wide at scale 1.2 covers 600 and needs a board at least 640 wide.
        const float scale = window->_popUp->_label->LocalScale().x;
        EXPECT_LE(laid.bounds.width * scale, board - 40) << "over the board's edges";
    };
    const Compliments compliments;
    // Walks the default lists themselves, so a phrase added to one of them is measured here
    // without touching the test.
    for (const Compliment* list : {&compliments.four, &compliments.five, &compliments.longer}) {
        for (const std::string& phrase : list->phrases) {
            fits(phrase, false, true);
        }
    }
    for (const char* message : {"Get Ready!", "Round Over", "Game Over"}) {
        fits(message, false, true);
    }
    // The line break is part of the message, so only its width is checked, not its line count.
    fits("All-Letter\nBonus", true, false);
    window->_popUp->ForceEnd();
}

TEST_F(WindowTest, RepeatedAndInvalidWordsKeepTheirOwnSounds) {
    // The sound names run crosswise to the calls: a repeated word plays "Invalid" and a word not
    // in the list plays "UsedWord".
    window->EnterOld();
    EXPECT_EQ(sounds->LastSound(), "Invalid");
    window->EnterIncorrect("QXZ");
    EXPECT_EQ(sounds->LastSound(), "UsedWord");
    player.Step(10);
    EXPECT_FALSE(player.Find("Invalid Word").IsNull());
    // A single tile makes no tooltip and no sound.
    window->EnterOld();
    player.Step(90);
    window->EnterIncorrect("");
    // The EnterOld call above left "Invalid" as the last sound, so an "UsedWord" played for the
    // empty text would show here.
    EXPECT_EQ(sounds->LastSound(), "Invalid");
}

TEST_F(WindowTest, TheClockWarnsAtItsSeconds) {
    struct Case {
        int seconds;
        const char* timer;  // the timer source's last sound after the call; empty: unchanged
        const char* message;
    };
    const Case cases[] = {{30, "Warning", "30 Seconds Left!"},
                          {20, "Warning", "20 Seconds Left!"},
                          {15, "", ""},
                          {10, "Countdown", "10 Seconds Left!"},
                          {7, "Countdown", ""},
                          {3, "Countdown", "3"},
                          {0, "Countdown", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        window->_popupTime->ForceEnd();
        // The 15 row expects no new sound, so it must still read the "Warning" left by the 20 row.
        const std::string before = sounds->LastTimer();
        window->PlayTimerSound(c.seconds);
        EXPECT_EQ(sounds->LastTimer(), *c.timer ? std::string(c.timer) : before);
        // Sound and message are separate answers: 7 and 0 sound the countdown with no text, while
        // 3 shows the bare digit.
        EXPECT_EQ(window->_popupTime->_label->ActiveSelf(), *c.message != 0);
        if (*c.message) {
            EXPECT_EQ(window->_popupTime->_text->Text(), c.message);
        }
    }
}

// The start-up step hands the world the interface for the screen's shape and hides the other; a root given for
// both shapes stays shown; with a root missing nothing is chosen.
TEST(LettergridInterfaceChoice, TheScreensShapePicksTheInterfaceRoot) {
    struct Case {
        int width, height;
        bool vertical;
    };
    // The square 600 by 600 case fixes the tie: equal sides count as vertical.
    for (const Case c : {Case{540, 1170, true}, Case{600, 600, true}, Case{1170, 540, false}}) {
        SCOPED_TRACE(c.width);
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        // The size is set before the scene starts, since the choice under test is made from it at
        // start-up.
        tivra::Display::SetSize(c.width, c.height);
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Choice");
        tivra::SceneObject* root = scene.CreateObject("Root");
        root->SetActive(false);  // built whole, then started, as a scene is
        auto* world = Tivra3PrimeCommon::AddSceneRoot<LexitileProtoWorld>(*root);
        auto* vertical = root->CreateChild("Vertical")->AddComponent<UI>();
        auto* horizontal = root->CreateChild("Horizontal")->AddComponent<UI>();
        auto* both = root->CreateChild("Both")->AddComponent<UI>();
        auto* pick = root->CreateChild("Pick")->AddComponent<WorldInitializator>();
        pick->_lexitileWorld = tivra::Ref(world);
        pick->_verticalUI = tivra::Ref(vertical);
        pick->_horizontalUI = tivra::Ref(horizontal);
        auto* same = root->CreateChild("Same")->AddComponent<WorldInitializator>();
        same->_lexitileWorld = tivra::Ref(world);
        // This one has both roots but no world. Had it chosen anyway, the world could be holding
        // the "Both" root instead of the one expected below.
        auto* lacking = root->CreateChild("Lacking")->AddComponent<WorldInitializator>();
        lacking->_verticalUI = tivra::Ref(both);
        lacking->_horizontalUI = tivra::Ref(both);
        root->SetActive(true);
        EXPECT_EQ(world->GetUI(), c.vertical ? vertical : horizontal);
        EXPECT_EQ(vertical->Owner().ActiveSelf(), c.vertical);
        EXPECT_EQ(horizontal->Owner().ActiveSelf(), !c.vertical);
        EXPECT_EQ(WorldInitializator::IsVerticalWindow(), c.vertical);

        same->_verticalUI = tivra::Ref(both);
        same->_horizontalUI = tivra::Ref(both);
        // It had no roots when the scene started, so it is run again by hand now that it has them.
        // Hiding the unused root without noticing that the two are the same would leave the
        // interface inactive.
        same->Init();
        EXPECT_EQ(world->GetUI(), both);
        EXPECT_TRUE(both->Owner().ActiveSelf());
    }
    tivra::Engine::Get().Reset();
    tivra::Display::SetSize(540, 1170);
    // The game's one interface root serves both shapes.
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 7}})));
    player.Step(2);
    ASSERT_TRUE(Find<LexitileProtoWorld>() && Find<UI>());
    EXPECT_EQ(Find<LexitileProtoWorld>()->GetUI(), Find<UI>());
}

// A tile told to bounce while it still bounces (a board tile in two words in quick turn, a how-to-play tile)
// starts over from three quarters, with one bounce.
template <typename T>
void BouncesOnce() {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Tile");
    tivra::SceneObject* object = scene.CreateObject("Tile");
    auto* label = object->CreateChild("Letter")->AddComponent<tivra::Label>();
    auto* tile = object->AddComponent<T>();
    tile->_text = tivra::Ref(label);
    tile->CorrectAnim();
    // Fifteen frames of 1/60 make a quarter of a second, enough to grow past 0.8. That check
    // proves the 0.75 read next comes from the second call and is not left from the first.
    tivra::Engine::Get().StepFrames(15, 1.0f / 60);
    EXPECT_GT(object->LocalScale().x, 0.8f);
    tile->CorrectAnim();
    EXPECT_FLOAT_EQ(object->LocalScale().x, 0.75f);
    // The count of tweens killed tells a restart from a pile-up: a second bounce laid over the
    // first would give more than one.
    EXPECT_EQ(tivra::KillTweens(object), 1);
    tivra::Engine::Get().Reset();
}

TEST(LettergridTiles, ABounceUnderWayStartsOver) {
    // Both tile types go through the same steps, so each needs a `_text` label and a `CorrectAnim`
    // that scales its own object.
    BouncesOnce<Tile>();
    BouncesOnce<AnimatedTile>();
}

}  // namespace
}  // namespace Tivra3PrimeLexitileJumblex::Testing
