/*
 * Keeps the help texts of the game modes and turns them into pager pages with a lesson clip on
 * each. GetPagesByGameMode is the single lookup from mode to list, and both GetPages and
 * GivePreloadLists go through it. GetPages fills the pager and returns the clips' players in page
 * order; those players, with the same mode, are what GivePreloadLists files under the preloader's
 * list names.
 */
#include "games/golf/ui/how_to_play_pop_up.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/format.h"
#include "framework/content/streaming_video_player.h"
#include "framework/content/video_preload_manager.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"

namespace Tivra3PrimeGolf {
namespace {

using Page = HowToPlayPopUp::Page;

// The four pages here are copied into the lists below, so rewording one changes it in each mode
// that uses it. The putt and clock pages are in all six lists, the swing page in four, and this
// one in three.
constexpr Page kAim{"AIM",
                    "Tap the course to move the aim ring. The line shows the flight and the roll without the wind: "
                    "watch the flag for it.",
                    RulesClip::Aim};
constexpr Page kSwing{"SWING",
                      "Press SWING, then pull the pad down: the deeper the pull, the harder the hit. Let go as the "
                      "needle crosses the green band to hit your line; pull sideways to shape it.",
                      RulesClip::Swing};
constexpr Page kPutt{"PUTT",
                     "On the green, pull the pad back as far as the putt is long and lean it left or right to allow "
                     "for the slope.",
                     RulesClip::Putt};
constexpr Page kClock{"THE CLOCK",
                      "The clock runs on while you think and while the ball rolls. When it runs out, the round ends "
                      "at your next shot.",
                      RulesClip::Clock};

}  // namespace

const std::vector<Page> HowToPlayPopUp::_pagesStandard = {
    {"THE ROUND",
     "Hole out in as few strokes as you can. Par or better scores big, and every yard of the drive and every foot "
     "closer on the green adds points.",
     RulesClip::Round},
    kAim,
    kSwing,
    kPutt,
    kClock,
};

// The standard list with the range targets put in second. The first page's text is written out in
// both lists, so a change to one has to be made in the other by hand.
const std::vector<Page> HowToPlayPopUp::_pagesHybrid = {
    {"THE ROUND",
     "Hole out in as few strokes as you can. Par or better scores big, and every yard of the drive and every foot "
     "closer on the green adds points.",
     RulesClip::Round},
    {"RANGE TARGETS",
     "Some holes have target rings on the way. A ball that bounces in one, flies through it or stops in it scores "
     "its points; a better landing later adds only what it beats.",
     RulesClip::Targets},
    kAim,
    kSwing,
    kPutt,
    kClock,
};

// The figures are plain text and follow no scoring constant. As worded, a hole finished in 45
// seconds scores 12,000 - 4,500 = 7,500, and the sum reaches zero at 120 seconds.
const std::vector<Page> HowToPlayPopUp::_pagesSpeedGolf = {
    {"SPEED GOLF",
     "Each hole you finish scores 12,000, less 100 for every second it took. A hole the clock runs out on scores "
     "nothing, so keep moving.",
     RulesClip::Speed},
    kAim,
    kSwing,
    kPutt,
    kClock,
};

const std::vector<Page> HowToPlayPopUp::_pagesPuttingGreen = {
    {"PUTTING",
     "Every putt scores: holed is worth the most, and a miss still scores by how close it stopped. Longer putts are "
     "worth more.",
     RulesClip::PuttingGreen},
    kPutt,
    kClock,
};

const std::vector<Page> HowToPlayPopUp::_pagesDailyPutt = {
    {"DAILY PUTT", "One putt, today's. Hole it for the top score; a miss scores by how close it stopped.",
     RulesClip::DailyPutt},
    kPutt,
    kClock,
};

// Serves both turbo modes, which is why it speaks of a drive or a putt and keeps the swing page as
// well as the putt page.
const std::vector<Page> HowToPlayPopUp::_pagesTurbo = {
    {"ONE SHOT",
     "One shot, a drive or a putt: the closer it finishes to the cup, the higher the score. In the hole is perfect.",
     RulesClip::Turbo},
    kSwing,
    kPutt,
    kClock,
};

// Returns the static list itself, not a copy; GivePreloadLists relies on that, taking two modes
// with the same address to share their pages. The switch has no default, so a value outside the
// listed modes falls through to the exception.
const std::vector<Page>& HowToPlayPopUp::GetPagesByGameMode(EGameMode mode) {
    switch (mode) {
        case EGameMode::Standard:
            return _pagesStandard;
        case EGameMode::Hybrid:
            return _pagesHybrid;
        case EGameMode::SpeedGolf:
            return _pagesSpeedGolf;
        case EGameMode::PuttingGreen:
            return _pagesPuttingGreen;
        case EGameMode::DailyPutt:
            return _pagesDailyPutt;
        case EGameMode::TurboDrive:
        case EGameMode::TurboPutt:
            return _pagesTurbo;
    }
    throw std::out_of_range(tivra::Format("HowToPlayPopUp.GetPagesByGameMode: mode {0} out of range", int(mode)));
}

std::vector<tivra::Ref<TivProto::VideoPreloadBase>> HowToPlayPopUp::GetPages(Tivra3PrimeCommon::HowToPlayPager& pager,
                                                                             EGameMode mode) {
    // Pages are added one by one below, so without this a second call would put the new mode's
    // pages behind the old ones.
    pager.ClearPages();
    std::vector<tivra::Ref<TivProto::VideoPreloadBase>> clips;
    for (const Page& page : GetPagesByGameMode(mode)) {
        tivra::Ui picture = pager.AddPage(page.title, page.body);
        // The pieces play the page's lesson live until the build's clip of it streams over them.
        Tivra3PrimeCommon::HelpPageVideo* video = Tivra3PrimeCommon::HelpPageVideo::PlayLesson(
            picture, BuildRulesPicture(picture, page.clip), kRulesClipSize, RulesClipFile(page.clip), RulesClipSlab());
        // A page without a player adds no clip, so the result can be shorter than the page list
        // and its positions need not match page numbers.
        if (TivProto::StreamingVideoPlayer* player = video ? video->videoPlayer.TryGet() : nullptr) {
            clips.emplace_back(player);
        }
    }
    return clips;
}

void HowToPlayPopUp::GivePreloadLists(TivProto::VideoPreloadManager& preloader, EGameMode mode,
                                      const std::vector<tivra::Ref<TivProto::VideoPreloadBase>>& clips) {
    // The clips are filed under each mode that shows this same list, found by address. For
    // TurboDrive that is both turbo modes, and with two skins four names; for Standard it is one
    // mode and two names.
    const std::vector<Page>* shown = &GetPagesByGameMode(mode);
    // Counts through the enum by number, so its values must run without a gap from Standard to
    // TurboPutt and each must have a list, or the lookup throws partway.
    for (int m = int(EGameMode::Standard); m <= int(EGameMode::TurboPutt); ++m) {
        if (&GetPagesByGameMode(EGameMode(m)) != shown) {
            continue;
        }
        for (ESkin skin : {ESkin::ZW, ESkin::PN}) {
            const std::string name = GetPreloadListName(EGameMode(m), skin);
            auto& lists = preloader.preloadOptions;
            auto at = std::find_if(lists.begin(), lists.end(), [&name](const auto& list) { return list.name == name; });
            if (at == lists.end()) {
                lists.push_back({name, clips});
            } else {
                // A list already there under the name has its clips replaced, so calling again for
                // another pager's players leaves no duplicate and no old players in it.
                at->videoPlayersInOrder = clips;
            }
        }
    }
}

std::string HowToPlayPopUp::GetPreloadListName(EGameMode mode, ESkin skin) {
    // Any skin other than PN gets the ZW ending.
    return tivra::Format("{0}_{1}", GameModeName(mode), skin == ESkin::PN ? "PN" : "ZW");
}

}  // namespace Tivra3PrimeGolf
