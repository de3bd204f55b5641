// The board swap row: which board is in front, a numbered button for each board, and the single
// next-board button that may stand in their place.

#include "engine/core/format.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/ui/board_swap_buttons.h"
#include "games/bingo/ui/board_swipe.h"
#include "games/bingo/ui/input_forwarder.h"
#include "games/bingo/ui/screen_style.h"
#include "games/bingo/ui/tutorial_popup.h"
#include "games/bingo/world/bingo_world.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

using namespace Style;

void BingoScreens::BuildBoardSwap(Ui g, BingoScreens* screens) {
    // The board swap row: which board is in front, and a numbered button for each board.
    Ui swap = g.Child("BoardSwap");
    screens->swapRow = Ref(swap.Object());
    swap.At({0.5f, 1}, {0, -366}, {520, 56});
    screens->boardCaption = TextLabel(swap.Child("Caption").At({0, 0.5f}, {12, 0}, {240, 30}), "Label", "", 20, kCream,
                                      tivra::TextAlign::Left);
    screens->boardCaption->style.family = "League Spartan";
    screens->boardCaptionGroup = Ref(screens->boardCaption->Owner().AddComponent<tivra::CanvasGroup>());
    Ui swapRow = swap.Child("Buttons");
    swapRow.At({1, 0.5f}, {-4, 0}, {228, 56});
    swapRow.Row({.gap = BoardSwapContainer::kAuthoredGap, .padding = 0, .stretch = false});
    auto container = swap.Add<BoardSwapContainer>();
    screens->boardSwap = container;
    for (int i = 0; i < 3; ++i) {
        Ref<tivra::Button> button = FaceButton(swapRow, "Board" + std::to_string(i + 1), {0.5f, 0.5f}, {0, 0}, {64, 56},
                                               SecondaryLook(), std::to_string(i + 1), 28, kCream);
        button->greyWhenDisabled = false;
        auto option = Ui(&button->Owner()).Add<BoardSwapOptionButton>();
        option->ButtonComp = button;
        option->buttonFace = Ref(button->Owner().GetComponent<tivra::RoundedBox>());
        option->LabelText = Ref(button->Owner().Find("Label")->GetComponent<tivra::Label>());
        option->UnselectedImage = SecondaryLook();
        option->SelectedImage = PrimaryLook();
        option->SelectedImage.radius = option->UnselectedImage.radius;
        // The touch area reaches half-way into the gaps and a little above and below the face.
        option->InputCatcher = Ui(&button->Owner()).Child("TouchArea").Add<InputCatcher>();
        option->SetRaycastPadding({9, 6, 9, 6});
        button->onClick.Add(screens, [option] {
            if (option->OnButtonClicked) {
                option->OnButtonClicked(option->BoardIndex());
            }
        });
        container->_boardSwapButtons.push_back(option);
    }
    container->_layoutGroup = Ref(swapRow.Object());
    // The single button the scene may show in place of the numbered ones: the boards in miniature, the one in front
    // raised in its colour; a press brings the next board.
    {
        Ref<tivra::Button> next =
            FaceButton(swap, "NextBoard", {1, 0.5f}, {-4, 0}, {228, 56}, SecondaryLook(), "", 20, kCream);
        next->label = "Next board";
        auto single = Ui(&next->Owner()).Add<BoardSwapButton>();
        single->ButtonComp = next;
        Ui minis = Ui(&next->Owner()).Child("Boards");
        minis.At({0, 0.5f}, {12, 0}, {92, 44});
        for (int i = 0; i < 3; ++i) {
            Ui mini = minis.Child("Board" + std::to_string(i + 1));
            mini.At({0, 0.5f}, {4 + float(i) * 22, 0}, {40, 40});
            Box(mini, {.top = Color::Hex(0xfff6e0), .bottom = Color::Hex(0xe8d6b0), .radius = 8, .shadow = true},
                false);
            Ui picture = mini.Child("Picture");
            picture.Fill(4);
            Box(picture, {.top = Color::White(), .bottom = Color(0.85f, 0.85f, 0.85f, 1), .radius = 5}, false);
            single->_boardCards.emplace_back(mini.Object());
        }
        single->LabelText = TextLabel(Ui(&next->Owner()).Child("Caption").At({1, 0.5f}, {-46, 0}, {100, 30}), "Label",
                                      "", 20, kCream, tivra::TextAlign::Right);
        single->LabelText->style.family = "League Spartan";
        for (int i = 1; i <= 3; ++i) {
            single->nameStrings.push_back(tivra::Format(screens->Text("board_name"), i));
        }
        Ui arrows = Ui(&next->Owner()).Child("Arrows");
        arrows.At({1, 0.5f}, {-10, 0}, {30, 30});
        arrows.Rect().pivot = {0.5f, 0.5f};
        single->IconAnim = Ref(arrows.Object());
        single->_2ArrowObject =
            Ref(&TextLabel(arrows.Child("Two"), "Label", "↔", 24, kGold, tivra::TextAlign::Center)->Owner());
        single->_3ArrowObject =
            Ref(&TextLabel(arrows.Child("Three"), "Label", "»", 26, kGold, tivra::TextAlign::Center)->Owner());
        container->_boardSwapButton = single;
        next->Owner().SetActive(false);
    }
    container->boardPalette = [screens](int board) {
        BingoWorld* w = screens->World();
        const GameTuning& tuning = w && w->currentGame ? w->currentGame->Tuning() : ShippedGameTuning();
        return tuning.GetBoardPalette(board);
    };
    // A board's button, or the next-board button, asks through the interface's hub: a running combo hurries to its
    // end, a first-time popup still standing closes, and the swipe does the move.
    container->onNextBoardClicked = [screens] { screens->uiDelegates.EmitNextBoardButtonClicked(false); };
    container->onBoardButtonClicked = [screens](int index) { screens->uiDelegates.EmitBoardButtonClicked(index); };
    swap.Object()->SetActive(false);
}

}  // namespace Tivra3PrimeLoteria
