#pragma once
// Reports each touch that starts or ends on a touchable area to the input log, named by the area's key and data.

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace Tivra3PrimeTilepath {

class TouchAntiFraudComponent : public tivra::Component,
                                public tivra::PointerDownHandler,
                                public tivra::PointerUpHandler {
public:
    std::string _propertyKey, _propertyData;

    void OnPointerDown(tivra::PointerEvent& event) override { Report("TS", event); }
    void OnPointerUp(tivra::PointerEvent& event) override { Report("TE", event); }

private:
    void Report(const char* action, const tivra::PointerEvent& event);
};

}  // namespace Tivra3PrimeTilepath
