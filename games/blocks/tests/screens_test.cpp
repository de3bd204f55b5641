#include <gtest/gtest.h>

#include <cctype>

#include "engine/core/format.h"
#include "engine/core/paths.h"

#include "engine/anim/animator.h"
#include "engine/gfx/display.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/blocks/model/score.h"
#include "games/blocks/scene/blocks_scene.h"
#include "games/blocks/screens/end_screen.h"
#include "games/blocks/screens/hud.h"
#include "games/blocks/screens/pause_popup.h"
#include "games/blocks/screens/settings_screen.h"
#include "games/blocks/screens/start_screen.h"
#include "games/blocks/tests/blocks_fixture.h"
#include "games/blocks/view/day_night.h"
#include "games/blocks/view/drag_speed.h"
#include "games/blocks/view/effects.h"
#include "games/blocks/view/game_board_view.h"
#include "games/blocks/view/game_model_host.h"
#include "games/blocks/view/haptics.h"
#include "games/blocks/view/palette.h"
#include "games/blocks/view/pieces_view.h"
#include "games/blocks/view/shard_particles.h"
#include "games/blocks/view/view_helpers.h"
#include "games/common/ui/fireworks.h"
#include "legacy/sound_manager.h"

namespace Tivra3PrimeTilepath {
namespace {

using Tivra3PrimeLegacy::EndOfGameAnimationStartEvent;
using Tivra3PrimeLegacy::GameEndType;

class ScreensTest : public testing::BlocksFixture {
protected:
    // The whole scene, as the loader builds it, without its stand-in player.
    void BuildScene() {
        // The theme's templates and sounds come from the build's bundles.
        tivra::Paths::SetBundleFolder(std::filesystem::path(TIVRA_BINARY_DIR) / "bundles");
        tivra::Instantiate([&] {
            BuildBlocksScene(*scene);
            return 0;
        });
        runtime = Tivra3PrimeLegacy::Tivra3Runtime::Find();
        start = scene->FindComponents<StartScreen>().front();
        pages = scene->FindComponents<HowToPlayPopUp>().front();
        end = scene->FindComponents<EndScreen>().front();
        start->onDisplayed = nullptr;
        pages->OnShow = [] {};
        end->onDisplayed = nullptr;
    }
    StartScreen* start = nullptr;
    HowToPlayPopUp* pages = nullptr;
    EndScreen* end = nullptr;
};

// The same scene laid out on a phone's screen every frame, for what needs the places things stand on it.
class LaidOutScreensTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        tivra::Display::SetSize(540, 1170);
        tivra::InterfaceSystem::Install();
    }
    void TearDown() override {
        tivra::InterfaceSystem::Uninstall();
        ScreensTest::TearDown();
    }
    static tivra::Vec2 Centre(tivra::SceneObject& object) {
        tivra::RectF r = object.GetComponent<tivra::RectTransform>()->ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

TEST_F(ScreensTest, ClosingTheFirstInstructionsGoesBackToTheStartScreen) {
    BuildScene();
    runtime->OnAssetsReady();
    EXPECT_TRUE(start->Owner().ActiveSelf());
    start->OnStartButton();  // a first-time player sees the pages instead
    EXPECT_TRUE(pages->Owner().ActiveSelf());
    EXPECT_FALSE(start->Owner().ActiveSelf());
    EXPECT_EQ(sdk->startRequests, 0);
    pages->Hide();
    EXPECT_TRUE(start->Owner().ActiveSelf());
    start->OnStartButton();  // now the pages have been seen
    EXPECT_EQ(sdk->startRequests, 1);
    // The screen fades to dark over 750 ms and takes no touch meanwhile.
    auto* fade = start->fadeUIImage->GetComponent<tivra::Image>();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->raycastTarget);
    Frames(20, 20);
    EXPECT_GT(fade->color.a, 0.4f);
    EXPECT_LT(fade->color.a, 0.7f);
    Frames(20, 20);
    EXPECT_FLOAT_EQ(fade->color.a, 1.0f);
}

TEST_F(ScreensTest, HowToPlayOnTheStartScreenShowsThePagesAndComesBack) {
    BuildScene();
    runtime->OnAssetsReady();
    HowToPlayPopUp::SetTutorialWasOpened(true);
    start->OnHowToPlayButton();
    EXPECT_TRUE(pages->Owner().ActiveSelf());
    EXPECT_FALSE(start->Owner().ActiveSelf());
    EXPECT_EQ(pages->currentPage, 0);
    pages->Hide();
    EXPECT_TRUE(start->Owner().ActiveSelf());
    EXPECT_EQ(sdk->startRequests, 0);
    // Once play is asked for, the button does nothing.
    start->OnStartButton();
    start->OnHowToPlayButton();
    EXPECT_FALSE(pages->Owner().ActiveSelf());
}

TEST_F(ScreensTest, OnTheSkipPathClosingTheInstructionsStartsPlay) {
    sdk->joinRecord["SKIPSTART"] = "0";
    sdk->joinRecord["SKIPRULES"] = "yes";  // no integer: counts as not 1
    BuildScene();
    runtime->OnAssetsReady();
    EXPECT_TRUE(pages->Owner().ActiveSelf());
    EXPECT_EQ(sdk->startRequests, 0);
    pages->Hide();
    EXPECT_EQ(sdk->startRequests, 1);
    sdk->AnswerStart();
    EXPECT_TRUE(runtime->GameStarted());
}

TEST_F(ScreensTest, SkipRulesOfOneStartsAtOnce) {
    sdk->joinRecord["SKIPSTART"] = 1;
    sdk->joinRecord["SKIPRULES"] = "1";
    BuildScene();
    runtime->OnAssetsReady();
    EXPECT_FALSE(pages->Owner().ActiveSelf());
    EXPECT_EQ(sdk->startRequests, 1);
}

TEST_F(ScreensTest, TurboPagesComeFirstAndHaveNoCloseButton) {
    sdk->joinRecord["HTP"] = "TURBO";
    BuildScene();
    pages->Show();
    EXPECT_EQ(pages->PageCount(), 6);
    // Both sets of pages count as seen, under the names players have them stored by.
    EXPECT_EQ(sdk->GetLocalStorage().GetInt("openedInstructionsTurbo", 0), 1);
    EXPECT_EQ(sdk->GetLocalStorage().GetInt("openedInstructions", 0), 1);
    EXPECT_TRUE(HowToPlayPopUp::TutorialWasOpened_Turbo());
    EXPECT_TRUE(HowToPlayPopUp::TutorialWasOpened());
    EXPECT_FALSE(pages->closeButtonShown);
    EXPECT_FALSE(pages->previousShown);
    EXPECT_TRUE(pages->nextShown);
    pages->Hide();
    pages->Show();
    EXPECT_EQ(pages->PageCount(), 2);  // the normal pages were seen with them
    pages->ShowNextPage();
    EXPECT_TRUE(pages->playShown);
    EXPECT_FALSE(pages->nextShown);
}

TEST_F(ScreensTest, PlayAgainOnlyWhereReentryIsAllowed) {
    BuildScene();
    runtime->OnAssetsReady();
    sdk->joinRecord["FRS"] = "1";
    sdk->joinRecord["flavor_fee"] = "2.50";
    sdk->AnswerStart();
    Start(Record({}));
    runtime->GetLifeCycle().EndGame(GameEndType::ABORT);
    Frames(5);
    ASSERT_TRUE(end->shown);
    EXPECT_FALSE(end->playAgainShown);

    tivra::Engine::Get().Reset();
    scene = &tivra::Engine::Get().Scenes().CreateScene("Game");
    sdk = Tivra3PrimeLegacy::testing::FakeSdk::Install();
    sdk->joinRecord["FRS"] = "1";
    sdk->joinRecord["flavor_fee"] = "2.50";
    sdk->reentryAllowed = true;
    BuildScene();
    Start(Record({}));
    runtime->GetLifeCycle().EndGame(GameEndType::ABORT);
    Frames(5);
    EXPECT_TRUE(end->playAgainShown);
    EXPECT_EQ(end->playAgainMessage, "$2.50");
}

// Play again asks the host for another entry with both buttons held; a host that refuses leaves both working.
TEST_F(ScreensTest, PlayAgainAsksTheHostAndARefusalGivesTheButtonsBack) {
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "accepted");
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Game");
        sdk = Tivra3PrimeLegacy::testing::FakeSdk::Install();
        sdk->joinRecord["FRS"] = "1";
        sdk->reentryAllowed = true;
        sdk->playAgainRefused = refused;
        BuildScene();
        Start(Record({}));
        runtime->GetLifeCycle().EndGame(GameEndType::ABORT);
        Frames(5);
        ASSERT_TRUE(end->playAgainShown);
        end->OnTap();
        end->OnClickPlayAgainButton();
        EXPECT_EQ(sdk->playAgainRequests, 1);
        EXPECT_FLOAT_EQ(tivra::Time::TimeScale(), 1.0f);
        EXPECT_EQ(end->submitInteractable, refused);
        EXPECT_EQ(end->playAgainInteractable, refused);
        // A second press while the host is at it asks nothing more.
        end->OnClickPlayAgainButton();
        EXPECT_EQ(sdk->playAgainRequests, refused ? 2 : 1);
    }
}

// A pause the player did not ask for counts its allowance down with the panel up and End Game away until the
// allowance is spent; one the player asked for offers End Game at once and keeps the panel whatever is left. The
// panel's settings take effect at once, and the close button pauses nothing before play or after its end.
TEST_F(ScreensTest, ThePauseCountsItsAllowanceDownAndOffersEndGameWhenItIsSpent) {
    BuildScene();
    auto* popup = scene->FindComponents<CloseConfirmationPopup>(true).front();
    auto* close = scene->FindComponents<CloseGameComponent>(true).front();
    close->OpenCloseConfirmationPopUp();
    EXPECT_FALSE(popup->shown) << "the close button before play";
    Start(Record({}));
    Frames(80);
    runtime->GetPauseHandler().Pause(false);
    ASSERT_TRUE(popup->shown);
    EXPECT_FALSE(popup->endEarlyShown);
    struct Case {
        int left;
        const char* title;
        bool panel, endEarly;
    };
    for (const Case& c :
         {Case{5000, "Game Paused\nResumes in 0:05", true, false},
          Case{1000, "Game Paused\nResumes in 0:01", true, false}, Case{999, "End Early?", false, true}}) {
        popup->OnPauseRemainingTimeUpdate(c.left);
        EXPECT_EQ(popup->title, c.title) << c.left;
        EXPECT_EQ(popup->panelShown, c.panel) << c.left;
        EXPECT_EQ(popup->endEarlyShown, c.endEarly) << c.left;
    }
    EXPECT_EQ(popup->message.substr(0, 33), "The game can no longer be paused.");
    popup->PressResume();
    EXPECT_FALSE(popup->shown);

    close->OpenCloseConfirmationPopUp();
    ASSERT_TRUE(popup->shown);
    EXPECT_TRUE(popup->endEarlyShown) << "a pause the player asked for";
    popup->OnPauseRemainingTimeUpdate(500);
    EXPECT_TRUE(popup->panelShown);
    // The panel inside stores what it is given at once and sounds its switches.
    auto* panel = scene->FindComponents<SettingsControlComponent>(true).front();
    panel->controls._dragSpeedSlider->SetValue(0.7f);
    EXPECT_FLOAT_EQ(DragSpeedSetting::Read(), 0.7f);
    panel->controls._soundToggle->SetIsOn(false);
    EXPECT_TRUE(Tivra3PrimeLegacy::SoundManager::GetSoundManager()->IsPlaying(
        "sfx_kz_ui_toggle_off", int(Tivra3PrimeLegacy::AudioChannel::Sfx)));
    EXPECT_FLOAT_EQ(panel->controls._soundSlider->Value(), 0.0f);

    popup->PressEndEarly();
    Frames(200);
    ASSERT_EQ(sdk->submissions.size(), 1u);
    EXPECT_TRUE(sdk->submissions[0].aborted);
    close->OpenCloseConfirmationPopUp();
    EXPECT_FALSE(popup->shown) << "the close button after the end";
}

// The start screen's settings keep a new drag speed only on Apply; vibration is kept as soon as it is switched,
// and Cancel does not take it back.
TEST_F(ScreensTest, TheSettingsKeepTheDragSpeedOnApplyAndVibrationAtOnce) {
    BuildScene();
    auto* settings = scene->FindComponents<SettingsScreen>(true).front();
    Haptics::SetLocalHapticsEnabled(false);
    settings->Display();
    ASSERT_FLOAT_EQ(settings->controls._dragSpeedSlider->Value(), 0.4f);
    settings->controls._dragSpeedSlider->SetValue(0.9f);
    settings->controls._hapticsToggle->SetIsOn(true);
    settings->OnCancel();
    EXPECT_FLOAT_EQ(DragSpeedSetting::Read(), 0.4f);
    EXPECT_FLOAT_EQ(settings->controls._dragSpeedSlider->Value(), 0.4f);
    EXPECT_TRUE(Haptics::LocalHapticsEnabled());

    settings->Display();
    settings->controls._dragSpeedToggle->SetIsOn(false);
    EXPECT_FLOAT_EQ(settings->controls._dragSpeedSlider->Value(), 0.0f);
    settings->OnApply();
    EXPECT_FLOAT_EQ(DragSpeedSetting::Read(), 0.0f);
    settings->Display();
    EXPECT_FALSE(settings->controls._dragSpeedToggle->IsOn());
}

TEST_F(ScreensTest, TheTenfoldSpeedEndsWithTheScreen) {
    BuildScene();
    Start(Record({}));
    runtime->GetLifeCycle().EndGame(GameEndType::ABORT);
    Frames(5);
    end->OnTap();
    EXPECT_FLOAT_EQ(tivra::Time::TimeScale(), 10.0f);
    tivra::Destroy(&end->Owner());
    Frame(16);
    EXPECT_FLOAT_EQ(tivra::Time::TimeScale(), 1.0f);
}

TEST_F(ScreensTest, SubmitSoundsAndEndsTheTenfoldSpeed) {
    BuildScene();
    Start(Record({}));
    runtime->GetLifeCycle().EndGame(GameEndType::ABORT);
    Frames(5);
    end->OnTap();
    ASSERT_FLOAT_EQ(tivra::Time::TimeScale(), 10.0f);
    end->PressSubmit();
    EXPECT_FLOAT_EQ(tivra::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Tivra3PrimeLegacy::SoundManager::GetSoundManager()->IsPlaying(
        "tp_sfx_ui_submit_score_appear", int(Tivra3PrimeLegacy::AudioChannel::Sfx)));
    EXPECT_FALSE(end->submitInteractable);
    // A tap after submit speeds nothing up again.
    end->OnTap();
    EXPECT_FLOAT_EQ(tivra::Time::TimeScale(), 1.0f);
}

TEST_F(ScreensTest, ANewBestIsMetWithConfettiAndAnOrdinaryEndIsNot) {
    for (float best : {0.0f, 1e6f}) {
        TearDown();
        SetUp();
        sdk->highScores.daily = sdk->highScores.lifetime = best;
        BuildScene();
        Start(Record({}));
        model = GameModelHost::SceneModel();
        Frames(70, 16);
        Place(1, 0, 0);
        runtime->GetLifeCycle().EndGame(GameEndType::COMPLETE);
        Frames(300, 20);
        ASSERT_TRUE(end->shown) << best;
        auto* confetti = scene->FindComponents<Tivra3PrimeCommon::Fireworks>().front();
        EXPECT_EQ(confetti->Pending() + confetti->Sparks() > 0, best == 0) << best;
    }
}

TEST_F(ScreensTest, TheTimeUpBannerHoldsTheEndOnlyWhileItPlays) {
    BuildScene();
    Start(Record({{"T", "1"}}));
    auto* banner = scene->FindComponents<TimesUpComponent>().front();
    EXPECT_TRUE(banner->IsPlaying());  // until the reason of the end is known
    int ms = 0;
    while (!end->shown && ms < 20000) {
        Frame(20);
        ms += 20;
    }
    ASSERT_TRUE(end->shown) << "the banner held the end screen for ever";
    EXPECT_FALSE(banner->IsPlaying());
    // 1000 ms intro, 1999 ms clock, then the banner and 1500 ms more.
    EXPECT_GE(ms, 3000 + 2000 + 1500);
    EXPECT_EQ(end->topIcon, 0);
}

TEST_F(ScreensTest, TheRulesPageOnCombosShowsTheFigureADoubleClearScores) {
    BuildScene();
    std::vector<std::string> figures;
    for (tivra::Label* label : pages->Owner().GetComponentsInChildren<tivra::Label>(true)) {
        const std::string& text = label->Text();
        if (text.size() > 1 && text[0] == '+' && std::isdigit(static_cast<unsigned char>(text[1]))) {
            figures.push_back(text);
        }
    }
    // Two lines cleared by one piece: the lines and the combo's bonus, whatever the piece adds itself.
    BlockPlacementScoreModel score;
    auto piece = std::make_shared<PieceModel>();
    piece->Cells = std::make_shared<const PieceCells>(PieceCells{{0, 0}});
    score.AddPiece(*piece, {1, 2}, CellStates(20), 0, 2);
    const ScoreMap& s = score.GetScore();
    const int twoLines = s.Get(ScoreTypes::StepLineScore) + s.Get(ScoreTypes::StepComboBonusScore);
    EXPECT_EQ(figures, std::vector<std::string>{"+" + std::to_string(twoLines)});
}

TEST_F(ScreensTest, AnUndoRepaintsEachCellInItsOwnColourNotAPreviews) {
    BuildScene();
    Start(Record({}));
    Frame(16);
    auto* view = scene->FindComponents<GameBoardView>().front();
    auto& board = *GameModelHost::SceneModel()->BPModel->BPModel;
    auto piece = board.CurrentPieces().front();
    ASSERT_TRUE(view->TryToSetPieceToTheBoard(*piece, 0, 0));
    Frame(16);
    // A preview over the cells the undo will empty and the cells it keeps.
    auto next = board.CurrentPieces().front();
    view->ShowPreviewCell(*next, 0, 5);
    runtime->Send(std::make_shared<UndoInputEvent>());
    Frame(16);
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            const CellModelState& c = view->Field()[size_t(x)][size_t(y)];
            const CellView& cell = *view->cells[size_t(x * 10 + y)];
            if (c.State == CellState::Busy) {
                EXPECT_EQ(cell.State, CellView::States::ActivateShortAnim) << x << "," << y;
                EXPECT_EQ(cell._activeState.r, CellView::ThemeColor(c.Color).r) << x << "," << y;
                EXPECT_EQ(cell._activeState.a, 1.0f) << x << "," << y;
            } else {
                EXPECT_EQ(cell.State, CellView::States::Deactivate) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(board.CurrentPieces().size(), 3u);
}

TEST_F(LaidOutScreensTest, ThePointsOfADropFlyFromTheCellThatLeadsLeftwardsFromThePiecesFirst) {
    BuildScene();
    Start(Record({}));
    Frame(16);
    auto* view = scene->FindComponents<GameBoardView>().front();
    auto& board = *GameModelHost::SceneModel()->BPModel->BPModel;
    testing::Recorder<UpdateLastPlacedPieceEvent> landed;
    landed.Listen(*runtime, EventConstants::UPDATE_LAST_PLACED_PIECE);
    auto centre = [&](int x, int y) { return Centre(view->cells[size_t(x * 10 + y)]->Owner()); };
    ASSERT_LT(centre(0, 0).x, centre(1, 0).x);
    ASSERT_LT(centre(0, 0).y, centre(0, 1).y);
    // Each shape's cells in their own order: a later cell takes over only when it lies further left and no lower,
    // so the upright S, (1,0) (1,1) (0,1) (0,2), flies from (0,1), not from its top cell (0,2). Each lands apart
    // from the others and completes no line.
    struct Case {
        int type;
        tivra::IVec2 at, from;
    };
    for (Case c : {Case{34, {0, 0}, {0, 1}}, Case{19, {3, 0}, {0, 2}}, Case{28, {6, 0}, {0, 1}},
                   Case{13, {0, 5}, {0, 1}}, Case{6, {4, 5}, {0, 0}}}) {
        board.SetNextPieces({c.type});
        auto piece = board.CurrentPieces().front();
        ASSERT_EQ(piece->PieceType, c.type);
        landed.seen.clear();
        ASSERT_TRUE(view->TryToSetPieceToTheBoard(*piece, c.at.x, c.at.y)) << c.type;
        ASSERT_EQ(landed.seen.size(), 1u) << c.type;
        const tivra::Vec2 expected = centre(c.at.x + c.from.x, c.at.y + c.from.y);
        EXPECT_NEAR(landed.seen[0].X, expected.x, 0.01f) << c.type;
        EXPECT_NEAR(landed.seen[0].Y, expected.y, 0.01f) << c.type;
        EXPECT_EQ(landed.seen[0].Color, piece->Color) << c.type;
        Frame(16);
    }
}

TEST_F(LaidOutScreensTest, ADropsPointsRiseFromThePieceAndAnUndoSendsThemBack) {
    BuildScene();
    Start(Record({}));
    Frame(16);
    auto* view = scene->FindComponents<GameBoardView>().front();
    auto& board = *GameModelHost::SceneModel()->BPModel->BPModel;
    auto* pool = scene->FindComponents<FloatingScorePoolComponent>().front();
    // The shown points: every pooled label that is up, with its text.
    auto shown = [&] {
        std::vector<std::string> texts;
        for (tivra::Label* label : pool->Owner().GetComponentsInChildren<tivra::Label>(true)) {
            if (label->Owner().ActiveInHierarchy()) {
                texts.push_back(label->Text());
            }
        }
        return texts;
    };
    EXPECT_TRUE(shown().empty());
    board.SetNextPieces({6});
    auto piece = board.CurrentPieces().front();
    ASSERT_TRUE(view->TryToSetPieceToTheBoard(*piece, 4, 4));
    Frame(16);
    const int step = GameModelHost::SceneModel()->BPModel->GetScoreByType(ScoreTypes::StepScore);
    ASSERT_GT(step, 0);
    EXPECT_EQ(shown(), std::vector<std::string>{"+" + std::to_string(step)});
    // It flies towards the score and is gone before it gets there.
    Frames(50, 16);
    EXPECT_TRUE(shown().empty());
    runtime->Send(std::make_shared<UndoInputEvent>());
    Frame(16);
    EXPECT_EQ(shown(), std::vector<std::string>{"-" + std::to_string(step)});
}

TEST_F(LaidOutScreensTest, APieceLetGoOntoTheBoardLandsWithASoftBuzzAndOneLetGoOffItWithNone) {
    BuildScene();
    Start(Record({}));
    Frames(90, 16);
    auto* view = scene->FindComponents<GameBoardView>().front();
    auto centre = [](tivra::SceneObject& object) { return Centre(object); };
    ASSERT_NE(centre(view->cells[0]->Owner()), centre(view->cells[55]->Owner()));
    using V = Tivra3PrimeAPI::Tivra3VibrationType;
    auto softs = [&] { return std::count(sdk->haptics.vibrations.begin(), sdk->haptics.vibrations.end(), V::Soft); };
    // Carries the first offered piece so that its first cell comes over board cell (x, y), or lets it go where it
    // was taken, and answers whether it was placed.
    auto carry = [&](bool toBoard, int x, int y) {
        PieceComponent* slot = nullptr;
        for (PieceComponent* s : scene->FindComponents<PieceComponent>()) {
            slot = !slot && s->Piece() ? s : slot;
        }
        EXPECT_NE(slot, nullptr);
        if (!slot) {
            return false;
        }
        const int placedBefore = GameModelHost::SceneModel()->BPModel->GetScoreByType(ScoreTypes::TotalPieceCollected);
        tivra::PointerEvent event;
        event.position = event.pressPosition = centre(slot->Owner());
        slot->OnBeginDrag(event);
        Frame(16);
        for (int i = 0; toBoard && i < 5; ++i) {
            const tivra::Vec2 at = centre(*slot->FirstCell());
            event.position += (centre(view->cells[size_t(x * 10 + y)]->Owner()) - at) / 1.4f;
            slot->OnDrag(event);
            Frame(16);
        }
        slot->OnEndDrag(event);
        Frames(3, 16);
        return GameModelHost::SceneModel()->BPModel->GetScoreByType(ScoreTypes::TotalPieceCollected) ==
               placedBefore + 1;
    };
    EXPECT_FALSE(carry(false, 0, 0));
    EXPECT_EQ(softs(), 0);
    EXPECT_TRUE(carry(true, 4, 4));
    EXPECT_EQ(softs(), 1);
}

TEST_F(LaidOutScreensTest, APauseInTheMiddleOfADragSendsThePieceBackWithADrop) {
    BuildScene();
    Start(Record({}));
    Frames(90, 16);
    auto* sounds = Tivra3PrimeLegacy::SoundManager::GetSoundManager();
    auto dropping = [&] {
        for (int i = 1; i <= 10; ++i) {
            const std::string name = tivra::Format("tp_sfx_piece_drop_{0}", i < 10 ? "0" + std::to_string(i) : "10");
            if (sounds->IsPlaying(name, int(Tivra3PrimeLegacy::AudioChannel::Sfx))) {
                return true;
            }
        }
        return false;
    };
    PieceComponent* slot = nullptr;
    for (PieceComponent* s : scene->FindComponents<PieceComponent>()) {
        slot = !slot && s->Piece() ? s : slot;
    }
    ASSERT_NE(slot, nullptr);
    const tivra::Vec2 home = slot->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition;
    tivra::PointerEvent event;
    event.position = event.pressPosition = Centre(slot->Owner());
    slot->OnBeginDrag(event);
    event.position += tivra::Vec2(0, 120);
    slot->OnDrag(event);
    Frame(16);
    ASSERT_TRUE(slot->Dragging());
    EXPECT_FALSE(dropping());
    runtime->GetPauseHandler().Pause(true);
    Frame(16);
    EXPECT_FALSE(slot->Dragging());
    EXPECT_TRUE(dropping());
    EXPECT_EQ(slot->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition, home);
    EXPECT_TRUE(slot->Piece() != nullptr);
}

TEST_F(LaidOutScreensTest, APieceHeldOverTheBoardWhenTheTimeRunsOutIsPlaced) {
    BuildScene();
    Start(Record({{"T", "5"}}));
    Frames(90, 16);
    auto* view = scene->FindComponents<GameBoardView>().front();
    PieceComponent* slot = nullptr;
    for (PieceComponent* s : scene->FindComponents<PieceComponent>()) {
        slot = !slot && s->Piece() ? s : slot;
    }
    ASSERT_NE(slot, nullptr);
    const int pieceId = slot->Piece()->PieceId;
    tivra::PointerEvent event;
    event.position = event.pressPosition = Centre(slot->Owner());
    slot->OnBeginDrag(event);
    Frame(16);
    for (int i = 0; i < 5; ++i) {
        event.position += (Centre(view->cells[44]->Owner()) - Centre(*slot->FirstCell())) / 1.4f;
        slot->OnDrag(event);
        Frame(16);
    }
    ASSERT_TRUE(slot->Dragging());
    while (sdk->submissions.empty() && runtime->GetScheduler().GetCurrentTime() < 20000) {
        Frame(16);
    }
    ASSERT_EQ(sdk->submissions.size(), 1u);
    EXPECT_EQ(GameModelHost::SceneModel()->BPModel->GetScoreByType(ScoreTypes::TotalPieceCollected), 1);
    EXPECT_GT(sdk->submissions[0].score, 0);
    Frames(10, 16);
    EXPECT_FALSE(slot->Dragging());
    EXPECT_TRUE(!slot->Piece() || slot->Piece()->PieceId != pieceId);
}

TEST_F(ScreensTest, ComboAndStreakMessagesAndFloatingPoints) {
    std::vector<MessageData> streaks = {{2, "a"}, {3, "b"}, {5, "c"}};
    EXPECT_EQ(CollectedLinesViewController::Streak(streaks, 12)->Message, "c");
    EXPECT_EQ(CollectedLinesViewController::Streak(streaks, 4)->Message, "b");
    EXPECT_EQ(CollectedLinesViewController::Streak(streaks, 1), nullptr);
    EXPECT_EQ(CollectedLinesViewController::Streak({}, 5), nullptr);
    EXPECT_EQ(CollectedLinesViewController::Combo({{2, "x"}}, 2)->Message, "x");
    EXPECT_EQ(CollectedLinesViewController::Combo({{2, "x"}}, 3), nullptr);
    EXPECT_EQ(CollectedLinesViewController::GetStreakSoundId(2), "tp_sfx_celebrate_streak_1");
    EXPECT_EQ(CollectedLinesViewController::GetStreakSoundId(12), "tp_sfx_celebrate_streak_8");
    EXPECT_EQ(CollectedLinesViewController::GetStreakSoundId(1), "");
    EXPECT_EQ(FloatingScorePoolComponent::FloatingText(1250), "+1,250");
    EXPECT_EQ(FloatingScorePoolComponent::FloatingText(-1250), "-1,250");
    EXPECT_EQ(FloatingScorePoolComponent::FloatingText(0), "0");
}

TEST_F(ScreensTest, AMoveTweenGoesInAStraightLineAndEndsExactlyOnItsPoint) {
    // An interface object moves its anchored position; half the time is half the way, not eased.
    tivra::Ui screen = tivra::Ui::Screen(*scene);
    tivra::Ui points = screen.Child("Points");
    points.At({0.5f, 0.5f}, {0, 0}, {40, 40});
    auto* mover = points.Object()->AddComponent<MoveTweenComponent>();
    auto* rect = points.Object()->GetComponent<tivra::RectTransform>();
    mover->MoveFromPositionToPosition({100, 200, 0}, {300, 800, 0}, 750);
    const tivra::Vec2 from = rect->anchoredPosition;
    Frames(25, 15);
    const tivra::Vec2 half = rect->anchoredPosition;
    Frames(30, 15);
    const tivra::Vec2 to = rect->anchoredPosition;
    EXPECT_GT(glm::length(to - from), 100.0f);
    EXPECT_NEAR(half.x, (from.x + to.x) / 2, 1.0f);
    EXPECT_NEAR(half.y, (from.y + to.y) / 2, 1.0f);
    mover->MoveToPosition({300, 800, 0}, 0);
    Frames(1);
    EXPECT_EQ(rect->anchoredPosition, to);

    // Any other object moves by its world position and ends exactly there.
    tivra::SceneObject* ball = scene->CreateObject("Ball");
    ball->AddComponent<MoveTweenComponent>()->MoveFromPositionToPosition({0, 0, 0}, {4, 2, 0}, 500);
    Frames(40, 15);
    EXPECT_EQ(ball->Position(), tivra::Vec3(4, 2, 0));
}

TEST_F(ScreensTest, IconsByGameLength) {
    for (auto [ms, icon] : std::initializer_list<std::pair<int, int>>{
             {34999, 0}, {35000, 1}, {84999, 1}, {85000, 2}, {139999, 2}, {140000, 3}}) {
        EXPECT_EQ(EndScreen::CalculateIconIndex(ms), icon) << ms;
    }
    EXPECT_EQ(EndScreen::SetLabelTextAndValue("Blocks Placed", 2), "Blocks Placed (2)");
    EXPECT_EQ(EndScreen::SetLabelTextAndValue("Lines Cleared", 0), "Lines Cleared");
    EXPECT_EQ(EndScreen::FormatScoreValue(1234567), "1,234,567");
}

TEST_F(ScreensTest, TheSkyTurnsToNightOverTheGameAndHoldsOnlyForAnIntentionalPause) {
    // A 45-second game starts a third of the way into the day; a three-minute one at full day.
    for (auto [t, startsAt] : {std::pair{"45", 1.0f / 3.0f}, std::pair{"180", 0.0f}}) {
        TearDown();
        SetUp();
        BuildScene();
        auto* sky = scene->FindComponents<DayNightBackground>().front();
        Frames(3);
        EXPECT_EQ(sky->Night(), 0.0f);  // no cycle before play
        Start(Record({{"T", t}}));
        Frames(60);
        auto& animator = *sky->GetComponent<tivra::Animator>();
        EXPECT_EQ(animator.CurrentState(DayNightBackground::kLayer), DayNightBackground::kState) << t;
        EXPECT_NEAR(animator.NormalizedTime(DayNightBackground::kLayer), startsAt, 0.01f) << t;
        EXPECT_EQ(animator.speed, 1.0f) << t;
        // The board and the tray's shelf darken in step with the sky.
        auto& gameplay = *scene->FindComponents<GameplayViewComponent>().front()->_animator;
        EXPECT_EQ(gameplay.CurrentState(DayNightClips::kGameplayLayer), DayNightClips::kGameplayState) << t;
        EXPECT_NEAR(gameplay.NormalizedTime(DayNightClips::kGameplayLayer), startsAt, 0.01f) << t;
        EXPECT_EQ(gameplay.speed, 1.0f) << t;
        auto& tray = *scene->FindComponents<PiecesPanel>().front()->_animator;
        EXPECT_EQ(tray.CurrentState(0), DayNightClips::kPiecesState) << t;
        EXPECT_NEAR(tray.NormalizedTime(0), startsAt, 0.01f) << t;
        EXPECT_EQ(tray.speed, 1.0f) << t;
        // A cell that turns into a gold tile shows its mark at the sky's hour, however long it was hidden.
        Frames(120);
        CellView* cell = scene->FindComponents<GameBoardView>().front()->cells.front().TryGet();
        cell->UpdateState(CellView::States::Deactivate, CellType::BonusType);
        auto& mark = *cell->x2DayNightAnimators.front();
        ASSERT_TRUE(mark.Owner().ActiveInHierarchy()) << t;
        EXPECT_NEAR(mark.NormalizedTime(0), animator.NormalizedTime(DayNightBackground::kLayer), 0.001f) << t;
        EXPECT_GT(mark.NormalizedTime(0), startsAt) << t;
        cell->UpdateState(CellView::States::Deactivate, CellType::Base);
        EXPECT_FALSE(mark.Owner().ActiveInHierarchy()) << t;
    }
    auto* sky = scene->FindComponents<DayNightBackground>().front();
    auto& animator = *sky->GetComponent<tivra::Animator>();
    auto& pauses = runtime->GetPauseHandler();
    pauses.Pause(false);
    EXPECT_EQ(animator.speed, 1.0f);
    pauses.Resume(false);
    pauses.Pause(true);
    EXPECT_EQ(animator.speed, 0.0f);
    const float held = animator.NormalizedTime(DayNightBackground::kLayer);
    Frames(30);
    EXPECT_EQ(animator.NormalizedTime(DayNightBackground::kLayer), held);
    pauses.Resume(true);
    EXPECT_EQ(animator.speed, 1.0f);
    // The board went on through the pause and rejoins the sky as it ends.
    auto& gameplay = *scene->FindComponents<GameplayViewComponent>().front()->_animator;
    EXPECT_NEAR(gameplay.NormalizedTime(DayNightClips::kGameplayLayer), held, 0.001f);
    Frames(60);
    EXPECT_GT(animator.NormalizedTime(DayNightBackground::kLayer), held);
    EXPECT_GT(sky->Night(), 0.0f);
}

TEST_F(ScreensTest, ClockTexts) {
    for (auto [ms, text] : std::initializer_list<std::pair<int, const char*>>{
             {180000, "03:00"}, {1000, "00:01"}, {999, "00:00"}, {59999, "00:59"}, {3660000, "01:00"}}) {
        EXPECT_EQ(HUDViewComponent::FormatTime(ms), text) << ms;
    }
}

// The last half minute is felt: once at 31 s, then every second from 11 s, harder at 6 and 3, and nothing at 0
// or when the player switched vibration off.
TEST_F(ScreensTest, TheClocksLastSecondsVibrateHarderAsTheyRunOut) {
    using V = Tivra3PrimeAPI::Tivra3VibrationType;
    MakeGame();
    for (bool on : {true, false}) {
        Haptics::SetLocalHapticsEnabled(on);
        sdk->haptics.vibrations.clear();
        auto* clock = scene->CreateObject("Clock")->AddComponent<HapticTimeControllerComponent>();
        for (float seconds : {40.0f, 31.0f, 30.0f, 12.0f, 11.0f, 7.0f, 6.0f, 4.0f, 3.0f, 0.0f}) {
            clock->CheckTimeLeft(seconds);
        }
        const std::vector<V> felt = {V::Soft, V::Soft, V::Soft, V::Light, V::Light, V::Heavy};
        EXPECT_EQ(sdk->haptics.vibrations, on ? felt : std::vector<V>{}) << on;
    }
}

TEST_F(ScreensTest, TheDragSpeedIsStoredInvariantlyAndBadTextFallsBack) {
    MakeGame();
    EXPECT_FLOAT_EQ(DragSpeedSetting::Read(), 0.4f);
    DragSpeedSetting::Store(0.75f);
    EXPECT_EQ(sdk->storage.strings["BP_drag_speed"], "0.75");
    EXPECT_FLOAT_EQ(DragSpeedSetting::Read(), 0.75f);
    sdk->storage.strings["BP_drag_speed"] = "0,75";
    EXPECT_FLOAT_EQ(DragSpeedSetting::Read(), 0.4f);
    sdk->storage.failing = true;
    EXPECT_FLOAT_EQ(DragSpeedSetting::Read(), 0.0f);
}

TEST_F(ScreensTest, DestroyedViewsLeaveTheEventHub) {
    BuildScene();
    Start(Record({}));
    auto* hud = scene->FindComponents<HUDViewComponent>().front();
    EXPECT_TRUE(runtime->GetEventHub().HasEventListener(EventConstants::INTRO_COMPLETE));
    tivra::Destroy(&hud->Owner());
    Frame(16);
    EXPECT_FALSE(runtime->GetEventHub().HasEventListener(EventConstants::INTRO_COMPLETE));
    // Clock ticks and the end still go out without reaching the destroyed views.
    Frames(200, 20);
    runtime->GetLifeCycle().EndGame(GameEndType::COMPLETE);
    EXPECT_EQ(sdk->submissions.size(), 1u);
}

}  // namespace
}  // namespace Tivra3PrimeTilepath

namespace Tivra3PrimeTilepath {
namespace {

TEST_F(ScreensTest, TheClocksSmallestThresholdReachedWithinATickApplies) {
    auto* w = scene->CreateObject("Clock")->AddComponent<TimesWarningComponent>();
    std::vector<std::string> log;
    auto say = [&log](const std::string& what) { return [&log, what] { log.push_back(what); }; };
    w->ResetToDefaultAction = {say("default")};
    w->_timeStates.emplace_back(10000, TimesWarningComponent::Actions{say("on10")},
                                TimesWarningComponent::Actions{say("off10")});
    w->_timeStates.emplace_back(30000, TimesWarningComponent::Actions{say("on30")},
                                TimesWarningComponent::Actions{say("off30")});
    auto tick = [&](int ms) {
        log.clear();
        w->OnClockTick(ms);
        return log;
    };
    using L = std::vector<std::string>;
    EXPECT_EQ(tick(31000), L{"default"});
    EXPECT_EQ(tick(30000), L{"on30"});
    EXPECT_EQ(tick(29000), L{});
    EXPECT_EQ(tick(10000), L({"on10", "off30"}));
    // A time tile lifts the clock over 10 s: that state goes and the default comes back.
    EXPECT_EQ(tick(14000), L({"off10", "default"}));
    EXPECT_EQ(tick(10000), L{"on10"});
    // A jump of more than a tick past a threshold does not switch it on.
    auto* j = scene->CreateObject("Jump")->AddComponent<TimesWarningComponent>();
    j->_timeStates.emplace_back(10000, TimesWarningComponent::Actions{say("on10")});
    j->ResetToDefaultAction = {say("default")};
    log.clear();
    j->OnClockTick(12000);
    j->OnClockTick(8000);
    EXPECT_EQ(log, L({"default", "default"}));
}

}  // namespace
}  // namespace Tivra3PrimeTilepath

namespace Tivra3PrimeTilepath {
namespace {

int SlotsShowing(tivra::Scene& scene) {
    int n = 0;
    for (PieceComponent* slot : scene.FindComponents<PieceComponent>()) {
        n += slot->Piece() != nullptr;
    }
    return n;
}

TEST_F(ScreensTest, TheFirstPiecesComeOneByOneAndLaterSetsTogether) {
    BuildScene();
    Start(Record({}));
    model = GameModelHost::SceneModel();
    // The first set: at 0, 500 and 1000 ms of engine time.
    Frame(16);
    EXPECT_EQ(SlotsShowing(*scene), 1);
    Frames(31, 16);
    EXPECT_EQ(SlotsShowing(*scene), 2);
    Frames(32, 16);
    EXPECT_EQ(SlotsShowing(*scene), 3);
    // Placing all three brings the next set 50 ms later, all at once.
    auto& board = *GameModelHost::SceneModel()->BPModel->BPModel;
    for (int i = 0; i < 3; ++i) {
        Place(1, i, 9);  // one-cell pieces along the top row
    }
    EXPECT_EQ(SlotsShowing(*scene), 0);
    Frames(4, 16);
    EXPECT_EQ(SlotsShowing(*scene), 3);
    EXPECT_EQ(board.CurrentPieces().size(), 3u);
}

TEST_F(ScreensTest, ClearedCellsExplodeOneAfterAnotherAndANewUpdateFinishesThem) {
    BuildScene();
    Start(Record({}));
    model = GameModelHost::SceneModel();
    Frames(70, 16);
    auto* view = scene->FindComponents<GameBoardView>().front();
    // A row and a column but one cell each; a single cell completes both.
    for (int x = 0; x < 9; ++x) {
        Place(1, x, 0);
    }
    for (int y = 1; y < 10; ++y) {
        Place(1, 9, y);
    }
    Frames(60, 16);
    EXPECT_EQ(view->PendingExplosions(), 0u);
    Place(1, 9, 0);
    // 19 cells, the crossing one twice, each 33 ms after the one before.
    EXPECT_EQ(view->PendingExplosions(), 20u);
    Frame(33 * 5);
    EXPECT_EQ(view->PendingExplosions(), 15u);
    // Each exploded cell throws its shards, which die away.
    auto* shards = scene->FindComponents<ShardParticles>().front();
    EXPECT_GE(shards->Count(), 5u * size_t(shards->shardsPerCell));
    // A placement before the last one fires finishes them all at once.
    Place(1, 5, 5);
    EXPECT_EQ(view->PendingExplosions(), 0u);
    EXPECT_EQ(view->cells[size_t(0 * 10 + 0)]->State, CellView::States::Deactivate);
    Frames(60, 16);
    EXPECT_EQ(shards->Count(), 0u);
}

TEST_F(ScreensTest, ClearMessagesGoOneAndAHalfSecondsAfterTheClearThatShowedThem) {
    BuildScene();
    Start(Record({}));
    Frames(70, 16);
    auto* messages = scene->FindComponents<CollectedLinesViewController>().front();
    // One line alone is no combo and shows nothing.
    runtime->DispatchEvent(CollectedLinesEvent({11}, {}, 0, 0, 0, 0));
    EXPECT_FALSE(messages->Owner().ActiveSelf());
    runtime->DispatchEvent(CollectedLinesEvent({11, 12}, {}, 0, 0, 0, 0));
    EXPECT_TRUE(messages->Owner().ActiveSelf());
    EXPECT_TRUE(messages->_comboObject->ActiveSelf());
    EXPECT_FALSE(messages->_streakObject->ActiveSelf());
    Frames(50, 20);  // 1000 ms
    runtime->DispatchEvent(CollectedLinesEvent({11, 12, 13}, {}, 3, 0, 0, 0));
    EXPECT_TRUE(messages->_streakObject->ActiveSelf());
    Frames(30, 20);  // 1600 ms after the first clear: the later one does not keep it up
    EXPECT_FALSE(messages->Owner().ActiveSelf());
}

TEST_F(ScreensTest, WithNoMoveLeftTheEndScreenWaitsForTheFall) {
    BuildScene();
    Start(Record({}));
    model = GameModelHost::SceneModel();
    Frames(70, 16);
    auto* view = scene->FindComponents<GameBoardView>().front();
    tivra::SceneObject* noMoves =
        scene->FindComponents<OutOfMoveComponentController>().front()->Owner().Find("NoMoves");
    ASSERT_NE(noMoves, nullptr);
    EXPECT_FALSE(noMoves->ActiveSelf());
    runtime->DispatchEvent(BaseGameEvent(EventConstants::OUT_OF_MOVE));
    EXPECT_TRUE(view->IsPlaying());
    EXPECT_TRUE(noMoves->ActiveSelf());  // the play area says why the game ends
    int ms = 0;
    while (view->IsPlaying() && ms < 10000) {
        Frame(16);
        ms += 16;
    }
    EXPECT_FALSE(view->IsPlaying());
    EXPECT_GE(ms, 2600);
    EXPECT_EQ(view->cells.front()->State, CellView::States::Disappear);
}

}  // namespace
}  // namespace Tivra3PrimeTilepath
