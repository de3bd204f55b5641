// The word wheel's player for its recorded playthroughs: it plays a turn as a person who knows the phrase would, on
// the turn buttons and the on-screen keys. It spins once and calls a consonant of the phrase, then solves, typing
// the letter of each highlighted square and submitting; in the bonus round it picks letters of the phrase; in the
// toss-up it presses SOLVE! as soon as it can. The phrase is read from the stored block the model reads, without
// asking the model (a question would be answered through its input queue, which a replay would not see). Before
// play and once the score is handed over it leaves the touches to the recorder.

#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/display.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "games/wordwheel/rules/game_states.h"
#include "games/wordwheel/rules/model.h"
#include "games/wordwheel/rules/puzzle.h"
#include "games/wordwheel/ui/board_view.h"
#include "games/wordwheel/ui/keyboard_view.h"
#include "games/wordwheel/world/game_model_host.h"
#include "legacy/data_safe.h"
#include "sdk/testing/recording_player.h"

namespace RotawordTivra3Prime::Client {
namespace {

using Tivra3PrimeAPI::Testing::RecordingHands;

template <typename T>
T* FindOne() {
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (T* c : scene->FindComponents<T>(true)) {
            return c;
        }
    }
    return nullptr;
}

// The shown button of that label or caption that takes presses, or nullptr.
tivra::Button* Pressable(const std::string& label) {
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (tivra::Button* b : scene->FindComponents<tivra::Button>(true)) {
            if (b->Owner().ActiveInHierarchy() && (b->label == label || b->Caption() == label) && b->IsInteractable()) {
                return b;
            }
        }
    }
    return nullptr;
}

bool Press(RecordingHands& hands, const std::string& label) {
    tivra::Button* b = Pressable(label);
    if (!b) {
        return false;
    }
    const tivra::RectF r = b->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    hands.Tap({r.x + r.width / 2, float(tivra::Display::Height()) - (r.y + r.height / 2)});
    hands.Step(4);
    return true;
}

bool PressKey(RecordingHands& hands, char letter) {
    return Press(hands, std::string("Key ") + letter);
}

// The phrase of the puzzle in play, from its stored block.
std::string Solution(Model::GameModel& model) {
    auto* puzzle = dynamic_cast<Model::RotawordDataSafePuzzle*>(model.Puzzle());
    if (!puzzle) {
        return "";
    }
    Tivra3PrimeLegacy::DatablockProcessor processor;
    processor.ProcessStringValueFromEntry(
        Tivra3PrimeLegacy::SafeDataLockerUtils::GetLargeString(puzzle->GetCurrentDatablockType()),
        Model::RotawordDataSafePuzzle::PUZZLE_SOLUTION_PATH);
    return processor.Exists() ? processor.GetStringValue().StringOr("") : "";
}

bool IsConsonant(char c) {
    return c >= 'A' && c <= 'Z' && std::string("AEIOU").find(c) == std::string::npos;
}

// Picks a letter on the keyboard: one of the phrase first, consonants before vowels, else whatever key is offered.
bool PickLetter(RecordingHands& hands, const std::string& solution) {
    for (const bool consonants : {true, false}) {
        for (char c : solution) {
            if (c >= 'A' && c <= 'Z' && IsConsonant(c) == consonants && PressKey(hands, c)) {
                return true;
            }
        }
    }
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (PressKey(hands, c)) {
            return true;
        }
    }
    return false;
}

// The model the last spin was made in: one spin a game, then the solve.
const void* spunIn = nullptr;

bool PlayOneMove(RecordingHands& hands) {
    Model::GameModelHost* host = FindOne<Model::GameModelHost>();
    Model::GameModel* model = host ? &host->Model() : nullptr;
    if (!model || !model->IsPlaying() || !hands.player.Called("scoreUpdate").empty()) {
        return false;
    }
    const Model::State* state = model->GetStateMachine().GetCurrentState();
    const std::string name = state ? state->Name() : "";
    const std::string solution = Solution(*model);
    BoardView* board = FindOne<BoardView>();
    KeyboardView* keyboard = FindOne<KeyboardView>();
    const bool keysReady = keyboard && keyboard->IsKeyboardVisible() && !keyboard->IsLetterSelected();
    bool moved = false;
    if (name == "SolveState" && board && !solution.empty()) {
        if (model->GetSolveState().IsPuzzleFilled()) {
            moved = Press(hands, "Submit");
        } else if (keysReady) {
            // The highlighted square is counted in the phrase's letters and spaces.
            const int at = board->CurrentHighlightedCellIndex();
            if (at >= 0 && size_t(at) < solution.size()) {
                moved = PressKey(hands, solution[size_t(at)]);
            }
        }
    } else if (Press(hands, "SOLVE!")) {
        moved = true;
    } else if ((name == "LetterSelectionState" || name == "BonusRoundState") && keysReady) {
        moved = PickLetter(hands, solution);
    } else if (name == "PlayerInputState") {
        if (spunIn == model && Press(hands, "SOLVE")) {
            moved = true;
        } else if (Press(hands, "SPIN")) {
            spunIn = model;
            moved = true;
        }
    }
    // A moment to read the board, as a person does; and waiting out the wheel and the reveals.
    hands.Step(moved ? 10 : 6);
    return true;
}

const Tivra3PrimeAPI::Testing::RecordingMoveRegistration kRegistration("wordwheel", PlayOneMove);

}  // namespace
}  // namespace RotawordTivra3Prime::Client
