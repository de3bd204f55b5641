// The tournament scene's rounds: each round's game loaded beside the scene with the round's records and SDK, its
// reports passed to the client, and its unload by name, after which the host's SDK and the screens come back.

#include <array>
#include <cmath>
#include <string>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/display.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/content/game_data.h"
#include "framework/core/proto_world.h"
#include "games/common/world/start_seed.h"
#include "sdk/loader/tivra3prime_container_common_loader.h"
#include "tournament/mode/prizes/bubble_anchors.h"
#include "tournament/mode/prizes/bubble_colors.h"
#include "tournament/mode/prizes/gildburst_bubble.h"
#include "tournament/mode/prizes/prize_format.h"
#include "tournament/mode/round_records.h"
#include "tournament/mode/st_world.h"
#include "tournament/mode/super_tournament_ui.h"

namespace TivSuperTournament {

using Loader = Tivra3PrimeAPI::Tivra3PrimeContainerCommonLoader;
using Tivra3PrimeAPI::Tivra3Prime;

EConnectionState STWorld::ConnectionState() const {
    SuperTournamentClient* client = Client();
    return client ? client->ConnectionState() : EConnectionState::Disconnected;
}

bool STWorld::HasGame(const std::string& gameName) {
    if (gameName == kGameName) {
        return false;  // a tournament plays no tournament as a round
    }
    for (const auto& game : TivProto::GameData::GetAll()) {
        if (game->gameName == gameName && game->sceneBuilder) {
            return true;
        }
    }
    return false;
}

void STWorld::LoadRoundGame(const std::string& gameName, std::uint32_t seed, float remainingTime) {
    auto game = TivProto::GameData::GetGameDataForGame(gameName);
    if (!game || !primeInstanceHigh) {
        OnPrimeError("GAME_MISSING");
        return;
    }
    tivra::Value joinCopy = primeInstanceHigh->GetJoinRecord();
    if (!joinCopy.IsObject()) {
        joinCopy = tivra::Value::MakeObject();
    }
    tivra::Value startCopy = hostStartRecord.IsObject() ? hostStartRecord : tivra::Value::MakeObject();
    // Every player of the round plays the same seeded game; a game whose puzzles come with its startCopy record draws
    // them from that seed, as the host's launcher does for a launch of its own.
    startCopy["Seed"] = std::to_string(seed);
    game->CompleteStartRecord(joinCopy, startCopy);
    if (remainingTime > 0) {
        TryOverrideGameTime(remainingTime, game->GetTimeRecordKey(), joinCopy, startCopy);
    }
    roundGame = gameName;
    roundSdk = std::make_shared<Tivra3PrimeSuperTournament>(primeInstanceHigh, *this, std::move(joinCopy),
                                                            std::move(startCopy), gameName);
    Tivra3Prime::SetInstance(roundSdk);
    roundJoinRecord = std::make_shared<tivra::Value>(roundSdk->GetJoinRecord());
    StartRoundLoad();
}

void STWorld::StartRoundLoad() {
    Loader* loader = Loader::Instance();
    auto game = TivProto::GameData::GetGameDataForGame(roundGame);
    if (!loader || !game) {
        OnPrimeError("GAME_MISSING");
        return;
    }
    roundSceneUp = false;
    unloading = false;
    if (!listeningToLoader) {
        listeningToLoader = true;
        loader->OnStateChanged.Add(this, [this](Loader::ContainerState state) { OnChildGameReady(int(state)); });
        tivra::Engine::Get().Scenes().sceneLoaded.Add(this, &STWorld::OnSceneLoaded);
    }
    if (auto* screen = ui.TryGet()) {
        screen->ShowLoadingGame(true);
    }
    // The round's game loads beside this scene; the loader hands it the round's join record and lifecycle.
    loader->LoadGameScene(game, std::make_shared<tivra::Value>(*roundJoinRecord), tivra::LoadMode::Additive);
}

void STWorld::StopListeningToLoader() {
    if (!listeningToLoader) {
        return;
    }
    listeningToLoader = false;
    if (Loader* loader = Loader::Instance()) {
        loader->OnStateChanged.RemoveAll(this);
    }
    tivra::Engine::Get().Scenes().sceneLoaded.Remove(this, &STWorld::OnSceneLoaded);
}

void STWorld::OnSceneLoaded(tivra::Scene* scene) {
    if (!scene || scene->Name() != roundGame || roundSceneUp) {
        return;
    }
    roundSceneUp = true;
    if (SuperTournamentClient* client = Client()) {
        client->OnRoundGameLoaded();
        if (client->Data().Type == TivProtoBroker::ESuperTournamentType::VariablePrize) {
            TryGetProtoWorldAndSpawnBubbleOverlay(*scene);
        }
    }
}

void STWorld::TryGetProtoWorldAndSpawnBubbleOverlay(tivra::Scene& scene) {
    std::vector<TivProto::ProtoWorld*> worlds = scene.FindComponents<TivProto::ProtoWorld>(true);
    if (worlds.empty()) {
        // A game on the legacy runtime has no such root: its bubble takes the spot its screen leaves free.
        TrySpawnBubbleOverlay(nullptr, scene);
        return;
    }
    TivProto::ProtoWorld* gameWorld = worlds.front();

    if (gameWorld->GildburstDelayToSpawn > 0) {
        DelayToSpawnBubbleOverlay(*gameWorld, scene, gameWorld->GildburstDelayToSpawn);
        return;
    }
    TrySpawnBubbleOverlay(gameWorld, scene);
}

void STWorld::DelayToSpawnBubbleOverlay(TivProto::ProtoWorld& gameWorld, tivra::Scene& scene, float delay) {
    tivra::Ref<TivProto::ProtoWorld> world(&gameWorld);
    tivra::Scene* held = &scene;
    tivra::DelayedCall(this, delay, [this, world, held] {
        SuperTournamentClient* client = Client();
        if (world.TryGet() && client && client->ClientState() == EClientState::PlayingGame) {
            TrySpawnBubbleOverlay(world.TryGet(), *held);
        }
    });
}

tivra::SceneObject* STWorld::DefaultBubbleAnchor(tivra::Scene& scene, bool wide) {
    // The game's topmost screen canvas: a background canvas would hide the bubble under the game.
    tivra::Canvas* canvas = nullptr;
    for (tivra::Canvas* c : scene.FindComponents<tivra::Canvas>()) {
        if (c->Owner().ActiveInHierarchy() && !c->Owner().Parent() &&
            (!canvas || c->sortingOrder >= canvas->sortingOrder)) {
            canvas = c;
        }
    }
    if (!canvas) {
        return nullptr;
    }
    const BubbleSpot spot = DefaultBubbleSpot(scene.Name(), wide);
    tivra::Ui holder(&canvas->Owner());
    tivra::Ui anchor = holder.Child("PrizeBubbleAnchor_Default");
    anchor.At(spot.anchor, spot.offset, {100, 100});
    return anchor.Object();
}

void STWorld::TrySpawnBubbleOverlay(TivProto::ProtoWorld* gameWorld, tivra::Scene& scene) {
    const bool wide = tivra::Display::Width() > tivra::Display::Height();
    // A spot for each shape of the screen: the game's own, else one its screen leaves free. The game may turn the
    // screen while it plays, and the bubble then moves to the other.
    std::array<tivra::SceneObject*, 2> anchors{};
    for (int shape = 0; shape < 2; ++shape) {
        tivra::SceneObject* anchor = nullptr;
        if (gameWorld) {
            anchor = shape == 1 ? gameWorld->GildburstBubbleAnchor_Landscape.TryGet()
                                : gameWorld->GildburstBubbleAnchor_Portrait.TryGet();
        }
        if (!anchor || !anchor->Parent()) {
            anchor = DefaultBubbleAnchor(scene, shape == 1);
        }
        anchors[static_cast<std::size_t>(shape)] = anchor && anchor->Parent() ? anchor : nullptr;
    }
    tivra::SceneObject* anchor = anchors[wide ? 1 : 0];
    if (!anchor) {
        tivra::Log::Error(
            "YOU SHOULD SET UP GildburstBubbleAnchor in the ProtoWorld of the game you are trying to run as a "
            "Gildburst");
        return;
    }
    const BubbleColorConfigSO& colors = BubbleColorConfigSO::Default();
    Gildburst_HUD_Bubble* hud = colors.GameBubbleOverlayPrefab(tivra::Ui(anchor->Parent()));
    for (std::size_t shape = 0; shape < 2; ++shape) {
        if (anchors[shape]) {
            hud->spots[shape].anchor = tivra::Ref<tivra::SceneObject>(anchors[shape]);
        }
        if (gameWorld && gameWorld->UseGildburstOverrideScale) {
            hud->spots[shape].scale =
                shape == 1 ? gameWorld->GildburstOverrideScale_Landscape : gameWorld->GildburstOverrideScale;
        }
    }
    hud->PlaceForShape();
    hud->RegisterWorlds(gameWorld, this);
    // The game's scene is up before its screen is: while the tournament's "GET READY" still stands over it, the
    // bubble waits, or it would stand alone on top of the tournament's bar.
    inGameBubble = tivra::Ref<Gildburst_HUD_Bubble>(hud);
    if (auto* root = screensRoot.TryGet(); root && root->ActiveSelf()) {
        hud->Owner().SetActive(false);
    }
    for (int tier = 0; tier < colors.Count(); ++tier) {
        hud->inGameTapSFX.push_back(GlobalConfig::OfTier(globalConfig->ChimeTier, tier));
    }
    if (gameWorld) {
        for (const auto& image : gameWorld->GildburstImagesToDisable) {
            if (auto* object = image.TryGet()) {
                object->SetActive(false);
            }
        }
    }
    // The selected prize, and its tier: how many of the pool's values lie below it.
    SuperTournamentClient* client = Client();
    const float selected = client ? ParsePrize(client->GetVelmaroSelectedPrize()) : 0.0f;
    int index = 0;
    if (client) {
        for (const std::string& value : client->VelmaroPrizeValues()) {
            if (ParsePrize(value) < selected) {
                ++index;
            }
        }
    }
    if (Gildburst_Bubble* bubble = hud->bubble.TryGet()) {
        bubble->TierIndex = index;
        bubble->SetValue(selected, BubbleColorConfigSO::Default().GetColor(index), index > 5);
    }
}

float STWorld::ParsePrize(const std::string& text) {
    const std::optional<double> value = GildburstPrizeFormat::ParseAmount(text);
    return value ? float(*value) : 0.0f;
}

void STWorld::OnChildGameReady(int containerState) {
    if (containerState != int(Loader::ContainerState::InGame) || !roundSceneUp || unloading) {
        return;
    }
    Loader* loader = Loader::Instance();
    if (!loader || loader->BaseScene().empty()) {
        return;
    }
    // The round's game is up: its own camera and input take over.
    ShowTournamentScreens(false);
}

void STWorld::ShowTournamentScreens(bool show) {
    if (show) {
        activations.PushCameraActivation(activationContext);
    } else {
        activations.PopCameraActivation(activationContext);
    }
    if (auto* root = screensRoot.TryGet()) {
        root->SetActive(show);
    }
    if (auto* bubble = inGameBubble.TryGet()) {
        bubble->Owner().SetActive(!show);
    }
    if (auto* screen = ui.TryGet()) {
        if (!show) {
            screen->HideUI();
        }
        screen->ShowLoadingGame(false);
    }
}

bool STWorld::RoundGameLoaded() const {
    return roundSdk != nullptr;
}

void STWorld::RetryRoundGameLoad() {
    if (roundSdk) {
        Tivra3Prime::SetInstance(roundSdk);
        StartRoundLoad();
    }
}

void STWorld::CutRoundGame(bool soft, std::int32_t workingScore) {
    if (!roundSdk) {
        return;
    }
    tivra::Log::Info(tivra::Format("The round's game is ended by the tournament ({0}) at {1}", soft ? "soft" : "hard",
                                   workingScore));
    // The round closed under it: its working score stands, and it goes back as it would by itself.
    std::shared_ptr<Tivra3PrimeSuperTournament> sdk = roundSdk;
    if (!sdk->ScoreWasSubmitted()) {
        sdk->CompleteGame(workingScore);
    }
    sdk->ReturnToContainer();
}

void STWorld::EnsureExitGame() {
    if (!roundSdk) {
        return;
    }
    // Leaving: the game goes without its return, and the host's SDK is back before anything can reach it.
    roundSdk.reset();
    unloading = true;
    if (primeInstanceHigh) {
        Tivra3Prime::SetInstance(primeInstanceHigh);
    }
    Loader* loader = Loader::Instance();
    if (loader && !loader->BaseScene().empty()) {
        loader->UnloadGame([] {}, false);
    }
    StopListeningToLoader();
    ShowTournamentScreens(true);
}

// ---- the round's SDK ----

void STWorld::ScoreChanged(std::int32_t score) {
    if (SuperTournamentClient* client = Client()) {
        client->ScoreChanged(score);
    }
}

void STWorld::HandleSubmitScore(std::int32_t score) {
    if (SuperTournamentClient* client = Client()) {
        client->HandleSubmitScore(score);
    }
}

void STWorld::HandleAchievements(const std::vector<std::string>& statsJson) {
    if (SuperTournamentClient* client = Client()) {
        client->HandleAchievements(statsJson);
    }
}

bool STWorld::HandleReturnToContainerPre() {
    SuperTournamentClient* client = Client();
    return client && roundSdk && client->HandleReturnToContainerPre();
}

void STWorld::UnloadRoundGame(std::function<void()> afterUnload) {
    Loader* loader = Loader::Instance();
    unloading = true;
    if (!loader || loader->BaseScene().empty()) {
        afterUnload();
        return;
    }
    loader->UnloadGame(std::move(afterUnload), false);
}

void STWorld::GameUnloaded() {
    StopListeningToLoader();
    roundSdk.reset();
    if (primeInstanceHigh) {
        Tivra3Prime::SetInstance(primeInstanceHigh);
    }
    ShowTournamentScreens(true);
    if (SuperTournamentClient* client = Client()) {
        client->GameUnloaded();
    }
}

void STWorld::OnPrimeError(const std::string& error) {
    tivra::Log::Warning("The round's game failed: " + error);
    SuperTournamentClient* client = Client();
    if (error == "ASSETS_FAILED_TO_LOAD" && client) {
        if (auto* screen = ui.TryGet()) {
            screen->ShowLoadingGame(false);
        }
        client->OnPrimeError(error);
        return;
    }
    if (primeInstanceHigh) {
        Tivra3Prime::SetInstance(primeInstanceHigh);
    }
    if (client) {
        client->OnPrimeError(error);
    } else {
        ReturnToHost(true, error);
    }
}

}  // namespace TivSuperTournament
