/*
 * Drives the two ways a help page shows a move: posed cards, or a streamed video in their place.
 * HelpClip keeps only the elapsed time, and Pose works out the whole picture from it, so any
 * moment can be shown without playing what came before. HelpVideo starts with the cards showing,
 * counts down a short wait, and swaps to the video once the player reports that it is ready;
 * disabling it brings the cards back.
 */
#include "games/freecell/ui/help_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/content/streaming_video_player.h"

namespace Tivra3PrimeSolitaireFreecell {

// From 90 seconds at 0.1 a tick, stopping at 1.2: at t = 0.35 three ticks have passed and it shows
// 87; from 1.2 on it stays at 78. It does not go below zero.
int HelpClip::Clock::SecondsAt(float t) const {
    const float run = std::clamp(t, 0.0f, stops);
    // A stop that falls on a tick counts that tick, whatever the float division makes of it.
    const int ticks = secondsPerTick > 0 ? int(std::floor(run / secondsPerTick + 1e-4f)) : 0;
    return std::max(0, int(fromSeconds) - ticks);
}

void HelpClip::Restart() {
    elapsed = 0;
    Pose(0);
}

void HelpClip::Pose(float t) {
    // Each piece takes the last of its steps that has begun, or the start of its first.
    std::vector<const Step*> shown;
    // Runs parallel to `shown`: the same index gives a piece and its current step.
    std::vector<tivra::SceneObject*> pieces;
    for (const Step& s : steps) {
        tivra::SceneObject* piece = s.piece.TryGet();
        if (!piece) {
            continue;
        }
        auto at = std::find(pieces.begin(), pieces.end(), piece);
        if (at == pieces.end()) {
            pieces.push_back(piece);
            shown.push_back(&s);
        } else if (s.start <= t) {
            // A later entry wins once it has begun, so the steps of one piece must be listed in
            // order of their start.
            shown[size_t(at - pieces.begin())] = &s;
        }
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Step& s = *shown[i];
        // Before its start a step clamps to 0 and holds its `from` values. One without a duration
        // counts as finished, which also avoids dividing by zero.
        const float local = s.duration > 0 ? std::clamp((t - s.start) / s.duration, 0.0f, 1.0f) : 1.0f;
        const float e = tivra::Evaluate(s.ease, local);
        // Every piece needs a RectTransform; a CanvasGroup is optional, and without one the fade
        // is left out.
        pieces[i]->GetComponent<tivra::RectTransform>()->anchoredPosition = s.from + (s.to - s.from) * e;
        pieces[i]->SetLocalScale(s.scaleFrom + (s.scaleTo - s.scaleFrom) * e);
        if (auto* group = pieces[i]->GetComponent<tivra::CanvasGroup>()) {
            group->alpha = s.alphaFrom + (s.alphaTo - s.alphaFrom) * e;
        }
    }
    if (tivra::Label* time = clock.time.TryGet()) {
        time->SetText(tivra::FormatDuration(clock.SecondsAt(t), "m\\:ss"));
    }
    if (tivra::SceneObject* bonus = clock.bonus.TryGet()) {
        // Springs up just after the clock stops, and stays until the loop starts again.
        const float local = std::clamp((t - clock.stops) / kBonusSeconds, 0.0f, 1.0f);
        bonus->SetLocalScale(t < clock.stops ? 0.0f : tivra::Evaluate(tivra::Ease::OutBack, local));
    }
}

void HelpClip::OnUpdate() {
    elapsed += tivra::Time::UnscaledDeltaTime();
    if (loop > 0 && elapsed >= loop) {
        // Keeps the overshoot so that the rhythm holds: with a loop of 3, 3.05 becomes 0.05. With
        // a loop of zero or less the clip plays once and rests in its last pose.
        elapsed = std::fmod(elapsed, loop);
    }
    Pose(elapsed);
}

void HelpVideo::ShowVideo(bool on) {
    playing = on;
    if (tivra::SceneObject* s = screen.TryGet()) {
        s->SetActive(on);
    }
    if (tivra::SceneObject* l = live.TryGet()) {
        l->SetActive(!on);
    }
}

void HelpVideo::OnEnable() {
    ShowVideo(false);
    TivProto::StreamingVideoPlayer* video = player.TryGet();
    // `wait` is also the state: above zero it counts down, at zero it waits for the player to be
    // ready, and below zero nothing is pending.
    wait = video && video->VideoFileNameSet() ? 0.1f : -1;
    if (wait >= 0) {
        video->Prepare();
    }
}

void HelpVideo::OnDisable() {
    wait = -1;
    if (TivProto::StreamingVideoPlayer* video = player.TryGet()) {
        video->StopPlaying();
    }
    ShowVideo(false);
}

void HelpVideo::OnUpdate() {
    if (wait < 0) {
        return;
    }
    // Stops at exactly zero, because a negative value would read as idle and the video would not
    // start while it is still loading.
    wait = std::max(0.0f, wait - tivra::Time::UnscaledDeltaTime());
    TivProto::StreamingVideoPlayer* video = player.TryGet();
    if (!video) {
        wait = -1;
        return;
    }
    if (wait <= 0 && video->IsReady()) {
        wait = -1;
        video->Play(true);
        ShowVideo(true);
    }
}

}  // namespace Tivra3PrimeSolitaireFreecell
