#pragma once
// The how-to-play popup: pages of a title, a picture the game draws and a few lines of rules, turned with Back
// and Next or by a quick swipe, with a row of pips that marks the page shown. The last page's button reads "PLAY" and
// starts the game when none is running; the corner button closes. Opening marks nothing: the game stores that its
// player has seen the rules.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui.h"

namespace tivra {
class Button;
class Label;
}  // namespace tivra

namespace Tivra3PrimeCommon {

struct HowToPlayOptions {
    tivra::Vec2 size{480, 640};
    // Kept free above and below the popup on a screen too low for it, where it is made smaller to fit (8 at the
    // sides).
    float screenMargin = 8;
    // On a screen wider than tall the popup may grow up to this factor, as far as it stays whole: for a game whose
    // canvas there holds a phone's height in points, so that a popup of its portrait size would stand small.
    float wideGrowth = 1;
    std::string back = "Back";
    std::string next = "Next";
    std::string last = "PLAY";
    tivra::Color titleColour = tivra::Color::Hex(0xfff1a6);
    tivra::Color pip = tivra::Color(1, 1, 1, 0.3f);
    tivra::Color pipShown = tivra::Color::Hex(0xffc53d);
    const char* pageSound = "SoundGeneralButtonSound";
    const char* closeSound = "SoundSettingsMenuClose";
    // The last page's button (and Next where it stands for it); unset, `pageSound`.
    const char* finishSound = nullptr;
    // Logged when a page outside the pages is asked for.
    std::string badPageWarning = "Out of bounds!";
    // The back button is hidden on the first page instead of only refusing presses there.
    bool hidePreviousOnFirstPage = false;
    // The pages turn round at both ends (Next, a swipe or Back past the last or the first shows the other end):
    // every page's button reads `next`, and only the corner button closes. Off, the last page's button plays.
    bool wrap = false;
    // The last page's button (`last`) stands on every page, between Back and Next, and Next stops at the last page:
    // for rules opened during play, which close from any page. Off, it is the last page's Next.
    bool lastOnEveryPage = false;
    // A page turned to comes in from its side, fading up: the next one from the right, the one before from the
    // left. Off, pages simply change.
    bool slideIn = false;
    float slideDistance = 90;
    float slideSeconds = 0.28f;
    // A touch of the pages that took this long or longer is no swipe.
    float maxSwipeSeconds = 0.4f;
    // Above 0: a drag across the pages whose horizontal travel is at least this many pixels turns the page,
    // however long it took and however steep it ran; the quick-swipe rule above is then not used.
    float swipeDragPixels = 0;
    // Off, a swipe turns no page here: the game reads the drags itself and turns the pages through `ShowPage`.
    bool turnsOnSwipe = true;
    // A tap on the dimmed screen beside the box (pressed and let go there, no swipe) closes the popup as its corner
    // button does. Off, such a tap does nothing.
    bool closeOnBackdrop = false;
};

// One visit to the pages, from opening to closing: its length and each page's views and time shown, in game seconds.
struct PagerVisit {
    double seconds = 0;
    std::vector<int> views;
    std::vector<double> pageSeconds;
};

class HowToPlayPager : public tivra::Component, public tivra::PointerDownHandler, public tivra::PointerUpHandler {
public:
    HowToPlayOptions options;
    std::function<void(const char*)> playSound;
    // The last page's button: the popup closes; when it was opened with no close action, this runs.
    std::function<void()> onPlay;
    // Whenever it closes, before the close action of that opening.
    std::function<void()> onHidden;
    // Each time a page is shown, turned to or opened on (the game may buzz the phone).
    std::function<void(int page)> onPageShown;
    // A swipe past the first or the last page: no page turns, but the game may still answer it (a buzz).
    std::function<void()> onSwipePastEnd;
    // The corner button; unset, it closes the popup (`Close`). A game whose close may also start play sets it.
    std::function<void()> onCloseButton;
    // Once each visit as the popup closes, for the game's analytics.
    std::function<void(const PagerVisit&)> onVisitEnded;
    // Set and true: a tap or swipe now is dropped (the screen is still coming in, or the application is not in
    // front). The buttons and swipes ask it first; `Next`, `Previous` and `Finish` called by the game do not.
    std::function<bool()> shouldDiscardInput;
    tivra::Ref<tivra::SceneObject> panel;  // the popup's box, made smaller on a screen lower or narrower than it
    float entranceScale = 1;               // a further factor, for an entrance that grows the box into place
    tivra::Ref<tivra::SceneObject> pagesRoot;
    std::vector<tivra::Ref<tivra::SceneObject>> pages;
    tivra::Ref<tivra::Button> nextButton;
    tivra::Ref<tivra::Button> previousButton;
    tivra::Ref<tivra::Button> closeButton;
    tivra::Ref<tivra::Button> playButton;  // shown with `lastOnEveryPage`
    tivra::Ref<tivra::SceneObject> pipsRoot;
    std::vector<tivra::Ref<tivra::SceneObject>> pips;  // one a page

    // A modal on `canvas`, closed at first; the component sits on the modal's root.
    static HowToPlayPager* Build(tivra::Ui canvas, const HowToPlayOptions& options = {});

    // A page at the end; returns its picture area (about 400 x 230 points), for the game to draw in.
    tivra::Ui AddPage(const std::string& title, const std::string& text);
    // Removes every page, for another set of rules.
    void ClearPages();

    // Opens on the first page; `onClose` runs once when it closes. False when it has no pages.
    bool Open(std::function<void()> onClose = nullptr);
    void Close();  // with its sound
    void CloseQuietly();
    bool IsOpen() const { return open; }
    // While it closes because its last page's button was pressed (`onHidden` may tell the two closings apart).
    bool ClosingByPlay() const { return closingByPlay; }
    void ShowPage(int page);
    void Next();
    void Previous();
    // What the last page's button does: the popup closes; with no close action of this opening `onPlay` runs.
    void Finish();
    int Page() const { return page; }
    int PageCount() const { return int(pages.size()); }

    // A quick horizontal swipe turns the page: to the left the next, to the right the one before.
    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;
    void OnUpdate() override;

private:
    bool DiscardsInput() const { return shouldDiscardInput && shouldDiscardInput(); }
    void FitScreen();
    void Play(const char* sound);
    void RefreshPips();
    void LayOutButtons();
    void Done();
    void Slide();
    void CountPageTime(int shown);
    void EndVisit();
    bool open = false;
    bool closingByPlay = false;
    bool everShown = false;
    bool reopening = false;
    bool nextHeld = false;  // Next held at the last page with `lastOnEveryPage`
    float slideLeft = 0;
    float slideFrom = 0;  // the page's horizontal offset as it starts to come in
    tivra::Vec2 pressAt{0, 0};
    float pressTime = 0;
    int page = 0;
    std::function<void()> closed;
    PagerVisit visit;
    double visitStart = 0, pageShownAt = 0;
    bool counting = false;  // a page of this visit is shown and its time runs
};

}  // namespace Tivra3PrimeCommon
