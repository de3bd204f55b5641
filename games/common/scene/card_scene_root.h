#pragma once
// The root of a card game's scene: the game clock, the pools, the sound player on the game's bundle, the game's
// interface root (when it has one), its world and its screens, made in that order so that they wake in it.
//
//     auto parts = Tivra3PrimeCommon::BuildCardSceneRoot<GameProtoWorld, KlondikeScreens, UI>(scene, "Klondike",
//                                                                                             kBundle);

#include <type_traits>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/audio/sound_player.h"

namespace Tivra3PrimeCommon {

template <class World, class Screens, class Interface = void>
struct CardSceneRoot {
    tivra::SceneObject* root = nullptr;
    TivProto::PoolsManager* pools = nullptr;
    SoundPlayer* sound = nullptr;
    Interface* ui = nullptr;  // on the child "Interface"; none when Interface is void
    World* world = nullptr;   // on the root itself
    Screens* screens = nullptr;
};

template <class World, class Screens, class Interface = void>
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

}  // namespace Tivra3PrimeCommon
