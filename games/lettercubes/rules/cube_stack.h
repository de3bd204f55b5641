#pragma once
// The 3 by 3 by 3 stack of lettered cubes: coordinates and cube indexes, the bonus cubes, the faces with their
// corners on the 4 by 4 by 4 lattice, neighbours, which faces a covering cube hides, wear, and the drop of the cubes
// above a broken one. Plain data: the world shows what it holds.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Tivra3PrimeLexitileCubes {

enum class LexitileCubeType { normal = 0, doubleLetter = 1, tripleLetter = 2, doubleWord = 3, tripleWord = 4 };

// A cube's faces, in its own axes; a cube's face array is indexed by this order. There is no bottom face.
enum class FaceOrder { front = 0, right = 1, left = 2, back = 3, top = 4 };
inline constexpr int kFaceCount = 5;
inline constexpr int kCubeCount = 27;
inline constexpr int kCornerCount = 64;

struct CubeCoord {
    int i = 0, j = 0, k = 0;
    bool operator==(const CubeCoord&) const = default;
};

// One face: the cube it belongs to (by its id, the order it was spawned in) and its place in the cube's array.
struct FaceRef {
    int cube = -1;
    int face = -1;
    bool IsNone() const { return cube < 0; }
    bool operator==(const FaceRef&) const = default;
    static FaceRef None() { return {}; }
};

struct DynamicFaceData {
    char letter = '-';
    LexitileCubeType lexitileCubeType = LexitileCubeType::normal;
    std::vector<int> corners;  // lattice indexes, i + 4j + 16k
    bool selected = false;
    bool selectable = false;
};

struct CubeState {
    int id = 0;
    CubeCoord at;
    int hp = 0;
    bool active = true;
    LexitileCubeType kind = LexitileCubeType::normal;
    std::array<DynamicFaceData, kFaceCount> faces;
};

struct CornerData {
    std::vector<FaceRef> faces;
};
using Corners = std::array<CornerData, kCornerCount>;

// Letter points: B 3, C 3, D 2, E 1, F 4, G 2, H 4, ... Q 10, Z 10; A and anything outside B to Z score 1.
int GetLetterPointValue(char letter);
// The letter's points times 2 on a double-letter face and 3 on a triple-letter one.
int GetLetterScore(const DynamicFaceData& face);
const char* FaceName(FaceOrder face);
// "Triple Letter", "Double Word" ..., "" for a plain cube.
const char* KindName(LexitileCubeType kind);

class CubeStack {
public:
    explicit CubeStack(bool newMode) : newMode(newMode) { slots.fill(-1); }

    bool NewMode() const { return newMode; }
    int GetCubeIndex(CubeCoord c) const;
    // The 27 coordinates in increasing cube index.
    std::vector<CubeCoord> ForeachCubeFace() const;
    LexitileCubeType GetCubeLexitileCubeTypeFromIndex(int index) const;
    static int GetCornerIndex(int i, int j, int k) { return i + 4 * j + 16 * k; }

    // Appends the cube spawned at the coordinate with its five face letters (face order) and its HP; returns its id.
    int AddCube(CubeCoord at, const std::array<char, kFaceCount>& letters, int hp);
    // After all 27 are placed: the 64 corners, every face linked to its four.
    void InitializeFaceRelationships();
    void ClearFaceRelationships();
    // Links one face of the cube at (i, j, k) with its four lattice points, both ways.
    static void SetFaceCornerRelationship(Corners& corners, DynamicFaceData& data, FaceRef face, CubeCoord at);

    int Count() const { return int(pieces.size()); }
    CubeState& Cube(int id) { return pieces.at(size_t(id)); }
    const CubeState& Cube(int id) const { return pieces.at(size_t(id)); }
    DynamicFaceData& Face(FaceRef f) { return Cube(f.cube).faces.at(size_t(f.face)); }
    const DynamicFaceData& Face(FaceRef f) const { return Cube(f.cube).faces.at(size_t(f.face)); }
    // The cube id at a coordinate, -1 outside the stack or before it is placed.
    int CubeAt(CubeCoord c) const;
    int CubeAtIndex(int index) const { return index >= 0 && index < kCubeCount ? slots[size_t(index)] : -1; }

    // Every face that shares a lattice point with this one: its own cube's other faces and itself included.
    std::vector<FaceRef> GetAdjacentFaces(FaceRef face) const;
    // The cube that covers this face (its neighbour on that side), or -1.
    int CoveringCube(FaceRef face) const;
    // Not hidden by an active covering cube.
    bool IsUncovered(FaceRef face) const;
    // The face a hit normal in the cube's own axes points out of; `known` false for a normal along no face
    // (the front is taken then, without the covering test).
    static FaceOrder FaceFromNormal(tivra::Vec3 localNormal, bool& known);

    // One word's wear on a cube; returns the new HP.
    int DecrmentHP(int id);
    // Which cubes moved down a layer in the last break (for the fall's look and sound).
    struct Drop {
        int cube;
        CubeCoord from, to;
    };
    // Deactivates the cube and drops the cubes above it, the broken one going to the top of its column; returns
    // the cubes that moved (the broken one last).
    std::vector<Drop> DestroyCube(int id);
    bool AnyActive() const;
    int ActiveCount() const;

private:
    // Exchanges the cube with the one at (i, jIndex, k): their places and their layers.
    bool SwapWithIndex(int id, int jIndex, std::vector<Drop>& moves);
    void InitRelationships(CubeState& cube);
    static void ClearRelationships(CubeState& cube);

    bool newMode;
    std::vector<CubeState> pieces;
    std::array<int, kCubeCount> slots{};
    Corners corners{};
};

}  // namespace Tivra3PrimeLexitileCubes
