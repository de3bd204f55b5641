#pragma once
// The board swap buttons of a game with two or three boards: one numbered button for each board, the button of the
// board in front lit and pressed in, the others taking a press to bring their board to the front. They follow the
// board in front as the swipe reports it, and raise nothing during the end of the game.

#include <functional>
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

namespace Tivra3PrimeLoteria {

class BoardSwapOptionButton : public tivra::Component {
public:
    tivra::Ref<tivra::Label> LabelText;
    tivra::Ref<tivra::Button> ButtonComp;
    tivra::Ref<tivra::RoundedBox> buttonFace;
    tivra::BoxLook UnselectedImage, SelectedImage;
    std::function<void(int)> OnButtonClicked;

    // The board this button brings; its caption shows the board's number.
    void SetData(int boardIndex);
    // The board in front: its own button takes no press, wears the lit face and sits a little smaller.
    void OnBoardSelected(int selectedBoardIndex);
    int BoardIndex() const { return _boardIndex; }

private:
    int _boardIndex = 0;
    tivra::TweenHandle _currentAnim;
};

class BoardSwapContainer : public tivra::Component {
public:
    std::vector<tivra::Ref<BoardSwapOptionButton>> _boardSwapButtons;
    // A press that may bring its board: the swipe does the move.
    std::function<void(int)> onBoardButtonClicked;

    // Shows a button for each of the boards and hides the container for one board.
    void Populate(int boardsAmount);
    void OnBoardChange(int current);
    void OnGameStateChanged(EGameState to) { _interactable = to != EGameState::EndGameSequence; }
    void OnButtonClicked(int boardIndex);
    bool IsInteractable() const { return _interactable; }

private:
    int _boardsAmount = 0;
    // Not before the first change of the game's state.
    bool _interactable = false;
};

}  // namespace Tivra3PrimeLoteria
