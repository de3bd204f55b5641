#pragma once
// The player's golfer: the characters the skin offers (Brannoc on the classic skin, Tilvane and Orvel on the other),
// the one the player chose shown, its pose following the round's shot states and the club in use in its hands.

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

class GolferAvatarTuning {
public:
    enum class EType : int { Brannoc = 0, Tilvane = 1, Orvel = 2, _NUM = 3 };

    std::string name;
    EType type = EType::Brannoc;
    // The character's look: its build and its clothes.
    float height = 1;
    tivra::Color shirt, trousers, skin, cap;
};

class GolferAvatarTuningLibrary {
public:
    std::vector<GolferAvatarTuning> golferAvatarTunings;  // by type

    const GolferAvatarTuning& GetGolferAvatarTuning(GolferAvatarTuning::EType type) const;
};
const GolferAvatarTuningLibrary& GameGolfers();

class VFXMgr;
class Golfer;

// One swing of the round's golfer as a clip: the club taken back slowly from the address, brought down to the
// impact, then round to the finish. Its three events fall at the top (the swing proper begins), the impact and the
// end of the finish.
struct GolferSwingClip {
    float strike = 1.62f;     // seconds from the takeaway to the impact
    float downswing = 0.25f;  // the last seconds of those, from the top down to the ball
    float finish = 0.5f;      // seconds from the impact to the swing's end
    float backswing = 110;    // degrees at the top
    float BeginSwingTime() const { return std::max(strike - downswing, 0.0f); }
    float ImpactTime() const { return strike; }
    float CompleteSwingTime() const { return strike + finish; }
    // The swing pivot's angle so long after the takeaway: up to the top, down to 0 at the impact, round to 90% of
    // the backswing the other way over 0.3 s.
    float AngleAt(float time) const;
};
// The clip the round's golfer swings in a state of the round, timed by the round's tuning: the shot's swing strikes
// once the pre-shot's wait and the swing's own strike time have passed, the putt's stroke likewise, a practice
// swing at the swing's strike time.
GolferSwingClip SwingClipFor(EState state, const FlowTuning& tuning);

// A character's animator: the controller of the golfer's placement and the parameters its pose reads, the
// integer "State" (the golfer's avatar animation state) and the float "ClubState" (the club's class, 0 the driver
// to 4 the putter).
class AvatarAnimator {
public:
    static constexpr const char* kState = "State";
    static constexpr const char* kClubState = "ClubState";
    // The controllers by the golfer's placement: the round's poses the character from its parameters; the
    // cinematic rigs' golfers are posed by their rigs' own clips.
    static constexpr const char* kOpeningController = "OpeningController";
    static constexpr const char* kStartScreenController = "StartScreenController";
    static constexpr const char* kInGameController = "InGameController";
    static constexpr const char* kEndScreenController = "EndScreenController";

    bool enabled = true;
    std::string controller;

    void SetInteger(const std::string& name, int value) { values[name] = float(value); }
    void SetFloat(const std::string& name, float value) { values[name] = value; }
    int GetInteger(const std::string& name) const { return int(GetFloat(name)); }
    float GetFloat(const std::string& name) const;

private:
    std::map<std::string, float> values;
};

// A character's own parts: its five club models, the point at the club head where strikes show, its animator and
// its golfer.
class GolferCharacter : public tivra::Component {
public:
    tivra::Ref<Golfer> golfer;
    tivra::Ref<tivra::SceneObject> club_Driver, club_Wood, club_Iron, club_Wedge, club_Putter;
    tivra::Ref<tivra::SceneObject> StrikeFXPoint;
    AvatarAnimator animator;

    // The animator takes the controller of the golfer's placement; in the round it also takes the pose state.
    // Then the club.
    void UpdateState();
    // The animator's "State" follows the golfer's avatar animation state.
    void UpdateAvatarAnimState();
    // Shows exactly the model of the golfer's club; in the round the animator's "ClubState" follows it.
    void UpdateClub();
    // The round's pose of the head from the animator's parameters, `clock` seconds into the state (the swing's
    // own clock while it swings): looking round while idle; at the address down at the ball with a glance down the
    // line now and then (a short one at the hole over a putt); still over the ball as the club goes back; down
    // through the impact, then up after the ball. Returns the head's turn (yaw, degrees toward the target) and
    // its nod (pitch, degrees down).
    static Vec2 HeadPose(int state, float clubState, float clock, float impactTime);
    void PoseHead(float clock, float impactTime);
    // The strike effect of the shot's lie at the club head, through the golfer's effects.
    void TriggerStrikeFX();
    tivra::SceneObject* Club(int club) const;
};

// The swing clips' events on the animated model: each one raised on the round's hub.
class Character_AnimEvents : public tivra::Component {
public:
    tivra::Ref<GolferCharacter> golferCharacter;

    void AnimEvent_BeginSwing();
    // A real shot's impact shows the strike effect; every impact raises the strike, which the round acts on.
    void AnimEvent_Impact();
    void AnimEvent_CompleteSwing();
};

class Golfer : public tivra::Component {
public:
    enum class EMode : int { Opening = 0, StartScreen = 1, InGame = 2, EndScreen = 3, CharacterSelect = 4 };
    enum class EAvatarAnimState : int { Idle = 0, Ready = 1, ActionPullback = 2, ActionSwing = 3 };

    EMode mode = EMode::InGame;
    // The round, whose hub hears the swing's events, and the effects that show its strikes; set in play only.
    tivra::Ref<GWorld> world;
    tivra::Ref<VFXMgr> effects;

    // Makes the skin's characters under the golfer, then shows the chosen one in the round's state.
    void Initialize(ESkin skin, int playerAvatarIndex, EState state);
    void OnPlayerAvatarIndexChanged(int playerAvatarIndex);
    void OnGameStateChanged(EState state);
    void OnWorkingClubChanged(EClubVisState club);
    // Leaving the swing raises its completion; entering it raises its beginning and starts the state's clip.
    void SetAvatarAnimState(EAvatarAnimState next);
    // Moves the playing swing clip on, raising the events it crosses through the current character. The round's
    // golfer is stepped whether or not it is drawn: its impact launches the ball.
    void StepSwing(float deltaTime);
    // Seconds into the playing swing clip, negative when none plays.
    float SwingClock() const { return swingClock; }
    const GolferSwingClip& SwingClip() const { return swingClip; }
    GolferCharacter* CurrentGolferCharacter() const;
    // Poses the current character's swing pivot: the clip's angle now, part way back while the player pulls; and
    // its head by its animator, `deltaTime` on.
    void PoseSwing(bool putt, float deltaTime = 0);
    // The choice is final: the other characters go.
    void LockCharacter();

    GolferAvatarTuning::EType AvatarType() const { return avatarType; }
    EAvatarAnimState AvatarAnimState() const { return avatarAnimState; }
    EClubVisState ClubVisState() const { return clubVisState; }
    const std::vector<GolferAvatarTuning::EType>& ValidAvatarTypes() const { return validAvatarTypes; }
    tivra::SceneObject* CurrentCharacter() const;
    // The pivot at the shoulders that swings the current character's arms and club.
    tivra::SceneObject* CurrentSwing() const;
    // The character objects in type order (absent ones are null).
    std::array<tivra::SceneObject*, 3> AllCharacters() const;

    // The pose a shot state asks for; states that ask for none keep the current one.
    static EAvatarAnimState AnimStateFor(EState state, EAvatarAnimState current);
    // The pose a shot state asks for, none for the states that keep the current one.
    static std::optional<EAvatarAnimState> AnimStateOf(EState state);

    // The round's hub, none outside play.
    GameDelegates* Hub() const;

private:
    void UpdateCharacter();
    void UpdateClub();
    std::array<tivra::Ref<tivra::SceneObject>, 3> characters;
    std::vector<GolferAvatarTuning::EType> validAvatarTypes;
    GolferAvatarTuning::EType avatarType = GolferAvatarTuning::EType::Brannoc;
    EAvatarAnimState avatarAnimState = EAvatarAnimState::Idle;
    EClubVisState clubVisState = EClubVisState::Driver;
    bool hasInitialized = false;
    GolferSwingClip swingClip;
    float swingClock = -1;
    float stateClock = 0;  // seconds in the current avatar animation state
    int swingEventsFired = 0;
    EState lastState = EState::Init;
};

// The five club models in a character's hands, by `EClubVisState`: each one's name, and where its head sits in the
// model's own frame (the shaft runs from the model's origin, at the hands, straight down to it).
const char* ClubModelName(int club);
Vec3 ClubHeadPoint(int club);

// A character of a few shapes: legs, body, head and cap, and arms on a shoulder pivot holding the five clubs, each
// leaned so that at the impact its head meets a ball `kBallReach` metres in front of the feet.
static constexpr float kBallReach = 0.75f;
static constexpr float kBallHeadHeight = 0.04f;  // the head's centre over the ground at the impact
tivra::SceneObject* BuildGolferCharacter(tivra::SceneObject& parent, const GolferAvatarTuning& tuning);

}  // namespace Tivra3PrimeGolf
