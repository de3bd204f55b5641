#pragma once
// A developer's chooser of the hole to play: a button a hole, every one pressable but the hole chosen. Nothing in the
// round reads the choice, and the dialog takes itself away as it starts, so no player meets it; it is built only
// for a developer (TIVRA_GOLF_DEVELOPER set).

#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeGolf {

class HoleOverrideDialog : public tivra::Component {
public:
    static constexpr const char* kNone = "None";

    tivra::Ref<tivra::SceneObject> FirstRow;
    // The holes' buttons by name, in the order built.
    std::vector<std::pair<std::string, tivra::Ref<tivra::Button>>> holeNameToButton;

    static HoleOverrideDialog* Build(tivra::Ui canvas, const std::vector<std::string>& holeNames);

    const std::string& HoleOverride() const { return holeOverride; }
    // Stores the choice; every hole's button takes presses but the chosen one's.
    void SetHoleOverride(const std::string& name);

protected:
    void OnStart() override;

private:
    std::string holeOverride = kNone;
};

}  // namespace Tivra3PrimeGolf
