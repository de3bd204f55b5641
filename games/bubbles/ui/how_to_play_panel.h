#pragma once
// The rules' and the pro tips' window of this game. Its box, pages, pips, buttons and swipes are the family's paged
// window; this panel, on the same object, sets each opening up from its data model: which page it opens on,
// whether the pages turn, whether its last page plays or hands back, what its corner does, and whether the clock
// over it shows (over the pause screen: the pause time left, then once that has run out the game time).

#include <functional>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "games/bubbles/ui/ui_framework.h"

namespace tivra {
class Label;
class SceneObject;
}  // namespace tivra

namespace TivProto {
class ProtoTimer;
}  // namespace TivProto

namespace Tivra3PrimeCommon {
class HowToPlayPager;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeBubblePopper {

struct UIHowToPlayPanelDM : UIPanelDM {
    // The last page's PLAY; unset, it only closes the window.
    std::function<void()> OnTutorialFinished;
    // The corner button, after the window has closed.
    std::function<void()> OnTutorialClosed;
    int StartingPage = 0;
    // Off, the last page's button reads DONE and closes the window without playing.
    bool ShowPlayButton = true;
    // Off, the pages neither turn by their buttons nor by a swipe.
    bool ShowNavigationButtons = true;
    // The clock over the window: the pause time left while the pause holds, then the game time.
    bool ShowTimePanel = false;
};

class UIHowToPlayPanel : public UIPanel<UIHowToPlayPanelDM> {
public:
    tivra::Ref<Tivra3PrimeCommon::HowToPlayPager> pager;
    tivra::Ref<tivra::SceneObject> timePanel;
    tivra::Ref<tivra::SceneObject> pausedGO;
    tivra::Ref<tivra::SceneObject> notPausedGO;
    tivra::Ref<tivra::Label> pausedTimeLabel;
    tivra::Ref<tivra::Label> notPausedTimeLabel;
    // The game's timer (the pause and game time left), and the game clock's reading of the time left in whole
    // seconds, as the heads-up display shows it.
    std::function<TivProto::ProtoTimer*()> timerSO;
    std::function<int(double)> gameSeconds;
    // Raised with the page shown, as the window opens on one or turns to one.
    tivra::Event<int> OnPageChanged;

    int PageCount() const;
    int CurrentPage() const { return currentPage; }
    // Between an opening's show and its hide (the window may already be out of sight as it hides).
    bool Shown() const { return shown; }
    void ShowPage(int page);
    // Turns by `offset` pages, no further than either end; nothing when that is the page shown.
    void ChangePage(int offset);
    bool CanChangePage(int offset) const;
    // The pause or game time over the window; nothing unless this opening shows it.
    void RefreshClock();
    static std::string ClockText(int seconds);
    // The clock's variant shown: the pause time (true), the game time (false), or none yet.
    std::optional<bool> TimePanelsToggled() const { return timePanelsToggled; }

    // The family's window tells of every page it shows, by its own buttons and swipes too.
    void PageShown(int page);

protected:
    void Setup(const UIHowToPlayPanelDM& data) override;
    void OnShow() override;
    void OnHide() override;
    void OnUpdate() override;

private:
    void RefreshControls();
    int currentPage = 0;
    std::optional<bool> timePanelsToggled;
    bool shown = false;
};

}  // namespace Tivra3PrimeBubblePopper
