#pragma once
// Draws every material of the locker scene once, off screen and out of sight, before the lockers first appear, so
// that no shader is prepared during their animation. Once a process: later calls do nothing.

#include <vector>

#include "engine/render3d/lit_material.h"

namespace Container {

class DailyRewardShaderWarmer {
public:
    // Builds a hidden camera into a 32 x 32 texture and a small quad for each distinct material; they are drawn with
    // the frame (when there is a display) and destroyed at its end, whatever happens.
    static void WarmUp(const std::vector<tivra::LitMaterialPtr>& materials);
    static bool Warmed() { return _warmed; }
    // Tests start each case as a fresh process would.
    static void ResetForTests() { _warmed = false; }

private:
    static inline bool _warmed = false;
};

}  // namespace Container
