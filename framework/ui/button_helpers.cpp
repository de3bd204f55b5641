/*
 * Opens web links and wires the click and text controls to the engine. GameplayButton subscribes
 * to its own onClick at creation, keeps each release it sees, and passes the kept one on through
 * mOnUp when a click comes.
 */
#include "framework/ui/button_helpers.h"

#include "engine/core/log.h"
#include "framework/platform/android_link.h"

namespace TivProto {

void URLOpener::OpenURL(const std::string& url) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        tivra::Log::Warning("URLOpener: not a web link: " + url);
        return;
    }
    if (auto link = AndroidLink::Current()) {
        link->OpenURL(url);
        return;
    }
    AndroidLink::Record({"openURL", url, {}, {}});
}

void ButtonOpenUrl::OnStart() {
    if (tivra::Button* b = button.TryGet()) {
        b->onClick.Add(this, &ButtonOpenUrl::openUrl);
    }
}

void GameplayButton::OnCreate() {
    tivra::Button::OnCreate();
    onClick.Add(this, &GameplayButton::clickWithData);
}

void GameplayButton::OnPointerUp(tivra::PointerEvent& event) {
    tivra::Button::OnPointerUp(event);
    releaseData = event;
    // Stays false until the first release, which tells a real releaseData from the default one.
    hasReleaseData = true;
}

void PlatformSpecificText::OnEnable() {
    // This runtime is never inside an editor: phones and hosts alike show the mobile wording.
    const std::string& text = MobileText;
    if (tivra::Label* label = uiLabel.TryGet()) {
        label->SetText(text);
    }
    if (tivra::Label* label = worldLabel.TryGet()) {
        label->SetText(text);
    }
}

}  // namespace TivProto
