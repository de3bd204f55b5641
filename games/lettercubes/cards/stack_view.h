#pragma once
// The stack as the player sees it: a rounded cube for each of the rules' cubes, in its bonus colour, with a lettered
// plate on each of its five faces (the letter, its points, and the bonus in words), marked while the face is in the
// word or may be added next, cracked as the cube wears, bursting when it breaks and dropping the cubes above. The
// letters on top faces turn to read from the camera's side; side letters stay upright. Taps find their cube and
// the hit normal by a ray through every cube's touch shape.

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/texture.h"
#include "engine/render3d/bounds.h"
#include "engine/render3d/world_3d.h"
#include "engine/scene/component.h"
#include "engine/text/font.h"
#include "games/lettercubes/rules/game_logic.h"

namespace tivra {
class Camera;
class Inspectable;
class MeshRenderer;
class WorldLabel;
class ParticleSystem;
struct LitMaterial;
}  // namespace tivra

namespace Tivra3PrimeLexitileCubes {

inline constexpr int kCubeLayer = 8;
// The cubes' touch shapes: found by rays, never drawn (the stack's camera leaves this layer out).
inline constexpr int kTouchLayer = 11;

// A world position or rotation set only where it differs from the one held, to the very value the engine's own set
// would give: a set marks the object and all under it changed (under the stack's root, every cube, plate and label),
// and the frame's drawing then works each of them out again.
void PlaceAt(tivra::SceneObject& object, tivra::Vec3 position);
void TurnTo(tivra::SceneObject& object, tivra::Quat rotation);

// One cube's view; its object's own axes are the cube's (its mesh alone is turned, for looks).
class Cube : public tivra::Component {
public:
    int id = -1;
    tivra::Ref<tivra::SceneObject> body;
    tivra::Ref<tivra::MeshRenderer> meshRenderer;
    struct FaceDefinition {
        tivra::Ref<tivra::SceneObject> face;
        // The face's square, clear: what a host's finger finds the face by.
        tivra::Ref<tivra::MeshRenderer> plate;
        tivra::Ref<tivra::WorldLabel> LetterText;
        tivra::Ref<tivra::WorldLabel> ScoreText;
        tivra::Ref<tivra::WorldLabel> TopText;
        tivra::Ref<tivra::WorldLabel> BottomText;
        // Shown while the face is in the word (a deep glow behind its letter), and while it may be added next (a
        // pale wash).
        tivra::Ref<tivra::SceneObject> SelectObject;
        tivra::Ref<tivra::SceneObject> SelectableObject;
        tivra::Ref<tivra::Inspectable> piece;
    };
    std::array<FaceDefinition, kFaceCount> faceDefinitions;

    // The cube's tint and its letters' colours: white on a face in the word, else the kind's own, moving toward the
    // warning colour as the cube nears its last word.
    tivra::Color tint = tivra::Color::White();
    tivra::Color textColorHighlight = tivra::Color::White();
    tivra::Color textColorBase = tivra::Color::White();
    tivra::Color warningColor = tivra::Color::White();
    // The letters' type faces: the front letter's own, and a heavier cut while the face is in the word.
    struct TextMat {
        std::string family;
        tivra::FontWeight weight = tivra::FontWeight::Bold;
    };
    TextMat textMatBase, textMatHighlight;
    // The surface by wear: whole above two HP, then cracked twice, each with its outline and a body that draws in by
    // 0.4 times the outline's width.
    tivra::TexturePtr Damage0Tex, Damage1Tex, Damage2Tex;
    tivra::Color Damage1OutlineColor = tivra::Color::Black();
    float Damage1OutlineThickness = 0.05f;
    tivra::Color Damage2OutlineColor = tivra::Color::Black();
    float Damage2OutlineThickness = 0.1f;

    // A kind's cube and text colours; the tray's tiles and the words' entries take theirs from here too. A kind
    // outside the enumeration logs and is white.
    static tivra::Color GetCubeColor(LexitileCubeType kind, const GlobalConfig& tuning);
    static tivra::Color GetTextColor(LexitileCubeType kind, const GlobalConfig& tuning);

    void SetSelection(int face, bool selected, int hp);
    void SetSelectable(int face, bool selectable);
    // The four labels' colours for the face and the cube's wear.
    void UpdateColor(int face, bool selected, int hp);
    // The body's crack texture, outline and size for the cube's wear; nothing changes at 0 HP.
    void UpdateDamageTexture(int hp);
    // Drops the cube from where it stands to its new place a layer or two lower.
    void PlayMoveDownAnim(tivra::Vec3 target);

    // Motion: a fall from `from` to `to` local positions, a hit's squash, the spawn's drop.
    tivra::Vec3 from{0}, to{0};
    float moveTime = 0, moveLength = 0;
    float hitTime = -1;
    float shrinkDelay = -1, shrinkTime = 0;
};

class StackView : public tivra::Component {
public:
    std::function<GameLogic*()> game;
    // The world's own tuning: the world's object is made before this view's, and an unload destroys the last made
    // first.
    const GlobalConfig* tuning = nullptr;
    tivra::Ref<tivra::Camera> camera;
    // The up axis the stack turns about, taken when the stack has landed.
    tivra::Vec3 cubeUp{0, 1, 0};

    void Clear();
    void SpawnCube(int id);
    void Refresh(int id);
    void Hit(int id);
    void Broken(int id);
    void Dropped(const std::vector<CubeStack::Drop>& drops);
    void Despawn();

    // The stack's turn: the rotation at the drag's start, and the turn from it.
    void BeginTurn();
    void ApplyTurn(float degrees);
    tivra::Quat TurnStart() const { return turnStart; }

    // The cube under a screen point (pixels from the lower left): its id, the hit normal in its own axes and the
    // hit's world point. False when no cube is hit.
    bool HitCube(tivra::Vec2 screen, int& cube, tivra::Vec3& localNormal, tivra::Vec3& worldPoint) const;
    // A face's place in the world (for hints and tooltips), and the stack's centre.
    tivra::Vec3 FacePosition(FaceRef face) const;
    tivra::Vec3 CubePosition(int id) const;
    // The lowest and the highest screen heights (pixels from the lower left) of the stack's whole box as it stands
    // turned; both 0 when it has no camera.
    std::pair<float, float> ScreenSpan() const;
    // Whether the face can be seen from the camera: no cube of the stack stands between (the older mode's rays).
    bool CheckRaycastExposed(FaceRef face) const;
    Cube* CubeView(int id) const;
    // Stand-ins for what the stack draws, where it will stand: a whole body of two kinds' colours (one drawn as a
    // group of copies, one alone) and the faces' two markers. The stack is built only as play starts, so these are
    // what a warm-up can make ready before it. Empty without the tuning.
    std::vector<tivra::WarmCase> WarmCases() const;

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    tivra::Vec3 SlotPosition(CubeCoord at) const;
    // Turns each face's letters to read: top faces from the camera's side, side faces upright.
    void FaceRotate(Cube& cube);
    // Whether the cube is hidden wholly from a camera at `eye` (in the stack's own axes): standing still in its place,
    // with a still cube in each of the seven places between it and the camera, and the camera seeing none of the
    // grooves along its sides from near their plane, down which a finger of light could reach it.
    bool WalledIn(const Cube& cube, const GameLogic& g, tivra::Vec3 eye) const;
    // Whether a face of a cube standing still in its place lies against a neighbour standing still in its own.
    bool FaceAgainstNeighbour(const Cube& cube, int face, const GameLogic& g) const;
    void BurstAt(tivra::Vec3 world, tivra::Color tint);
    tivra::Vec3 OpenFaceAlong(const Cube& cube, const GameLogic& g, const tivra::Ray& ray, tivra::Vec3 fallback) const;

    std::vector<tivra::Ref<Cube>> cubes;
    tivra::Quat turnStart{1, 0, 0, 0};
};

}  // namespace Tivra3PrimeLexitileCubes
