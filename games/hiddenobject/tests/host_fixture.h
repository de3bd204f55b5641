#pragma once
// The hidden-object game's entries through the host's side of the protocol: the shared fixture with this game
// named, the way into play, and the screen point of a hidden object as the player sees it.

#include <algorithm>
#include <optional>

#include "engine/gfx/display.h"
#include "games/common/testing/host_fixture.h"
#include "games/hiddenobject/ui/hidden_screens.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "games/hiddenobject/world/input_handler.h"

TIVRA_DECLARE_GAME(hiddenobject);

namespace Tivra3PrimeHiddenObject::Testing {

using namespace Tivra3PrimeCommon::Testing;

constexpr const char* kGame = "hiddenobjecttivra3prime";

inline void Register() {
    RegisterOnce(kGame, RegisterGame_hiddenobject);
}

// Taps the front-most node with that label that takes touches now; false when there is none.
inline bool TapControl(Player& player, const std::string& label) {
    tivra::Value found;
    for (const tivra::Value& node : player.Nodes()) {
        if (node["label"].StringOr("") == label && node.Find("control")) {
            found = node;
        }
    }
    if (found.IsNull()) {
        return false;
    }
    player.Tap(Player::Centre(found));
    return true;
}

// From the menu through the rules (a player's first game opens them) into play; false when play never starts.
inline bool IntoPlay(Player& player) {
    player.Step(30);
    TapControl(player, "PLAY");
    for (int i = 0; i < 12; ++i) {
        player.Step(20);
        HiddenWorld* w = Find<HiddenWorld>();
        if (w && w->State() != FlowState::Menu) {
            break;
        }
        if (!TapControl(player, "Next")) {
            TapControl(player, "PLAY");
        }
    }
    for (int i = 0; i < 600; ++i) {
        HiddenWorld* w = Find<HiddenWorld>();
        if (w && w->State() == FlowState::GamePlay) {
            return true;
        }
        player.Step(1);
    }
    std::string seen;
    for (const tivra::Value& n : player.Nodes()) {
        seen += n["label"].StringOr("") + "|" + n["text"].StringOr("") + " ";
    }
    HiddenWorld* w = Find<HiddenWorld>();
    ADD_FAILURE() << "not in play (state " << (w ? int(w->State()) : -1) << "): " << seen;
    return false;
}

// Where a hidden object's middle is on the pipe's screen, from the top left; nothing when the play area does
// not show enough of it to take a tap.
inline std::optional<std::pair<float, float>> ObjectPoint(const HiddenWorld& w, int object) {
    const HiddenObject& o = w.level.objects[size_t(object)];
    if (!o.active || o.enclosed || !o.colliderEnabled ||
        !IsObjectOnScreen(o.Box(w.level.tilt), w.camera, w.tuning->areas.DetectionBounds, 0.6f)) {
        return std::nullopt;
    }
    const std::optional<glm::vec2> c = w.camera.WorldToScreen(o.Box(w.level.tilt).Centre());
    if (!c || !w.tuning->areas.DetectionBounds.Contains(*c)) {
        return std::nullopt;
    }
    const glm::vec2 screen{float(tivra::Display::Width()), float(tivra::Display::Height())};
    const ColumnRect rect = ColumnRect::For(screen, w.tuning->column);
    const glm::vec2 p = rect.origin + *c / w.tuning->column * rect.size;
    return std::pair<float, float>{p.x, screen.y - p.y};
}

// A shown object the player can tap whose kind no current goal asks for, or -1.
inline int ShownObjectOfNoGoal(const HiddenWorld& w) {
    const GoalList goals = w.flow.CurrentGoals.Value();
    for (int object : w.level.HiddenObjects) {
        const int id = w.level.objects[size_t(object)].ObjectInfo.Id;
        if (id >= 0 &&
            std::none_of(goals.begin(), goals.end(), [&](const GoalPtr& g) { return g->GoalInfo.Id == id; }) &&
            ObjectPoint(w, object)) {
            return object;
        }
    }
    return -1;
}

// A shown object of that kind the player can tap, or -1.
inline int ShownObjectOf(const HiddenWorld& w, int kindId) {
    for (int object : w.level.HiddenObjects) {
        if (w.level.objects[size_t(object)].ObjectInfo.Id == kindId && ObjectPoint(w, object)) {
            return object;
        }
    }
    return -1;
}

}  // namespace Tivra3PrimeHiddenObject::Testing
