#pragma once
// An interface mesh effect: every vertex of its graphic gets, as its second texture coordinate, where it stands
// within the graphic's own bounds (0 at the lower left, 1 at the upper right), and a grey from black at the bottom
// to white at the top as its colour, so that a material can draw a gradient across the graphic whatever its size.

#include <vector>

#include "engine/ui/graphic.h"

namespace Tivra3PrimeFieldGoalKicker {

class PositionAsUV1 : public tivra::VertexModifier {
public:
    void ModifyVertices(std::vector<tivra::Vertex>& vertices) override;
};

}  // namespace Tivra3PrimeFieldGoalKicker
