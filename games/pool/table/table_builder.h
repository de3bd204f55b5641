#pragma once
// Builds the table: the bed, six cushions, twelve jaws, six pocket triggers and the wooden frame, each solid
// with its collider; and the hall around it.

#include <vector>

#include "engine/core/object.h"
#include "engine/render3d/bounds.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh.h"
#include "engine/scene/scene.h"

namespace tivra {
class MeshRenderer;
}

namespace Tivra3PrimePool {

class BallInfo;
class PocketInfo;
class UnderTable;

struct BuiltTable {
    tivra::Ref<tivra::SceneObject> root;
    tivra::LitMaterialPtr cloth;
    tivra::Ref<tivra::MeshRenderer> clothRenderer;
    tivra::LitMaterialPtr cushionCloth;
    std::vector<tivra::Ref<tivra::SceneObject>> pocketGlows;  // one a pocket, off at first
    std::vector<tivra::Ref<PocketInfo>> pockets;              // by number
    tivra::Ref<UnderTable> underTable;                        // the legs; its camera is the caller's
};

// The five cloths, by the join record's index; an index out of range is clamped into the list.
tivra::Color ClothColor(int index);
// The cloth on the cushions, a shade darker than the bed's.
tivra::Color CushionClothColor(tivra::Color felt);

BuiltTable BuildTable(tivra::Scene& scene);
// The hall's room, lamps and neon; returns the floor's renderer, whose light the load bakes.
tivra::MeshRenderer* BuildHall(tivra::Scene& scene);
// Where the balls roll, and `reach` beyond it (the cue about its ball): what moves there takes its lights for the
// whole box, and so keeps its shader wherever it goes.
tivra::Bounds PlayArea(float reach = 0);
// The sphere every ball is drawn with, and a ball's own material (its picture on it).
// A lit surface of the table, the hall, the cue or a ball: all of them draw by the one program that lights the lamps
// too faint on a surface at its vertices (see tivra::LitMaterial::alwaysVertexLights), which a software driver then
// builds once for them all.
tivra::LitMaterialPtr HallMaterial(tivra::Color base, float roughness, float metallic = 0);
// The table's and the hall's still parts draw by the instanced program, alone or with their kind, so that the start
// screen's view needs one program for all of them. The balls and the cue, whose pictures the driver builds for apart
// anyway, keep the single draws' cheaper vertices.
void ShareInstancedProgram(tivra::LitMaterial& material);

// The triangles of a shape that reach above its own origin's level, for a piece sunk to its middle in a flat top
// (the rails' sights): the rest lies inside that top.
tivra::MeshPtr UpperPart(const tivra::Mesh& shape);

// The triangles of a shape that a camera above its lowest level may see: none of no area, none facing straight
// down (the pockets' holes, level with the cloth).
tivra::MeshPtr ShownFromAbove(const tivra::Mesh& shape);
// A rounded box standing square to the table: its centre, half its size and the radius of its roundings.
struct RoundedSolid {
    tivra::Vec3 centre, half;
    float rounding = 0;
};
// The triangles of a shape placed at `at` (no turn) that don't lie wholly inside one of these solids, for a piece
// half buried in pieces that no camera stands inside: what lies within them shows from nowhere.
tivra::MeshPtr OutsideOf(const tivra::Mesh& shape, tivra::Vec3 at, const std::vector<RoundedSolid>& solids);

tivra::MeshPtr BallMesh();
// The coarser sphere that casts a ball's shadow.
tivra::MeshPtr BallShadowMesh();
// The balls' sphere for a ball drawn small on the screen (see BallDetail).
tivra::MeshPtr BallSmallMesh();
tivra::LitMaterialPtr BallMaterial(int id);
// A ball of the rack: its mesh, collider, body and BallInfo. Not yet in the layout.
BallInfo* BuildBall(tivra::Scene& scene, tivra::SceneObject* parent, int id);
// The layer of the bed: the aiming casts leave it out.
inline constexpr int kBedLayer = 1;
// The layer of the lamps over the table: out of the top-down view.
inline constexpr int kLampLayer = 2;

}  // namespace Tivra3PrimePool
