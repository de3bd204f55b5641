#pragma once
// A thrower's touches, shared by the touch tests and the recording player: the aim dragged onto a point of the
// board, and the handle pulled and flicked through the gate on the frame the timing marker rests on its line, a
// Perfect release. Touches and frames go through the caller's hands, so that a recording keeps them.

#include <functional>
#include <string>
#include <utility>

#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/common/testing/launch_helpers.h"
#include "games/cornhole/physics/board.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/main_camera.h"

namespace Tivra3PrimeCornhole::Testing {

struct ThrowHands {
    std::function<void(const std::string& phase, float x, float y)> touch;
    std::function<void(int frames)> step;
};

inline float ScreenHeight(CHWorld& world) {
    return world.mainCamera->camera->TargetSize().y;
}

// A control's centre in pixels from the top left.
inline std::pair<float, float> ControlCentre(CHWorld& world, const tivra::SceneObject& object) {
    const tivra::RectF r = object.GetComponent<tivra::RectTransform>()->ScreenRect();
    return {r.Center().x, ScreenHeight(world) - r.Center().y};
}

// A point of the target board's deck, `across` and `along` centimetres from the hole, in pixels from the top left.
inline std::pair<float, float> DeckPointOnScreen(CHWorld& world, float across, float along) {
    tivra::SceneObject& hole = *world.board->AboveHoleTrigger;
    const tivra::Vec3 local = hole.LocalPosition() + tivra::Vec3(across, -3.5f, along);
    const tivra::Vec3 at = hole.Parent()->TransformPoint(local);
    const tivra::Vec2 p = world.mainCamera->camera->WorldToScreen(at);
    return {p.x, ScreenHeight(world) - p.y};
}

// Drags the aim ring from where it stands to the deck point.
inline void AimAt(ThrowHands& hands, CHWorld& world, float across, float along) {
    CornholeUI* ui = Tivra3PrimeCommon::Testing::Find<CornholeUI>();
    auto from = ControlCentre(world, *ui->aimMarker);
    auto to = DeckPointOnScreen(world, across, along);
    hands.touch("down", from.first, from.second);
    hands.step(2);
    for (int i = 1; i <= 10; ++i) {
        const float t = float(i) / 10;
        hands.touch("move", from.first + (to.first - from.first) * t, from.second + (to.second - from.second) * t);
        hands.step(1);
    }
    hands.touch("up", to.first, to.second);
    hands.step(2);
}

// Pulls the handle down by `pull` of its track and `twist` of its half width aside, then flicks it up: to just above
// its rest, and out through the gate on the frame the marker rests at 0, with `slant` pixels aside for every two up.
inline void PerfectThrow(ThrowHands& hands, CHWorld& world, float pull, float twist, float slant) {
    CornholeUI* ui = Tivra3PrimeCommon::Testing::Find<CornholeUI>();
    const auto [x, y] = ControlCentre(world, *ui->pullHandle);
    const float depth = 200 * pull;
    const float side = 110 * twist;
    hands.touch("down", x, y);
    hands.step(2);
    for (int i = 1; i <= 10; ++i) {
        hands.touch("move", x + side * float(i) / 10, y + depth * float(i) / 10);
        hands.step(1);
    }
    const auto marker = [&] { return world.State().WorkingWaggerPosition.Get(); };
    for (int frame = 0; frame < 240 && !(marker() > -0.2f && marker() < -0.1f); ++frame) {
        hands.step(1);
    }
    hands.touch("move", x + side + slant * 0.5f * (depth + 30), y - 30);
    hands.step(1);
    for (int frame = 0; frame < 60 && marker() != 0; ++frame) {
        hands.step(1);
    }
    const float top = y - 320;
    const float dx = slant * 0.5f * (depth + 320);
    hands.touch("move", x + side + dx, top);
    hands.step(1);
    hands.touch("up", x + side + dx, top);
    hands.step(2);
}

}  // namespace Tivra3PrimeCornhole::Testing
