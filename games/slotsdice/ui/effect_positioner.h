#pragma once
// Puts a pointer effect (one of the tutorial's arrows or rings) on a widget and keeps it there while the widget
// moves: a ring swells round the widget, an arrow points down at its top and bobs. It shows only while it has a
// widget to point at.

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class RectTransform;
}

namespace Tivra3PrimeSlotsDice {

class EffectPositioner : public tivra::Component {
public:
    // A ring round the widget, or an arrow over it.
    bool ring = false;

    // The widget to point at; none hides the effect.
    void SetReferenceTransform(tivra::RectTransform* target);
    tivra::RectTransform* ReferenceTransform() const;
    // Places the effect in `space` (the overlay it stands in) over its widget, `phase` (0 to 1) its pulse and
    // `entrance` (0 to 1) how far it has dropped in; hides it when `shown` is false or it points at nothing.
    void Place(tivra::RectTransform& space, float phase, float entrance, bool shown);

private:
    tivra::Ref<tivra::RectTransform> reference;
};

}  // namespace Tivra3PrimeSlotsDice
