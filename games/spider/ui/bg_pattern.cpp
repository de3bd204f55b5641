/*
 * Switches the two pattern objects in opposition, so one shows while the other hides, and
 * remembers the choice even if an object is gone.
 */
#include "games/spider/ui/bg_pattern.h"

#include "engine/scene/scene_object.h"

namespace Tivra3PrimeSpider {

void BGPattern::SetPattern(BGPatternType type) {
    shown = type;
    const bool cobweb = type == BGPatternType::Cobweb;
    if (tivra::SceneObject* tile = _tilePattern.TryGet()) {
        tile->SetActive(!cobweb);
    }
    if (tivra::SceneObject* web = _cobwebPattern.TryGet()) {
        web->SetActive(cobweb);
    }
}

}  // namespace Tivra3PrimeSpider
