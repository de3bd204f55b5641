#include "framework/content/streaming_video_player.h"

#include <algorithm>
#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/crypto.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/gfx/sprite.h"
#include "engine/net/http.h"
#include "engine/scene/engine.h"
#include "engine/video/video_decoder.h"
#include "sdk/api/sdk_settings.h"
#include "sdk/api/tivra3prime.h"

namespace TivProto {

// A rules page makes its players as it opens, and plays the first clip a frame or a few seconds later: the codec
// libraries are opened on a worker meanwhile, rather than in the frame of that clip.
StreamingVideoPlayer::StreamingVideoPlayer() {
    tivra::VideoDecoder::KeepLibrariesReadyFor(kLibrariesReadyAfterMaking);
    // Its maker names its video once it is made; the page that shows it comes later.
    tivra::Engine::Get().Post([self = tivra::Ref<StreamingVideoPlayer>(this)] {
        if (StreamingVideoPlayer* player = self.TryGet()) {
            player->MakeReadyAhead();
        }
    });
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

namespace {

// Where one video is kept, its check beside it and the build's own clip of it.
struct KeptFiles {
    std::filesystem::path video;
    std::filesystem::path check;
    std::filesystem::path own;
    std::string name;
};

// What making a video ready from the data folder or the build found: whether it is kept whole now (it was, or the
// build's own clip was stored), its header when it reads, and the warnings met, logged on the player's thread.
struct Readiness {
    bool kept = false;
    std::optional<tivra::VideoInfo> info;
    std::vector<std::string> warnings;
};

void Store(const KeptFiles& files, std::string_view contents) {
    tivra::Value check = tivra::Value::MakeObject();
    check["length"] = int64_t(contents.size());
    check["sha256"] = tivra::Sha256Hex(contents);
    // The video first: a check without its video is never taken for one.
    tivra::WriteFileAtomically(files.video, contents);
    tivra::WriteFileAtomically(files.check, tivra::ToJson(check));
}

// True when the kept video is there whole: its length and digest match its check. A video that doesn't is removed
// with its check, so that it is fetched again; one kept with no check beside it gets one.
bool Whole(const KeptFiles& files, std::vector<std::string>& warnings) {
    std::error_code error;
    std::string contents;
    if (!std::filesystem::is_regular_file(files.video, error) || !tivra::ReadWholeFile(files.video, contents)) {
        return false;
    }
    std::string checkText;
    if (!std::filesystem::exists(files.check, error)) {
        // Kept before videos had their checks (or the run stopped between the video and its check, which is written
        // second): it is taken as it is now, and checked from now on. One that doesn't read is removed when probed.
        try {
            Store(files, contents);
        } catch (const std::exception& failure) {
            warnings.push_back(std::string("StreamingVideoPlayer: ") + failure.what());
        }
        return true;
    }
    tivra::Value check =
        tivra::ReadWholeFile(files.check, checkText) ? tivra::ParseJsonOrNull(checkText) : tivra::Value();
    const bool whole = check["length"].IsInt() && check["sha256"].IsString() &&
                       int64_t(contents.size()) == check["length"].AsInt() &&
                       tivra::Sha256Hex(contents) == check["sha256"].AsString();
    if (!whole) {
        warnings.push_back("StreamingVideoPlayer: the kept " + files.name +
                           " is not as it was stored; fetching it again");
        std::filesystem::remove(files.video, error);
        std::filesystem::remove(files.check, error);
    }
    return whole;
}

// Reads a kept video's header; one that doesn't read is removed with its check, so that it is fetched again.
std::optional<tivra::VideoInfo> ProbeKept(const KeptFiles& files, std::vector<std::string>& warnings) {
    std::string error;
    std::optional<tivra::VideoInfo> info = tivra::VideoDecoder::Probe(files.video, &error);
    if (!info) {
        warnings.push_back("StreamingVideoPlayer: " + error);
        std::error_code ignored;
        std::filesystem::remove(files.video, ignored);
        std::filesystem::remove(files.check, ignored);
    }
    return info;
}

// The kept video checked, or else the build's own clip of it stored (the build's clips count as fetched already, as
// its bundles do), and then its header read. Touches files only: any thread may run it, one at a time for a video.
Readiness MakeReady(const KeptFiles& files) {
    Readiness ready;
    ready.kept = Whole(files, ready.warnings);
    std::error_code error;
    std::string own;
    if (!ready.kept && !files.own.empty() && std::filesystem::is_regular_file(files.own, error) &&
        tivra::ReadWholeFile(files.own, own)) {
        try {
            Store(files, own);
            ready.kept = true;
        } catch (const std::exception& failure) {
            ready.warnings.push_back(std::string("StreamingVideoPlayer: ") + failure.what());
        }
    }
    if (ready.kept) {
        ready.info = ProbeKept(files, ready.warnings);
    }
    return ready;
}

// Makes the videos of the players just made ready on a thread of its own, so that a rules page's first showing
// finds its clip checked (or stored, with its two syncs) and its header read. A player's Prepare takes what was
// made for its file, waiting for it when it is being made and making it itself when it has not begun; only then
// does anything else touch that file. The thread runs while there is work and ends when there is none; as the
// program ends it is waited for (it finishes the video in hand and begins no other), so that it never runs past the
// end of the libraries it calls.
class AheadOfPrepare {
public:
    static AheadOfPrepare& Get() {
        static AheadOfPrepare* ahead = [] {
            // The digests' library starts first, so that its own end runs after the wait below.
            (void)tivra::Sha256Hex("");
            return new AheadOfPrepare;
        }();
        static const struct WaitAtExit {
            ~WaitAtExit() { ahead->Finish(); }
        } waitAtExit;
        return *ahead;
    }

    void Start(KeptFiles files) {
        std::lock_guard lock(mutex);
        auto known = Find(files.video);
        if (known != works.end() && known->state != State::Done) {
            return;
        }
        if (known != works.end()) {
            works.erase(known);  // made for a player that went before preparing: made again, as the files are now
        }
        works.push_back({std::move(files)});
        if (!running && !ending) {
            running = true;
            try {
                std::thread([this] { Run(); }).detach();
            } catch (const std::system_error&) {
                running = false;  // no thread: each video is made ready by its Prepare
            }
        }
    }

    // What was made for that video, or nothing when it was never asked for.
    std::optional<Readiness> Take(const std::filesystem::path& video) {
        std::unique_lock lock(mutex);
        auto found = Find(video);
        if (found == works.end()) {
            return std::nullopt;
        }
        if (found->state == State::Waiting) {
            KeptFiles files = found->files;
            works.erase(found);
            lock.unlock();
            return MakeReady(files);
        }
        finished.wait(lock, [&] { return Find(video)->state == State::Done; });
        found = Find(video);
        Readiness ready = std::move(found->ready);
        works.erase(found);
        return ready;
    }

private:
    enum class State { Waiting, Making, Done };
    struct Work {
        KeptFiles files;
        State state = State::Waiting;
        Readiness ready;
    };

    std::list<Work>::iterator Find(const std::filesystem::path& video) {
        return std::find_if(works.begin(), works.end(), [&](const Work& w) { return w.files.video == video; });
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            auto next =
                std::find_if(works.begin(), works.end(), [](const Work& w) { return w.state == State::Waiting; });
            if (next == works.end() || ending) {
                running = false;
                finished.notify_all();
                return;
            }
            next->state = State::Making;
            KeptFiles files = next->files;
            lock.unlock();
            Readiness ready = MakeReady(files);
            lock.lock();
            // A list's elements stay where they are while others come and go; this one waits for its taker.
            next->ready = std::move(ready);
            next->state = State::Done;
            finished.notify_all();
        }
    }

    void Finish() {
        std::unique_lock lock(mutex);
        ending = true;
        finished.wait(lock, [&] { return !running; });
    }

    std::mutex mutex;
    std::condition_variable finished;
    std::list<Work> works;
    bool running = false;
    bool ending = false;
};

}  // namespace

void StreamingVideoPlayer::StoreInCache(std::string_view contents) const {
    Store({CacheFile(), CheckFile(), {}, fileName}, contents);
}

std::filesystem::path StreamingVideoPlayer::BuildFile() const {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    std::string game = sdk ? sdk->GetGameName() : "";
    if (!tivra::Paths::IsPlainFileName(game)) {
        return {};
    }
    return tivra::Paths::BundleFolder() / "StreamingGameVideos" / game / fileName;
}

void StreamingVideoPlayer::MakeReadyAhead() {
    if (!fileName.empty() || prepared || preparing) {
        return;  // named and prepared (or on its way) already
    }
    const std::string name = tivra::Trim(videoFileName);
    if (name.empty() || !tivra::Paths::IsPlainFileName(name)) {
        return;  // its Prepare says why, if it is ever prepared
    }
    const std::filesystem::path folder = tivra::Paths::DataFolder() / "StreamingGameVideos";
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const std::string game = sdk ? sdk->GetGameName() : "";
    std::filesystem::path own;
    if (tivra::Paths::IsPlainFileName(game)) {
        own = tivra::Paths::BundleFolder() / "StreamingGameVideos" / game / name;
    }
    AheadOfPrepare::Get().Start({folder / name, folder / (name + ".check"), own, name});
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
    const KeptFiles files{CacheFile(), CheckFile(), BuildFile(), fileName};
    std::optional<Readiness> ahead = AheadOfPrepare::Get().Take(files.video);
    Readiness ready = ahead ? std::move(*ahead) : MakeReady(files);
    for (const std::string& warning : ready.warnings) {
        tivra::Log::Warning(warning);
    }
    if (ready.kept) {
        if (ready.info) {
            Prepared(*ready.info);
        }
        return;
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
    std::vector<std::string> warnings;
    std::optional<tivra::VideoInfo> info = ProbeKept({CacheFile(), CheckFile(), {}, fileName}, warnings);
    for (const std::string& warning : warnings) {
        tivra::Log::Warning(warning);
    }
    if (info) {
        Prepared(*info);
    }
}

void StreamingVideoPlayer::Prepared(const tivra::VideoInfo& info) {
    prepared = true;
    Duration = float(info.Duration());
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
