/*
 * Holds a fixed table of clips with timed events, finds which events fall in a step of clip time,
 * and runs an event by comparing its name. `CallsBetween` remembers nothing, so the caller keeps
 * the clip's clock and hands in the end of one step as the start of the next; a gap would lose
 * events and an overlap would repeat them. `Fire` then reaches the effects, the camera and the
 * swing trail through callbacks, and skips one that is not set.
 */
#include "games/homerun/presentation/derby_animation_events.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "games/homerun/game/system_manager.h"
#include "games/homerun/presentation/diamond_ui.h"

namespace Tivra3PrimeBaseball {

namespace {
struct Moment {
    float at;
    const char* event;
    const char* parameter = "";
};
struct Track {
    const char* cutscene;
    float period;  // 0: once
    std::vector<Moment> moments;
};
const std::vector<Track>& Tracks() {
    static const std::vector<Track> kTracks = {
        {"MainMenuIntro", 9, {{1.2f, "MainMenuTriggerFireworks"}}},
        // The getting-ready shot turns on to the view of play over its last 0.6 s.
        {"GettingReady0", 0, {{1.8f, "LerpToMainCamera", "0.6"}}},
        {"GameOver0", 0, {{1.4f, "TriggerFireworks"}}},
        {"GameOver1", 0, {{1.4f, "TriggerFireworks"}}},
        // The diamond's plate blinks while a home run's runners circle the bases.
        {"DiamondHomeRun", 0.5f, {{0.25f, "EnableDiamond", "False"}, {0.5f, "EnableDiamond", "True"}}},
    };
    return kTracks;
}
}  // namespace

std::vector<ClipCall> DerbyAnimationEvents::CallsBetween(const std::string& name, float from, float to) {
    std::vector<std::pair<float, ClipCall>> fired;
    // Written as a negation so that a NaN time is turned away along with an empty or backward
    // step.
    if (!(to > from)) {
        return {};
    }
    for (const Track& track : Tracks()) {
        if (name != track.cutscene) {
            continue;
        }
        for (const Moment& m : track.moments) {
            if (track.period <= 0) {
                if (m.at > from && m.at <= to) {
                    fired.push_back({m.at, {m.event, m.parameter}});
                }
                continue;
            }
            // Every repeat of the moment within the step.
            const float first = std::ceil((from - m.at) / track.period);
            // For the diamond's 0.25 s moment and a step from 0.6 to 1.3, `first` is ceil(0.35 /
            // 0.5) = 1, so k = 1 gives 0.75, k = 2 gives 1.25, and k = 3 at 1.75 ends the loop.
            // The floor of 0 keeps out repeats from before the clip began.
            for (float k = std::max(0.0f, first); m.at + k * track.period <= to; k += 1) {
                // `first` can land exactly on `from`, a moment the step before has already taken.
                if (m.at + k * track.period > from) {
                    fired.push_back({m.at + k * track.period, {m.event, m.parameter}});
                }
            }
        }
    }
    // In the order of their moments, a long step taking several. (Insertion keeps two calls of one moment in the order
    // the clip gives them.)
    for (size_t i = 1; i < fired.size(); ++i) {
        // The diamond's calls are gathered moment by moment, so a step from 0 to 1 collects 0.25,
        // 0.75, 0.5, 1.0; sorted, off and on alternate again.
        for (size_t j = i; j > 0 && fired[j].first < fired[j - 1].first; --j) {
            std::swap(fired[j], fired[j - 1]);
        }
    }
    std::vector<ClipCall> calls;
    for (auto& [at, call] : fired) {
        calls.push_back(std::move(call));
    }
    return calls;
}

std::vector<std::string> DerbyAnimationEvents::EventsBetween(const std::string& name, float from, float to) {
    std::vector<std::string> names;
    for (const ClipCall& call : CallsBetween(name, from, to)) {
        names.push_back(call.event);
    }
    return names;
}

void DerbyAnimationEvents::Fire(const std::string& event, const std::string& parameter) {
    if (event == "EnableDiamond") {
        EnableDiamond(parameter);
    } else if (event == "TriggerFireworks") {
        TriggerFireworks();
    } else if (event == "MainMenuTriggerFireworks") {
        MainMenuTriggerFireworks();
    } else if (event == "MainMenuStartCamera") {
        MainMenuStartCamera();
    } else if (event == "LerpToMainCamera") {
        // The clip's number of seconds; one that does not read as a finite number snaps at once.
        char* end = nullptr;
        float seconds = std::strtof(parameter.c_str(), &end);
        // `end` is compared with the start only, so text after the number is ignored: "0.6s" reads
        // as 0.6.
        if (end == parameter.c_str() || !std::isfinite(seconds)) {
            seconds = 0;
        }
        if (lerpToMainCamera) {
            lerpToMainCamera(seconds);
        }
    } else if (event == "TurnOffSwingFX") {
        if (swingEffect) {
            swingEffect(false);
        }
    }
}

void DerbyAnimationEvents::EnableDiamond(const std::string& parameter) {
    std::string lower = parameter;
    // The unsigned char matters: `std::tolower` is undefined for the negative values a plain char
    // may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const bool on = lower == "true";
    // Without a diamond set, the image is switched as if no logo were showing.
    if (const DiamondUI* d = diamond.TryGet(); d && d->LogoEnabled()) {
        return;
    }
    if (tivra::Graphic* image = Owner().GetComponent<tivra::Graphic>()) {
        image->SetEnabled(on);
    }
}

void DerbyAnimationEvents::TriggerFireworks() {
    Tivra3PrimeBaseball::SystemManager* r = root.TryGet();
    // The play loop is tested before its score is read, so without a game there are no fireworks.
    if (effect && r && r->playLoop && r->playLoop->Score().GetScore() >= 1) {
        effect(EffectEnum::GrandSlam);
    }
}

void DerbyAnimationEvents::MainMenuTriggerFireworks() {
    if (effect) {
        effect(EffectEnum::MainMenuFireworks);
    }
}

}  // namespace Tivra3PrimeBaseball
