#pragma once
// The quick help panel of a game in progress: the rules in short on the pages of a pager, closed by any of its
// close buttons with the settings menu's closing sound. The HUD's help button opens it.

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Button;
}
namespace Tivra3PrimeCommon {
class HowToPlayPager;
}

namespace Tivra3PrimeSpider {

class HelpScreen : public tivra::Component {
public:
    std::vector<tivra::Ref<tivra::Button>> closeButtons;
    tivra::Ref<Tivra3PrimeCommon::HowToPlayPager> pager;  // the panel's pages, on the same object
    std::function<void(const char*)> playSound;

    // Hooks every close button up; the scene calls it once the buttons are set.
    void Init();
    bool Open();
    void OnClickClose();
    bool IsOpen() const;
};

}  // namespace Tivra3PrimeSpider
