#pragma once
// A number label whose changed characters roll like an odometer's: the old character slides down out of its
// place while the new one slides down into it from above, the unchanged ones standing still. Numbers line up from
// the right, so a score that gains a digit rolls its new digit in at the front.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Label;
}

namespace TivSuperTournament {

class RollingNumberText : public tivra::Component {
public:
    // One character place of the shown number.
    struct DigitData {
        tivra::Vec2 LowerLeft{0, 0};     // where the place's character stands (its pen, in the label's box)
        char32_t From = 0, To = 0;       // the old and the new character
        int FromChar = -1, ToChar = -1;  // the glyphs of the old and of the new character in the label's text
        float Progress = 1;
        bool IsRolling = false;
    };

    tivra::Ref<tivra::Label> Text;
    // Each `Init` sizes the label to the largest size, in tenths, at which its text fits its box, between the
    // label's least and its first size; `FontSize` is the size chosen.
    bool AutoSize = false;
    float FontSize = 0;
    float RollHeight = 45;  // how far a character travels while it rolls
    float RollDuration = 0.5f;
    // Each frame's places of a roll go to the log only when traced: a roll samples every frame, for every token.
    bool TraceSamples = false;
    std::string LastStr, DestStr;
    float CurrentProgress = 0.5f;
    std::vector<DigitData> Digits;

    // Shows the text at once and takes its characters' places as the places to roll in.
    void Init(const std::string& text);
    // Shows the text at once, no roll.
    void Snap(const std::string& text);
    // Starts a roll from the shown text to this one: the label shows the new text followed by the old characters
    // that change, which the samples move into and out of their places.
    void BeginRoll(const std::string& dest);
    // Places the characters at this share of the roll (0 to 1).
    void Sample(float progress);
    // Rolls to the number (grouped in threes), over `RollDuration`; at once while the component is not active.
    void RollToValue(int dest);
    // Shows the number (grouped in threes) at once, no roll.
    void SetDest(int dest);
    // Grows the places to this many, when there are fewer.
    void EnsureDigits(size_t count);
    bool Rolling() const { return rollLeft >= 0; }

    static std::string Formatted(int value);
    // The largest size between the label's `minSize` and `most` at which its text fits its box, found by halving
    // down to `precision` and rounded to a multiple of it (halves to even); a text that fits at no size takes the
    // least, the nearest it comes to fitting.
    static float CalculateAutoSizedFontSize(tivra::Label& label, float most, float precision);

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void ShowPlain(const std::string& text);
    void EndRoll();

    float rollTime = 0, rollLeft = -1;
    float autoSizeMost = -1;  // the label's size before the first auto-sizing
    std::vector<tivra::Vec2> glyphOffsets;
};

}  // namespace TivSuperTournament
