#pragma once
// Small controls: a button that opens a link, an element that swallows drags, a button whose click carries the
// release's pointer data, and a text with a phone-specific wording.

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_events.h"

namespace TivProto {

class URLOpener {
public:
    // Only web links are opened; through the Android link, recorded where there is none.
    static void OpenURL(const std::string& url);
};

class ButtonOpenUrl : public tivra::Component {
public:
    std::string url;
    tivra::Ref<tivra::Button> button;
    void openUrl() { URLOpener::OpenURL(url); }

protected:
    void OnStart() override;
};

// A drag that starts here ends here and never reaches an enclosing scroll view.
class ButtonSwipeKiller : public tivra::Component,
                          public tivra::BeginDragHandler,
                          public tivra::DragHandler,
                          public tivra::EndDragHandler {
public:
    void OnBeginDrag(tivra::PointerEvent&) override {}
    void OnDrag(tivra::PointerEvent&) override {}
    void OnEndDrag(tivra::PointerEvent&) override {}
};

class GameplayButton : public tivra::Button {
public:
    tivra::Event<const tivra::PointerEvent&> mOnUp;
    tivra::PointerEvent releaseData;
    bool hasReleaseData = false;

    // In place of the button's own click: listeners get the release that completed the click.
    tivra::Event<const tivra::PointerEvent&>& onClickWithData() { return mOnUp; }
    void OnPointerUp(tivra::PointerEvent& event) override;
    void clickWithData() { mOnUp.Raise(releaseData); }

protected:
    void OnCreate() override;
};

class PlatformSpecificText : public tivra::Component {
public:
    bool debugShowDesktopValue = false;
    tivra::Ref<tivra::Label> uiLabel;
    tivra::Ref<tivra::Label> worldLabel;
    std::string MobileText;
    std::string DesktopText;

protected:
    void OnEnable() override;
};

// Debug overlays that only hold references.
class DebugIndicator : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> rectTransform;
    tivra::Vec2 startPosition{0};
};
class IndicatorDataLocker : public DebugIndicator {
public:
    tivra::Ref<tivra::Label> textReads, textWrites;
};
class IndicatorFPS : public DebugIndicator {
public:
    tivra::Ref<tivra::Label> textFPS;
};

}  // namespace TivProto
