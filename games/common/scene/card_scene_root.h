#pragma once
// The root of a card game's scene: the game clock, the pools, the sound player on the game's bundle, the game's
// interface root (when it has one), its world and its screens, made in that order so that they wake in it; and the
// board's root with its input.
//
//     auto parts = Tivra3PrimeCommon::BuildCardSceneRoot<GameProtoWorld, KlondikeScreens, UI>(scene, "Klondike",
//                                                                                             kBundle);

#include <concepts>
#include <type_traits>

#include "engine/gfx/collider_2d.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/core/proto_timer.h"
#include "framework/core/proto_world.h"
#include "framework/pools/pools_manager.h"
#include "games/common/audio/sound_player.h"
#include "games/common/input/pointer_forwarder.h"
#include "games/common/world/game_contract.h"

namespace Tivra3PrimeCommon {

// The parts are components; the world is the game's scene root (`GameSceneRoot`), a `ProtoWorld`, which finds the
// clock and the pools made beside it.
template <class World, class Screens, class Interface>
concept CardSceneParts = GameSceneRoot<World> && std::derived_from<Screens, tivra::Component> &&
                         (std::is_void_v<Interface> || std::derived_from<Interface, tivra::Component>);

template <class World, class Screens, class Interface = void>
    requires CardSceneParts<World, Screens, Interface>
struct CardSceneRoot {
    // What the builder returns, for wiring while the scene is built: objects and components it made.
    tivra::SceneObject* root = nullptr;
    TivProto::PoolsManager* pools = nullptr;
    SoundPlayer* sound = nullptr;
    Interface* ui = nullptr;  // on the child "Interface"; none when Interface is void
    World* world = nullptr;   // on the root itself
    Screens* screens = nullptr;
};

template <class World, class Screens, class Interface = void>
    requires CardSceneParts<World, Screens, Interface>
CardSceneRoot<World, Screens, Interface> BuildCardSceneRoot(tivra::Scene& scene, const char* name, const char* bundle) {
    CardSceneRoot<World, Screens, Interface> parts;
    parts.root = scene.CreateObject(name);
    parts.root->CreateChild("GameTimer")->template AddComponent<TivProto::ProtoTimer>();
    parts.pools = parts.root->CreateChild("Pools")->template AddComponent<TivProto::PoolsManager>();
    parts.sound = parts.root->CreateChild("Sound")->template AddComponent<SoundPlayer>();
    parts.sound->bundle = bundle;
    if constexpr (!std::is_void_v<Interface>) {
        parts.ui = parts.root->CreateChild("Interface")->template AddComponent<Interface>();
    }
    parts.world = parts.root->template AddComponent<World>();
    parts.screens = parts.root->CreateChild("Screens")->template AddComponent<Screens>();
    return parts;
}

// The board's root "Board": the game's input handler (a `PointerSink` with a `camera`), which a forwarder on the
// root feeds, and a collider of `tableSize` world units so that the table itself takes touches.
template <class Handler>
Handler* BuildBoardInput(tivra::Scene& scene, tivra::Camera* camera, tivra::Vec2 tableSize) {
    tivra::SceneObject* board = scene.CreateObject("Board");
    auto* input = board->template AddComponent<Handler>();
    input->camera = tivra::Ref(camera);
    auto* forwarder = board->template AddComponent<PointerForwarder>();
    forwarder->sink = tivra::Ref<PointerSink>(input);
    auto* table = board->template AddComponent<tivra::BoxCollider2D>();
    table->size = tableSize;
    return input;
}

}  // namespace Tivra3PrimeCommon
