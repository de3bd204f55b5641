#pragma once
// Keeps a column of a portrait layout whole on a low screen: its object shrinks (never grows) until its height fits
// within its parent's, so that a wide window shows the whole column, only smaller.

#include "engine/scene/component.h"

namespace Tivra3PrimeCommon {

class FitHeight : public tivra::Component {
public:
    float margin = 0;  // kept free above and below, in the parent's units

protected:
    void OnLateUpdate() override;
};

}  // namespace Tivra3PrimeCommon
