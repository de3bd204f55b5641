#pragma once
// A developer's panel of the bundles' states, with a button to clear the cache: laid out and kept hidden, for a
// developer only (TIVRA_GOLF_DEVELOPER set); nothing in the game opens it or acts on its parts.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimeGolf {

class BundleStateDialog : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> Root, FirstRow;
    tivra::Ref<tivra::Button> ClearCacheButton;
    tivra::Ref<tivra::Label> ClearCacheButtonTxt;

    static BundleStateDialog* Build(tivra::Ui canvas);
};

}  // namespace Tivra3PrimeGolf
