/*
 * Shows currentLabel and, when copied, swaps in a notice for 1.5 seconds before the text returns.
 * The label is looked up again after the wait, as it may be gone by then.
 */
#include "tournament/mode/lobby_widgets.h"

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"

namespace TivSuperTournament {

void LabelTournamentInstanceID::CopyToClipboardAndroid(const std::string& text) {
    // The window system's clipboard stands for the phone's.
    tivra::Display::SetClipboardText(text);
}

void LabelTournamentInstanceID::OnStart() {
    if (!shown) {
        Owner().SetActive(false);
    }
}

void LabelTournamentInstanceID::OnEnable() {
    if (auto* l = label.TryGet()) {
        l->SetText(currentLabel);
    }
}

void LabelTournamentInstanceID::CopyToClipboard() {
    CopyToClipboardAndroid(currentLabel);
    // Without this, a second tap's notice would be cut short by the first run's pending restore.
    feedback.Stop();
    feedback = Start(Feedback());
}

tivra::Routine LabelTournamentInstanceID::Feedback() {
    if (auto* l = label.TryGet()) {
        l->SetText(kCopied);
    }
    co_await tivra::WaitSeconds(1.5);
    if (auto* l = label.TryGet()) {
        l->SetText(currentLabel);
    }
}

}  // namespace TivSuperTournament
