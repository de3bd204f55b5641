#pragma once
// The how-to-play popup: pages of a title, a picture the game draws and a few lines of rules, turned with Back
// and Next. The last page's button reads "PLAY" and starts the game when none is running; the corner button
// closes. Opening marks nothing: the game stores that its player has seen the rules.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace tivra {
class Button;
class Label;
}  // namespace tivra

namespace Tivra3PrimeCommon {

struct HowToPlayOptions {
    tivra::Vec2 size{480, 640};
    std::string back = "Back";
    std::string next = "Next";
    std::string last = "PLAY";
    tivra::Color titleColour = tivra::Color::Hex(0xfff1a6);
    const char* pageSound = "SoundGeneralButtonSound";
    const char* closeSound = "SoundSettingsMenuClose";
};

class HowToPlayPager : public tivra::Component {
public:
    HowToPlayOptions options;
    std::function<void(const char*)> playSound;
    // The last page's button: the popup closes (running its close action), then this runs.
    std::function<void()> onPlay;
    tivra::Ref<tivra::SceneObject> pagesRoot;
    std::vector<tivra::Ref<tivra::SceneObject>> pages;
    tivra::Ref<tivra::Button> nextButton;
    tivra::Ref<tivra::Button> previousButton;
    tivra::Ref<tivra::Button> closeButton;

    // A modal on `canvas`, closed at first; the component sits on the modal's root.
    static HowToPlayPager* Build(tivra::Ui canvas, HowToPlayOptions options = {});

    // A page at the end; returns its picture area (about 400 x 230 points), for the game to draw in.
    tivra::Ui AddPage(const std::string& title, const std::string& text);
    // Removes every page, for another set of rules.
    void ClearPages();

    // Opens on the first page; `onClose` runs once when it closes. False when it has no pages.
    bool Open(std::function<void()> onClose = nullptr);
    void Close();  // with its sound
    void CloseQuietly();
    bool IsOpen() const { return open; }
    void ShowPage(int page);
    void Next();
    void Previous();
    int Page() const { return page; }
    int PageCount() const { return int(pages.size()); }

private:
    void Play(const char* sound);
    bool open = false;
    int page = 0;
    std::function<void()> closed;
};

}  // namespace Tivra3PrimeCommon
