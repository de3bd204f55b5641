#pragma once
// The advanced tips: short videos whose list is not built in but read from a manifest on the content host, so that
// tips can be added without a new build. The manifest is fetched once a launch, the first time the tips open
// (from the start screen or from the in-game settings alike), again after a failed fetch; the pop-up says it is
// loading until the answer comes, then shows the videos one a page, turning round at both ends, or says why it
// can't. The start screen marks the button while the manifest's version is not the one the player last opened.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/ui.h"
#include "games/golf/ui/advanced_tips_manifest.h"

namespace tivra {
class Label;
}
namespace Tivra3PrimeCommon {
class HowToPlayPager;
}

namespace Tivra3PrimeGolf {

class HowToPlayPopUpAdvanced : public tivra::Component {
public:
    static constexpr const char* kManifestVersionKey = "advancedVideoManifestVersion";
    static constexpr const char* kLoadingText = "Loading the tips...";
    static constexpr const char* kErrorText = "The tips could not be loaded.\nCheck your connection and try again.";
    static constexpr const char* kBackupText = "No tips yet: check back soon.";

    enum class View { Loading, Error, Backup, Videos };

    // An answer to the manifest's request: the body when it came, else the error's text.
    struct Answer {
        bool ok = false;
        std::string body, error;
    };
    using Fetcher = std::function<void(const std::string& url, std::function<void(const Answer&)> done)>;

    std::string ManifestFilename_ZW = "AdvancedTipsManifest_ZW.txt";
    std::string ManifestFilename_PN = "AdvancedTipsManifest_PN.txt";
    bool pnSkin = false;
    // The request; by default a GET through the engine's HTTP client.
    Fetcher fetch;
    // The start screen's new-videos mark.
    std::function<void(bool shown)> showNewVideoNotification;

    std::vector<std::string> videos;
    int LoadedManifestVersion = -1;
    bool manifestRequested = false, manifestLoaded = false, manifestError = false;

    tivra::Ref<Tivra3PrimeCommon::HowToPlayPager> pager;

    static HowToPlayPopUpAdvanced* Build(tivra::Ui canvas);

    const std::string& ManifestFilename() const { return pnSkin ? ManifestFilename_PN : ManifestFilename_ZW; }
    // Asks for the manifest on `runner`, unless a request went out and has not failed.
    void BeginFetchingVideos(tivra::Component& runner);
    // Opens on the first video, or on what stands in for them; `onClose` runs once as it closes.
    void Open(std::function<void()> onClose = nullptr);
    bool IsOpen() const;
    View Showing() const { return view; }
    // The manifest version the player last opened the tips on (0 when never).
    static int ViewedManifestVersion();
    static void SetViewedManifestVersion(int version);

private:
    static tivra::Routine FetchVideos(tivra::Ref<HowToPlayPopUpAdvanced> self, Fetcher fetch, std::string url);
    void Received(const Answer& answer);
    // Rebuilds the pages for what is known now.
    void Fill();

    View view = View::Loading;
    View filled = View::Loading;
    bool filledOnce = false;
};

}  // namespace Tivra3PrimeGolf
