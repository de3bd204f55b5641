#include "games/lettercubes/cards/stack_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/texture.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/picking.h"
#include "engine/render3d/world_label.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/inspect.h"

namespace Tivra3PrimeLexitileCubes {

using tivra::Color;
using tivra::Quat;
using tivra::Vec3;
namespace kit = tivra::meshkit;

namespace {

constexpr int kPlateLayer = 9;
// The markers over a face: the pale wash of one that may be added next, the deep glow of one in the word.
const Color kSelectableColor = Color::Hex(0xffc53d, 0.55f);
const Color kSelectColor = Color::Hex(0x2b1a6b, 0.82f);
// Points a cube's letter reads at, by how far the face sits in from the cube's edge.
constexpr float kPlateInset = 0.505f;

// The turn about an axis with the exact sine and cosine, so the stack stands the same on every processor.
Quat ExactAngleAxis(float degrees, Vec3 axis) {
    const double half = double(degrees) * 3.14159265358979323846 / 360.0;
    const float s = float(tivra::exact::Sin(half)), c = float(tivra::exact::Cos(half));
    const Vec3 a = glm::normalize(axis);
    return Quat(c, a.x * s, a.y * s, a.z * s);
}

// A face's outward direction in its cube's own axes.
Vec3 FaceNormal(int face) {
    switch (FaceOrder(face)) {
        case FaceOrder::front:
            return {0, 0, -1};
        case FaceOrder::right:
            return {-1, 0, 0};
        case FaceOrder::left:
            return {1, 0, 0};
        case FaceOrder::back:
            return {0, 0, 1};
        case FaceOrder::top:
            return {0, 1, 0};
    }
    return {0, 0, -1};
}

// The turn that stands a level plate (facing up) on a face.
Quat PlateTurn(int face) {
    switch (FaceOrder(face)) {
        case FaceOrder::front:
            return tivra::AngleAxis(-90, {1, 0, 0});
        case FaceOrder::back:
            return tivra::AngleAxis(90, {1, 0, 0});
        case FaceOrder::right:
            return tivra::AngleAxis(90, {0, 0, 1});
        case FaceOrder::left:
            return tivra::AngleAxis(-90, {0, 0, 1});
        case FaceOrder::top:
            break;
    }
    return Quat(1, 0, 0, 0);
}

Color TowardGrey(Color c, float t) {
    return tivra::Lerp(c, Color(0.6f, 0.6f, 0.6f, 1), t);
}

// The cube's surface by wear: a soft bevel, then hairline cracks, then deep ones. Drawn once, shared by all cubes.
tivra::TexturePtr DamageTexture(int level) {
    static tivra::TexturePtr made[3];
    if (made[level]) {
        return made[level];
    }
    constexpr int kN = 128;
    std::vector<uint8_t> px(size_t(kN * kN * 4), 255);
    auto shade = [&](int x, int y, float k) {
        if (x < 0 || y < 0 || x >= kN || y >= kN) {
            return;
        }
        uint8_t* p = &px[size_t((y * kN + x) * 4)];
        for (int c = 0; c < 3; ++c) {
            p[c] = uint8_t(float(p[c]) * k);
        }
    };
    for (int y = 0; y < kN; ++y) {
        for (int x = 0; x < kN; ++x) {
            // The face darkens a little toward its rim, so the plates read as set into the cube.
            const float d = float(std::min({x, y, kN - 1 - x, kN - 1 - y})) / 10.0f;
            shade(x, y, 0.86f + 0.14f * std::min(d, 1.0f));
        }
    }
    uint32_t seed = 0x9e3779b9u * uint32_t(level + 1);
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24);
    };
    const int cracks = level == 0 ? 0 : (level == 1 ? 3 : 7);
    for (int c = 0; c < cracks; ++c) {
        float x = next() * kN, y = next() * kN, angle = next() * 6.2832f;
        const int steps = 30 + int(next() * 40);
        for (int s = 0; s < steps; ++s) {
            angle += (next() - 0.5f) * 0.9f;
            x += std::cos(angle) * 1.2f;
            y += std::sin(angle) * 1.2f;
            const float depth = level == 1 ? 0.55f : 0.35f;
            shade(int(x), int(y), depth);
            if (level == 2) {
                shade(int(x) + 1, int(y), 0.6f);
            }
        }
    }
    made[level] = tivra::Texture::FromPixels(kN, kN, tivra::TextureFormat::Rgba8, std::move(px),
                                             "cube_damage_" + std::to_string(level));
    return made[level];
}

// The body that taps are found on, four segments to a rounded edge; it is never drawn.
tivra::MeshPtr TouchMesh() {
    static tivra::MeshPtr mesh = kit::RoundedBox({0.96f, 0.96f, 0.96f}, 0.12f, 4);
    return mesh;
}

// The body as drawn: two segments to an edge look the same at the stack's size (a rounded edge about 12 pixels across
// parts from a finer one by under a pixel, and its normals are smooth), at 300 triangles against 972 for the touch
// shape, and the software driver shades and sets up every one of them each frame.
tivra::MeshPtr BodyMesh() {
    static tivra::MeshPtr mesh = kit::RoundedBox({0.96f, 0.96f, 0.96f}, 0.12f, 2);
    return mesh;
}

// The body as it casts into the key light's map, drawn again whenever a cube moves or the stack turns: the drawn
// body itself, already as coarse as the map can tell apart.
tivra::MeshPtr ShadowMesh() {
    return BodyMesh();
}

// The cubes' paint, one material for each wear that shows, white: each cube's colour is its renderer's tint, so that
// cubes of every kind with the same wear are drawn together in one call, near to far, and a cube hidden behind one of
// another kind is no longer lit first and drawn over. Only the materials no cube holds any more are let go.
tivra::LitMaterialPtr BodyMaterial(Color emissive, const tivra::TexturePtr& texture) {
    static std::vector<tivra::LitMaterialPtr> made;
    for (const tivra::LitMaterialPtr& m : made) {
        if (m->emissive == emissive && m->texture == texture) {
            return m;
        }
    }
    if (made.size() >= 32) {
        std::erase_if(made, [](const tivra::LitMaterialPtr& m) { return m.use_count() == 1; });
    }
    auto m = tivra::LitMaterial::Make(Color::White(), 0.35f, 0.05f);
    m->texture = texture;
    m->rim = 0.3f;
    m->emissive = emissive;
    m->instancing = true;
    made.push_back(m);
    return m;
}

tivra::MeshPtr PlateMesh() {
    // Level and facing up; each face turns it outward.
    static tivra::MeshPtr mesh = kit::Plane({0.8f, 0.8f});
    return mesh;
}

// The faces' clear plates and their markers: one material a colour, shared by every face.
tivra::LitMaterialPtr MarkerMaterial(Color color) {
    static std::vector<tivra::LitMaterialPtr> made;
    for (const tivra::LitMaterialPtr& m : made) {
        if (m->baseColor == color) {
            return m;
        }
    }
    auto m = tivra::LitMaterial::Make(color);
    m->mode = tivra::SurfaceMode::Transparent;
    m->unlit = true;
    made.push_back(m);
    return m;
}

tivra::SceneObject* AddMarker(tivra::SceneObject* face, const char* name, Color color, float lift) {
    tivra::SceneObject* o = face->CreateChild(name);
    o->layer = kPlateLayer;
    o->SetLocalPosition({0, lift, 0});
    auto* r = o->AddComponent<tivra::MeshRenderer>();
    r->mesh = PlateMesh();
    r->material = MarkerMaterial(color);
    r->castShadows = false;
    o->SetActive(false);
    return o;
}

tivra::WorldLabel* AddLabel(tivra::SceneObject* parent, const char* name, Vec3 at, float size, tivra::FontWeight weight,
                            tivra::Vec2 box) {
    tivra::SceneObject* o = parent->CreateChild(name);
    o->SetLocalPosition(at);
    auto* label = o->AddComponent<tivra::WorldLabel>();
    label->billboard = false;
    // On a cube's face: turned away, the cube hides it (but for slivers of mirrored glyphs in the grooves).
    label->oneSided = true;
    label->style.family = weight == tivra::FontWeight::Bold ? "League Spartan" : "Inter";
    label->style.weight = weight;
    label->style.size = size;
    label->style.align = tivra::TextAlign::Center;
    label->style.valign = tivra::TextVAlign::Middle;
    label->style.wrap = false;
    label->size = box;
    return label;
}

}  // namespace

void PlaceAt(tivra::SceneObject& object, Vec3 position) {
    const tivra::SceneObject* parent = object.Parent();
    const Vec3 local = parent ? parent->InverseTransformPoint(position) : position;
    if (object.LocalPosition() != local) {
        object.SetLocalPosition(local);
    }
}

void TurnTo(tivra::SceneObject& object, Quat rotation) {
    const tivra::SceneObject* parent = object.Parent();
    const Quat local = parent ? glm::inverse(parent->Rotation()) * rotation : rotation;
    if (object.LocalRotation() != local) {
        object.SetLocalRotation(local);
    }
}

Color Cube::GetCubeColor(LexitileCubeType kind, const GlobalConfig& g) {
    switch (kind) {
        case LexitileCubeType::normal:
            return g.normalColor;
        case LexitileCubeType::doubleLetter:
            return g.doubleLetter;
        case LexitileCubeType::tripleLetter:
            return g.trippleLetter;
        case LexitileCubeType::doubleWord:
            return g.doubleWord;
        case LexitileCubeType::tripleWord:
            return g.tripleWord;
    }
    tivra::Log::Error("unexpected LexitileCubeType " + std::to_string(int(kind)));
    return Color::White();
}

Color Cube::GetTextColor(LexitileCubeType kind, const GlobalConfig& g) {
    switch (kind) {
        case LexitileCubeType::normal:
            return g.normalColorText;
        case LexitileCubeType::doubleLetter:
            return g.doubleLetterText;
        case LexitileCubeType::tripleLetter:
            return g.trippleLetterText;
        case LexitileCubeType::doubleWord:
            return g.doubleWordText;
        case LexitileCubeType::tripleWord:
            return g.tripleWordText;
    }
    tivra::Log::Error("unexpected GetTextColor LexitileCubeType " + std::to_string(int(kind)));
    return Color::White();
}

void Cube::UpdateColor(int f, bool selected, int hp) {
    if (f < 0 || f >= kFaceCount) {
        return;
    }
    FaceDefinition& def = faceDefinitions[size_t(f)];
    Color text = selected ? textColorHighlight : textColorBase;
    if (!selected) {
        if (hp < 2) {
            text = warningColor;
        } else if (hp == 2) {
            text = tivra::Lerp(textColorBase, warningColor, 0.35f);
        }
    }
    const TextMat& face = selected ? textMatHighlight : textMatBase;
    for (auto* label :
         {def.LetterText.TryGet(), def.ScoreText.TryGet(), def.TopText.TryGet(), def.BottomText.TryGet()}) {
        if (label) {
            label->style.family = face.family;
            label->style.weight = face.weight;
        }
    }
    for (auto* label : {def.LetterText.TryGet(), def.ScoreText.TryGet()}) {
        if (label) {
            label->style.color = text;
        }
    }
    for (auto* label : {def.TopText.TryGet(), def.BottomText.TryGet()}) {
        if (label) {
            label->style.color = text.WithAlpha(0.6f);
        }
    }
}

void Cube::SetSelection(int f, bool selected, int hp) {
    if (f < 0 || f >= kFaceCount) {
        return;
    }
    if (tivra::SceneObject* marker = faceDefinitions[size_t(f)].SelectObject.TryGet()) {
        marker->SetActive(selected);
    }
    UpdateColor(f, selected, hp);
}

void Cube::SetSelectable(int f, bool selectable) {
    if (f < 0 || f >= kFaceCount) {
        return;
    }
    if (tivra::SceneObject* marker = faceDefinitions[size_t(f)].SelectableObject.TryGet()) {
        marker->SetActive(selectable);
    }
}

void Cube::UpdateDamageTexture(int hp) {
    tivra::MeshRenderer* r = meshRenderer.TryGet();
    if (!r || hp <= 0) {
        return;
    }
    // The cracks come with a body a little darker, and a glow of the outline's colour at the last use.
    Color base = tint;
    tivra::TexturePtr texture = Damage0Tex;
    Color outline = Color::Black();
    float thickness = 0;
    if (hp == 2) {
        base = tivra::Lerp(tint, tint * 0.8f, 0.5f);
        texture = Damage1Tex;
        outline = Damage1OutlineColor;
        thickness = Damage1OutlineThickness;
    } else if (hp == 1) {
        base = tint * 0.8f;
        texture = Damage2Tex;
        outline = Damage2OutlineColor;
        thickness = Damage2OutlineThickness;
    }
    base.a = 1;
    r->tint = base;
    r->material = BodyMaterial(outline, texture);
    if (body) {
        body->SetLocalScale(1 - 0.4f * thickness);
    }
}

void Cube::PlayMoveDownAnim(Vec3 target) {
    from = Owner().LocalPosition();
    to = target;
    moveTime = 0;
    moveLength = 0.22f;
}

void StackView::Clear() {
    for (auto& c : cubes) {
        if (Cube* cube = c.TryGet()) {
            tivra::Destroy(&cube->Owner());
        }
    }
    cubes.clear();
}

Vec3 StackView::SlotPosition(CubeCoord at) const {
    const float w = tuning ? tuning->cubeWidth : 0.5f;
    return {float(at.i - 1) * w, float(at.j - 1) * w, float(at.k - 1) * w};
}

Cube* StackView::CubeView(int id) const {
    return id >= 0 && id < int(cubes.size()) ? cubes[size_t(id)].TryGet() : nullptr;
}

void StackView::SpawnCube(int id) {
    GameLogic* g = game ? game() : nullptr;
    if (!g || !g->HasStack() || !tuning) {
        return;
    }
    const CubeState& state = g->Stack().Cube(id);
    tivra::SceneObject* o = Owner().CreateChild("Cube" + std::to_string(id));
    o->layer = kCubeLayer;
    auto* cube = o->AddComponent<Cube>();
    cube->id = id;
    const float w = tuning->cubeWidth;
    o->SetLocalScale(w);
    cube->to = SlotPosition(state.at);
    // Each cube drops in from above its place.
    cube->from = cube->to + Vec3(0, 3.0f * w, 0);
    cube->moveLength = std::max(tuning->startGameCubeMovementTime, 0.01f);
    cube->moveTime = 0;
    o->SetLocalPosition(cube->from);

    tivra::SceneObject* body = o->CreateChild("Body");
    body->layer = kCubeLayer;
    // The mesh alone takes a quarter-turn look of its own: the cracks differ from cube to cube.
    const auto quarter = [] { return float(int(tivra::UnseededRandom::Next() % 4) * 90); };
    const float rx = quarter(), ry = quarter(), rz = quarter();
    body->SetLocalRotation(tivra::AngleAxis(rx, {1, 0, 0}) * tivra::AngleAxis(ry, {0, 1, 0}) *
                           tivra::AngleAxis(rz, {0, 0, 1}));
    auto* renderer = body->AddComponent<tivra::MeshRenderer>();
    renderer->mesh = BodyMesh();
    renderer->shadowMesh = ShadowMesh();
    // Taps and the older mode's sight lines meet the finer body on a layer no camera draws, so that where a finger
    // lands on a bevel is decided as it always was.
    tivra::SceneObject* touch = body->CreateChild("Touch");
    touch->layer = kTouchLayer;
    auto* shape = touch->AddComponent<tivra::MeshRenderer>();
    shape->mesh = TouchMesh();
    shape->castShadows = false;
    cube->tint = Cube::GetCubeColor(state.kind, *tuning);
    cube->textColorBase = Cube::GetTextColor(state.kind, *tuning);
    cube->warningColor = tuning->cubeLastUseWarningColor;
    cube->Damage0Tex = DamageTexture(0);
    cube->Damage1Tex = DamageTexture(1);
    cube->Damage2Tex = DamageTexture(2);
    cube->Damage2OutlineColor = tuning->cubeLastUseWarningColor * 0.18f;
    renderer->tint = cube->tint.WithAlpha(1);
    renderer->material = BodyMaterial(Color::Black(), cube->Damage0Tex);
    cube->body = tivra::Ref(body);
    cube->meshRenderer = tivra::Ref(renderer);

    static const char* kTop[] = {"", "DOUBLE", "TRIPLE", "DOUBLE", "TRIPLE"};
    static const char* kBottom[] = {"", "LETTER", "LETTER", "WORD", "WORD"};
    for (int f = 0; f < kFaceCount; ++f) {
        Cube::FaceDefinition& def = cube->faceDefinitions[size_t(f)];
        const Vec3 n = FaceNormal(f);
        tivra::SceneObject* face = o->CreateChild(FaceName(FaceOrder(f)));
        face->SetLocalPosition(n * kPlateInset);
        // The plate's up is the face's outward direction.
        face->SetLocalRotation(PlateTurn(f));
        def.face = tivra::Ref(face);
        tivra::SceneObject* plateObject = face->CreateChild("Plate");
        plateObject->layer = kPlateLayer;
        auto* plate = plateObject->AddComponent<tivra::MeshRenderer>();
        plate->mesh = PlateMesh();
        plate->material = MarkerMaterial(Color(1, 1, 1, 0));
        plate->castShadows = false;
        def.plate = tivra::Ref(plate);
        // The two markers lie just over the plate, the word's over the wash; each is drawn only while shown.
        def.SelectableObject = tivra::Ref(AddMarker(face, "Selectable", kSelectableColor, 0.002f));
        def.SelectObject = tivra::Ref(AddMarker(face, "Select", kSelectColor, 0.004f));
        auto* piece = plateObject->AddComponent<tivra::Inspectable>();
        const DynamicFaceData& data = state.faces[size_t(f)];
        const std::string kind = KindName(data.lexitileCubeType);
        piece->label = std::string(1, data.letter) + (kind.empty() ? "" : ", " + kind);
        piece->SetEnabled(false);
        def.piece = tivra::Ref(piece);

        // The letters sit just off the face, each on a holder that turns it to read.
        tivra::SceneObject* holder = o->CreateChild("Letters");
        holder->SetLocalPosition(n * (kPlateInset + 0.01f));
        def.LetterText =
            tivra::Ref(AddLabel(holder, "Letter", {0, 0.0f, 0}, 0.46f, tivra::FontWeight::Bold, {0.8f, 0.5f}));
        def.LetterText->text = std::string(1, data.letter);
        // The points stand beside the letter, so the kind's two words each have the face's whole width.
        def.ScoreText =
            tivra::Ref(AddLabel(holder, "Score", {0.33f, -0.02f, 0}, 0.16f, tivra::FontWeight::Bold, {0.16f, 0.2f}));
        def.ScoreText->text = data.letter == '-' ? "" : std::to_string(GetLetterPointValue(data.letter));
        def.TopText = tivra::Ref(AddLabel(holder, "Top", {0, 0.3f, 0}, 0.22f, tivra::FontWeight::Bold, {0.8f, 0.2f}));
        def.TopText->text = kTop[int(data.lexitileCubeType)];
        def.BottomText =
            tivra::Ref(AddLabel(holder, "Bottom", {0, -0.3f, 0}, 0.22f, tivra::FontWeight::Bold, {0.8f, 0.2f}));
        def.BottomText->text = kBottom[int(data.lexitileCubeType)];
        if (data.letter == '-') {
            holder->SetActive(false);
        }
    }
    if (tivra::WorldLabel* front = cube->faceDefinitions[size_t(FaceOrder::front)].LetterText.TryGet()) {
        cube->textMatBase = {front->style.family, front->style.weight};
        cube->textMatHighlight = {front->style.family, tivra::FontWeight::Black};
    }
    if (id >= int(cubes.size())) {
        cubes.resize(size_t(id) + 1);
    }
    cubes[size_t(id)] = tivra::Ref(cube);
    Refresh(id);
}

void StackView::Refresh(int id) {
    GameLogic* g = game ? game() : nullptr;
    Cube* cube = CubeView(id);
    if (!g || !cube || !tuning || !g->HasStack()) {
        return;
    }
    const CubeState& state = g->Stack().Cube(id);
    // Wear: the surface cracks, the cube draws in a little and darkens toward its last use.
    cube->UpdateDamageTexture(state.hp);
    for (int f = 0; f < kFaceCount; ++f) {
        const DynamicFaceData& face = state.faces[size_t(f)];
        cube->SetSelection(f, face.selected, state.hp);
        cube->SetSelectable(f, face.selectable);
    }
}

void StackView::Hit(int id) {
    if (Cube* cube = CubeView(id)) {
        cube->hitTime = 0;
    }
}

void StackView::Broken(int id) {
    Cube* cube = CubeView(id);
    GameLogic* g = game ? game() : nullptr;
    if (!cube || !g || !tuning) {
        return;
    }
    const Color tint = TowardGrey(cube->tint, 0.15f);
    BurstAt(cube->Owner().Position(), tint);
    cube->Owner().SetActive(false);
}

void StackView::BurstAt(Vec3 world, Color tint) {
    tivra::SceneObject* o = Owner().GetScene()->CreateObject("CubeBreak");
    o->SetPosition(world);
    if (tivra::Camera* c = camera.TryGet()) {
        o->SetRotation(c->Owner().Rotation());
    }
    const CubeBreakEffect effect = tuning ? tuning->cubeBreakEffect : CubeBreakEffect{};
    auto* burst = o->AddComponent<tivra::ParticleSystem>();
    burst->loop = false;
    burst->duration = effect.duration;
    burst->rate = 0;
    burst->bursts = {{.time = 0, .count = effect.count}};
    burst->lifetime = {effect.minLifetime, effect.maxLifetime};
    burst->speed = {effect.minSpeed, effect.maxSpeed};
    burst->size = {effect.minSize, effect.maxSize};
    burst->rotation = {0, 360};
    burst->spin = {-360, 360};
    burst->gravity = {0, -effect.gravity};
    burst->damping = effect.damping;
    burst->palette = {tint, tint * 0.85f, Color(1, 1, 1, 1)};
    for (Color& c : burst->palette) {
        c.a = 1;
    }
    burst->endAlpha = 0;
    burst->endSize = 0.4f;
    burst->worldSpace = false;
    burst->sortingOrder = 50;
    burst->Play();
    burst->onFinished.Add(burst, [o] { tivra::Destroy(o); });
}

void StackView::Dropped(const std::vector<CubeStack::Drop>& drops) {
    GameLogic* g = game ? game() : nullptr;
    if (!g) {
        return;
    }
    for (const CubeStack::Drop& d : drops) {
        if (Cube* cube = CubeView(d.cube)) {
            cube->PlayMoveDownAnim(SlotPosition(g->Stack().Cube(d.cube).at));
        }
    }
}

void StackView::Despawn() {
    const float spacing = tuning ? tuning->endGameCubeAnimationSpacingInSeconds : 0.03f;
    int n = 0;
    for (auto& c : cubes) {
        if (Cube* cube = c.TryGet(); cube && cube->Owner().ActiveSelf()) {
            cube->shrinkDelay = spacing * float(n++);
            cube->shrinkTime = 0;
        }
    }
}

void StackView::BeginTurn() {
    turnStart = Owner().Rotation();
}

void StackView::ApplyTurn(float degrees) {
    Owner().SetRotation(ExactAngleAxis(degrees, cubeUp) * turnStart);
}

bool StackView::HitCube(tivra::Vec2 screen, int& cubeId, Vec3& localNormal, Vec3& worldPoint) const {
    tivra::Camera* c = camera.TryGet();
    if (!c) {
        return false;
    }
    const tivra::Ray ray = tivra::ScreenPointToRay(*c, screen);
    for (const tivra::MeshHit& hit : tivra::RaycastAllMeshes(ray, 100, 1u << kTouchLayer)) {
        // The first hit that belongs to a cube is the target; later hits are ignored.
        for (tivra::SceneObject* o = &hit.renderer->Owner(); o; o = o->Parent()) {
            if (auto* cube = o->GetComponent<Cube>()) {
                // A cube still falling into its place takes no tap: what the finger meant is not where it lands.
                if (cube->moveTime < cube->moveLength) {
                    return false;
                }
                cubeId = cube->id;
                localNormal = glm::inverse(o->Rotation()) * hit.normal;
                worldPoint = hit.point;
                // Seen at a slant, the groove between two cubes shows a sliver of a side that a neighbour covers:
                // a finger there was meant for the open face whose edge it is.
                if (GameLogic* g = game ? game() : nullptr; g && g->HasStack()) {
                    bool known = true;
                    const FaceRef face{cube->id, int(CubeStack::FaceFromNormal(localNormal, known))};
                    if (known && !g->Stack().IsUncovered(face)) {
                        localNormal = OpenFaceAlong(*cube, *g, ray, localNormal);
                    }
                }
                return true;
            }
        }
    }
    return false;
}

Vec3 StackView::OpenFaceAlong(const Cube& cube, const GameLogic& g, const tivra::Ray& ray, Vec3 fallback) const {
    // In the cube's own axes, where it spans -0.5 to 0.5: of the open faces toward the ray, the one whose square
    // the ray passes nearest. The groove is narrow on the screen, so a finger in it is never far from one.
    const Vec3 origin = cube.Owner().InverseTransformPoint(ray.origin);
    const Vec3 direction = cube.Owner().InverseTransformPoint(ray.origin + ray.direction) - origin;
    float best = std::numeric_limits<float>::max();
    Vec3 chosen = fallback;
    for (int f = 0; f < kFaceCount; ++f) {
        const Vec3 n = FaceNormal(f);
        const float along = glm::dot(direction, n);
        if (along >= 0 || !g.Stack().IsUncovered({cube.id, f})) {
            continue;
        }
        const float t = (0.5f - glm::dot(origin, n)) / along;
        const Vec3 at = origin + direction * t;
        const Vec3 off = glm::abs(at - n * glm::dot(at, n));
        const float outside = std::max(std::max(off.x, std::max(off.y, off.z)) - 0.5f, 0.0f);
        if (t > 0 && outside < best) {
            best = outside;
            chosen = n;
        }
    }
    return chosen;
}

std::vector<tivra::WarmCase> StackView::WarmCases() const {
    std::vector<tivra::WarmCase> cases;
    if (!tuning) {
        return cases;
    }
    const float w = tuning->cubeWidth;
    const tivra::Mat4 root = Owner().LocalToWorld();
    auto at = [&](CubeCoord slot) {
        tivra::Mat4 local(w);
        local[3] = tivra::Vec4(SlotPosition(slot), 1);
        return root * local;
    };
    auto add = [&](tivra::MeshPtr mesh, tivra::LitMaterialPtr material, CubeCoord slot, bool casts) {
        tivra::WarmCase c;
        c.mesh = std::move(mesh);
        c.material = std::move(material);
        c.layer = kCubeLayer;
        c.model = at(slot);
        c.castShadows = casts;
        if (casts) {
            c.shadowMesh = ShadowMesh();
        }
        cases.push_back(std::move(c));
    };
    // Two of different kinds make a group, drawn in one call with their colours as the stack's unworn cubes are; a worn
    // one is drawn alone.
    const auto group = BodyMaterial(Color::Black(), DamageTexture(0));
    const auto alone = BodyMaterial(Color::Black(), DamageTexture(1));
    add(BodyMesh(), group, {0, 0, 0}, true);
    cases.back().tint = Cube::GetCubeColor(LexitileCubeType::normal, *tuning).WithAlpha(1);
    add(BodyMesh(), group, {2, 2, 2}, true);
    cases.back().tint = Cube::GetCubeColor(LexitileCubeType::tripleWord, *tuning).WithAlpha(1);
    add(BodyMesh(), alone, {1, 1, 1}, true);
    for (const Color marker : {kSelectableColor, kSelectColor}) {
        add(PlateMesh(), MarkerMaterial(marker), {1, 2, 1}, false);
        cases.back().layer = kPlateLayer;
    }
    return cases;
}

Vec3 StackView::FacePosition(FaceRef face) const {
    Cube* cube = CubeView(face.cube);
    if (!cube || face.face < 0 || face.face >= kFaceCount) {
        return Owner().Position();
    }
    return cube->Owner().TransformPoint(FaceNormal(face.face) * kPlateInset);
}

Vec3 StackView::CubePosition(int id) const {
    Cube* cube = CubeView(id);
    return cube ? cube->Owner().Position() : Owner().Position();
}

std::pair<float, float> StackView::ScreenSpan() const {
    tivra::Camera* c = camera.TryGet();
    if (!c) {
        return {0, 0};
    }
    // The cubes stand at -1, 0 and 1 widths from the centre, each a width across: the box reaches 1.5 widths.
    const float half = 1.5f * (tuning ? tuning->cubeWidth : 0.5f);
    float lowest = std::numeric_limits<float>::max(), highest = std::numeric_limits<float>::lowest();
    for (float x : {-half, half}) {
        for (float y : {-half, half}) {
            for (float z : {-half, half}) {
                const float at = c->WorldToScreen(Owner().TransformPoint(Vec3(x, y, z))).y;
                lowest = std::min(lowest, at);
                highest = std::max(highest, at);
            }
        }
    }
    return {lowest, highest};
}

bool StackView::CheckRaycastExposed(FaceRef face) const {
    tivra::Camera* c = camera.TryGet();
    Cube* cube = CubeView(face.cube);
    if (!c || !cube) {
        return true;
    }
    const Vec3 eye = c->Owner().Position();
    const float w = tuning ? tuning->cubeWidth : 0.5f;
    // From the four corners of the letter toward the camera, a cube's width long: open only when no ray meets one.
    const Vec3 n = FaceNormal(face.face);
    const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    const Vec3 v = glm::cross(n, u);
    for (float a : {-0.35f, 0.35f}) {
        for (float b : {-0.35f, 0.35f}) {
            const Vec3 from = cube->Owner().TransformPoint(n * 0.52f + u * a + v * b);
            tivra::Ray ray{from, glm::normalize(eye - from)};
            for (const tivra::MeshHit& hit : tivra::RaycastAllMeshes(ray, w, 1u << kTouchLayer)) {
                if (hit.renderer->Owner().ActiveInHierarchy()) {
                    return false;
                }
            }
        }
    }
    return true;
}

void StackView::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    for (auto& c : cubes) {
        Cube* cube = c.TryGet();
        if (!cube) {
            continue;
        }
        tivra::SceneObject& o = cube->Owner();
        if (cube->moveTime < cube->moveLength) {
            cube->moveTime = std::min(cube->moveTime + dt, cube->moveLength);
            const float t = cube->moveTime / cube->moveLength;
            // Falls ease in; a landing settles with a small bounce.
            const float eased = t < 0.8f ? (t / 0.8f) * (t / 0.8f) : 1 - 0.06f * std::sin((t - 0.8f) / 0.2f * 3.1416f);
            o.SetLocalPosition(tivra::Lerp(cube->from, cube->to, std::min(eased, 1.0f)) +
                               Vec3(0, (eased > 1 ? eased - 1 : 0), 0));
            if (t >= 1) {
                o.SetLocalPosition(cube->to);
            }
        }
        if (cube->hitTime >= 0 && cube->body) {
            cube->hitTime += dt;
            const float t = std::min(cube->hitTime / 0.22f, 1.0f);
            const float squash = 1 - 0.12f * std::sin(t * 3.1416f);
            o.SetLocalScale((tuning ? tuning->cubeWidth : 0.5f) * squash);
            if (t >= 1) {
                cube->hitTime = -1;
            }
        }
        if (cube->shrinkDelay >= 0) {
            if (cube->shrinkDelay > 0) {
                cube->shrinkDelay = std::max(0.0f, cube->shrinkDelay - dt);
            } else {
                cube->shrinkTime += dt;
                const float t = std::min(cube->shrinkTime / 0.35f, 1.0f);
                o.SetLocalScale((tuning ? tuning->cubeWidth : 0.5f) * (1 - t * t));
                if (t >= 1) {
                    o.SetActive(false);
                    cube->shrinkDelay = -1;
                }
            }
        }
    }
}

void StackView::FaceRotate(Cube& cube) {
    tivra::Camera* c = camera.TryGet();
    if (!c) {
        return;
    }
    const Vec3 eye = c->Owner().Position();
    tivra::SceneObject& o = cube.Owner();
    for (size_t n = 0; n < o.ChildCount(); ++n) {
        tivra::SceneObject* holder = o.Child(n);
        if (holder->Name() != "Letters" || !holder->ActiveSelf()) {
            continue;
        }
        const Vec3 outward = glm::normalize(holder->Position() - o.Position());
        // The label faces outward: its forward is into the face.
        const Vec3 forward = -outward;
        const Vec3 forwardVec = glm::normalize(holder->Position() - eye);
        // A label lying on top reads from the camera's side; one on a side stays upright.
        const float b = forward.y <= 0 ? std::min(forward.y * forward.y, 1.0f) : 0;
        const Vec3 up = Vec3(0, 1, 0) + (forwardVec - Vec3(0, 1, 0)) * b;
        if (glm::length(glm::cross(forward, up)) > 1e-4f) {
            TurnTo(*holder, glm::quatLookAtLH(forward, glm::normalize(up)));
        }
    }
}

namespace {

// Still in its place and at its size: not falling, squashed by a hit, nor shrinking away at the end.
bool Settled(const Cube& cube) {
    return cube.Owner().ActiveSelf() && cube.moveTime >= cube.moveLength && cube.hitTime < 0 && cube.shrinkDelay < 0;
}

// The least share of the view's direction along each of the stack's axes for a cube to count as hidden: under it
// the camera looks down a groove between two cubes (about 4 degrees wide even between two worn ones) from close
// enough to its plane, across the stack's breadth on the screen, to see along it.
constexpr float kGrooveClearance = 0.25f;

}  // namespace

bool StackView::WalledIn(const Cube& cube, const GameLogic& g, Vec3 eye) const {
    if (!Settled(cube) || !g.HasStack()) {
        return false;
    }
    const Vec3 toward = eye - cube.Owner().LocalPosition();
    if (glm::length(toward) < 1e-4f) {
        return false;
    }
    const Vec3 dir = glm::normalize(toward);
    int step[3] = {};
    for (int a = 0; a < 3; ++a) {
        if (std::abs(dir[a]) < kGrooveClearance) {
            return false;
        }
        step[a] = dir[a] > 0 ? 1 : -1;
    }
    const CubeCoord at = g.Stack().Cube(cube.id).at;
    for (int n = 1; n < 8; ++n) {
        const CubeCoord next{at.i + (n & 1 ? step[0] : 0), at.j + (n & 2 ? step[1] : 0), at.k + (n & 4 ? step[2] : 0)};
        const Cube* wall = CubeView(g.Stack().CubeAt(next));
        if (!wall || !Settled(*wall)) {
            return false;
        }
    }
    return true;
}

bool StackView::FaceAgainstNeighbour(const Cube& cube, int face, const GameLogic& g) const {
    if (!Settled(cube) || !g.HasStack()) {
        return false;
    }
    const Vec3 n = cube.Owner().LocalRotation() * FaceNormal(face);
    const CubeCoord at = g.Stack().Cube(cube.id).at;
    const CubeCoord next{at.i + int(std::lround(n.x)), at.j + int(std::lround(n.y)), at.k + int(std::lround(n.z))};
    const Cube* wall = CubeView(g.Stack().CubeAt(next));
    return wall && Settled(*wall);
}

void StackView::OnLateUpdate() {
    GameLogic* g = game ? game() : nullptr;
    tivra::Camera* c = camera.TryGet();
    const bool playing = g && g->GameStarted && !g->GameEnded;
    // Where the camera stands among the cubes, in the stack's own axes.
    const Vec3 eye = c ? Owner().InverseTransformPoint(c->Owner().Position()) : Vec3(0);
    for (auto& ref : cubes) {
        Cube* cube = ref.TryGet();
        if (!cube || !cube->Owner().ActiveSelf()) {
            continue;
        }
        FaceRotate(*cube);
        // A body its neighbours hide wholly is not drawn; it still casts its shadow where it did.
        const bool walled = c && g && WalledIn(*cube, *g, eye);
        if (tivra::MeshRenderer* body = cube->meshRenderer.TryGet()) {
            body->drawn = !walled;
        }
        // The labels of a face that nothing can show: on a cube walled in, or against a neighbour that stands
        // still in its place (the gap between two faces shows slivers of them at most, in the grooves).
        if (g && g->HasStack()) {
            for (int f = 0; f < kFaceCount; ++f) {
                const bool covered = walled || FaceAgainstNeighbour(*cube, f, *g);
                Cube::FaceDefinition& def = cube->faceDefinitions[size_t(f)];
                for (auto* label :
                     {def.LetterText.TryGet(), def.ScoreText.TryGet(), def.TopText.TryGet(), def.BottomText.TryGet()}) {
                    if (label && label->Enabled() == covered) {
                        label->SetEnabled(!covered);
                    }
                }
            }
        }
        // A face names itself to a host while it can be tapped: open, toward the camera, during play.
        for (int f = 0; f < kFaceCount; ++f) {
            Cube::FaceDefinition& def = cube->faceDefinitions[size_t(f)];
            tivra::Inspectable* piece = def.piece.TryGet();
            if (!piece) {
                continue;
            }
            bool open = playing && c && g->IsFaceExposed({cube->id, f});
            if (open) {
                const Vec3 at = cube->Owner().TransformPoint(FaceNormal(f) * kPlateInset);
                const Vec3 outward = glm::normalize(at - cube->Owner().Position());
                open = glm::dot(outward, glm::normalize(c->Owner().Position() - at)) > 0.2f;
            }
            if (piece->Enabled() != open) {
                piece->SetEnabled(open);
            }
        }
    }
}

}  // namespace Tivra3PrimeLexitileCubes
