// The callouts' banners, the time bonus's fly-off and the short and long messages.

#include "games/fieldgoal/ui/fieldgoal_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/fieldgoal/ui/callout_mgr.h"
#include "games/fieldgoal/ui/hud.h"
#include "games/fieldgoal/ui/powerup_btn.h"
#include "games/fieldgoal/ui/shot_hud.h"
#include "games/fieldgoal/world/game_controller.h"
#include "games/fieldgoal/world/wind_display.h"

namespace Tivra3PrimeFieldGoalKicker {

using tivra::Vec2;

// With a callout manager present, the landed callback travels inside the request and comes back
// through BannerShown, which ties it to the points' fly-off. The early return matters: landed has
// been moved from by then, so the base class may only receive it when no manager took it.
void FieldGoalScreens::Announce(const Announcement& announcement, std::function<void(int)> landed) {
    if (CalloutMgr* c = callouts.TryGet()) {
        c->RequestCallout({announcement, std::move(landed)});
        return;
    }
    Presentation::Announce(announcement, std::move(landed));
}

// Starts the fly-offs a banner carries, each from the banner's centre plus one of its attach
// offsets. Targets are handed over as functions, so the place is worked out when asked for, and a
// fixed canvas point stands in if these screens are gone by then.
void FieldGoalScreens::BannerShown(const CalloutRequest& request, const CalloutBanner& banner) {
    const Announcement& a = request.announcement;
    const Vec2 centre = CanvasPointOf(tivra::Ref(banner.holder->GetComponent<tivra::RectTransform>()));
    tivra::Ref<FieldGoalScreens> self(this);
    auto toScore = [self] {
        const FieldGoalScreens* s = self.TryGet();
        return s ? s->CanvasPointOf(s->scoreTarget) : Vec2(400, 1100);
    };
    // Each fly-off holds its own copy of landed, since the request may not outlive the flight.
    // With amounts of 300 and 50 the callback runs twice, as landed(300) and landed(50). An
    // _INVALID type starts nothing and calls nothing.
    auto points = [&](EFlyoffType type, int value, Vec2 at) {
        if (type == EFlyoffType::_INVALID) {
            return;
        }
        std::function<void(int)> landed = request.landed;
        Fly(int(type), centre + at, toScore, tivra::Format("{0}", value), float(value), [landed, value] {
            if (landed) {
                landed(value);
            }
        });
    };
    // A single amount leaves from the main attach point; two amounts use the tertiary and
    // secondary points so that they don't start on top of each other.
    if (a.secondaryFlyoff == EFlyoffType::_INVALID) {
        points(a.flyoff, a.value, banner.attach);
    } else {
        points(a.flyoff, a.value, banner.tertiaryAttach);
        points(a.secondaryFlyoff, a.secondaryValue, banner.secondaryAttach);
    }
    if (a.timeFlyoff != EFlyoffType::_INVALID) {
        auto toClock = [self] {
            const FieldGoalScreens* s = self.TryGet();
            return s ? s->CanvasPointOf(s->timeTarget) : Vec2(100, 1100);
        };
        // The label drops the fraction while the full amount is passed on: 2.7 seconds reads "2s".
        // No callback is given, so landed hears of points only.
        Fly(int(a.timeFlyoff), centre + banner.attach, toClock, tivra::Format("{0}s", int(std::floor(a.seconds))),
            a.seconds, nullptr);
    }
}

void FieldGoalScreens::FlyTimeBonus(int bonus, std::function<void(int)> landed) {
    tivra::Ref<FieldGoalScreens> self(this);
    Fly(
        int(EFlyoffType::TimeBonus), CanvasPointOf(timeFlyoffOrigin),
        [self] {
            const FieldGoalScreens* s = self.TryGet();
            return s ? s->CanvasPointOf(s->scoreTarget) : Vec2(400, 1100);
        },
        tivra::Format("{0}", bonus), float(bonus),
        [landed, bonus] {
            if (landed) {
                landed(bonus);
            }
        });
}

// Long and quick messages share one label and one set of timers, so a new message replaces the one
// showing and restarts its age from zero.
void FieldGoalScreens::DisplayMessageLong(const std::string& text, float size) {
    if (tivra::Label* l = message.TryGet()) {
        l->SetText(text);
        messageSize = size;
        messageAge = 0;
        messageLife = 1.8f;
        quickMessage = false;
        l->Owner().SetActive(true);
    }
}

void FieldGoalScreens::DisplayMessageQuick(const std::string& text) {
    if (tivra::Label* l = message.TryGet()) {
        l->SetText(text);
        messageSize = 1.5f;
        messageAge = 0;
        messageLife = 0.7f;
        quickMessage = true;
        l->Owner().SetActive(true);
    }
}

void FieldGoalScreens::ClearMessage() {
    // Setting the age to the full life marks the message as run out, even when there is no label
    // to hide.
    messageAge = messageLife;
    if (tivra::Label* l = message.TryGet()) {
        l->Owner().SetActive(false);
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
