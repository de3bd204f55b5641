#pragma once
// The animation controllers of the game's screen elements: each holds the name of the state it plays (per layer,
// as several may play at once) and the look that state gives its element, which the scene sets. What code asks
// of one is only the state's name, so the views read like the states they play.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/tween.h"

namespace RotawordTivra3Prime::Client {

class StateAnimator : public tivra::Component {
public:
    // The look of a state as it starts playing on a layer; set by the scene.
    std::function<void(const std::string& state, int layer)> onPlay;

    // Plays a state from its start, on layer 0 unless named; playing the state that plays restarts it.
    void Play(const std::string& state, int layer = 0) {
        states[layer] = state;
        ++plays;
        if (onPlay) {
            onPlay(state, layer);
        }
    }
    // The layer goes back to its idle state, with no look of its own.
    void Clear(int layer) { states.erase(layer); }
    // Sets a trigger: a one-shot state on layer 0 that the element returns from.
    void SetTrigger(const std::string& trigger) { Play(trigger); }
    const std::string& State(int layer = 0) const {
        static const std::string kNone;
        auto found = states.find(layer);
        return found == states.end() ? kNone : found->second;
    }
    bool IsInState(const std::string& state, int layer = 0) const { return State(layer) == state; }
    // How many states it has been told to play, for views that restart one.
    int Plays() const { return plays; }
    bool enabled = true;

private:
    std::map<int, std::string> states;
    int plays = 0;
};

// An animation sequence of the scene: its tweens and signals, laid on the engine's tween sequence each time it
// plays from the start. It can be moved to any time of its length, its signals firing on the way.
class SequencePlayer : public tivra::Component {
public:
    // Lays the sequence out; set by the scene.
    std::function<void(tivra::Sequence&)> build;
    // What the sequence's end leaves behind, for a jump to the end before it ever played.
    std::function<void()> atEnd;

    void Play();
    void Stop();
    bool IsPlaying() const { return handle.IsActive() && handle.IsPlaying(); }
    bool Played() const { return played; }
    float Duration() const { return duration; }
    // Seconds from the start: where it plays, or where it was left.
    float Time() const;
    // Moves to a time from the start, clamped to the sequence's length.
    void Goto(float seconds);

private:
    tivra::TweenHandle handle;
    float duration = 0;
    float time = 0;
    bool played = false;
};

// The world position at which an interface element's pivot stands over the middle of another element. The two may
// lie on different canvases, which scale their offsets differently, so they meet on the screen; nothing until both
// have been laid out. An object without a rectangle takes the other's world position.
std::optional<tivra::Vec3> PositionOver(const tivra::SceneObject& mover, const tivra::SceneObject& target);

}  // namespace RotawordTivra3Prime::Client
