#pragma once
// A question over the game with a confirming and a cancelling button, such as ending a game early.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace tivra {
class Button;
class Label;
}  // namespace tivra

namespace Tivra3PrimeCommon {

struct ConfirmPopupOptions {
    std::string name = "Confirm";
    std::string title = "END GAME?";
    std::string text = "Your score counts as it stands.";
    std::string confirm = "End Game";
    std::string cancel = "Keep Playing";
    tivra::Vec2 size{460, 380};  // the width; the height follows what the popup shows
    const char* confirmSound = "SoundGeneralButtonSound";
    const char* cancelSound = "SoundSettingsMenuClose";
    bool showBuild = false;  // the build's short hash under the buttons
};

class ConfirmPopup : public tivra::Component {
public:
    ConfirmPopupOptions options;
    std::function<void(const char*)> playSound;
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
    tivra::Ref<tivra::Label> title;
    tivra::Ref<tivra::Label> text;
    tivra::Ref<tivra::Button> confirmButton;
    tivra::Ref<tivra::Button> cancelButton;
    tivra::Ref<tivra::Label> buildLabel;
    std::function<void()> onOpened;

    // A modal on `canvas`, closed at first; the component sits on the modal's root.
    static ConfirmPopup* Build(tivra::Ui canvas, const ConfirmPopupOptions& options = {});

    void Open();
    // Closes without calling either action.
    void Close();
    bool IsOpen() const { return open; }
    void Confirm();
    void Cancel();

private:
    bool open = false;
};

}  // namespace Tivra3PrimeCommon
