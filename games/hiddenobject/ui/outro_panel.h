#pragma once
// The outro: over a shade on the reef the panel grows in, and a moment later its net lets go of the game's catch,
// one picture a find (the goals pass by pass: one of each found goal, then the second finds, and so on, then the
// treasures). Each falls into the net's belly tipping to one side and back, lands with a sound (landings close
// together sound once) and gives off a few bubbles. A skip lands everything at once.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "games/common/systems/observable_value.h"
#include "games/hiddenobject/rules/goals.h"
#include "games/hiddenobject/world/ui_framework.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeHiddenObject {

class AudioSO;
struct GlobalAudioConfig;

struct UIOutroPanelDM : UIPanelDM {
    GoalList Goals;
    // Each treasure's picture and how many were collected.
    std::vector<std::pair<std::string, int>> Treasures;
};

class UIOutroPanel : public UIPanel<UIOutroPanelDM> {
public:
    static constexpr int kSlots = 24;
    tivra::Ref<tivra::SceneObject> dropTransform;  // the net the catch falls into
    std::vector<tivra::Ref<tivra::SceneObject>> webSidePanels, portholes;
    AudioSO* audioSO = nullptr;
    const GlobalAudioConfig* audioConfig = nullptr;
    float dropDuration = 1, dropVariation = 0.2f, dropRotation = 30, waitBeforeNet = 1;
    bool spawnBubbles = true, spawnTreasures = true, showEmptyNet = true;
    // The pictures in the net and where each comes to rest in it.
    std::vector<std::pair<tivra::Ref<tivra::SceneObject>, tivra::Vec2>> objectsToDrop;
    Tivra3PrimeCommon::ObservableValue<bool> isSkipped;

    // The net's pictures in order: the found goals pass by pass (goals sharing a picture add up), then each
    // treasure as often as it was collected when `withTreasures`.
    static std::vector<std::string> NetPictures(const GoalList& goals,
                                                const std::vector<std::pair<std::string, int>>& treasures,
                                                bool withTreasures);
    // The catch falls into the net; once only.
    void Anim_Drop();
    // Everything to its end at once.
    void Skip();
    bool Dropped() const { return dropped; }

protected:
    void Setup(const UIOutroPanelDM& data) override;
    void OnShow() override;
    void OnHide() override;

private:
    tivra::Routine ReleaseNet();
    void Land(size_t slot);
    bool dropped = false;
};

}  // namespace Tivra3PrimeHiddenObject
