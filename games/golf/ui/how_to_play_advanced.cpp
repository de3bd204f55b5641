/*
 * Runs a help pop-up whose pages depend on a manifest downloaded at run time. Build hangs the
 * component on a pager and shows the loading page; BeginFetchingVideos then starts a routine on
 * the caller's component, which waits for the answer and hands it to Received. Received sets the
 * flags, the version and the video list, picks the view, and has Fill rebuild the pages from them.
 * Opening stores the loaded version, and a later manifest is compared with that stored number to
 * decide on the new-videos mark.
 */
#include "games/golf/ui/how_to_play_advanced.h"

#include <memory>
#include <optional>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/scene/scene_object.h"
#include "framework/content/streaming_video_player.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeGolf {
namespace {

constexpr size_t kMaxManifestBytes = 64 * 1024;

// Each tip's page shows a still of the course under its video until the video plays.
const char* const kStills[] = {"help_aim", "help_swing", "help_putt", "help_round"};

// Adds nothing when the art library has no sprite of that name, so the page then keeps its text
// alone.
void Still(tivra::Ui area, const char* picture) {
    if (tivra::SpritePtr sprite = Tivra3PrimeCommon::ArtLibrary::Ui(picture)) {
        tivra::Ui spot = area.Child("Still");
        spot.At({0.5f, 0.5f}, {0, 0}, {400, 230});
        spot.Picture(sprite);
    }
}

void HttpFetch(const std::string& url, std::function<void(const HowToPlayPopUpAdvanced::Answer&)> done) {
    // A url without a scheme, such as a bare manifest file name, is answered as a failure at once,
    // inside this call, and no request goes out.
    if (url.find("://") == std::string::npos) {
        done({.ok = false, .body = {}, .error = "no content host"});
        return;
    }
    tivra::HttpRequest request;
    request.url = url;
    request.maxBodyBytes = kMaxManifestBytes;
    tivra::Http::Send(std::move(request), [done = std::move(done)](const tivra::HttpResponse& response) {
        HowToPlayPopUpAdvanced::Answer answer;
        answer.ok = response.Succeeded();
        answer.body = response.body;
        // A failure without error text of its own is named by its status, as in "HTTP 404". A
        // success gets such a text too, but Received reads it only when ok is false.
        answer.error = response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
        done(answer);
    });
}

}  // namespace

HowToPlayPopUpAdvanced* HowToPlayPopUpAdvanced::Build(tivra::Ui canvas) {
    Tivra3PrimeCommon::HowToPlayOptions options;
    options.slideIn = true;
    // The tips turn round at both ends; the corner button closes.
    options.wrap = true;
    Tivra3PrimeCommon::HowToPlayPager* pager = Tivra3PrimeCommon::HowToPlayPager::Build(canvas, options);
    pager->Owner().SetName("HowToPlayAdvanced");
    auto* popup = pager->Owner().AddComponent<HowToPlayPopUpAdvanced>();
    popup->pager = tivra::Ref(pager);
    popup->fetch = HttpFetch;
    // Has to come after the pager is set, since Fill does nothing without one.
    popup->Fill();
    return popup;
}

int HowToPlayPopUpAdvanced::ViewedManifestVersion() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk ? sdk->GetLocalStorage().GetInt(kManifestVersionKey, 0) : 0;
}

void HowToPlayPopUpAdvanced::SetViewedManifestVersion(int version) {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(kManifestVersionKey, version);
    }
}

void HowToPlayPopUpAdvanced::BeginFetchingVideos(tivra::Component& runner) {
    // A request under way or one that succeeded leaves manifestRequested set and manifestError
    // clear, so the call ends here. Received turns both round on a failure, which lets the next
    // call try again.
    if (manifestRequested && !manifestError) {
        return;
    }
    // Tested before any flag changes: a refused call leaves the state as it was, and a later one
    // with an active runner can still fetch.
    if (!runner.Owner().ActiveInHierarchy()) {
        tivra::Log::Warning("HowToPlayPopUpAdvanced.BeginFetchingVideos: the runner is inactive; nothing fetched");
        return;
    }
    manifestRequested = true;
    manifestLoaded = false;
    manifestError = false;
    videos.clear();
    // On a retry this swaps the error page for the loading page; on the first request the loading
    // page already stands and Fill leaves it alone.
    view = View::Loading;
    Fill();
    runner.Start(FetchVideos(tivra::Ref(this), fetch, TivProto::StreamingVideoPlayer::BaseURL() + ManifestFilename()));
}

tivra::Routine HowToPlayPopUpAdvanced::FetchVideos(tivra::Ref<HowToPlayPopUpAdvanced> self, Fetcher fetch,
                                                   std::string url) {
    // The slot is shared between the routine and the callback, so an answer that arrives after the
    // routine is gone still has somewhere to be written. A fetcher that answers at once also
    // works: the loop below is then not entered.
    auto answer = std::make_shared<std::optional<Answer>>();
    if (fetch) {
        fetch(url, [answer](const Answer& a) { *answer = a; });
    } else {
        *answer = Answer{.ok = false, .body = {}, .error = "no way to fetch"};
    }
    while (!answer->has_value()) {
        co_await tivra::NextFrame();
    }
    // The pop-up may have gone with its scene while the request was out.
    if (HowToPlayPopUpAdvanced* popup = self.TryGet()) {
        popup->Received(**answer);
    }
}

void HowToPlayPopUpAdvanced::Received(const Answer& answer) {
    if (!answer.ok) {
        tivra::Log::Warning("VIDEO MANIFEST ERROR: " + answer.error);
        manifestRequested = false;
        manifestError = true;
    } else {
        const AdvancedTipsManifest manifest = AdvancedTipsManifest::Parse(answer.body);
        if (manifest.result == AdvancedTipsManifest::Result::BadVersion) {
            tivra::Log::Warning("VIDEO MANIFEST DOESN'T CONTAIN A VERSION NUMBER: \n" + manifest.firstLine);
        }
        for (const std::string& line : manifest.skipped) {
            tivra::Log::Warning("HowToPlayPopUpAdvanced: skipped a video outside the videos' folder: " + line);
        }
        if (manifest.Failed()) {
            manifestRequested = false;
            manifestError = true;
        } else if (manifest.result == AdvancedTipsManifest::Result::Read) {
            LoadedManifestVersion = manifest.version;
            videos = manifest.videos;
            // Any difference counts, not just a higher number: with 3 loaded and 2 stored the mark
            // shows, with 3 and 3 it is taken away.
            if (showNewVideoNotification) {
                showNewVideoNotification(LoadedManifestVersion != ViewedManifestVersion());
            }
        }
    }
    manifestLoaded = true;
    // The error is tested first because the list is empty after a failure too, and would otherwise
    // read as a manifest with no tips.
    view = manifestError ? View::Error : videos.empty() ? View::Backup : View::Videos;
    Fill();
    // Opened before the answer came: the version it then stored was -1, and stays so until the next opening.
}

void HowToPlayPopUpAdvanced::Fill() {
    Tivra3PrimeCommon::HowToPlayPager* p = pager.TryGet();
    // An unchanged page is not rebuilt, except for the videos, whose list may differ under the
    // same view. filledOnce is needed because view and filled both start as Loading, which would
    // make the very first fill look done.
    if (!p || (filledOnce && filled == view && view != View::Videos)) {
        return;
    }
    filledOnce = true;
    filled = view;
    p->ClearPages();
    if (view != View::Videos) {
        const char* text = view == View::Loading ? kLoadingText : view == View::Error ? kErrorText : kBackupText;
        tivra::Ui area = p->AddPage("ADVANCED TIPS", text);
        Still(area, "help_round");
    } else {
        for (size_t i = 0; i < videos.size(); ++i) {
            tivra::Ui area = p->AddPage("ADVANCED TIPS", tivra::Format("Tip {0} of {1}", i + 1, videos.size()));
            // The stills repeat when there are more videos than pictures: the fifth video has i =
            // 4, and 4 % 4 = 0 gives "help_aim" again.
            Still(area, kStills[i % std::size(kStills)]);
            auto* video = area.Object()->AddComponent<Tivra3PrimeCommon::HelpPageVideo>();
            video->start = Tivra3PrimeCommon::HelpPageVideo::Start::WhenEnabled;
            video->startDelay = 0.05f;
            video->AttachCover(area, videos[i]);
        }
    }
    // The pages an open pop-up was showing have just been cleared, so it is put on the first of
    // the new ones.
    if (p->IsOpen()) {
        p->ShowPage(0);
    }
}

void HowToPlayPopUpAdvanced::Open(std::function<void()> onClose) {
    Tivra3PrimeCommon::HowToPlayPager* p = pager.TryGet();
    // A call while the pop-up is already open is ignored whole: its onClose is dropped and the
    // stored version stays.
    if (!p || p->IsOpen()) {
        return;
    }
    p->Open(onClose ? std::move(onClose) : [] {});
    // What the player has now seen; -1 before any manifest came, so the mark shows once one does.
    SetViewedManifestVersion(LoadedManifestVersion);
    if (showNewVideoNotification) {
        showNewVideoNotification(false);
    }
}

bool HowToPlayPopUpAdvanced::IsOpen() const {
    const Tivra3PrimeCommon::HowToPlayPager* p = pager.TryGet();
    return p && p->IsOpen();
}

}  // namespace Tivra3PrimeGolf
