/*
 * Builds the download dialog and drives it from the controller's loading events. LoadingBegun
 * resets the texts, bar and timer; OnUpdate then counts frame time and reveals the root once the
 * delay has passed. LoadingComplete hides the root and stops the count, while LoadingError only
 * switches the mode, leaving the count running. The holder carrying the component and the root
 * holding the visuals are separate objects, so hiding the dialog does not stop its updates.
 */
#include "games/golf/ui/loading_progress_dialog.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"
#include "games/golf/flow/game_controller.h"
#include "games/golf/ui/screen_parts.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {
namespace {

using tivra::Color;
using tivra::Ui;

// Shared by the bar's track in Build and the fill in LoadingProgress, so that full progress
// exactly covers the track.
constexpr float kBarWidth = 360;

}  // namespace

LoadingProgressDialog* LoadingProgressDialog::Build(Ui canvas, GWorld& world) {
    // The holder stays active so the dialog can count its moment while its root is hidden.
    Ui holder = canvas.Child("LoadingProgressDialog");
    holder.Fill();
    auto* d = holder.Object()->AddComponent<LoadingProgressDialog>();
    d->world = tivra::Ref(&world);
    Ui root = holder.Child("Root");
    root.At({0.5f, 0.5f}, {0, 0}, {440, kDownloadHeight});
    root.Box(Glass(0x23405a, 0x12263a));
    d->Root = tivra::Ref(root.Object());
    Ui title = root.Child("TitleText");
    title.At({0.5f, 1}, {0, -40}, {400, 44});
    d->TitleText = Tivra3PrimeCommon::TextLabel(title, "Label", "", 30, Color::White(), tivra::TextAlign::Center);
    Ui target = root.Child("TargetText");
    target.At({0.5f, 1}, {0, -86}, {400, 36});
    d->TargetText =
        Tivra3PrimeCommon::TextLabel(target, "Label", "", 22, Color::Hex(0xffe98a), tivra::TextAlign::Center);
    Ui bar = root.Child("ProgressSlider");
    bar.At({0.5f, 1}, {0, -150}, {kBarWidth, 22});
    bar.Box(tivra::BoxLook{.top = Color::Hex(0x0b1622), .bottom = Color::Hex(0x16283a), .radius = 11});
    d->ProgressSlider = tivra::Ref(bar.Object());
    Ui fill = bar.Child("Fill");
    fill.At({0, 0.5f}, {0, 0}, {0, 22});
    // With the pivot on the left edge, widening the fill moves only its right end.
    fill.Rect().pivot = {0, 0.5f};
    fill.Box(tivra::BoxLook{.top = Color::Hex(0x9be86a), .bottom = Color::Hex(0x3fae3a), .radius = 11});
    d->progressFill = tivra::Ref(&fill.Rect());
    Ui error = root.Child("Error");
    error.Fill();
    d->errorGroup = tivra::Ref(error.Object());
    Ui errorText = error.Child("ErrorText");
    errorText.At({0.5f, 1}, {0, -150}, {400, 90});
    d->ErrorText =
        Tivra3PrimeCommon::TextLabel(errorText, "Label", "", 20, Color::Hex(0xffc2b8), tivra::TextAlign::Center);
    d->RetryButton = ButtonAt(error, "RetrySpot", "RETRY", true, {0.5f, 0}, {0, 60}, {220, 72});
    // The click handler keeps a Ref and checks it at each click, rather than relying on a raw
    // pointer to a dialog that may be gone.
    const tivra::Ref<LoadingProgressDialog> self(d);
    d->RetryButton->onClick.Add([self] {
        if (LoadingProgressDialog* dialog = self.TryGet()) {
            dialog->RetryClicked();
        }
    });
    // Run once all parts exist, as it hides the error group and sets the height; the root is
    // hidden after it until a download has lasted long enough.
    d->SetMode(EMode::Download);
    root.Object()->SetActive(false);
    return d;
}

// Each call adds four handlers and nothing here removes them, so attach once per controller; a
// second call would, for one, record each failure twice.
void LoadingProgressDialog::Attach(GameController& c) {
    const tivra::Ref<LoadingProgressDialog> self(this);
    c.loadingBegun.Subscribe([self](const std::string& title, const std::string& asset, const std::string& name) {
        if (LoadingProgressDialog* d = self.TryGet()) {
            d->LoadingBegun(title, asset, name);
        }
    });
    c.loadingProgress.Subscribe([self](float progress) {
        if (LoadingProgressDialog* d = self.TryGet()) {
            d->LoadingProgress(progress);
        }
    });
    c.loadingComplete.Subscribe([self] {
        if (LoadingProgressDialog* d = self.TryGet()) {
            d->LoadingComplete();
        }
    });
    c.loadingError.Subscribe([self](const std::string& error) {
        if (LoadingProgressDialog* d = self.TryGet()) {
            d->LoadingError(error);
        }
    });
}

// For "Hole 3" and "404 Error: not found" this gives "Failed Downloading: Hole 3 Error: not
// found". Without "Error:" in the text, the whole error is dropped and only the name and a
// trailing space remain.
std::string LoadingProgressDialog::FailureText(const std::string& fancyName, const std::string& error) {
    const size_t at = error.find("Error:");
    return "Failed Downloading: " + fancyName + " " + (at == std::string::npos ? std::string() : error.substr(at));
}

void LoadingProgressDialog::SetMode(EMode value) {
    mode = value;
    const bool failed = mode == EMode::FailedDownload;
    if (tivra::SceneObject* bar = ProgressSlider.TryGet()) {
        bar->SetActive(!failed);
    }
    if (tivra::SceneObject* e = errorGroup.TryGet()) {
        e->SetActive(failed);
    }
    // The lower edge moves with the mode; the upper one stays.
    if (tivra::SceneObject* r = Root.TryGet()) {
        auto* rect = r->GetComponent<tivra::RectTransform>();
        const float height = failed ? kFailedHeight : kDownloadHeight;
        // The top must be read before the height changes. From y 0 and height 230 the top is 115;
        // at height 330 y becomes 115 - 165 = -50, and switching back returns it to 0. Setting the
        // same mode twice moves nothing. The sum holds for a pivot at mid-height.
        const float top = rect->anchoredPosition.y + rect->sizeDelta.y / 2;
        rect->sizeDelta.y = height;
        rect->anchoredPosition.y = top - height / 2;
    }
}

bool LoadingProgressDialog::Shown() const {
    const tivra::SceneObject* r = Root.TryGet();
    return r && r->ActiveSelf();
}

void LoadingProgressDialog::LoadingBegun(const std::string& title, const std::string& holeAssetName,
                                         const std::string& holeFancyName) {
    currentHoleAssetName = holeAssetName;
    currentHoleFancyName = holeFancyName;
    if (tivra::Label* l = TitleText.TryGet()) {
        l->SetText(title);
    }
    if (tivra::Label* l = TargetText.TryGet()) {
        l->SetText(holeFancyName);
    }
    // The root's visibility is left alone, so a dialog already on screen stays there when a retry
    // begins, with its bar emptied and its error hidden by SetMode.
    LoadingProgress(0);
    timeAccum = 0;
    stepping = true;
    SetMode(EMode::Download);
}

void LoadingProgressDialog::LoadingProgress(float progress) {
    if (tivra::RectTransform* fill = progressFill.TryGet()) {
        // NaN would pass through std::clamp unchanged, so any non-finite value is made 0 first;
        // infinity therefore empties the bar. 0.25 gives a width of 90, and 1.5 is held at 360.
        fill->sizeDelta.x = kBarWidth * std::clamp(std::isfinite(progress) ? progress : 0.0f, 0.0f, 1.0f);
    }
}

void LoadingProgressDialog::LoadingComplete() {
    if (tivra::SceneObject* r = Root.TryGet()) {
        r->SetActive(false);
    }
    // Without this, a download finished after 0.2 s would still bring the dialog up once the count
    // passed 0.3 s.
    stepping = false;
}

// Analytics gets the asset name, the player the fancy one. `stepping` is untouched, so a failure
// at 0.1 s appears when the running count passes the delay.
void LoadingProgressDialog::LoadingError(const std::string& error) {
    if (GWorld* w = world.TryGet(); w && w->controller) {
        w->controller->Analytics().RecordErrorLoadingHoleBundle(currentHoleAssetName, error);
    }
    if (tivra::Label* l = ErrorText.TryGet()) {
        l->SetText(FailureText(currentHoleFancyName, error));
    }
    SetMode(EMode::FailedDownload);
}

void LoadingProgressDialog::RetryClicked() {
    GWorld* w = world.TryGet();
    if (!w || !w->controller) {
        return;
    }
    w->controller->Analytics().RecordRetryLoadHoleBundle(currentHoleAssetName);
    // The dialog keeps showing the failure at this point; it is LoadingBegun that turns it back to
    // the bar. Without a controller the click is neither recorded nor passed on.
    w->controller->Delegates().loadingRetry.Raise();
}

void LoadingProgressDialog::OnUpdate() {
    if (!stepping) {
        return;
    }
    timeAccum += tivra::Time::DeltaTime();
    // The comparison is strict and the reveal happens once per download: with frames of 0.125 s
    // the count reads 0.125, 0.25, 0.375, and the third frame shows the dialog.
    if (timeAccum > MinTimeToAppear) {
        if (tivra::SceneObject* r = Root.TryGet()) {
            r->SetActive(true);
        }
        stepping = false;
    }
}

}  // namespace Tivra3PrimeGolf
