/*
 * Runs a component's tween sequence and works out where one interface element must stand to cover
 * another. Play lays the sequence out anew and keeps its handle, while the time and duration
 * fields hold what is still known once that handle is dead, so a position can be asked for in
 * either state.
 */
#include "games/wordwheel/ui/looks.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace RotawordTivra3Prime::Client {

void SequencePlayer::Play() {
    handle.Kill();
    tivra::Sequence sequence(this);
    if (build) {
        build(sequence);
    }
    duration = sequence.Duration();
    time = 0;
    played = true;
    handle = sequence.Handle();
    handle.Play();
}

float SequencePlayer::Time() const {
    if (auto state = handle.State(); state && !state->killed) {
        return std::min(state->completed ? duration : state->position, duration);
    }
    return time;
}

void SequencePlayer::Stop() {
    // Read before the kill, since with a killed handle Time falls back to the old stored value.
    time = Time();
    handle.Kill();
}

void SequencePlayer::Goto(float seconds) {
    seconds = std::clamp(seconds, 0.0f, duration);
    time = seconds;
    if (handle.IsActive()) {
        handle.Goto(seconds);
    } else if (seconds >= duration && atEnd) {
        atEnd();
    }
}

std::optional<tivra::Vec3> PositionOver(const tivra::SceneObject& mover, const tivra::SceneObject& target) {
    const auto* own = mover.GetComponent<tivra::RectTransform>();
    const tivra::SceneObject* parent = mover.Parent();
    const auto* holder = parent ? parent->GetComponent<tivra::RectTransform>() : nullptr;
    const auto* goal = target.GetComponent<tivra::RectTransform>();
    if (!own || !holder || !goal) {
        return target.Position();
    }
    if (!own->laidOut || !holder->laidOut || !goal->laidOut) {
        return std::nullopt;
    }
    // The mover's own offset applies in its holder's space: move it there by as much as the screen asks.
    tivra::Vec2 here(own->ScreenMatrix() * tivra::Vec4(0, 0, 0, 1));
    tivra::Vec2 there = goal->ScreenRect().Center();
    // Subtracting two converted points cancels the holder's origin and leaves the shift: 140 less
    // 100 moves the element by 40.
    tivra::Vec2 offset = holder->ScreenToLocal(there) - holder->ScreenToLocal(here);
    return parent->TransformPoint(mover.LocalPosition() + tivra::Vec3(offset.x, offset.y, 0));
}

}  // namespace RotawordTivra3Prime::Client
