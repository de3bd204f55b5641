#pragma once
// Plays a how-to-play video into an interface image. The videos are not in the app: they come from the content
// network's folder of the game (or, for the clips a build made itself, from beside its bundles), are kept in the
// data folder once fetched, and decode frame by frame into a texture. Preparing a video makes its file ready and
// reads its length from its header. A player just made does that on a worker, with its first picture, which it
// holds until it first plays: that picture then shows at once while the worker opens the decoder. Only a video that
// plays holds a decoder, from Play until it is stopped. Playback pauses with the app and resumes shortly after it
// returns.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/texture.h"
#include "engine/ui/image.h"
#include "framework/content/video_preload_manager.h"

namespace tivra {
class VideoDecoder;
struct VideoInfo;
}  // namespace tivra

namespace TivProto {

class StreamingVideoPlayer : public VideoPreloadBase {
public:
    static constexpr float DELAY_RESUME_AFTER_APP_UNPAUSE = 0.35f;
    // Seconds the codec libraries are kept ready after a player is made.
    static constexpr double kLibrariesReadyAfterMaking = 3.0;

    std::string videoFileName;  // "HowTo_OneLife.mp4"
    tivra::Ref<tivra::Image> videoDisplay;
    bool _loop = true;
    float watchTime = 0;
    float Duration = 0;
    bool isSupposedToBePlaying = false;

    StreamingVideoPlayer();
    ~StreamingVideoPlayer() override;

    // The content network's address of the game's videos.
    static std::string BaseURL();

    bool VideoFileNameSet() const;
    std::string VideoFileName() const override { return videoFileName; }
    bool isPlaying() const;
    // The file is at hand and its header read (Duration holds its length): Play shows its first picture at once.
    bool IsReady() const;
    int frame() const;
    const std::string& Url() const { return url; }
    // The picture shown now (RGBA rows from the top); empty when nothing is shown.
    const std::vector<uint8_t>& CurrentPixels() const { return pixels; }
    // Whether its first picture, made ahead, waits to be shown as it plays.
    bool HoldsFirstPicture() const { return !firstPicture.empty(); }
    // The bytes of the first pictures that all players hold ahead together (kept under 1 MiB).
    static size_t FirstPicturesHeldAhead();

    void SetVideoFile(const std::string& overrideVideoFilePath);
    void Prepare() override;
    // Starts making the named video ready on a worker (checked in the data folder, or stored there from the build's
    // own clip, and its header read), for its first Prepare to take; a player does so a frame after it is made.
    void MakeReadyAhead();
    void Play(bool forceRestart);
    void Pause();
    // The videos carry no sound track here: muting and volume change nothing.
    void Mute(bool isMuted) {}
    void SetVolume(float volume) {}
    void StopPlaying();
    void DiscardVideoMemory() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnApplicationFocus(bool focused) override { PauseChanged(!focused); }
    void OnApplicationPause(bool paused) override { PauseChanged(paused); }

private:
    void PauseChanged(bool paused);
    void OnVideoPrepareCompleted();
    void Prepared(const tivra::VideoInfo& info);
    // Opens the decoder of a prepared video and shows the picture at the play time; false when it can't be read.
    bool OpenDecoder();
    // Shows the first picture made ahead, if there is one, and opens the decoder on the worker meanwhile.
    bool ShowFirstPicture();
    // For a video prepared where it stands: its first picture decoded on the worker, for its first Play.
    void DecodeFirstAhead(const tivra::VideoInfo& info);
    // A first picture shown let go of its room: those made ahead without one for want of room are made now.
    static void MakeRoomForFirstPictures();
    // The decoder opened on the worker (waited for, if it is not yet), or else opened here, standing at the first
    // picture; false when it can't be read.
    bool TakeOpenedDecoder();
    bool DecoderOpened(const std::string& error);
    void ShowFrame();
    std::filesystem::path CacheFile() const;
    // Beside the kept video: its length and digest as it was stored, {"length": n, "sha256": "..."}.
    std::filesystem::path CheckFile() const;
    // Keeps the video in the data folder with its check beside it.
    void StoreInCache(std::string_view contents) const;
    // Where the build keeps the game's own clips, beside its bundles.
    std::filesystem::path BuildFile() const;

    std::string url;
    std::string fileName;
    bool preparing = false;
    bool prepared = false;
    bool playing = false;
    double playTime = 0;
    bool _shouldResumeAfterUnpause = false;
    float timerResumeAfterAppUnPause = 0;
    bool _pauseStatus = false;
    bool resumedThisFrame = false;
    std::unique_ptr<tivra::VideoDecoder> decoder;
    struct Opening;
    std::shared_ptr<Opening> opening;
    // The first picture made ahead, until the video first plays or is let go.
    std::vector<uint8_t> firstPicture;
    int firstWidth = 0, firstHeight = 0;
    size_t firstReserved = 0;  // counted against the first pictures that all players may hold ahead
    struct FirstAhead;
    std::shared_ptr<FirstAhead> pendingFirst;
    int aheadWidth = 0, aheadHeight = 0;  // the video's, as its first picture was asked for ahead
    double frameRate = 0;
    tivra::TexturePtr texture;
    std::vector<uint8_t> pixels;
    int shownFrame = 0;
    int requestId = 0;
};

}  // namespace TivProto
