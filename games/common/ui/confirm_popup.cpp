/*
 * Builds a modal with a question and two buttons, and answers a press with a sound, the closing of
 * the modal and then the matching callback. The component sits on the root object, so Open and
 * Close show or hide the whole popup by switching its owner.
 */
#include "games/common/ui/confirm_popup.h"

#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "games/common/ui/settings_lines.h"

namespace Tivra3PrimeCommon {

ConfirmPopup* ConfirmPopup::Build(tivra::Ui canvas, const ConfirmPopupOptions& options) {
    // The family's panel, its height following the question and its two buttons, kept whole on any screen.
    tivra::Ui panel = SettingsPanel(canvas, options.name, options.size.x);
    tivra::SceneObject* root = panel.Object()->Parent();
    auto* popup = root->AddComponent<ConfirmPopup>();
    popup->options = options;
    popup->title = SettingsTitle(panel, options.title);
    popup->text = SettingsBody(panel, options.text);
    popup->confirmButton = panel.PrimaryButton(options.confirm);
    popup->cancelButton = panel.SecondaryButton(options.cancel);
    if (options.showBuild) {
        popup->buildLabel = BuildLine(panel);
    }
    tivra::Ref<ConfirmPopup> self(popup);
    // The handler looks the popup up again at each press and does nothing once it is gone.
    popup->confirmButton->onClick.Add(popup, [self] {
        if (ConfirmPopup* p = self.TryGet()) {
            p->Confirm();
        }
    });
    popup->cancelButton->onClick.Add(popup, [self] {
        if (ConfirmPopup* p = self.TryGet()) {
            p->Cancel();
        }
    });
    root->SetActive(false);
    return popup;
}

void ConfirmPopup::Open() {
    open = true;
    Owner().SetActive(true);
    if (onOpened) {
        onOpened();
    }
}

void ConfirmPopup::Close() {
    open = false;
    Owner().SetActive(false);
}

// Closing comes before the callback, so IsOpen is already false there and a callback may open the
// popup again without it being closed afterwards.
void ConfirmPopup::Confirm() {
    if (playSound && options.confirmSound) {
        playSound(options.confirmSound);
    }
    Close();
    if (onConfirm) {
        onConfirm();
    }
}

void ConfirmPopup::Cancel() {
    if (playSound && options.cancelSound) {
        playSound(options.cancelSound);
    }
    Close();
    if (onCancel) {
        onCancel();
    }
}

}  // namespace Tivra3PrimeCommon
