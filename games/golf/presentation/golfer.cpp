#include "games/golf/presentation/golfer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeGolf {
namespace {

namespace kit = tivra::meshkit;
using tivra::Color;

constexpr const char* kClubNames[] = {"club_Driver", "club_Wood", "club_Iron", "club_Wedge", "club_Putter"};

tivra::SceneObject* Solid(tivra::SceneObject* parent, const char* name, tivra::MeshPtr mesh, Color color,
                          float roughness = 0.8f) {
    tivra::SceneObject* object = parent->CreateChild(name);
    auto* renderer = object->AddComponent<tivra::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->material = tivra::LitMaterial::Make(color, roughness);
    return object;
}

constexpr float kClubLengths[] = {1.12f, 1.06f, 0.98f, 0.92f, 0.88f};

// A club of its class: a shaft of its length and a head of its shape.
tivra::MeshPtr ClubMesh(int club) {
    const float length = kClubLengths[club];
    tivra::MeshPtr head;
    switch (club) {
        case 0:
        case 1:
            head = kit::Sphere(club == 0 ? 0.07f : 0.055f, 12, 8);
            break;
        case 4:
            head = kit::RoundedBox({0.13f, 0.03f, 0.03f}, 0.008f);
            break;
        default:
            head = kit::RoundedBox({0.09f, 0.06f, 0.015f}, 0.006f);
            break;
    }
    return kit::Merge({{kit::Cylinder(0.011f, length, 8), kit::Place({0, -length * 0.5f, 0})},
                       {head, kit::Place(ClubHeadPoint(club))}});
}

}  // namespace

const char* ClubModelName(int club) {
    return kClubNames[std::clamp(club, 0, 4)];
}

Vec3 ClubHeadPoint(int club) {
    return {0.035f, -kClubLengths[std::clamp(club, 0, 4)], 0};
}

const GolferAvatarTuning& GolferAvatarTuningLibrary::GetGolferAvatarTuning(GolferAvatarTuning::EType type) const {
    const size_t index = size_t(type);
    return index < golferAvatarTunings.size() ? golferAvatarTunings[index] : golferAvatarTunings.front();
}

const GolferAvatarTuningLibrary& GameGolfers() {
    static const GolferAvatarTuningLibrary kLibrary = [] {
        GolferAvatarTuningLibrary library;
        library.golferAvatarTunings = {
            {"Brannoc", GolferAvatarTuning::EType::Brannoc, 1.0f, Color::Hex(0xe9f2ff), Color::Hex(0x2b3a55),
             Color::Hex(0xf0c8a0), Color::Hex(0xd6333a)},
            {"Tilvane", GolferAvatarTuning::EType::Tilvane, 0.94f, Color::Hex(0xff8fa3), Color::Hex(0xf4f4f4),
             Color::Hex(0x9c6b48), Color::Hex(0x2aa6a0)},
            {"Orvel", GolferAvatarTuning::EType::Orvel, 1.06f, Color::Hex(0x4fb3e8), Color::Hex(0xd9c7a0),
             Color::Hex(0xd9a77f), Color::Hex(0x1f3f7a)},
        };
        return library;
    }();
    return kLibrary;
}

tivra::SceneObject* BuildGolferCharacter(tivra::SceneObject& parent, const GolferAvatarTuning& tuning) {
    tivra::SceneObject* character = parent.CreateChild(tuning.name);
    character->SetLocalScale(tuning.height);
    Solid(character, "Legs",
          kit::Merge({{kit::Capsule(0.09f, 0.85f), kit::Place({-0.11f, 0.45f, 0})},
                      {kit::Capsule(0.09f, 0.85f), kit::Place({0.11f, 0.45f, 0})}}),
          tuning.trousers);
    Solid(character, "Body", kit::Capsule(0.2f, 0.7f), tuning.shirt)->SetLocalPosition({0, 1.2f, 0});
    Solid(character, "Head", kit::Sphere(0.13f, 16, 10), tuning.skin)->SetLocalPosition({0, 1.72f, 0});
    Solid(character, "Cap", kit::Sphere(0.14f, 16, 8), tuning.cap)->SetLocalPosition({0, 1.78f, 0.01f});
    tivra::SceneObject* swing = character->CreateChild("Swing");
    swing->SetLocalPosition({0, 1.42f, 0.12f});
    Solid(swing, "Arms", kit::Capsule(0.06f, 0.62f), tuning.shirt)->SetLocalPosition({0, -0.32f, 0.05f});
    for (int club = 0; club < 5; ++club) {
        tivra::SceneObject* model = Solid(swing, kClubNames[club], ClubMesh(club), Color::Hex(0xb8c0c8), 0.3f);
        model->SetLocalPosition({0, -0.55f, 0.08f});
    }
    return character;
}

void Golfer::Initialize(ESkin skin, int playerAvatarIndex, EState state) {
    using T = GolferAvatarTuning::EType;
    validAvatarTypes = skin == ESkin::PN ? std::vector<T>{T::Tilvane, T::Orvel} : std::vector<T>{T::Brannoc};
    for (const T type : validAvatarTypes) {
        if (!characters[size_t(type)].TryGet()) {
            characters[size_t(type)] =
                tivra::Ref(BuildGolferCharacter(Owner(), GameGolfers().GetGolferAvatarTuning(type)));
        }
    }
    hasInitialized = true;
    OnPlayerAvatarIndexChanged(playerAvatarIndex);
    OnGameStateChanged(state);
}

void Golfer::OnPlayerAvatarIndexChanged(int playerAvatarIndex) {
    if (!hasInitialized || mode == EMode::CharacterSelect) {
        return;
    }
    if (validAvatarTypes.empty()) {
        tivra::Log::Error("OnPlayerAvatarIndexChanged Failing - No Valid Avatar Types");
        return;
    }
    const int count = int(validAvatarTypes.size());
    avatarType = validAvatarTypes[size_t(((playerAvatarIndex % count) + count) % count)];
    UpdateCharacter();
}

Golfer::EAvatarAnimState Golfer::AnimStateFor(EState state, EAvatarAnimState current) {
    switch (state) {
        case EState::ExecuteIdle:
        case EState::PuttingIntro:
        case EState::PuttingIdle:
        case EState::PuttingAutoIntro:
        case EState::PuttingCameraDrag:
        case EState::ShotOutro:
            return EAvatarAnimState::Ready;
        case EState::ExecuteEngaged:
        case EState::PuttingEngaged:
        case EState::PuttingAuto:
            return EAvatarAnimState::ActionPullback;
        case EState::PracticeSwingSuccess:
        case EState::PracticeSwingFail:
        case EState::PreShot:
        case EState::PrePutt:
            return EAvatarAnimState::ActionSwing;
        default:
            return current;
    }
}

void Golfer::OnGameStateChanged(EState state) {
    if (hasInitialized) {
        avatarAnimState = AnimStateFor(state, avatarAnimState);
    }
}

void Golfer::OnWorkingClubChanged(EClubVisState club) {
    clubVisState = club;
    UpdateClub();
}

void Golfer::LockCharacter() {
    for (tivra::Ref<tivra::SceneObject>& character : characters) {
        tivra::SceneObject* object = character.TryGet();
        if (object && object != CurrentCharacter()) {
            tivra::Destroy(object);
            character = {};
        }
    }
}

tivra::SceneObject* Golfer::CurrentCharacter() const {
    return characters[size_t(avatarType)].TryGet();
}

tivra::SceneObject* Golfer::CurrentSwing() const {
    tivra::SceneObject* character = CurrentCharacter();
    return character ? character->FindDeep("Swing") : nullptr;
}

std::array<tivra::SceneObject*, 3> Golfer::AllCharacters() const {
    return {characters[0].TryGet(), characters[1].TryGet(), characters[2].TryGet()};
}

void Golfer::UpdateCharacter() {
    if (!hasInitialized) {
        return;
    }
    for (const tivra::Ref<tivra::SceneObject>& character : characters) {
        if (tivra::SceneObject* object = character.TryGet()) {
            object->SetActive(object == CurrentCharacter());
        }
    }
    UpdateClub();
}

void Golfer::UpdateClub() {
    tivra::SceneObject* swing = CurrentSwing();
    if (!swing) {
        return;
    }
    for (int club = 0; club < 5; ++club) {
        if (tivra::SceneObject* model = swing->FindDeep(kClubNames[club])) {
            model->SetActive(club == int(clubVisState));
        }
    }
}

}  // namespace Tivra3PrimeGolf
