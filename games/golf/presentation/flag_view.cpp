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

tivra::Color FlagView::GetWindColor(float windMetresPerSecond, const std::vector<tivra::Color>& ramp) {
    if (ramp.empty()) {
        return tivra::Color::White();
    }
    const float x = windMetresPerSecond * kMetresPerSecondToMph / 4;
    const int i = int(std::floor(x));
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

float FlagView::DistanceToVolume(float metres) {
    return std::clamp((kNormalDistance - metres) / (kNormalDistance - 10), 0.0f, 1.0f);
}

FlagView::WindDisplay FlagView::WindDisplayFor(Vec3 wind) {
    WindDisplay display;
    const float speed = Length(wind);
    display.windPct = speed * kMetresPerSecondToMph * 0.0625f;
    display.windFlutter = speed / 10;
    if (speed >= 0.00001f) {
        // A quarter turn about the vertical: (x, z) goes to (z, -x).
        display.windTangent = tivra::Vec4(wind.z / speed, 0, -wind.x / speed, 0);
    }
    return display;
}

tivra::Quat FlagView::StickBend(const WindDisplay& display) {
    const Vec3 axis(display.windTangent.x, display.windTangent.y, display.windTangent.z);
    if (Length(axis) < 0.5f) {
        return tivra::Quat(1, 0, 0, 0);
    }
    return tivra::AngleAxis(kMaxStickBend * std::min(display.windPct, 1.0f), axis);
}

void FlagView::OnWindChanged(Vec3 wind) {
    shownWind = wind;
    windDisplay = WindDisplayFor(wind);
}

tivra::MeshPtr FlagView::GenerateMesh(const TerrainField& terrain, Vec3 centre, float radius, float lift) {
    constexpr int kSegments = 24, kRings = 2;
    auto mesh = std::make_shared<tivra::Mesh>();
    mesh->name = "cup";
    auto ground = [&](float x, float z) {
        const Vec3 at(centre.x + x, 0, centre.z + z);
        return Vec3(x, (terrain.HasData() ? terrain.WorldHeight(at) : centre.y) + lift - centre.y, z);
    };
    const uint32_t middle = mesh->AddVertex(ground(0, 0), Vec3(0, 1, 0), Vec2(0.5f));
    for (int ring = 1; ring <= kRings; ++ring) {
        const float r = radius * float(ring) / float(kRings);
        for (int k = 0; k < kSegments; ++k) {
            const float theta = 6.2831853f * float(k) / float(kSegments);
            const float x = r * std::cos(theta), z = r * std::sin(theta);
            mesh->AddVertex(ground(x, z), Vec3(0, 1, 0), Vec2(0.5f + x / (2 * radius), 0.5f + z / (2 * radius)));
        }
    }
    auto at = [&](int ring, int k) { return middle + 1 + uint32_t((ring - 1) * kSegments + (k % kSegments)); };
    for (int k = 0; k < kSegments; ++k) {
        mesh->AddTriangle(middle, at(1, k + 1), at(1, k));
        for (int ring = 2; ring <= kRings; ++ring) {
            mesh->AddQuad(at(ring - 1, k), at(ring - 1, k + 1), at(ring, k + 1), at(ring, k));
        }
    }
    mesh->Changed();
    return mesh;
}

void FlagView::OnCreate() {
    windAudioEmitter = tivra::Ref(Owner().AddComponent<tivra::AudioSource>());
}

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
        visState = EVisState::Removed;
    } else if (f->LocalPosition().y > controller->CurrentHole()->CurrentFlag().position.y + 0.1f) {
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
        p->SetLocalRotation(bend);
        p->SetLocalPosition(bend * Vec3(0, kPoleMiddle, 0));
    }
    // The cloth flutters faster and wider in a stronger wind.
    flutter += tivra::Time::DeltaTime() * (4 + wind * 1.5f);
    if (tivra::SceneObject* c = cloth.TryGet()) {
        const float swing = std::min(windDisplay.windFlutter, 1.0f) * 12 * std::sin(flutter);
        c->SetLocalPosition(bend * Vec3(0, kClothHeight, 0));
        c->SetLocalRotation(bend * glm::quat(glm::radians(Vec3(0, swing, 0))));
    }
    // The cloth is tinted by the wind's colour: as made in calm air, bluer as it blows.
    if (tivra::SceneObject* c = cloth.TryGet()) {
        if (auto* renderer = c->GetComponentInChildren<tivra::MeshRenderer>()) {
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
    if (int(controller->State()) <= int(EState::LoadingHole)) {
        level = EWindLevel::Off;
    }
    tivra::AudioSource* source = windAudioEmitter.TryGet();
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
    if (source && currentWindLevel != EWindLevel::Off) {
        source->SetVolume(0.5f * DistanceToVolume(distance) * Tivra3PrimeCommon::SoundPlayer::SoundVolume);
    }
}

}  // namespace Tivra3PrimeGolf
