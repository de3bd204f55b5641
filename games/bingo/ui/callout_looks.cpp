// The looks of the callouts: a grade's word over its points, a moment's big word, a power-up won with its icon,
// and the freeze with the bar of its time left.
#include <string>
#include <type_traits>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/bingo/ui/callouts.h"
#include "games/bingo/ui/screen_style.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ui;
using namespace Style;

namespace {

// The top and bottom colours of a word's vertical gradient; Paint writes them over the colours the
// label was built with.
struct Shade {
    Color top, bottom;
};

// Gold for the best, green for good, cream for the plain ones, orange for late, red for what costs points.
Shade GradeShade(ECalloutType type) {
    // A missed skip is red too, since GetSkipCallout turns it into MissDaub. Types without a case
    // of their own, such as the okay grades, take the white to lilac of the default.
    switch (type) {
        case ECalloutType::PerfectDaub:
        case ECalloutType::FastSkip:
            return {Color::Hex(0xfff3b0), kGoldDeep};
        case ECalloutType::GoodDaub:
            return {Color::Hex(0xd9ffe4), Color::Hex(0x22c55e)};
        case ECalloutType::LateDaub:
        case ECalloutType::SlowSkip:
            return {Color::Hex(0xffe2b8), Color::Hex(0xf08a24)};
        case ECalloutType::MissDaub:
        case ECalloutType::WrongDaub:
            return {Color::Hex(0xffd0d6), Color::Hex(0xe11d48)};
        default:
            return {Color::White(), Color::Hex(0xd8c9ff)};
    }
}

// Places an empty label `at` units from the parent's middle; Callout::Initialize fills in the text
// later. With wrapping off and auto size on, a long word gets smaller, down to 15 points, instead
// of breaking onto a second line.
tivra::Ref<tivra::Label> Word(Ui parent, const char* name, tivra::Vec2 at, tivra::Vec2 size, float points) {
    Ui area = parent.Child(name);
    area.At({0.5f, 0.5f}, at, size);
    auto label = Tivra3PrimeCommon::BigNumber(area, "Label", "", points, Color::Hex(0xfff3b0), kGoldDeep,
                                              tivra::TextAlign::Center);
    label->style.autoSize = true;
    label->style.minSize = 15;
    label->style.wrap = false;
    label->effects.outlineWidth = 3;
    label->effects.outlineColor = kInk;
    return label;
}

// Callers hand over the result of TryGet directly, so a null label is accepted and left alone.
void Paint(tivra::Label* label, Shade shade) {
    if (label) {
        label->effects.gradient = true;
        label->effects.gradientTop = shade.top;
        label->effects.gradientBottom = shade.bottom;
    }
}

Callout* Grade(Ui parent) {
    Ui root = parent.Child("Grade");
    root.Size({360, 100});
    auto* c = root.Object()->AddComponent<Callout>();
    c->_text = Word(root, "Text", {0, 16}, {360, 58}, 46);
    c->_text2 = Word(root, "Points", {0, -38}, {220, 40}, 32);
    // The points have a group of their own so that HideText2 can blank them while the grade's word
    // stays up; the group of the whole callout is added later by CalloutManager::Take.
    auto* fade = c->_text2->Owner().AddComponent<tivra::CanvasGroup>();
    c->text2Group = tivra::Ref(fade);
    c->FlyoffAttachTransform = tivra::Ref(&c->_text2->Owner());
    // Initialize runs this at the end of each set-up, so a grade reused from the pool for another
    // type changes its colours along with its words.
    c->restyle = [](Callout& callout) {
        const Shade shade = GradeShade(callout.Type());
        Paint(callout._text.TryGet(), shade);
        // The sign decides the colour of the points: "-50" is painted like a wrong daub, "100" in
        // gold.
        const bool cost = !callout.Spec().Params.Text2.empty() && callout.Spec().Params.Text2[0] == '-';
        Paint(callout._text2.TryGet(),
              cost ? GradeShade(ECalloutType::WrongDaub) : Shade{Color::Hex(0xfff3b0), kGoldDeep});
    };
    return c;
}

// Has no restyle, so its word keeps the gold given by Word whatever the type. It has no group for
// the second line either, which makes HideText2 do nothing here.
Callout* Moment(Ui parent) {
    Ui root = parent.Child("Word");
    root.Size({500, 130});
    auto* c = root.Object()->AddComponent<Callout>();
    c->_text = Word(root, "Text", {0, 18}, {500, 66}, 52);
    c->_text2 = Word(root, "Text2", {0, -38}, {420, 34}, 26);
    Paint(c->_text2.TryGet(), {kCream, Color::Hex(0xd8c9ff)});
    c->FlyoffAttachTransform = tivra::Ref(&c->_text2->Owner());
    return c;
}

// A big word over its points, with a count on a gold coin at its shoulder once it is more than one.
template <typename Kind>
Kind* BigWord(Ui parent, const char* name) {
    // The same look serves two kinds: a BuenaCallout, which counts its lines and points as more
    // join, and a plain Callout, which shows just the texts of its spec.
    Ui root = parent.Child(name);
    root.Size({500, 150});
    auto* c = root.Object()->AddComponent<Kind>();
    c->_text = Word(root, "Text", {0, 24}, {460, 80}, 64);
    Paint(c->_text.TryGet(), {Color::Hex(0xfff3b0), kGoldDeep});
    c->_text2 = Word(root, "Text2", {0, -42}, {360, 44}, 36);
    Paint(c->_text2.TryGet(), {kCream, Color::Hex(0xffd54a)});
    // The template keyword is required because the type of c depends on Kind; without it the
    // compiler would read the following bracket as a less-than sign.
    auto* fade = c->_text2->Owner().template AddComponent<tivra::CanvasGroup>();
    c->text2Group = tivra::Ref(fade);
    c->FlyoffAttachTransform = tivra::Ref(&c->_text2->Owner());
    Ui coin = root.Child("Lines");
    // Hung from the top right corner, 34 in and 22 down. The radius of 36 below is half of the 72
    // side, which makes the box a circle.
    coin.At({1, 1}, {-34, -22}, {72, 72});
    Box(coin, {.top = kGold,
               .bottom = kGoldDeep,
               .radius = 36,
               .borderWidth = 3,
               .border = Color(1, 1, 1, 0.85f),
               .shadow = true,
               .gloss = 0.25f});
    c->_text3 = Word(coin, "Count", {0, 0}, {64, 44}, 30);
    Paint(c->_text3.TryGet(), {Color::White(), kCream});
    // The holder is the coin and not the label, so the disc and its number appear and vanish
    // together.
    c->_text3Holder = tivra::Ref(coin.Object());
    // Off until there is a count: Initialize turns it on for a non-empty Text3, and
    // BuenaCallout::ShowCounts for more than one line.
    coin.Object()->SetActive(false);
    return c;
}

// A plate with an icon in a colour, a ring of it round the plate, and its words beside it.
template <typename Kind>
Kind* Badge(Ui parent, const char* name) {
    // Children are made from back to front: the backing, the ring, then the plate over the ring.
    // The ring is 100 across and the plate 88, so 6 units of the ring show all round.
    Ui root = parent.Child(name);
    root.Size({440, 112});
    auto* c = root.Object()->AddComponent<Kind>();
    Ui back = root.Child("Back");
    back.Rect().Stretch();
    Box(back, {.top = Color::Hex(0x2c1f57),
               .bottom = Color::Hex(0x160d33),
               .radius = 24,
               .borderWidth = 3,
               .border = kGold,
               .shadow = true});
    Ui glow = root.Child("Glow");
    glow.At({0, 0.5f}, {62, 0}, {100, 100});
    tivra::RoundedBox* ring =
        Box(glow,
            {.top = Color(0, 0, 0, 0), .bottom = Color(0, 0, 0, 0), .radius = 50, .borderWidth = 4, .border = kGold})
            .Get();
    Ui circle = root.Child("Plate");
    circle.At({0, 0.5f}, {62, 0}, {88, 88});
    // This gold is a placeholder, as Initialize repaints the plate from the spec's colour; a won
    // power-up then paints it once more on spawning if its tuning is found.
    c->plate = Box(circle, {.top = kGold,
                            .bottom = kGoldDeep,
                            .radius = 44,
                            .borderWidth = 3,
                            .border = Color(1, 1, 1, 0.8f),
                            .gloss = 0.25f});
    Ui pic = circle.Child("Icon");
    // Anchors at 16% and 84% leave the icon 68% of the plate's 88 units, close to 60, centred in
    // the circle.
    Anchor(pic.Object(), {0.16f, 0.16f}, {0.84f, 0.84f});
    c->icon = pic.Add<tivra::Image>();
    c->icon->preserveAspect = true;
    c->icon->raycastTarget = false;
    c->_text = Word(root, "Text", {54, 16}, {300, 50}, 36);
    c->_text2 = Word(root, "Text2", {54, -26}, {300, 30}, 20);
    Paint(c->_text2.TryGet(), {kCream, Color::Hex(0xd8c9ff)});
    c->FlyoffAttachTransform = tivra::Ref(circle.Object());
    // The callout recolours these parts through names of its own, which refer to the same icon,
    // plate and words the base class fills. The branch is dropped when compiling for another Kind,
    // so these members need not exist there.
    if constexpr (std::is_same_v<Kind, PowerUpUnlockedCallout>) {
        c->_powerUpSprite = c->icon;
        c->_BgSprite = c->plate;
        c->_GlowSprite = tivra::Ref(ring);
        c->TextColor1 = c->_text;
        c->TextColor2 = c->_text2;
    } else {
        glow.Object()->SetActive(false);
    }
    if constexpr (std::is_same_v<Kind, TimeFreezeCallout>) {
        Ui track = root.Child("Track");
        track.At({0.5f, 0}, {40, 12}, {300, 10});
        Box(track, {.top = Color(0, 0, 0, 0.5f), .bottom = Color(0, 0, 0, 0.35f), .radius = 5});
        Ui fill = track.Child("Bar");
        fill.Rect().Stretch();
        // With the pivot on the left edge, TimeFreezeCallout::OnTick can shrink the bar by its x
        // scale alone and it empties towards the left: a scale of 0.25 leaves the first 75 of the
        // 300 units.
        fill.Rect().pivot = {0, 0.5f};
        Box(fill, {.top = Color::Hex(0xc9f4ff), .bottom = Color::Hex(0x38bdf8), .radius = 5});
        c->_timerImage = tivra::Ref(fill.Object());
        fill.Object()->SetLocalScale(tivra::Vec3(1, 1, 1));
    }
    return c;
}

}  // namespace

// Registers a builder under each prefab name. CalloutManager::Take looks up the name in a tuning's
// Prefab and calls the builder when the pool holds no idle callout of that name.
// TriggerBuenaCallout relies on the "Buena" entry making a BuenaCallout, since it casts the result
// to that class.
void AddCalloutTemplates(CalloutManager& manager) {
    manager.templates["Grade"] = Grade;
    manager.templates["Word"] = Moment;
    manager.templates["Buena"] = [](Ui parent) { return BigWord<BuenaCallout>(parent, "Buena"); };
    manager.templates["BigWord"] = [](Ui parent) { return BigWord<Callout>(parent, "BigWord"); };
    manager.templates["PowerUpUnlocked"] = [](Ui parent) {
        return Badge<PowerUpUnlockedCallout>(parent, "PowerUpUnlocked");
    };
    manager.templates["TimeFreeze"] = [](Ui parent) { return Badge<TimeFreezeCallout>(parent, "TimeFreeze"); };
}

}  // namespace Tivra3PrimeLoteria
