#pragma once
// Prepares video players ahead of use, so that a rules page's first frame is ready when it opens, and releases
// them all when the game asks for its start record, that is when play begins. The codec libraries are kept ready
// from the first preparation until then.

#include <memory>
#include <string>
#include <vector>

#include "engine/video/video_decoder.h"
#include "framework/core/proto_comp.h"

namespace Tivra3PrimeAPI {
class Tivra3Prime;
}

namespace TivProto {

class VideoPreloadBase : public ProtoComp {
public:
    virtual std::string VideoFileName() const = 0;
    virtual void Prepare() = 0;
    virtual void DiscardVideoMemory() = 0;
};

class VideoPreloadManager : public ProtoComp {
public:
    struct PreloadList {
        std::string name;
        std::vector<tivra::Ref<VideoPreloadBase>> videoPlayersInOrder;
    };

    // Prepare every video player of the loaded scenes with the default list.
    bool legacyHandling = true;
    std::vector<PreloadList> preloadOptions;
    std::vector<tivra::Ref<VideoPreloadBase>> defaultVideoPlayers;
    std::vector<tivra::Ref<VideoPreloadBase>> preloadedPlayers;

    // The empty name prepares the defaults (and, with legacy handling, every player in the loaded scenes);
    // another name prepares that list too.
    void PreloadVideos(const std::string& preloadListName);
    void PreloadVideos(const std::vector<tivra::Ref<VideoPreloadBase>>& videoList);
    // Each player is prepared once.
    void PrepareAndTrackList(const std::vector<tivra::Ref<VideoPreloadBase>>& list);
    void StopAllPreloadedVideos();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Tivra3PrimeAPI::Tivra3Prime> subscribedTo;
    std::unique_ptr<tivra::VideoDecoder::LibraryHold> librariesHeld;
};

}  // namespace TivProto
