#include "framework/content/streaming_video_player.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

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
// First pictures made ahead are held until their videos play, by every player at once: past this many bytes, no
// more are made ahead (such a player opens its decoder as it plays, as one prepared where it stands does).
constexpr size_t kAheadPicturesCap = size_t(1) << 20;
std::atomic<size_t> aheadPictureBytes{0};

bool ReserveAheadPicture(size_t bytes) {
    size_t now = aheadPictureBytes.load();
    do {
        if (now + bytes > kAheadPicturesCap) {
            return false;
        }
    } while (!aheadPictureBytes.compare_exchange_weak(now, now + bytes));
    return true;
}

void ReleaseAheadPicture(size_t& bytes) {
    aheadPictureBytes -= bytes;
    bytes = 0;
}

// Decodes a kept video's first picture to be held until it plays, if the pictures held so leave room for it; the
// decoder goes at once. `reserved` holds the bytes counted for the picture.
std::atomic<bool> decodedSinceTrim{false};

bool DecodeAhead(const std::filesystem::path& video, const tivra::VideoInfo& info, std::vector<uint8_t>& rgba,
                 int& width, int& height, size_t& reserved) {
    const size_t bytes = size_t(std::max(info.width, 0)) * size_t(std::max(info.height, 0)) * 4;
    if (bytes == 0 || !ReserveAheadPicture(bytes)) {
        return false;
    }
    reserved = bytes;
    decodedSinceTrim = true;
    if (std::unique_ptr<tivra::VideoDecoder> decoder = tivra::VideoDecoder::Open(video);
        decoder && decoder->FrameAt(0, rgba) && rgba.size() <= bytes) {
        width = decoder->Width();
        height = decoder->Height();
    } else {
        rgba.clear();
        ReleaseAheadPicture(reserved);
    }
    return true;
}

struct Readiness {
    bool kept = false;
    std::optional<tivra::VideoInfo> info;
    std::vector<std::string> warnings;
    // Made ahead only: the video's first picture (RGBA rows from the top) and its size; empty when it didn't decode.
    std::vector<uint8_t> first;
    int width = 0, height = 0;
    size_t reserved = 0;  // of the ahead pictures' bytes, for `first`, until it is handed on or let go

    Readiness() = default;
    Readiness(Readiness&& other) noexcept { *this = std::move(other); }
    Readiness& operator=(Readiness&& other) noexcept {
        if (this != &other) {
            ReleaseAheadPicture(reserved);
            kept = other.kept;
            info = other.info;
            warnings = std::move(other.warnings);
            first = std::move(other.first);
            other.first.clear();
            width = other.width;
            height = other.height;
            reserved = std::exchange(other.reserved, 0);
        }
        return *this;
    }
    ~Readiness() { ReleaseAheadPicture(reserved); }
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

    void Start(KeptFiles files, tivra::Ref<StreamingVideoPlayer> player) {
        std::lock_guard lock(mutex);
        // What was made for players gone before preparing is let go (a first picture is sizeable).
        std::erase_if(works, [](const Work& w) { return w.state == State::Done && !w.player.TryGet(); });
        auto known = Find(files.video);
        if (known != works.end() && known->state != State::Done) {
            return;
        }
        if (known != works.end()) {
            works.erase(known);  // made for a player that went before preparing: made again, as the files are now
        }
        works.push_back({std::move(files), player});
        Wake();
    }

    // Runs `task` on the thread, before any video waiting to be made ready; false when no thread can be started.
    bool Run(std::function<void()> task) {
        std::lock_guard lock(mutex);
        if (ending) {
            return false;
        }
        tasks.push_back(std::move(task));
        Wake();
        if (!running) {
            tasks.pop_back();
            return false;
        }
        return true;
    }

    // Room among the held first pictures was let go: a video made ready without its first picture for want of
    // room (the third page of a pager whose first two hold theirs) has it decoded now, once, before it is taken.
    void PictureAgain() {
        std::lock_guard lock(mutex);
        pictureAgain = true;
        Wake();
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
        tivra::Ref<StreamingVideoPlayer> player;
        State state = State::Waiting;
        Readiness ready;
        bool pictureTriedAgain = false;
    };

    std::list<Work>::iterator Find(const std::filesystem::path& video) {
        return std::find_if(works.begin(), works.end(), [&](const Work& w) { return w.files.video == video; });
    }

    // With the mutex held.
    void Wake() {
        if (running || ending) {
            return;
        }
        running = true;
        try {
            std::thread([this] { Loop(); }).detach();
        } catch (const std::system_error&) {
            running = false;  // no thread: each video is made ready by its Prepare, and opened where it plays
        }
    }

    void Loop() {
        std::unique_lock lock(mutex);
        for (;;) {
            // A task in hand is always run, even as the program ends: a player waits for it.
            if (!tasks.empty()) {
                std::function<void()> task = std::move(tasks.front());
                tasks.pop_front();
                lock.unlock();
                task();
                lock.lock();
                continue;
            }
            auto next =
                std::find_if(works.begin(), works.end(), [](const Work& w) { return w.state == State::Waiting; });
            if (next == works.end() && pictureAgain && !ending) {
                MakeFirstPictureAgain(lock);
                continue;
            }
            if (next == works.end() || ending) {
                running = false;
                finished.notify_all();
                lock.unlock();
                if (decodedSinceTrim.exchange(false)) {
                    // What the first pictures' decoders took on this thread goes back to the system, rather than
                    // staying in its heap for the rest of the run.
                    malloc_trim(0);
                }
                return;
            }
            next->state = State::Making;
            KeptFiles files = next->files;
            lock.unlock();
            Readiness ready = MakeReady(files);
            // Its first picture too, so that its page shows it in the frame it plays without waiting for a decoder.
            if (ready.info) {
                DecodeAhead(files.video, *ready.info, ready.first, ready.width, ready.height, ready.reserved);
            }
            lock.lock();
            // A list's elements stay where they are while others come and go; this one waits for its taker.
            next->ready = std::move(ready);
            next->state = State::Done;
            finished.notify_all();
        }
    }

    // With the mutex held by `lock`: one video made ready with no first picture has it decoded, if there is room;
    // while it is, a Prepare of that video waits for it as for one being made.
    void MakeFirstPictureAgain(std::unique_lock<std::mutex>& lock) {
        auto again = std::find_if(works.begin(), works.end(), [](const Work& w) {
            return w.state == State::Done && !w.pictureTriedAgain && w.ready.info && w.ready.first.empty();
        });
        if (again == works.end()) {
            pictureAgain = false;
            return;
        }
        again->pictureTriedAgain = true;
        again->state = State::Making;
        const std::filesystem::path video = again->files.video;
        const tivra::VideoInfo info = *again->ready.info;
        lock.unlock();
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        size_t reserved = 0;
        const bool room = DecodeAhead(video, info, rgba, width, height, reserved);
        lock.lock();
        ReleaseAheadPicture(again->ready.reserved);
        again->ready.first = std::move(rgba);
        again->ready.width = width;
        again->ready.height = height;
        again->ready.reserved = reserved;
        again->state = State::Done;
        finished.notify_all();
        if (!room) {
            // Still no room: it waits for the next picture let go, and so do the rest.
            again->pictureTriedAgain = false;
            pictureAgain = false;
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
    std::deque<std::function<void()>> tasks;
    bool running = false;
    bool ending = false;
    bool pictureAgain = false;
};

}  // namespace

size_t StreamingVideoPlayer::FirstPicturesHeldAhead() {
    return aheadPictureBytes.load();
}

StreamingVideoPlayer::~StreamingVideoPlayer() {
    ReleaseAheadPicture(firstReserved);
}

// A decoder opened on the worker up to the video's first picture, for a player that shows that picture already.
// Whichever lets go of it last, the player or the worker, closes the decoder.
struct StreamingVideoPlayer::Opening {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::unique_ptr<tivra::VideoDecoder> decoder;
    std::string error;
};

// The first picture of a video prepared where it stands, decoded on the worker to be held until it plays.
struct StreamingVideoPlayer::FirstAhead {
    std::mutex mutex;
    bool finished = false;
    bool refused = false;  // for want of room among the pictures held ahead
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    size_t reserved = 0;
    ~FirstAhead() { ReleaseAheadPicture(reserved); }
};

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
    AheadOfPrepare::Get().Start({folder / name, folder / (name + ".check"), own, name},
                                tivra::Ref<StreamingVideoPlayer>(this));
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
            ReleaseAheadPicture(firstReserved);
            firstPicture = std::move(ready.first);
            ready.first.clear();
            firstWidth = ready.width;
            firstHeight = ready.height;
            firstReserved = std::exchange(ready.reserved, 0);
            if (!ahead) {
                DecodeFirstAhead(*ready.info);
            }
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
    frameRate = info.frameRate;
    Duration = float(info.Duration());
    playTime = 0;
    shownFrame = 0;
}

namespace {

// The players whose first pictures were decoded ahead where they stand, in the order they asked (main thread only).
std::vector<tivra::Ref<StreamingVideoPlayer>>& PicturedWhereTheyStand() {
    static std::vector<tivra::Ref<StreamingVideoPlayer>> players;
    return players;
}

}  // namespace

void StreamingVideoPlayer::DecodeFirstAhead(const tivra::VideoInfo& info) {
    auto job = std::make_shared<FirstAhead>();
    const std::filesystem::path file = CacheFile();
    if (AheadOfPrepare::Get().Run([job, file, info] {
            const bool room = DecodeAhead(file, info, job->rgba, job->width, job->height, job->reserved);
            std::lock_guard lock(job->mutex);
            job->refused = !room;
            job->finished = true;
        })) {
        pendingFirst = job;
        aheadWidth = info.width;
        aheadHeight = info.height;
        auto& players = PicturedWhereTheyStand();
        std::erase_if(players, [](const tivra::Ref<StreamingVideoPlayer>& p) { return !p.TryGet(); });
        if (std::find(players.begin(), players.end(), tivra::Ref<StreamingVideoPlayer>(this)) == players.end()) {
            players.emplace_back(this);
        }
    }
}

void StreamingVideoPlayer::MakeRoomForFirstPictures() {
    AheadOfPrepare::Get().PictureAgain();
    // A player prepared where it stands whose picture found no room asks again, the earliest first.
    auto& players = PicturedWhereTheyStand();
    std::erase_if(players, [](const tivra::Ref<StreamingVideoPlayer>& p) { return !p.TryGet(); });
    for (const tivra::Ref<StreamingVideoPlayer>& ref : std::vector(players)) {
        StreamingVideoPlayer* player = ref.TryGet();
        if (!player || !player->pendingFirst || !player->firstPicture.empty()) {
            continue;
        }
        bool refused = false;
        {
            std::lock_guard lock(player->pendingFirst->mutex);
            refused = player->pendingFirst->finished && player->pendingFirst->refused;
        }
        if (refused) {
            tivra::VideoInfo info;
            info.width = player->aheadWidth;
            info.height = player->aheadHeight;
            player->DecodeFirstAhead(info);
        }
    }
}

bool StreamingVideoPlayer::ShowFirstPicture() {
    // One still being decoded is not waited for: the decoder opened here shows the same picture.
    if (std::shared_ptr<FirstAhead> job = std::move(pendingFirst); job && firstPicture.empty()) {
        std::lock_guard lock(job->mutex);
        if (job->finished) {
            firstPicture = std::move(job->rgba);
            firstWidth = job->width;
            firstHeight = job->height;
            firstReserved = std::exchange(job->reserved, 0);
        }
    }
    pendingFirst.reset();
    if (firstPicture.empty() || frameRate <= 0) {
        return false;
    }
    pixels = std::move(firstPicture);
    firstPicture = {};
    if (firstReserved > 0) {
        ReleaseAheadPicture(firstReserved);
        MakeRoomForFirstPictures();
    }
    const int w = firstWidth, h = firstHeight;
    if (!texture || texture->Width() != w || texture->Height() != h) {
        texture = tivra::Texture::FromPixels(w, h, tivra::TextureFormat::Rgba8, pixels, fileName);
    } else {
        texture->Update(0, 0, w, h, pixels.data());
    }
    shownFrame = 0;
    auto job = std::make_shared<Opening>();
    const std::filesystem::path file = CacheFile();
    const bool started = AheadOfPrepare::Get().Run([job, file] {
        std::string error;
        std::unique_ptr<tivra::VideoDecoder> decoder = tivra::VideoDecoder::Open(file, &error);
        std::vector<uint8_t> first;
        if (decoder) {
            decoder->FrameAt(0, first);  // where the shown picture is: the next is decoded from here
        }
        std::lock_guard lock(job->mutex);
        job->decoder = std::move(decoder);
        job->error = std::move(error);
        job->finished = true;
        job->done.notify_all();
    });
    if (started) {
        opening = job;
    }
    return true;
}

bool StreamingVideoPlayer::TakeOpenedDecoder() {
    std::shared_ptr<Opening> job = std::move(opening);
    opening.reset();
    std::string error;
    if (job) {
        std::unique_lock lock(job->mutex);
        job->done.wait(lock, [&] { return job->finished; });
        decoder = std::move(job->decoder);
        error = std::move(job->error);
    } else {
        decoder = tivra::VideoDecoder::Open(CacheFile(), &error);
        std::vector<uint8_t> first;
        if (decoder) {
            decoder->FrameAt(0, first);
        }
    }
    return DecoderOpened(error);
}

bool StreamingVideoPlayer::OpenDecoder() {
    std::string error;
    decoder = tivra::VideoDecoder::Open(CacheFile(), &error);
    if (!DecoderOpened(error)) {
        return false;
    }
    ShowFrame();
    return true;
}

bool StreamingVideoPlayer::DecoderOpened(const std::string& error) {
    if (!decoder) {
        // The header read, the pictures not: the file is spoilt, and a later prepare fetches it again.
        tivra::Log::Warning("StreamingVideoPlayer: " + error);
        std::error_code ignored;
        std::filesystem::remove(CacheFile(), ignored);
        std::filesystem::remove(CheckFile(), ignored);
        prepared = false;
        playing = false;
        return false;
    }
    return true;
}

void StreamingVideoPlayer::Play(bool forceRestart) {
    if (forceRestart) {
        playing = false;
        playTime = 0;
        if (opening) {
            shownFrame = 0;  // the first picture is shown still: the opening decoder stands at it
        } else if (decoder) {
            decoder->Rewind();
            ShowFrame();
        }
    }
    if (!prepared || (!decoder && !opening && !ShowFirstPicture() && !OpenDecoder())) {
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
    opening.reset();
    decoder.reset();
    texture.reset();
}

void StreamingVideoPlayer::DiscardVideoMemory() {
    StopPlaying();
    firstPicture = {};
    ReleaseAheadPicture(firstReserved);
    pendingFirst.reset();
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
    if (opening) {
        if (playTime + 1e-9 < 1 / frameRate) {
            return;  // the first picture, shown already, is still the one for now
        }
        if (!TakeOpenedDecoder()) {
            return;
        }
    }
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
