/*
 * Shows which board is in front and passes on requests to change it, either with a row of numbered
 * buttons or with one cycling button. Populate sets up both forms for the number of boards and
 * wires their presses to the container. A press changes nothing here: the container filters it and
 * hands it to an outside callback, and the display follows when OnBoardChange is called with the
 * new board. Both forms are kept up to date, and _useSingleBtn decides which is visible.
 */
#include "games/bingo/ui/board_swap_buttons.h"

#include <algorithm>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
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
    // OnBoardSelected starts from this copy each time, so the trims it makes for one board don't
    // pile up on the next. Call SetData while the full padding is in place.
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
        // Starts from the full padding and closes one side. With board 0 in front, button 1 loses
        // its left reach and button 2 its right; with board 2 in front, button 0 loses its left
        // and button 1 its right. With board 1 in front none is closed.
        tivra::Vec4 padding = _defaultRaycastPadding;
        if ((selectedBoardIndex == 2 && _boardIndex == 1) || (selectedBoardIndex == 0 && _boardIndex == 2)) {
            padding.z = 0;
        }
        if ((selectedBoardIndex == 2 && _boardIndex == 0) || (selectedBoardIndex == 0 && _boardIndex == 1)) {
            padding.x = 0;
        }
        SetRaycastPadding(padding);
    }
    // The earlier tween must stop first, or two tweens would write the same scale.
    _currentAnim.Kill();
    if (tivra::RoundedBox* face = buttonFace.TryGet()) {
        face->look = selected ? SelectedImage : UnselectedImage;
    }
    _currentAnim = tivra::ScaleTo(&Owner(), tivra::Vec3(selected ? 0.95f : 1.0f), 0.2f).SetEase(tivra::Ease::OutCubic);
}

void BoardSwapOptionButton::SetPivot(float x, float y) {
    if (tivra::RectTransform* rect = Owner().GetComponent<tivra::RectTransform>()) {
        rect->pivot = {x, y};
    }
}

void BoardSwapButton::Initialize() {
    // A second run would add the click handler twice, and one press would then skip a board.
    if (_hasInitialize) {
        return;
    }
    _hasInitialize = true;
    if (tivra::Button* button = ButtonComp.TryGet()) {
        // The callback is looked up at the press, so it may be set after Initialize, as Populate
        // does.
        button->onClick.Add(this, [this] {
            if (OnButtonClicked) {
                OnButtonClicked();
            }
        });
    }
    _boardCardsImages.clear();
    for (const tivra::Ref<tivra::SceneObject>& card : _boardCards) {
        tivra::SceneObject* object = card.TryGet();
        tivra::SceneObject* inside = object ? object->Find("Picture") : nullptr;
        // A card without a picture still gets an empty entry, so that cards and pictures share
        // their indices.
        _boardCardsImages.emplace_back(inside ? inside->GetComponent<tivra::RoundedBox>() : nullptr);
    }
}

void BoardSwapButton::SetBoardAmount(int amount) {
    const bool two = amount == 2;
    // The size check keeps a repeated call from dropping a second card. With the middle one gone,
    // index 1 is the right-hand card, matching board 1 of two.
    if (two && _boardCards.size() == 3) {
        if (tivra::SceneObject* middle = _boardCards[1].TryGet()) {
            tivra::Destroy(middle);
        }
        _boardCards.erase(_boardCards.begin() + 1);
        // The pictures may not have been collected yet; if they have, they must lose the same
        // entry as the cards.
        if (_boardCardsImages.size() == 3) {
            _boardCardsImages.erase(_boardCardsImages.begin() + 1);
        }
    }
    if (tivra::SceneObject* arrows = _2ArrowObject.TryGet()) {
        arrows->SetActive(two);
    }
    if (tivra::SceneObject* arrows = _3ArrowObject.TryGet()) {
        arrows->SetActive(!two);
    }
}

void BoardSwapButton::AddBoardPalette(const BoardColorPalette& palette) {
    _boardPalettes.push_back(palette);
}

void BoardSwapButton::SetData(int boardIndex) {
    // The arrows turn on a real change; the first call with board 0 finds _boardIndex already 0
    // and leaves them still.
    if (boardIndex != _boardIndex) {
        if (tivra::SceneObject* icon = IconAnim.TryGet()) {
            spin.Kill();
            // Back to upright before the new turn, since a killed tween may have stopped partway.
            icon->SetLocalRotation(tivra::Quat(tivra::Vec3(0)));
            spin = tivra::TweenProgress(this, 0.35f, [icon = tivra::Ref(icon)](float t) {
                       if (tivra::SceneObject* o = icon.TryGet()) {
                           o->SetLocalRotation(tivra::Quat(tivra::Vec3(0, 0, -t * 2 * 3.14159265f)));
                       }
                   }).SetEase(tivra::Ease::OutCubic);
        }
    }
    _boardIndex = boardIndex;
    if (tivra::Label* label = LabelText.TryGet(); label && boardIndex >= 0 && boardIndex < int(nameStrings.size())) {
        label->SetText(nameStrings[size_t(boardIndex)]);
    }
    // The boards after the one in front stand behind it in their order; the one in front is drawn last, on top.
    tivra::SceneObject* selected = nullptr;
    // The sibling calls settle the drawing order among three cards, back to front: 2, 1, 0 with
    // board 0 in front, 2, 0, 1 with board 1 and 0, 1, 2 with board 2.
    for (size_t i = 0; i < _boardCards.size(); ++i) {
        tivra::SceneObject* card = _boardCards[i].TryGet();
        if (!card) {
            continue;
        }
        const BoardColorPalette palette = i < _boardPalettes.size() ? _boardPalettes[i] : BoardColorPalette{};
        tivra::RoundedBox* picture = i < _boardCardsImages.size() ? _boardCardsImages[i].TryGet() : nullptr;
        if (int(i) == boardIndex) {
            selected = card;
            card->SetLocalScale(1.1f);
            if (picture) {
                picture->color = palette.DefaultColor;
            }
            continue;
        }
        card->SetLocalScale(1.0f);
        if (picture) {
            picture->color = palette.HideColor;
        }
        if (boardIndex > 1) {
            card->SetAsLastSibling();
        } else {
            card->SetAsFirstSibling();
        }
    }
    if (selected) {
        selected->SetAsLastSibling();
    }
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
            // The row runs from the first board on the left: the first button shrinks towards its right-hand
            // neighbour, the last towards its left-hand one, a middle one about its centre.
            const bool last = int(i) == boardsAmount - 1;
            // The pivot is the edge that holds still when the selected face shrinks to 0.95. Two
            // boards get 1 and 0 and so stay joined at their shared edge.
            button->SetPivot(i == 0 ? 1.0f : last ? 0.0f : 0.5f, 0.5f);
            button->OnButtonClicked = [this](int index) { OnButtonClicked(index); };
        }
    }
    if (BoardSwapButton* single = _boardSwapButton.TryGet(); single && boardsAmount >= 2) {
        // Before Initialize, which collects pictures from the cards that remain.
        single->SetBoardAmount(boardsAmount);
        for (int i = 0; i < boardsAmount; ++i) {
            single->AddBoardPalette(boardPalette ? boardPalette(i) : BoardColorPalette{});
        }
        single->Initialize();
        single->OnButtonClicked = [this] { OnNextBoardClicked(); };
    }
    OnBoardChange(0);
}

void BoardSwapContainer::OnBoardChange(int current) {
    // Three boards give 18, or 18 * 0.7 = 12.6 with the middle one in front; two boards give 0.
    const float gap = GapFor(Spacing(_boardsAmount, current));
    for (const tivra::Ref<BoardSwapOptionButton>& ref : _boardSwapButtons) {
        if (BoardSwapOptionButton* button = ref.TryGet(); button && button->Owner().ActiveSelf()) {
            button->OnBoardSelected(current);
            // A touch area reaches no further than half-way across a gap, so that a closer row never hands a tap
            // on one face to its neighbour.
            tivra::Vec4 padding = button->RaycastPadding();
            // OnBoardSelected has just restored the full padding, so the cap follows the present
            // gap and widens again with it. At a gap of 12.6 each side reaches at most 6.3; at 0
            // the touch area ends at the face.
            padding.x = std::min(padding.x, gap / 2);
            padding.z = std::min(padding.z, gap / 2);
            button->SetRaycastPadding(padding);
        }
    }
    if (tivra::SceneObject* column = _layoutGroup.TryGet()) {
        if (tivra::LayoutGroup* layout = column->GetComponent<tivra::LayoutGroup>()) {
            layout->gap = gap;
        }
    }
    if (BoardSwapButton* single = _boardSwapButton.TryGet()) {
        single->SetData(current);
        single->Owner().SetActive(_useSingleBtn);
    }
    if (tivra::SceneObject* column = _layoutGroup.TryGet()) {
        column->SetActive(!_useSingleBtn);
    }
}

float BoardSwapContainer::Spacing(int boardsAmount, int current) {
    if (boardsAmount == 2) {
        return TWO_BOARD_SPACING;
    }
    return current == 1 ? THRE_BOARD_MID_SPACING : THREE_BOARD_SPACING;
}

void BoardSwapContainer::OnNextBoardClicked() {
    // Presses are dropped until the first game state arrives and during the end sequence.
    if (_interactable && _boardsAmount >= 2 && onNextBoardClicked) {
        onNextBoardClicked();
    }
}

void BoardSwapContainer::OnButtonClicked(int boardIndex) {
    if (_interactable && _boardsAmount >= 2 && onBoardButtonClicked) {
        onBoardButtonClicked(boardIndex);
    }
}

}  // namespace Tivra3PrimeLoteria
