/*
 * Each late update sorts the flag by its height and the camera's distance, then lets the wind bend
 * the stick, swing and tint the cloth and choose the flapping loop. The static functions turn a
 * speed, distance or wind into a colour, level, volume or bend and keep no state, while the
 * component remembers the last wind, the flutter's phase and the playing level. Other static
 * functions build the cup's ground square, its picture and the liner under it. A second component
 * keeps the ground material's hole at the cup's position, so the cut, the picture's mouth and the
 * liner must agree in size.
 */
#include "games/golf/presentation/flag_view.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/bundles.h"
#include "engine/core/clock.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/common/audio/sound_player.h"
#include "games/golf/course/art_tuning.h"

namespace Tivra3PrimeGolf {
namespace {

constexpr float kMetresPerSecondToMph = 2.236936f;

// Never gives null, so the caller may look at the first character without a check.
const char* FlagLoop(FlagView::EWindLevel level) {
    switch (level) {
        case FlagView::EWindLevel::Light:
            return "flag_wind_light";
        case FlagView::EWindLevel::Medium:
            return "flag_wind_medium";
        case FlagView::EWindLevel::High:
            return "flag_wind_heavy";
        default:
            return "";
    }
}

}  // namespace

// The last entry is reached at 4 * (entries - 1) mph and held above that. At 5 m/s the speed is
// 11.18 mph and x is 2.80, so the result lies 0.80 of the way from entry 2 to entry 3.
tivra::Color FlagView::GetWindColor(float windMetresPerSecond, const std::vector<tivra::Color>& ramp) {
    if (ramp.empty()) {
        return tivra::Color::White();
    }
    const float x = windMetresPerSecond * kMetresPerSecondToMph / 4;
    const int i = int(std::floor(x));
    // The last entry has no successor to blend with, so it is left to the return below, as is a
    // ramp of one colour.
    if (i >= 0 && i < int(ramp.size()) - 1) {
        const float t = std::clamp(x - float(i), 0.0f, 1.0f);
        const tivra::Color a = ramp[size_t(i)], b = ramp[size_t(i) + 1];
        return tivra::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
    }
    return i < 0 ? ramp.front() : ramp.back();
}

FlagView::EWindLevel FlagView::WindLevelFor(EVisState state, float windMetresPerSecond) {
    if (state == EVisState::Distant || state == EVisState::Removed) {
        return EWindLevel::Off;
    }
    const float mph = windMetresPerSecond * kMetresPerSecondToMph;
    if (mph > 10) {
        return EWindLevel::High;
    }
    return mph > 5 ? EWindLevel::Medium : EWindLevel::Light;
}

// Falls in a straight line over 90 m, so 55 m gives 0.5. It reaches zero at the distance where
// OnLateUpdate calls the flag Distant, so the loop has already faded out when it is stopped.
float FlagView::DistanceToVolume(float metres) {
    return std::clamp((kNormalDistance - metres) / (kNormalDistance - 10), 0.0f, 1.0f);
}

// A wind of (0, 0, 5) gives a windPct of 0.70, a windFlutter of 0.5 and a tangent of (1, 0, 0, 0).
// Neither strength is capped here; the code that uses them limits them to 1.
FlagView::WindDisplay FlagView::WindDisplayFor(Vec3 wind) {
    WindDisplay display;
    const float speed = Length(wind);
    display.windPct = speed * kMetresPerSecondToMph * 0.0625f;
    display.windFlutter = speed / 10;
    // Still air has no direction, and dividing by its length would spoil the tangent, so it stays
    // zero and StickBend reads that as no bend.
    if (speed >= 0.00001f) {
        // A quarter turn about the vertical: (x, z) goes to (z, -x).
        display.windTangent = tivra::Vec4(wind.z / speed, 0, -wind.x / speed, 0);
    }
    return display;
}

tivra::Quat FlagView::StickBend(const WindDisplay& display) {
    const Vec3 axis(display.windTangent.x, display.windTangent.y, display.windTangent.z);
    // A level wind's tangent has length one and still air's has length zero, so half tells them
    // apart.
    if (Length(axis) < 0.5f) {
        return tivra::Quat(1, 0, 0, 0);
    }
    // The full bend comes at 16 mph, about 7.2 m/s; 5 m/s bends the stick about 6.3 degrees.
    return tivra::AngleAxis(kMaxStickBend * std::min(display.windPct, 1.0f), axis);
}

void FlagView::OnWindChanged(Vec3 wind) {
    // OnLateUpdate compares the controller's wind with this copy, so the display is worked out
    // only when the wind differs.
    shownWind = wind;
    windDisplay = WindDisplayFor(wind);
}

// Nine vertices in rows, with heights taken from the terrain at each one. Without terrain data the
// square is flat, `lift` above the centre.
tivra::MeshPtr FlagView::GenerateMesh(const TerrainField& terrain, Vec3 centre, float size, float lift) {
    constexpr int kCells = 2;
    auto mesh = std::make_shared<tivra::Mesh>();
    mesh->name = "cup";
    for (int row = 0; row <= kCells; ++row) {
        for (int column = 0; column <= kCells; ++column) {
            const float u = float(column) / float(kCells), v = float(row) / float(kCells);
            const float x = (u - 0.5f) * size, z = (v - 0.5f) * size;
            const Vec3 at(centre.x + x, 0, centre.z + z);
            // Heights are relative to the centre, like x and z: ground at 2.03 under a centre at
            // 2.00 with a lift of 0.004 gives 0.034.
            const float y = (terrain.HasData() ? terrain.WorldHeight(at) : centre.y) + lift - centre.y;
            mesh->AddVertex(Vec3(x, y, z), Vec3(0, 1, 0), Vec2(u, v));
        }
    }
    // Must match the order in which the vertices were added, row by row: row 1, column 2 is vertex
    // 5.
    auto index = [](int row, int column) { return uint32_t(row * (kCells + 1) + column); };
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column) {
            mesh->AddQuad(index(row, column), index(row + 1, column), index(row + 1, column + 1),
                          index(row, column + 1));
        }
    }
    mesh->Changed();
    return mesh;
}

tivra::TexturePtr FlagView::CupTexture() {
    // Made on the first call and shared by later ones; the static keeps it alive until the program
    // ends.
    static const tivra::TexturePtr kTexture =
        tivra::Texture::FromPixels(kCupTextureSize, kCupTextureSize, tivra::TextureFormat::Rgba8, CupPixels(), "cup");
    return kTexture;
}

std::vector<uint8_t> FlagView::CupPixels() {
    {
        constexpr int kSize = kCupTextureSize;
        std::vector<uint8_t> pixels(size_t(kSize * kSize * 4));
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Distance from the middle in the square's widths, and a light from the far side into the mouth.
                const float u = (float(x) + 0.5f) / kSize - 0.5f, v = (float(y) + 0.5f) / kSize - 0.5f;
                const float d = std::sqrt(u * u + v * v);
                float r = 0, g = 0, b = 0, a = 0;
                // The same 0.235 is in kMouthRadius, which sizes the cut in the ground. Change one
                // without the other and the lip no longer meets the edge of the cut.
                if (d < 0.235f) {
                    a = 0;  // the mouth: the ground is cut away here and the liner shows
                } else if (d < 0.265f) {
                    r = 0.91f, g = 0.91f, b = 0.87f, a = 1;  // the lip
                } else if (d < 0.4f) {
                    // Black, fading from an alpha of 0.35 at the lip to nothing at 0.4. Halfway,
                    // at 0.3325, the alpha is 0.175 and is stored as 45.
                    a = 0.35f * (1 - (d - 0.265f) / 0.135f);  // the shadow on the grass round it
                }
                uint8_t* p = &pixels[size_t((y * kSize + x) * 4)];
                p[0] = uint8_t(std::lround(r * 255)), p[1] = uint8_t(std::lround(g * 255));
                p[2] = uint8_t(std::lround(b * 255)), p[3] = uint8_t(std::lround(a * 255));
            }
        }
        return pixels;
    }
}

// Vertices go in pairs, top then bottom, so even indices are the rim and odd ones the floor's
// edge. The walls take 50 vertices and the floor's middle is number 50.
tivra::MeshPtr FlagView::CupLinerMesh(const TerrainField& terrain, Vec3 centre, float radius, float depth) {
    constexpr int kSides = 24;
    auto mesh = std::make_shared<tivra::Mesh>();
    mesh->name = "cup liner";
    const tivra::Color rim = tivra::Color::Hex(0x3a3a34), floor = tivra::Color::Hex(0x101010);
    std::vector<tivra::Color> colors;
    // Runs one past the last side: the extra pair lies on the first one but has a u of 1, so the
    // texture coordinates don't run backwards across the seam.
    for (int i = 0; i <= kSides; ++i) {
        const float angle = 6.2831853f * float(i) / float(kSides);
        const Vec3 out(std::cos(angle), 0, std::sin(angle));
        const Vec3 at(centre.x + out.x * radius, 0, centre.z + out.z * radius);
        // The tube's top meets the ground all round, a little under it so that no edge shows on a slope.
        const float top = (terrain.HasData() ? terrain.WorldHeight(at) : centre.y) - centre.y - 0.002f;
        const float u = float(i) / float(kSides);
        mesh->AddVertex(Vec3(out.x * radius, top, out.z * radius), -out, Vec2(u, 0));
        mesh->AddVertex(Vec3(out.x * radius, -depth, out.z * radius), -out, Vec2(u, 1));
        // Colours are matched to vertices by index, so each AddVertex needs its push_back in the
        // same order.
        colors.push_back(rim);
        colors.push_back(floor);
    }
    for (int i = 0; i < kSides; ++i) {
        const uint32_t a = uint32_t(i * 2);
        mesh->AddQuad(a, a + 1, a + 3, a + 2);
    }
    const uint32_t middle = mesh->AddVertex(Vec3(0, -depth, 0), Vec3(0, 1, 0), Vec2(0.5f, 1));
    colors.push_back(floor);
    for (int i = 0; i < kSides; ++i) {
        // The floor shares the walls' bottom vertices, so its edge keeps their inward normals and
        // only the middle one points up.
        mesh->AddTriangle(middle, uint32_t(i * 2 + 1), uint32_t(i * 2 + 3));
    }
    mesh->colors = std::move(colors);
    mesh->Changed();
    return mesh;
}

void HolePositionToMat::Apply() {
    // While the object is inactive the material keeps the last hole it was given.
    if (terrainMat && Owner().ActiveInHierarchy()) {
        terrainMat->holePosition = Owner().Position();
        terrainMat->holeRadius = radius;
    }
}

void HolePositionToMat::OnEnable() {
    // Places the hole as soon as the object is enabled, without waiting for the next late update.
    Apply();
}

void HolePositionToMat::OnLateUpdate() {
    Apply();
}

void FlagView::OnCreate() {
    windAudioEmitter = tivra::Ref(Owner().AddComponent<tivra::AudioSource>());
}

// The order matters: visState feeds the wind level, and windDisplay must be current before the
// stick and the cloth are posed from it.
void FlagView::OnLateUpdate() {
    GWorld* w = world.TryGet();
    const GameController* controller = w ? w->controller.get() : nullptr;
    tivra::SceneObject* f = flag.TryGet();
    tivra::SceneObject* eye = camera.TryGet();
    if (!controller || !f || !eye || !controller->CurrentHole()) {
        return;
    }
    const float distance = Length(eye->Position() - f->Position());
    if (!f->ActiveInHierarchy()) {
        // Tested first, so a hidden flag counts as Removed however high it was lifted.
        visState = EVisState::Removed;
    } else if (f->LocalPosition().y > controller->CurrentHole()->CurrentFlag().position.y + 0.1f) {
        // Comes before the distance test, so a lifted flag is Raised even far away;
        // DistanceToVolume still silences it there.
        visState = EVisState::Raised;
    } else {
        visState = distance <= kNormalDistance ? EVisState::Normal : EVisState::Distant;
    }
    if (controller->Wind() != shownWind) {
        OnWindChanged(controller->Wind());
    }
    const float wind = Length(controller->Wind());
    // The stick bends downwind from its foot, and the cloth's pivot rides its top.
    const tivra::Quat bend = glm::inverse(f->Rotation()) * StickBend(windDisplay);
    if (tivra::SceneObject* p = pole.TryGet()) {
        // The bend was worked out in the world and had the flag's own rotation taken out, so a
        // child of the flag leans downwind whichever way the flag is turned.
        p->SetLocalRotation(bend);
        // The pole's origin is its middle, so turning it alone would swing the foot out of the
        // cup. Moving the middle along the bend keeps the foot still: at 9 degrees it shifts about
        // 0.18 m.
        p->SetLocalPosition(bend * Vec3(0, kPoleMiddle, 0));
    }
    // The cloth flutters faster and wider in a stronger wind.
    flutter += tivra::Time::DeltaTime() * (4 + wind * 1.5f);
    if (tivra::SceneObject* c = cloth.TryGet()) {
        // The phase is added up frame by frame, so a change of wind alters the pace without a
        // jump. At 5 m/s it runs at 11.5 radians a second and swings 6 degrees each way; the
        // widest swing, 12 degrees, comes at 10 m/s.
        const float swing = std::min(windDisplay.windFlutter, 1.0f) * 12 * std::sin(flutter);
        c->SetLocalPosition(bend * Vec3(0, kClothHeight, 0));
        c->SetLocalRotation(bend * glm::quat(glm::radians(Vec3(0, swing, 0))));
    }
    // The cloth is tinted by the wind's colour: as made in calm air, bluer as it blows.
    if (tivra::SceneObject* c = cloth.TryGet()) {
        if (auto* renderer = c->GetComponentInChildren<tivra::MeshRenderer>()) {
            // The tint is written back into the same material, so the untinted colour is kept
            // once; multiplying the current colour instead would darken the cloth further each
            // frame.
            if (!clothColorKept) {
                clothColorKept = true;
                clothColor = renderer->material->baseColor;
            }
            const tivra::Color tint = GetWindColor(wind, GameArt().clrWindEffect);
            renderer->material->baseColor = tivra::Color(clothColor.r * tint.r, clothColor.g * tint.g,
                                                         clothColor.b * tint.b, clothColor.a * tint.a);
        }
    }
    EWindLevel level = WindLevelFor(visState, wind);
    // Compares the states' numbers, so the order of the enum decides when the flag is silent.
    if (int(controller->State()) <= int(EState::LoadingHole)) {
        level = EWindLevel::Off;
    }
    tivra::AudioSource* source = windAudioEmitter.TryGet();
    // The source is touched only on a change, as starting the clip every frame would never let it
    // play on. The level is stored even if no sound is found, so the lookup isn't repeated each
    // frame.
    if (level != currentWindLevel) {
        currentWindLevel = level;
        if (source) {
            source->Stop();
            auto found = tivra::Bundles::Find(bundle);
            const char* name = FlagLoop(level);
            if (*name && found && found->HasSound(name)) {
                source->SetClip(found->Get(tivra::SoundId{bundle, name}));
                source->SetLoop(true);
                source->Play();
            }
        }
    }
    // Set every frame, because the distance changes while the loop plays. At 55 m it is a quarter
    // of SoundVolume.
    if (source && currentWindLevel != EWindLevel::Off) {
        source->SetVolume(0.5f * DistanceToVolume(distance) * Tivra3PrimeCommon::SoundPlayer::SoundVolume);
    }
}

}  // namespace Tivra3PrimeGolf
