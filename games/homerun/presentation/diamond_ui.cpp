/*
 * Runs the bases display from one `UpdateUI` call a frame: it chooses between logo and outlines,
 * steps the home run's blinking clip, then moves each marker's pops on. Pops reach a marker
 * through its queue: `QueueAnimation` appends a name and `UpdateAnimations` takes it off through
 * `Play`. The logo flag is settled before the clip's events fire, because the event handler asks
 * `LogoEnabled` before it touches the plate.
 */
#include "games/homerun/presentation/diamond_ui.h"

#include <algorithm>

#include "engine/core/exact_math.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rounded_box.h"
#include "games/homerun/presentation/derby_animation_events.h"

namespace Tivra3PrimeBaseball {

void DiamondUI::SetBases(bool status) {
    for (BaseUI& base : m_baseUIS) {
        if (tivra::RoundedBox* image = base.m_baseImage.TryGet()) {
            image->SetEnabled(status);
        }
        // "Idle" at time 1 counts as finished. The queue is left as it is, so a waiting pop starts
        // at the next `UpdateAnimations`.
        base.playing = "Idle";
        base.time = 1;
    }
}

void DiamondUI::QueueAnimation(int base, const std::string& animName) {
    // Base 1 is entry 0; home plate gives -1 and is dropped by the range test, as is a base past
    // the list.
    const int index = base - 1;
    if (index >= 0 && index < int(m_baseUIS.size())) {
        m_baseUIS[size_t(index)].m_queuedAnimations.push_back(animName);
    }
}

bool DiamondUI::HasAnimation(int base, const std::string& animName) const {
    const int index = base - 1;
    if (index < 0 || index >= int(m_baseUIS.size())) {
        return false;
    }
    // Looks at waiting pops only: `Play` has already taken the one now playing off the queue.
    const auto& queue = m_baseUIS[size_t(index)].m_queuedAnimations;
    return std::find(queue.begin(), queue.end(), animName) != queue.end();
}

void DiamondUI::UpdateUI(int loadedBaseCount, bool homeRunHit, const std::array<bool, 3>& loaded, float dt) {
    m_enableLogo = loadedBaseCount == 0 && !homeRunHit;
    for (size_t b = 0; b < m_baseUIS.size(); ++b) {
        if (b < m_baseOutlines.size()) {
            if (tivra::RoundedBox* outline = m_baseOutlines[b].TryGet()) {
                outline->SetEnabled(!m_enableLogo);
            }
        }
        // A base just left is no longer loaded, so "PopOut" has to keep its marker on for the
        // shrinking to be seen. `loaded` has three entries, so `m_baseUIS` may hold no more than
        // three.
        if (tivra::RoundedBox* marker = m_baseUIS[b].m_baseImage.TryGet()) {
            // A loaded base is filled; the logo hides every marker.
            marker->SetEnabled(!m_enableLogo && (loaded[b] || m_baseUIS[b].playing == "PopOut"));
        }
    }
    if (tivra::SceneObject* logo = m_logo.TryGet()) {
        logo->SetActive(m_enableLogo);
    }
    if (homeRunHit) {
        // The resting value -1 becomes 0, so the first step is (0, dt] and each later one starts
        // where the last ended.
        const float from = std::max(homeRunClip, 0.0f);
        homeRunClip = from + dt;
        if (DerbyAnimationEvents* handler = events.TryGet()) {
            for (const ClipCall& call : DerbyAnimationEvents::CallsBetween("DiamondHomeRun", from, homeRunClip)) {
                handler->Fire(call.event, call.parameter);
            }
        }
    } else if (homeRunClip >= 0) {
        // The clip may stop between its "False" and "True" moments, which would leave the plate
        // dark.
        homeRunClip = -1;
        if (tivra::RoundedBox* image = plate.TryGet()) {
            image->SetEnabled(true);
        }
    }
    UpdateAnimations(dt);
}

void DiamondUI::Play(BaseUI& base) {
    // The caller must have checked that the queue is not empty; `front` on an empty deque is
    // undefined.
    base.playing = base.m_queuedAnimations.front();
    base.m_queuedAnimations.pop_front();
    base.m_currentAnim = base.playing;
    base.time = 0;
}

void DiamondUI::OnEnable() {
    for (BaseUI& base : m_baseUIS) {
        base.playing = base.m_currentAnim;
        base.time = base.m_animationProgressNormalized;
    }
}

void DiamondUI::UpdateAnimations(float dt) {
    for (BaseUI& base : m_baseUIS) {
        const bool clip = !base.playing.empty() && base.playing != "Idle";
        if (clip) {
            base.time = std::min(1.0f, base.time + dt / kPopLength);
        }
        // With the default cutoff of 0.7 and a pop of 0.25 s, a waiting pop cuts in after 0.175 s;
        // with none waiting, the pop runs to its full length.
        const bool passed = (base.m_useCutoffTime && base.time >= base.m_animationCutoffTime) || base.time >= 1;
        if (!base.m_queuedAnimations.empty() && (!clip || passed)) {
            Play(base);
        } else if (base.m_queuedAnimations.empty() && clip && passed) {
            // `playing` keeps its name, so the rest of the pop is still drawn and a marker that
            // popped out stays small instead of jumping back to full size.
            base.m_currentAnim = "Idle";
        }
        // The pops: in, the marker grows past its size and settles; out, it shrinks away.
        if (tivra::RoundedBox* marker = base.m_baseImage.TryGet()) {
            float scale = 1;
            if (base.playing == "PopIn") {
                // Half a sine wave: 1 at the start, 1.35 at time 0.5, and 1 again at the end.
                scale = base.time < 1 ? 1 + 0.35f * tivra::exact::Sin(base.time * tivra::kPi) : 1;
            } else if (base.playing == "PopOut") {
                scale = 1 - base.time;
            }
            // A finished "PopOut" gives 0; the floor of 0.01 keeps the scale from reaching it.
            marker->Owner().SetLocalScale(std::max(0.01f, scale));
        }
    }
}

}  // namespace Tivra3PrimeBaseball
