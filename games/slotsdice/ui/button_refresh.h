#pragma once
// Keeps a button from staying held when the app loses focus or is paused with a finger on it: the release never
// comes, so the button would stay squashed in its pressed look. On each focus or pause change the button last
// pressed is switched off and on again, which puts it back to its normal look, and is forgotten.

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Button;
}

namespace Tivra3PrimeSlotsDice {

class ButtonRefresh : public tivra::Component {
public:
    tivra::Ref<tivra::Button> m_lastSelectedObject;
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override { Refresh(); }
    void OnApplicationPause(bool paused) override { Refresh(); }
};

}  // namespace Tivra3PrimeSlotsDice
