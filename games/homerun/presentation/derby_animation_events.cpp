#include "games/homerun/presentation/derby_animation_events.h"

#include <cmath>

#include "games/homerun/game/system_manager.h"

namespace Tivra3PrimeBaseball {

namespace {
struct Moment {
    float at;
    const char* event;
};
struct Track {
    const char* cutscene;
    float period;  // 0: once
    std::vector<Moment> moments;
};
const std::vector<Track>& Tracks() {
    static const std::vector<Track> kTracks = {
        {"MainMenuIntro", 9, {{1.2f, "MainMenuTriggerFireworks"}}},
        {"GameOver0", 0, {{1.4f, "TriggerFireworks"}}},
        {"GameOver1", 0, {{1.4f, "TriggerFireworks"}}},
    };
    return kTracks;
}
}  // namespace

std::vector<std::string> DerbyAnimationEvents::EventsBetween(const std::string& name, float from, float to) {
    std::vector<std::string> fired;
    if (!(to > from)) {
        return fired;
    }
    for (const Track& track : Tracks()) {
        if (name != track.cutscene) {
            continue;
        }
        for (const Moment& m : track.moments) {
            if (track.period <= 0) {
                if (m.at > from && m.at <= to) {
                    fired.push_back(m.event);
                }
                continue;
            }
            // Every repeat of the moment within the step, in order.
            const float first = std::ceil((from - m.at) / track.period);
            for (float k = std::max(0.0f, first); m.at + k * track.period <= to; k += 1) {
                if (m.at + k * track.period > from) {
                    fired.push_back(m.event);
                }
            }
        }
    }
    return fired;
}

void DerbyAnimationEvents::Fire(const std::string& event) {
    if (event == "TriggerFireworks") {
        TriggerFireworks();
    } else if (event == "MainMenuTriggerFireworks") {
        MainMenuTriggerFireworks();
    } else if (event == "MainMenuStartCamera") {
        MainMenuStartCamera();
    } else if (event == "TurnOffSwingFX") {
        if (swingEffect) {
            swingEffect(false);
        }
    }
}

void DerbyAnimationEvents::TriggerFireworks() {
    Tivra3PrimeBaseball::SystemManager* r = root.TryGet();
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
