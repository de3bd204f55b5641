#include "games/klondike/ui/start_deck.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/gfx/sprite.h"
#include "engine/render3d/blob_shadow.h"
#include "engine/render3d/light.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/render_quality.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/decor/material_basic_scroll.h"

namespace Tivra3PrimeKlondike {

namespace kit = tivra::meshkit;

namespace {

constexpr int kCards = 14;
constexpr int kFanned = 5;
constexpr float kThickness = 0.011f;
// Far from the table, so that nothing of it is ever in the table camera's view.
const tivra::Vec3 kOrigin{0, -60, 0};

// The backs' pattern: a lattice of diamonds with a fine cross-hatch, light on a mid tone, tiling every way so
// that it may drift. The material's colour tints it.
tivra::TexturePtr LatticeTexture() {
    const int n = 128;
    std::vector<uint8_t> px(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float u = float(x) / float(n), v = float(y) / float(n);
            // Diamond cells: distance to the nearest cell centre in the rotated metric.
            const float du = std::abs(std::fmod(u * 4 + 0.5f, 1.0f) - 0.5f);
            const float dv = std::abs(std::fmod(v * 4 + 0.5f, 1.0f) - 0.5f);
            const float diamond = du + dv;
            const float line = 1 - tivra::Clamp01(std::abs(diamond - 0.5f) * 18);
            const float centre = 1 - tivra::Clamp01(diamond * 5);
            const float hatch = ((x + y) % 8 == 0 || (x - y + n) % 8 == 0) ? 0.06f : 0;
            const float value = std::clamp(0.62f + 0.38f * line + 0.3f * centre + hatch, 0.0f, 1.0f);
            uint8_t* p = &px[size_t(y * n + x) * 4];
            p[0] = p[1] = p[2] = uint8_t(value * 255);
            p[3] = 255;
        }
    }
    auto t = tivra::Texture::FromPixels(n, n, tivra::TextureFormat::Rgba8, std::move(px), "start deck backs");
    t->SetWrap(tivra::TextureWrap::Repeat);
    return t;
}

tivra::LitMaterialPtr Paint(uint32_t hex, const tivra::TexturePtr& pattern) {
    auto m = tivra::LitMaterial::Make(tivra::Color::Hex(hex), 0.34f, 0.1f);
    m->texture = pattern;
    m->textureScale = {1.5f, 2};
    m->rim = 0.3f;
    return m;
}

float Smooth(float t) {
    t = tivra::Clamp01(t);
    return t * t * (3 - 2 * t);
}

}  // namespace

StartDeck* StartDeck::Build(tivra::SceneObject& parent, tivra::Image* shownIn) {
    tivra::SceneObject* root = parent.CreateChild("StartDeck3D");
    root->layer = kLayer;
    root->SetPosition(kOrigin);
    auto* deck = root->AddComponent<StartDeck>();
    deck->picture = tivra::Ref<tivra::Image>(shownIn);

    const tivra::TexturePtr pattern = LatticeTexture();
    deck->mat_Red = Paint(0xc8283c, pattern);
    deck->mat_Blue = Paint(0x2f62d6, pattern);
    deck->mat_Teal = Paint(0x17a08e, pattern);
    deck->mat_Gold = Paint(0xdca52a, pattern);
    deck->mat_Pink = Paint(0xe0568f, pattern);

    tivra::SceneObject* camObject = root->CreateChild("DeckCamera");
    camObject->layer = kLayer;
    const tivra::Vec3 eye{0, 1.05f, -1.2f}, look{0, 0.06f, -0.16f};
    camObject->SetLocalPosition(eye);
    camObject->SetLocalRotation(glm::quatLookAtLH(glm::normalize(look - eye), tivra::Vec3(0, 1, 0)));
    auto* camera = camObject->AddComponent<tivra::Camera>();
    camera->projection = tivra::Camera::Projection::Perspective;
    camera->fieldOfView = 38;
    camera->nearPlane = 0.1f;
    camera->farPlane = 20;
    camera->depth = -40;
    camera->cullingMask = 1u << kLayer;
    // Clear to nothing, so the start screen shows round the deck.
    camera->background = tivra::Color(0, 0, 0, 0);
    deck->camera = tivra::Ref<tivra::Camera>(camera);

    tivra::SceneObject* sun = root->CreateChild("DeckKeyLight");
    sun->layer = kLayer;
    sun->SetLocalRotation(glm::quatLookAtLH(glm::normalize(tivra::Vec3(-0.45f, -1, 0.55f)), tivra::Vec3(0, 1, 0)));
    auto* key = sun->AddComponent<tivra::Light>();
    key->color = tivra::Color::Hex(0xfff4e0);
    key->intensity = 1.25f;
    key->shadowStrength = 0.5f;
    key->cullingMask = 1u << kLayer;

    tivra::SceneObject* deckRoot = root->CreateChild("DeckRoot");
    deckRoot->layer = kLayer;
    deck->DeckRoot = tivra::Ref<tivra::SceneObject>(deckRoot);
    // A soft contact shadow on the felt it floats just above.
    auto* shadow = deckRoot->AddComponent<tivra::BlobShadow>();
    shadow->radius = 0.62f;
    shadow->strength = 0.5f;
    shadow->groundHeight = kOrigin.y - 0.03f;
    shadow->fadeHeight = 1.5f;
    const tivra::MeshPtr card = kit::RoundedBox({0.62f, kThickness * 0.8f, 0.87f}, 0.004f, 2);
    for (int i = 0; i < kCards; ++i) {
        tivra::SceneObject* c = deckRoot->CreateChild("Card");
        c->layer = kLayer;
        // A stack squared by hand: each card a little off true.
        const float jitter = float((i * 37) % 11 - 5);
        c->SetLocalPosition({jitter * 0.0016f, kThickness * float(i), float((i * 53) % 7 - 3) * 0.0018f});
        c->SetLocalRotation(tivra::AngleAxis(jitter * 0.35f, tivra::Vec3(0, 1, 0)));
        auto* r = c->AddComponent<tivra::MeshRenderer>();
        r->mesh = card;
        r->material = deck->mat_Red;
        auto* sheen = c->AddComponent<Tivra3PrimeCommon::MaterialBasicScroll>();
        sheen->scrollVector = {-0.035f, -0.05f};
        deck->cards.emplace_back(c);
    }
    return deck;
}

const tivra::LitMaterialPtr& StartDeck::MaterialFor(int colorIndex) const {
    switch (colorIndex) {
        case 1:
            return mat_Blue;
        case 2:
        case 6:
            return mat_Gold;
        case 3:
            return mat_Pink;
        case 4:
            return mat_Teal;
        default:
            return mat_Red;
    }
}

void StartDeck::Recolor3DDeck(int colorIndex) {
    tivra::SceneObject* root = DeckRoot.TryGet();
    if (!root) {
        return;
    }
    const tivra::LitMaterialPtr& material = MaterialFor(colorIndex);
    for (tivra::MeshRenderer* r : root->GetComponentsInChildren<tivra::MeshRenderer>(true)) {
        r->material = material;
    }
}

void StartDeck::SetFocus(bool focused) {
    if (tivra::SceneObject* root = DeckRoot.TryGet()) {
        root->SetActive(focused);
    }
    if (tivra::Image* shown = picture.TryGet()) {
        shown->Owner().SetActive(focused);
    }
    // Nothing shows the picture meanwhile: its camera rests, and draws again when the deck comes back.
    if (tivra::Camera* c = camera.TryGet()) {
        c->SetEnabled(focused);
    }
}

void StartDeck::OnStart() {
    MakeTexture();
}

void StartDeck::MakeTexture() {
    tivra::Image* shown = picture.TryGet();
    int width = 512, height = 400;
    if (auto* rect = shown ? shown->Owner().GetComponent<tivra::RectTransform>() : nullptr; rect && rect->laidOut) {
        const tivra::RectF box = rect->ScreenRect();
        width = int(std::lround(box.width));
        height = int(std::lround(box.height));
    }
    width = std::clamp(width, 16, 2048);
    height = std::clamp(height, 16, 2048);
    // Drawn at twice the picture's size each way and shown at its size, the deck's edges are smoothed without a
    // multisampled picture, whose resolve a software driver makes its own code for on first use (tens of
    // milliseconds of the load).
    if (tivra::RenderQuality::Current().antiAliasing > 1) {
        width *= 2;
        height *= 2;
    }
    if (texture && texture->Width() == width && texture->Height() == height) {
        return;
    }
    texture = tivra::RenderTexture::Create(width, height, 0);
    if (tivra::Camera* c = camera.TryGet()) {
        c->target = texture;
    }
    if (shown) {
        shown->sprite = tivra::Sprite::FromTexture(texture->GetTexture());
    }
}

void StartDeck::OnUpdate() {
    // The picture follows its rectangle's size (a turned or resized window).
    MakeTexture();
    const float dt = tivra::Time::UnscaledDeltaTime();
    age += dt;
    if (tivra::SceneObject* root = DeckRoot.TryGet()) {
        const float yaw = 24 * std::sin(age * 0.45f);
        const float tilt = 4 * std::sin(age * 0.7f + 1);
        root->SetLocalRotation(tivra::AngleAxis(yaw, tivra::Vec3(0, 1, 0)) *
                               tivra::AngleAxis(tilt, tivra::Vec3(1, 0, 0)));
        root->SetLocalPosition({0, 0.025f * std::sin(age * 1.3f), 0});
    }
    // Every seven seconds the top cards fan out about their lower corner, hold, and close again.
    const float cycle = std::fmod(age, 7.0f);
    const float spread = Smooth((cycle - 1.5f) / 0.8f) * (1 - Smooth((cycle - 4.6f) / 0.8f));
    const int n = int(cards.size());
    for (int k = 0; k < kFanned && k < n; ++k) {
        tivra::SceneObject* c = cards[size_t(n - 1 - k)].TryGet();
        if (!c) {
            continue;
        }
        const int i = n - 1 - k;
        const float jitter = float((i * 37) % 11 - 5);
        const float angle = spread * float(kFanned - 1 - k) * 11;
        // Turning about the card's near end: the far end swings, the near end stays.
        const tivra::Vec3 pivot{0, 0, -0.36f};
        const tivra::Quat turn = tivra::AngleAxis(angle + jitter * 0.35f, tivra::Vec3(0, 1, 0));
        const tivra::Vec3 rest{jitter * 0.0016f, kThickness * float(i) + spread * 0.004f * float(kFanned - k),
                               float((i * 53) % 7 - 3) * 0.0018f};
        c->SetLocalPosition(rest + pivot - turn * pivot);
        c->SetLocalRotation(turn);
    }
}

void StartDeck::OnDestroy() {
    if (tivra::Camera* c = camera.TryGet()) {
        c->target.reset();
    }
    texture.reset();
}

}  // namespace Tivra3PrimeKlondike
