#pragma once
// Shards thrown out of exploding cells: one graphic over the whole board draws them all, so a cleared line costs
// no scene objects. Lifetimes run in the update, with or without drawing.

#include <vector>

#include "engine/ui/graphic.h"

namespace Tivra3PrimeTilepath {

class ShardParticles : public tivra::Graphic {
public:
    int shardsPerCell = 7;
    float lifeSeconds = 0.55f;
    float speedMin = 140, speedMax = 320;  // points a second
    float gravity = -900;
    float sizeMin = 7, sizeMax = 14;

    // Throws shards out of a point of the graphic's rectangle, measured from its lower-left corner.
    void Emit(tivra::Vec2 point, tivra::Color color);
    size_t Count() const { return shards.size(); }

    void PaintRect(tivra::Painter& painter, const tivra::Mat4& matrix, tivra::RectF rect, float alpha) override;

protected:
    void OnUpdate() override;

private:
    struct Shard {
        tivra::Vec2 position, velocity;
        float age = 0, size = 0;
        tivra::Color color;
    };
    std::vector<Shard> shards;
};

}  // namespace Tivra3PrimeTilepath
