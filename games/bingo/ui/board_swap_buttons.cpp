#include "games/bingo/ui/board_swap_buttons.h"

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "games/bingo/ui/input_forwarder.h"

namespace Tivra3PrimeLoteria {

void BoardSwapOptionButton::SetData(int boardIndex) {
    _boardIndex = boardIndex;
    if (tivra::Label* label = LabelText.TryGet()) {
        label->SetText(std::to_string(boardIndex + 1));
    }
    if (tivra::Button* button = ButtonComp.TryGet()) {
        button->label = "Board " + std::to_string(boardIndex + 1);
    }
    _defaultRaycastPadding = RaycastPadding();
}

// The catcher stretches over its button's rectangle and past it by the padding.
void BoardSwapOptionButton::SetRaycastPadding(tivra::Vec4 padding) {
    raycastPadding = padding;
    if (tivra::Graphic* area = InputCatcher.TryGet()) {
        area->Transform()->Stretch(-padding.x, -padding.y, -padding.z, -padding.w);
    }
}

void BoardSwapOptionButton::OnBoardSelected(int selectedBoardIndex) {
    const bool selected = selectedBoardIndex == _boardIndex;
    if (tivra::Button* button = ButtonComp.TryGet()) {
        button->interactable = !selected;
    }
    if (tivra::Graphic* area = InputCatcher.TryGet()) {
        area->raycastTarget = !selected;
        tivra::Vec4 padding = _defaultRaycastPadding;
        if ((selectedBoardIndex == 2 && _boardIndex == 1) || (selectedBoardIndex == 0 && _boardIndex == 2)) {
            padding.z = 0;
        }
        if ((selectedBoardIndex == 2 && _boardIndex == 0) || (selectedBoardIndex == 0 && _boardIndex == 1)) {
            padding.x = 0;
        }
        SetRaycastPadding(padding);
    }
    _currentAnim.Kill();
    if (tivra::RoundedBox* face = buttonFace.TryGet()) {
        face->look = selected ? SelectedImage : UnselectedImage;
    }
    _currentAnim = tivra::ScaleTo(&Owner(), tivra::Vec3(selected ? 0.95f : 1.0f), 0.2f).SetEase(tivra::Ease::OutCubic);
}

void BoardSwapContainer::Populate(int boardsAmount) {
    _boardsAmount = boardsAmount;
    Owner().SetActive(boardsAmount >= 2);
    for (size_t i = 0; i < _boardSwapButtons.size(); ++i) {
        BoardSwapOptionButton* button = _boardSwapButtons[i].TryGet();
        if (!button) {
            continue;
        }
        button->Owner().SetActive(int(i) < boardsAmount);
        if (int(i) < boardsAmount) {
            button->SetData(int(i));
            button->OnButtonClicked = [this](int index) { OnButtonClicked(index); };
        }
    }
    OnBoardChange(0);
}

void BoardSwapContainer::OnBoardChange(int current) {
    for (const tivra::Ref<BoardSwapOptionButton>& ref : _boardSwapButtons) {
        if (BoardSwapOptionButton* button = ref.TryGet(); button && button->Owner().ActiveSelf()) {
            button->OnBoardSelected(current);
        }
    }
}

void BoardSwapContainer::OnButtonClicked(int boardIndex) {
    if (_interactable && _boardsAmount >= 2 && onBoardButtonClicked) {
        onBoardButtonClicked(boardIndex);
    }
}

}  // namespace Tivra3PrimeLoteria
