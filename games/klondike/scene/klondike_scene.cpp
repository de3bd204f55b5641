#include "games/klondike/scene/klondike_scene.h"

#include "engine/scene/scene_object.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/audio/sound_player.h"
#include "games/klondike/ui/klondike_ui.h"
#include "games/klondike/world/game_proto_world.h"

namespace Tivra3PrimeKlondike {

void BuildKlondikeScene(tivra::Scene& scene) {
    tivra::SceneObject* root = scene.CreateObject("Klondike");
    root->CreateChild("GameTimer")->AddComponent<TivProto::ProtoTimer>();
    root->CreateChild("Pools")->AddComponent<TivProto::PoolsManager>();
    auto* sound = root->CreateChild("Sound")->AddComponent<Tivra3PrimeCommon::SoundPlayer>();
    sound->bundle = "klondiketivra3prime_scene";
    root->CreateChild("Interface")->AddComponent<UI>();
    root->AddComponent<GameProtoWorld>();
}

}  // namespace Tivra3PrimeKlondike
