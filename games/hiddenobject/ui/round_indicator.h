#pragma once
// The round mode's row of dots, one a round: the current round's dot shines, those played are green.

#include <vector>

#include "engine/core/object.h"
#include "games/hiddenobject/world/ui_framework.h"

namespace tivra {
class RoundedBox;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

struct UIRoundIndicatorDM : UIPanelDM {
    int PageCount = 0;
};

class UIRoundIndicator : public UIPanel<UIRoundIndicatorDM> {
public:
    float spacing = 30, markSize = 18;
    std::vector<tivra::Ref<tivra::RoundedBox>> indicators;

    // Rounds count from 1; 0 highlights none.
    void RoundChanged(int round);
    int Highlighted() const { return highlighted; }

protected:
    void Setup(const UIRoundIndicatorDM& data) override;
    void Deinit() override;

private:
    void GenerateIndicators(int count);
    void DestroyIndicators();
    int highlighted = 0;
};

}  // namespace Tivra3PrimeHiddenObject
