#include "games/common/ui/confirm_popup.h"

#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCommon {

ConfirmPopup* ConfirmPopup::Build(tivra::Ui canvas, const ConfirmPopupOptions& options) {
    tivra::Ui panel = canvas.Modal(options.name);
    panel.At({0.5f, 0.5f}, {0, 0}, options.size);
    tivra::SceneObject* root = panel.Object()->Parent();
    auto* popup = root->AddComponent<ConfirmPopup>();
    popup->options = options;
    panel.Column({.gap = 18, .padding = 32, .fit = false});
    popup->title = panel.Title(options.title);
    popup->title->style.size = 36;
    popup->text = panel.Text(options.text, 19);
    popup->text->style.align = tivra::TextAlign::Center;
    popup->confirmButton = panel.PrimaryButton(options.confirm);
    popup->cancelButton = panel.SecondaryButton(options.cancel);
    if (options.showBuild) {
        popup->buildLabel = panel.Text("", 13);
        popup->buildLabel->style.align = tivra::TextAlign::Center;
        popup->buildLabel->color = tivra::Color(1, 1, 1, 0.45f);
        if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
            popup->buildLabel->SetText("Build: " + sdk->GetBuildHash());
        }
    }
    tivra::Ref<ConfirmPopup> self(popup);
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
