#pragma once
// The animators of the cinematic rigs. A rig's animator plays authored clips, each started by a trigger: a camera
// move in the rig's own space and events at set times that the rig's event relay turns into calls. A character's
// animator poses a golfer of the rig: the address, a full swing for each shot, and the four end-of-round reactions.
// Both step on the frame time they are given, so the interface and the tests drive them alike.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/golf/course/golf_vector.h"
#include "games/golf/presentation/golfer.h"

namespace Tivra3PrimeGolf {

// A camera key in the rig's space: where it stands, what it looks at, its vertical field of view.
struct CinemaCameraKey {
    float time = 0;
    Vec3 position{0};
    Vec3 target{0, 0, 1};
    float fieldOfView = 50;
};

struct CinemaEvent {
    float time = 0;
    std::string name;  // "AnimEvent_ShotStart", "AnimEvent_ShowStrikeEffect", "AnimEvent_ShotEnd", ...
    float value = 1;   // the strike effect's playback speed
};

struct CinemaClip {
    std::string trigger;  // the trigger that starts it
    float length = 1;
    bool loop = false;
    std::vector<CinemaCameraKey> camera;  // eased between keys; none: the clip moves no camera
    std::vector<CinemaEvent> events;
};

// A set of clips for one skin: the rig's animator is given the skin's set.
struct CinemaController {
    std::string name;
    std::vector<CinemaClip> clips;
};

class CinemaRig_AnimCon {
public:
    // Called for every event a step crosses, in time order.
    std::function<void(const CinemaEvent&)> onEvent;

    void SetController(const CinemaController* controller);
    const CinemaController* Controller() const { return controller; }
    // Starts the clip of that trigger; a trigger no clip answers is remembered and changes nothing.
    void SetTrigger(const std::string& trigger);
    void SetBool(const std::string& name, bool value) { bools[name] = value; }
    void SetFloat(const std::string& name, float value) { floats[name] = value; }
    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    const std::vector<std::string>& Triggers() const { return triggers; }

    void Step(float deltaTime);
    // The clip playing, empty when none.
    std::string CurrentClip() const { return clip ? clip->trigger : std::string(); }
    float ClipTime() const { return time; }
    // The camera the playing clip sets now, in the rig's space.
    std::optional<CinemaCameraKey> Camera() const;

private:
    // The rig's own controller (the rig holds this animator as a member) and one of its clips.
    const CinemaController* controller = nullptr;
    const CinemaClip* clip = nullptr;
    float time = 0;
    std::vector<std::string> triggers;
    std::map<std::string, bool> bools;
    std::map<std::string, float> floats;
};

// Poses one golfer's current character by trigger: "Play" (address), "Shot1", "Shot2", ... (a full swing whose
// club meets the ball at `kStrikeTime`), "Par", "UnderPar", "OverPar", "Fail" (the reactions), "Idle".
class CinemaCharacterAnim : public tivra::Component {
public:
    static constexpr float kSwingLength = 2.4f;
    static constexpr float kStrikeTime = 1.2f;
    static constexpr float kReactionLength = 2.6f;

    void SetTrigger(const std::string& trigger);
    const std::vector<std::string>& Triggers() const { return triggers; }
    const std::string& Pose() const { return pose; }
    // Moves the pose on and writes it onto the golfer's current character.
    void Step(float deltaTime);

private:
    std::string pose = "Idle";
    float time = 0;
    std::vector<std::string> triggers;
};

// Fires a trigger on the animator of a golfer's current character, when it has one.
void FireOnCharacter(tivra::SceneObject* golferObject, const std::string& trigger);

// A golfer of a rig under `parent`: the skin's characters, the one of the avatar index shown, its own animator.
tivra::SceneObject* MakeRigGolfer(tivra::SceneObject& parent, const std::string& name, ESkin skin, int avatarIndex,
                                  Golfer::EMode golferMode);
// Moves a rig golfer's pose on.
void StepRigGolfer(tivra::SceneObject* golferObject, float deltaTime);

}  // namespace Tivra3PrimeGolf
