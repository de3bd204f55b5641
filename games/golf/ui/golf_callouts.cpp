/*
 * Turns callout requests into pooled banners and sends the points they carry to the score as
 * flying numbers. `Request` puts a callout in the manager's queue, and when its turn comes the
 * queued call runs `Show`, which spawns the banner, fills it in and either flies its points at
 * once or leaves them in `pending` for `OnUpdate` to count down. `Fly` hands the number to the
 * fly-off manager, whose finish callback adds the points to the score. On the way the points move
 * from `queuedPoints` to `pending` to `flyingPoints`, and `PointsInFlight` sums the three, so a
 * step that takes points out of one must put them in the next. `EndGame` cuts this path short, by
 * mode.
 */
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

// Compares the whole name, case included, against a short table. "_NUM" and "_INVALID" aren't in
// the table, so they come back as `_INVALID` like an unknown name or an empty one; `Show` then
// flies such points as `Generic`.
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
    // No flight below is made for `_INVALID`, so a caller has to settle on a real kind before it
    // triggers a fly-off, as `Show` does.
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
    // The hole, the chip-in and the turbo points wait and fly longer than the rest and land with
    // the bigger sound: 0.45 s and 0.7 s for a completed hole against 0.3 s and 0.55 s for a range
    // target.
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

// Finds the canvas by walking up from the attach object, then divides the rect's centre on the
// screen by the canvas's scale. A rect at x 300, 200 wide, at scale 2 gives (300 + 100) / 2 = 200.
// Without a rect or a canvas the answer is the corner, (0, 0).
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

// One centred line of a banner, left empty for `Show` to fill. Text too long for the area shrinks
// from `points` towards 14 instead of wrapping, since the pill has room for just one row here.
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

// A banner's look: its pill's colours and rim, its points' colour, and its size.
struct BannerLook {
    // The defaults are the plain green banner. Types that `LookOf` leaves alone wear it, and so do
    // the templates that `Validate` fills in.
    uint32_t top = 0x2f7a3c, bottom = 0x17471f;
    // Because 0 stands for no rim, a pure black rim can't be asked for.
    uint32_t rim = 0;  // 0: none
    uint32_t points = 0xffd34d;
    Vec2 size{470, 104};
};

// A banner: a pill of the look's colours with the main line over the points.
GolfCallout* Banner(Ui parent, const BannerLook& look) {
    // Sets up what stays the same for a type. The banner is pooled and comes back with its last
    // values, so whatever differs between requests (texts, tint, duration, skin parts) must be
    // written again by `Show` on each use.
    Ui root = parent.Child("Callout");
    root.At({0.5f, 0.5f}, {0, 0}, look.size);
    Ui plate = root.Child("Background");
    plate.Fill();
    plate.Box({.top = Color::Hex(look.top),
               .bottom = Color::Hex(look.bottom),
               .radius = 30,
               .borderWidth = look.rim ? 3.0f : 0.0f,
               .border = Color::Hex(look.rim ? look.rim : 0xffffff)});
    auto* c = root.Object()->AddComponent<GolfCallout>();
    c->duration = GolfCallouts::kLifespan;
    c->popIn = 0.2f;
    c->fadeOut = 0.25f;
    c->rise = 12;
    // Text sizes and offsets are drawn up for the plain pill's height of 104 and scale with the
    // look's. The holed ball's 124 gives about 1.19, so its main line goes from 36 to about 43
    // points and sits 21 above the centre instead of 18.
    const float grow = look.size.y / 104;
    c->Text = Line(root, "Text", {0, 18 * grow}, {look.size.x - 30, 50 * grow}, 36 * grow, Color::White());
    c->Text2 = Line(root, "Text2", {0, -28 * grow}, {300, 38 * grow}, 30 * grow, Color::Hex(look.points));
    // The points leave from the second line, so `AttachPoint` gives that line's centre and not the
    // banner's.
    c->FlyoffAttachTransform = tivra::Ref(&c->Text2->Owner());
    // The PN skin's coral trim, under the lines.
    Ui trim = root.Child("FX_PN");
    // The ring reaches 6 past the pill on each side, and its radius of 36 is the pill's 30 plus
    // those 6, which keeps the corners parallel. It takes no raycasts, being decoration.
    trim.Rect().Stretch(-6, -6, -6, -6);
    trim.Box({.top = Color::Hex(0x000000, 0),
              .bottom = Color::Hex(0x000000, 0),
              .radius = 36,
              .borderWidth = 4,
              .border = Color::Hex(0xff8a5c)})
        ->raycastTarget = false;
    trim.Object()->SetAsFirstSibling();
    // Hidden until `Show` sets it from `pnSkin`, which it does on each use, so a change of skin
    // reaches pooled banners too.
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
        // The turn comes from the chip's own place, so the scatter looks random yet is the same on
        // each banner: the first chip gets -250 * 0.3 + 40 = -35.
        piece.Object()->SetLocalRotation(tivra::AngleAxis(chip.x * 0.3f + chip.y, {0, 0, 1}));
    }
    burst.Object()->SetActive(false);
    c->FX_PN_Celebratation = tivra::Ref(burst.Object());
    return c;
}

// Indexed by the type's value, with `_NUM` at 34 and `_INVALID` at 35, so the order must match the
// enumeration exactly. A type added there needs its name at the same place here, or the later
// names shift. The names also serve as the banners' pool keys and as the strings that requests
// carry.
const char* const kCalloutTypeNames[] = {"ShotOnDirt",
                                         "ShotOnRough",
                                         "ShotOnLightRough",
                                         "ShotOnFairway",
                                         "ShotOnGreen",
                                         "ShotOnSandBunker",
                                         "ShotOnWater",
                                         "ShotOutOfBounds",
                                         "TargetCollected",
                                         "HitPerfect",
                                         "HitStraight",
                                         "HitFade",
                                         "HitDraw",
                                         "HitPull",
                                         "HitPush",
                                         "HitHook",
                                         "HitSlice",
                                         "HitPullHook",
                                         "HitPushSlice",
                                         "ScoreDriveCarry",
                                         "ScoreOnGreen",
                                         "BallHoled",
                                         "DriveOntoFairway",
                                         "EarlyOn",
                                         "TimedOut",
                                         "WalkOff",
                                         "ShotOnPath",
                                         "SpeedGolf_Penalty",
                                         "PuttingGreen_Start",
                                         "PuttingGreen_Putt",
                                         "PuttingGreen_Score",
                                         "PuttingGreen_Holed",
                                         "ScoreChipInBonus",
                                         "TurboDrive",
                                         "_NUM",
                                         "_INVALID"};

// Each type's look, by its value.
BannerLook LookOf(ECalloutType type) {
    using T = ECalloutType;
    BannerLook look;
    // Recolours the pill for the ground and gives it a cream rim; the points' colour and the size
    // keep their defaults.
    const auto lie = [&look](uint32_t top, uint32_t bottom) {
        look.top = top;
        look.bottom = bottom;
        look.rim = 0xf4f1de;
    };
    switch (type) {
        case T::ShotOnDirt:
            lie(0x8a6a44, 0x553d22);
            break;
        case T::ShotOnRough:
            lie(0x3d6b2a, 0x1f3d14);
            break;
        case T::ShotOnLightRough:
            lie(0x5a8c34, 0x2f5619);
            break;
        case T::ShotOnFairway:
            lie(0x4caa48, 0x23702a);
            break;
        case T::ShotOnGreen:
            lie(0x63c46a, 0x2c8a3c);
            break;
        case T::ShotOnSandBunker:
            lie(0xc9a76a, 0x8c6c38);
            break;
        case T::ShotOnWater:
            lie(0x2f7fc4, 0x174a80);
            break;
        case T::ShotOutOfBounds:
            lie(0xc4493a, 0x7f2118);
            break;
        case T::ShotOnPath:
            lie(0x8c8f93, 0x4f5256);
            break;
        case T::HitPerfect:
            look.top = 0xf2b33a;
            look.bottom = 0xb06d12;
            look.rim = 0xfff1a6;
            look.points = 0xffffff;
            break;
        case T::TargetCollected:
        case T::ScoreDriveCarry:
        case T::ScoreOnGreen:
        case T::DriveOntoFairway:
        case T::EarlyOn:
        case T::PuttingGreen_Score:
        case T::ScoreChipInBonus:
        case T::TurboDrive:
            // These keep the plain green pill and differ from it by the gold rim alone.
            look.rim = 0xffd34d;
            break;
        case T::BallHoled:
        case T::PuttingGreen_Holed:
            look.top = 0xf2b33a;
            look.bottom = 0xb06d12;
            look.rim = 0xfff1a6;
            look.points = 0xffffff;
            // The one look with a size of its own; `Banner` scales the text to its height.
            look.size = {500, 124};
            break;
        case T::TimedOut:
        case T::WalkOff:
        case T::SpeedGolf_Penalty:
            look.top = 0xc4493a;
            look.bottom = 0x7f2118;
            look.rim = 0xffc2b5;
            look.points = 0xffffff;
            break;
        // The hits other than the perfect one, and the putting green's start and putt, stay plain.
        default:
            break;
    }
    return look;
}

// The top-corner tint of a main line from six hex digits; an unreadable one tints nothing.
Color Tint(const std::string& hex) {
    // Checked before parsing because `std::stoul` throws on text without digits and would accept a
    // sign or a "0x" prefix. Six digits always fit in 32 bits. "ff8000" becomes 0xff8000, while
    // "#ff8000" has seven characters and gives white.
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return Color::White();
    }
    return Color::Hex(uint32_t(std::stoul(hex, nullptr, 16)));
}

}  // namespace

const char* CalloutTypeName(ECalloutType type) {
    const int i = int(type);
    // Both ends are tested because an integer cast to the enumeration can hold any value, and the
    // table ends at `_INVALID`.
    return i >= 0 && i <= int(ECalloutType::_INVALID) ? kCalloutTypeNames[i] : "_INVALID";
}

ECalloutType CalloutTypeNamed(const std::string& name) {
    // The search takes in the two marks at the end as well, so the name "_NUM" yields `_NUM`,
    // which is no banner; callers must still test the result against `_NUM`, as `Show` does.
    for (int i = 0; i <= int(ECalloutType::_INVALID); ++i) {
        if (name == kCalloutTypeNames[i]) {
            return ECalloutType(i);
        }
    }
    return ECalloutType::_INVALID;
}

CalloutTuningLibrary CalloutTuningLibrary::Make() {
    CalloutTuningLibrary library;
    // Pushing in order of value is what puts entry i at type i, the rule `GetTuning` indexes by.
    // Each template holds its own copy of the look, as it runs long after this loop has ended.
    for (int i = 0; i < int(ECalloutType::_NUM); ++i) {
        const BannerLook look = LookOf(ECalloutType(i));
        library.CalloutTunings.push_back(
            {kCalloutTypeNames[i], ECalloutType(i),
             [look](Ui parent) -> Tivra3PrimeCommon::Callout* { return Banner(parent, look); }});
    }
    return library;
}

void CalloutTuningLibrary::Validate() {
    // Extra entries are cut and absent ones added without a template. A library of 30 grows to 34,
    // and its last four get the plain banner rather than the look `LookOf` would give them.
    CalloutTunings.resize(size_t(ECalloutType::_NUM));
    for (size_t i = 0; i < CalloutTunings.size(); ++i) {
        CalloutTuning& t = CalloutTunings[i];
        // The place decides, not what the entry said before: one that stood at the wrong index
        // keeps its template but takes the type and the name of the slot it is in.
        t.Type = ECalloutType(i);
        t.Name = kCalloutTypeNames[i];
        if (!t.Prefab) {
            t.Prefab = [](Ui parent) -> Tivra3PrimeCommon::Callout* { return Banner(parent, BannerLook{}); };
        }
    }
}

const CalloutTuning& CalloutTuningLibrary::GetTuning(ECalloutType type) const {
    // A negative value wraps to a huge index, so `at` throws for it too. `Show` tests the range
    // first and doesn't rely on the exception.
    return CalloutTunings.at(size_t(type));
}

tivra::SceneObject* FlyoffPnTrim(tivra::SceneObject& flyoff) {
    // Looking for the ring first keeps a reused fly-off from gathering a second one. The ring is
    // returned as it stands; the caller switches it on or off at each dressing. Its radius of 29
    // is half its height of 58, which makes the ends half circles.
    if (tivra::SceneObject* found = flyoff.FindDeep("FX_PN")) {
        return found;
    }
    Ui trim = Ui(&flyoff).Child("FX_PN");
    trim.At({0.5f, 0.5f}, {0, 0}, {150, 58});
    // A ring only: the number shows through it whichever draws first.
    trim.Box({.top = Color::Hex(0x000000, 0),
              .bottom = Color::Hex(0x000000, 0),
              .radius = 29,
              .borderWidth = 4,
              .border = Color::Hex(0xff8a5c)})
        ->raycastTarget = false;
    trim.Object()->SetAsFirstSibling();
    return trim.Object();
}

// Puts this component and the banner manager on one layer and the fly-off manager on another.
// `addPoints` isn't set here: until the owner sets it, points that arrive are counted in `landed`
// and go no further.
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
    // The two roots are 120 apart and a plain banner is 104 high, so banners at rest on both leave
    // a gap of 16.
    self->lowerRoot = root("LowerRoot", 60);
    self->middleRoot = root("MiddleRoot", 180);
    // The upper callouts hang from the top, below the heads-up panel and the pause button at every shape.
    Ui upper = canvas.Child("UpperRoot");
    // Anchored to the top edge, so it keeps its 290 from there whatever the canvas's height, while
    // the other two keep their distance from the centre.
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
    // In the PN skin a number in flight wears the banners' coral trim, a ring about it.
    flyoffs->dressFlyoff = [owner = tivra::Ref(self)](tivra::SceneObject& flyoff) {
        // The skin is read when a fly-off is dressed, so a change of `pnSkin` shows from the next
        // one on. The reference is tested because the callback belongs to the other manager and
        // may outlast this component.
        const GolfCallouts* s = owner.TryGet();
        FlyoffPnTrim(flyoff)->SetActive(s && s->pnSkin);
    };
    self->flyoffs = tivra::Ref(flyoffs);
    return self;
}

// Spawns the banner for the request and rewrites all that an earlier use may have left on it. Null
// means that no banner was shown and that the request's points entered no count.
GolfCallout* GolfCallouts::Show(const CalloutRequest& request) {
    CalloutManager* manager = callouts.TryGet();
    if (!manager) {
        return nullptr;
    }
    // The count of kinds, the no-kind mark and a name the enumeration lacks are not banners.
    const ECalloutType type = CalloutTypeNamed(request.type);
    // The second test covers a library that was replaced or cut short and not yet validated, for
    // which `GetTuning` would throw.
    if (int(type) >= int(ECalloutType::_NUM) || size_t(type) >= library.CalloutTunings.size()) {
        tivra::Log::Error(tivra::Format("TriggerCallout failing - invalid callout type: {0}", request.type));
        return nullptr;
    }
    const tivra::Ref<tivra::SceneObject>& parent = request.layout == ECalloutLayout::Upper   ? upperRoot
                                                   : request.layout == ECalloutLayout::Lower ? lowerRoot
                                                                                             : middleRoot;
    const CalloutTuning& tuning = library.GetTuning(type);
    // The cast holds because the templates from `Make` and `Validate` all build through `Banner`.
    // A template put in by hand must return a `GolfCallout` as well.
    auto* banner = static_cast<GolfCallout*>(manager->Spawn(tuning.Name, tuning.Prefab, parent.TryGet()));
    if (!banner) {
        return nullptr;
    }
    // A pooled banner shows for its request's time, or its own.
    banner->duration = request.lifespan > 0 ? request.lifespan : kLifespan;
    // Kept so that `UpdatePenalty` can find the banner to count down; a newer penalty takes the
    // place of the one before.
    if (request.type == "SpeedGolf_Penalty") {
        penaltyBanner = tivra::Ref(banner);
    }
    if (tivra::Label* text = banner->Text.TryGet()) {
        text->SetText(request.text);
        const Color top = request.color.empty() ? Color::White() : Tint(request.color);
        // Written either way, so that a pooled banner loses the tint of its last request when this
        // one has no colour. With a colour, the line fades from it at the top to white at the
        // bottom.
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
        // Tests whether points were given, not whether they are more than zero: a request with 0
        // points shows "0" and flies it, and one without points leaves the line empty.
        text2->SetText(request.points ? tivra::Format("{0}", *request.points) : "");
    }
    if (request.points) {
        // The attach point is noted now, so that the number still has a place to start from if the
        // banner is gone by the time its delay has run out.
        Pending p{.banner = tivra::Ref(banner),
                  .lastAttach = banner->AttachPoint(),
                  .points = *request.points,
                  .type = FlyoffTypeNamed(request.flyoffType),
                  .left = request.delay};
        if (p.type == EFlyoffType::_INVALID) {
            p.type = EFlyoffType::Generic;
        }
        // With no delay the points skip `pending` altogether; otherwise `OnUpdate` counts `left`
        // down and calls `Fly`.
        if (p.left <= 0) {
            Fly(p);
        } else {
            pending.push_back(std::move(p));
        }
    }
    return banner;
}

// Launches one number. `p` must already be out of `pending`, or `PointsInFlight` would count its
// points twice; `Show` passes an entry it never stored and `OnUpdate` one it has just removed.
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
        // Without a fly-off manager the points arrive at once, so the score still gains them.
        landed += points;
        if (addPoints) {
            addPoints(points);
        }
        return;
    }
    // Counted before the trigger, so that the finish callback finds them there to take off however
    // soon it runs.
    ++flying;
    flyingPoints += points;
    tivra::Ref<GolfCallouts> self(this);
    manager->TriggerFlyoff({.Type = p.type,
                            .StartPosition = p.lastAttach,
                            .CustomStartPosition =
                                [banner = p.banner, at = p.lastAttach] {
                                    // While the banner is up the start follows it, rise included;
                                    // once it is gone or inactive, the point noted at launch
                                    // stands in.
                                    const GolfCallout* live = banner.TryGet();
                                    return live && live->Owner().ActiveInHierarchy() ? live->AttachPoint() : at;
                                },
                            .Str = tivra::Format("{0}", points),
                            .Scalar = float(points),
                            .FontShrink = 0.7f,
                            .OnFinish =
                                [self, points] {
                                    // The flight may end after this component is gone, hence the
                                    // test. Otherwise the points pass from `flyingPoints` to
                                    // `landed` and to the score in one step.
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
    // A countdown that ticks on after its banner has run out changes nothing, which also keeps the
    // text from landing on a banner that has finished.
    if (!banner || banner->Complete()) {
        return;
    }
    if (tivra::Label* label = banner->Text.TryGet()) {
        label->SetText(text);
    }
    if (served) {
        banner->Finish();
        // Forgotten once served, since the pool may hand the same banner to another request that a
        // late update must not overwrite.
        penaltyBanner = {};
    }
}

GolfCallout* GolfCallouts::UpdateLive(const LiveCalloutUpdate& update) {
    // One slot a type, made empty on first use. The reference stays good through the `Show` below,
    // as that doesn't touch the map.
    tivra::Ref<GolfCallout>& slot = liveBanners[update.type];
    GolfCallout* banner = slot.TryGet();
    // A finished banner counts as none, so a further step shows a fresh one.
    if (banner && banner->Complete()) {
        banner = nullptr;
    }
    if (!banner) {
        // The ball has already settled and nothing is to linger, so a new banner would go as soon
        // as it came.
        if (update.settled && update.linger <= 0) {
            slot = {};
            return nullptr;
        }
        // Shown directly and not through `Request`, so that it keeps step with the ball instead of
        // waiting its turn. It carries no points: its second line is plain text and nothing flies
        // from it.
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
            // The duration runs from when the banner appeared, so the time already spent is added:
            // settling at 4.2 s with a linger of 1.5 s ends it at 5.7 s.
            banner->duration = banner->Elapsed() + update.linger;
        } else {
            banner->Finish();
        }
        // Let go even while it lingers, so that the next ball's first step gets a banner of its
        // own instead of changing this one.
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
    // Counted while the banner waits, so that `PointsInFlight` covers it, and before queueing, so
    // that the count is there whenever the call runs. The request is copied into the call because
    // the caller's may be gone by then.
    queuedPoints += request.points.value_or(0);
    manager->Queue([self = tivra::Ref(this), request] {
        if (GolfCallouts* s = self.TryGet()) {
            // Taken off just before `Show`, which enters the same points as pending or flying;
            // left on, they would count twice.
            s->queuedPoints -= request.points.value_or(0);
            s->Show(request);
        }
    });
}

// Ends the match in up to three steps. Turbo drive just brings out the waiting banners, turbo putt
// also clears the banners but lets its points fly, and the other modes stop the flights as well
// and pay their points at once.
void GolfCallouts::EndGame(EGameMode mode) {
    // Banners still waiting their turn show now, so that their points go the way of the others.
    if (CalloutManager* manager = callouts.TryGet()) {
        // Has to come before the sum below: it turns queued points into pending or flying ones,
        // which brings `queuedPoints` down without a reset here.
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
        // Reset by hand, as the stopped flights don't land and so never take their points off. The
        // sum was read beforehand: 200 pending and 300 flying reach the score as a single 500.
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
    // The index stands still after a removal, because the next entry has slid into its place. A
    // delay of 0.25 s at 0.1 s a frame leaves 0.15, 0.05, then -0.05, and flies on the third
    // update.
    for (size_t i = 0; i < pending.size();) {
        pending[i].left -= dt;
        if (pending[i].left > 0) {
            ++i;
            continue;
        }
        // Moved out and erased before `Fly`, which may call `addPoints`: code run from there can
        // show another callout and grow `pending`, and a reference into the vector would then
        // dangle.
        Pending p = std::move(pending[i]);
        pending.erase(pending.begin() + std::ptrdiff_t(i));
        Fly(p);
    }
}

}  // namespace Tivra3PrimeGolf
