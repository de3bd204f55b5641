// The views on the whole scene, driven by the model's events and stepped by hand: the board's layout, entry,
// reveals, marks and up-and-down moves; the keyboard's enables and verdict timers; the turn buttons; the wheel's
// angles; the round panel's texts; the results' summaries and play-again offer; the rules' pages; the wait popup.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/paths.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"
#include "games/wordwheel/rules/score.h"
#include "games/wordwheel/scene/wordwheel_scene.h"
#include "games/wordwheel/tests/wordwheel_fixture.h"
#include "games/wordwheel/ui/board_view.h"
#include "games/wordwheel/ui/controller.h"
#include "games/wordwheel/ui/end_screen.h"
#include "games/wordwheel/ui/hud_view.h"
#include "games/wordwheel/ui/keyboard_view.h"
#include "games/wordwheel/ui/result_panel.h"
#include "games/wordwheel/ui/screens.h"
#include "games/wordwheel/ui/sounds.h"
#include "games/wordwheel/ui/wheel_view.h"
#include "legacy/container_interface.h"

namespace RotawordTivra3Prime::Client {
namespace {

using namespace Tivra3PrimeLegacy;
using Model::KeyboardType;
using Model::TurnOption;

class WordWheelViews : public Tivra3PrimeLegacy::testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        words = std::make_shared<Model::testing::WordWheelSdk>();
        words->gameName = "wordwheeltivra3prime";
        words->seeded = std::make_unique<Tivra3PrimeAPI::Tivra3PrimeRandom>(7);
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(words);
        sdk = words;
        tivra::Paths::SetBundleFolder(std::filesystem::path(TIVRA_BINARY_DIR) / "bundles");
        tivra::Instantiate([&] {
            BuildWordWheelScene(*scene);
            return 0;
        });
        runtime = Tivra3Runtime::Find();
        Frames(2);
    }

    template <typename T>
    T* One() {
        auto all = scene->FindComponents<T>(true);
        return all.empty() ? nullptr : all.front();
    }

    std::shared_ptr<Model::testing::WordWheelSdk> words;
};

std::string Text(const tivra::Ref<tivra::Label>& label) {
    return label ? label->PlainText() : "";
}

TEST(WordWheelBoardLayout, LinesGoOnTheRowsTheirLengthsAskFor) {
    struct Case {
        const char* puzzle;
        std::map<int, std::string> rows;
        int firstCell;
    };
    const Case cases[] = {
        // One or two lines sit on the two long rows, the longest line centred.
        {"A PIECE OF CAKE", {{1, "A PIECE OF "}, {2, "CAKE"}}, 14},
        // A first line longer than the short rows starts on row 1.
        {"INTERNATIONAL SPACE STATION", {{1, "INTERNATIONAL "}, {2, "SPACE "}, {3, "STATION"}}, 13},
        // A short first line starts on row 0, one cell in.
        {"TAKE IT ONE DAY AT A TIME", {{0, "TAKE IT ONE "}, {1, "DAY AT A "}, {2, "TIME"}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle);
        BoardView::Layout layout = BoardView::LayOut(c.puzzle);
        EXPECT_EQ(layout.linesPerRow, c.rows);
        ASSERT_EQ(layout.cells.size(), std::string(c.puzzle).size());
        EXPECT_EQ(layout.cells.front(), c.firstCell);
    }
    // With a reference line of nine, a long row starts three cells in and a short one two: the same column.
    BoardView::Layout nine = BoardView::LayOut("NINE CHAR TWO WORDS");
    ASSERT_EQ(nine.linesPerRow.count(1), 1u);
    EXPECT_EQ(nine.linesPerRow.at(1), "NINE CHAR ");
    EXPECT_EQ(nine.cells.front(), 12 + 3);
    // The fallback lines give back the text whole, starting with the long row's room for a short text.
    for (const char* text : {"A WELL-KNOWN FACE", "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG"}) {
        std::string joined;
        for (const std::string& line : BoardView::FallbackCharacterDistribution(text)) {
            joined += line;
        }
        EXPECT_EQ(joined, text);
    }
    EXPECT_EQ(BoardView::FallbackCharacterDistribution("A WELL-KNOWN FACE").front(), "A WELL-KNOWN ");
}

TEST_F(WordWheelViews, BoardCellsEnterEvery38MsAndRevealsWaitThenComeHalfASecondApart) {
    BoardView* board = One<BoardView>();
    ASSERT_NE(board, nullptr);
    board->Init("$$$ $$'$", false);
    auto state = [&](int position) {
        return board->_cellState[size_t(board->PuzzleCells()[size_t(position)])]->State();
    };
    board->RevealLetterInPuzzle("A", {0, 5}, true, false, false);
    // The blank takes its slot; eight positions, one a tick of 38 ms.
    for (int t = 0; t < 7 * 38; t += 38) {
        board->OnUpdate(38);
    }
    EXPECT_FALSE(board->CellsInitializationComplete());
    EXPECT_EQ(state(3), BoardView::DEFAULT);
    EXPECT_EQ(state(6), BoardView::kLetter);
    board->OnUpdate(38);
    board->OnUpdate(16);
    EXPECT_TRUE(board->CellsInitializationComplete());
    EXPECT_EQ(state(0), BoardView::kReveal);
    EXPECT_EQ(state(5), BoardView::kEmpty);
    for (int t = 0; t < 496; t += 16) {
        board->OnUpdate(16);
    }
    EXPECT_EQ(state(5), BoardView::kEmpty);
    board->OnUpdate(16);
    board->OnUpdate(16);
    EXPECT_EQ(state(5), BoardView::kReveal);
    // An apostrophe right after a letter reads as a closing one and is not turned.
    tivra::Label* mark = board->_cellLetter[size_t(board->PuzzleCells()[6])].Get();
    EXPECT_EQ(mark->Owner().LocalScale().x, 1);
    board->Init("$ '$$ $'$", false);
    EXPECT_EQ(board->_cellLetter[size_t(board->PuzzleCells()[2])]->Owner().LocalScale().x, -1);
    EXPECT_EQ(board->_cellLetter[size_t(board->PuzzleCells()[7])]->Owner().LocalScale().x, 1);
}

// A quick solve's guess marker grows on its cell and shrinks when the cell is cleared; only a shown marker turns
// into a floating score, which is seen flying off the cell to the cash and goes after two seconds.
TEST_F(WordWheelViews, AGuessMarkerGrowsShrinksAndOnlyAShownOneFloatsItsScoreToTheCash) {
    BoardView* board = One<BoardView>();
    board->Init("$$$ $$$", false);
    for (int i = 0; i < 10; ++i) {
        board->OnUpdate(38);
    }
    ASSERT_TRUE(board->CellsInitializationComplete());
    RenderedPuzzleBoardCellView* cell = board->_renderedCellLetter[size_t(board->PuzzleCells()[1])].Get();
    tivra::SceneObject* marker = cell->_letterGuessContainer.Get();
    tivra::Label* score = cell->floatingScore.Get();
    ASSERT_NE(cell->_targetFloatingScoreTransform.TryGet(), nullptr);
    // Cleared or scored while hidden: nothing moves and nothing shows.
    board->ClearCell(1);
    board->ShowGuessWedge(1, false);
    board->ShowUnusedLetterScore(1, 1000);
    Frames(3);
    EXPECT_EQ(marker->LocalScale().x, 0);
    EXPECT_FALSE(score->Owner().ActiveInHierarchy());
    // Shown: the marker is whole after a second; cleared, it is gone 200 ms later.
    board->ShowGuessWedge(1, true);
    Frames(66);
    EXPECT_TRUE(cell->WedgeShown());
    EXPECT_FLOAT_EQ(marker->LocalScale().x, 1);
    board->ShowGuessWedge(1, false);
    Frames(14);
    EXPECT_FALSE(cell->WedgeShown());
    EXPECT_FLOAT_EQ(marker->LocalScale().x, 0);
    // Shown again and scored: the marker goes, the thousand shows and moves toward the cash, then is gone.
    board->ShowGuessWedge(1, true);
    Frames(66);
    board->ShowUnusedLetterScore(1, 1000);
    EXPECT_FALSE(cell->WedgeShown());
    EXPECT_EQ(score->PlainText(), "1000");
    auto laidOutFrames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            tivra::InterfaceSystem::Layout();
            Frames(1);
        }
        tivra::InterfaceSystem::Layout();
    };
    laidOutFrames(2);
    ASSERT_TRUE(score->Owner().ActiveInHierarchy());
    auto centre = [](tivra::SceneObject& o) { return o.GetComponent<tivra::RectTransform>()->ScreenRect().Center(); };
    tivra::Vec2 cash = centre(*cell->_targetFloatingScoreTransform);
    float start = glm::distance(centre(score->Owner()), cash);
    ASSERT_GT(start, 100);
    laidOutFrames(100);
    EXPECT_TRUE(score->Owner().ActiveInHierarchy());
    EXPECT_LT(glm::distance(centre(score->Owner()), cash), start * 0.5f);
    EXPECT_GT(score->color.a, 0);
    Frames(30);
    EXPECT_FALSE(score->Owner().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(marker->LocalScale().x, 0);
}

// A reveal asked to be immediate, or one without its sound, comes a tick after the one before.
TEST_F(WordWheelViews, ImmediateOrSilentRevealsComeOneATick) {
    BoardView* board = One<BoardView>();
    auto state = [&](int position) {
        return board->_cellState[size_t(board->PuzzleCells()[size_t(position)])]->State();
    };
    for (bool immediate : {true, false}) {
        SCOPED_TRACE(immediate);
        board->Init("$$$$", false);
        board->PlayLetterRevealSFX(immediate);
        for (int i = 0; i < 5; ++i) {
            board->OnUpdate(38);
        }
        ASSERT_TRUE(board->CellsInitializationComplete());
        board->RevealLetterInPuzzle("A", {0, 1, 2}, true, false, immediate);
        board->OnUpdate(16);
        EXPECT_EQ(state(0), BoardView::kReveal);
        EXPECT_EQ(state(1), BoardView::kEmpty);
        board->OnUpdate(16);
        EXPECT_EQ(state(1), BoardView::kReveal);
        board->OnUpdate(16);
        EXPECT_EQ(state(2), BoardView::kReveal);
    }
    board->PlayLetterRevealSFX(true);
}

TEST_F(WordWheelViews, DownFromBeyondAShortRowLandsOnItsLastLetterAndNotOnALaterRow) {
    BoardView* board = One<BoardView>();
    board->Init("$$$$$$$$$$ $$$ $$$$$$$$$$", false);
    ASSERT_EQ(board->LinesPerRow().at(0), "$$$$$$$$$$ ");
    ASSERT_EQ(board->LinesPerRow().at(1), "$$$ ");
    board->HighlightCell(8);
    EXPECT_EQ(board->CalculateIndexAfterUpOrDown(false), 13);
    EXPECT_EQ(board->CalculateIndexAfterUpOrDown(true), -1);
    // Two free cells at the same distance: the left one.
    board->HighlightCell(13);
    EXPECT_EQ(board->GetValidIndexNear(13), 13);
    EXPECT_EQ(board->CalculateIndexAfterUpOrDown(true), 2);
}

TEST_F(WordWheelViews, KeysWakeOnTheThirdTickAndTheVerdictTimesRunOnThroughAPause) {
    KeyboardView* keyboard = One<KeyboardView>();
    ASSERT_NE(keyboard, nullptr);
    keyboard->Show(KeyboardType::QWERTY, true);
    keyboard->EnableLetters({"B", "C"}, {"A"});
    auto keyState = [&](const std::string& letter) {
        for (auto& key : keyboard->_lettersQwerty) {
            if (key.Letter == letter) {
                return key.Button->State();
            }
        }
        return std::string();
    };
    EXPECT_EQ(keyState("D"), KeyboardView::DISABLED);
    EXPECT_EQ(keyState("A"), KeyboardView::DISABLED);
    EXPECT_EQ(keyState("E"), KeyboardView::VOWEL_NOT_SELECTABLE);
    keyboard->OnUpdate(16);
    keyboard->OnUpdate(16);
    EXPECT_NE(keyState("B"), KeyboardView::ACTIVE);
    keyboard->OnUpdate(16);
    EXPECT_EQ(keyState("B"), KeyboardView::ACTIVE);
    // One letter a turn: a second press before the verdict sends nothing.
    int sent = 0;
    keyboard->SetLetterSelectedInputHandler([&](const std::string&, int) { ++sent; });
    keyboard->OnButtonClick("B");
    keyboard->OnButtonClick("C");
    EXPECT_EQ(sent, 1);
    keyboard->PlaySelectedKeyTweens("B", 3, true, 1500, "There are 3 B's");
    EXPECT_EQ(keyboard->WaitBeforeComplete(), 4350);
    EXPECT_EQ(keyboard->WaitBeforeHide(), 4682);
    keyboard->OnResumeView(1.2);
    EXPECT_EQ(keyboard->WaitBeforeComplete(), 3150);
    EXPECT_EQ(keyboard->WaitBeforeHide(), 3482);
    keyboard->PlaySelectedKeyTweens("Z", 0, false, 0, "");
    EXPECT_EQ(keyboard->WaitBeforeComplete(), 2500);
    EXPECT_EQ(keyboard->WaitBeforeHide(), 2832);
}

// The turn dial: whole seconds on its label, a looping blip over the last five, silence at zero; while the game is
// paused a new time only changes the label, the dial standing still.
TEST_F(WordWheelViews, TheTurnDialBlipsOverItsLastSecondsAndStandsStillWhilePaused) {
    HUDView* hud = One<HUDView>();
    ASSERT_NE(hud, nullptr);
    hud->SetTime(7000, 10000);
    EXPECT_EQ(Text(hud->_time), "7");
    EXPECT_FALSE(SfxPlaying("sfx_timer_blip"));
    EXPECT_TRUE(hud->RadialTweenActive());
    EXPECT_NEAR(hud->_hudTimerFill->fillAmount, 0.7f, 1e-4f);
    hud->SetTime(5999, 10000);
    EXPECT_EQ(Text(hud->_time), "5");
    EXPECT_TRUE(SfxPlaying("sfx_timer_blip"));
    hud->SetTime(1000, 10000);
    EXPECT_EQ(Text(hud->_time), "1");
    EXPECT_TRUE(SfxPlaying("sfx_timer_blip"));
    hud->SetTime(999, 10000);
    EXPECT_EQ(Text(hud->_time), "0");
    EXPECT_FALSE(SfxPlaying("sfx_timer_blip"));

    hud->OnGamePaused(false, 30000);
    EXPECT_FALSE(hud->RadialTweenActive());
    hud->SetTime(4000, 10000);
    EXPECT_EQ(Text(hud->_time), "4");
    EXPECT_FALSE(hud->RadialTweenActive()) << "the dial waits for the game";
    EXPECT_FALSE(SfxPlaying("sfx_timer_blip")) << "no blip while paused";
    hud->OnGameResumed(false);
    hud->SetTime(3000, 10000);
    EXPECT_TRUE(hud->RadialTweenActive());
    EXPECT_TRUE(SfxPlaying("sfx_timer_blip"));
    hud->HideTimer();
    EXPECT_FALSE(SfxPlaying("sfx_timer_blip"));
}

TEST_F(WordWheelViews, ThePlayersOwnLayoutStandsInUnlessTheModelOverrides) {
    KeyboardView* keyboard = One<KeyboardView>();
    ContainerInterface::SetGameValueAsbool("_DynamicKeyboardMode", false);
    ContainerInterface::SetGameValueAsbool("_DefaultKeyboard", false);
    keyboard->Show(KeyboardType::QWERTY, false);
    EXPECT_EQ(keyboard->KeyBoardType(), KeyboardType::Alphabetical);
    keyboard->Show(KeyboardType::Vowel, false);
    EXPECT_EQ(keyboard->KeyBoardType(), KeyboardType::Alphabetical);
    keyboard->Show(KeyboardType::QWERTY, true);
    EXPECT_EQ(keyboard->KeyBoardType(), KeyboardType::QWERTY);
}

TEST_F(WordWheelViews, TurnButtonsComeInOneByOneAndTakeOnePressFromASecondOn) {
    TurnOptionsView* options = One<TurnOptionsView>();
    ASSERT_NE(options, nullptr);
    options->Show();
    Frames(1);
    int spins = 0;
    options->SetTurnOptionClickHandler(TurnOption::Spin, [&] { ++spins; });
    options->EnableTurnOptions({TurnOption::Spin, TurnOption::SolvePuzzle});
    for (int t = 0; t < 160; t += 16) {
        options->OnUpdate(16);
    }
    EXPECT_EQ(options->_buyVowelAnim->State(1), TurnOptionsView::BUTTON_INTRO);
    EXPECT_NE(options->_spinAnim->State(1), TurnOptionsView::BUTTON_INTRO);
    for (int t = 160; t < 992; t += 16) {
        options->OnUpdate(16);
    }
    EXPECT_EQ(options->_solveAnim->State(1), TurnOptionsView::BUTTON_INTRO);
    EXPECT_FALSE(options->_spinButton->interactable);
    options->OnUpdate(16);
    options->OnUpdate(16);
    EXPECT_TRUE(options->_spinButton->interactable);
    EXPECT_TRUE(options->_solveButton->interactable);
    EXPECT_FALSE(options->_buyVowelButton->interactable);
    options->OnButtonClick(int(TurnOption::Spin));
    options->OnButtonClick(int(TurnOption::Spin));
    EXPECT_EQ(spins, 1);
    EXPECT_EQ(options->_spinAnim->State(), TurnOptionsView::BUTTON_OUTRO_SELF);
    // A turn time of exactly 0 greys them all.
    options->EnableTurnOptions({TurnOption::Spin});
    options->SetTime(0, 10000);
    EXPECT_EQ(options->_buyVowelAnim->State(), TurnOptionsView::BUTTON_OUTRO);
    EXPECT_FALSE(options->_spinButton->interactable);
}

TEST_F(WordWheelViews, TheWheelTurnsThroughItsStepsAndSnapsOntoTheLandingWedge) {
    WheelView* wheel = One<WheelView>();
    ASSERT_NE(wheel, nullptr);
    wheel->Show(5);
    EXPECT_FLOAT_EQ(wheel->Angle(), -75);
    wheel->Spin(30, 3000, 11, false);
    for (int t = 0; t <= 3016; t += 16) {
        wheel->OnUpdate(16);
    }
    EXPECT_FLOAT_EQ(wheel->Angle(), -525);
    EXPECT_FALSE(wheel->IsSpinActive());
    wheel->CompleteSpin(11);
    EXPECT_FLOAT_EQ(wheel->Angle(), -165);
    EXPECT_EQ(wheel->_wheelAnimator->State(), WheelView::ANIM_LIGHTS_ALL_ON);
}

TEST_F(WordWheelViews, TheRoundPanelShowsGroupedAmountsAndCountsInTwoStepsAfterAQuickSolve) {
    ChangePuzzleModeView* panel = One<ChangePuzzleModeView>();
    ASSERT_NE(panel, nullptr);
    panel->HideResultPanel();
    EXPECT_EQ(panel->CurrentTransition(), ChangePuzzleModeView::Transition::None);
    panel->SetQuickSolveScore(1234, 500, 4000, 5734, true);
    EXPECT_EQ(Text(panel->_roundScore), "$1,234");
    EXPECT_EQ(Text(panel->_speedScore), "+500");
    EXPECT_EQ(Text(panel->_lettersLeftScore), "+4,000");
    EXPECT_EQ(Text(panel->_puzzleSolveMessage), "Puzzle solved!");
    EXPECT_EQ(panel->PartialScores(), (std::vector<int>{1234, 1734, 5734}));
    panel->ShowQuickSolveResultPanel();
    EXPECT_EQ(panel->CurrentTransition(), ChangePuzzleModeView::Transition::QuickSolve);
    // Its sequence counts at its two points; each count runs a second of frames.
    Frames(60 * 10);
    EXPECT_EQ(panel->PartialScoreIndex(), 2);
    EXPECT_EQ(Text(panel->_roundScore), "$5,734");
    panel->HideResultPanel();
    EXPECT_EQ(panel->CurrentTransition(), ChangePuzzleModeView::Transition::None);
}

// An early end plays the mode's own results sequence once: the classic one, 3 s in, only for a classic game.
TEST_F(WordWheelViews, AnEarlyEndPlaysOnlyItsModesResultsSequence) {
    EndScreen* end = One<EndScreen>();
    ASSERT_NE(end, nullptr);
    auto* report = dynamic_cast<Model::RotawordScoreReport*>(&runtime->GetScoreReport());
    ASSERT_NE(report, nullptr);
    struct Case {
        Model::GameModes mode;
        tivra::Ref<SequencePlayer> EndScreen::* own;
    };
    for (const Case& c : {Case{Model::GameModes::QuickSolve, &EndScreen::_quickSolveModeEndScreenSequence},
                          Case{Model::GameModes::TossUp, &EndScreen::_tossUpModeEndScreenSequence},
                          Case{Model::GameModes::Daily, &EndScreen::_dailyModeEndScreenSequence},
                          Case{Model::GameModes::Classic, &EndScreen::_classicModeEndScreenSequence}}) {
        SCOPED_TRACE(int(c.mode));
        for (SequencePlayer* s :
             {end->_classicModeEndScreenSequence.TryGet(), end->_quickSolveModeEndScreenSequence.TryGet(),
              end->_tossUpModeEndScreenSequence.TryGet(), end->_dailyModeEndScreenSequence.TryGet()}) {
            ASSERT_NE(s, nullptr);
            s->Stop();
        }
        report->GameMode = c.mode;
        report->TossUpRounds = 1;
        end->Display(EndOfGameEvent(GameEndType::ABORT, report, 0, false));
        EXPECT_EQ(Text(end->_endMessageTMP), "GAME OVER");
        SequencePlayer* own = (end->*c.own).TryGet();
        EXPECT_TRUE(own->IsPlaying());
        SequencePlayer* classic = end->_classicModeEndScreenSequence.TryGet();
        if (own != classic) {
            EXPECT_FALSE(classic->IsPlaying()) << "the classic results would pop in over the mode's";
        } else {
            EXPECT_GE(classic->Time(), 3.0f) << "past the puzzle message";
        }
    }
}

TEST_F(WordWheelViews, TheResultsReadTheModesSummaryAndOfferPlayAgainOnlyForTheTextOne) {
    EndScreen* end = One<EndScreen>();
    ASSERT_NE(end, nullptr);
    auto* report = dynamic_cast<Model::RotawordScoreReport*>(&runtime->GetScoreReport());
    ASSERT_NE(report, nullptr);
    report->GameMode = Model::GameModes::Classic;
    report->BaseScore(3500);
    report->BonusPuzzleScore(1000);
    report->SpeedScore(4200);
    report->OnScoreUpdate(3500 + 1000 + 4200);
    words->joinRecord["FRS"] = 1;
    end->Display(EndOfGameEvent(GameEndType::COMPLETE, report, 0, false));
    EXPECT_EQ(Text(end->_classicModeScoreSummary->_mainRoundScore), "3,500");
    EXPECT_EQ(Text(end->_classicModeScoreSummary->_bonusRoundScore), "1,000");
    EXPECT_EQ(Text(end->_classicModeScoreSummary->_timeBonus), "4,200");
    EXPECT_EQ(Text(end->_finalScore), "8,700");
    EXPECT_EQ(Text(end->_endMessageTMP), "GAME COMPLETE!") << "a game played to its end is not over";
    EXPECT_FALSE(end->_playAgainButton->Owner().ActiveSelf());

    report->GameMode = Model::GameModes::Daily;
    report->MainPuzzleSolved(true);
    report->BonusPuzzleSolved(true);
    end->Display(EndOfGameEvent(GameEndType::COMPLETE, report, 0, false));
    EXPECT_EQ(Text(end->_dailyModeScoreSummary->_mainRoundScore), "2000");
    EXPECT_EQ(Text(end->_dailyModeScoreSummary->_bonusRoundScore), "");
    EXPECT_EQ(Text(end->_finalScore), "2,000");
    auto daily = report->GetSubScores(false);
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(daily[0].description, "2 x 1000pts");

    report->GameMode = Model::GameModes::TossUp;
    report->TossUpRounds = 2;
    report->SetTossUpScore(0, 7500);
    report->SetTossUpScore(1, 0);
    words->joinRecord["FRS"] = "1";
    end->Display(EndOfGameEvent(GameEndType::COMPLETE, report, 0, false));
    ScoreSummaryTossUp* rounds = end->_tossUpModeScoreSummary.Get();
    EXPECT_EQ(Text(rounds->_roundScores[0]), "7,500");
    EXPECT_TRUE(rounds->_roundScores[1]->Owner().ActiveSelf());
    EXPECT_FALSE(rounds->_roundScores[2]->Owner().ActiveSelf());
    EXPECT_FALSE(rounds->_roundScoreMasks[2]->ActiveSelf());
    EXPECT_TRUE(end->_playAgainButton->Owner().ActiveSelf());

    // Skipping the results after an early end names the game complete and goes back to the host 3 s later.
    report->GameMode = Model::GameModes::Classic;
    end->Display(EndOfGameEvent(GameEndType::ABORT, report, 0, true));
    EXPECT_EQ(Text(end->_endMessageTMP), "GAME COMPLETE!");
    EXPECT_EQ(sdk->returns, 0);
    Frames(60 * 3 + 10);
    EXPECT_EQ(sdk->returns, 1);
}

// A skipped results window (a tournament's round) still stands for its 3 s before the return: its final score is
// the game's, and the classic rows stay hidden.
TEST_F(WordWheelViews, SkippedResultsShowTheGamesFinalScoreUntilTheReturn) {
    EndScreen* end = One<EndScreen>();
    ASSERT_NE(end, nullptr);
    auto* report = dynamic_cast<Model::RotawordScoreReport*>(&runtime->GetScoreReport());
    ASSERT_NE(report, nullptr);
    struct Case {
        Model::GameModes mode;
        int score;
        const char* shown;
    };
    for (const Case& c :
         {Case{Model::GameModes::Classic, 6750, "6,750"}, Case{Model::GameModes::QuickSolve, 14350, "14,350"}}) {
        report->GameMode = c.mode;
        report->OnScoreUpdate(c.score);
        end->Display(EndOfGameEvent(GameEndType::COMPLETE, report, 0, true));
        EXPECT_EQ(Text(end->_finalScore), c.shown) << int(c.mode);
    }
    EXPECT_FALSE(end->_classicModeScoreSummary->Owner().ActiveInHierarchy());
}

// The results' corner close takes both ways on away at once and, when its click has sounded, goes back to the
// host, once however often it is pressed.
TEST_F(WordWheelViews, TheResultsCloseHidesTheButtonsAndGoesBackToTheHostAfterItsClick) {
    EndScreen* end = One<EndScreen>();
    ASSERT_NE(end, nullptr);
    auto* report = dynamic_cast<Model::RotawordScoreReport*>(&runtime->GetScoreReport());
    ASSERT_NE(report, nullptr);
    report->GameMode = Model::GameModes::Classic;
    words->joinRecord["FRS"] = "1";
    end->Display(EndOfGameEvent(GameEndType::COMPLETE, report, 0, false));
    ASSERT_TRUE(end->closeButton);
    ASSERT_TRUE(end->_playAgainButton->Owner().ActiveSelf());
    end->closeButton->onClick.Raise();
    end->closeButton->onClick.Raise();
    EXPECT_FALSE(end->_playAgainButton->Owner().ActiveSelf());
    EXPECT_FALSE(end->_submitButton->Owner().ActiveSelf());
    EXPECT_EQ(sdk->returns, 0);
    Frames(60 * 2);
    EXPECT_EQ(sdk->returns, 1);
    Frames(60);
    EXPECT_EQ(sdk->returns, 1);
}

TEST_F(WordWheelViews, TheRulesPagesClampTheirPageAndStartTheGameOnceInGame) {
    auto* manager = One<HowToPlayPopupManager>();
    ASSERT_NE(manager, nullptr);
    int shown = 0, started = 0;
    manager->Initialize(0, [&] { ++shown; }, [] {}, [&] { ++started; });
    RotawordHowToPlayPopUp* popup = HowToPlayPopupManager::CurrentHowToPlayPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->_pages.size(), 4u);
    popup->DisplayPage(-1);
    EXPECT_EQ(popup->CurrentPageIndex(), 0);
    popup->DisplayPage(7);
    EXPECT_EQ(popup->CurrentPageIndex(), 3);
    HowToPlayPage* first = popup->_pages[0].Get();
    HowToPlayPage* last = popup->_pages[3].Get();
    EXPECT_FALSE(first->_previousPageButton->Owner().ActiveSelf());
    EXPECT_TRUE(first->_nextPageButton->Owner().ActiveSelf());
    EXPECT_FALSE(last->_nextPageButton->Owner().ActiveSelf());
    EXPECT_TRUE(last->_startGameButton->Owner().ActiveSelf());
    EXPECT_EQ(first->_progressPipParent->ChildCount(), 4u);
    EXPECT_FALSE(popup->TutorialWasOpened());
    popup->Display();
    EXPECT_TRUE(popup->TutorialWasOpened());
    EXPECT_EQ(shown, 1);
    // In game, closing starts the game once, and the start screen's callbacks are not run.
    int inGame = 0;
    popup->DisplayInGame([&] { ++inGame; });
    popup->Hide();
    EXPECT_EQ(inGame, 1);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(shown, 1);
    // A mode without a template makes nothing.
    manager->Initialize(4, [] {}, [] {}, [] {});
    EXPECT_EQ(HowToPlayPopupManager::CurrentHowToPlayPopup(), nullptr);
}

TEST_F(WordWheelViews, EveryRulesPagesTilesStandInsideItsPicture) {
    auto* manager = One<HowToPlayPopupManager>();
    ASSERT_NE(manager, nullptr);
    for (int mode = 0; mode < 4; ++mode) {
        manager->Initialize(mode, [] {}, [] {}, [] {});
        RotawordHowToPlayPopUp* popup = HowToPlayPopupManager::CurrentHowToPlayPopup();
        ASSERT_NE(popup, nullptr) << mode;
        for (const auto& ref : popup->_pages) {
            HowToPlayPage* page = ref.Get();
            tivra::SceneObject* picture = nullptr;
            for (size_t i = 0; i < page->Owner().ChildCount(); ++i) {
                if (page->Owner().Child(i)->Name() == "Picture") {
                    picture = page->Owner().Child(i);
                }
            }
            ASSERT_NE(picture, nullptr);
            const float half = picture->GetComponent<tivra::RectTransform>()->sizeDelta.x / 2;
            for (size_t i = 0; i < picture->ChildCount(); ++i) {
                const tivra::RectTransform* tile = picture->Child(i)->GetComponent<tivra::RectTransform>();
                if (picture->Child(i)->Name() != "Tile" || !tile) {
                    continue;
                }
                EXPECT_LE(std::abs(tile->anchoredPosition.x) + tile->sizeDelta.x / 2, half)
                    << "mode " << mode << ", " << page->Owner().Name();
            }
        }
    }
}

TEST_F(WordWheelViews, TheWaitPopupComesAfterASecondOfPausedSchedulerAndGoesOnResume) {
    LoadingScreenController loading;
    loading.Init();
    ASSERT_NE(loading._waitPopUp, nullptr);
    loading.OnPauseScheduler();
    loading.OnUpdate(999);
    EXPECT_FALSE(loading._waitPopUp->IsActive());
    loading.OnUpdate(1);
    EXPECT_TRUE(loading._waitPopUp->IsActive());
    loading.OnResumeScheduler();
    EXPECT_FALSE(loading._waitPopUp->IsActive());
}

// The round panel puts the message strip away while it shows; the strip's next message (the bonus round's "pick
// your letters", a toss-up round's verdict) is seen again.
TEST_F(WordWheelViews, AMessageAfterTheRoundPanelIsSeen) {
    ChangePuzzleModeView* panel = One<ChangePuzzleModeView>();
    HintAndMessageView* strip = One<HintAndMessageView>();
    ASSERT_TRUE(panel && strip);
    panel->ShowResultPanel();
    Frames(2);
    strip->SetMessage(Model::RotawordMessageType::BONUS_ROUND_STATE_MESSAGE, {});
    strip->ShowMessage();
    Frames(30);
    tivra::SceneObject& message = strip->_message->Owner();
    EXPECT_TRUE(message.ActiveInHierarchy());
    EXPECT_EQ(message.Parent()->GetComponent<tivra::CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(Text(strip->_message), "Please select 3 consonants and 1 vowel");
}

// The toss-up's SOLVE! comes in with a round's first letter and takes presses a second later; from then on each
// letter that lands keeps it pressable, so a press just as a letter shows counts. A new round waits its second again.
TEST_F(WordWheelViews, TheTossUpSolveButtonStaysPressableAsTheLettersLand) {
    TossUpTurnOptionsView* toss = One<TossUpTurnOptionsView>();
    ASSERT_NE(toss, nullptr);
    int presses = 0;
    toss->SetTurnOptionClickHandler([&] { ++presses; });
    toss->Show();
    auto letterLands = [&] {
        toss->SetTime(0, 2000);
        toss->EnableTurnOptions({TurnOption::SolvePuzzle});
    };
    toss->EnableTurnOptions({TurnOption::SolvePuzzle});
    toss->OnUpdate(500);
    EXPECT_FALSE(toss->_solveButton->interactable) << "the first letter's second";
    toss->OnUpdate(500);
    toss->OnUpdate(16);
    ASSERT_TRUE(toss->_solveButton->interactable);
    for (int letter = 0; letter < 3; ++letter) {
        letterLands();
        EXPECT_TRUE(toss->_solveButton->interactable) << "letter " << letter;
        toss->OnUpdate(16);
    }
    toss->OnSolveButtonClick();
    EXPECT_EQ(presses, 1);
    // Pressed: the round's clock running out leaves it dead, and the next round starts from its first letter.
    toss->SetTime(0, 30000);
    toss->DisableTurnOptions();
    toss->EnableTurnOptions({TurnOption::SolvePuzzle});
    EXPECT_FALSE(toss->_solveButton->interactable);
    toss->OnUpdate(500);
    letterLands();
    EXPECT_FALSE(toss->_solveButton->interactable) << "a letter before the button ever woke";
}

}  // namespace
}  // namespace RotawordTivra3Prime::Client
