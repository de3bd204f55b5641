/*
 * Passes a touch's action and position, with the area's key and data, to the SDK's IRS service,
 * and drops the report when either is absent.
 */
#include "games/blocks/view/touch_report.h"

#include "engine/core/format.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeTilepath {

void TouchAntiFraudComponent::Report(const char* action, const tivra::PointerEvent& event) {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        if (auto* irs = sdk->GetIRS()) {
            irs->ReportInput(action, tivra::ShortestFloat(event.position.x), tivra::ShortestFloat(event.position.y),
                             _propertyKey, _propertyData);
        }
    }
}

}  // namespace Tivra3PrimeTilepath
