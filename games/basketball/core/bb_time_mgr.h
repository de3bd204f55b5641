#pragma once
// The engine's time scale from a prioritised set of modifiers pushed and popped by handle: applied from the lowest
// priority up, a Set replaces the value so far and a Mult scales it. The settings screen freezes the game with it;
// slow motion of power-ball racks and of the follow camera writes the scale directly, and a later refresh
// overwrites that.

#include <functional>
#include <vector>

namespace Tivra3PrimeBasketball {

struct TimeModifier {
    enum class EPattern { Set = 0, Mult = 1 };
    EPattern Pattern = EPattern::Set;
    float Value = 1;
    int Priority = 0;
};

class BBTimeMgr {
public:
    struct TimeSpec {
        TimeModifier Modifier;
        int Handle = 0;
    };

    // Where the scale goes (the engine's time scale in the game).
    std::function<void(float)> apply;

    // Does nothing when `handle` is not 0; otherwise adds the modifier under a new handle, written into `handle`.
    void PushTimeModifier(int& handle, TimeModifier modifier);
    // Removes the modifiers of `handle` and clears it; how many went.
    int PopTimeModifier(int& handle);
    // The scale of the modifiers now, handed to `apply`.
    float Refresh();

private:
    std::vector<TimeSpec> activeSpecs;
    int sTimeSpecHandleCounter = 0;
};

}  // namespace Tivra3PrimeBasketball
