/*
 * Turns the state of a round into texts, colours and flags for the hole panels, and drives the
 * wind arrow and the turbo result card. The HolePanels functions work from their arguments alone
 * and serve the other classes. WindIndicatorPanel only tells its caller when the pin distance
 * needs drawing again, while WindIndicatorRig reads the wind and camera at each late update to
 * turn and tint the arrow and run its light bands. For the card, TurboComplete makes a TurboResult
 * and Show writes it into the labels that Build created.
 */
#include "games/golf/ui/hole_panels.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <stdexcept>

#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"
#include "games/golf/course/art_tuning.h"
#include "games/golf/physics/shot_tester.h"
#include "games/golf/presentation/flag_view.h"

namespace Tivra3PrimeGolf {

ChoppedTime HolePanels::ChopUpTimeTaken(float totalSeconds) {
    ChoppedTime t;
    // The sign is split off first so that floor works on the magnitude: -75.5 gives sign -1, 1
    // minute, 15 seconds and 50 hundredths, where flooring it directly would give -2 minutes. Zero
    // counts as positive.
    t.sign = totalSeconds >= 0 ? 1.0f : -1.0f;
    const float a = t.sign * totalSeconds;
    t.minutes = std::floor(a / 60);
    const float r = a - t.minutes * 60;
    t.seconds = std::floor(r);
    t.hundredths = std::floor((r - t.seconds) * 100);
    t.minutes = std::trunc(t.minutes);
    t.seconds = std::trunc(t.seconds);
    t.hundredths = std::trunc(t.hundredths);
    return t;
}

std::string HolePanels::SpeedClockText(float parTimeError) {
    // The cap of 5999 seconds is 99:59, so minutes never need a third digit; NaN and infinities
    // read as zero.
    const float s = std::isfinite(parTimeError) ? std::clamp(parTimeError, -5999.0f, 5999.0f) : 0.0f;
    const ChoppedTime t = ChopUpTimeTaken(s);
    return tivra::Format("<mspace=25>{0}{1:0}<mspace=10>:<mspace=25>{2:00}<mspace=10>.<mspace=36>{3:00}<size=75%>s",
                         std::string(1, t.sign > 0 ? '+' : '-'), t.minutes, t.seconds, t.hundredths);
}

tivra::Color HolePanels::SpeedClockColor(float s) {
    // Exactly 5 is still yellow, and exactly -5 is already green.
    if (s > 5) {
        return tivra::Color(1, 0, 0, 1);
    }
    if (s > -5) {
        return tivra::Color(1, 0.92156863f, 0.015686275f, 1);
    }
    return tivra::Color(0, 1, 0, 1);
}

int HolePanels::StrokeAllowance(EGameMode mode, int puttingGreenCount, int par) {
    switch (mode) {
        case EGameMode::PuttingGreen:
            return puttingGreenCount;
        case EGameMode::DailyPutt:
            return 1;
        default:
            return par;
    }
}

std::string HolePanels::ShowCloseness(int inches) {
    if (inches < 1) {
        return "HOLED";
    }
    return tivra::Format(
        "<mspace=40>{0,2}</mspace><space=10><size=65%><voffset=0.5em>ft</size></voffset><space=10>{1,2}<space=10>"
        "<size=65%><voffset=0.5em>in</size></voffset>",
        inches / 12, inches % 12);
}

void HolePanels::PuttingDistance(float metres, int& feet, int& inches) {
    const float m = std::isfinite(metres) ? std::clamp(metres, 0.0f, 10000.0f) : 0.0f;
    // Rounding the total before splitting it keeps inches within 0 to 11: 71.6 inches becomes 72,
    // which is 6 feet 0, never 5 feet 12.
    const int d = int(std::nearbyint(m * kInchesPerMetre));
    feet = d / 12;
    inches = d % 12;
}

bool HolePanels::ShowsDistanceToPin(int gameState, EGameMode mode) {
    return gameState >= 13 && gameState <= 19 && mode != EGameMode::TurboPutt;
}

HolePanels::TurboResult HolePanels::TurboComplete(BallMoment::EState finalState, float closenessMetres, int pointsBase,
                                                  int pointsNeg, int pointsTotal) {
    using S = BallMoment::EState;
    TurboResult r;
    const std::string open = "<space=5><size=80%>", close = "</size>";
    if (finalState == S::Holed) {
        r.closenessLong = "HOLED";
        // With no distance to report, the card hides its base and closeness rows; the scores are
        // still filled in below and the total still shows.
        r.rowsShown = false;
    } else if (finalState == S::OOB_Tree || finalState == S::OOB_Terrain) {
        r.closenessLong = "OUT OF BOUNDS";
        r.rowsShown = false;
    } else if (finalState == S::OOB_Water) {
        r.closenessLong = "WATER HAZARD";
        r.rowsShown = false;
    } else {
        const float m = std::isfinite(closenessMetres) ? std::clamp(closenessMetres, 0.0f, 100000.0f) : 0.0f;
        // Rounded up, so a miss above zero counts as at least one inch. 15 inches gives 1ft 3in in
        // the long text and 15in in the short one; 24 gives just 2ft, as the inch part is added
        // only when it isn't zero.
        const int i = int(std::ceil(m * kInchesPerMetre));
        if (i > 11) {
            r.closenessLong = tivra::Format("{0}{1}ft{2}", i / 12, open, close);
        }
        if (i % 12 > 0) {
            r.closenessLong += (r.closenessLong.empty() ? "" : " ") + tivra::Format("{0}{1}in{2}", i % 12, open, close);
        }
        r.closenessShort = tivra::Format("{0:N0}{1}in{2}", i, open, close);
    }
    r.baseScore = GolfGlobals::GenerateMSpaceNumberString(pointsBase, "38", "2");
    r.closenessScore = GolfGlobals::GenerateMSpaceNumberString(pointsNeg, "38", "2");
    r.totalScore = GolfGlobals::GenerateMSpaceNumberString(pointsTotal, "38", "2");
    return r;
}

// A space tag becomes a blank inside a cspace tag with the same value, and both odd colour forms
// become a color tag with an equals sign. The rewritten tags match none of the three patterns, so
// passing a text through twice changes nothing more.
std::string HolePanels::ForDisplay(const std::string& text) {
    static const std::regex kSpaceTag("<space=([^>]*)>");
    static const std::regex kBareColourTag("<#([0-9A-Fa-f]{6,8})>");
    // The ramps' colour helper writes its tags with a blank for the equals sign ("<color #2F8F3A>").
    static const std::regex kSpacedColourTag("<color #([0-9A-Fa-f]{6,8})>");
    const std::string spaced = std::regex_replace(text, kSpaceTag, "<cspace=$1> </cspace>");
    return std::regex_replace(std::regex_replace(spaced, kBareColourTag, "<color=#$1>"), kSpacedColourTag,
                              "<color=#$1>");
}

// Returns true only on the change into pin-distance mode: outside turbo putt, going from state 12
// to 13 gives true and 13 to 14 false. States 0, 1 and 20 to 25 leave the mode as it was.
bool WindIndicatorPanel::OnGameControllerStateChanged(int state, EGameMode mode) {
    if (state < 0 || state > 25) {
        throw std::out_of_range("state");
    }
    if (state >= 2 && state <= 12) {
        inDistanceToPinMode = false;
    } else if (state >= 13 && state <= 19) {
        const bool toPin = HolePanels::ShowsDistanceToPin(state, mode);
        const bool turned = toPin && !inDistanceToPinMode;
        inDistanceToPinMode = toPin;
        return turned;
    }
    return false;
}

bool WindIndicatorPanel::OnBeginShot(float metresToPin) {
    if (!inDistanceToPinMode) {
        return false;
    }
    int feet = 0, inches = 0;
    HolePanels::PuttingDistance(metresToPin, feet, inches);
    // True goes back only when the reading differs in whole inches from the last one reported.
    if (feet == puttClosenessFeetLast && inches == puttClosenessInchesLast) {
        return false;
    }
    puttClosenessFeetLast = feet;
    puttClosenessInchesLast = inches;
    return true;
}

float WindIndicatorRig::Angle(Vec3 wind, Vec3 cameraForward, Vec3 cameraRight) {
    // A zero vector has no direction to normalise, so near-calm wind leaves the arrow pointing
    // straight up.
    if (Length(wind) * HolePanels::kMphPerMetrePerSecond < 0.05f) {
        return 0;
    }
    const Vec3 d = Normalized(wind);
    // Measured from the camera's forward towards its right: wind blowing to the right gives a
    // quarter turn, wind blowing straight away gives 0.
    return tivra::exact::Atan2(Dot(d, cameraRight), Dot(d, cameraForward));
}

tivra::Color WindIndicatorRig::GetWindColor(float windMag) {
    return FlagView::GetWindColor(windMag, GameArt().clrWindEffect);
}

int WindIndicatorRig::BandPlaces(float offset, float speed, std::array<float, kLightBands>& places) {
    // The speed sets how many bands fit along the arrow. Speed 2 and offset 0.5 give a repeat of
    // 3, so bands sit at about 0.17, 0.5 and 0.83, and one that would fall at 1.17 is dropped.
    const float repeat = std::isfinite(speed) ? std::max(speed, 0.0f) + 1 : 1.0f;
    // Only the fraction counts, and floor makes it positive for negative offsets too: -0.25
    // becomes 0.75.
    const float phase = std::isfinite(offset) ? offset - std::floor(offset) : 0.0f;
    int n = 0;
    for (int k = 0; k < kLightBands; ++k) {
        const float at = (float(k) + phase) / repeat;
        if (at < 1) {
            places[size_t(n++)] = at;
        }
    }
    return n;
}

void WindIndicatorRig::OnWindChanged(Vec3 wind) {
    const float mph = Length(wind) * HolePanels::kMphPerMetrePerSecond;
    // Written as a negated test so that NaN counts as no wind.
    inNoWind = !(mph >= NoWindSpeedThreshMph);
    scrollSpeed = std::isfinite(mph) ? ScrollSpeed(mph) : ScrollSpeed(0);
}

void WindIndicatorRig::ScrollLight() {
    std::array<float, kLightBands> places{};
    int shown = 0;
    if (!inNoWind) {
        // Moves by a fixed share per call, not by elapsed time, and stands still in no wind, when
        // shown stays 0 and the bands are switched off.
        currentScrollOffset += scrollSpeed / 30;
        shown = BandPlaces(LightOffset(currentScrollOffset), scrollSpeed, places);
    }
    // The arrow's triangle, tail to tip, in the rotator's space: each band as wide as the triangle where it lies.
    constexpr float kTail = -11, kTip = 12, kBase = 24;
    for (int i = 0; i < kLightBands; ++i) {
        tivra::RectTransform* band = lightBands[size_t(i)].TryGet();
        if (!band) {
            continue;
        }
        const bool on = i < shown;
        band->Owner().SetActive(on);
        if (on) {
            const float y = places[size_t(i)];
            // A band halfway along sits at 0.5 and is 12 wide; towards the tip the width stops
            // shrinking at 2.
            band->anchoredPosition = {0, kTail + (kTip - kTail) * y};
            band->sizeDelta = {std::max(kBase * (1 - y), 2.0f), 3};
        }
    }
}

void WindIndicatorRig::OnLateUpdate() {
    GWorld* w = world.TryGet();
    const GameController* c = w ? w->controller.get() : nullptr;
    const tivra::Camera* cam = camera.TryGet();
    tivra::SceneObject* r = rotator.TryGet();
    if (!c || !cam || !r) {
        return;
    }
    // An unset windSeen counts as a change, so the scroll speed is set before ScrollLight first
    // uses it.
    if (!windSeen || *windSeen != c->Wind()) {
        windSeen = c->Wind();
        OnWindChanged(c->Wind());
    }
    ScrollLight();
    // The camera can turn while the wind holds, so the angle is worked out at every update and not
    // just on a wind change.
    const tivra::Quat q = cam->Owner().Rotation();
    const float angle = Angle(c->Wind(), q * Vec3(0, 0, 1), q * Vec3(1, 0, 0));
    // Clockwise on screen is a negative turn about the screen's z.
    r->SetLocalRotation(glm::angleAxis(-angle, Vec3(0, 0, 1)));
    if (tivra::Label* l = arrow.TryGet()) {
        const float m = Length(c->Wind());
        tivra::Color color = GetWindColor(m);
        // The colour lookup takes metres per second, while this threshold is in mph; wind below it
        // dims the arrow to 0.35.
        color.a = m * HolePanels::kMphPerMetrePerSecond < NoWindSpeedThreshMph ? 0.35f : 1.0f;
        l->style.color = color;
    }
}

TurboEndScreen* TurboEndScreen::Build(tivra::Ui canvas) {
    tivra::Ui card = canvas.Child("TurboEndScreen");
    card.At({0.5f, 0.5f}, {0, 120}, {440, 300});
    card.Box(tivra::BoxLook{.top = tivra::Color::Hex(0x2e7a3e, 0.96f),
                            .bottom = tivra::Color::Hex(0x174d24, 0.96f),
                            .radius = 28,
                            .borderWidth = 3,
                            .border = tivra::Color::Hex(0xd8f2c8, 0.8f),
                            .shadow = true});
    auto* screen = card.Object()->AddComponent<TurboEndScreen>();
    screen->root = tivra::Ref(card.Object());
    auto line = [&](const std::string& name, float y, float height, float size) {
        tivra::Ui spot = card.Child(name);
        spot.At({0.5f, 1}, {0, y}, {400, height});
        return Tivra3PrimeCommon::TextLabel(spot, "Label", "", size, tivra::Color::White(), tivra::TextAlign::Center);
    };
    screen->closenessLong = line("ClosenessLong", -50, 64, 46);
    // Puts a caption on the left and a value on the right, 160 and 230 wide within 400 so they
    // cannot overlap, and hands the value label back through the reference. Text shrinks, down to
    // 12, instead of wrapping.
    auto row = [&](const std::string& name, float y, const std::string& caption,
                   tivra::Ref<tivra::Label>& value) -> tivra::SceneObject* {
        tivra::Ui spot = card.Child(name);
        spot.At({0.5f, 1}, {0, y}, {400, 44});
        tivra::Ui left = spot.Child("Caption");
        left.At({0, 0.5f}, {0, 0}, {160, 44});
        left.Rect().pivot = {0, 0.5f};
        auto captionLabel = Tivra3PrimeCommon::TextLabel(left, "Label", caption, 24, tivra::Color::Hex(0xd8f2c8),
                                                         tivra::TextAlign::Left);
        captionLabel->style.wrap = false;
        captionLabel->style.autoSize = true;
        captionLabel->style.minSize = 12;
        tivra::Ui right = spot.Child("Value");
        right.At({1, 0.5f}, {0, 0}, {230, 44});
        right.Rect().pivot = {1, 0.5f};
        value = Tivra3PrimeCommon::TextLabel(right, "Label", "", 28, tivra::Color::White(), tivra::TextAlign::Right);
        value->style.wrap = false;
        value->style.autoSize = true;
        value->style.minSize = 12;
        return spot.Object();
    };
    screen->baseRow = tivra::Ref(row("BaseRow", -112, "BASE", screen->baseScore));
    screen->closenessRow = tivra::Ref(row("ClosenessRow", -160, "", screen->closenessScore));
    // This row's caption is built empty and Show writes the short distance there. It is found by
    // the object names used in row, so those names and this lookup must change together.
    if (tivra::SceneObject* caption = screen->closenessRow->FindDeep("Caption")) {
        screen->closenessShort = tivra::Ref(caption->FindDeep("Label")->GetComponent<tivra::Label>());
    }
    tivra::Label* total = nullptr;
    // The total row's object is not kept, as Show never hides that row.
    row("TotalRow", -226, "TOTAL", screen->totalScore);
    total = screen->totalScore.TryGet();
    if (total) {
        total->style.size = 36;
    }
    card.Object()->SetActive(false);
    return screen;
}

void TurboEndScreen::Show(const HolePanels::TurboResult& r) {
    auto say = [](const tivra::Ref<tivra::Label>& label, const std::string& text) {
        if (tivra::Label* l = label.TryGet()) {
            l->SetText(HolePanels::ForDisplay(text));
        }
    };
    if (tivra::SceneObject* o = root.TryGet()) {
        o->SetActive(true);
    }
    say(closenessLong, r.closenessLong);
    // While the rows are hidden the caption keeps its old text, which is replaced before they next
    // appear.
    if (r.rowsShown) {
        say(closenessShort, r.closenessShort);
    }
    for (const auto& rowObject : {baseRow, closenessRow}) {
        if (tivra::SceneObject* o = rowObject.TryGet()) {
            o->SetActive(r.rowsShown);
        }
    }
    say(baseScore, r.baseScore);
    say(closenessScore, r.closenessScore);
    say(totalScore, r.totalScore);
}

bool TurboEndScreen::Shown() const {
    const tivra::SceneObject* o = root.TryGet();
    // Tells of the card's own flag only; an inactive parent is not noticed.
    return o && o->ActiveSelf();
}

}  // namespace Tivra3PrimeGolf
