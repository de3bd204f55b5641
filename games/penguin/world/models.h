#pragma once
// The game's models, made of mesh-kit shapes: snow, roads, rails, water, trees and rocks, vehicles, the train, ice
// blocks, logs, orcas, the jointed penguin and its babies, eggs, nests and the promo ticket. Built once a launch.

#include <array>

#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh.h"

namespace Tivra3PrimeGlaciby {

struct Model {
    tivra::MeshPtr mesh;
    tivra::LitMaterialPtr material;
};

struct PenguinParts {
    Model body, belly, head, beak, eyeLeft, eyeRight, flipperLeft, flipperRight, footLeft, footRight;
};

struct Models {
    Model snow, snowAlt, road, roadLine, rails, sleeper, water, iceWater, startStop, startGo, finish, chasm, edge;
    std::array<Model, 3> obstacles;  // pine, rock, ice spire
    std::array<Model, 2> decorations;
    std::array<Model, 2> outOfBoundsDecorations;
    std::array<Model, 2> carsSmall;
    Model truck, plough, train, lightPole, lightRed, lightGreen, lightOff;
    std::array<Model, 2> iceBlocks;
    Model iceCracked, logDouble, logTriple, orca, spray;
    PenguinParts penguin;
    PenguinParts baby;
    PenguinParts rival;
    Model egg, nest, nestGlow, ticket, frozen;
    // The cash-out ring round the penguin's feet: its dim track and the segments that light as the hold fills.
    Model ringTrack, ringFill, ringRed;
    // The second skin's penguin wears a scarf.
    Model scarf;

    static const Models& Get();
};

}  // namespace Tivra3PrimeGlaciby
