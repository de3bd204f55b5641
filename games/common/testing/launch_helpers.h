#pragma once
// What the games' tests of whole entries share: the game registered once, the game's components found in the
// loaded scenes, records written inline, and places of the board on the pipe's screen.

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/value.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/content/game_registry.h"
#include "framework/core/data_locker_base.h"
#include "framework/core/data_locker_classes.h"
#include "games/common/cards/card_value.h"
#include "sdk/testing/player.h"

namespace Tivra3PrimeCommon::Testing {

// Registers the game unless this test program already has: `registerGame` is its catalogue function.
inline void RegisterOnce(const char* game, void (*registerGame)(TivProto::GameRegistry&)) {
    if (!TivProto::GameData::GetGameDataForGame(game)) {
        registerGame(TivProto::GameRegistry::Get());
    }
}

// The keys the registered game's presets set that its configuration class, as the launcher's Custom editor makes it,
// does not list, each as "preset: join KEY" or "preset: start KEY"; "no configuration class" when it has none.
inline std::vector<std::string> PresetKeysTheEditorLacks(const std::string& game) {
    const std::shared_ptr<TivProto::GameData> data = TivProto::GameData::GetGameDataForGame(game);
    if (!data) {
        return {"no game " + game};
    }
    const std::string nameSpace = data->ClassNamespace() == "TivProto" ? data->nameSpace : data->ClassNamespace();
    std::unique_ptr<TivProto::DataLockerBase> config = TivProto::DataLockerClasses::Create(nameSpace);
    if (!config) {
        return {"no configuration class"};
    }
    const std::vector<std::string> join = TivProto::DataLockerBase::GetOverrideableJoinRecordParams(*config);
    const std::vector<std::string> start = TivProto::DataLockerBase::GetOverrideableStartRecordParams(*config);
    std::vector<std::string> lacking;
    for (const TivProto::DebugTournament& preset : data->GetDebugTournaments()) {
        for (const auto& [records, listed, which] :
             {std::tuple(&preset._joinRecord, &join, "join"), std::tuple(&preset._startRecord, &start, "start")}) {
            for (const TivProto::DebugTournament::Record& r : *records) {
                if (std::find(listed->begin(), listed->end(), r.Key) == listed->end()) {
                    lacking.push_back(preset.Name + ": " + which + " " + r.Key);
                }
            }
        }
    }
    return lacking;
}

// The first such component of any loaded scene, inactive ones included; null when there is none.
template <typename T>
T* Find() {
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        auto found = scene->FindComponents<T>(true);
        if (!found.empty()) {
            return found.front();
        }
    }
    return nullptr;
}

// A join or start record: Record({{"Seed", 4}, {"T", "600"}}).
inline tivra::Value Record(std::initializer_list<std::pair<const char*, tivra::Value>> entries) {
    tivra::Value v = tivra::Value::MakeObject();
    for (const auto& [key, value] : entries) {
        v[key] = value;
    }
    return v;
}

// A place of the world on screen as the camera shows it, in pixels from the top left.
inline std::pair<float, float> ScreenPoint(const tivra::Camera& camera, tivra::Vec3 world) {
    const tivra::Vec2 p = camera.WorldToScreen(world);
    return {p.x, camera.TargetSize().y - p.y};
}

// Where a card shows on screen: a point `strip` pixels into its top, which stays visible when cards lie on it.
inline std::optional<std::pair<float, float>> CardPoint(Tivra3PrimeAPI::Testing::Player& player, int face,
                                                        float strip) {
    const tivra::Value node = player.Find(CardName(face));
    if (node.IsNull()) {
        return std::nullopt;
    }
    const tivra::Value& r = node["rect"];
    return std::make_pair(float(r[0].AsDouble() + r[2].AsDouble() / 2), float(r[1].AsDouble() + strip));
}

// How wide each court card's picture shown under `board` draws against its card's face: one share a picture, 0 for
// a picture whose card has no face. A game sizes its court pictures as a share of the card, whatever size each was
// drawn at.
inline std::vector<float> CourtWidthShares(tivra::SceneObject& board) {
    std::vector<float> shares;
    for (auto* court : board.GetComponentsInChildren<tivra::SpriteRenderer>(false)) {
        if (court->Owner().Name() != "Court" || !court->sprite) {
            continue;
        }
        const tivra::SpriteRenderer* face = nullptr;
        for (auto* r : court->Owner().Parent()->GetComponentsInChildren<tivra::SpriteRenderer>(true)) {
            face = r->Owner().Name() == "Face" ? r : face;
        }
        if (!face || !face->sprite) {
            shares.push_back(0);
            continue;
        }
        const float courtWidth = court->sprite->Size().x * court->Owner().LocalScale().x;
        const float cardWidth = face->sprite->Size().x * face->Owner().LocalScale().x;
        shares.push_back(courtWidth / cardWidth);
    }
    return shares;
}

}  // namespace Tivra3PrimeCommon::Testing
