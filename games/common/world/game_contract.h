#pragma once
// What a game of the catalogue is, in one place. The smallest real game that has all of it is the letter cubes
// (games/lettercubes); Klondike is the model of the folder's shape, Pool of a 3D game.
//
// - Its registration: `extern "C" void RegisterGame_<folder>(TivProto::GameRegistry&)` in `<folder>_game.cpp`,
//   which the build calls for every folder that games/catalogue.txt lists. It fills one `TivProto::GameData` (the
//   name `<name>tivra3prime`, its namespace, its bundles, the scene builder, the launcher's tile and title, a
//   preset for every mode) and hands it over with its configuration class through `AddToCatalogue`.
// - Its configuration class (`GameConfig`): a `TivProto::DataLockerBase` made from the join record (or made empty
//   and read from it), whose fields are bound to the join- and start-record keys, each with its default and what a
//   bad value does.
// - Its lifecycle components (`GameLifecycle`): scene components that hear the launch through
//   `ITivra3GameLifecycle`: the join record, the assets ready (build the board), the load screen hidden.
// - Its scene root (`GameSceneRoot`): the world component on the root object of the scene, a `ProtoWorld` that is
//   one of the lifecycle components, placed by `AddSceneRoot` (or, for a card game, `BuildCardSceneRoot`). It asks
//   for the start record through `StartRequest`, hands the score to `FinishWithHost` and goes back through
//   `ReturnToHost` (games/common/world). A game on the legacy runtime has the runtime for its lifecycle component
//   and points the runtime's host road at the same steps (`UseSharedLaunchSteps`, world/legacy_launch.h).

#include <concepts>
#include <memory>
#include <utility>

#include "engine/core/value.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "framework/core/data_locker_base.h"
#include "framework/core/data_locker_classes.h"
#include "framework/core/proto_world.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeCommon {

template <class Config>
concept GameConfig = std::derived_from<Config, TivProto::DataLockerBase> &&
                     (std::constructible_from<Config, const tivra::Value&> || std::default_initializable<Config>);

template <class Part>
concept GameLifecycle =
    std::derived_from<Part, tivra::Component> && std::derived_from<Part, Tivra3PrimeAPI::ITivra3GameLifecycle>;

template <class World>
concept GameSceneRoot = std::derived_from<World, TivProto::ProtoWorld> && GameLifecycle<World>;

// The scene root, on the scene's root object.
template <GameSceneRoot World>
World* AddSceneRoot(tivra::SceneObject& root) {
    return root.AddComponent<World>();
}

// The game into the catalogue, with its configuration class for the launcher's "Custom" editor.
template <GameConfig Config>
void AddToCatalogue(TivProto::GameRegistry& registry, std::shared_ptr<TivProto::GameData> game) {
    TivProto::DataLockerClasses::Register<Config>(game->nameSpace);
    registry.Add(std::move(game));
}

}  // namespace Tivra3PrimeCommon
