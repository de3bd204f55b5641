#include "games/cornhole/scene/board_looks.h"

#include "games/cornhole/world/crowd.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/clock.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeCornhole {

using tivra::Color;
using tivra::Vec3;
namespace kit = tivra::meshkit;

namespace {

struct Picture {
    int w, h;
    std::vector<uint8_t> px;
    Picture(int w, int h, Color fill) : w(w), h(h), px(size_t(w) * size_t(h) * 4) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Set(x, y, fill);
            }
        }
    }
    void Set(int x, int y, Color c) {
        if (x < 0 || y < 0 || x >= w || y >= h) {
            return;
        }
        uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
        p[0] = uint8_t(std::clamp(c.r, 0.0f, 1.0f) * 255);
        p[1] = uint8_t(std::clamp(c.g, 0.0f, 1.0f) * 255);
        p[2] = uint8_t(std::clamp(c.b, 0.0f, 1.0f) * 255);
        p[3] = 255;
    }
    tivra::TexturePtr Make(const std::string& name, bool repeat) {
        auto t = tivra::Texture::FromPixels(w, h, tivra::TextureFormat::Rgba8, px, name);
        if (repeat) {
            t->SetWrap(tivra::TextureWrap::Repeat);
        }
        return t;
    }
};

// A small repeatable noise for grain and grass, from the pixel's place alone.
float Noise(int x, int y, int seed) {
    uint32_t n = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    n = (n ^ (n >> 13)) * 1274126177u;
    return float((n ^ (n >> 16)) & 0xffff) / 65535.0f;
}

Color Mix(Color a, Color b, float t) {
    return tivra::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

tivra::TexturePtr Draw(const BoardLook& look) {
    const int w = 128, h = 256;
    Picture p(w, h, look.deck);
    const Color white = Color::Hex(0xf7f2e6);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = float(x) / float(w), v = float(y) / float(h);
            Color c = look.deck;
            const float grain = Noise(x / 2, y, 3) * 0.08f;
            if (look.name == "woodcut") {
                const float ring = std::sin(u * 40 + std::sin(v * 9) * 2.5f);
                c = Mix(Color::Hex(0xc99a62), Color::Hex(0x9b6a3c), 0.5f + 0.5f * ring);
            } else if (look.name == "highway") {
                c = Mix(Color::Hex(0x4a4d52), Color::Hex(0x3a3c40), Noise(x, y, 7));
                if (std::fabs(u - 0.5f) < 0.03f && std::fmod(v * 8, 1.0f) < 0.55f) {
                    c = Color::Hex(0xf2c531);
                }
                if (u < 0.06f || u > 0.94f) {
                    c = white;
                }
            } else if (look.name == "hangover") {
                c = (int(v * 10 + u * 4) % 2 == 0) ? Color::Hex(0x6a3fa0) : Color::Hex(0xf4c542);
            } else if (look.name == "lavalamp") {
                const float blob = std::sin(u * 11 + std::sin(v * 7) * 3) * std::cos(v * 13 - u * 5);
                c = Mix(Color::Hex(0xe2462f), Color::Hex(0xffa928), 0.5f + 0.5f * blob);
            } else if (look.name == "lighthouse") {
                c = (int(v * 7) % 2 == 0) ? Color::Hex(0xd8322c) : white;
                if (std::fabs(u - 0.5f) < 0.12f) {
                    c = Color::Hex(0x1f3f73);
                }
            } else if (look.name == "spike") {
                const float tooth = std::fabs(std::fmod(u * 6, 1.0f) - 0.5f) * 2;
                c = std::fmod(v * 8, 1.0f) > tooth ? Color::Hex(0x1d1f24) : Color::Hex(0x38d39a);
            }
            p.Set(x, y, Mix(c, Color::Black(), grain));
        }
    }
    return p.Make("cornhole_board_" + look.name, false);
}

}  // namespace

tivra::TexturePtr BoardLook::Texture() const {
    static std::map<std::string, std::weak_ptr<tivra::Texture>> kept;
    if (auto t = kept[name].lock()) {
        return t;
    }
    auto t = Draw(*this);
    kept[name] = t;
    return t;
}

const std::vector<BoardLook>& BoardLooks() {
    static const std::vector<BoardLook> kLooks = {
        {"woodcut", Color::White(), Color::Hex(0x7a4f2a)},    {"hangover", Color::White(), Color::Hex(0x3d2466)},
        {"highway", Color::White(), Color::Hex(0x24262a)},    {"lavalamp", Color::White(), Color::Hex(0x6b1d12)},
        {"lighthouse", Color::White(), Color::Hex(0x1f3f73)}, {"spike", Color::White(), Color::Hex(0x111216)},
    };
    return kLooks;
}

void PaintBoard(const std::string& name, const tivra::Ref<tivra::MeshRenderer>& top,
                const tivra::Ref<tivra::MeshRenderer>& frame) {
    for (const BoardLook& look : BoardLooks()) {
        if (look.name != name) {
            continue;
        }
        if (tivra::MeshRenderer* t = top.TryGet()) {
            t->material->texture = look.Texture();
        }
        if (tivra::MeshRenderer* f = frame.TryGet()) {
            f->material->baseColor = look.frame;
        }
    }
}

tivra::TexturePtr GrassTexture() {
    static std::weak_ptr<tivra::Texture> kept;
    if (auto t = kept.lock()) {
        return t;
    }
    Picture p(64, 64, Color::White());
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float n = Noise(x, y, 11) * 0.6f + Noise(x / 4, y / 4, 5) * 0.4f;
            p.Set(x, y, Mix(Color::Hex(0xd9ecc4), Color::Hex(0x9cc47a), n));
        }
    }
    auto t = p.Make("cornhole_grass", true);
    kept = t;
    return t;
}

namespace {

// The crowd's figures are many copies of a few meshes: each look is shared and drawn in one call for all the copies
// that wear it (faces share one white look, each tinted with its own skin).
tivra::LitMaterialPtr Copies(Color c, float roughness, float metallic = 0) {
    auto m = tivra::LitMaterial::Make(c, roughness, metallic);
    m->instancing = true;
    return m;
}

// Spectators standing beyond both ends of the field: each draws its own shirt, hat, glasses, facing
// and pace when it starts; every fifth one only dances.
void BuildStandingCrowd(tivra::SceneObject& ground, const tivra::MeshPtr& fan, const tivra::MeshPtr& head,
                        const tivra::LitMaterialPtr& skin, const Color (&shirts)[6]) {
    auto bucket = kit::Merge({{kit::Cylinder(11.5f, 9, 14), kit::Place({0, 6, 0})},
                              {kit::Cylinder(16, 1.5f, 16), kit::Place({0, 1.5f, 0})}});
    // A cap's brim and a pair of glasses are a few pixels across wherever a camera sees them (the nearest, behind
    // Thokk in his close view, some metres off): their roundings in one step each, with a ninth of the rounded
    // boxes' triangles, look as those in several and cast the same shadows.
    auto cap = kit::Merge({{kit::Sphere(12, 12, 6), kit::Place({0, 4, 0}, Vec3(0), {1, 0.55f, 1})},
                           {kit::RoundedBox({16, 2, 12}, 1, 1), kit::Place({4, 3, 12}, {0, 20, 0})}});
    auto lenses = kit::Merge({{kit::RoundedBox({7, 5, 2}, 1.5f, 1), kit::Place({-4.5f, 0, 0})},
                              {kit::RoundedBox({7, 5, 2}, 1.5f, 1), kit::Place({4.5f, 0, 0})},
                              {kit::RoundedBox({3, 1.2f, 1.5f}, 0.5f, 1), kit::Place({0, 1, 0})}});
    std::vector<tivra::LitMaterialPtr> mats;
    for (const Color& c : shirts) {
        mats.push_back(Copies(Mix(c, Color::Hex(0xffffff), 0.15f), 0.7f));
    }
    const auto hatLook = Copies(Color::Hex(0x2b3a55), 0.6f);
    const auto bucketLook = Copies(Color::Hex(0xe8dcc0), 0.8f);
    const auto lensLook = Copies(Color::Hex(0x15171c), 0.2f, 0.4f);
    for (int i = 0; i < 18; ++i) {
        // Nine beyond each end of the field, behind the board that stands there, facing down the lane.
        const float end = i < 9 ? 1.0f : -1.0f;
        tivra::SceneObject* s = ground.CreateChild("Spectator" + std::to_string(i));
        s->SetLocalPosition({-480 + float(i % 9) * 120 + 30 * Noise(i, 2, 11), 0, end * (1020 + 80 * Noise(i, 3, 12))});
        s->SetLocalRotation(tivra::AngleAxis((end > 0 ? 180.0f : 0.0f) + 30 * (Noise(i, 4, 13) - 0.5f), {0, 1, 0}));
        tivra::SceneObject* body = s->CreateChild("Body");
        body->SetLocalPosition({0, 38, 0});
        auto* br = body->AddComponent<tivra::MeshRenderer>();
        br->mesh = fan;
        br->material = mats[size_t(i) % mats.size()];
        tivra::SceneObject* h = body->CreateChild("Head");
        h->SetLocalPosition({0, 42, 0});
        auto* hr = h->AddComponent<tivra::MeshRenderer>();
        hr->mesh = head;
        hr->material = skin;
        hr->tint = Mix(Color::Hex(0xf1c6a0), Color::Hex(0x6a4028), Noise(i, 5, 14));
        auto* look = s->AddComponent<BGC_Modifier>();
        look->body = tivra::Ref(br);
        look->mats = mats;
        look->justDance = i % 5 == 2;
        look->animSpeed = 0.8f + 0.4f * Noise(i, 6, 15);
        for (const auto& [name, mesh, material] :
             {std::tuple{"Cap", cap, hatLook}, std::tuple{"Bucket", bucket, bucketLook}}) {
            tivra::SceneObject* hat = h->CreateChild(name);
            hat->SetLocalPosition({0, 7, 0});
            auto* r = hat->AddComponent<tivra::MeshRenderer>();
            r->mesh = mesh;
            r->material = material;
            look->hats.emplace_back(hat);
        }
        tivra::SceneObject* g = h->CreateChild("Glasses");
        g->SetLocalPosition({0, 2, 10});
        auto* gr = g->AddComponent<tivra::MeshRenderer>();
        gr->mesh = lenses;
        gr->material = lensLook;
        look->glasses = tivra::Ref(g);
    }
}

// One still piece of the surroundings, a copy of a mesh that it shares with others of its look: the copies in view
// are drawn in one call, and those out of it (behind the camera, off to its side) are left out before the driver
// shades a vertex of them.
tivra::MeshRenderer* StillCopy(tivra::SceneObject& parent, const char* name, const tivra::MeshPtr& mesh,
                               const tivra::LitMaterialPtr& material, Vec3 at, float scale = 1,
                               Color tint = Color::White()) {
    tivra::SceneObject* o = parent.CreateChild(name);
    o->SetLocalPosition(at);
    if (scale != 1) {
        o->SetLocalScale(scale);
    }
    auto* r = o->AddComponent<tivra::MeshRenderer>();
    r->mesh = mesh;
    r->material = material;
    r->tint = tint;
    return r;
}

// The key light's shadow map is fitted over the copies of a kind as over the one mesh they once were, so that its
// texels lie where they did.
void FitAsOne(const std::vector<tivra::MeshRenderer*>& copies) {
    tivra::Bounds whole;
    for (const tivra::MeshRenderer* r : copies) {
        const tivra::Bounds b = r->WorldBounds();
        whole.Add(b.min);
        whole.Add(b.max);
    }
    for (tivra::MeshRenderer* r : copies) {
        r->wholeBounds = whole;
    }
}

}  // namespace

void BuildSurroundings(tivra::SceneObject& ground) {
    // A ring of trees beyond the field and a low fence along the lane's sides. The trunks, the crowns, the fence's
    // posts and rails and the stands' steps never move; each kind is one mesh and one look, drawn in one call.
    auto trunk = kit::Cylinder(14, 160, 10);
    auto crown = kit::IcoSphere(110, 2);
    const auto bark = Copies(Color::Hex(0x6b4a2e), 0.9f);
    const auto leaves = Copies(Color::White(), 0.85f);
    std::vector<tivra::MeshRenderer*> trunks, crowns;
    for (int i = 0; i < 22; ++i) {
        const float a = float(i) / 22.0f * 6.2831855f;
        const float radius = 1500 + 300 * Noise(i, 1, 2);
        tivra::SceneObject* tree = ground.CreateChild("Tree" + std::to_string(i));
        tree->SetLocalPosition({std::sin(a) * radius, 0, std::cos(a) * radius * 1.2f});
        trunks.push_back(StillCopy(*tree, "Trunk", trunk, bark, {0, 80, 0}));
        // Each crown its own green, as the tint of the one white look.
        crowns.push_back(StillCopy(*tree, "Crown", crown, leaves, {0, 230 + 40 * Noise(i, 3, 4), 0},
                                   0.8f + 0.5f * Noise(i, 5, 6),
                                   Mix(Color::Hex(0x2f6e2c), Color::Hex(0x4c8f34), Noise(i, 7, 8))));
    }
    FitAsOne(trunks);
    FitAsOne(crowns);
    // Roundings of a centimetre and a half in two steps: a few pixels across from the throwing line, and a third
    // of the triangles of four (the fence is drawn in the view of play and into every whole shadow map).
    auto post = kit::RoundedBox({6, 70, 6}, 1.5f, 2);
    auto rail = kit::RoundedBox({4, 6, 200}, 1.5f, 2);
    const auto paint = Copies(Color::Hex(0xf2efe6), 0.6f);
    tivra::SceneObject* fence = ground.CreateChild("Fence");
    std::vector<tivra::MeshRenderer*> fencing;
    for (float side : {-1.0f, 1.0f}) {
        for (int i = -4; i <= 4; ++i) {
            fencing.push_back(StillCopy(*fence, "Post", post, paint, {side * 330, 35, float(i) * 200}));
            if (i < 4) {
                fencing.push_back(StillCopy(*fence, "Rail", rail, paint, {side * 330, 55, float(i) * 200 + 100}));
            }
        }
    }
    FitAsOne(fencing);
    // Stands on the left with a seated crowd, drawn as simple rounded figures in many colours.
    auto step = kit::RoundedBox({140, 30, 900}, 3);
    auto fan = kit::Capsule(16, 60, 8, 3);
    auto head = kit::Sphere(11, 10, 6);
    const Color shirts[] = {Color::Hex(0xe84d3d), Color::Hex(0x3d7de8), Color::Hex(0xf2c531),
                            Color::Hex(0x3dbf7a), Color::Hex(0xa35ae0), Color::Hex(0xf08a3c)};
    std::vector<tivra::LitMaterialPtr> seatedShirts;
    for (const Color& c : shirts) {
        seatedShirts.push_back(Copies(c, 0.7f));
    }
    const auto skin = Copies(Color::White(), 0.6f);
    const auto stone = Copies(Color::Hex(0x8c96a3), 0.5f, 0.3f);
    std::vector<tivra::MeshRenderer*> steps;
    for (int row = 0; row < 4; ++row) {
        tivra::SceneObject* s = ground.CreateChild("Stand" + std::to_string(row));
        s->SetLocalPosition({-560 - float(row) * 120, 15 + float(row) * 30, 0});
        steps.push_back(StillCopy(*s, "Step", step, stone, Vec3(0)));
        for (int seat = 0; seat < 14; ++seat) {
            if (Noise(row, seat, 9) < 0.25f) {
                continue;
            }
            tivra::SceneObject* f = s->CreateChild("Fan");
            f->SetLocalPosition({0, 45, -420 + float(seat) * 62 + 10 * Noise(seat, row, 1)});
            f->AddComponent<CrowdAnimPlayer>();
            auto* fr = f->AddComponent<tivra::MeshRenderer>();
            fr->mesh = fan;
            fr->material = seatedShirts[size_t((row * 5 + seat) % 6)];
            tivra::SceneObject* h = f->CreateChild("Head");
            h->SetLocalPosition({0, 42, 0});
            auto* hr = h->AddComponent<tivra::MeshRenderer>();
            hr->mesh = head;
            hr->material = skin;
            hr->tint = Mix(Color::Hex(0xf1c6a0), Color::Hex(0x7a4e2e), Noise(seat, row, 4));
        }
    }
    FitAsOne(steps);
    BuildStandingCrowd(ground, fan, head, skin, shirts);
}

}  // namespace Tivra3PrimeCornhole
