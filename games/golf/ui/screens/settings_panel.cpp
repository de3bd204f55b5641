// The settings, on the family's screen: the round's details while it runs, and the rules and the advanced tips
// from play; and the skip of the golfer's reaction at the end.

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/audio/sound_player.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/settings_screen.h"
#include "games/golf/course/course_library.h"
#include "games/golf/ui/bundle_state_dialog.h"
#include "games/golf/ui/golf_screens.h"
#include "games/golf/ui/hole_override_dialog.h"
#include "games/golf/ui/memory_dialog.h"
#include "games/golf/ui/screen_parts.h"

namespace Tivra3PrimeGolf {

using tivra::Color;
using tivra::Ui;

void GolfScreens::BuildSettings(Ui canvas) {
    Tivra3PrimeCommon::SettingsScreenOptions options;
    options.pauses = false;
    options.runningBody = kRunningBody;
    // The family's interface sounds; the bars tick at most every 80 ms of real time while dragged.
    options.sliderSoundCooldown = 0.08f;
    options.sliderSoundRealTime = true;
    // A device without usable vibration is told so where the switch would stand.
    options.hapticsWarningWhenUnavailable = true;
    tivra::Ref<GolfScreens> self(this);
    std::vector<Tivra3PrimeCommon::SettingButton> buttons;
    buttons.push_back({.caption = "How to Play",
                       .press =
                           [self] {
                               if (GolfScreens* s = self.TryGet()) {
                                   if (s->settings) {
                                       s->settings->CloseQuietly();
                                   }
                                   s->OpenHowToPlay();
                               }
                           },
                       .inMenu = false});
    buttons.push_back({.caption = "Advanced Tips",
                       .press =
                           [self] {
                               if (GolfScreens* s = self.TryGet()) {
                                   if (s->settings) {
                                       s->settings->CloseQuietly();
                                   }
                                   s->OpenAdvancedTips();
                               }
                           },
                       .inMenu = false});
    // The developer's memory read-out, offered only to a developer.
    buttons.push_back({.caption = "Memory",
                       .press =
                           [self] {
                               if (GolfScreens* s = self.TryGet()) {
                                   if (MemoryDialog* m = s->memoryDialog.TryGet()) {
                                       m->SetIsProfiling(!m->IsProfiling());
                                   }
                               }
                           },
                       .shown = [] { return MemoryDialog::DeveloperOn(); }});
    this->settings = tivra::Ref(Tivra3PrimeCommon::SettingsScreen::Build(canvas, options, {}, {}, buttons));
    this->settings->playSound = [self](const char* key) {
        if (Tivra3PrimeCommon::SoundPlayer* p = self.TryGet() ? self->sounds.TryGet() : nullptr;
            p && !InterfaceSound(key).empty()) {
            p->Play(InterfaceSound(key));
        }
    };
    // A volume moved on the screen reaches what already plays: the music and the loops.
    this->settings->volumesChanged = [self] {
        if (Tivra3PrimeCommon::SoundPlayer* p = self.TryGet() ? self->sounds.TryGet() : nullptr) {
            p->ApplyVolumes();
        }
    };
    this->memoryDialog = tivra::Ref(MemoryDialog::Build(canvas));
    // The developer's hole chooser (which leaves as it starts) and bundle panel, for a developer only.
    if (MemoryDialog::DeveloperOn()) {
        std::vector<std::string> holes;
        for (const HoleBlueprint& hole : AllHoleBlueprints()) {
            holes.push_back(hole.assetName);
        }
        HoleOverrideDialog::Build(canvas, holes);
        BundleStateDialog::Build(canvas);
    }
}

void GolfScreens::BuildEndSkip(Ui canvas) {
    // The skip of the golfer's reaction at the end, with its hint.
    this->endSkipButton =
        ButtonAt(canvas, "EndSkipSpot", "SKIP", false, {1, 0}, {-90, 80}, {140, 60}, &this->endSkipSpot);
    Ui skipText = Ui(this->endSkipSpot.Get()).Child("CinematicSkipText");
    skipText.At({0.5f, 1}, {-120, 26}, {380, 30});
    Tivra3PrimeCommon::TextLabel(skipText, "Label", "Tap SKIP to see your score", 18, Color::White(),
                                 tivra::TextAlign::Right);
    this->endSkipSpot->SetActive(false);
}

}  // namespace Tivra3PrimeGolf
