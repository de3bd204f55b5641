/*
 * Keeps the 3 by 3 by 3 stack of lettered cubes: where each stands, which faces touch, and how a
 * column settles when a cube breaks. Cubes live in `pieces` under their ids, while `slots` maps a
 * place's index to the id standing there; a move must change both `slots` and the cube's `at`.
 * Once the cubes are added, InitializeFaceRelationships() links faces to the lattice corners they
 * share, and GetAdjacentFaces() reads those links. A broken cube is only marked inactive and keeps
 * a place, so callers must look at `active`.
 */
#include "games/lettercubes/rules/cube_stack.h"

#include <algorithm>
#include <cctype>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace Tivra3PrimeLexitileCubes {

int GetLetterPointValue(char letter) {
    // Points of B to Z; A and anything else score 1.
    static constexpr int kPoints[26] = {1, 3, 3, 2, 1, 4, 2, 4, 1, 8, 5, 1, 3, 1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10};
    // The cast matters because toupper() is undefined for a negative char. 'q' becomes 'Q', entry
    // 16, and scores 10.
    const int c = std::toupper(static_cast<unsigned char>(letter));
    return c >= 'A' && c <= 'Z' ? kPoints[c - 'A'] : 1;
}

int GetLetterScore(const DynamicFaceData& face) {
    const int points = GetLetterPointValue(face.letter);
    switch (face.lexitileCubeType) {
        case LexitileCubeType::doubleLetter:
            return points * 2;
        case LexitileCubeType::tripleLetter:
            return points * 3;
        default:
            // Word bonuses end here too: they are not part of a single letter's score, so 'Q'
            // gives 30 on a triple letter but 10 on a triple word.
            return points;
    }
}

const char* FaceName(FaceOrder face) {
    switch (face) {
        case FaceOrder::front:
            return "front";
        case FaceOrder::right:
            return "right";
        case FaceOrder::left:
            return "left";
        case FaceOrder::back:
            return "back";
        case FaceOrder::top:
            return "top";
    }
    return "front";
}

const char* KindName(LexitileCubeType kind) {
    switch (kind) {
        case LexitileCubeType::doubleLetter:
            return "Double Letter";
        case LexitileCubeType::tripleLetter:
            return "Triple Letter";
        case LexitileCubeType::doubleWord:
            return "Double Word";
        case LexitileCubeType::tripleWord:
            return "Triple Word";
        default:
            return "";
    }
}

int CubeStack::GetCubeIndex(CubeCoord c) const {
    // Both formulas number the places 0 to 26 but run differently: (0, 0, 0) is 0 in the new mode
    // and 6 in the older one, while the centre (1, 1, 1) is 13 in both.
    return newMode ? c.i + 3 * c.j + 9 * c.k : c.i + 9 * c.j - 3 * c.k + 6;
}

std::vector<CubeCoord> CubeStack::ForeachCubeFace() const {
    std::vector<CubeCoord> out;
    // Each branch nests its loops so that places come out in rising GetCubeIndex() order; a change
    // to one formula needs the matching change here.
    if (newMode) {
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    out.push_back({i, j, k});
    } else {
        for (int j = 0; j < 3; ++j)
            for (int k = 2; k >= 0; --k)
                for (int i = 0; i < 3; ++i)
                    out.push_back({i, j, k});
    }
    return out;
}

LexitileCubeType CubeStack::GetCubeLexitileCubeTypeFromIndex(int index) const {
    using T = LexitileCubeType;
    // The bonuses sit on the eight corners and the centre. The two modes differ only in numbering,
    // so a corner has the same bonus in both: (2, 0, 0) is index 2 in the new mode and 8 in the
    // older one, a double word either way. Change both entries of a corner together.
    switch (index) {
        case 0:
            return newMode ? T::tripleLetter : T::doubleLetter;
        case 2:
            return newMode ? T::doubleWord : T::tripleLetter;
        case 6:
            return newMode ? T::doubleLetter : T::tripleLetter;
        case 8:
            return newMode ? T::tripleLetter : T::doubleWord;
        case 13:
            return T::tripleWord;
        case 18:
            return newMode ? T::doubleLetter : T::doubleWord;
        case 20:
            return newMode ? T::tripleLetter : T::doubleLetter;
        case 24:
            return newMode ? T::doubleWord : T::doubleLetter;
        case 26:
            return newMode ? T::doubleLetter : T::tripleLetter;
        default:
            return T::normal;
    }
}

int CubeStack::AddCube(CubeCoord at, const std::array<char, kFaceCount>& letters, int hp) {
    CubeState cube;
    // The id is the cube's position in `pieces`, so entries must never be removed or reordered.
    cube.id = int(pieces.size());
    cube.at = at;
    cube.hp = hp;
    const int index = GetCubeIndex(at);
    // The bonus comes from the starting place and stays with the cube when it later drops.
    cube.kind = GetCubeLexitileCubeTypeFromIndex(index);
    for (int f = 0; f < kFaceCount; ++f) {
        cube.faces[size_t(f)].letter = letters[size_t(f)];
        cube.faces[size_t(f)].lexitileCubeType = cube.kind;
    }
    pieces.push_back(cube);
    if (index >= 0 && index < kCubeCount) {
        slots[size_t(index)] = cube.id;
    }
    return cube.id;
}

int CubeStack::CubeAt(CubeCoord c) const {
    // Checked on the coordinates because an outside place can have a valid index: in the new mode
    // (3, 0, 0) gives 3, which is (0, 1, 0).
    if (c.i < 0 || c.i > 2 || c.j < 0 || c.j > 2 || c.k < 0 || c.k > 2) {
        return -1;
    }
    return CubeAtIndex(GetCubeIndex(c));
}

namespace {

// The four lattice points of a face of the cube at (i, j, k).
std::array<int, 4> FaceCorners(CubeCoord c, int face) {
    const int i = c.i, j = c.j, k = c.k;
    auto at = [](int x, int y, int z) { return CubeStack::GetCornerIndex(x, y, z); };
    // A cube spans lattice points i to i + 1 on each axis, so neighbours name the same points
    // where they meet. "Right" is the low i side and "left" the high one, as in CoveringCube() and
    // FaceFromNormal().
    switch (FaceOrder(face)) {
        case FaceOrder::front:
            return {at(i, j, k), at(i + 1, j, k), at(i, j + 1, k), at(i + 1, j + 1, k)};
        case FaceOrder::right:
            return {at(i, j, k), at(i, j + 1, k), at(i, j, k + 1), at(i, j + 1, k + 1)};
        case FaceOrder::left:
            return {at(i + 1, j, k), at(i + 1, j + 1, k), at(i + 1, j, k + 1), at(i + 1, j + 1, k + 1)};
        case FaceOrder::back:
            return {at(i, j, k + 1), at(i + 1, j, k + 1), at(i, j + 1, k + 1), at(i + 1, j + 1, k + 1)};
        case FaceOrder::top:
            return {at(i, j + 1, k), at(i + 1, j + 1, k), at(i, j + 1, k + 1), at(i + 1, j + 1, k + 1)};
    }
    return {0, 0, 0, 0};
}

}  // namespace

void CubeStack::SetFaceCornerRelationship(Corners& corners, DynamicFaceData& data, FaceRef face, CubeCoord at) {
    // Links both ways and only appends, so linking again without ClearFaceRelationships() would
    // double the entries.
    for (int corner : FaceCorners(at, face.face)) {
        data.corners.push_back(corner);
        corners[size_t(corner)].faces.push_back(face);
    }
}

void CubeStack::InitRelationships(CubeState& cube) {
    for (int f = 0; f < kFaceCount; ++f) {
        SetFaceCornerRelationship(corners, cube.faces[size_t(f)], {cube.id, f}, cube.at);
    }
}

void CubeStack::ClearRelationships(CubeState& cube) {
    for (DynamicFaceData& face : cube.faces) {
        face.corners.clear();
    }
}

void CubeStack::InitializeFaceRelationships() {
    for (const CubeCoord& c : ForeachCubeFace()) {
        const int id = CubeAt(c);
        if (id >= 0) {
            InitRelationships(pieces[size_t(id)]);
        }
    }
}

void CubeStack::ClearFaceRelationships() {
    for (CornerData& corner : corners) {
        corner.faces.clear();
    }
    for (CubeState& cube : pieces) {
        ClearRelationships(cube);
    }
}

std::vector<FaceRef> CubeStack::GetAdjacentFaces(FaceRef face) const {
    std::vector<FaceRef> out;
    if (face.IsNone()) {
        return out;
    }
    for (int corner : Face(face).corners) {
        // The result holds the face itself, and faces that touch it at just one corner. Faces
        // sharing an edge meet at two corners, hence the check for duplicates. Broken cubes and
        // covered faces are not left out here.
        for (const FaceRef& f : corners[size_t(corner)].faces) {
            if (std::find(out.begin(), out.end(), f) == out.end()) {
                out.push_back(f);
            }
        }
    }
    return out;
}

int CubeStack::CoveringCube(FaceRef face) const {
    const CubeCoord c = Cube(face.cube).at;
    switch (FaceOrder(face.face)) {
        case FaceOrder::front:
            return c.k >= 1 ? CubeAt({c.i, c.j, c.k - 1}) : -1;
        case FaceOrder::right:
            return c.i >= 1 ? CubeAt({c.i - 1, c.j, c.k}) : -1;
        case FaceOrder::left:
            return c.i <= 1 ? CubeAt({c.i + 1, c.j, c.k}) : -1;
        case FaceOrder::back:
            return c.k <= 1 ? CubeAt({c.i, c.j, c.k + 1}) : -1;
        case FaceOrder::top:
            return c.j <= 1 ? CubeAt({c.i, c.j + 1, c.k}) : -1;
    }
    tivra::Log::Error("unexpected index");
    return -1;
}

bool CubeStack::IsUncovered(FaceRef face) const {
    const int cover = CoveringCube(face);
    // A broken cube still fills its slot, so finding a neighbour is not enough to call the face
    // covered.
    return cover < 0 || !Cube(cover).active;
}

FaceOrder CubeStack::FaceFromNormal(tivra::Vec3 n, bool& known) {
    known = true;
    // The normal is in the cube's own axes, and the 0.5 margin allows for rounding: (0.02, 0.99,
    // -0.1) is the top. A downward normal matches no face, so callers must read `known` before
    // using the returned front.
    if (n.z < -0.5f) {
        return FaceOrder::front;
    }
    if (n.z > 0.5f) {
        return FaceOrder::back;
    }
    if (n.x < -0.5f) {
        return FaceOrder::right;
    }
    if (n.x > 0.5f) {
        return FaceOrder::left;
    }
    if (n.y > 0.5f) {
        return FaceOrder::top;
    }
    known = false;
    tivra::Log::Error(tivra::Format("don't know what to do with normal ({0}, {1}, {2})", n.x, n.y, n.z));
    return FaceOrder::front;
}

int CubeStack::DecrmentHP(int id) {
    CubeState& cube = Cube(id);
    // Only counts down: at 0 the cube stays active until DestroyCube() is called.
    cube.hp -= 1;
    return cube.hp;
}

bool CubeStack::SwapWithIndex(int id, int jIndex, std::vector<Drop>& moves) {
    CubeState& cube = Cube(id);
    const CubeCoord from = cube.at;
    const CubeCoord to{from.i, jIndex, from.k};
    const int other = CubeAt(to);
    if (other < 0 || other == id) {
        return false;
    }
    CubeState& o = Cube(other);
    // Exchanges two cubes of one column in both `slots` and `at`. Only the displaced cube's move
    // is recorded, and the corner links are stale until the caller rebuilds them.
    slots[size_t(GetCubeIndex(from))] = other;
    slots[size_t(GetCubeIndex(to))] = id;
    o.at = from;
    cube.at = to;
    moves.push_back({other, to, from});
    return o.active;
}

std::vector<CubeStack::Drop> CubeStack::DestroyCube(int id) {
    std::vector<Drop> moves;
    CubeState& cube = Cube(id);
    cube.active = false;
    const CubeCoord start = cube.at;
    // The broken cube goes to the top of its column and those above keep their order. With A, B, C
    // from the bottom, breaking A first swaps it with C, giving C, B, A; swapping the lowest two
    // then gives B, C, A. A cube broken at the top stays put, with no moves.
    if (start.j == 1) {
        SwapWithIndex(id, 2, moves);
    } else if (start.j == 0) {
        SwapWithIndex(id, 2, moves);
        const int bottom = CubeAt({start.i, 0, start.k});
        if (bottom >= 0) {
            SwapWithIndex(bottom, 1, moves);
        }
    }
    if (!moves.empty()) {
        // Corner links depend on where cubes stand, so they are all cleared before being built
        // from the new places.
        ClearFaceRelationships();
        InitializeFaceRelationships();
        moves.push_back({id, start, Cube(id).at});
    }
    return moves;
}

bool CubeStack::AnyActive() const {
    return ActiveCount() > 0;
}

int CubeStack::ActiveCount() const {
    int n = 0;
    // Broken cubes stay in `pieces`, so its size is not the number left.
    for (const CubeState& c : pieces) {
        n += c.active ? 1 : 0;
    }
    return n;
}

}  // namespace Tivra3PrimeLexitileCubes
