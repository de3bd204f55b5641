#pragma once
// The stadium's fireworks on made kicks: an authored library of events, each for a range of kick distances and a
// least streak, with a priority; the manager fires the best one a made kick qualifies for and runs its tree of
// effects, sounds and pauses over the emitters above the stands.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "framework/pools/prefab.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeFieldGoalKicker {

class FGWorld;
class VFXManager;

struct FireworksDescrNode;
using FireworksNodePtr = std::shared_ptr<FireworksDescrNode>;

// One node of a fireworks description: its children in order, one child drawn by weight, an effect at the next
// bunch of emitters, a sound, or a pause.
struct FireworksDescrNode {
    enum class EPattern { Sequence = 0, Select = 1, ConcreteEffect = 2, Sound2d = 3, Delay = 4 };
    std::string name;
    EPattern Pattern = EPattern::Sequence;
    std::vector<FireworksNodePtr> Nodes;
    std::vector<float> NodeWeights;
    TivProto::PrefabPtr Prefab;
    std::string Sound;
    float DelaySeconds = 0;

    // Keeps one weight a child for a choice (new ones 100) and none for the other patterns; down the whole tree.
    void Validate();
};

struct FireworksLibrary {
    struct FireworksEvent {
        std::string HiddenName;
        int ShotYardsMin = 0, ShotYardsMax = 0;
        int StreakCount = 0;
        int Priority = 0;
        bool CanRepeat = true;
        FireworksNodePtr Node;
    };
    std::vector<FireworksEvent> Events;

    // Labels every event "{node} [{min},{max}]" and validates its tree.
    void Validate();
    // The event a made kick of `yards` on a streak of `streak` fires: the highest priority of those it qualifies
    // for, the earlier on a tie; -1 for none. `fired` holds the indices fired this game.
    int Choose(int yards, int streak, const std::set<int>& fired) const;
};

// The game's own fireworks, by kick distance and streak.
const FireworksLibrary& ShippedFireworksLibrary();

class FireworksMgr : public tivra::Component {
public:
    tivra::Ref<FGWorld> world;
    tivra::Ref<VFXManager> vfx;
    const FireworksLibrary* library = &ShippedFireworksLibrary();
    // Bunches of emitter points above the stands; an effect goes off at every point of one bunch.
    std::vector<std::vector<tivra::Ref<tivra::SceneObject>>> Emitters;
    float lifetimeCoef = 1;
    std::set<int> activatedEvents;
    std::map<std::string, double> lastFireworksSounds;

    // A made kick: the whole yards of the kick's spot and the streak as it now stands.
    void OnShotMade(double shotYards, int streak);
    // Plays a sound unless the same one played less than a tenth of a second ago.
    void PlayFireworksSound(const std::string& key);
    // How many routines of fireworks are running.
    int Running() const;

private:
    tivra::Routine Run(FireworksNodePtr root);
    std::vector<tivra::RoutineHandle> running;
};

}  // namespace Tivra3PrimeFieldGoalKicker
