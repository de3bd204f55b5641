#pragma once
// The static help screen over the start screen: the rules on one page. Each close button plays the settings'
// close sound and puts it away; each time it shows, the launch's analytics count one more view.

#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeGlaciby {

class HelpScreen : public tivra::Component {
public:
    // The least height a section's text takes, one line of it, when its words cannot be measured.
    static constexpr float kMinTextHeight = 22;
    // The close button's spot over the panel's foot (where its pivot stands), its height, and the least room between
    // the last words over it and its top; a column's words otherwise keep the margin over the panel's foot.
    static constexpr float kCloseFromBottom = 64, kCloseHeight = 76, kCloseGap = 20, kBottomMargin = 28;
    std::vector<tivra::Ref<tivra::Button>> closeButtons;
    std::function<void()> onShown;
    std::function<void(const char* sound)> playSound;
    // The page's pieces, laid out in one column on a tall screen and in two on a wide one: each section's heading
    // with its text hanging under it, and the close button's spot.
    tivra::Ref<tivra::RectTransform> panel, closeSpot;
    std::vector<std::pair<tivra::Ref<tivra::RectTransform>, tivra::Ref<tivra::RectTransform>>> sections;

    void Close();
    // Lays the page out for a wide screen or a tall one.
    void Arrange(bool wide);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    int arranged = -1;
};

}  // namespace Tivra3PrimeGlaciby
