/*
 * Gets video players ready ahead of use and lets their memory go when play starts. Both
 * PreloadVideos calls end in PrepareAndTrackList, which prepares each new player, remembers it in
 * preloadedPlayers and takes the library hold. The SDK's OnStartRecordRequested event runs
 * StopAllPreloadedVideos, which walks that same list. OnCreate and OnDestroy pair the
 * subscription.
 */
#include "framework/content/video_preload_manager.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "sdk/api/tivra3prime.h"

namespace TivProto {

void VideoPreloadManager::OnCreate() {
    ProtoComp::OnCreate();
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->OnStartRecordRequested.Add(this, &VideoPreloadManager::StopAllPreloadedVideos);
        // Kept so that OnDestroy removes the handler from the very object it was added to; it
        // stays null when there was no SDK.
        subscribedTo = sdk;
    }
}

void VideoPreloadManager::OnDestroy() {
    librariesHeld.reset();
    if (subscribedTo) {
        subscribedTo->OnStartRecordRequested.Remove(this, &VideoPreloadManager::StopAllPreloadedVideos);
        subscribedTo.reset();
    }
}

void VideoPreloadManager::PreloadVideos(const std::string& preloadListName) {
    if (preloadListName.empty() && !defaultVideoPlayers.empty()) {
        PrepareAndTrackList(defaultVideoPlayers);
    }
    {
        // Runs whatever the name is, so a named list is prepared after the players found in the
        // scenes.
        if (legacyHandling) {
            std::vector<tivra::Ref<VideoPreloadBase>> all;
            for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
                for (VideoPreloadBase* player : scene->FindComponents<VideoPreloadBase>(true)) {
                    all.emplace_back(player);
                }
            }
            PrepareAndTrackList(all);
        }
    }
    std::string wanted = tivra::Trim(preloadListName);
    if (wanted.empty()) {
        return;
    }
    for (const auto& list : preloadOptions) {
        // Both names are trimmed before comparing, and the first match wins.
        if (tivra::Trim(list.name) == wanted) {
            PrepareAndTrackList(list.videoPlayersInOrder);
            return;
        }
    }
    tivra::Log::Error("No preload in VideoPreLoadManager with the name " + preloadListName);
}

void VideoPreloadManager::PreloadVideos(const std::vector<tivra::Ref<VideoPreloadBase>>& videoList) {
    PrepareAndTrackList(videoList);
}

void VideoPreloadManager::PrepareAndTrackList(const std::vector<tivra::Ref<VideoPreloadBase>>& list) {
    for (const auto& player : list) {
        bool tracked = false;
        // Entries are added as the loop goes, so a repeat within one list is caught too: {A, B, A}
        // prepares A and B once each.
        for (const auto& known : preloadedPlayers) {
            tracked = tracked || known == player;
        }
        if (tracked || !player) {
            continue;
        }
        preloadedPlayers.push_back(player);
        player->Prepare();
    }
    // A prepared clip may be played at any moment: its decoder then opens at once.
    if (!preloadedPlayers.empty() && !librariesHeld) {
        librariesHeld = std::make_unique<tivra::VideoDecoder::LibraryHold>();
    }
}

// The players stay in preloadedPlayers, so a later preload does not prepare them again. One that
// has since been destroyed gives null from TryGet and is passed over.
void VideoPreloadManager::StopAllPreloadedVideos() {
    for (const auto& player : preloadedPlayers) {
        if (VideoPreloadBase* live = player.TryGet()) {
            live->DiscardVideoMemory();
        }
    }
    // Play needs no clip: the codec libraries go with the last decoder (rules opened in play load them again).
    librariesHeld.reset();
}

}  // namespace TivProto
