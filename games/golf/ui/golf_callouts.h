#pragma once
// Golf's banners and the points that fly from them: each callout the round raises shows as a banner under its
// layout's root (lower, middle, upper), its points on a second line; once its trigger delay has passed (game
// time) the points leave the banner as a fly-off that travels to the heads-up score, which gains them on arrival.
// At the end of the match the banners and the fly-offs still on their way go at once, except in the turbo modes,
// whose last shot's banners stay up and whose fly-offs land.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/common/ui/callout_manager.h"
#include "games/common/ui/flyoff_manager.h"
#include "games/golf/flow/game_controller.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimeGolf {

enum class EFlyoffType : int {
    Generic = 0,
    PointsFromRangeTarget = 1,
    PointsFromCompletingHole = 2,
    PointsFromDrive = 3,
    PointsFromOnGreen = 4,
    PointsFromChipInBonus = 5,
    PointsFromTurbo = 6,
    _NUM = 7,
    _INVALID = 8,
};

// What a banner announces; each has a template of its own.
enum class ECalloutType : int {
    ShotOnDirt = 0,
    ShotOnRough = 1,
    ShotOnLightRough = 2,
    ShotOnFairway = 3,
    ShotOnGreen = 4,
    ShotOnSandBunker = 5,
    ShotOnWater = 6,
    ShotOutOfBounds = 7,
    TargetCollected = 8,
    HitPerfect = 9,
    HitStraight = 10,
    HitFade = 11,
    HitDraw = 12,
    HitPull = 13,
    HitPush = 14,
    HitHook = 15,
    HitSlice = 16,
    HitPullHook = 17,
    HitPushSlice = 18,
    ScoreDriveCarry = 19,
    ScoreOnGreen = 20,
    BallHoled = 21,
    DriveOntoFairway = 22,
    EarlyOn = 23,
    TimedOut = 24,
    WalkOff = 25,
    ShotOnPath = 26,
    SpeedGolf_Penalty = 27,
    PuttingGreen_Start = 28,
    PuttingGreen_Putt = 29,
    PuttingGreen_Score = 30,
    PuttingGreen_Holed = 31,
    ScoreChipInBonus = 32,
    TurboDrive = 33,
    _NUM = 34,
    _INVALID = 35,
};

// A type's name as the enumeration writes it ("ShotOnDirt", "_NUM"); "_INVALID" for a value outside it.
const char* CalloutTypeName(ECalloutType type);
// The type of that name; `_INVALID` for a name the enumeration lacks.
ECalloutType CalloutTypeNamed(const std::string& name);

// A type's banner: its name, its type, and the template it is made from (pooled by the name).
struct CalloutTuning {
    std::string Name;
    ECalloutType Type = ECalloutType::_INVALID;
    Tivra3PrimeCommon::CalloutManager::Template Prefab;
};

// One tuning a type, indexed by the type's value: exactly `_NUM` entries, entry i of type i and its name.
struct CalloutTuningLibrary {
    std::vector<CalloutTuning> CalloutTunings;
    // The game's own: the lies tinted by their ground, the hits in the course's green (a perfect one in gold), the
    // points in gold, a holed ball gold and larger, the clock's and the strokes' ends in red.
    static CalloutTuningLibrary Make();
    // Brings a library back to its shape: `_NUM` entries, each type and name written from its index (a missing
    // template the plain banner's).
    void Validate();
    // The entry at the type's index; a type outside them throws std::out_of_range.
    const CalloutTuning& GetTuning(ECalloutType type) const;
};

// The kind a callout names for its points; `_INVALID` for none or a name it doesn't know.
EFlyoffType FlyoffTypeNamed(const std::string& name);
// Each kind's flight: a short wait on the banner, then a curve to the score.
Tivra3PrimeCommon::FlyoffTuningLibrary GolfFlyoffTuning();
// The PN skin's trim about a fly-off's number, made the first time the pooled fly-off is dressed.
tivra::SceneObject* FlyoffPnTrim(tivra::SceneObject& flyoff);

class GolfCallout : public Tivra3PrimeCommon::Callout {
public:
    tivra::Ref<tivra::Label> Text, Text2;
    tivra::Ref<tivra::SceneObject> FlyoffAttachTransform;
    // The PN skin's trim about the banner, and its burst of confetti for a perfect hit or a holed ball.
    tivra::Ref<tivra::SceneObject> FX_PN, FX_PN_Celebratation;
    // The centre of the attach point, in canvas points from the bottom-left corner.
    tivra::Vec2 AttachPoint() const;
};

class GolfCallouts : public tivra::Component {
public:
    static constexpr float kLifespan = 1.6f;
    static constexpr float kQueueSpacing = 0.35f;

    tivra::Ref<Tivra3PrimeCommon::CalloutManager> callouts;
    CalloutTuningLibrary library = CalloutTuningLibrary::Make();
    tivra::Ref<Tivra3PrimeCommon::FlyoffManager> flyoffs;
    tivra::Ref<tivra::SceneObject> lowerRoot, middleRoot, upperRoot;
    // The points join the score shown.
    std::function<void(int points)> addPoints;
    // The game's skin is PN: banners wear its trim, and celebrate a perfect hit or a holed ball.
    bool pnSkin = false;

    // Lays out the roots and both managers over the canvas.
    static GolfCallouts* Build(tivra::Ui canvas, std::function<tivra::Vec2()> scoreTarget);
    // Shows a banner now; its points fly once its delay has passed.
    GolfCallout* Show(const CalloutRequest& request);
    // Shows a banner in its turn: the manager lets one go each 0.35 s of game time at most.
    void Request(const CalloutRequest& request);
    // The banner that follows the ball in play: shown with its first step, its second line changed on each step,
    // kept up for its linger once the ball settles. The banner it updated, if any.
    GolfCallout* UpdateLive(const LiveCalloutUpdate& update);
    // Speed golf's penalty banner counting down: its new text, and once the penalty is served it goes.
    void UpdatePenalty(const std::string& text, bool served);
    // The match is over: in every mode but the turbo ones banners go at once (not in turbo drive), and the
    // fly-offs with them (not in either turbo mode): their points join the score shown at once, unflown.
    void EndGame(EGameMode mode);
    // Points still on their way to the score (waiting on a banner or flying).
    int PointsInFlight() const;
    int PointsLanded() const { return landed; }

protected:
    void OnUpdate() override;

private:
    struct Pending {
        tivra::Ref<GolfCallout> banner;
        tivra::Vec2 lastAttach{0, 0};
        int points = 0;
        EFlyoffType type = EFlyoffType::Generic;
        float left = 0;
    };
    void Fly(Pending& p);

    std::vector<Pending> pending;
    tivra::Ref<GolfCallout> penaltyBanner;
    std::map<std::string, tivra::Ref<GolfCallout>> liveBanners;
    int flying = 0;
    int flyingPoints = 0;
    int queuedPoints = 0;  // the points of banners still waiting their turn
    int landed = 0;
};

}  // namespace Tivra3PrimeGolf
