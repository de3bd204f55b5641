/*
 * Queues requests by kind and shows them as stacked banners in batches. RequestCallout only files
 * a request; OnUpdate later takes at most one a step, Enter fills that kind's banner and adds it
 * to the active list, and Animate scales the visible ones. The progress index walks the kinds
 * upward, so a kind it has passed waits for the next batch. Once the walk ends, the batch is held
 * for a while, then its banners are marked as leaving together and the walk starts again.
 */
#include "games/fieldgoal/ui/callout_mgr.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeFieldGoalKicker {

namespace {

// Vertical step between stacked banners; Enter multiplies it by the number already active.
constexpr float kRowHeight = 120;

// Words that need nothing from the request. Enter replaces the result for KickMade, PreStreak and
// Strike, whose words may carry numbers.
const char* FixedText(ECalloutType type) {
    switch (type) {
        case ECalloutType::CleanKick:
            return "CLEAN KICK!";
        case ECalloutType::DeadCenter:
            return "DEAD CENTER!";
        case ECalloutType::Doink:
            return "DOINK!";
        case ECalloutType::FreePoints:
            return "FREE POINTS!";
        case ECalloutType::PigeonExploded:
            return "BIRD DOWN!";
        case ECalloutType::ExtraKicks:
            return "EXTRA KICKS!";
        case ECalloutType::ExtraTime:
            return "EXTRA TIME!";
        case ECalloutType::ExtraStrikes:
            return "MISSES CLEARED!";
        case ECalloutType::SurvivalExtension:
            return "TIME EXTENDED!";
        default:
            return "";
    }
}

}  // namespace

// Kind 0 and values outside the enum are dropped here, which keeps the array indexing below and in
// Enter within bounds. Two requests of one kind queue in order, and the second shows a batch
// later.
void CalloutMgr::RequestCallout(CalloutRequest request) {
    const int type = int(request.announcement.callout);
    if (type <= 0 || type >= kKinds) {
        return;
    }
    pending[size_t(type)].push_back(std::move(request));
}

// Banners that are shrinking away do not count, as the active list is emptied when they start to
// leave.
bool CalloutMgr::Busy() const {
    if (!active.empty()) {
        return true;
    }
    for (const auto& queue : pending) {
        if (!queue.empty()) {
            return true;
        }
    }
    return false;
}

void CalloutMgr::Enter(const CalloutRequest& request) {
    const Announcement& a = request.announcement;
    CalloutBanner& banner = banners[size_t(a.callout)];
    tivra::SceneObject* holder = banner.holder.TryGet();
    tivra::Label* label = banner.text.TryGet();
    // With either part gone the request ends here: nothing joins the active list and onShown does
    // not run.
    if (!holder || !label) {
        return;
    }
    holder->SetActive(true);
    banner.age = 0;
    banner.leaving = false;
    if (auto* rect = holder->GetComponent<tivra::RectTransform>()) {
        // Relies on the banner not yet being in the active list: the first sits at 0, the third at
        // -240.
        rect->anchoredPosition = {0, -kRowHeight * float(active.size())};
    }
    std::string text = FixedText(a.callout);
    tivra::Color top = tivra::Color::White(), bottom = tivra::Color::Hex(0xffe082);
    switch (a.callout) {
        case ECalloutType::KickMade:
        case ECalloutType::Streak: {
            // Without tuning a default row stands in. Streak takes just the row's colours; its
            // text and sound are used for KickMade.
            const StreakData& row = tuning ? tuning->StreakRow(a.intensity) : StreakData{};
            if (a.callout == ECalloutType::KickMade) {
                text = tivra::Format(row.Text, a.shotYards, a.streakCount);
                if (!row.Sound.empty() && playSound) {
                    playSound(row.Sound);
                }
            }
            top = row.ColorA;
            bottom = row.ColorB;
            break;
        }
        case ECalloutType::PreStreak:
            text = tivra::Format("<size=40>x </size>{0} IN A ROW", a.intensity);
            break;
        case ECalloutType::Strike:
            text = mode == EGameMode::SuddenDeath ? "NO GOOD"
                                                  : tivra::Format("NO GOOD  <size=40>x </size>{0}", a.intensity);
            top = tivra::Color::Hex(0xffcdd2);
            bottom = tivra::Color::Hex(0xe53935);
            break;
        default:
            break;
    }
    label->SetText(text);
    label->effects.gradient = true;
    label->effects.gradientTop = top;
    label->effects.gradientBottom = bottom;
    active.push_back(int(a.callout));
    if (onShown) {
        onShown(request, banner);
    }
}

void CalloutMgr::Animate(float dt) {
    for (CalloutBanner& banner : banners) {
        tivra::SceneObject* holder = banner.holder.TryGet();
        if (!holder || !holder->ActiveSelf()) {
            continue;
        }
        banner.age += dt;
        // In with a pop, out with a shrink.
        const float pop = std::min(1.0f, banner.age / 0.18f);
        // Grows from 0.6 to 1 in 0.18 seconds with a sine bulge on the way: at 0.09 seconds it is
        // 0.6 + 0.2 + 0.12 = 0.92.
        float scale = 0.6f + 0.4f * pop + 0.12f * tivra::exact::Sin(std::min(1.0f, pop) * 3.14159f);
        if (banner.leaving) {
            scale = std::max(0.0f, 1 - banner.age / 0.2f);
            if (scale <= 0) {
                holder->SetActive(false);
                banner.leaving = false;
            }
        }
        holder->SetLocalScale(scale);
    }
}

void CalloutMgr::OnUpdate() {
    const double now = tivra::Time::UnscaledNow();
    // Runs before the step check below, so scaling goes on every frame and not just when a banner
    // is due.
    Animate(tivra::Time::UnscaledDeltaTime());
    // The interval is counted here and again when the time is set: a banner at 10.0 stores 10.1,
    // and the next step comes after 10.2.
    if (now <= nextCalloutTime + SecondsBetweenCallouts) {
        return;
    }
    nextCalloutTime = now + SecondsBetweenCallouts;
    if (calloutProgress == 0 && active.empty()) {
        for (CalloutBanner& b : banners) {
            // Leaving banners are spared so that Animate can finish their shrink.
            if (tivra::SceneObject* h = b.holder.TryGet(); h && !b.leaving) {
                h->SetActive(false);
            }
        }
    }
    for (int type = std::max(1, calloutProgress); type < kKinds; ++type) {
        auto& queue = pending[size_t(type)];
        if (queue.empty()) {
            continue;
        }
        CalloutRequest request = std::move(queue.front());
        queue.pop_front();
        Enter(request);
        if (request.announcement.callout == ECalloutType::KickMade) {
            // Drops one of the two intervals, so whatever follows a made kick comes after 0.1
            // seconds instead of 0.2.
            nextCalloutTime = now;
        }
        calloutProgress = type + 1;
        return;
    }
    // Parks the walk past the last kind, so requests arriving during the hold stay queued until
    // the batch has left.
    calloutProgress = kKinds;
    if (active.empty()) {
        wrapUpBatchTime = 0;
        calloutProgress = 0;
        return;
    }
    // Zero means that no hold is running; the deadline is set once, on the first step that finds
    // nothing more to show.
    if (wrapUpBatchTime == 0) {
        wrapUpBatchTime = now + SecondsToWrapUpBatch;
    } else if (now > wrapUpBatchTime) {
        for (int type : active) {
            banners[size_t(type)].leaving = true;
            // Age restarts because Animate measures the shrink from it; an old age would hide the
            // banner at once.
            banners[size_t(type)].age = 0;
        }
        active.clear();
        calloutProgress = 0;
        wrapUpBatchTime = 0;
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
