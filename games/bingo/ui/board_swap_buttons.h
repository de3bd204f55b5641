#pragma once
// The board swap buttons of a game with two or three boards: one numbered button for each board, the button of the
// board in front lit and pressed in, the others taking a press to bring their board to the front. They follow the
// board in front as the swipe reports it, and raise nothing during the end of the game.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"
#include "engine/ui/rounded_box.h"
#include "games/bingo/rules/bingo_rules.h"

namespace tivra {
class Button;
class Label;
}  // namespace tivra

namespace Tivra3PrimeCommon {
class InputCatcher;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeLoteria {

using Tivra3PrimeCommon::InputCatcher;

class BoardSwapOptionButton : public tivra::Component {
public:
    tivra::Ref<tivra::Label> LabelText;
    // The button's touch area, wider than its face by its padding.
    tivra::Ref<Tivra3PrimeLoteria::InputCatcher> InputCatcher;
    tivra::Ref<tivra::Button> ButtonComp;
    tivra::Ref<tivra::RoundedBox> buttonFace;
    tivra::BoxLook UnselectedImage, SelectedImage;
    std::function<void(int)> OnButtonClicked;

    // The board this button brings; its caption shows the board's number. The touch area's padding as it stands
    // becomes the one it goes back to.
    void SetData(int boardIndex);
    // The board in front: its own button takes no press (its touch area catches nothing), wears the lit face and
    // sits a little smaller. The row runs from the first board on the left. With the last board in front the
    // middle button's touch area stops at its right edge and the first button's at its left; with the first board
    // in front the last button's stops at its right and the middle one's at its left.
    void OnBoardSelected(int selectedBoardIndex);
    // The point the button is placed and scaled about (0..1 of its rectangle).
    void SetPivot(float x, float y);
    int BoardIndex() const { return _boardIndex; }
    // The touch area's padding (left, bottom, right, top): how far it reaches past the button's face.
    tivra::Vec4 RaycastPadding() const { return raycastPadding; }
    void SetRaycastPadding(tivra::Vec4 padding);

private:
    int _boardIndex = 0;
    tivra::Vec4 _defaultRaycastPadding{0};
    tivra::Vec4 raycastPadding{0};
    tivra::TweenHandle _currentAnim;
};

// The single button that stands for the numbered ones when the scene asks for it: a miniature of each board, the
// one in front raised, larger and in its own colour, the others dimmed behind it; each press brings the next board,
// its arrows turning.
class BoardSwapButton : public tivra::Component {
public:
    tivra::Ref<tivra::Label> LabelText;
    // The caption for each board.
    std::vector<std::string> nameStrings;
    tivra::Ref<tivra::Button> ButtonComp;
    // One miniature for each of three boards, and the picture inside each.
    std::vector<tivra::Ref<tivra::SceneObject>> _boardCards;
    std::function<void()> OnButtonClicked;
    // The arrows, turned once on each change of board.
    tivra::Ref<tivra::SceneObject> IconAnim;
    tivra::Ref<tivra::SceneObject> _2ArrowObject, _3ArrowObject;

    // Once: takes the presses and finds the picture inside each miniature.
    void Initialize();
    // Two boards drop the middle miniature and show the two-way arrows; three keep all and show the others.
    void SetBoardAmount(int amount);
    void AddBoardPalette(const BoardColorPalette& palette);
    // The board in front: its caption, and its miniature raised over the others.
    void SetData(int boardIndex);
    int BoardIndex() const { return _boardIndex; }
    const std::vector<tivra::Ref<tivra::RoundedBox>>& Pictures() const { return _boardCardsImages; }

private:
    bool _hasInitialize = false;
    int _boardIndex = 0;
    std::vector<tivra::Ref<tivra::RoundedBox>> _boardCardsImages;
    std::vector<BoardColorPalette> _boardPalettes;
    tivra::TweenHandle spin;
};

class BoardSwapContainer : public tivra::Component {
public:
    // The row's spacing by the boards and the one in front: three boards stand apart, closer with the middle one in
    // front (it shrinks about its centre, the outer ones towards their neighbour), two boards close up into a pair.
    // The spacing is a share of the row's authored gap: -100 closes it, 0 keeps it.
    static constexpr float THREE_BOARD_SPACING = 0;
    static constexpr float THRE_BOARD_MID_SPACING = -30;
    static constexpr float TWO_BOARD_SPACING = -100;
    // The gap between the faces at a spacing of 0.
    static constexpr float kAuthoredGap = 18;

    // The single button in place of the numbered ones (a scene setting).
    bool _useSingleBtn = false;
    tivra::Ref<BoardSwapButton> _boardSwapButton;
    // The row of numbered buttons.
    tivra::Ref<tivra::SceneObject> _layoutGroup;
    std::vector<tivra::Ref<BoardSwapOptionButton>> _boardSwapButtons;
    // Each board's colours, by its place.
    std::function<BoardColorPalette(int)> boardPalette;
    // A press of the single button: the next board.
    std::function<void()> onNextBoardClicked;
    // A press that may bring its board: the swipe does the move.
    std::function<void(int)> onBoardButtonClicked;

    // Shows a button for each of the boards and hides the container for one board.
    void Populate(int boardsAmount);
    void OnBoardChange(int current);
    // The row's spacing for this many boards with this one in front, and the gap it leaves between the faces.
    static float Spacing(int boardsAmount, int current);
    static float GapFor(float spacing) { return kAuthoredGap * (1 + spacing / 100); }
    void OnGameStateChanged(EGameState to) { _interactable = to != EGameState::EndGameSequence; }
    void OnButtonClicked(int boardIndex);
    void OnNextBoardClicked();
    bool IsInteractable() const { return _interactable; }

private:
    int _boardsAmount = 0;
    // Not before the first change of the game's state.
    bool _interactable = false;
};

}  // namespace Tivra3PrimeLoteria
