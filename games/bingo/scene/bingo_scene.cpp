#include "games/bingo/scene/bingo_scene.h"

#include <memory>

#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"
#include "framework/content/video_preload_manager.h"
#include "framework/core/proto_data.h"
#include "framework/pools/pools_manager.h"
#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/ui/cam_resize.h"
#include "games/bingo/ui/tooltips.h"
#include "games/bingo/world/bingo_world.h"
#include "games/bingo/world/gameplay_music.h"
#include "games/bingo/world/loteria_sound_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/scene/board_camera.h"
#include "games/common/scene/card_theme.h"
#include "games/common/world/game_contract.h"

namespace Tivra3PrimeLoteria {

namespace {

constexpr const char* kBundle = "bingotivra3prime_scene";

}  // namespace

void BuildBingoScene(tivra::Scene& scene) {
    Tivra3PrimeCommon::ArtLibrary::Configure(kBundle, 0.01f);
    Tivra3PrimeCommon::ApplyCardTheme({.top = tivra::Color::Hex(0x3a1a52),
                                       .bottom = tivra::Color::Hex(0x1f0c30),
                                       .border = tivra::Color::Hex(0xffc86b)});
    // The game's own fitting replaces the shared one: a fixed width of the world shows, never less than the boards
    // and the room round them need, and the boards move to the middle of the area the interface keeps for them.
    Tivra3PrimeCommon::BoardCamera camera = Tivra3PrimeCommon::BuildBoardCamera(scene, 5, tivra::Color::Hex(0x1a0c24));
    camera.fit->SetEnabled(false);
    auto* resize = camera.object->AddComponent<CamResize>();
    resize->cam = tivra::Ref(camera.camera);
    resize->_desiredWidthInWorld = 5.4f;
    resize->PortraitBuffer.Buffer = {-0.3f, 0};
    // The root: the pools, the sound player on the game's bundle, the music, the sound manager and the world, in the
    // order they wake.
    tivra::SceneObject* root = scene.CreateObject("Bingo");
    root->CreateChild("Pools")->AddComponent<TivProto::PoolsManager>();
    root->CreateChild("Sound")->AddComponent<Tivra3PrimeCommon::SoundPlayer>()->bundle = kBundle;
    root->CreateChild("Music")->AddComponent<GameplayMusicController>()->bundle = kBundle;
    root->CreateChild("SoundManager")->AddComponent<LoteriaSoundManager>();
    // The records the sound manager plays the game's one-shots by: each key's sound and its vibration.
    {
        auto* records = root->CreateChild("SoundRecords")->AddComponent<TivProto::ProtoDataManager>();
        records->masterProtoDataLibrary = std::make_shared<TivProto::MasterProtoDataLibrary>();
        records->masterProtoDataLibrary->protoDataLibraries.push_back(
            std::make_shared<LoteriaSoundLibrary>(kBundle, OwnSounds(), ShippedSoundHaptics()));
    }
    auto* preloader = root->CreateChild("VideoPreloader")->AddComponent<TivProto::VideoPreloadManager>();
    preloader->legacyHandling = false;
    auto* world = Tivra3PrimeCommon::AddSceneRoot<BingoWorld>(*root);
    // A finger under each press, for a development window; a device build never shows it.
    {
        tivra::SceneObject* pointer = root->CreateChild("Pointer");
        auto* cursor = pointer->AddComponent<PointyFingerCursor>();
        tivra::SceneObject* finger = pointer->CreateChild("Finger");
        auto* sprite = finger->AddComponent<tivra::SpriteRenderer>();
        sprite->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("finger");
        sprite->sortingOrder = 100;
        finger->SetLocalScale(0.5f);
        finger->SetActive(false);
        cursor->cursorObject = tivra::Ref(finger);
        cursor->gameFlowExists = [w = tivra::Ref<BingoWorld>(world)] { return bool(w); };
    }
    tivra::Ui canvas = tivra::Ui::Screen(scene, "Canvas");
    BingoScreens::Build(canvas, *world);
}

}  // namespace Tivra3PrimeLoteria
