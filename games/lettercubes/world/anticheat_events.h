#pragma once
// The input log of a letter-cubes launch: presses, releases and turns of the stack, the submit, backspace and clear
// buttons and every change of the score go to the SDK's input-reporting service, each with where the finger was
// (screen pixels from the lower left).

#include <optional>
#include <string_view>

#include "games/common/world/card_world_output.h"

namespace Tivra3PrimeLexitileCubes {

class AnticheatEvents {
public:
    struct Pointer {
        float x = 0, y = 0;
    };

    explicit AnticheatEvents(Tivra3PrimeCommon::CardWorldOutput& output) : output(output) {}

    // A press or release on the stack during play.
    void OnPointerDown(Pointer at) { output.ReportInput("OnPointerDown", Touch(at), "timeSinceLastClick", "0,0"); }
    void OnPointerUp(Pointer at) { output.ReportInput("OnPointerUp", Touch(at), "timeSinceLastClick", "0,0"); }
    // A turn of the stack: its start, at most one report a half second while it goes on, and its end.
    void OnDragStart(Pointer at) { output.ReportDragStart(Touch(at)); }
    void OnDrag(Pointer at) { output.ReportDrag(Touch(at)); }
    void OnDragEnd(Pointer at) { output.ReportInput("Drag_End", Touch(at), "", ""); }
    // The buttons: submit after its word went in, with that word; backspace and clear before they act.
    void SubmitButton(Pointer at, std::string_view word) { output.ReportInput("submitClicked", Touch(at), word, ""); }
    void BackspaceButton(Pointer at) { output.ReportInput("backspaceClicked", Touch(at), "", ""); }
    void ClearButton(Pointer at) { output.ReportInput("clearTrayClicked", Touch(at), "", ""); }
    void ReportScoreChange(int score) { output.ReportScore(score); }

private:
    static std::optional<Pointer> Touch(Pointer at) { return at; }
    Tivra3PrimeCommon::CardWorldOutput& output;
};

}  // namespace Tivra3PrimeLexitileCubes
