#pragma once
// The sky behind the board turns from day to night through the animator's "DayNight" state on layer 1. The
// pause listener, made as play begins, holds the cycle while the player pauses, and fast-forwards a short game a
// third of the way into it.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "legacy/frame_pump.h"
#include "legacy/runtime_events.h"

namespace Tivra3PrimeTilepath {

class DayNightBackground : public tivra::Component, public tivra::Animatable {
public:
    static constexpr const char* kState = "DayNight";
    static constexpr int kLayer = 1;

    // The night sky's picture, laid over the day's and faded in as night falls.
    tivra::Ref<tivra::Image> night;

    // A base layer that holds nothing, and on layer 1 an idle state before play and the cycle itself, from full
    // day to full night over this many seconds.
    static std::shared_ptr<tivra::AnimatorController> Controller(float cycleSeconds);
    // "night": 0 is full day, 1 full night.
    bool SetAnimatedValue(std::string_view property, float value) override;
    float Night() const { return shownNight; }
    // The sky of the scene, while it stands.
    static DayNightBackground* Current();
    // How far the sky's cycle has run, 0 to 1; negative before play.
    float CycleTime() const;
    // Keeps an animator playing `state` on `layer` at the sky's hour: after each pause, which holds the sky alone,
    // the animators so followed are set to the sky's hour again.
    void Follow(tivra::Animator& animator, const char* state, int layer);
    void CatchUpFollowers();

    struct Follower {
        tivra::Ref<tivra::Animator> animator;
        const char* state;
        int layer;
    };

protected:
    void OnCreate() override;

private:
    float shownNight = 0;
    std::vector<Follower> followers;
    void CatchUp(const Follower& follower, float time) const;
};

// The night falling on a part of the play area, in step with the sky: "night" mixes the box or the picture on its
// object from its day look, taken as the first value arrives, to the night look.
class NightTint : public tivra::Component, public tivra::Animatable {
public:
    tivra::Color nightTop{0, 0, 0, 1}, nightBottom{0, 0, 0, 1}, nightColor{1, 1, 1, 1};
    bool SetAnimatedValue(std::string_view property, float value) override;

private:
    bool captured = false;
    tivra::Color dayTop, dayBottom, dayColor;
};

// The parts of the play area that darken with the sky, each through its own animator: the gameplay view's state
// on layer 1, the tray's on layer 0, and the special tiles' marks on layer 0. All last one turn of the sky.
namespace DayNightClips {
constexpr const char* kGameplayState = "GamePlayView_DayNight_anim";
constexpr int kGameplayLayer = 1;
constexpr const char* kPiecesState = "PiecesPanel_DayNight_anim";
constexpr const char* kTileState = "Tile_DayNight_anim";
// A state of `length` seconds that drives "night" on the object at `path` as the sky does.
tivra::AnimatorState State(const char* name, const std::string& path, float length);
// The controller of a tile mark, shared by all of them.
std::shared_ptr<const tivra::AnimatorController> TileController();
}  // namespace DayNightClips

// Runs an animator at a high speed until a third of its current state of a layer has gone by (at that speed),
// then at normal speed: a game under a minute starts a third of the way into the day.
class DayNightFastForward : public tivra::Component {
public:
    static constexpr int kShortGameMs = 60000;
    // True when the game that is running lasts less than a minute in all.
    static bool ShortGame();
    static void Run(tivra::Animator& animator, int layer, float speed);
    // The length in seconds of the animator's current state of a layer, over the state's own speed.
    static float StateLength(const tivra::Animator& animator, int layer);

protected:
    void OnUpdate() override;

private:
    tivra::Ref<tivra::Animator> animator;
    float left = 0;  // seconds of engine time still at the high speed
};

class BackgroundAnimatorPauseListener : public tivra::Component, public Tivra3PrimeLegacy::IPauseListener {
public:
    static constexpr float kFastForwardSpeed = 99;

    tivra::Ref<tivra::Animator> _animator;

    void OnPauseRemainingTimeUpdate(int) override {}
    void OnGamePaused(bool intentional, int pauseTimeLeft) override;
    void OnGameResumed(bool intentional) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    float _startSpeed = 1;
    bool registered = false, listening = false;
    void Unregister();
    void OnEnd(const Tivra3PrimeLegacy::EndOfGameEvent&);
};

}  // namespace Tivra3PrimeTilepath
