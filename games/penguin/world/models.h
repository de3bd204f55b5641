#pragma once
// The game's models, made of mesh-kit shapes: snow, roads, rails, water, trees and rocks, vehicles, the train, ice
// blocks, logs, orcas, the jointed penguin and its babies, eggs, nests and the promo ticket. Built once a launch.

#include <array>
#include <vector>

#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh.h"

namespace tivra {
class SceneObject;
struct WarmCase;
}  // namespace tivra

namespace Tivra3PrimeGlaciby {

struct Model {
    tivra::MeshPtr mesh;
    tivra::LitMaterialPtr material;
};

struct PenguinParts {
    Model body, belly, head, beak, eyeLeft, eyeRight, flipperLeft, flipperRight, footLeft, footRight;
    // The size of the parts against a grown penguin's, by which the rig also sets them apart.
    float scale = 1;
};

struct Models {
    // The rows' ground runs on past the 42 columns of their ring, so that a wide window sees snow, road, rails or
    // water to its corners; it is centred on the lanes' middle.
    static constexpr float kGroundWidth = 58;
    static constexpr int kGroundFirst = -23, kGroundLast = 34;
    Model snow, snowAlt, road, roadLine, rails, sleeper, water, iceWater, startStop, startGo, finish, chasm, edge;
    // Soft glints that float over moving water, drifting slower than its ripples.
    Model waterGlints;
    // The edges of a run of rows of one kind: a road's kerb, the rails' ballast, the water's snowy bank.
    Model kerb, ballast, bank;
    std::array<Model, 3> obstacles;  // pine, rock, ice spire
    std::array<Model, 2> decorations;
    std::array<Model, 2> outOfBoundsDecorations;
    std::array<Model, 2> carsSmall;
    Model truck, plough, train, lightPole, lightRed, lightGreen, lightOff;
    std::array<Model, 2> iceBlocks;
    Model iceCracked, logDouble, logTriple, orca, orcaPatches, orcaSaddle, spray;
    PenguinParts penguin;
    PenguinParts baby;
    // A girl's feathers are rosier than a boy's.
    PenguinParts babyGirl;
    PenguinParts rival;
    Model egg, nest, nestGlow, ticket, frozen;
    // The ring left on the ground where a rival went down.
    Model deathMarker;
    // A fall's effects: the ring a drowning leaves on the water, and a feather of the burst a crash makes.
    Model splash, feather;
    // A baby's feathers when it falls: a boy's blue, a girl's pink.
    Model featherBlue, featherPink;
    // The cash-out ring round the penguin's feet: its dim track and the segments that light as the hold fills.
    Model ringTrack, ringFill, ringRed;
    // The second skin's penguin wears a scarf.
    Model scarf;

    static const Models& Get();
    // The models as a camera that never turns sees the rows: the triangles of the ground, the floating logs, the
    // snow lumps and the pebbles that face away from `towardsEye` (the way back along its view), which such a
    // camera never draws, left out. Only for what stands square to the world, moved but never turned.
    static Models SeenFrom(tivra::Vec3 towardsEye);
};

// A mesh without its triangles that face away from `towardsEye`; its vertices and bounds stay as they were.
tivra::MeshPtr FacingOnly(const tivra::Mesh& mesh, tivra::Vec3 towardsEye);

// A long mesh cut across its length into its middle and its two ends (beyond `cut` either side of x = 0), each with
// the vertices it uses: drawn together they are the whole, and an end out of the picture is not drawn at all.
std::array<tivra::MeshPtr, 3> SplitEnds(const tivra::Mesh& mesh, float cut);

// A mesh whose triangles are cut where they cross x = k * `step` for every whole k, so that none spans more than a
// step along x: the same surface, with vertices along it for a light worked out at the vertices. A cut shared by
// two triangles is one vertex.
tivra::MeshPtr CutAlongX(const tivra::Mesh& mesh, float step);

// A model as a camera that never turns sees it turned by `yaw` degrees about the vertical, wherever it is moved:
// without the triangles that then face away from `towardsEye`.
Model FacingTurned(const Model& model, tivra::Vec3 towardsEye, float yaw);

// A model drawn on a new child of `parent`.
tivra::SceneObject* PutModel(tivra::SceneObject* parent, const char* name, const Model& model,
                             tivra::Vec3 at = tivra::Vec3(0), tivra::Vec3 euler = tivra::Vec3(0),
                             tivra::Vec3 scale = tivra::Vec3(1));

// The jointed bird under its root: the model (body, belly, head with beak and eyes, feet) and the two shoulders
// its flippers turn on.
struct PenguinRig {
    // Objects under the rig's root, which go with it.
    tivra::SceneObject* model = nullptr;
    tivra::SceneObject* flipperLeft = nullptr;
    tivra::SceneObject* flipperRight = nullptr;
};
PenguinRig BuildPenguinRig(tivra::SceneObject* root, const PenguinParts& parts);

// Every model as a run draws it, for the load's warm-up: two copies of each that draws together with its kind, the
// vehicles and the train on their own layer, and the blob shadow under the penguins.
std::vector<tivra::WarmCase> PlayWarmCases();

}  // namespace Tivra3PrimeGlaciby
