#pragma once
// The static help screen over the start screen: the rules on one page. Each close button plays the settings'
// close sound and puts it away; each time it shows, the launch's analytics count one more view.

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace Tivra3PrimeGlaciby {

class HelpScreen : public tivra::Component {
public:
    std::vector<tivra::Ref<tivra::Button>> closeButtons;
    std::function<void()> onShown;
    std::function<void(const char* sound)> playSound;

    void Close();

protected:
    void OnCreate() override;
    void OnEnable() override;
};

}  // namespace Tivra3PrimeGlaciby
