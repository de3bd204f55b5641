#include "framework/content/streaming_video_player.h"

#include "engine/core/clock.h"
#include "engine/core/crypto.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/gfx/sprite.h"
#include "engine/net/http.h"
#include "engine/video/video_decoder.h"
#include "sdk/api/sdk_settings.h"
#include "sdk/api/tivra3prime.h"

namespace TivProto {

// A rules page makes its players as it opens, and plays the first clip a frame or a few seconds later: the codec
// libraries are opened on a worker meanwhile, rather than in the frame of that clip.
StreamingVideoPlayer::StreamingVideoPlayer() {
    tivra::VideoDecoder::KeepLibrariesReadyFor(kLibrariesReadyAfterMaking);
}
StreamingVideoPlayer::~StreamingVideoPlayer() = default;

std::string StreamingVideoPlayer::BaseURL() {
    std::string host = tivra::Trim(Tivra3PrimeAPI::SdkSettings::Current().contentHost);
    if (host.empty()) {
        return {};  // no content network: only the build's own clips can play
    }
    if (!host.starts_with("https://") && !host.starts_with("http://")) {
        host = "https://" + host;
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    std::string game = sdk ? sdk->GetGameName() : "";
    return host + "/gameAssets/" + game + "/StreamingGameVideos/";
}

bool StreamingVideoPlayer::VideoFileNameSet() const {
    return !tivra::Trim(videoFileName).empty();
}
bool StreamingVideoPlayer::isPlaying() const {
    return playing;
}
bool StreamingVideoPlayer::IsReady() const {
    return prepared;
}
int StreamingVideoPlayer::frame() const {
    return prepared ? shownFrame : 0;
}

std::filesystem::path StreamingVideoPlayer::CacheFile() const {
    return tivra::Paths::DataFolder() / "StreamingGameVideos" / fileName;
}

std::filesystem::path StreamingVideoPlayer::CheckFile() const {
    return tivra::Paths::DataFolder() / "StreamingGameVideos" / (fileName + ".check");
}

void StreamingVideoPlayer::StoreInCache(std::string_view contents) const {
    tivra::Value check = tivra::Value::MakeObject();
    check["length"] = int64_t(contents.size());
    check["sha256"] = tivra::Sha256Hex(contents);
    // The video first: a check without its video is never taken for one.
    tivra::WriteFileAtomically(CacheFile(), contents);
    tivra::WriteFileAtomically(CheckFile(), tivra::ToJson(check));
}

bool StreamingVideoPlayer::CacheIsWhole() const {
    std::error_code error;
    std::string contents;
    if (!std::filesystem::is_regular_file(CacheFile(), error) || !tivra::ReadWholeFile(CacheFile(), contents)) {
        return false;
    }
    std::string checkText;
    if (!std::filesystem::exists(CheckFile(), error)) {
        // Kept before videos had their checks (or the run stopped between the video and its check, which is written
        // second): it is taken as it is now, and checked from now on. One that doesn't read is removed when probed.
        try {
            StoreInCache(contents);
        } catch (const std::exception& failure) {
            tivra::Log::Warning(std::string("StreamingVideoPlayer: ") + failure.what());
        }
        return true;
    }
    tivra::Value check =
        tivra::ReadWholeFile(CheckFile(), checkText) ? tivra::ParseJsonOrNull(checkText) : tivra::Value();
    const bool whole = check["length"].IsInt() && check["sha256"].IsString() &&
                       int64_t(contents.size()) == check["length"].AsInt() &&
                       tivra::Sha256Hex(contents) == check["sha256"].AsString();
    if (!whole) {
        tivra::Log::Warning("StreamingVideoPlayer: the kept " + fileName +
                            " is not as it was stored; fetching it again");
        std::filesystem::remove(CacheFile(), error);
        std::filesystem::remove(CheckFile(), error);
    }
    return whole;
}

std::filesystem::path StreamingVideoPlayer::BuildFile() const {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    std::string game = sdk ? sdk->GetGameName() : "";
    if (!tivra::Paths::IsPlainFileName(game)) {
        return {};
    }
    return tivra::Paths::BundleFolder() / "StreamingGameVideos" / game / fileName;
}

void StreamingVideoPlayer::SetVideoFile(const std::string& overrideVideoFilePath) {
    DiscardVideoMemory();
    std::string name = tivra::Trim(overrideVideoFilePath.empty() ? videoFileName : overrideVideoFilePath);
    if (name.empty()) {
        return;
    }
    // The name becomes part of an address and of a file in the data folder: one plain name only.
    if (!tivra::Paths::IsPlainFileName(name)) {
        tivra::Log::Error("StreamingVideoPlayer: not a plain video file name: " + name);
        return;
    }
    fileName = name;
    std::string base = BaseURL();
    url = base.empty() ? std::string() : base + name;
    if (IsActiveAndEnabled()) {
        Prepare();
    }
    watchTime = 0;
    timerResumeAfterAppUnPause = 0;
}

void StreamingVideoPlayer::Prepare() {
    if (fileName.empty()) {
        SetVideoFile("");
    }
    if (fileName.empty() || prepared || preparing) {
        return;
    }
    std::error_code error;
    if (CacheIsWhole()) {
        OnVideoPrepareCompleted();
        return;
    }
    // The build's own clips of the game count as fetched already, as its bundles do.
    std::string own;
    if (std::filesystem::is_regular_file(BuildFile(), error) && tivra::ReadWholeFile(BuildFile(), own)) {
        try {
            StoreInCache(own);
            OnVideoPrepareCompleted();
            return;
        } catch (const std::exception& failure) {
            tivra::Log::Warning(std::string("StreamingVideoPlayer: ") + failure.what());
        }
    }
    if (url.empty()) {
        tivra::Log::Warning("StreamingVideoPlayer: no content host to fetch " + fileName + " from");
        return;
    }
    preparing = true;
    int id = ++requestId;
    tivra::Ref<StreamingVideoPlayer> self(this);
    tivra::HttpRequest request;
    request.url = url;
    tivra::Http::Send(request, [self, id](const tivra::HttpResponse& response) {
        StreamingVideoPlayer* player = self.TryGet();
        if (!player || player->requestId != id) {
            return;
        }
        player->preparing = false;
        if (!response.Succeeded()) {
            tivra::Log::Warning("StreamingVideoPlayer: cannot fetch " + player->url + ": " +
                                (response.error.empty() ? std::to_string(response.status) : response.error));
            return;
        }
        try {
            player->StoreInCache(response.body);
        } catch (const std::exception& failure) {
            tivra::Log::Warning(std::string("StreamingVideoPlayer: ") + failure.what());
            return;
        }
        player->OnVideoPrepareCompleted();
    });
}

void StreamingVideoPlayer::OnVideoPrepareCompleted() {
    std::string error;
    std::optional<tivra::VideoInfo> info = tivra::VideoDecoder::Probe(CacheFile(), &error);
    if (!info) {
        tivra::Log::Warning("StreamingVideoPlayer: " + error);
        std::error_code ignored;
        std::filesystem::remove(CacheFile(), ignored);
        std::filesystem::remove(CheckFile(), ignored);
        return;
    }
    prepared = true;
    Duration = float(info->Duration());
    playTime = 0;
    shownFrame = 0;
}

bool StreamingVideoPlayer::OpenDecoder() {
    std::string error;
    decoder = tivra::VideoDecoder::Open(CacheFile(), &error);
    if (!decoder) {
        // The header read, the pictures not: the file is spoilt, and a later prepare fetches it again.
        tivra::Log::Warning("StreamingVideoPlayer: " + error);
        std::error_code ignored;
        std::filesystem::remove(CacheFile(), ignored);
        std::filesystem::remove(CheckFile(), ignored);
        prepared = false;
        return false;
    }
    ShowFrame();
    return true;
}

void StreamingVideoPlayer::Play(bool forceRestart) {
    if (forceRestart) {
        playing = false;
        playTime = 0;
        if (decoder) {
            decoder->Rewind();
            ShowFrame();
        }
    }
    if (!prepared || (!decoder && !OpenDecoder())) {
        return;
    }
    isSupposedToBePlaying = true;
    if (texture) {
        if (tivra::Image* display = videoDisplay.TryGet()) {
            display->sprite = tivra::Sprite::FromTexture(texture, 1);
        }
    }
    playing = true;
    watchTime = 0;
}

void StreamingVideoPlayer::Pause() {
    playing = false;
}

void StreamingVideoPlayer::StopPlaying() {
    isSupposedToBePlaying = false;
    timerResumeAfterAppUnPause = 0;
    _pauseStatus = false;
    playing = false;
    pixels.clear();
    pixels.shrink_to_fit();
    // The display shows nothing once stopped, and the decoder and its picture go until it plays again.
    if (tivra::Image* display = videoDisplay.TryGet()) {
        display->sprite = nullptr;
    }
    decoder.reset();
    texture.reset();
}

void StreamingVideoPlayer::DiscardVideoMemory() {
    StopPlaying();
    ++requestId;
    preparing = false;
    prepared = false;
}

void StreamingVideoPlayer::OnEnable() {
    timerResumeAfterAppUnPause = 0;
    _pauseStatus = false;
    Prepare();
}

void StreamingVideoPlayer::OnDisable() {
    StopPlaying();
}

void StreamingVideoPlayer::ShowFrame() {
    if (!decoder) {
        return;
    }
    if (!decoder->FrameAt(playTime, pixels)) {
        if (_loop && playTime > 0) {
            decoder->Rewind();
            playTime = 0;
            decoder->FrameAt(0, pixels);
        } else {
            playing = false;
            return;
        }
    }
    shownFrame = int(playTime * decoder->FrameRate());
    int w = decoder->Width(), h = decoder->Height();
    if (!texture || texture->Width() != w || texture->Height() != h) {
        texture = tivra::Texture::FromPixels(w, h, tivra::TextureFormat::Rgba8, pixels, fileName);
    } else {
        texture->Update(0, 0, w, h, pixels.data());
    }
}

void StreamingVideoPlayer::OnUpdate() {
    if (resumedThisFrame) {
        resumedThisFrame = false;
        return;
    }
    float dt = tivra::Time::DeltaTime();
    if (playing) {
        watchTime += dt;
        playTime += dt;
        ShowFrame();
    }
    if (timerResumeAfterAppUnPause > 0) {
        timerResumeAfterAppUnPause -= dt;
        if (timerResumeAfterAppUnPause <= 0 && IsReady()) {
            Play(false);
        }
    }
}

void StreamingVideoPlayer::PauseChanged(bool paused) {
    if (!isSupposedToBePlaying || paused == _pauseStatus) {
        return;
    }
    _pauseStatus = paused;
    if (paused) {
        _shouldResumeAfterUnpause = playing;
        if (playing) {
            Pause();
        }
    } else if (_shouldResumeAfterUnpause) {
        resumedThisFrame = true;
        timerResumeAfterAppUnPause = DELAY_RESUME_AFTER_APP_UNPAUSE;
    }
}

}  // namespace TivProto
