// Whole entries played by touches through the host: a classic game won on the turn buttons and the on-screen
// keys, then its bonus round solved; a quick solve with its letters-left bonus; three toss-up rounds, one solved;
// an early end, and the end-early window standing over a game whose clock runs on; the results' play-again offer.
// Scores are worked out by hand from the wedges the wheel lands on.

#include <algorithm>
#include <functional>

#include "games/wordwheel/rules/events.h"
#include "games/wordwheel/tests/touch_fixture.h"
#include "games/wordwheel/ui/end_screen.h"
#include "games/wordwheel/ui/hud_view.h"
#include "games/wordwheel/ui/keyboard_view.h"
#include "games/wordwheel/ui/result_panel.h"
#include "games/wordwheel/ui/screens.h"
#include "games/wordwheel/ui/wheel_view.h"

namespace RotawordTivra3Prime::Client::testing {
namespace {

const std::string kMain = "A PIECE OF CAKE";
const std::string kBonus = "BAKE SALE";

Value Blocks(const std::string& main, const std::string& bonus) {
    Value start = Value::MakeObject();
    start["M"] = Model::Phrases::BuildDataBlock(main, "PHRASE");
    start["B"] = Model::Phrases::BuildDataBlock(bonus, "EVENT");
    return start;
}

TEST_F(WordWheelTouch, AClassicGameIsWonOnTheButtonsAndKeysThenItsBonusRoundIsSolved) {
    Launch(0, Blocks(kMain, kBonus));
    int cash = SpinAndCall('P') * Count(kMain, 'P');
    cash += SpinAndCall('C') * Count(kMain, 'C');
    ASSERT_TRUE(Press("BUY A VOWEL"));
    ASSERT_TRUE(Key('E'));
    cash -= 250;
    ASSERT_TRUE(Press("SOLVE"));
    player.Step(10);
    // A tap on the board moves the typing to that cell: the last hidden one, then the first again.
    BoardView* board = Board();
    ASSERT_NE(board, nullptr);
    TapCell(13);
    player.Step(4);
    EXPECT_EQ(board->CurrentHighlightedCellIndex(), 13);
    ASSERT_TRUE(Key('K'));
    player.Step(6);
    EXPECT_EQ(board->CurrentHighlightedCellIndex(), 0);
    TypeHidden("A PIECE OF CA E", "PCE");
    ASSERT_TRUE(Press("Submit"));
    EXPECT_EQ(Model()->GetScoreModel().Score(), cash);
    int speed = Model()->GetScoreModel().SpeedScore();
    // The speed bonus loses 25 for each whole second of choosing and acting.
    EXPECT_EQ((5000 - speed) % 25, 0);
    EXPECT_GT(speed, 4000);

    // The bonus round: R S T L N E given, three consonants and a vowel picked on the keys, then solved.
    for (char pick : {'Z', 'Q', 'X', 'I'}) {
        ASSERT_TRUE(Key(pick)) << pick;
        player.Step(6);
    }
    TypeHidden(kBonus, "RSTLNE");
    ASSERT_TRUE(Press("Submit"));
    PlayUntilScore();
    Value record = player.Score();
    EXPECT_EQ(record["score"].IntOr(-1), cash + speed + 1000);
    EXPECT_EQ(record["aborted"].StringOr(""), "False");
    EXPECT_EQ(SubScore(record, "MAIN\nROUND"), cash);
    EXPECT_EQ(SubScore(record, "SPEED\nBONUS"), speed);
    EXPECT_EQ(SubScore(record, "BONUS\nROUND"), 1000);

    // The results read the same, with thousands grouped, and SUBMIT goes back to the host.
    EndScreen* end = FindOne<EndScreen>();
    ASSERT_NE(end, nullptr);
    player.Step(60 * 6);
    EXPECT_EQ(Shown(end->_finalScore), EndScreen::FormatScoreValue(cash + speed + 1000));
    EXPECT_EQ(Shown(end->_classicModeScoreSummary->_mainRoundScore), EndScreen::FormatScoreValue(cash));
    EXPECT_EQ(Shown(end->_classicModeScoreSummary->_bonusRoundScore), "1,000");
    EXPECT_EQ(Shown(end->_classicModeScoreSummary->_timeBonus), EndScreen::FormatScoreValue(speed));
    EXPECT_FALSE(end->_playAgainButton->Owner().ActiveSelf());
    ASSERT_TRUE(Press("SUBMIT"));
    EXPECT_TRUE(player.Until("returnToContainer", 10));
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
}

TEST_F(WordWheelTouch, AQuickSolvePaysAThousandForEveryHiddenConsonantItTypes) {
    Launch(1, Blocks(kMain, kBonus));
    int cash = SpinAndCall('P') * Count(kMain, 'P');
    ASSERT_TRUE(Press("SOLVE"));
    player.Step(10);
    TypeHidden(kMain, "P");
    ASSERT_TRUE(Press("Submit"));
    player.Step(30);
    // C twice, F and K were hidden consonants when typed.
    const int lettersLeft = 4 * 1000;
    EXPECT_EQ(Model()->GetScoreModel().LettersLeftBonus(), lettersLeft);
    int speed = Model()->GetScoreModel().SpeedScore();
    // The bonus puzzle is given up.
    ASSERT_TRUE(Press("Give up", 90));
    PlayUntilScore();
    Value record = player.Score();
    EXPECT_EQ(record["score"].IntOr(-1), cash + speed + lettersLeft);
    EXPECT_EQ(SubScore(record, "UNUSED\nCONSONANTS"), lettersLeft);
    EXPECT_EQ(SubScore(record, "BONUS\nROUND"), 0);
    EndScreen* end = FindOne<EndScreen>();
    player.Step(60 * 6);
    EXPECT_EQ(Shown(end->_quickSolveModeScoreSummary->_lettersLeftValue), "4,000");
    EXPECT_EQ(Shown(end->_finalScore), EndScreen::FormatScoreValue(cash + speed + lettersLeft));
}

TEST_F(WordWheelTouch, ThreeTossUpRoundsWithTheFirstSolvedScoreThatRoundsPrize) {
    Value start = Value::MakeObject();
    start["TUR"] = "3";
    start["R1"] = Model::Phrases::BuildDataBlock("BIRTHDAY CAKE", "THING");
    start["R2"] = Model::Phrases::BuildDataBlock("ROCK AND ROLL", "PHRASE");
    start["R3"] = Model::Phrases::BuildDataBlock("GOLDEN RETRIEVER", "ANIMAL");
    Launch(2, start);
    ASSERT_TRUE(Press("SOLVE!"));
    player.Step(10);
    // Whatever the reveals showed by then, every cell still free is typed.
    BoardView* board = Board();
    ASSERT_NE(board, nullptr);
    const std::string solution = "BIRTHDAY CAKE";
    for (int guard = 0; guard < 20 && !Model()->GetSolveState().IsPuzzleFilled(); ++guard) {
        int cell = board->CurrentHighlightedCellIndex();
        ASSERT_GE(cell, 0);
        ASSERT_TRUE(Key(solution[size_t(cell)]));
        player.Step(6);
    }
    ASSERT_TRUE(Press("Submit"));
    player.Step(30);
    int round1 = Model()->GetScoreReport().GetTossupScore(0);
    EXPECT_GT(round1, 0);
    // Rounds two and three run out untouched.
    PlayUntilScore(400);
    Value record = player.Score();
    EXPECT_EQ(record["score"].IntOr(-1), round1);
    EndScreen* end = FindOne<EndScreen>();
    player.Step(60 * 6);
    ScoreSummaryTossUp* rounds = end->_tossUpModeScoreSummary.TryGet();
    ASSERT_NE(rounds, nullptr);
    EXPECT_EQ(Shown(rounds->_roundScores[0]), EndScreen::FormatScoreValue(round1));
    EXPECT_EQ(Shown(rounds->_roundScores[1]), "0");
    EXPECT_EQ(Shown(rounds->_roundScores[2]), "0");
}

TEST_F(WordWheelTouch, EndingEarlyAbortsWithTheCashSoFar) {
    Launch(0, Blocks(kMain, kBonus));
    int cash = SpinAndCall('C') * Count(kMain, 'C');
    player.Step(60 * 5);
    ASSERT_TRUE(Press("End game"));
    player.Step(20);
    // The window tells the cash that ending now submits.
    UpdateScoreText* line = FindOne<UpdateScoreText>();
    ASSERT_TRUE(line && line->_scoreLabel);
    EXPECT_EQ(line->_scoreLabel->Text(), std::to_string(cash));
    ASSERT_TRUE(Press("End Game"));
    PlayUntilScore(30);
    Value record = player.Score();
    EXPECT_EQ(record["aborted"].StringOr(""), "True");
    EXPECT_EQ(SubScore(record, "MAIN\nROUND"), cash);
    player.Step(60 * 4);
    EndScreen* end = FindOne<EndScreen>();
    EXPECT_TRUE(end->Shown());
    ASSERT_TRUE(Press("SUBMIT"));
    EXPECT_TRUE(player.Until("returnToContainer", 10));
}

// In the daily mode, which scores its solved puzzles, the end-early window tells what ending now would score:
// nothing while the main puzzle is unsolved, however much cash it has won.
TEST_F(WordWheelTouch, TheDailyEndEarlyWindowShowsTheDailyScoreNotTheCash) {
    Launch(3, Blocks(kMain, kBonus));
    ASSERT_GT(SpinAndCall('C') * Count(kMain, 'C'), 0);
    player.Step(60 * 5);
    ASSERT_TRUE(Press("End game"));
    player.Step(20);
    UpdateScoreText* line = FindOne<UpdateScoreText>();
    ASSERT_TRUE(line && line->_scoreLabel);
    EXPECT_TRUE(line->_scoreLabel->Owner().ActiveInHierarchy());
    EXPECT_EQ(line->_scoreLabel->Text(), "0");
    ASSERT_TRUE(Press("End Game"));
    PlayUntilScore(30);
    EXPECT_EQ(player.Score()["score"].IntOr(-1), 0);
}

// END in play opens the end-early window over a game that goes on: the turn clock behind it runs out and costs the
// turn, nothing is scored, and Keep Playing closes it and hands the wheel back.
TEST_F(WordWheelTouch, TheEndEarlyWindowStandsOverARunningClockAndKeepPlayingGoesBack) {
    Launch(0, Blocks(kMain, kBonus));
    for (int frame = 0; frame < 60 * 20 && !(ButtonOf("SPIN") && ButtonOf("SPIN")->IsInteractable()); frame += 5) {
        player.Step(5);  // through the intro, into the turn choice
    }
    HUDView* hud = FindOne<HUDView>();
    ASSERT_TRUE(hud && !hud->_turns.empty());
    EXPECT_EQ(hud->_turns[0]->Text(), "7");
    CloseConfirmationPopup* popup = FindOne<CloseConfirmationPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->window.canvas->ActiveInHierarchy());
    popup->Display(false, 0);  // a pause the player did not ask for shows nothing
    EXPECT_FALSE(popup->window.canvas->ActiveInHierarchy());

    ASSERT_TRUE(Press("End game"));
    player.Step(30);
    EXPECT_TRUE(popup->window.canvas->ActiveInHierarchy());
    EXPECT_EQ(popup->_messageText->Text(), RotawordStringTable::ABORT_POPUP_DESCRIPTION);
    player.Step(60 * 12);  // longer than the turn choice's ten seconds
    EXPECT_EQ(hud->_turns[0]->Text(), "6");
    EXPECT_TRUE(player.Called("scoreUpdate").empty());

    ASSERT_TRUE(Press("Keep Playing"));
    player.Step(30);
    EXPECT_FALSE(popup->window.canvas->ActiveInHierarchy());
    EXPECT_TRUE(Press("SPIN"));
    EXPECT_TRUE(player.Called("scoreUpdate").empty());
}

// A called letter shows large in the middle, then settles on its slot of the used-letter tray (on the column's
// canvas, the letter on the keyboard's) until the keyboard comes back; an early end puts it away with the tray.
TEST_F(WordWheelTouch, ACalledLetterRestsOnItsTraySlotUntilTheResultsPutItAway) {
    Launch(0, Blocks(kMain, kBonus));
    SpinAndCall('P');
    player.Step(60 * 5);
    UsedLettersMainPuzzleView* tray = nullptr;
    for (auto* t : FindAll<UsedLettersMainPuzzleView>()) {
        if (t->Owner().Name() == "RotawordUsedLettersMainPuzzle") {
            tray = t;
        }
    }
    ASSERT_NE(tray, nullptr);
    tivra::SceneObject& letter = *tray->_selectedLetterAnimator;
    const tivra::RectTransform* slot = nullptr;
    for (const UsedLetterPool& pool : tray->_usedConsonants) {
        if (pool.UsedLetter == "P") {
            slot = pool.UsedLetterState->Owner().GetComponent<tivra::RectTransform>();
        }
    }
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(letter.ActiveInHierarchy());
    const tivra::Vec2 on = letter.GetComponent<tivra::RectTransform>()->ScreenRect().Center();
    const tivra::Vec2 target = slot->ScreenRect().Center();
    EXPECT_NEAR(on.x, target.x, 1.0f);
    EXPECT_NEAR(on.y, target.y, 1.0f);
    ASSERT_TRUE(Press("End game"));
    player.Step(30);
    ASSERT_TRUE(Press("End Game"));
    player.Step(60 * 4);
    EXPECT_FALSE(letter.ActiveInHierarchy()) << "a stray tile over the results";
}

// Where a shape of screen puts the wheel, the turn buttons and END; then END, beside the column in a wide window,
// ends the game.
TEST_F(WordWheelTouch, OnEveryShapeTheTurnButtonsLeaveTheWheelWholeAndEndIsLargeEnoughToTouch) {
    Launch(0, Blocks(kMain, kBonus));
    WheelView* wheel = FindOne<WheelView>();
    ASSERT_TRUE(wheel);
    for (int i = 0; i < 60 * 20 && !(ButtonOf("SPIN") && ButtonOf("SPIN")->IsInteractable()); i += 5) {
        player.Step(5);
    }
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{540, 960}, Shape{540, 1260}, Shape{720, 960}, Shape{1170, 540}, Shape{960, 720}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        player.Session().Resize(shape.width, shape.height);
        player.Step(10);
        // The wheel's reach on the screen (y up): its lowest light and its pointer's tip.
        float foot = 1e9f, tip = -1e9f;
        std::function<void(tivra::SceneObject&)> walk = [&](tivra::SceneObject& o) {
            const tivra::RectF r = o.GetComponent<tivra::RectTransform>()->ScreenRect();
            if (o.Name() == "Bulb") {
                foot = std::min(foot, r.y);
            } else if (o.Name() == "Pointer") {
                tip = std::max(tip, r.y + r.height);
            }
            for (size_t i = 0; i < o.ChildCount(); ++i) {
                walk(*o.Child(i));
            }
        };
        walk(wheel->Owner());
        ASSERT_LT(foot, tip);
        for (const char* caption : {"SPIN", "BUY A VOWEL", "SOLVE"}) {
            tivra::Button* b = ButtonOf(caption);
            ASSERT_TRUE(b) << caption;
            const tivra::RectF r = b->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
            EXPECT_LT(r.y + r.height, foot) << caption << " covers the wheel";
            EXPECT_GE(r.y, 0) << caption;
            EXPECT_GE(r.x, 0) << caption;
            EXPECT_LE(r.x + r.width, float(shape.width)) << caption;
            if (shape.width > shape.height) {
                EXPECT_GE(r.height, 56) << caption << " is too small to touch";
            }
        }
        const tivra::RectF board = Board()->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_LT(tip, board.y) << "the pointer reaches the board";
        // END: in the panel's corner on a tall screen; out of the panel in a wide window (beside it, or under it
        // where the room beside the column is narrow), 56 pixels high or more.
        tivra::Button* end = ButtonOf("End game");
        ASSERT_TRUE(end);
        const tivra::RectF e = end->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::RectF panel = end->Owner().Parent()->GetComponent<tivra::RectTransform>()->ScreenRect();
        if (shape.width > shape.height) {
            EXPECT_GE(e.height, 56);
            EXPECT_TRUE(e.x + e.width <= panel.x || e.y + e.height <= panel.y) << "END on the panel";
            EXPECT_GE(e.x, 0);
            EXPECT_GE(e.y, 0);
            EXPECT_LE(e.y + e.height, float(shape.height));
        } else {
            EXPECT_GE(e.x, panel.x);
            EXPECT_LE(e.y + e.height, panel.y + panel.height);
        }
    }
    ASSERT_TRUE(Press("End game"));
    player.Step(20);
    ASSERT_TRUE(Press("End Game"));
    PlayUntilScore(30);
    EXPECT_EQ(player.Score()["aborted"].StringOr(""), "True");
}

// In a window wider than tall the heads-up display's words are as large on the screen as on a portrait phone: the
// panel stands in the room beside the column, whole on the screen and clear of the board; turned back to portrait,
// it is the panel across the column's top again.
TEST_F(WordWheelTouch, InAWideWindowTheHeadsUpDisplayReadsAsOnAPortraitPhone) {
    Launch(0, Blocks(kMain, kBonus));
    HUDView* hud = FindOne<HUDView>();
    ASSERT_TRUE(hud);
    for (int i = 0; i < 60 * 20 && !(ButtonOf("SPIN") && ButtonOf("SPIN")->IsInteractable()); i += 5) {
        player.Step(5);
    }
    auto rect = [](tivra::SceneObject& o) { return o.GetComponent<tivra::RectTransform>()->ScreenRect(); };
    const std::vector<tivra::Label*> words = {hud->_roundTitle.TryGet(), hud->_scoreLabel.TryGet(),
                                              hud->_score.TryGet(), hud->_turns[0].TryGet(), hud->_speedBonus.TryGet()};
    auto heights = [&] {
        std::vector<float> h;
        for (tivra::Label* l : words) {
            h.push_back(rect(l->Owner()).height);
        }
        return h;
    };
    player.Session().Resize(540, 960);
    player.Step(10);
    const std::vector<float> portrait = heights();
    const float portraitWidth = rect(hud->Owner()).width;
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{1170, 540}, Shape{1280, 720}, Shape{960, 720}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        player.Session().Resize(shape.width, shape.height);
        player.Step(10);
        const std::vector<float> wide = heights();
        for (size_t i = 0; i < words.size(); ++i) {
            EXPECT_GE(wide[i], 0.95f * portrait[i]) << words[i]->Text() << " is smaller than on a portrait phone";
            EXPECT_TRUE(words[i]->Owner().ActiveInHierarchy()) << words[i]->Text();
        }
        const tivra::RectF panel = rect(hud->Owner());
        EXPECT_GE(panel.x, 0);
        EXPECT_GE(panel.y, 0);
        EXPECT_LE(panel.y + panel.height, float(shape.height));
        EXPECT_LE(panel.x + panel.width, rect(Board()->Owner()).x) << "the panel over the board";
        for (tivra::Label* l : words) {
            const tivra::RectF r = rect(l->Owner());
            EXPECT_TRUE(r.x >= panel.x - 0.5f && r.x + r.width <= panel.x + panel.width + 0.5f)
                << l->Text() << " out of the panel";
        }
    }
    player.Session().Resize(540, 960);
    player.Step(10);
    EXPECT_EQ(heights(), portrait);
    EXPECT_FLOAT_EQ(rect(hud->Owner()).width, portraitWidth);
}

// In a window wider than tall the results panel grows to the screen's height with SUBMIT beside it, whole on the
// screen; SUBMIT there hands the score over.
TEST_F(WordWheelTouch, InAWideWindowTheResultsStandBesideSubmitAtAReadableSize) {
    Launch(0, Blocks(kMain, kBonus));
    ASSERT_TRUE(Press("End game"));
    player.Step(20);
    ASSERT_TRUE(Press("End Game"));
    player.Step(60 * 6);
    EndScreen* end = FindOne<EndScreen>();
    ASSERT_TRUE(end && end->GetSubmitButton() && end->GetSubmitButton()->Owner().ActiveInHierarchy());
    auto rect = [](tivra::SceneObject& o) { return o.GetComponent<tivra::RectTransform>()->ScreenRect(); };
    tivra::SceneObject& submit = end->GetSubmitButton()->Owner();
    tivra::SceneObject& panel = *end->closeButton->Owner().Parent()->Parent();
    player.Session().Resize(540, 960);
    player.Step(10);
    const float portrait = rect(panel).height;
    ASSERT_LT(rect(submit).y + rect(submit).height, rect(panel).y) << "SUBMIT under the panel (y up)";
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{1170, 540}, Shape{1280, 720}, Shape{960, 720}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        player.Session().Resize(shape.width, shape.height);
        player.Step(10);
        const tivra::RectF p = rect(panel), b = rect(submit);
        EXPECT_GE(p.height, 0.85f * portrait);
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y + p.height, float(shape.height));
        EXPECT_GE(b.x, p.x + p.width) << "SUBMIT beside the panel";
        EXPECT_LE(b.x + b.width, float(shape.width));
        EXPECT_GE(b.height, 56);
    }
    player.Session().Resize(1170, 540);
    player.Step(10);
    ASSERT_TRUE(Press("SUBMIT"));
    PlayUntilScore(30);
    EXPECT_EQ(player.Score()["aborted"].StringOr(""), "True");
}

// In a window wider than tall the round's result panel stands in the room right of the column at its portrait size,
// clear of the board; on a tall screen it stands over the wheel, under the board.
TEST_F(WordWheelTouch, InAWideWindowTheRoundPanelStandsBesideTheColumn) {
    Launch(0, Blocks(kMain, kBonus));
    for (int i = 0; i < 60 * 20 && !(ButtonOf("SPIN") && ButtonOf("SPIN")->IsInteractable()); i += 5) {
        player.Step(5);
    }
    ChangePuzzleModeView* view = FindOne<ChangePuzzleModeView>();
    ASSERT_TRUE(view && view->_puzzleSolveMessage);
    view->ShowResultPanel();
    player.Step(150);
    tivra::SceneObject& panel = *view->_puzzleSolveMessage->Owner().Parent();
    ASSERT_TRUE(panel.ActiveInHierarchy());
    auto rect = [](tivra::SceneObject& o) { return o.GetComponent<tivra::RectTransform>()->ScreenRect(); };
    player.Session().Resize(540, 960);
    player.Step(10);
    const float portrait = rect(panel).height;
    EXPECT_LT(rect(panel).y + rect(panel).height, rect(Board()->Owner()).y) << "under the board (y up)";
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{1170, 540}, Shape{1280, 720}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        player.Session().Resize(shape.width, shape.height);
        player.Step(10);
        const tivra::RectF p = rect(panel), board = rect(Board()->Owner());
        EXPECT_GE(p.height, 0.9f * portrait);
        EXPECT_GE(p.x, board.x + board.width) << "the panel over the board";
        EXPECT_LE(p.x + p.width, float(shape.width));
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y + p.height, float(shape.height));
    }
    player.Session().Resize(540, 960);
    player.Step(10);
    EXPECT_FLOAT_EQ(rect(panel).height, portrait);
}

// In a window wider than tall the keyboard grows, so that its keys come nearer their size on a portrait phone (at
// the column's scale they were under half of it), while it stays clear of the heads-up display beside the column;
// put away, it is out of sight, and a key pressed there calls its letter.
TEST_F(WordWheelTouch, InAWideWindowTheKeysGrowTowardsTheirPortraitSize) {
    Launch(0, Blocks(kMain, kBonus));
    KeyboardView* keyboard = FindOne<KeyboardView>();
    HUDView* hud = FindOne<HUDView>();
    ASSERT_TRUE(keyboard && hud);
    auto rect = [](tivra::SceneObject& o) { return o.GetComponent<tivra::RectTransform>()->ScreenRect(); };
    auto keysTop = [&] { return rect(keyboard->Owner()).y + rect(keyboard->Owner()).height; };
    player.Session().Resize(1170, 540);
    player.Step(10);
    EXPECT_LE(keysTop(), 0) << "the put-away keyboard in sight (y up)";
    player.Session().Resize(540, 960);
    player.Step(10);
    ASSERT_TRUE(Press("SPIN"));
    for (int frame = 0; frame < 60 * 20 && !(keyboard->IsKeyboardVisible() && ButtonOf("Key B")); frame += 2) {
        player.Step(2);
    }
    ASSERT_TRUE(ButtonOf("Key B"));
    const float portrait = rect(ButtonOf("Key B")->Owner()).height;
    player.Session().Resize(1170, 540);
    player.Step(10);
    const tivra::RectF key = rect(ButtonOf("Key B")->Owner());
    EXPECT_GE(key.height, 0.6f * portrait);
    EXPECT_GE(key.width, 0.6f * portrait);
    EXPECT_LE(keysTop(), rect(hud->Owner()).y) << "the keyboard over the heads-up display (y up)";
    ASSERT_TRUE(Press("Key P"));
    player.Step(60 * 3);
    EXPECT_EQ(Model()->GetScoreModel().Score(), WedgeValue() * Count(kMain, 'P')) << "the key called its letter";
    for (int i = 0; i < 60 * 8 && keysTop() > 0; i += 10) {
        player.Step(10);
    }
    EXPECT_LE(keysTop(), 0) << "put away again";
}

// In a window wider than tall the title stands beside its buttons, which are drawn near their portrait phone's size
// and whole on the screen, and the rules' pages that PLAY opens first grow to the screen's height; PLAY there starts
// the game. Turned back, the title stands over its buttons again.
TEST_F(WordWheelTouch, InAWideWindowTheTitleStandsBesideItsButtons) {
    Value start = Blocks(kMain, kBonus);
    start["Seed"] = 7;
    Value join = Value::MakeObject();
    join["GM"] = "0";
    player.Boot();
    player.Launch(kGame, join, start);
    ASSERT_TRUE(player.Until("gameReady", 20));
    player.Step(60);
    auto rect = [](tivra::SceneObject& o) { return o.GetComponent<tivra::RectTransform>()->ScreenRect(); };
    const std::vector<std::string> captions = {"PLAY", "How to play", "Settings"};
    auto heights = [&] {
        std::vector<float> h;
        for (const std::string& caption : captions) {
            tivra::Button* b = ButtonOf(caption);
            h.push_back(b ? rect(b->Owner()).height : 0);
        }
        return h;
    };
    player.Session().Resize(540, 960);
    player.Step(10);
    const std::vector<float> portrait = heights();
    ASSERT_GT(portrait[1], 0);
    for (const auto [width, height] : {std::pair{1170, 540}, std::pair{960, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        player.Session().Resize(width, height);
        player.Step(10);
        const std::vector<float> wide = heights();
        for (size_t i = 0; i < captions.size(); ++i) {
            EXPECT_GE(wide[i], 0.85f * portrait[i]) << captions[i];
            const tivra::RectF r = rect(ButtonOf(captions[i])->Owner());
            EXPECT_GE(r.x, 0.5f * float(width)) << captions[i] << " beside the title";
            EXPECT_LE(r.x + r.width, float(width)) << captions[i];
            EXPECT_GE(r.y, 0) << captions[i];
            EXPECT_LE(r.y + r.height, float(height)) << captions[i];
        }
    }
    player.Session().Resize(540, 960);
    player.Step(10);
    EXPECT_EQ(heights(), portrait);
    player.Session().Resize(1170, 540);
    player.Step(10);
    ASSERT_TRUE(Press("PLAY"));
    player.Step(30);
    // The rules' pages open over the title: their window grows to the screen's height as well.
    ASSERT_TRUE(ButtonOf("Close"));
    const tivra::RectF close = rect(ButtonOf("Close")->Owner());
    EXPECT_GE(close.y, 0);
    EXPECT_LE(close.y + close.height, 540);
    player.Session().Resize(540, 960);
    player.Step(10);
    EXPECT_GE(close.height, 0.7f * rect(ButtonOf("Close")->Owner()).height) << "the rules' window";
    player.Session().Resize(1170, 540);
    player.Step(10);
    ASSERT_TRUE(Press("Close"));
    player.Step(30);
    ASSERT_TRUE(Press("PLAY"));
    for (int i = 0; i < 600 && !Model()->IsPlaying(); ++i) {
        player.Step(1);
    }
    EXPECT_TRUE(Model()->IsPlaying());
}

TEST_F(WordWheelTouch, TurnsThatRunOutEndTheGameWithNothingWon) {
    Value start = Blocks(kMain, kBonus);
    start["ST"] = "2";
    start["BT"] = "5";
    Launch(0, start);
    // The turn's ring drains on the turn buttons as its timer runs.
    TurnOptionsView* options = FindOne<TurnOptionsView>();
    ASSERT_NE(options, nullptr);
    bool drained = false;
    for (int frame = 0; frame < 60 * 30 && !drained; frame += 5) {
        float fill = options->_spinTimerFill->fillAmount;
        drained = options->Owner().ActiveInHierarchy() && fill > 0.05f && fill < 0.6f;
        player.Step(5);
    }
    EXPECT_TRUE(drained);
    PlayUntilScore(400);
    Value record = player.Score();
    EXPECT_EQ(record["aborted"].StringOr(""), "False");
    EXPECT_EQ(SubScore(record, "MAIN\nROUND"), 0);
    EXPECT_EQ(SubScore(record, "BONUS\nROUND"), 0);
    EXPECT_EQ(record["score"].IntOr(-1), SubScore(record, "SPEED\nBONUS"));
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
}

TEST_F(WordWheelTouch, APlayAgainTheHostCannotTakeGivesBothButtonsBack) {
    player.AllowExceptions();
    Value join = Value::MakeObject();
    join["FRS"] = "1";
    join["flavor_fee"] = "2.50";
    Launch(0, Blocks(kMain, kBonus), join);
    ASSERT_TRUE(Press("End game"));
    player.Step(20);
    ASSERT_TRUE(Press("End Game"));
    PlayUntilScore(30);
    player.Step(60 * 6);
    EndScreen* end = FindOne<EndScreen>();
    ASSERT_TRUE(end->_playAgainButton->Owner().ActiveSelf());
    EXPECT_EQ(Shown(end->_playAgainMessage), "$2.50");
    ASSERT_TRUE(Press("Play again"));
    player.Step(5);
    EXPECT_TRUE(end->_playAgainButton->interactable);
    EXPECT_TRUE(end->_submitButton->interactable);
    EXPECT_TRUE(player.Logged("play again failed"));
    ASSERT_TRUE(Press("SUBMIT"));
    EXPECT_TRUE(player.Until("returnToContainer", 10));
}

TEST_F(WordWheelTouch, BadRecordValuesEndTheLaunchWithAContainerError) {
    struct Case {
        const char* name;
        const char* gm;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"a main block that is no JSON", "0", "M", "not a block"},
        {"a mode outside 0 to 3", "7", nullptr, nullptr},
        {"a toss-up block without letters", "2", "R1", "{\"Solution\":\"???\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player p;
        Value join = Value::MakeObject();
        join["GM"] = c.gm;
        join["SKIPSTART"] = "1";
        Value start = Value::MakeObject();
        start["Seed"] = 7;
        Model::Phrases::CompleteStartRecord(start, std::stoi(c.gm) == 2 ? 2 : 0, 7);
        if (c.key) {
            start[c.key] = c.value;
        }
        p.Boot();
        p.Launch(kGame, join, start);
        // A mode the game lacks ends the launch while it loads, before it is ready; a bad block ends it after.
        for (int i = 0; i < 60 * 20 && p.Called("gameReady").empty() && p.Called("containerError").empty(); i += 6) {
            p.Step(6);
        }
        ASSERT_FALSE(p.Called("gameReady").empty() && p.Called("containerError").empty());
        const bool endedWhileLoading = p.Called("gameReady").empty();
        // A start without the rules: the player has a best score already.
        for (int i = 0; i < 60 * 20 && p.Called("containerError").empty(); i += 10) {
            if (tivra::Button* close = ButtonOf("Close"); close && close->IsInteractable()) {
                p.Tap(Centre(close->Owner()));
            }
            p.Step(10);
        }
        EXPECT_EQ(p.Called("containerError").size(), 1u);
        EXPECT_TRUE(p.Called("scoreUpdate").empty());
        if (endedWhileLoading) {
            EXPECT_TRUE(p.Called("gameReady").empty()) << "a launch that went back is never announced ready";
        }
    }
}

}  // namespace
}  // namespace RotawordTivra3Prime::Client::testing
