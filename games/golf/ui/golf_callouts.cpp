#include "games/golf/ui/golf_callouts.h"

#include <algorithm>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeGolf {

using tivra::Color;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::CalloutManager;
using Tivra3PrimeCommon::FlyoffManager;
using Tivra3PrimeCommon::FlyoffParameters;
using Tivra3PrimeCommon::FlyoffTuning;
using Tivra3PrimeCommon::FlyoffTuningLibrary;

EFlyoffType FlyoffTypeNamed(const std::string& name) {
    static const std::pair<const char*, EFlyoffType> kNames[] = {
        {"Generic", EFlyoffType::Generic},
        {"PointsFromRangeTarget", EFlyoffType::PointsFromRangeTarget},
        {"PointsFromCompletingHole", EFlyoffType::PointsFromCompletingHole},
        {"PointsFromDrive", EFlyoffType::PointsFromDrive},
        {"PointsFromOnGreen", EFlyoffType::PointsFromOnGreen},
        {"PointsFromChipInBonus", EFlyoffType::PointsFromChipInBonus},
        {"PointsFromTurbo", EFlyoffType::PointsFromTurbo},
    };
    for (const auto& [n, type] : kNames) {
        if (name == n) {
            return type;
        }
    }
    return EFlyoffType::_INVALID;
}

FlyoffTuningLibrary GolfFlyoffTuning() {
    FlyoffTuningLibrary library;
    library.ignored = EFlyoffType::_INVALID;
    // Every kind waits a moment where it was won, then arcs to the score: across first, up last.
    const auto flight = [](EFlyoffType type, float delay, float duration, const char* finish) {
        FlyoffTuning t;
        t.Type = type;
        t.MoveStartDelay = delay;
        t.Duration = duration;
        t.LingerTime = 0;
        t.MovementPattern = Tivra3PrimeCommon::EFlyoffMovementPattern::ToUIElement;
        t.LerpXCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
        t.LerpYCurve = tivra::AnimationCurve::Linear(0, 0, 1, 1);
        t.StartMovingSound = "flyoff_start";
        t.FinishSound = finish;
        return t;
    };
    library.Flyoffs = {
        flight(EFlyoffType::Generic, 0.3f, 0.55f, "flyoff_land"),
        flight(EFlyoffType::PointsFromRangeTarget, 0.3f, 0.55f, "flyoff_land"),
        flight(EFlyoffType::PointsFromCompletingHole, 0.45f, 0.7f, "flyoff_land_big"),
        flight(EFlyoffType::PointsFromDrive, 0.35f, 0.6f, "flyoff_land"),
        flight(EFlyoffType::PointsFromOnGreen, 0.35f, 0.6f, "flyoff_land"),
        flight(EFlyoffType::PointsFromChipInBonus, 0.45f, 0.7f, "flyoff_land_big"),
        flight(EFlyoffType::PointsFromTurbo, 0.5f, 0.8f, "flyoff_land_big"),
    };
    return library;
}

Vec2 GolfCallout::AttachPoint() const {
    const tivra::SceneObject* at = FlyoffAttachTransform.TryGet();
    const tivra::RectTransform* r = at ? at->GetComponent<tivra::RectTransform>() : nullptr;
    const tivra::Canvas* canvas = at ? at->GetComponentInParent<tivra::Canvas>() : nullptr;
    if (!r || !canvas) {
        return {0, 0};
    }
    const tivra::RectF rect = r->ScreenRect();
    const float scale = canvas->ScaleFactor();
    return {(rect.x + rect.width / 2) / scale, (rect.y + rect.height / 2) / scale};
}

namespace {

tivra::Ref<tivra::Label> Line(Ui parent, const char* name, Vec2 at, Vec2 size, float points, Color color) {
    Ui area = parent.Child(name);
    area.At({0.5f, 0.5f}, at, size);
    auto label = Tivra3PrimeCommon::TextLabel(area, "Label", "", points, color, tivra::TextAlign::Center);
    label->style.autoSize = true;
    label->style.minSize = 14;
    label->style.wrap = false;
    label->effects.outlineWidth = 3;
    label->effects.outlineColor = Color::Hex(0x10301a);
    return label;
}

// A banner: a pill of the course's greens with the main line over the points.
GolfCallout* Banner(Ui parent) {
    Ui root = parent.Child("Callout");
    root.At({0.5f, 0.5f}, {0, 0}, {470, 104});
    Ui plate = root.Child("Background");
    plate.Fill();
    plate.Box({.top = Color::Hex(0x2f7a3c), .bottom = Color::Hex(0x17471f), .radius = 30});
    auto* c = root.Object()->AddComponent<GolfCallout>();
    c->duration = GolfCallouts::kLifespan;
    c->popIn = 0.2f;
    c->fadeOut = 0.25f;
    c->rise = 12;
    c->Text = Line(root, "Text", {0, 18}, {440, 50}, 36, Color::White());
    c->Text2 = Line(root, "Text2", {0, -28}, {300, 38}, 30, Color::Hex(0xffd34d));
    c->FlyoffAttachTransform = tivra::Ref(&c->Text2->Owner());
    // The PN skin's coral trim, under the lines.
    Ui trim = root.Child("FX_PN");
    trim.Rect().Stretch(-6, -6, -6, -6);
    trim.Box({.top = Color::Hex(0x000000, 0),
              .bottom = Color::Hex(0x000000, 0),
              .radius = 36,
              .borderWidth = 4,
              .border = Color::Hex(0xff8a5c)})
        ->raycastTarget = false;
    trim.Object()->SetAsFirstSibling();
    trim.Object()->SetActive(false);
    c->FX_PN = tivra::Ref(trim.Object());
    // Its confetti: bright chips scattered about the pill.
    Ui burst = root.Child("FX_PN_Celebratation");
    burst.Fill();
    static constexpr struct {
        float x, y, size;
        uint32_t colour;
    } kChips[] = {{-250, 40, 16, 0xffd34d}, {-225, -46, 12, 0x4fd1c5}, {-150, 66, 10, 0xff6bd6},
                  {150, 68, 12, 0x7be07a},  {232, 44, 16, 0xff8a5c},   {250, -40, 12, 0xffd34d},
                  {-60, -70, 10, 0x4fd1c5}, {70, -72, 10, 0xff6bd6}};
    for (const auto& chip : kChips) {
        Ui piece = burst.Child("Chip");
        piece.At({0.5f, 0.5f}, {chip.x, chip.y}, {chip.size, chip.size});
        piece.Box({.top = Color::Hex(chip.colour), .bottom = Color::Hex(chip.colour), .radius = chip.size / 4})
            ->raycastTarget = false;
        piece.Object()->SetLocalRotation(tivra::AngleAxis(chip.x * 0.3f + chip.y, {0, 0, 1}));
    }
    burst.Object()->SetActive(false);
    c->FX_PN_Celebratation = tivra::Ref(burst.Object());
    return c;
}

// The top-corner tint of a main line from six hex digits; an unreadable one tints nothing.
Color Tint(const std::string& hex) {
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return Color::White();
    }
    return Color::Hex(uint32_t(std::stoul(hex, nullptr, 16)));
}

}  // namespace

GolfCallouts* GolfCallouts::Build(Ui canvas, std::function<Vec2()> scoreTarget) {
    Ui layer = canvas.Child("Callouts");
    layer.Fill();
    GolfCallouts* self = layer.Add<GolfCallouts>().Get();
    self->callouts = layer.Add<CalloutManager>();
    self->callouts->queueSpacing = kQueueSpacing;
    const auto root = [&](const char* name, float y) {
        Ui r = canvas.Child(name);
        r.At({0.5f, 0.5f}, {0, y}, {470, 104});
        return tivra::Ref<tivra::SceneObject>(r.Object());
    };
    self->lowerRoot = root("LowerRoot", 60);
    self->middleRoot = root("MiddleRoot", 180);
    // The upper callouts hang from the top, below the heads-up panel and the pause button at every shape.
    Ui upper = canvas.Child("UpperRoot");
    upper.At({0.5f, 1.0f}, {0, -290}, {470, 104});
    self->upperRoot = tivra::Ref<tivra::SceneObject>(upper.Object());
    Ui flyLayer = canvas.Child("Flyoffs");
    flyLayer.Fill();
    FlyoffManager* flyoffs = flyLayer.Add<FlyoffManager>().Get();
    flyoffs->library = GolfFlyoffTuning();
    // Spread-out starts: a quadrant each of four in turn, pushed apart from the last six.
    flyoffs->preferredDist = flyoffs->targetDist = 160;
    flyoffs->preferredRange = flyoffs->targetRange = {40, 100};
    flyoffs->adjustSpringCurve = tivra::AnimationCurve::Linear(0, 20, 100, 5);
    flyoffs->pointRangeMinMax = {100, 10000};
    flyoffs->fontSizeMinMax = {30, 44};
    flyoffs->outline = Color::Hex(0x10301a);
    flyoffs->scoreTarget = std::move(scoreTarget);
    self->flyoffs = tivra::Ref(flyoffs);
    return self;
}

GolfCallout* GolfCallouts::Show(const CalloutRequest& request) {
    CalloutManager* manager = callouts.TryGet();
    if (!manager) {
        return nullptr;
    }
    // The count of kinds and the no-kind mark are not banners.
    if (request.type == "_NUM" || request.type == "_INVALID") {
        tivra::Log::Error(tivra::Format("TriggerCallout failing - invalid callout type: {0}", request.type));
        return nullptr;
    }
    const tivra::Ref<tivra::SceneObject>& parent = request.layout == ECalloutLayout::Upper   ? upperRoot
                                                   : request.layout == ECalloutLayout::Lower ? lowerRoot
                                                                                             : middleRoot;
    auto* banner = static_cast<GolfCallout*>(manager->Spawn("Callout", Banner, parent.TryGet()));
    if (!banner) {
        return nullptr;
    }
    // A pooled banner shows for its request's time, or its own.
    banner->duration = request.lifespan > 0 ? request.lifespan : kLifespan;
    if (request.type == "SpeedGolf_Penalty") {
        penaltyBanner = tivra::Ref(banner);
    }
    if (tivra::Label* text = banner->Text.TryGet()) {
        text->SetText(request.text);
        const Color top = request.color.empty() ? Color::White() : Tint(request.color);
        text->effects.gradient = !request.color.empty();
        text->effects.gradientTop = top;
        text->effects.gradientBottom = Color::White();
    }
    if (tivra::SceneObject* trim = banner->FX_PN.TryGet()) {
        trim->SetActive(pnSkin);
    }
    if (tivra::SceneObject* burst = banner->FX_PN_Celebratation.TryGet()) {
        burst->SetActive(pnSkin && (request.type == "HitPerfect" || request.type == "BallHoled"));
    }
    if (tivra::Label* text2 = banner->Text2.TryGet()) {
        text2->SetText(request.points ? tivra::Format("{0}", *request.points) : "");
    }
    if (request.points) {
        Pending p{.banner = tivra::Ref(banner),
                  .lastAttach = banner->AttachPoint(),
                  .points = *request.points,
                  .type = FlyoffTypeNamed(request.flyoffType),
                  .left = request.delay};
        if (p.type == EFlyoffType::_INVALID) {
            p.type = EFlyoffType::Generic;
        }
        if (p.left <= 0) {
            Fly(p);
        } else {
            pending.push_back(std::move(p));
        }
    }
    return banner;
}

void GolfCallouts::Fly(Pending& p) {
    GolfCallout* banner = p.banner.TryGet();
    if (banner) {
        p.lastAttach = banner->AttachPoint();
        // The number leaves the banner.
        if (tivra::Label* text2 = banner->Text2.TryGet()) {
            text2->SetText("");
        }
    }
    const int points = p.points;
    FlyoffManager* manager = flyoffs.TryGet();
    if (!manager) {
        landed += points;
        if (addPoints) {
            addPoints(points);
        }
        return;
    }
    ++flying;
    flyingPoints += points;
    tivra::Ref<GolfCallouts> self(this);
    manager->TriggerFlyoff({.Type = p.type,
                            .StartPosition = p.lastAttach,
                            .CustomStartPosition =
                                [banner = p.banner, at = p.lastAttach] {
                                    const GolfCallout* live = banner.TryGet();
                                    return live && live->Owner().ActiveInHierarchy() ? live->AttachPoint() : at;
                                },
                            .Str = tivra::Format("{0}", points),
                            .Scalar = float(points),
                            .FontShrink = 0.7f,
                            .OnFinish =
                                [self, points] {
                                    if (GolfCallouts* s = self.TryGet()) {
                                        --s->flying;
                                        s->flyingPoints -= points;
                                        s->landed += points;
                                        if (s->addPoints) {
                                            s->addPoints(points);
                                        }
                                    }
                                }});
}

void GolfCallouts::UpdatePenalty(const std::string& text, bool served) {
    GolfCallout* banner = penaltyBanner.TryGet();
    if (!banner || banner->Complete()) {
        return;
    }
    if (tivra::Label* label = banner->Text.TryGet()) {
        label->SetText(text);
    }
    if (served) {
        banner->Finish();
        penaltyBanner = {};
    }
}

GolfCallout* GolfCallouts::UpdateLive(const LiveCalloutUpdate& update) {
    tivra::Ref<GolfCallout>& slot = liveBanners[update.type];
    GolfCallout* banner = slot.TryGet();
    if (banner && banner->Complete()) {
        banner = nullptr;
    }
    if (!banner) {
        if (update.settled && update.linger <= 0) {
            slot = {};
            return nullptr;
        }
        banner = Show({update.type, update.layout, update.text, std::nullopt, "", 0, "", 0});
        if (!banner) {
            return nullptr;
        }
        banner->duration = 0;  // up until the ball settles
        slot = tivra::Ref(banner);
    }
    if (tivra::Label* text2 = banner->Text2.TryGet()) {
        text2->SetText(update.line);
    }
    if (update.settled) {
        if (update.linger > 0) {
            banner->duration = banner->Elapsed() + update.linger;
        } else {
            banner->Finish();
        }
        slot = {};
    }
    return banner;
}

void GolfCallouts::Request(const CalloutRequest& request) {
    CalloutManager* manager = callouts.TryGet();
    if (!manager) {
        Show(request);
        return;
    }
    queuedPoints += request.points.value_or(0);
    manager->Queue([self = tivra::Ref(this), request] {
        if (GolfCallouts* s = self.TryGet()) {
            s->queuedPoints -= request.points.value_or(0);
            s->Show(request);
        }
    });
}

void GolfCallouts::EndGame(EGameMode mode) {
    // Banners still waiting their turn show now, so that their points go the way of the others.
    if (CalloutManager* manager = callouts.TryGet()) {
        manager->FlushQueue();
    }
    if (mode != EGameMode::TurboDrive) {
        if (CalloutManager* manager = callouts.TryGet()) {
            manager->Clear();
        }
    }
    if (mode != EGameMode::TurboDrive && mode != EGameMode::TurboPutt) {
        // The flights stop without landing, but the score shown still takes their points, so that it never
        // disagrees with the score the match hands over.
        const int dropped = PointsInFlight();
        pending.clear();
        if (FlyoffManager* manager = flyoffs.TryGet()) {
            manager->AbortAllFlyoffs(false);
        }
        flying = 0;
        flyingPoints = 0;
        if (dropped != 0 && addPoints) {
            addPoints(dropped);
        }
    }
}

int GolfCallouts::PointsInFlight() const {
    int points = flyingPoints + queuedPoints;
    for (const Pending& p : pending) {
        points += p.points;
    }
    return points;
}

void GolfCallouts::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    for (size_t i = 0; i < pending.size();) {
        pending[i].left -= dt;
        if (pending[i].left > 0) {
            ++i;
            continue;
        }
        Pending p = std::move(pending[i]);
        pending.erase(pending.begin() + std::ptrdiff_t(i));
        Fly(p);
    }
}

}  // namespace Tivra3PrimeGolf
