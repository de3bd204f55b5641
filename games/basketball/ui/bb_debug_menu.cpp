/*
 * Builds a panel of frame-rate figures and switches that turn costly parts of the scene on and off
 * while the game runs. Build wires each switch to a setter, and the setters act on lists of lights
 * and objects that the owner fills in, so an empty list makes its switch do nothing. OnUpdate
 * keeps a sliding window of frame rates and rewrites the labels from it each frame.
 */
#include "games/basketball/ui/bb_debug_menu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/settings.h"
#include "engine/ui/toggle.h"
#include "games/basketball/ui/bb_lens_flare.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeBasketball {

using tivra::Color;
using tivra::Ui;

// With no samples the average and high are 0 and the low stays at its starting 9999. The current
// rate is used twice, through {1}.
std::string PerformanceDebugMenu::FpsText(const std::vector<int>& samples, int current) {
    double sum = 0;
    int low = 9999, high = 0;
    for (int s : samples) {
        sum += s;
        low = std::min(low, s);
        high = std::max(high, s);
    }
    const double avg = samples.empty() ? 0 : sum / double(samples.size());
    // In the default rounding mode halves go to the even number: 58.5 shows 58 and 59.5 shows 60.
    const auto even = [](double v) { return int(std::nearbyint(v)); };
    return tivra::Format("FPS avg: {0} ({1})<br>low/high: {2} / {3} ({1})", even(avg), current, low, high);
}

PerformanceDebugMenu* PerformanceDebugMenu::Build(Ui canvas) {
    // Checked before anything is made, so with the setting off the canvas gains no objects.
    // Callers have to expect null.
    if (!tivra::Settings::GetBool(kSetting, false)) {
        return nullptr;
    }
    Ui panel = canvas.Child("PerformanceDebugMenu");
    panel.At({0, 0}, {8, 8}, {250, 300});
    panel.Box({.top = Color(0, 0, 0, 0.6f), .bottom = Color(0, 0, 0, 0.6f), .radius = 10});
    auto* menu = panel.Object()->AddComponent<PerformanceDebugMenu>();
    Ui fps = panel.Child("FPS");
    fps.At({0.5f, 1}, {0, -6}, {236, 44});
    menu->txt_FPS = Tivra3PrimeCommon::TextLabel(fps, "Text", "", 14, Color::White(), tivra::TextAlign::Left);
    tivra::Ref<PerformanceDebugMenu> self(menu);
    // Every switch starts on, which matches usingLensFlares starting true; the scene's parts are
    // expected to be on at first too.
    const struct {
        const char* caption;
        void (PerformanceDebugMenu::*set)(bool);
    } switches[] = {{"Shadows", &PerformanceDebugMenu::SetShadows},
                    {"Crowd", &PerformanceDebugMenu::SetCrowd},
                    {"Crowd lights", &PerformanceDebugMenu::SetCrowdLights},
                    {"Lens flares", &PerformanceDebugMenu::SetLensFlaresOn}};
    float y = -56;
    for (const auto& s : switches) {
        Ui row = panel.Child(s.caption);
        row.At({0.5f, 1}, {0, y}, {236, 40});
        auto toggle = row.Toggle(s.caption, true);
        // The member pointer is copied into the handler because the table is local and gone once
        // Build returns.
        toggle->onValueChanged.Add([self, set = s.set](bool on) {
            if (PerformanceDebugMenu* m = self.TryGet()) {
                (m->*set)(on);
            }
        });
        // Rows 40 high step by 44, so they stand at -56, -100, -144 and -188 with a gap of 4
        // between them.
        y -= 44;
    }
    // The crowd's three channels under the switches.
    Ui channels = panel.Child("Channels");
    channels.At({0.5f, 0}, {0, 6}, {236, 58});
    menu->DbgTxt = Tivra3PrimeCommon::TextLabel(channels, "Text", "", 11, Color::White(), tivra::TextAlign::Left);
    return menu;
}

// Changes only the shadow flag, so the lights keep shining. Lights already destroyed are skipped.
void PerformanceDebugMenu::SetShadows(bool on) {
    for (const auto& l : realtimeLights) {
        if (tivra::Light* light = l.TryGet()) {
            light->castShadows = on;
        }
    }
}

void PerformanceDebugMenu::SetCrowd(bool on) {
    for (const auto& o : crowdCardRoots) {
        if (tivra::SceneObject* root = o.TryGet()) {
            root->SetActive(on);
        }
    }
}

// Switches off the lamp's whole object, and so whatever else sits on or under it.
void PerformanceDebugMenu::SetCrowdLights(bool on) {
    for (const auto& l : crowdLightRoots) {
        if (tivra::Light* light = l.TryGet()) {
            light->Owner().SetActive(on);
        }
    }
}

void PerformanceDebugMenu::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    // A frame without a usable length is left out, which also keeps the division below from
    // meeting zero.
    if (dt <= 0 || !std::isfinite(dt)) {
        return;
    }
    if (previousFPS.size() > kSamples) {
        previousFPS.erase(previousFPS.begin());
    }
    // Cut to a whole number: a frame of 0.017 s counts as 58.
    const int current = int(1 / dt);
    previousFPS.push_back(current);
    if (tivra::Label* t = txt_FPS.TryGet()) {
        t->SetText(FpsText(previousFPS, current));
    }
    // The channels' text is not even asked for while its label is hidden.
    if (tivra::Label* t = DbgTxt.TryGet(); t && channelsText && t->Owner().ActiveInHierarchy()) {
        t->SetText(channelsText());
    }
}

// Compares first, because ToggleLensFlares flips whatever is set; setting the same state twice
// changes nothing.
void PerformanceDebugMenu::SetLensFlaresOn(bool on) {
    if (on != usingLensFlares) {
        ToggleLensFlares();
    }
}

void PerformanceDebugMenu::ToggleLensFlares() {
    usingLensFlares = !usingLensFlares;
    SetLensFlares(lensFlareRoots, usingLensFlares);
}

}  // namespace Tivra3PrimeBasketball
