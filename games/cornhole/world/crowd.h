#pragma once
// The spectators in the stands: each idles, fidgets now and then, sometimes dances, cheers on command and can be
// set back to idle; the controller commands them all and plays the crowd's reaction to every scored turn by its
// score. Everything here draws from the engine's unseeded generator and has no effect on play.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/component.h"
#include "games/cornhole/rules/scoring.h"

namespace Tivra3PrimeCornhole {

class CHWorld;

enum class ECrowReactionLevel { Disappointed = 0, Soft = 1, Medium = 2, Heavy = 3, _NUM = 4, _INVALID = 5 };

struct CrowScoreReactionTuning {
    std::string Name;
    ECrowReactionLevel Level = ECrowReactionLevel::Disappointed;
    int ScoreThreshold = 0;
    std::string Sound2dKey;
};

struct CrowdReactionTuning {
    // One a level from Disappointed to Heavy, with rising thresholds.
    std::vector<CrowScoreReactionTuning> ScoreReactionTunings;
    // The entry whose threshold the score reaches, searched from the last; null when none does.
    const CrowScoreReactionTuning* For(int score) const;
};

CrowdReactionTuning ShippedCrowdReactionTuning();

// One spectator, animated by its own hand: an idle sway, three fidgets, a dance with an offset, a cheering jump.
class CrowdAnimPlayer : public tivra::Component {
public:
    float maxCheerDelay = 0.25f;
    float randomDanceChance = 0.2f;
    tivra::Vec2 randomDanceTimeRange{4, 8};
    // The animator's parameters.
    int fidget = 0;
    float offset = 0;

    void TriggerFidget();
    void TriggerDance();
    void TriggerCheer();
    void TriggerReset();
    void AnimEvent_IdleEnding() { TriggerFidget(); }
    void AnimEvent_FidgetEnding() { fidget = 0; }
    bool Dancing() const { return dancing; }
    bool Cheering() const { return cheerTime >= 0; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    enum class EDelayed { None, Cheer, Reset };
    void Schedule(EDelayed action, float delay);
    tivra::Vec3 rest{0};
    float idleTime = 0, idleLength = 3, fidgetTime = 0, danceTime = 0, cheerTime = -1;
    bool dancing = false;
    EDelayed delayed = EDelayed::None;
    float delayLeft = 0;
};

// A spectator of the background: it only sways at its own pace (some only dance), and its look is drawn once when
// it starts: a shirt, one of the hats, glasses or none, and which way round it stands.
class BGC_Modifier : public tivra::Component {
public:
    float animSpeed = 1;
    std::vector<tivra::LitMaterialPtr> mats;
    std::vector<tivra::Ref<tivra::SceneObject>> hats;
    tivra::Ref<tivra::SceneObject> glasses;
    bool justDance = false;
    // The body whose material the shirt sets.
    tivra::Ref<tivra::MeshRenderer> body;
    // The animator's parameters.
    float speed = 1;
    float offset = 0;
    bool dancing = false;

    // Applies a look: a valid material index dresses the body, the chosen hat is worn (the others shrunk away), the
    // glasses worn or not, the figure mirrored or not, and its pace.
    void SetVariant(int matIndex, int hatIndex, bool wearGlasses, bool flipY, float altSpeed);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    tivra::Vec3 rest{0};
    float time = 0;
};

class CrowdController : public tivra::Component {
public:
    tivra::Ref<CHWorld> world;
    CrowdReactionTuning tuning = ShippedCrowdReactionTuning();
    std::vector<tivra::Ref<CrowdAnimPlayer>> crowders;

    // Collects the spectators beneath it and listens for the first round.
    void Listen();
    void EveryoneReset();
    void EveryoneCheer();
    void EveryoneDance();
    void EveryoneReact(const TurnScoreBlob& scoreBlob);
};

}  // namespace Tivra3PrimeCornhole
