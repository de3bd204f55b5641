#pragma once
// The pattern over the table's background: tiles under a board with a bonus column, cobwebs under one without.
// Each pattern object holds its drifting form (a full effect) and a still picture (its reduced alternative).

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeSpider {

class BGPattern : public tivra::Component {
public:
    enum class BGPatternType { Tile = 0, Cobweb = 1 };

    tivra::Ref<tivra::SceneObject> _tilePattern;
    tivra::Ref<tivra::SceneObject> _cobwebPattern;

    void SetPattern(BGPatternType type);
    BGPatternType Pattern() const { return shown; }

private:
    BGPatternType shown = BGPatternType::Tile;
};

}  // namespace Tivra3PrimeSpider
