#pragma once
// The rules of golf's modes, one set of pages for each: the round, its aim, swing, putt and clock for the full
// game; the range targets for hybrid holes; the clock's cost in speed golf; the putting green's and the daily
// putt's putts; the single shot of both turbo modes. Each page plays its lesson live and streams the build's clip of
// it over the lesson once the clip is ready.

#include <string>
#include <vector>

#include "games/golf/flow/golf_config.h"
#include "games/golf/ui/rules_pictures.h"

#include "engine/core/object.h"

namespace Tivra3PrimeCommon {
class HowToPlayPager;
}
namespace TivProto {
class VideoPreloadBase;
class VideoPreloadManager;
}  // namespace TivProto

namespace Tivra3PrimeGolf {

class HowToPlayPopUp {
public:
    struct Page {
        const char* title;
        const char* body;
        RulesClip clip;
    };

    static const std::vector<Page> _pagesStandard, _pagesHybrid, _pagesSpeedGolf, _pagesPuttingGreen, _pagesDailyPutt,
        _pagesTurbo;

    // The mode's pages (both turbo modes share theirs); a mode outside the seven throws.
    static const std::vector<Page>& GetPagesByGameMode(EGameMode mode);
    // The pager's pages become the mode's, each with its picture; gives the pages' clip players in page order.
    static std::vector<tivra::Ref<TivProto::VideoPreloadBase>> GetPages(Tivra3PrimeCommon::HowToPlayPager& pager,
                                                                        EGameMode mode);
    // The name of the mode's list of videos to load ahead: "Standard_ZW", "TurboPutt_PN".
    static std::string GetPreloadListName(EGameMode mode, ESkin skin);
    // The clips of the pages built for `mode` become the preloader's list under the name of every mode that shows
    // these pages (both turbo modes share theirs), in either skin: the clips are the same in both. A list already
    // there under such a name is replaced; the others stay.
    static void GivePreloadLists(TivProto::VideoPreloadManager& preloader, EGameMode mode,
                                 const std::vector<tivra::Ref<TivProto::VideoPreloadBase>>& clips);
};

}  // namespace Tivra3PrimeGolf
