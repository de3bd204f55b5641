/*
 * Fills a net with pictures of what was found and lets them fall into place, either after a wait
 * or at once on a skip. Setup has to run before OnShow, because it builds the slots in
 * `objectsToDrop` that the later steps animate. OnShow starts ReleaseNet, which waits and then
 * calls Anim_Drop; that starts a falling tween and a timed Land for each slot. Skip goes through
 * the same Anim_Drop and then finishes the tweens, with `dropped` keeping the fall from starting
 * twice.
 */
#include "games/hiddenobject/ui/outro_panel.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/common/art/art_library.h"
#include "games/hiddenobject/world/groups.h"

namespace Tivra3PrimeHiddenObject {

using tivra::Vec2;

namespace {

// Slow at both ends and clamped, so values outside 0 to 1 hold at the ends. At 0.25 it gives about
// 0.16, at 0.5 exactly 0.5.
float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// How high above its resting place a picture waits in the net before it falls.
constexpr float kFallHeight = 420;

}  // namespace

std::vector<std::string> UIOutroPanel::NetPictures(const GoalList& goals,
                                                   const std::vector<std::pair<std::string, int>>& treasures,
                                                   bool withTreasures) {
    // A plain list searched in order, not a map, so that pictures keep the order in which their
    // goals first appear.
    std::vector<std::pair<std::string, int>> totals;
    for (const GoalPtr& g : goals) {
        if (!g || g->CompletedCount < 1) {
            continue;
        }
        auto it =
            std::find_if(totals.begin(), totals.end(), [&](const auto& t) { return t.first == g->GoalInfo.Sprite; });
        if (it == totals.end()) {
            totals.push_back({g->GoalInfo.Sprite, g->CompletedCount});
        } else {
            it->second += g->CompletedCount;
        }
    }
    int largest = 0;
    for (const auto& t : totals) {
        largest = std::max(largest, t.second);
    }
    std::vector<std::string> pictures;
    // One pass for each find of the most-found picture. With A found twice and B once, pass 1 adds
    // A and B and pass 2 adds A alone: A, B, A. With nothing found `largest` is 0 and no pass
    // runs.
    for (int r = 1; r <= largest; ++r) {
        for (const auto& t : totals) {
            if (t.second >= r) {
                pictures.push_back(t.first);
            }
        }
    }
    if (withTreasures) {
        for (const auto& [sprite, count] : treasures) {
            for (int i = 0; i < count; ++i) {
                pictures.push_back(sprite);
            }
        }
    }
    return pictures;
}

void UIOutroPanel::Setup(const UIOutroPanelDM& data) {
    for (size_t i = 0; i < 2; ++i) {
        if (tivra::SceneObject* web = i < webSidePanels.size() ? webSidePanels[i].TryGet() : nullptr) {
            web->SetActive(false);
        }
        if (tivra::SceneObject* porthole = i < portholes.size() ? portholes[i].TryGet() : nullptr) {
            porthole->SetActive(true);
        }
    }
    // The skip flag, `dropped` and the old slots are cleared before the early return below, so
    // nothing from an earlier showing is left even when there is no net.
    isSkipped.SetValue(false);
    dropped = false;
    objectsToDrop.clear();
    tivra::SceneObject* net = dropTransform.TryGet();
    if (!net) {
        return;
    }
    // Goes from the last child to the first, so the indexes still to come hold whether or not a
    // destroyed child leaves the list at once.
    for (size_t i = net->ChildCount(); i > 0; --i) {
        tivra::Destroy(net->Child(i - 1));
    }
    const std::vector<std::string> pictures = NetPictures(data.Goals, data.Treasures, spawnTreasures);
    tivra::Ui n(net);
    // Pictures past kSlots are left out, which cuts from the end of the list: the treasures go
    // first, then the later finds.
    for (int i = 0; i < int(pictures.size()) && i < kSlots; ++i) {
        // Six to a row, 66 apart and centred: slot 0 rests at (-165, -160), slot 5 at (165, -160),
        // and slot 7 at (-99, -94) in the second row. Kept in `objectsToDrop`, the resting place
        // is what the fall and the bubbles aim at later.
        tivra::Ui slot = n.Child("Found");
        // The catch gathers in the net's belly, row on row from the bottom; each waits above its place.
        const Vec2 rest{(float(i % 6) - 2.5f) * 66, -160 + float(i / 6) * 66};
        slot.At({0.5f, 0.5f}, rest + Vec2(0, kFallHeight), {60, 60});
        slot.Picture(Tivra3PrimeCommon::ArtLibrary::Ui(pictures[size_t(i)]), "Picture")->preserveAspect = true;
        objectsToDrop.push_back({tivra::Ref(slot.Object()), rest});
    }
}

void UIOutroPanel::OnShow() {
    // The shade comes over the reef and the panel grows in.
    if (auto* shade = Owner().GetComponent<tivra::Image>()) {
        const float alpha = 0.6f;
        shade->color.a = 0;
        tivra::TweenProgress(&Owner(), 0.3f, [shade, alpha](float t) { shade->color.a = alpha * Ease(t); });
    }
    if (tivra::SceneObject* panel = Owner().Find("Panel")) {
        panel->SetLocalScale(0.8f);
        tivra::ScaleTo(panel, {1, 1, 1}, 0.3f).SetEase(tivra::Ease::OutBack);
    }
    // An empty net is still released when `showEmptyNet` is set, for the sake of its sound.
    if (showEmptyNet || !objectsToDrop.empty()) {
        Start(ReleaseNet());
    }
}

tivra::Routine UIOutroPanel::ReleaseNet() {
    co_await CommonCoroutines::Wait(waitBeforeNet, isSkipped, nullptr);
    // After a skip the pictures have already been dropped by Skip, so only the sound is left to
    // play.
    if (!isSkipped.Value()) {
        Anim_Drop();
    }
    // The net lets go even when it holds nothing: the empty net sounds all the same.
    if (audioSO && audioConfig) {
        audioSO->Play(audioConfig->OutroNetRelease);
    }
}

void UIOutroPanel::Anim_Drop() {
    // Both the timed release and a skip come here; whichever is second finds the fall already
    // begun.
    if (dropped) {
        return;
    }
    dropped = true;
    for (size_t i = 0; i < objectsToDrop.size(); ++i) {
        tivra::SceneObject* s = objectsToDrop[i].first.TryGet();
        if (!s) {
            continue;
        }
        const Vec2 rest = objectsToDrop[i].second;
        // Each falls for about a second, tipping to one side and back as it goes.
        const float fall = dropDuration + tivra::UnseededRandom::Range(-dropVariation, dropVariation);
        const float tip = tivra::UnseededRandom::Range(-dropRotation, dropRotation);
        tivra::RectTransform* rt = s->GetComponent<tivra::RectTransform>();
        // `lean` rises to 1 at the middle of the fall and goes back to 0, so each picture reaches
        // its full tip halfway and comes to rest upright.
        tivra::TweenProgress(s, fall, [rt, rest, s, tip](float t) {
            if (rt) {
                rt->anchoredPosition = rest + Vec2(0, kFallHeight * (1 - Ease(t)));
            }
            const float lean = t < 0.5f ? Ease(2 * t) : 1 - Ease(2 * t - 1);
            s->SetLocalRotation(tivra::AngleAxis(tip * lean, {0, 0, 1}));
        });
        // At three quarters of the fall Ease gives about 0.84, which leaves the picture some 66
        // units, one row, above its place. The landing is set for then, not for the slow last
        // part. The index is captured by value, since the loop has moved on by the time it is
        // used.
        Start(CommonCoroutines::Wait(0.75f * fall, isSkipped, [this, i] { Land(i); }));
    }
}

void UIOutroPanel::Land(size_t slot) {
    // Landings close together sound once.
    if (audioSO && audioConfig) {
        audioSO->CoollableSound2DEvent.Raise(audioConfig->OutroObjectLands, 0);
    }
    tivra::SceneObject* net = dropTransform.TryGet();
    // Checked after the sound, so a landing is heard even with the bubbles turned off.
    if (!spawnBubbles || !net || slot >= objectsToDrop.size()) {
        return;
    }
    // A few bubbles rise from where it lands.
    const Vec2 rest = objectsToDrop[slot].second;
    for (int b = 0; b < 3; ++b) {
        tivra::Ui bubble = tivra::Ui(net).Child("LandingBubble");
        // Mixes the sizes 10, 15 and 20 without chance: slot 0 gets 10, 20 and 15 from left to
        // right, and the next slot starts one size up.
        const float size = 10 + float((int(slot) + b * 2) % 3) * 5;
        const Vec2 from = rest + Vec2(float(b - 1) * 16, 10);
        bubble.At({0.5f, 0.5f}, from, {size, size});
        tivra::Image* image = bubble.Picture(Tivra3PrimeCommon::ArtLibrary::Ui("fx_bubble"), "Bubble").TryGet();
        image->raycastTarget = false;
        tivra::SceneObject* o = bubble.Object();
        tivra::RectTransform* rt = o->GetComponent<tivra::RectTransform>();
        // The three start 16 apart and spread as they rise, by -8, 0 and 8 sideways and by 50, 64
        // and 78 upwards.
        const float rise = 50 + float(b) * 14, drift = float(b - 1) * 8;
        // Each bubble fades as it climbs and is destroyed at the end, so landings don't pile up
        // children in the net.
        tivra::TweenProgress(o, 0.9f, [rt, image, from, rise, drift](float t) {
            if (rt) {
                rt->anchoredPosition = from + Vec2(drift * t, rise * Ease(t));
            }
            image->color.a = 1 - t;
        }).OnComplete([o] { tivra::Destroy(o); });
    }
}

void UIOutroPanel::Skip() {
    isSkipped.SetValue(true);
    if (objectsToDrop.empty()) {
        return;
    }
    // Has to come before the loop below: on a skip during the wait no fall has started yet, and
    // there would be no tweens to finish.
    Anim_Drop();
    // Every picture to its resting place at once.
    for (auto& [slot, rest] : objectsToDrop) {
        if (tivra::SceneObject* s = slot.TryGet()) {
            tivra::KillTweens(s, true);
        }
    }
}

// Here the tweens are stopped where they are, not finished. The shade's fade runs on the owner, so
// that is stopped as well, and ending the routines drops a release or landings still waiting.
void UIOutroPanel::OnHide() {
    for (auto& [slot, rest] : objectsToDrop) {
        if (tivra::SceneObject* s = slot.TryGet()) {
            tivra::KillTweens(s);
        }
    }
    tivra::KillTweens(&Owner());
    StopAllRoutines();
}

}  // namespace Tivra3PrimeHiddenObject
