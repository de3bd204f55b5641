#include "games/wordwheel/scene/wordwheel_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui.h"
#include "games/common/art/art_library.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/settings_lines.h"
#include "games/common/world/legacy_launch.h"
#include "games/wordwheel/rules/model.h"
#include "games/wordwheel/rules/phrases.h"
#include "games/wordwheel/scene/how_to_play_pages.h"
#include "games/wordwheel/ui/board_view.h"
#include "games/wordwheel/ui/controller.h"
#include "games/wordwheel/ui/end_screen.h"
#include "games/wordwheel/ui/hud_view.h"
#include "games/wordwheel/ui/keyboard_view.h"
#include "games/wordwheel/ui/result_panel.h"
#include "games/wordwheel/ui/scalers.h"
#include "games/wordwheel/ui/screens.h"
#include "games/wordwheel/ui/sounds.h"
#include "games/wordwheel/ui/view_hub.h"
#include "games/wordwheel/ui/wheel_view.h"
#include "games/wordwheel/world/game_model_host.h"
#include "legacy/bundle_sound_output.h"
#include "legacy/runtime.h"
#include "legacy/utilities.h"

namespace RotawordTivra3Prime::Client {

using namespace Tivra3PrimeLegacy;
using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeCommon::ArtLibrary;

namespace {

// The palette: a studio at night, gold trim, white tiles.
const Color kInk = Color::Hex(0x1b1f3b);
const Color kGold = Color::Hex(0xffd34a);
const Color kGoldDeep = Color::Hex(0xf29a1a);
const Color kTeal = Color::Hex(0x13a58c);
const Color kTealDeep = Color::Hex(0x0b6b63);
const Color kPanelTop = Color::Hex(0x2b1c6e);
const Color kPanelBottom = Color::Hex(0x170f45);
const Color kRed = Color::Hex(0xe5394f);
const Color kGreen = Color::Hex(0x2fbf71);

constexpr float kColumnWidth = 540;
// The wheel's room: from the foot of the letter trays under the board down to the top of the turn buttons; how far
// its lights reach below its middle and its pointer above it, at its own size.
constexpr float kWheelRoomFromTop = 528, kTurnButtonsTop = 104;
constexpr float kWheelBelow = 220, kWheelAbove = 227;
// The heads-up display's corner buttons, in its top corners; in a wide window this far beside the panel.
struct CornerPlace {
    Vec2 anchor, offset, size;
};
constexpr CornerPlace kExitAt{{0, 1}, {58, -34}, {100, 56}}, kSpeedUpAt{{1, 1}, {-64, -34}, {112, 56}};
constexpr float kBesidePanel = 14, kLeastTouchPixels = 56;
// The turn buttons' heights: BUY A VOWEL and SOLVE (the lowest), SPIN, and the toss-up's SOLVE!.
constexpr float kSideTurnButtonHeight = 70, kSpinHeight = 86, kTossUpSolveHeight = 96;

// How much a row of buttons grows so that its lowest, of that height in the column's points, stands at least
// 56 pixels high. Only a window wider than tall draws the column that small; elsewhere nothing grows.
float GrowToTouch(const tivra::Canvas* canvas, float height) {
    const float pixels = canvas ? canvas->ScaleFactor() : 1;
    if (tivra::Display::Width() <= tivra::Display::Height() || pixels <= 0) {
        return 1;
    }
    return std::max(1.0f, kLeastTouchPixels / (height * pixels));
}

void Colour(const Ref<tivra::Label>& label, Color c) {
    if (tivra::Label* l = label.TryGet()) {
        l->style.color = c;
        l->color = c;
    }
}

Ref<tivra::Label> Text(Ui parent, const std::string& name, const std::string& text, float size, Color color,
                       tivra::TextAlign align = tivra::TextAlign::Center,
                       tivra::FontWeight weight = tivra::FontWeight::Bold) {
    auto label = Tivra3PrimeCommon::TextLabel(parent, name, text, size, color, align, weight);
    label->style.wrap = true;
    return label;
}

Ref<tivra::Label> Title(Ui parent, const std::string& name, const std::string& text, float size) {
    auto label = Tivra3PrimeCommon::BigNumber(parent, name, text, size, Color::Hex(0xfff3b0), kGoldDeep,
                                              tivra::TextAlign::Center);
    label->effects.outlineWidth = 3;
    label->effects.outlineColor = Color::Hex(0x2a1203);
    return label;
}

tivra::BoxLook Look(Color top, Color bottom, float radius, float border = 0, Color borderColor = Color::Clear(),
                    bool shadow = false) {
    tivra::BoxLook look;
    look.top = top;
    look.bottom = bottom;
    look.radius = radius;
    look.borderWidth = border;
    look.border = borderColor;
    look.shadow = shadow;
    return look;
}

Ui Place(Ui ui, Vec2 anchor, Vec2 offset, Vec2 size) {
    ui.At(anchor, offset, size);
    ui.Rect().pivot = {0.5f, 0.5f};
    return ui;
}

void PlaceButton(const Ref<tivra::Button>& button, Vec2 anchor, Vec2 offset, Vec2 size) {
    button->Owner().GetComponent<tivra::RectTransform>()->Place(anchor, offset, size).pivot = {0.5f, 0.5f};
}

tivra::RoundedBox* FaceOf(tivra::Button* button) {
    return button ? button->Owner().GetComponent<tivra::RoundedBox>() : nullptr;
}

// A picture of the game's bundle, or nothing when the bundle lacks it.
Ref<tivra::Image> Picture(Ui parent, const std::string& picture, const std::string& name) {
    auto image = parent.Add<tivra::Image>();
    image->sprite = ArtLibrary::Ui(picture);
    image->raycastTarget = false;
    image->preserveAspect = true;
    (void)name;
    return image;
}

// A canvas of the portrait column, with the game's screen fitting.
Ui ColumnCanvas(tivra::SceneObject* object, int order) {
    auto* canvas = object->AddComponent<tivra::Canvas>();
    canvas->referenceResolution = {540, 1170};
    canvas->sortingOrder = order;
    object->AddComponent<ResolutionScaler>();
    Ui root(object);
    root.Rect().Stretch();
    return root;
}

// A column 540 wide and as tall as the screen, in the middle.
Ui Column(Ui parent, const std::string& name) {
    Ui column = parent.Child(name);
    column.Rect().anchorMin = {0.5f, 0};
    column.Rect().anchorMax = {0.5f, 1};
    column.Rect().sizeDelta = {kColumnWidth, 0};
    column.Rect().anchoredPosition = {0, 0};
    return column;
}

void FadeGroup(tivra::SceneObject* object, float alpha) {
    if (auto* group = object->GetComponent<tivra::CanvasGroup>()) {
        group->alpha = alpha;
    }
}

tivra::CanvasGroup* Group(tivra::SceneObject* object) {
    auto* group = object->GetComponent<tivra::CanvasGroup>();
    return group ? group : object->AddComponent<tivra::CanvasGroup>();
}

// Pops an element in: scale from `from` to 1 with a little overshoot.
tivra::TweenHandle PopIn(tivra::SceneObject* object, float seconds, float from = 0) {
    Ref<tivra::SceneObject> target(object);
    object->SetLocalScale(from);
    return tivra::TweenProgress(object, seconds,
                                [target, from](float t) {
                                    if (tivra::SceneObject* o = target.TryGet()) {
                                        o->SetLocalScale(from + (1 - from) * t);
                                    }
                                })
        .SetEase(tivra::Ease::OutBack);
}

tivra::TweenHandle ScaleTween(tivra::SceneObject* object, float to, float seconds,
                              tivra::Ease ease = tivra::Ease::OutQuad) {
    Ref<tivra::SceneObject> target(object);
    float from = object->LocalScale().x;
    return tivra::TweenProgress(object, seconds,
                                [target, from, to](float t) {
                                    if (tivra::SceneObject* o = target.TryGet()) {
                                        o->SetLocalScale(from + (to - from) * t);
                                    }
                                })
        .SetEase(ease);
}

tivra::TweenHandle AlphaTween(tivra::SceneObject* object, float from, float to, float seconds) {
    Ref<tivra::CanvasGroup> group(Group(object));
    return tivra::TweenProgress(object, seconds, [group, from, to](float t) {
        if (tivra::CanvasGroup* g = group.TryGet()) {
            g->alpha = from + (to - from) * t;
        }
    });
}

// The wheel stands whole between the letter trays under the board and the turn buttons at the foot of the column:
// its lights and pointer clear of both, as large as that room allows up to a fifth over its size, and in the room's
// middle when there is room to spare.
class WheelAreaFit : public tivra::Component {
public:
    tivra::Ref<tivra::RectTransform> column;
    tivra::Ref<tivra::Canvas> canvas;

protected:
    void OnLateUpdate() override {
        tivra::RectTransform* area = column.TryGet();
        auto* rect = Owner().GetComponent<tivra::RectTransform>();
        if (!area || !rect) {
            return;
        }
        // The turn buttons' top, as high as they have grown (see TurnButtonsFit).
        const float buttonsTop = kTurnButtonsTop * GrowToTouch(canvas.TryGet(), kSideTurnButtonHeight);
        const float room = area->Size().y - kWheelRoomFromTop - buttonsTop;
        const float scale = std::clamp(room / (kWheelBelow + kWheelAbove), 0.5f, 500.0f / 410);
        const float spare = std::max(0.0f, room - scale * (kWheelBelow + kWheelAbove));
        rect->anchoredPosition.y = buttonsTop + spare / 2 + scale * kWheelBelow;
        Owner().SetLocalScale(scale);
    }
};

// A row of turn buttons at the column's foot. In a window wider than tall the column is drawn at the screen's height
// and its buttons too small to touch: there the row grows until its lowest button is 56 pixels high, its foot kept
// where it stands and its ends reaching out over the room at the column's sides.
class TurnButtonsFit : public tivra::Component {
public:
    tivra::Ref<tivra::Canvas> canvas;
    float lowestButton = kSideTurnButtonHeight;
    float middle = 0;  // the row's middle above the column's foot, ungrown

protected:
    void OnLateUpdate() override {
        auto* rect = Owner().GetComponent<tivra::RectTransform>();
        if (!rect) {
            return;
        }
        const float grow = GrowToTouch(canvas.TryGet(), lowestButton);
        rect->anchoredPosition.y = middle * grow;
        Owner().SetLocalScale(grow);
    }
};

// The heads-up display by the screen's shape. On a tall screen it is the panel across the column's top, END and the
// speed-up in its top corners. A window wider than tall draws the column at the screen's height, which leaves the
// panel's words too small to read: there the panel stands in the room beside the column, reshaped into a column of
// its own (the round's title, the score beside the turns, the turn clock, the bonus line and the prize meter one
// under another) and drawn at the size its words have on a portrait phone, or as near as the room allows. END and
// the speed-up step out beside its top left corner, one under the other, where the room holds them there; else
// they stand under the panel's foot, each at its own end. Both are as large as a finger needs. Where the room
// beside the column would draw the panel hardly larger than the column does, the panel keeps its place across the
// column and its corner buttons step out beside its top corners.
class HudFit : public tivra::Component {
public:
    // An element of the panel, where it stands on a tall screen and in the panel beside the column.
    struct Spot {
        tivra::Ref<tivra::RectTransform> rect;
        CornerPlace tall, beside;
    };
    static constexpr CornerPlace kPanelTall{{0.5f, 1}, {0, -84}, {528, 156}};
    static constexpr Vec2 kPanelBeside{290, 300};
    // Screen pixels: between the panel and the column, and the least margin at the screen's edges.
    static constexpr float kGapToColumn = 16, kEdge = 12;

    tivra::Ref<tivra::Canvas> canvas;
    tivra::Ref<tivra::RectTransform> exit, speedUp;
    std::vector<Spot> spots;
    // Whether the panel stands beside the column, and its screen pixels to one of its points.
    bool Beside() const { return place != Place::Across; }
    float PixelsPerPoint() const { return pixels; }

protected:
    void OnLateUpdate() override {
        const tivra::Canvas* c = canvas.TryGet();
        auto* panel = Owner().GetComponent<tivra::RectTransform>();
        const float fit = c ? c->ScaleFactor() : 0;
        if (!panel || fit <= 0) {
            return;
        }
        const float width = float(tivra::Display::Width()), height = float(tivra::Display::Height());
        // The room beside the column, in pixels: the panel with END beside it, or the panel alone with END and the
        // speed-up under it.
        const float room = (width - kColumnWidth * fit) / 2 - kGapToColumn - kEdge;
        const float endBeside = (room - kExitAt.size.x) / (kPanelBeside.x + kBesidePanel);
        const float endUnder =
            std::min(room / kPanelBeside.x, (height - 2 * kEdge - kLeastTouchPixels - kBesidePanel) / kPanelBeside.y);
        float scale = fit;
        place = Place::Across;
        if (width > height && endBeside >= 1) {
            place = Place::EndBeside;
            scale = std::min(1.0f, (height - 2 * kEdge) / kPanelBeside.y);
        } else if (width > height && std::min(1.0f, endUnder) > 1.1f * fit) {
            place = Place::EndUnder;
            scale = std::min(1.0f, endUnder);
        }
        pixels = scale;
        for (Spot& spot : spots) {
            if (tivra::RectTransform* r = spot.rect.TryGet()) {
                const CornerPlace& at = Beside() ? spot.beside : spot.tall;
                r->Place(at.anchor, at.offset, at.size).pivot = {0.5f, 0.5f};
            }
        }
        if (Beside()) {
            // In the column's points: the panel's right edge the gap short of the column, its top the margin below
            // the screen's top.
            const float s = scale / fit;
            panel->Place({0.5f, 1}, {0, 0}, kPanelBeside).pivot = {0.5f, 0.5f};
            panel->anchoredPosition = {-kColumnWidth / 2 - kGapToColumn / fit - s * kPanelBeside.x / 2,
                                       -kEdge / fit - s * kPanelBeside.y / 2};
            Owner().SetLocalScale(s);
        } else {
            panel->Place(kPanelTall.anchor, kPanelTall.offset, kPanelTall.size).pivot = {0.5f, 0.5f};
            Owner().SetLocalScale(1);
        }
        // A corner button's height on the screen, 56 pixels at the least.
        const float grow =
            Beside() ? std::max(1.0f, kLeastTouchPixels / (kExitAt.size.y * scale)) : GrowToTouch(c, kExitAt.size.y);
        const bool out = width > height;
        switch (place) {
            case Place::Across:
                Fit(exit.TryGet(), kExitAt, grow, out, kExitAt.anchor, {1, 1}, {-kBesidePanel, 0});
                Fit(speedUp.TryGet(), kSpeedUpAt, grow, out, kSpeedUpAt.anchor, {0, 1}, {kBesidePanel, 0});
                break;
            case Place::EndBeside:
                Fit(exit.TryGet(), kExitAt, grow, true, {0, 1}, {1, 1}, {-kBesidePanel, 0});
                Fit(speedUp.TryGet(), kSpeedUpAt, grow, true, {0, 1}, {1, 1},
                    {-kBesidePanel, -(kExitAt.size.y * grow + kBesidePanel)});
                break;
            case Place::EndUnder:
                Fit(exit.TryGet(), kExitAt, grow, true, {0, 0}, {0, 1}, {0, -kBesidePanel});
                Fit(speedUp.TryGet(), kSpeedUpAt, grow, true, {1, 0}, {1, 1}, {0, -kBesidePanel});
                break;
        }
    }

private:
    enum class Place { Across, EndBeside, EndUnder };
    // A corner button at its corner of the panel, or out of it (`out`): at `corner`, by its own `pivot`, `offset`
    // points away.
    static void Fit(tivra::RectTransform* rect, const CornerPlace& at, float grow, bool out, Vec2 corner, Vec2 pivot,
                    Vec2 offset) {
        if (!rect) {
            return;
        }
        if (out) {
            rect->anchorMin = rect->anchorMax = corner;
            rect->pivot = pivot;
            rect->anchoredPosition = offset;
        } else {
            rect->Place(at.anchor, at.offset, at.size).pivot = {0.5f, 0.5f};
        }
        rect->sizeDelta = at.size;
        rect->Owner().SetLocalScale(grow);
    }

    Place place = Place::Across;
    float pixels = 1;
};

// The results by the screen's shape. On a tall screen the results panel stands over SUBMIT in the column. A window
// wider than tall draws the column at the screen's height, which leaves the panel's rows too small to read: there
// SUBMIT (and Play again under it) stands beside the panel, and the two grow together as far as the screen's height
// allows, up to the size they have on a portrait phone.
class EndColumnFit : public tivra::Component {
public:
    static constexpr Vec2 kPanelTall{0, 40}, kButtonsTall{0, -380};
    static constexpr Vec2 kPanelBeside{-170, 40}, kButtonsBeside{260, 0};
    static constexpr float kPanelHeight = 590, kEdge = 12;

    tivra::Ref<tivra::Canvas> canvas;
    tivra::Ref<tivra::RectTransform> panel, buttons;

protected:
    void OnLateUpdate() override {
        const tivra::Canvas* c = canvas.TryGet();
        tivra::RectTransform* p = panel.TryGet();
        tivra::RectTransform* b = buttons.TryGet();
        const float fit = c ? c->ScaleFactor() : 0;
        if (!p || !b || fit <= 0) {
            return;
        }
        const float height = float(tivra::Display::Height());
        const bool wide = float(tivra::Display::Width()) > height;
        const float grow = wide ? std::max(1.0f, std::min(1 / fit, (height - 2 * kEdge) / (kPanelHeight * fit))) : 1.0f;
        p->anchoredPosition = wide ? kPanelBeside : kPanelTall;
        b->anchoredPosition = wide ? kButtonsBeside : kButtonsTall;
        // The panel's middle on the screen's.
        if (auto* column = Owner().GetComponent<tivra::RectTransform>()) {
            column->anchoredPosition.y = wide ? -kPanelBeside.y * grow : 0;
        }
        Owner().SetLocalScale(grow);
    }
};

// The round's result panel by the screen's shape. On a tall screen it stands over the wheel, under the board. A
// window wider than tall draws the column at the screen's height, which leaves the panel's words too small to read:
// there it stands at the top of the room on the column's right, clear of the board, drawn at the size it has on a
// portrait phone or as near as the room allows. Where that room would draw it hardly larger than the column does, it
// keeps its place. The panel pops in by its own scale, so the fit scales and moves the layer it stands on.
class ResultPanelFit : public tivra::Component {
public:
    static constexpr Vec2 kPanel{470, 340};
    static constexpr float kPanelAboveFoot = 300, kGapToColumn = 16, kEdge = 12;
    // Screen pixels over the panel for the sparks that burst from its top edge.
    static constexpr float kSparks = 32;

    tivra::Ref<tivra::Canvas> canvas;

protected:
    void OnLateUpdate() override {
        const tivra::Canvas* c = canvas.TryGet();
        auto* layer = Owner().GetComponent<tivra::RectTransform>();
        const float fit = c ? c->ScaleFactor() : 0;
        if (!layer || fit <= 0) {
            return;
        }
        const float width = float(tivra::Display::Width()), height = float(tivra::Display::Height());
        const float room = (width - kColumnWidth * fit) / 2 - kGapToColumn - kEdge;
        const float pixels = std::min({1.0f, room / kPanel.x, (height - 2 * kEdge - kSparks) / kPanel.y});
        if (width <= height || pixels <= 1.1f * fit) {
            layer->anchoredPosition = {0, 0};
            Owner().SetLocalScale(1);
            return;
        }
        // In the column's points, about the layer's middle: where the panel stands in the layer, and where it goes.
        const float g = pixels / fit, half = height / fit / 2;
        const float from = kPanelAboveFoot - half;
        const Vec2 to{kColumnWidth / 2 + kGapToColumn / fit + g * kPanel.x / 2,
                      half - (kEdge + kSparks) / fit - g * kPanel.y / 2};
        layer->anchoredPosition = {to.x, to.y - g * from};
        Owner().SetLocalScale(g);
    }
};

// The keyboard by the screen's shape. A window wider than tall draws the column at the screen's height, which leaves
// the keys too small for a finger (about 22 by 32 pixels at 1170x540): there the keyboard grows from its foot until
// its keys are drawn at 0.8 of their portrait phone's size, up to half the screen's height and below the heads-up
// display where that stands beside the column, and it slides out of sight by its grown height.
class KeyboardFit : public tivra::Component {
public:
    static constexpr float kHeight = 350, kPortraitShare = 0.8f, kHiddenBelow = 380, kClearOfHud = 6;

    tivra::Ref<tivra::Canvas> canvas;
    tivra::Ref<HudFit> hud;
    // Where the keyboard stands out of sight, below the column's foot; its slide reads it.
    std::shared_ptr<float> hidden = std::make_shared<float>(-kHiddenBelow);

protected:
    void OnLateUpdate() override {
        const tivra::Canvas* c = canvas.TryGet();
        auto* rect = Owner().GetComponent<tivra::RectTransform>();
        const float fit = c ? c->ScaleFactor() : 0;
        if (!rect || fit <= 0) {
            return;
        }
        const float height = float(tivra::Display::Height());
        const bool wide = float(tivra::Display::Width()) > height;
        float pixels = std::min(kPortraitShare, height / 2 / kHeight);
        if (const HudFit* h = hud.TryGet(); h && h->Beside()) {
            // The panel's foot above the screen's foot (screen pixels count up from there).
            const auto* panel = h->Owner().GetComponent<tivra::RectTransform>();
            pixels = std::min(pixels, (panel->ScreenRect().y - kClearOfHud) / kHeight);
        }
        const float grow = wide ? std::max(1.0f, pixels / fit) : 1.0f;
        const float was = *hidden;
        *hidden = -kHiddenBelow * grow;
        // A keyboard out of sight stays so as it grows.
        if (rect->anchoredPosition.y <= was + 0.5f) {
            rect->anchoredPosition.y = *hidden;
        }
        Owner().SetLocalScale(grow);
    }
};

// The title screen by the screen's shape. On a tall screen the wheel, the name and its line stand over the buttons
// in the column. A window wider than tall draws the column at the screen's height, which leaves PLAY's neighbours
// too small to read or touch: there the title stands on the left and the buttons beside it on the right, the two
// drawn together as large as the screen allows, up to their portrait phone's size.
class StartShapeFit : public tivra::Component {
public:
    // The title's parts and the buttons, where they stand on a tall screen (captured) and beside one another.
    struct Part {
        tivra::Ref<tivra::RectTransform> rect;
        Vec2 anchor{}, position{}, pivot{};
    };
    // The title reaches from the pointer's tip over the wheel (190 + 196 + 30) to the line under the name (-136 - 17);
    // the title and the buttons stand 40 apart.
    static constexpr float kTitleTop = 416, kTitleFoot = -153, kTitleWidth = 520, kButtonsWidth = 380, kBetween = 40,
                           kEdge = 12;

    tivra::Ref<tivra::Canvas> canvas;
    std::vector<Part> title;
    Part buttons;

    static Part Of(Ui ui) {
        auto* r = ui.Object()->GetComponent<tivra::RectTransform>();
        return {tivra::Ref<tivra::RectTransform>(r), r->anchorMin, r->anchoredPosition, r->pivot};
    }

protected:
    void OnLateUpdate() override {
        const tivra::Canvas* c = canvas.TryGet();
        const float fit = c ? c->ScaleFactor() : 0;
        if (fit <= 0) {
            return;
        }
        const float width = float(tivra::Display::Width()), height = float(tivra::Display::Height());
        const bool wide = width > height;
        const float across = kTitleWidth + kBetween + kButtonsWidth;
        const float pixels =
            std::min({1.0f, (height - 2 * kEdge) / (kTitleTop - kTitleFoot), (width - 2 * kEdge) / across});
        const float grow = wide ? std::max(1.0f, pixels / fit) : 1.0f;
        const float titleX = -across / 2 + kTitleWidth / 2, titleY = -(kTitleTop + kTitleFoot) / 2;
        for (Part& part : title) {
            if (tivra::RectTransform* r = part.rect.TryGet()) {
                r->anchoredPosition = wide ? part.position + Vec2{titleX, titleY} : part.position;
            }
        }
        if (tivra::RectTransform* r = buttons.rect.TryGet()) {
            r->anchorMin = r->anchorMax = wide ? Vec2{0.5f, 0.5f} : buttons.anchor;
            r->pivot = wide ? Vec2{0.5f, 0.5f} : buttons.pivot;
            r->anchoredPosition = wide ? Vec2{across / 2 - kButtonsWidth / 2, 0} : buttons.position;
        }
        Owner().SetLocalScale(grow);
    }
};

// A layer of windows (the rules' pages) by the screen's shape. A window wider than tall draws the column at the
// screen's height, which leaves a tall window's words too small to read: there the layer grows about the screen's
// middle until its windows, `height` points tall, fill the screen's height, up to their portrait phone's size.
class WideWindowGrow : public tivra::Component {
public:
    static constexpr float kEdge = 12;
    tivra::Ref<tivra::Canvas> canvas;
    float height = 0;

protected:
    void OnLateUpdate() override {
        const tivra::Canvas* c = canvas.TryGet();
        const float fit = c ? c->ScaleFactor() : 0;
        if (fit <= 0 || height <= 0) {
            return;
        }
        const float screen = float(tivra::Display::Height());
        const bool wide = float(tivra::Display::Width()) > screen;
        const float pixels = std::min(1.0f, (screen - 2 * kEdge) / height);
        Owner().SetLocalScale(wide ? std::max(1.0f, pixels / fit) : 1.0f);
    }
};

// The scene's objects that the views and screens are wired to.
struct Parts {
    Controller* controller = nullptr;
    View* view = nullptr;
    BoardView* board = nullptr;
    KeyboardView* keyboard = nullptr;
    Ref<tivra::SceneObject> keyboardObject, message, hudTimer, turnOptions, turnOptionsTossUp, category, wheel,
        mainTray, bonusTray, changePuzzleMode, selectedLetter;
    Ref<StateAnimator> boardLights;
    Ref<HudFit> hudFit;
    PlayTimeLineSounds* timelineSounds = nullptr;
    Ref<SequencePlayer> mainToBonus;
};

// Background: the studio's gradient and its rays, behind everything.
void BuildBackground(tivra::Scene& scene) {
    Ui canvas = ColumnCanvas(scene.CreateObject("Background"), -2);
    Ui back = canvas.Child("Gradient");
    back.Box(Look(Color::Hex(0x2a1470), Color::Hex(0x0c0728), 0));
    back.Object()->AddComponent<BackgroundScaler>();
    Ui rays = canvas.Child("Rays");
    rays.At({0.5f, 1}, {0, -420}, {1400, 1400});
    rays.Rect().pivot = {0.5f, 0.5f};
    auto rayImage = Picture(rays, "stage_rays", "Rays");
    rayImage->preserveAspect = false;
    Ref<tivra::SceneObject> raysRef(rays.Object());
    tivra::TweenProgress(rays.Object(), 120,
                         [raysRef](float t) {
                             if (tivra::SceneObject* o = raysRef.TryGet()) {
                                 o->SetLocalRotation(tivra::AngleAxis(-360 * t, {0, 0, 1}));
                             }
                         })
        .SetEase(tivra::Ease::Linear)
        .SetLoops(-1);
    Ui floor = canvas.Child("Floor");
    floor.Rect().anchorMin = {0, 0};
    floor.Rect().anchorMax = {1, 0};
    floor.Rect().pivot = {0.5f, 0};
    floor.Rect().sizeDelta = {0, 380};
    floor.Box(Look(Color(0.05f, 0.02f, 0.15f, 0), Color(0.02f, 0.01f, 0.08f, 0.85f), 0));
}

// The board: 52 cells in rows of 12, 14, 14 and 12 in a gold frame.
// The bulbs along the frame's top and bottom, lit by the board's state (and flashing in turn at a win).
void BuildBoardLights(Ui boardUi, BoardView* board, Parts& parts) {
    Ui lightsUi = boardUi.Child("Lights");
    auto* lights = lightsUi.Object()->AddComponent<StateAnimator>();
    std::vector<Ref<tivra::Image>> bulbs;
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 14; ++i) {
            Ui bulb = lightsUi.Child("Bulb");
            bulb.At({0.5f, side == 0 ? 1.0f : 0.0f}, {(float(i) - 6.5f) * 37, side == 0 ? -3.0f : 3.0f}, {8, 8});
            bulb.Rect().pivot = {0.5f, 0.5f};
            auto image = Picture(bulb, "disc", "Bulb");
            image->color = Color(1, 0.95f, 0.7f, 0.5f);
            bulbs.push_back(image);
        }
    }
    lights->onPlay = [bulbs, lights](const std::string& state, int) {
        for (size_t i = 0; i < bulbs.size(); ++i) {
            tivra::Image* bulb = bulbs[i].TryGet();
            if (!bulb) {
                continue;
            }
            bool win = state == BoardView::kLightsWin;
            bulb->color = win ? (i % 2 ? kGold : Color::White()) : Color(1, 0.95f, 0.7f, state.empty() ? 0.5f : 0.9f);
            Ref<tivra::Image> ref = bulbs[i];
            if (win) {
                tivra::TweenProgress(lights, 0.4f, [ref, i](float t) {
                    if (tivra::Image* b = ref.TryGet()) {
                        float on = (i % 2 == 0) == (t < 0.5f) ? 1.0f : 0.35f;
                        b->color.a = on;
                    }
                }).SetLoops(8);
            }
        }
    };
    board->_boardLights = Ref<StateAnimator>(lights);
    parts.boardLights = board->_boardLights;
}

// One cell of the board at its row and column: its face, its letter (on the child that taps look for), the quick
// solve's guess marker and floating score, and the looks of its states.
void BuildBoardCell(Ui inner, BoardView* board, int cell, int row, int column) {
    Ui cellUi = inner.Child("Cell" + std::to_string(cell));
    cellUi.At({0.5f, 0.5f}, {(float(column) - 6.5f) * 37, (1.5f - float(row)) * 54}, {35, 50});
    cellUi.Rect().pivot = {0.5f, 0.5f};
    auto face = cellUi.Box(Look(kTeal, kTealDeep, 6));
    auto* state = cellUi.Object()->AddComponent<StateAnimator>();
    Ui letterUi = cellUi.Child("Letter");
    auto letter = Text(letterUi, "Glyph", "", 34, kInk, tivra::TextAlign::Center, tivra::FontWeight::ExtraBold);
    // The glyph's label sits on the cell's "Letter" child, which taps look for.
    tivra::Label* glyph = letter.Get();
    glyph->Owner().SetParent(nullptr);
    tivra::Destroy(&glyph->Owner());
    auto label = letterUi.Add<tivra::Label>();
    label->style = tivra::TextStyle{};
    label->style.family = "Inter";
    label->style.size = 34;
    label->style.weight = tivra::FontWeight::ExtraBold;
    label->style.align = tivra::TextAlign::Center;
    label->style.valign = tivra::TextVAlign::Middle;
    label->style.wrap = false;
    label->style.color = kInk;
    label->color = kInk;
    label->raycastTarget = false;
    letterUi.Object()->SetActive(false);
    board->_cellState[size_t(cell)] = Ref<StateAnimator>(state);
    board->_cellLetter[size_t(cell)] = label;
    // The quick solve's guess marker and its floating score.
    auto* rendered = cellUi.Object()->AddComponent<RenderedPuzzleBoardCellView>();
    Ui marker = cellUi.Child("Marker");
    marker.At({0.5f, 1}, {0, 6}, {22, 22});
    marker.Rect().pivot = {0.5f, 0.5f};
    Picture(marker, "guess_marker", "Marker");
    marker.Object()->SetLocalScale(0.0f);
    rendered->_letterGuessContainer = Ref<tivra::SceneObject>(marker.Object());
    Ui burst = cellUi.Child("Burst");
    burst.At({0.5f, 0.5f}, {0, 0}, {60, 60});
    burst.Rect().pivot = {0.5f, 0.5f};
    Picture(burst, "spark", "Burst");
    burst.Object()->SetActive(false);
    rendered->_starburstParticles = Ref<tivra::SceneObject>(burst.Object());
    Ui score = cellUi.Child("Score");
    score.At({0.5f, 0.5f}, {0, 0}, {90, 30});
    score.Rect().pivot = {0.5f, 0.5f};
    auto scoreLabel =
        Text(score, "Value", "", 18, Color::White(), tivra::TextAlign::Center, tivra::FontWeight::ExtraBold);
    scoreLabel->effects.outlineWidth = 2;
    scoreLabel->effects.outlineColor = kInk;
    // The label shows itself when its score floats; its holder stays on.
    scoreLabel->Owner().SetActive(false);
    rendered->floatingScore = scoreLabel;
    board->_renderedCellLetter[size_t(cell)] = Ref<RenderedPuzzleBoardCellView>(rendered);
    Ref<tivra::RoundedBox> faceRef = face;
    Ref<tivra::SceneObject> letterObject(letterUi.Object());
    Ref<tivra::Label> glyphRef = label;
    state->onPlay = [faceRef, letterObject, glyphRef, state](const std::string& s, int) {
        tivra::RoundedBox* box = faceRef.TryGet();
        tivra::SceneObject* letter = letterObject.TryGet();
        if (!box || !letter) {
            return;
        }
        box->look.borderWidth = 0;
        Colour(glyphRef, kInk);
        if (s == BoardView::DEFAULT) {
            box->look.top = kTeal;
            box->look.bottom = kTealDeep;
            letter->SetActive(false);
        } else if (s == BoardView::kEmpty) {
            box->look.top = Color::Hex(0xffffff);
            box->look.bottom = Color::Hex(0xdfe6f2);
            letter->SetActive(false);
        } else if (s == BoardView::kLetter) {
            box->look.top = Color::Hex(0xffffff);
            box->look.bottom = Color::Hex(0xdfe6f2);
            letter->SetActive(true);
        } else if (s == BoardView::kReveal || s == BoardView::kRevealRstlne) {
            Color flash = s == BoardView::kReveal ? Color::Hex(0x4f8dff) : kGold;
            box->look.top = flash;
            box->look.bottom = flash;
            letter->SetActive(true);
            Ref<tivra::RoundedBox> f = faceRef;
            tivra::TweenProgress(state, 0.6f, [f, flash](float t) {
                if (tivra::RoundedBox* b = f.TryGet()) {
                    b->look.top = flash + (Color::Hex(0xffffff) - flash) * t;
                    b->look.bottom = flash + (Color::Hex(0xdfe6f2) - flash) * t;
                }
            });
            PopIn(letter, 0.3f, 0.4f);
        } else if (s == BoardView::kLetterTyped) {
            box->look.top = Color::Hex(0xffffff);
            box->look.bottom = Color::Hex(0xdfe6f2);
            Colour(glyphRef, Color::Hex(0x2456d6));
            letter->SetActive(true);
        } else if (s == BoardView::kHighlighted) {
            box->look.top = Color::Hex(0xfff2a8);
            box->look.bottom = Color::Hex(0xffd34a);
            box->look.borderWidth = 3;
            box->look.border = Color::Hex(0xe07a00);
            letter->SetActive(false);
        }
    };
    state->Play(BoardView::DEFAULT);
}

void BuildBoard(tivra::SceneObject* main, Parts& parts) {
    tivra::SceneObject* boardCanvas = main->Find("View")->CreateChild("PuzzleBoard_Canvas");
    Ui canvas = ColumnCanvas(boardCanvas, -1);
    parts.view->gameplayLayers.emplace_back(Group(boardCanvas));
    Ui column = Column(canvas, "ANCHOR_Board");
    Ui boardUi = column.Child("RotawordBoard");
    boardUi.At({0.5f, 1}, {0, -272}, {532, 236});
    boardUi.Rect().pivot = {0.5f, 0.5f};
    boardUi.Object()->AddComponent<PuzzleBoardScaler>();
    boardUi.Box(Look(Color::Hex(0xffe488), Color::Hex(0xc77d12), 20, 3, Color::Hex(0x6b3a06), true));
    Ui inner = boardUi.Child("Frame");
    inner.Rect().Stretch(7, 7, 7, 7);
    inner.Box(Look(Color::Hex(0x0f5a54), Color::Hex(0x07332f), 14));
    auto* board = boardUi.Object()->AddComponent<BoardView>();
    parts.board = board;
    auto* capture = boardUi.Object()->AddComponent<BoardPointerCapture>();
    capture->_board = board;
    capture->_controller = parts.controller;
    capture->_view = parts.view;
    board->_controller = parts.controller;
    BuildBoardLights(boardUi, board, parts);
    // Glyph tables: each letter and each mark the board draws.
    for (char c = 'A'; c <= 'Z'; ++c) {
        std::string s(1, c);
        (std::string("AEIOU").find(c) != std::string::npos ? board->_vowels : board->_consonants).push_back({s, s});
    }
    for (const char* p = Model::Phrases::kPunctuation; *p; ++p) {
        std::string s(1, *p);
        board->_punctuation.push_back({s, *p == '\'' ? "\xE2\x80\x99" : s});
    }
    board->_punctuation.push_back({"\"", "\xE2\x80\x9D"});
    int cell = 0;
    for (int row = 0; row < 4; ++row) {
        int width = BoardView::CELLS_PER_ROW[size_t(row)];
        for (int k = 0; k < width; ++k, ++cell) {
            int column = width == 14 ? k : k + 1;
            BuildBoardCell(inner, board, cell, row, column);
        }
    }
}

Ref<tivra::Button> KeyButton(Ui parent, const std::string& letter, Vec2 at, Vec2 size) {
    auto button = parent.SecondaryButton(letter);
    PlaceButton(button, {0.5f, 0.5f}, at, size);
    button->label = "Key " + letter;
    button->greyWhenDisabled = false;
    return button;
}

// The keyboards and the solve options, sliding in from the bottom.
// The three layouts of keys (a layout's keys disabled until the keyboard plays them), each hidden until shown.
void BuildKeyLayouts(Ui keysPanel, KeyboardView* keyboard) {
    auto keyLook = [](tivra::Button* button, const std::string& state, bool vowel) {
        tivra::RoundedBox* face = FaceOf(button);
        tivra::Label* caption =
            button ? button->Owner().Find("Label")->GetComponentInChildren<tivra::Label>() : nullptr;
        if (!face || !caption) {
            return;
        }
        bool active = state == KeyboardView::ACTIVE;
        button->interactable = active;
        Color top = active ? (vowel ? Color::Hex(0xfff1b8) : Color::Hex(0xffffff)) : Color::Hex(0x3a3166);
        Color bottom = active ? (vowel ? Color::Hex(0xf7c948) : Color::Hex(0xd3dcf0)) : Color::Hex(0x251d4a);
        if (state == KeyboardView::VOWEL_NOT_SELECTABLE) {
            top = Color::Hex(0x5b3f8c);
            bottom = Color::Hex(0x3b2766);
        }
        face->look.top = top;
        face->look.bottom = bottom;
        Color ink = active ? kInk : Color(1, 1, 1, 0.35f);
        caption->style.color = ink;
        caption->color = ink;
    };
    auto layout = [&](const std::string& name, const std::vector<std::string>& rows, Vec2 keySize, float pitch,
                      float rowPitch, std::vector<LetterSelectionButton>& list) {
        Ui layoutUi = keysPanel.Child(name);
        float top = rowPitch * float(rows.size() - 1) / 2;
        for (size_t r = 0; r < rows.size(); ++r) {
            const std::string& row = rows[r];
            for (size_t i = 0; i < row.size(); ++i) {
                std::string letter(1, row[i]);
                float x = (float(i) - float(row.size() - 1) / 2) * pitch;
                auto button = KeyButton(layoutUi, letter, {x, top - float(r) * rowPitch}, keySize);
                if (tivra::Label* caption = button->Owner().Find("Label")->GetComponentInChildren<tivra::Label>()) {
                    caption->style.size = 28;
                    caption->style.weight = tivra::FontWeight::ExtraBold;
                }
                auto* state = button->Owner().AddComponent<StateAnimator>();
                Ref<tivra::Button> b = button;
                bool vowel = std::string("AEIOU").find(row[i]) != std::string::npos;
                state->onPlay = [b, vowel, keyLook](const std::string& s, int) { keyLook(b.TryGet(), s, vowel); };
                state->Play(KeyboardView::DISABLED);
                button->onClick.Add(button.Get(), [keyboard, letter] { keyboard->OnButtonClick(letter); });
                list.push_back({Ref<StateAnimator>(state), letter, button});
            }
        }
        layoutUi.Object()->SetActive(false);
        return Ref<tivra::SceneObject>(layoutUi.Object());
    };
    keyboard->_keyboardQwerty =
        layout("Qwerty", {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"}, {48, 70}, 52.5f, 82, keyboard->_lettersQwerty);
    keyboard->_keyboardAlphabetical = layout("Alphabetical", {"ABCDEFG", "HIJKLMN", "OPQRSTU", "VWXYZ"}, {64, 56}, 72,
                                             62, keyboard->_lettersAlphabetical);
    keyboard->_keyboardVowels = layout("Vowels", {"AEIOU"}, {90, 100}, 100, 0, keyboard->_lettersVowels);
    for (LetterSelectionButton& key : keyboard->_lettersVowels) {
        if (tivra::Label* caption = key.control->Owner().Find("Label")->GetComponentInChildren<tivra::Label>()) {
            caption->style.size = 44;
        }
    }
}

void BuildBusySpinner(Ui keysPanel, KeyboardView* keyboard) {
    // The busy indicator: a turning ring.
    Ui spinner = keysPanel.Child("Busy");
    spinner.At({1, 1}, {-30, -24}, {30, 30});
    spinner.Rect().pivot = {0.5f, 0.5f};
    Picture(spinner, "ring", "Ring")->color = kGold;
    Ref<tivra::SceneObject> spinnerRef(spinner.Object());
    tivra::TweenProgress(spinner.Object(), 1, [spinnerRef](float t) {
        if (tivra::SceneObject* o = spinnerRef.TryGet()) {
            o->SetLocalScale(Vec3(1 - 0.3f * std::sin(t * 3.14159f), 1, 1));
        }
    }).SetLoops(-1);
    spinner.Object()->SetActive(false);
    keyboard->_activitySpinner = spinnerRef;
}

void BuildSolveOptions(Ui keyboardUi) {
    // The solve options, in a row above the keys.
    Ui fitter = keyboardUi.Child("ANCHOR_AspectRatioFitter");
    fitter.Rect().Stretch(0, 0, 0, 0);
    Ui optionsUi = fitter.Child("RotawordSolvePuzzleOptions");
    optionsUi.At({0.5f, 1}, {0, -34}, {kColumnWidth, 66});
    optionsUi.Rect().pivot = {0.5f, 0.5f};
    auto* options = optionsUi.Object()->AddComponent<SolvePuzzleOptionsView>();
    Ui panel = optionsUi.Child("Panel");
    options->panel = Ref<tivra::SceneObject>(panel.Object());
    auto* intro = panel.Object()->AddComponent<StateAnimator>();
    Ref<tivra::SceneObject> panelRef(panel.Object());
    intro->onPlay = [panelRef](const std::string&, int) {
        if (tivra::SceneObject* p = panelRef.TryGet()) {
            PopIn(p, 0.3f, 0.6f);
        }
    };
    options->_solveIntroAnim = Ref<StateAnimator>(intro);
    const char* captions[] = {"DELETE", "GIVE UP", "CANCEL", "SUBMIT"};
    const char* labels[] = {"Backspace", "Give up", "Cancel", "Submit"};
    for (int i = 0; i < 4; ++i) {
        auto button = i == 3 ? panel.PrimaryButton(captions[i]) : panel.SecondaryButton(captions[i]);
        PlaceButton(button, {0.5f, 0.5f}, {(float(i) - 1.5f) * 130, 0}, {122, 60});
        button->label = labels[i];
        button->onClick.Add(button.Get(), [options, i] { options->OnActionClicked(i); });
        button->Owner().SetActive(false);
        (i == 0   ? options->_backSpaceButton
         : i == 1 ? options->_giveUpButton
         : i == 2 ? options->_cancelButton
                  : options->_submitButton) = button;
    }
    panel.Object()->SetActive(false);
}

void BuildKeyboard(Ui stretched, Parts& parts) {
    Ui keyboardUi = stretched.Child("RotawordKeyboard");
    keyboardUi.Rect().anchorMin = {0.5f, 0};
    keyboardUi.Rect().anchorMax = {0.5f, 0};
    keyboardUi.Rect().pivot = {0.5f, 0};
    keyboardUi.Rect().sizeDelta = {kColumnWidth, 350};
    keyboardUi.Rect().anchoredPosition = {0, -KeyboardFit::kHiddenBelow};
    auto* keyboardFit = keyboardUi.Object()->AddComponent<KeyboardFit>();
    keyboardFit->canvas = Ref<tivra::Canvas>(stretched.Object()->Parent()->GetComponent<tivra::Canvas>());
    keyboardFit->hud = parts.hudFit;
    std::shared_ptr<float> hidden = keyboardFit->hidden;
    auto* keyboard = keyboardUi.Object()->AddComponent<KeyboardView>();
    parts.keyboard = keyboard;
    parts.keyboardObject = Ref<tivra::SceneObject>(keyboardUi.Object());
    Ui keysPanel = keyboardUi.Child("Keys");
    keysPanel.Rect().Stretch(0, 0, 0, 74);
    keysPanel.Box(Look(Color(0.12f, 0.08f, 0.32f, 0.96f), Color(0.05f, 0.03f, 0.16f, 0.98f), 26, 2,
                       Color(1, 0.85f, 0.4f, 0.6f), true));
    Group(keysPanel.Object());
    // Slide in, slide out, and the fade as the verdict comes.
    auto* slide = keyboardUi.Object()->AddComponent<StateAnimator>();
    Ref<tivra::RectTransform> rect(&keyboardUi.Rect());
    Ref<tivra::SceneObject> keys(keysPanel.Object());
    slide->onPlay = [rect, keys, keyboard, slide, hidden](const std::string& state, int) {
        tivra::RectTransform* r = rect.TryGet();
        if (!r) {
            return;
        }
        float from = r->anchoredPosition.y;
        if (state == KeyboardView::SLIDE_IN || state == KeyboardView::SLIDE_IN_DESKTOP) {
            if (tivra::SceneObject* k = keys.TryGet()) {
                FadeGroup(k, 1);
            }
            tivra::TweenProgress(slide, 0.25f,
                                 [rect, from](float t) {
                                     if (tivra::RectTransform* rr = rect.TryGet()) {
                                         rr->anchoredPosition.y = from + (0 - from) * t;
                                     }
                                 })
                .SetEase(tivra::Ease::OutCubic)
                .OnComplete([keyboard] { keyboard->OnKeyboardSlideInComplete(); });
        } else if (state == KeyboardView::SLIDE_OUT) {
            const float to = *hidden;
            tivra::TweenProgress(slide, 0.25f, [rect, from, to](float t) {
                if (tivra::RectTransform* rr = rect.TryGet()) {
                    rr->anchoredPosition.y = from + (to - from) * t;
                }
            }).SetEase(tivra::Ease::InCubic);
        } else if (state == KeyboardView::FADE_OUT) {
            if (tivra::SceneObject* k = keys.TryGet()) {
                AlphaTween(k, 1, 0.25f, 0.3f);
            }
        }
    };
    keyboard->_keyboardSlide = Ref<StateAnimator>(slide);
    BuildKeyLayouts(keysPanel, keyboard);
    BuildBusySpinner(keysPanel, keyboard);
    BuildSolveOptions(keyboardUi);
}

// The chosen letter's display: it flies from its key to the middle, shows the verdict, then goes to the tray.
void BuildSelectedLetter(Ui stretched, Parts& parts) {
    Ui centre = stretched.Child("LetterCentre");
    centre.At({0.5f, 0}, {0, 360}, {10, 10});
    centre.Rect().pivot = {0.5f, 0.5f};
    Ui display = stretched.Child("SelectedLetter");
    display.At({0.5f, 0}, {0, 360}, {116, 116});
    display.Rect().pivot = {0.5f, 0.5f};
    Ui tile = display.Child("Tile");
    auto tileBox = tile.Box(Look(Color::Hex(0xffffff), Color::Hex(0xdfe6f2), 18, 4, kGold, true));
    auto letter = Text(tile, "Letter", "", 76, kInk, tivra::TextAlign::Center, tivra::FontWeight::ExtraBold);
    Ui amount = display.Child("Amount");
    amount.At({0.5f, 0}, {0, -28}, {200, 36});
    amount.Rect().pivot = {0.5f, 0.5f};
    auto amountLabel = Text(amount, "Value", "", 26, kGold, tivra::TextAlign::Center, tivra::FontWeight::ExtraBold);
    amountLabel->effects.outlineWidth = 2;
    amountLabel->effects.outlineColor = kInk;
    Ui message = display.Child("Message");
    message.At({0.5f, 0}, {0, -70}, {420, 40});
    message.Rect().pivot = {0.5f, 0.5f};
    Ui shadow = message.Child("Shadow");
    shadow.Rect().Stretch(0, -2, 0, 2);
    auto shadowLabel = Text(shadow, "Text", "", 22, Color(0, 0, 0, 0.6f));
    auto messageLabel = Text(message, "Text", "", 22, Color::White());
    auto* animator = display.Object()->AddComponent<StateAnimator>();
    Ref<tivra::SceneObject> displayRef(display.Object());
    Ref<tivra::RoundedBox> boxRef = tileBox;
    Ref<tivra::SceneObject> extras[] = {Ref<tivra::SceneObject>(amount.Object()),
                                        Ref<tivra::SceneObject>(message.Object())};
    std::vector<Ref<tivra::SceneObject>> extra(std::begin(extras), std::end(extras));
    animator->onPlay = [displayRef, boxRef, extra, animator](const std::string& state, int) {
        tivra::SceneObject* d = displayRef.TryGet();
        tivra::RoundedBox* box = boxRef.TryGet();
        if (!d || !box) {
            return;
        }
        auto showExtras = [&extra](bool on) {
            for (auto& e : extra) {
                if (tivra::SceneObject* o = e.TryGet()) {
                    o->SetActive(on);
                }
            }
        };
        if (state == KeyboardView::DEFAULT) {
            d->SetActive(false);
            d->SetLocalScale(1.0f);
            return;
        }
        d->SetActive(true);
        if (state == KeyboardView::CORRECT_COMPLETE || state == KeyboardView::WRONG_COMPLETE) {
            // Shrinks to the size of a tray letter, ready to fly there.
            showExtras(false);
            ScaleTween(d, 0.22f, 0.3f);
            return;
        }
        bool correct = state == KeyboardView::CORRECT_ANSWER || state == KeyboardView::CORRECT_ANSWER_VOWEL;
        box->look.border = correct ? kGreen : kRed;
        box->look.top = correct ? Color::Hex(0xffffff) : Color::Hex(0xffe0e4);
        showExtras(true);
        PopIn(d, 0.35f, 0.5f);
        (void)animator;
    };
    display.Object()->SetActive(false);
    KeyboardView* keyboard = parts.keyboard;
    keyboard->_letterCenteredPosition = Ref<tivra::SceneObject>(centre.Object());
    keyboard->_selectedLetterAnimator = Ref<StateAnimator>(animator);
    keyboard->_selectedLetterTxt = letter;
    keyboard->_selectedLetterAmount = amountLabel;
    keyboard->_selectedLetterMessage = messageLabel;
    keyboard->selectedLetterMessageShadow = shadowLabel;
    keyboard->_animatedLetterCurve = tivra::AnimationCurve({{0, 0, 0, 2.2f}, {1, 1, 0, 0}});
    parts.selectedLetter = Ref<tivra::SceneObject>(display.Object());
}

// The heads-up display across the top: round, cash, the turn timer, turns, speed bonus and the prize meter.
void BuildHud(Ui stretched, Parts& parts) {
    Ui hudUi = stretched.Child("RotawordHud");
    hudUi.At({0.5f, 1}, {0, -84}, {528, 156});
    hudUi.Rect().pivot = {0.5f, 0.5f};
    auto* hud = hudUi.Object()->AddComponent<HUDView>();
    hudUi.Box(Look(kPanelTop, kPanelBottom, 22, 2, Color(1, 0.85f, 0.4f, 0.55f), true));
    // Top line: end early, the round's title, speed up.
    Ui titleUi = Place(hudUi.Child("RoundTitle"), {0.5f, 1}, {0, -22}, {300, 34});
    hud->_roundTitle = Text(titleUi, "Text", RotawordStringTable::MAIN_ROUND_MESSAGE, 22, kGold);
    hud->_roundTitle->style.characterSpacing = 3;
    auto exit = hudUi.SecondaryButton("END");
    PlaceButton(exit, kExitAt.anchor, kExitAt.offset, kExitAt.size);
    exit->label = "End game";
    hud->_exitBTN = exit;
    View* view = parts.view;
    exit->onClick.Add(exit.Get(), [view] {
        view->PlaySoundOnExit();
        view->DisplayCloseConfirmationPopup();
    });
    auto speedUp = hudUi.SecondaryButton("FAST \xE2\x96\xB6\xE2\x96\xB6");
    PlaceButton(speedUp, kSpeedUpAt.anchor, kSpeedUpAt.offset, kSpeedUpAt.size);
    speedUp->label = "Speed up";
    hud->_speedUpButton = speedUp;
    auto* fit = hudUi.Object()->AddComponent<HudFit>();
    parts.hudFit = Ref<HudFit>(fit);
    fit->canvas = Ref<tivra::Canvas>(stretched.Object()->Parent()->GetComponent<tivra::Canvas>());
    fit->exit = Ref<tivra::RectTransform>(exit->Owner().GetComponent<tivra::RectTransform>());
    fit->speedUp = Ref<tivra::RectTransform>(speedUp->Owner().GetComponent<tivra::RectTransform>());
    // Where each element stands in the panel across the column and in the panel beside it (290 by 300).
    auto spot = [fit](Ui ui, CornerPlace beside) {
        auto* r = ui.Object()->GetComponent<tivra::RectTransform>();
        fit->spots.push_back({Ref<tivra::RectTransform>(r), {r->anchorMin, r->anchoredPosition, r->sizeDelta}, beside});
    };
    spot(titleUi, {{0.5f, 1}, {0, -26}, {240, 34}});
    // Cash on the left.
    Ui cashUi = Place(hudUi.Child("Cash"), {0, 1}, {110, -86}, {180, 60});
    spot(cashUi, {{0.5f, 1}, {-55, -100}, {180, 60}});
    Ui cashCaption = Place(cashUi.Child("Caption"), {0.5f, 1}, {0, -8}, {180, 18});
    hud->_scoreLabel = Text(cashCaption, "Text", "SCORE:", 15, Color(0.8f, 0.82f, 1, 1));
    Ui cashValue = Place(cashUi.Child("Value"), {0.5f, 0}, {0, 18}, {180, 40});
    hud->_score = Tivra3PrimeCommon::BigNumber(cashValue, "Text", "$0", 34, Color::Hex(0xfff3b0), kGoldDeep,
                                               tivra::TextAlign::Center);
    // A score floating off a board cell flies to the cash.
    Ref<tivra::SceneObject> cashTarget(&hud->_score->Owner());
    for (const auto& cell : parts.board->_renderedCellLetter) {
        if (RenderedPuzzleBoardCellView* rendered = cell.TryGet()) {
            rendered->_targetFloatingScoreTransform = cashTarget;
        }
    }
    // The turn timer in the middle: a ring draining as the phase runs out.
    Ui timerUi = Place(hudUi.Child("Timer"), {0.5f, 1}, {0, -82}, {66, 66});
    spot(timerUi, {{0.5f, 1}, {0, -172}, {66, 66}});
    Ui dial = timerUi.Child("Dial");
    Picture(dial, "disc", "Back")->color = Color(0, 0, 0, 0.45f);
    Ui fillUi = timerUi.Child("Fill");
    auto fill = Picture(fillUi, "ring", "Ring");
    fill->color = kGold;
    fill->fill = tivra::FillMethod::Radial360;
    fill->fillAmount = 1;
    hud->_hudTimerFill = fill;
    hud->_time = Text(timerUi.Child("Seconds"), "Text", "", 26, Color::White());
    hud->_hudTimer = Ref<tivra::SceneObject>(timerUi.Object());
    timerUi.Object()->SetActive(false);
    parts.hudTimer = hud->_hudTimer;
    // The main round's layout: turns and the speed bonus.
    Ui mainRound = hudUi.Child("MainRound");
    Ui turnsUi = Place(mainRound.Child("Turns"), {1, 1}, {-100, -86}, {150, 60});
    spot(turnsUi, {{0.5f, 1}, {70, -100}, {150, 60}});
    Ui turnsCaption = Place(turnsUi.Child("Caption"), {0.5f, 1}, {0, -8}, {150, 18});
    Text(turnsCaption, "Text", "TURNS", 15, Color(0.8f, 0.82f, 1, 1));
    Ui turnsValue = Place(turnsUi.Child("Value"), {0.5f, 0}, {0, 18}, {150, 40});
    hud->_turns.push_back(Text(turnsValue, "Text", "7", 34, Color::White()));
    auto* flash = turnsUi.Object()->AddComponent<StateAnimator>();
    Ref<tivra::SceneObject> turnsRef(turnsValue.Object());
    flash->onPlay = [turnsRef](const std::string&, int) {
        if (tivra::SceneObject* o = turnsRef.TryGet()) {
            PopIn(o, 0.4f, 1.5f);
        }
    };
    hud->_turnsFlash = Ref<StateAnimator>(flash);
    // The bonus line: the speed bonus, the bonus round's prize, the toss-up's prize or the daily's word.
    constexpr float kBonusLineBeside = 76;
    Ui speedCaption = Place(mainRound.Child("SpeedCaption"), {0, 0}, {76, 22}, {120, 24});
    spot(speedCaption, {{0, 0}, {86, kBonusLineBeside}, {120, 24}});
    Text(speedCaption, "Text", "SPEED BONUS", 15, Color(0.8f, 0.82f, 1, 1), tivra::TextAlign::Left);
    Ui speedUi = Place(mainRound.Child("SpeedBonus"), {0, 0}, {186, 22}, {100, 28});
    spot(speedUi, {{0, 0}, {196, kBonusLineBeside}, {100, 28}});
    hud->_speedBonus = Text(speedUi, "Text", "$5,000", 20, Color::Hex(0x8cf5a8), tivra::TextAlign::Left);
    hud->_hudMainRound = Ref<tivra::SceneObject>(mainRound.Object());
    // Each mode's round shows its own layout; until the first round names one, none shows.
    mainRound.Object()->SetActive(false);
    // The bonus round's layout.
    Ui bonusRound = hudUi.Child("BonusRound");
    Ui bonusLine = Place(bonusRound.Child("Line"), {0, 0}, {136, 22}, {240, 28});
    spot(bonusLine, {{0.5f, 0}, {0, kBonusLineBeside}, {240, 28}});
    Text(bonusLine, "Text", "Solve it for $1,000", 18, Color::Hex(0x8cf5a8));
    bonusRound.Object()->SetActive(false);
    hud->_hudBonusRound = Ref<tivra::SceneObject>(bonusRound.Object());
    // Toss-up: the shrinking prize of the round.
    Ui tossUp = hudUi.Child("TossUp");
    Ui tossCaption = Place(tossUp.Child("Caption"), {0, 0}, {76, 22}, {120, 24});
    spot(tossCaption, {{0, 0}, {86, kBonusLineBeside}, {120, 24}});
    Text(tossCaption, "Text", "ROUND PRIZE", 15, Color(0.8f, 0.82f, 1, 1), tivra::TextAlign::Left);
    Ui tossValue = Place(tossUp.Child("Value"), {0, 0}, {186, 22}, {100, 28});
    spot(tossValue, {{0, 0}, {196, kBonusLineBeside}, {100, 28}});
    hud->_tossUpSpeedBonus = Text(tossValue, "Text", "", 20, Color::Hex(0x8cf5a8), tivra::TextAlign::Left);
    tossUp.Object()->SetActive(false);
    hud->_hudTossUp = Ref<tivra::SceneObject>(tossUp.Object());
    // Daily: a badge by the title.
    Ui daily = hudUi.Child("Daily");
    Ui badge = Place(daily.Child("Badge"), {0.5f, 1}, {0, -46}, {96, 22});
    spot(badge, {{0.5f, 1}, {0, -56}, {96, 22}});
    badge.Box(Look(kGreen, Color::Hex(0x1e8f52), 11));
    Text(badge, "Text", "DAILY", 15, Color::White());
    Ui dailyTurns = Place(daily.Child("Turns"), {1, 1}, {-100, -86}, {150, 60});
    spot(dailyTurns, {{0.5f, 1}, {70, -100}, {150, 60}});
    Text(Place(dailyTurns.Child("Caption"), {0.5f, 1}, {0, -8}, {150, 18}), "Text", "TURNS", 15,
         Color(0.8f, 0.82f, 1, 1));
    hud->_turns.push_back(
        Text(Place(dailyTurns.Child("Value"), {0.5f, 0}, {0, 18}, {150, 40}), "Text", "7", 34, Color::White()));
    Ui dailyLine = Place(daily.Child("Line"), {0, 0}, {136, 22}, {240, 28});
    spot(dailyLine, {{0.5f, 0}, {0, kBonusLineBeside}, {240, 28}});
    Text(dailyLine, "Text", "1,000 a puzzle solved", 18, Color::Hex(0x8cf5a8));
    daily.Object()->SetActive(false);
    hud->_hudMainRound_Daily = Ref<tivra::SceneObject>(daily.Object());
    // The prize meter on the right of the bottom line.
    Ui meterUi = Place(hudUi.Child("PrizeMeter"), {1, 0}, {-134, 30}, {240, 40});
    spot(meterUi, {{0.5f, 0}, {0, 30}, {240, 40}});
    Ui track = Place(meterUi.Child("Track"), {0, 0.5f}, {70, 0}, {140, 16});
    track.Box(Look(Color::Hex(0x070b22), Color::Hex(0x131c46), 8));
    Ui barUi = track.Child("Fill");
    barUi.Rect().Stretch(2, 2, 2, 2);
    auto bar = barUi.Add<tivra::Image>();
    bar->color = kGold;
    bar->fill = tivra::FillMethod::Horizontal;
    bar->fillAmount = 0;
    bar->raycastTarget = false;
    Ui prizeUi = Place(meterUi.Child("Prize"), {1, 0.5f}, {-46, 0}, {92, 30});
    auto prize = Text(prizeUi, "Text", "$0.00", 18, Color::Hex(0x8cf5a8), tivra::TextAlign::Right);
    auto* meter = meterUi.Object()->AddComponent<Tivra3PrimeCommon::PrizeMeter>();
    meter->options.placeSteps = true;
    meter->fill = bar;
    meter->amount = prize;
    meter->playSound = [](const char* key) {
        std::string k = key;
        PlaySfx(k == "SoundPayoutUp" ? "pn_payout_up" : k == "SoundPayoutMax" ? "pn_payout_max" : "pn_payout_down");
    };
    auto* payout = meterUi.Object()->AddComponent<Tivra3PrimeCommon::PayoutDisplay>();
    payout->meter = Ref<Tivra3PrimeCommon::PrizeMeter>(meter);
    ConfigurePayout(*payout);
    meterUi.Object()->SetActive(false);
    hud->_payout = Ref<Tivra3PrimeCommon::PayoutDisplay>(payout);
    speedUp->Owner().SetActive(false);
}

// The category and the message strip under the board.
void BuildHintAndMessage(Ui fixed, Parts& parts) {
    Ui root = fixed.Child("RotawordHintAndMessage");
    root.At({0.5f, 1}, {0, -412}, {kColumnWidth, 90});
    root.Rect().pivot = {0.5f, 0.5f};
    auto* view = root.Object()->AddComponent<HintAndMessageView>();
    Ui hint = Place(root.Child("Category"), {0.5f, 1}, {0, -20}, {320, 38});
    hint.Box(Look(Color::Hex(0x2456d6), Color::Hex(0x16338f), 19, 2, Color(1, 1, 1, 0.5f), true));
    view->_hint = Text(hint, "Text", "", 20, Color::White());
    view->_hint->style.characterSpacing = 2;
    auto* hintAnim = hint.Object()->AddComponent<StateAnimator>();
    Ref<tivra::SceneObject> hintRef(hint.Object());
    hintAnim->onPlay = [hintRef](const std::string& state, int) {
        tivra::SceneObject* h = hintRef.TryGet();
        if (!h) {
            return;
        }
        if (state == HintAndMessageView::HINT_HIDE) {
            h->SetActive(false);
            return;
        }
        h->SetActive(true);
        if (state == HintAndMessageView::HINT_INTRO) {
            PopIn(h, 0.5f, 1.6f);
        } else {
            PopIn(h, 0.3f, 0.8f);
        }
    };
    hint.Object()->SetActive(false);
    view->_hintAnim = Ref<StateAnimator>(hintAnim);
    parts.category = Ref<tivra::SceneObject>(hint.Object());
    Ui message = Place(root.Child("Message"), {0.5f, 1}, {0, -62}, {kColumnWidth - 20, 40});
    Group(message.Object());
    view->_message = Text(message, "Text", "", 20, Color::White());
    view->_message->effects.outlineWidth = 2;
    view->_message->effects.outlineColor = Color(0, 0, 0, 0.6f);
    auto* messageAnim = message.Object()->AddComponent<StateAnimator>();
    Ref<tivra::SceneObject> messageRef(message.Object());
    messageAnim->onPlay = [messageRef](const std::string& state, int) {
        if (tivra::SceneObject* m = messageRef.TryGet()) {
            if (state == HintAndMessageView::MSG_INTRO) {
                AlphaTween(m, 0, 1, 0.25f);
            } else {
                AlphaTween(m, 1, 0, 0.25f);
            }
        }
    };
    view->_messageAnim = Ref<StateAnimator>(messageAnim);
    parts.message = Ref<tivra::SceneObject>(message.Object());
}

// The used letters: the main tray's slot a letter, the consonant-score variant, the bonus tray's four picks.
void BuildTrays(Ui fixed, Parts& parts) {
    Ui mainUi = fixed.Child("RotawordUsedLettersMainPuzzle");
    mainUi.At({0.5f, 1}, {0, -500}, {kColumnWidth - 16, 50});
    mainUi.Rect().pivot = {0.5f, 0.5f};
    auto* main = mainUi.Object()->AddComponent<UsedLettersMainPuzzleView>();
    Group(mainUi.Object())->alpha = 0;
    auto slot = [](Ui parent, const std::string& letter, Vec2 at) {
        Ui s = parent.Child("Slot" + letter);
        s.At({0.5f, 0.5f}, at, {22, 24});
        s.Rect().pivot = {0.5f, 0.5f};
        auto box = s.Box(Look(Color(1, 1, 1, 0.16f), Color(1, 1, 1, 0.08f), 5));
        auto label = Text(s, "Letter", letter, 15, Color::White());
        auto* state = s.Object()->AddComponent<StateAnimator>();
        Ref<tivra::Label> l = label;
        Ref<tivra::RoundedBox> b = box;
        state->onPlay = [l, b](const std::string& st, int) {
            if (st == UsedLettersMainPuzzleView::USED_LETTER_DISABLE) {
                Colour(l, Color(1, 1, 1, 0.25f));
                if (tivra::RoundedBox* bb = b.TryGet()) {
                    bb->look.top = Color(0, 0, 0, 0.35f);
                    bb->look.bottom = Color(0, 0, 0, 0.35f);
                }
            }
        };
        return Ref<StateAnimator>(state);
    };
    const auto& consonants = Model::Constants::CONSONANTS();
    for (size_t i = 0; i < consonants.size(); ++i) {
        float x = (float(i) - float(consonants.size() - 1) / 2) * 24.5f;
        main->_usedConsonants.push_back({slot(mainUi, consonants[i], {x, 12}), consonants[i]});
    }
    const auto& vowels = Model::Constants::VOWELS();
    for (size_t i = 0; i < vowels.size(); ++i) {
        float x = (float(i) - float(vowels.size() - 1) / 2) * 24.5f;
        main->_usedVowels.push_back({slot(mainUi, vowels[i], {x, -14}), vowels[i]});
    }
    auto* tray = mainUi.Object()->AddComponent<StateAnimator>();
    Ref<tivra::SceneObject> mainRef(mainUi.Object());
    tray->onPlay = [mainRef](const std::string& state, int) {
        if (tivra::SceneObject* m = mainRef.TryGet()) {
            bool in = state == UsedLettersMainPuzzleView::USED_LETTER_TRAY_FADE_IN;
            AlphaTween(m, in ? 0.0f : 1.0f, in ? 1.0f : 0.0f, 0.3f);
        }
    };
    main->_usedLetterTray = Ref<StateAnimator>(tray);
    main->_letterCenteredPosition = parts.keyboard->_letterCenteredPosition;
    main->_selectedLetterAnimator = parts.selectedLetter;
    parts.mainTray = mainRef;

    Ui scoreUi = fixed.Child("RotawordUsedLettersConsonantScore");
    scoreUi.At({0.5f, 1}, {0, -500}, {kColumnWidth - 16, 50});
    scoreUi.Rect().pivot = {0.5f, 0.5f};
    auto* score = scoreUi.Object()->AddComponent<UsedLettersConsonantScoreView>();
    Ui grid = scoreUi.Child("Grid");
    score->_gridLayout = Ref<tivra::SceneObject>(grid.Object());
    score->_leftLettersValueTMP =
        Text(Place(scoreUi.Child("Left"), {0, 0.5f}, {40, 0}, {80, 30}), "Text", "", 18, Color::White());
    score->_consonantBonusScoreValueTMP =
        Text(Place(scoreUi.Child("Bonus"), {1, 0.5f}, {-50, 0}, {100, 30}), "Text", "", 18, kGold);
    score->_letterCenteredPosition = parts.keyboard->_letterCenteredPosition;
    score->_selectedLetterAnimator = parts.selectedLetter;
    scoreUi.Object()->SetActive(false);

    Ui bonusUi = fixed.Child("RotawordUsedLettersBonusPuzzle");
    bonusUi.At({0.5f, 1}, {0, -502}, {300, 56});
    bonusUi.Rect().pivot = {0.5f, 0.5f};
    auto* bonus = bonusUi.Object()->AddComponent<UsedLettersBonusPuzzleView>();
    Group(bonusUi.Object())->alpha = 0;
    for (int i = 0; i < 4; ++i) {
        Ui s = bonusUi.Child("Pick" + std::to_string(i));
        s.At({0.5f, 0.5f}, {(float(i) - 1.5f) * 62, 0}, {52, 52});
        s.Rect().pivot = {0.5f, 0.5f};
        auto box = s.Box(Look(Color(1, 1, 1, 0.12f), Color(1, 1, 1, 0.05f), 10, 2, Color(1, 1, 1, 0.3f)));
        auto label = Text(s, "Letter", "", 30, kInk, tivra::TextAlign::Center, tivra::FontWeight::ExtraBold);
        auto* state = s.Object()->AddComponent<StateAnimator>();
        Ref<tivra::RoundedBox> b = box;
        Ref<tivra::SceneObject> so(s.Object());
        state->onPlay = [b, so](const std::string& st, int) {
            tivra::RoundedBox* bb = b.TryGet();
            if (!bb) {
                return;
            }
            if (st == UsedLettersBonusPuzzleView::BONUS_LETTER_HIGHLIGHT) {
                bb->look.border = kGold;
                bb->look.borderWidth = 3;
            } else {
                bb->look.top = Color::Hex(0xffffff);
                bb->look.bottom = Color::Hex(0xdfe6f2);
                bb->look.border = kGoldDeep;
                bb->look.borderWidth = 2;
                if (tivra::SceneObject* o = so.TryGet()) {
                    PopIn(o, 0.3f, 0.6f);
                }
            }
        };
        bonus->_selectedBonusLetter.push_back({Ref<StateAnimator>(state), label});
    }
    auto* bonusTray = bonusUi.Object()->AddComponent<StateAnimator>();
    auto* bonusFade = bonusUi.Object()->AddComponent<StateAnimator>();
    Ref<tivra::SceneObject> bonusRef(bonusUi.Object());
    bonusFade->onPlay = [bonusRef, mainRef](const std::string&, int) {
        if (tivra::SceneObject* m = mainRef.TryGet()) {
            m->SetActive(false);
        }
        if (tivra::SceneObject* o = bonusRef.TryGet()) {
            AlphaTween(o, 0, 1, 0.3f);
        }
    };
    bonus->_bonusLetterTray = Ref<StateAnimator>(bonusTray);
    bonus->_bonusLetterTrayFade = Ref<StateAnimator>(bonusFade);
    parts.bonusTray = bonusRef;
}

// The turn options at the foot of the column, under the wheel, and the wheel's own spin input.
void BuildTurnOptions(Ui fixed, Ui wheelUi, WheelView* wheel, const Ref<tivra::Canvas>& columnCanvas, Parts& parts,
                      TurnOptionsView*& turnOptions) {
    Ui optionsUi = fixed.Child("RotawordTurnOptions");
    optionsUi.Rect().anchorMin = {0.5f, 0};
    optionsUi.Rect().anchorMax = {0.5f, 0};
    optionsUi.Rect().sizeDelta = {kColumnWidth, 110};
    optionsUi.Rect().anchoredPosition = {0, kTurnButtonsTop - 6 - kSpinHeight / 2};
    auto* optionsFit = optionsUi.Object()->AddComponent<TurnButtonsFit>();
    optionsFit->canvas = columnCanvas;
    optionsFit->middle = optionsUi.Rect().anchoredPosition.y;
    auto* options = optionsUi.Object()->AddComponent<TurnOptionsView>();
    turnOptions = options;
    auto spinInput = wheelUi.SecondaryButton("");
    PlaceButton(spinInput, {0.5f, 0.5f}, {0, 40}, {300, 260});
    spinInput->label = "Wheel";
    if (tivra::RoundedBox* face = FaceOf(spinInput.Get())) {
        face->look = Look(Color::Clear(), Color::Clear(), 0);
        face->look.lip = 0;
        face->look.shadow = false;
    }
    spinInput->pressedScale = 1;
    spinInput->greyWhenDisabled = false;
    spinInput->interactable = false;
    options->_spinWheelInput = spinInput;
    struct Choice {
        const char* caption;
        float x;
        Vec2 size;
        bool primary;
    };
    const Choice choices[] = {{"SPIN", 0, {176, kSpinHeight}, true},
                              {"BUY A VOWEL", -182, {160, kSideTurnButtonHeight}, false},
                              {"SOLVE", 182, {160, kSideTurnButtonHeight}, false}};
    for (int i = 0; i < 3; ++i) {
        const Choice& choice = choices[i];
        auto button =
            choice.primary ? optionsUi.PrimaryButton(choice.caption) : optionsUi.SecondaryButton(choice.caption);
        PlaceButton(button, {0.5f, 0.5f}, {choice.x, 0}, choice.size);
        button->interactable = false;
        // The turn's clock rides on each button's corner, large and gold enough to be seen running out.
        Ui ringUi = Place(Ui(&button->Owner()).Child("Timer"), {1, 1}, {-10, -8}, {40, 40});
        Picture(ringUi.Child("Back"), "disc", "Back")->color = Color(0.05f, 0.03f, 0.2f, 0.85f);
        Picture(ringUi.Child("Track"), "ring", "Track")->color = Color(1, 0.85f, 0.35f, 0.22f);
        auto ring = Picture(ringUi.Child("Ring"), "ring", "Ring");
        ring->color = kGold;
        ring->fill = tivra::FillMethod::Radial360;
        auto* anim = button->Owner().AddComponent<StateAnimator>();
        Ref<tivra::SceneObject> b(&button->Owner());
        anim->onPlay = [b, anim](const std::string& state, int layer) {
            tivra::SceneObject* o = b.TryGet();
            if (!o) {
                return;
            }
            if (layer == 1 && state == TurnOptionsView::BUTTON_INTRO) {
                FadeGroup(o, 1);
                PopIn(o, 0.35f, 0.2f);
                return;
            }
            if (state == TurnOptionsView::BUTTON_OUTRO_SELF || state == TurnOptionsView::BUTTON_OUTRO) {
                // The button leaves; its intro plays again at the next turn.
                anim->Clear(1);
                Group(o);
                AlphaTween(o, 1, 0, state == TurnOptionsView::BUTTON_OUTRO_SELF ? 0.3f : 0.45f);
                if (state == TurnOptionsView::BUTTON_OUTRO_SELF) {
                    PopIn(o, 0.25f, 1.15f);
                }
            }
        };
        (i == 0 ? options->_spinButton : i == 1 ? options->_buyVowelButton : options->_solveButton) = button;
        (i == 0   ? options->_spinAnim
         : i == 1 ? options->_buyVowelAnim
                  : options->_solveAnim) = Ref<StateAnimator>(anim);
        (i == 0 ? options->_spinTimerFill : i == 1 ? options->_buyVowelTimerFill : options->_solveTimerFill) = ring;
    }
    optionsUi.Object()->SetActive(false);
    parts.turnOptions = Ref<tivra::SceneObject>(optionsUi.Object());

    Ui tossUi = fixed.Child("RotawordTurnOptions_TossUp");
    tossUi.Rect().anchorMin = {0.5f, 0};
    tossUi.Rect().anchorMax = {0.5f, 0};
    tossUi.Rect().sizeDelta = {kColumnWidth, 110};
    tossUi.Rect().anchoredPosition = {0, kTurnButtonsTop - 6 - kTossUpSolveHeight / 2};
    auto* tossFit = tossUi.Object()->AddComponent<TurnButtonsFit>();
    tossFit->canvas = columnCanvas;
    tossFit->lowestButton = kTossUpSolveHeight;
    tossFit->middle = tossUi.Rect().anchoredPosition.y;
    auto* toss = tossUi.Object()->AddComponent<TossUpTurnOptionsView>();
    auto solve = tossUi.PrimaryButton("SOLVE!");
    PlaceButton(solve, {0.5f, 0.5f}, {0, 0}, {260, kTossUpSolveHeight});
    solve->interactable = false;
    Ui ringUi = Place(Ui(&solve->Owner()).Child("Timer"), {1, 1}, {-10, -10}, {48, 48});
    Picture(ringUi.Child("Back"), "disc", "Back")->color = Color(0.05f, 0.03f, 0.2f, 0.85f);
    Picture(ringUi.Child("Track"), "ring", "Track")->color = Color(1, 1, 1, 0.22f);
    auto ring = Picture(ringUi.Child("Ring"), "ring", "Ring");
    ring->color = Color::White();
    ring->fill = tivra::FillMethod::Radial360;
    auto* anim = solve->Owner().AddComponent<StateAnimator>();
    Ref<tivra::SceneObject> sb(&solve->Owner());
    anim->onPlay = [sb, anim](const std::string& state, int layer) {
        tivra::SceneObject* o = sb.TryGet();
        if (!o) {
            return;
        }
        if (layer == 1) {
            FadeGroup(o, 1);
            PopIn(o, 0.35f, 0.2f);
        } else if (state == TossUpTurnOptionsView::BUTTON_OUTRO_SELF) {
            anim->Clear(1);
            PopIn(o, 0.25f, 1.15f);
            AlphaTween(o, 1, 0.4f, 0.3f);
        }
    };
    toss->_solveButton = solve;
    toss->_solveTimerFill = ring;
    toss->_solveAnim = Ref<StateAnimator>(anim);
    tossUi.Object()->SetActive(false);
    parts.turnOptionsTossUp = Ref<tivra::SceneObject>(tossUi.Object());
}

// The wheel: its face turns under a pointer at the top, ringed by lights; a tap on it spins while spinning is offered.
void BuildWheel(Ui fixed, Parts& parts, TurnOptionsView*& turnOptions) {
    Ui wheelUi = fixed.Child("RotawordWheel");
    wheelUi.Rect().anchorMin = {0.5f, 0};
    wheelUi.Rect().anchorMax = {0.5f, 0};
    wheelUi.Rect().sizeDelta = {410, 410};
    wheelUi.Rect().anchoredPosition = {0, 206};
    auto* wheel = wheelUi.Object()->AddComponent<WheelView>();
    const Ref<tivra::Canvas> columnCanvas(fixed.Object()->Parent()->GetComponent<tivra::Canvas>());
    auto* wheelFit = wheelUi.Object()->AddComponent<WheelAreaFit>();
    wheelFit->column = Ref<tivra::RectTransform>(&fixed.Rect());
    wheelFit->canvas = columnCanvas;
    parts.wheel = Ref<tivra::SceneObject>(wheelUi.Object());
    Ui display = wheelUi.Child("Display");
    wheel->_wheelDisplay = Ref<tivra::SceneObject>(display.Object());
    Ui glow = Place(display.Child("Glow"), {0.5f, 0.5f}, {0, 0}, {450, 450});
    Picture(glow, "disc", "Glow")->color = Color(1, 0.8f, 0.3f, 0.12f);
    Ui spin = display.Child("Spin");
    Picture(spin, "wheel_face", "Face");
    wheel->_wheelSpin = Ref<tivra::SceneObject>(spin.Object());
    // The spin curve: quick off the mark, slowing to a crawl with a small settle past the wedge and back.
    wheel->_spinCurve = tivra::AnimationCurve(
        {{0, 0, 0, 2.6f}, {0.55f, 0.86f, 0.9f, 0.9f}, {0.9f, 1.006f, 0.05f, 0.05f}, {1, 1, 0, 0}});
    // Lights round the rim.
    Ui lightsUi = display.Child("Lights");
    auto* lights = lightsUi.Object()->AddComponent<StateAnimator>();
    std::vector<Ref<tivra::Image>> bulbs;
    for (int i = 0; i < 24; ++i) {
        float a = float(i) * 15 * 3.14159265f / 180;
        Ui bulb = Place(lightsUi.Child("Bulb"), {0.5f, 0.5f}, {214 * std::sin(a), 214 * std::cos(a)}, {11, 11});
        auto image = Picture(bulb, "disc", "Bulb");
        image->color = Color(1, 0.95f, 0.75f, 0.6f);
        bulbs.push_back(image);
    }
    lights->onPlay = [bulbs, lights](const std::string& state, int) {
        bool spinning = state == WheelView::ANIM_SPIN_LIGHTS;
        for (size_t i = 0; i < bulbs.size(); ++i) {
            Ref<tivra::Image> ref = bulbs[i];
            if (tivra::Image* b = ref.TryGet()) {
                b->color = Color(1, 0.95f, 0.75f, 1);
            }
            if (spinning) {
                tivra::TweenProgress(lights, 0.3f, [ref, i](float t) {
                    if (tivra::Image* b = ref.TryGet()) {
                        b->color.a = ((i % 3) == size_t(t * 3) % 3) ? 1.0f : 0.3f;
                    }
                }).SetLoops(10);
            }
        }
    };
    wheel->_wheelAnimator = Ref<StateAnimator>(lights);
    // The pointer, which flicks as the pegs pass it.
    Ui pointer = Place(display.Child("Pointer"), {0.5f, 0.5f}, {0, 200}, {40, 54});
    Picture(pointer, "wheel_pointer", "Pointer");
    auto* ticker = pointer.Object()->AddComponent<StateAnimator>();
    Ref<tivra::SceneObject> pointerRef(pointer.Object());
    ticker->onPlay = [pointerRef](const std::string&, int) {
        tivra::SceneObject* p = pointerRef.TryGet();
        if (!p) {
            return;
        }
        tivra::TweenProgress(p, 0.1f, [pointerRef](float t) {
            if (tivra::SceneObject* o = pointerRef.TryGet()) {
                o->SetLocalRotation(tivra::AngleAxis(-14 * std::sin(t * 3.14159f), {0, 0, 1}));
            }
        });
    };
    wheel->_tickerAnimator = Ref<StateAnimator>(ticker);
    display.Object()->SetActive(false);
    BuildTurnOptions(fixed, wheelUi, wheel, columnCanvas, parts, turnOptions);
}

// The round result panel and its three sequences; each counts the score up when it reaches its counting points.
void BuildResultPanel(Ui stretched, Parts& parts) {
    Ui root = stretched.Child("RotawordChangePuzzleModeView");
    root.Rect().Stretch();
    auto* view = root.Object()->AddComponent<ChangePuzzleModeView>();
    parts.changePuzzleMode = Ref<tivra::SceneObject>(root.Object());
    root.Add<ResultPanelFit>()->canvas =
        Ref<tivra::Canvas>(stretched.Object()->Parent()->GetComponent<tivra::Canvas>());
    Ui panel = root.Child("Panel");
    panel.At({0.5f, 0}, {0, 300}, {470, 340});
    panel.Rect().pivot = {0.5f, 0.5f};
    panel.Box(Look(kPanelTop, kPanelBottom, 28, 3, kGold, true));
    Group(panel.Object())->alpha = 0;
    panel.Object()->SetActive(false);
    Ui fx = Place(panel.Child("Celebration"), {0.5f, 1}, {0, 0}, {470, 120});
    for (int i = 0; i < 5; ++i) {
        Ui spark = Place(fx.Child("Spark"), {0.5f, 0.5f}, {(float(i) - 2) * 90, (i % 2) ? 10.0f : -14.0f}, {34, 34});
        Picture(spark, "spark", "Spark");
    }
    view->_puzzleSolveFX = Ref<tivra::SceneObject>(fx.Object());
    view->_roundTitle = Text(Place(panel.Child("RoundTitle"), {0.5f, 1}, {0, -30}, {420, 28}), "Text", "", 20, kGold);
    Ui outcome = Place(panel.Child("Outcome"), {0.5f, 1}, {0, -74}, {440, 56});
    view->_puzzleSolveMessage = Title(outcome, "Text", "", 44);
    Ui roundCaption = Place(panel.Child("RoundCaption"), {0.5f, 1}, {0, -124}, {420, 22});
    Text(roundCaption, "Text", "ROUND SCORE", 16, Color(0.8f, 0.82f, 1, 1));
    Ui round = Place(panel.Child("RoundScore"), {0.5f, 1}, {0, -170}, {420, 64});
    view->_roundScore = Tivra3PrimeCommon::BigNumber(round, "Text", "$0", 56, Color::Hex(0xfff3b0), kGoldDeep,
                                                     tivra::TextAlign::Center);
    auto row = [&](const std::string& name, const std::string& caption, float y) {
        Ui r = Place(panel.Child(name), {0.5f, 1}, {0, y}, {400, 44});
        r.Box(Look(Color(1, 1, 1, 0.08f), Color(1, 1, 1, 0.04f), 12));
        Text(Place(r.Child("Caption"), {0, 0.5f}, {120, 0}, {220, 40}), "Text", caption, 18, Color::White(),
             tivra::TextAlign::Left);
        auto value = Text(Place(r.Child("Value"), {1, 0.5f}, {-90, 0}, {160, 40}), "Text", "", 22, Color::Hex(0x8cf5a8),
                          tivra::TextAlign::Right);
        return std::make_pair(Ref<tivra::SceneObject>(r.Object()), value);
    };
    auto [speedRow, speedValue] = row("Speed", "SPEED BONUS", -232);
    auto [lettersRow, lettersValue] = row("LettersLeft", "LETTERS LEFT", -284);
    view->_speedScore = speedValue;
    view->_lettersLeftScore = lettersValue;
    view->_message = parts.message;
    view->_boardLights = parts.boardLights;
    view->_totalScorePanel = Ref<tivra::SceneObject>(round.Object());
    Ui cont = panel.Child("Continue");
    cont.Object()->SetActive(false);
    view->_continueButton = Ref<tivra::SceneObject>(cont.Object());
    Ref<tivra::SceneObject> panelRef(panel.Object());
    Ref<tivra::SceneObject> lettersRef = lettersRow;
    PlayTimeLineSounds* sounds = parts.timelineSounds;
    Ref<SequencePlayer> wipe = parts.mainToBonus;
    // A sequence: the panel comes in, counts at its points, and leaves at its end.
    auto sequence = [&](const std::string& name, float length, std::vector<float> counts, bool lettersLeft,
                        bool withWipe) {
        auto* player = root.Object()->CreateChild(name)->AddComponent<SequencePlayer>();
        player->build = [panelRef, lettersRef, view, sounds, wipe, length, counts, lettersLeft,
                         withWipe](tivra::Sequence& s) {
            tivra::SceneObject* p = panelRef.TryGet();
            if (!p) {
                return;
            }
            s.InsertCallback(0, [panelRef, lettersRef, lettersLeft] {
                if (tivra::SceneObject* o = panelRef.TryGet()) {
                    o->SetActive(true);
                    FadeGroup(o, 0);
                }
                if (tivra::SceneObject* l = lettersRef.TryGet()) {
                    l->SetActive(lettersLeft);
                }
            });
            s.Insert(1.5f, AlphaTween(p, 0, 1, 0.35f));
            s.Insert(1.5f, PopIn(p, 0.45f, 0.7f));
            s.InsertCallback(1.6f, [sounds] { sounds->PlayResultsRevealSound1(); });
            for (float at : counts) {
                s.InsertCallback(at, [view] { view->StartUpdateScore(); });
                s.InsertCallback(at + 1.05f, [sounds] { sounds->PlayResultsRevealSound2(); });
            }
            if (withWipe) {
                s.InsertCallback(length - 1.2f, [wipe] {
                    if (SequencePlayer* w = wipe.TryGet()) {
                        w->Play();
                    }
                });
            }
            s.Insert(length - 0.4f, AlphaTween(p, 1, 0, 0.4f));
            s.InsertCallback(length, [panelRef] {
                if (tivra::SceneObject* o = panelRef.TryGet()) {
                    o->SetActive(false);
                }
            });
        };
        player->atEnd = [panelRef] {
            if (tivra::SceneObject* o = panelRef.TryGet()) {
                o->SetActive(false);
            }
        };
        return Ref<SequencePlayer>(player);
    };
    view->_bonusTransition = sequence("BonusTransition", 11.0f, {5.5f}, false, true);
    view->_quickSolveTransition = sequence("QuickSolveTransition", 13.5f, {6.5f, 8.5f}, true, true);
    view->_tossUpTransition = sequence("TossUpTransition", 11.0f, {5.5f}, false, false);
}

// The sweep between the main round and the bonus round.
void BuildMainToBonus(Ui stretched, Parts& parts) {
    Ui band = stretched.Child("MainToBonus");
    band.At({0.5f, 0.5f}, {-800, 0}, {700, 2400});
    band.Rect().pivot = {0.5f, 0.5f};
    band.Box(Look(Color(1, 0.86f, 0.35f, 0.0f), Color(1, 0.7f, 0.15f, 0.0f), 0));
    Ui core = band.Child("Core");
    core.Rect().Stretch(200, 0, 200, 0);
    core.Box(Look(Color::Hex(0xffe27a), Color::Hex(0xf29a1a), 0));
    band.Object()->SetLocalRotation(tivra::AngleAxis(-18, {0, 0, 1}));
    band.Object()->SetActive(false);
    auto* player = band.Object()->AddComponent<SequencePlayer>();
    Ref<tivra::RectTransform> rect(&band.Rect());
    Ref<tivra::SceneObject> bandRef(band.Object());
    PlayTimeLineSounds* sounds = parts.timelineSounds;
    player->build = [rect, bandRef, sounds](tivra::Sequence& s) {
        s.InsertCallback(0, [bandRef, sounds] {
            if (tivra::SceneObject* o = bandRef.TryGet()) {
                o->SetActive(true);
            }
            sounds->PlayMainToBonusTransitionCoinWipe();
        });
        s.Insert(0, tivra::TweenProgress(bandRef.TryGet(), 0.9f, [rect](float t) {
                        if (tivra::RectTransform* r = rect.TryGet()) {
                            r->anchoredPosition.x = -800 + 1600 * t;
                        }
                    }).SetEase(tivra::Ease::InOutQuad));
        s.InsertCallback(0.9f, [bandRef] {
            if (tivra::SceneObject* o = bandRef.TryGet()) {
                o->SetActive(false);
            }
        });
    };
    player->atEnd = [bandRef] {
        if (tivra::SceneObject* o = bandRef.TryGet()) {
            o->SetActive(false);
        }
    };
    parts.mainToBonus = Ref<SequencePlayer>(player);
}

// The title screen: the spinning wheel, the name, PLAY, the rules and the settings.
StartScreen* BuildStartScreen(Ui ui, tivra::SceneObject* screensRoot) {
    Ui startUi = ui.Child("StartScreen");
    auto* start = startUi.Object()->AddComponent<StartScreen>();
    // The title stands on the studio's own backdrop, over the waiting play screen.
    Ui backdrop = startUi.Child("Backdrop");
    backdrop.Box(Look(Color::Hex(0x3a1c8f), Color::Hex(0x0c0728), 0));
    Ui rays = backdrop.Child("Rays");
    rays.At({0.5f, 0.5f}, {0, 190}, {1300, 1300});
    Picture(rays, "stage_rays", "Rays")->preserveAspect = false;
    Ui column = Column(startUi, "Column");
    Ui hero = column.Child("Hero");
    hero.At({0.5f, 0.5f}, {0, 190}, {400, 400});
    hero.Rect().pivot = {0.5f, 0.5f};
    Ui wheel = hero.Child("MiniWheel");
    Picture(wheel, "wheel_face", "Face");
    Ui pointer = Place(hero.Child("Pointer"), {0.5f, 0.5f}, {0, 196}, {44, 60});
    Picture(pointer, "wheel_pointer", "Pointer");
    start->_miniWheel = Ref<tivra::SceneObject>(wheel.Object());
    start->_logoWedges = Ref<tivra::SceneObject>(hero.Object());
    Ref<tivra::SceneObject> wheelRef(wheel.Object());
    tivra::TweenProgress(wheel.Object(), 24,
                         [wheelRef](float t) {
                             if (tivra::SceneObject* o = wheelRef.TryGet()) {
                                 o->SetLocalRotation(tivra::AngleAxis(-360 * t, {0, 0, 1}));
                             }
                         })
        .SetEase(tivra::Ease::Linear)
        .SetLoops(-1);
    Ui logo = Place(column.Child("Logo"), {0.5f, 0.5f}, {0, -60}, {520, 110});
    Ui logoBack = Place(logo.Child("Plate"), {0.5f, 0.5f}, {0, 0}, {500, 104});
    logoBack.Box(Look(Color::Hex(0x2456d6), Color::Hex(0x16338f), 30, 4, kGold, true));
    Title(logo, "Title", "WORD WHEEL", 78);
    Ui sub = Place(column.Child("Subtitle"), {0.5f, 0.5f}, {0, -136}, {480, 34});
    auto subtitle = Text(sub, "Text", "S P I N  \xC2\xB7  C A L L  \xC2\xB7  S O L V E", 20, Color(0.85f, 0.88f, 1, 1));
    (void)subtitle;
    Ui buttons = Place(column.Child("Buttons"), {0.5f, 0}, {0, 190}, {380, 210});
    auto play = buttons.PrimaryButton("PLAY");
    PlaceButton(play, {0.5f, 1}, {0, -48}, {300, 96});
    play->onClick.Add(play.Get(), [start] { start->OnStartButton(); });
    auto help = buttons.SecondaryButton("How to play");
    PlaceButton(help, {0, 0}, {92, 40}, {184, 72});
    help->onClick.Add(help.Get(), [start] { start->OnHowToPlayButton(); });
    auto settings = buttons.SecondaryButton("Settings");
    PlaceButton(settings, {1, 0}, {-92, 40}, {184, 72});
    settings->onClick.Add(settings.Get(), [start] { start->OnSettingsButton(); });
    start->_componentsToDisableOnStart.emplace_back(buttons.Object());
    auto* shape = column.Object()->AddComponent<StartShapeFit>();
    shape->canvas = Ref<tivra::Canvas>(ui.Object()->GetComponent<tivra::Canvas>());
    shape->title = {StartShapeFit::Of(hero), StartShapeFit::Of(logo), StartShapeFit::Of(sub)};
    shape->buttons = StartShapeFit::Of(buttons);
    // The load-to-start sequence drops the name in; the start-to-game one fades the screen out.
    auto* loadToStart = column.Object()->AddComponent<SequencePlayer>();
    Ref<tivra::SceneObject> logoRef(logo.Object());
    loadToStart->build = [logoRef](tivra::Sequence& s) {
        if (tivra::SceneObject* l = logoRef.TryGet()) {
            s.Insert(0, PopIn(l, 0.6f, 0.3f));
        }
    };
    start->_loadToStartTransition = Ref<tivra::SceneObject>(column.Object());
    start->_loadToStartTransitionDirector = Ref<SequencePlayer>(loadToStart);
    auto* startToGame = startUi.Object()->AddComponent<SequencePlayer>();
    Ref<tivra::SceneObject> startRef(startUi.Object());
    startToGame->build = [startRef](tivra::Sequence& s) {
        if (tivra::SceneObject* o = startRef.TryGet()) {
            s.Insert(0, AlphaTween(o, 1, 0, 0.5f));
        }
    };
    start->_startToGameTransition = Ref<SequencePlayer>(startToGame);
    auto* manager = screensRoot->CreateChild("HowToPlayPopups")->AddComponent<HowToPlayPopupManager>();
    Ui(&manager->Owner()).Rect().Stretch();
    // The rules' pages are windows 700 points tall.
    auto* grow = manager->Owner().AddComponent<WideWindowGrow>();
    grow->canvas = Ref<tivra::Canvas>(ui.Object()->GetComponent<tivra::Canvas>());
    grow->height = 700;
    for (int mode = 0; mode < 4; ++mode) {
        manager->templates.push_back([mode](tivra::SceneObject* parent) { return BuildHowToPlayPopup(parent, mode); });
    }
    start->_howToPlayPopupManager = Ref<HowToPlayPopupManager>(manager);
    startUi.Object()->SetActive(false);
    return start;
}

SoundControls SoundLines(Ui panel) {
    SoundControls controls;
    controls._soundSlider = Tivra3PrimeCommon::VolumeLine(panel, "Sound", controls._soundToggle);
    controls._musicSlider = Tivra3PrimeCommon::VolumeLine(panel, "Music", controls._musicToggle);
    return controls;
}

void BuildSettings(Ui ui) {
    Ui panel = Tivra3PrimeCommon::SettingsPanel(ui, "Settings");
    tivra::SceneObject* screen = panel.Object()->Parent();
    auto* settings = ui.Object()->CreateChild("SettingsLogic")->AddComponent<SettingsScreen>();
    settings->window.canvas = Ref<tivra::SceneObject>(screen);
    settings->window.popupTransform = Ref<tivra::RectTransform>(&panel.Rect());
    settings->window.cg = Ref<tivra::CanvasGroup>(panel.Object()->AddComponent<tivra::CanvasGroup>());
    Tivra3PrimeCommon::SettingsTitle(panel, "SETTINGS");
    settings->controls = SoundLines(panel);
    settings->_dynamicKeyboardModeToggle = panel.Toggle("Keyboard follows the game", true);
    settings->_qwertyKeyboardLayoutToggle = panel.Toggle("QWERTY keyboard", true);
    settings->_alphaKeyboardLayoutToggle = panel.Toggle("A to Z keyboard", false);
    auto apply = panel.PrimaryButton("Apply");
    apply->onClick.Add(apply.Get(), [settings] { settings->PressApply(); });
    auto cancel = panel.SecondaryButton("Cancel");
    cancel->onClick.Add(cancel.Get(), [settings] { settings->PressCancel(); });
    settings->_buildNumber = Tivra3PrimeCommon::BuildLine(panel);
    screen->SetActive(false);
}

void BuildCloseConfirmation(Ui ui) {
    Ui panel = Tivra3PrimeCommon::SettingsPanel(ui, "EndEarly");
    tivra::SceneObject* screen = panel.Object()->Parent();
    auto* popup = ui.Object()->CreateChild("EndEarlyLogic")->AddComponent<CloseConfirmationPopup>();
    popup->window.canvas = Ref<tivra::SceneObject>(screen);
    popup->window.popupTransform = Ref<tivra::RectTransform>(&panel.Rect());
    popup->window.cg = Ref<tivra::CanvasGroup>(panel.Object()->AddComponent<tivra::CanvasGroup>());
    popup->_titleText = Tivra3PrimeCommon::SettingsTitle(panel, RotawordStringTable::ABORT_POPUP_TITLE);
    popup->_messageText = Tivra3PrimeCommon::SettingsBody(panel, RotawordStringTable::ABORT_POPUP_DESCRIPTION);
    // What ending now would submit: the cash in most modes, the solved puzzles' points in the daily one.
    Tivra3PrimeCommon::SettingsBody(panel, "Score so far");
    Ui cashLine = panel.Child("Cash");
    cashLine.Height(34);
    auto* scoreText = cashLine.Object()->AddComponent<UpdateScoreText>();
    scoreText->modeScore = true;
    scoreText->_scoreLabel = Text(cashLine, "Cash", "0", 26, kGold);
    scoreText->_timeLabel =
        Text(Place(cashLine.Child("Clock"), {1, 0.5f}, {-60, 0}, {110, 30}), "Text", "", 18, Color(1, 1, 1, 0.7f));
    Ui sound = panel.Child("Sound");
    sound.Column({.gap = Tivra3PrimeCommon::SettingsLook::kGap});
    auto* control = sound.Object()->AddComponent<SettingsControl>();
    control->controls = SoundLines(sound);
    popup->settingsControl = Ref<SettingsControl>(control);
    // As on every game's pause: the way back to play is the large gold button, ending the game the blue one below.
    auto no = panel.PrimaryButton("Keep Playing");
    no->onClick.Add(no.Get(), [popup] { popup->OnCancel(); });
    auto yes = panel.SecondaryButton("End Game");
    yes->onClick.Add(yes.Get(), [popup] { popup->OnAbort(); });
    screen->SetActive(false);
}

void BuildWaitAndRetry(Ui ui, View* view) {
    Ui anchor = ui.Child("ANCHOR_UI");
    Ui wait = anchor.Child("WaitPopUp");
    auto* popup = wait.Object()->AddComponent<WaitPopUp>();
    Ui panel = Place(wait.Child("Panel"), {0.5f, 0.5f}, {0, 0}, {340, 140});
    panel.Box(Look(kPanelTop, kPanelBottom, 24, 2, kGold, true));
    Text(Place(panel.Child("Caption"), {0.5f, 0.5f}, {0, 18}, {300, 40}), "Text", "Please wait...", 26, Color::White());
    popup->_titleText =
        Text(Place(panel.Child("Title"), {0.5f, 0.5f}, {0, -28}, {300, 30}), "Text", "", 16, Color(1, 1, 1, 0.7f));
    wait.Object()->SetActive(false);
    Ui retryPanel = Tivra3PrimeCommon::SettingsPanel(anchor, "DataSafeRetry");
    tivra::SceneObject* retryScreen = retryPanel.Object()->Parent();
    auto* retry = retryScreen->AddComponent<DataSafeRetryPopup>();
    Tivra3PrimeCommon::SettingsTitle(retryPanel, "Connection problem");
    Tivra3PrimeCommon::SettingsBody(retryPanel, "The puzzle could not be fetched.");
    retry->_retryButton = retryPanel.PrimaryButton("Retry");
    retry->_retryButton->onClick.Add(retry->_retryButton.Get(), [retry] { retry->OnRetry(); });
    auto abort = retryPanel.SecondaryButton("Abort");
    abort->onClick.Add(abort.Get(), [retry] { retry->OnAbort(); });
    retryScreen->SetActive(false);
    view->_dataSafeRetryPopup = Ref<DataSafeRetryPopup>(retry);
}

// The results: the mode's summary, the final score, the bests, SUBMIT and play again.
// Each mode's rows of results on the panel, hidden until its end shows.
void BuildModeSummaries(Ui panel, EndScreen* end) {
    auto row = [](Ui parent, const std::string& caption, float y) {
        Ui r = Place(parent.Child(caption), {0.5f, 1}, {0, y}, {420, 52});
        r.Box(Look(Color(1, 1, 1, 0.08f), Color(1, 1, 1, 0.04f), 14));
        Text(Place(r.Child("Caption"), {0, 0.5f}, {120, 0}, {220, 44}), "Text", caption, 18, Color::White(),
             tivra::TextAlign::Left);
        return Text(Place(r.Child("Value"), {1, 0.5f}, {-90, 0}, {160, 44}), "Text", "0", 26, Color::White(),
                    tivra::TextAlign::Right, tivra::FontWeight::ExtraBold);
    };
    auto summary = [&](const std::string& name) {
        Ui s = panel.Child(name);
        s.Object()->SetActive(false);
        return s;
    };
    Ui classic = summary("Classic");
    auto* classicSummary = classic.Object()->AddComponent<ScoreSummaryBase>();
    classicSummary->_mainRoundScore = row(classic, "MAIN ROUND", -106);
    classicSummary->_bonusRoundScore = row(classic, "BONUS ROUND", -166);
    classicSummary->_timeBonus = row(classic, "SPEED BONUS", -226);
    end->_classicModeScoreSummary = Ref<ScoreSummaryBase>(classicSummary);
    Ui quick = summary("QuickSolve");
    auto* quickSummary = quick.Object()->AddComponent<ScoreSummaryQuickSolve>();
    quickSummary->_mainRoundScore = row(quick, "MAIN ROUND", -106);
    quickSummary->_timeBonus = row(quick, "SPEED BONUS", -166);
    quickSummary->_lettersLeftValue = row(quick, "LETTERS LEFT", -226);
    quickSummary->_bonusRoundScore = row(quick, "BONUS ROUND", -286);
    end->_quickSolveModeScoreSummary = Ref<ScoreSummaryQuickSolve>(quickSummary);
    Ui toss = summary("TossUp");
    auto* tossSummary = toss.Object()->AddComponent<ScoreSummaryTossUp>();
    for (int r = 0; r < 3; ++r) {
        auto value = row(toss, "ROUND " + std::to_string(r + 1), -106 - 60 * float(r));
        tossSummary->_roundScores.push_back(value);
        tossSummary->_roundScoreMasks.emplace_back(value->Owner().Parent()->Parent());
    }
    end->_tossUpModeScoreSummary = Ref<ScoreSummaryTossUp>(tossSummary);
    Ui daily = summary("Daily");
    auto* dailySummary = daily.Object()->AddComponent<ScoreSummaryBase>();
    dailySummary->_mainRoundScore = row(daily, "DAILY SCORE", -106);
    // The day's score is its puzzles solved; the room under its one row says how it is made.
    Text(Place(daily.Child("HowScored"), {0.5f, 1}, {0, -176}, {420, 30}), "Text", "1,000 for each puzzle solved", 18,
         Color(0.8f, 0.82f, 1, 1));
    dailySummary->_bonusRoundScore =
        Text(Place(daily.Child("Note"), {0.5f, 1}, {0, -160}, {400, 30}), "Text", "", 16, Color(1, 1, 1, 0.7f));
    dailySummary->_timeBonus =
        Text(Place(daily.Child("Note2"), {0.5f, 1}, {0, -190}, {400, 30}), "Text", "", 16, Color(1, 1, 1, 0.7f));
    end->_dailyModeScoreSummary = Ref<ScoreSummaryBase>(dailySummary);
}

// The final score and the four best plates (today's and the all-time, each as it stands and newly beaten); hands
// back the final score's place, which the end sequence pops in.
Ui BuildFinalAndBests(Ui panel, EndScreen* end) {
    Ui finalCaption = Place(panel.Child("FinalCaption"), {0.5f, 0}, {0, 252}, {400, 24});
    auto caption = Text(finalCaption, "Text", "FINAL SCORE", 18, Color(0.8f, 0.82f, 1, 1));
    caption->style.characterSpacing = 3;
    Ui finalValue = Place(panel.Child("Final"), {0.5f, 0}, {0, 200}, {440, 96});
    end->_finalScore = Tivra3PrimeCommon::BigNumber(finalValue, "Text", "0", 80, Color::Hex(0xfff3b0), kGoldDeep,
                                                    tivra::TextAlign::Center);
    auto best = [&](const std::string& name, const std::string& caption, float x, bool isNew) {
        Ui b = Place(panel.Child(name), {0.5f, 0}, {x, 100}, {200, 76});
        if (isNew) {
            b.Box(Look(kGreen, Color::Hex(0x1e8f52), 18));
        }
        Text(Place(b.Child("Caption"), {0.5f, 1}, {0, -14}, {200, 20}), "Text", caption, 15, Color(0.85f, 0.88f, 1, 1));
        auto value = Text(Place(b.Child("Value"), {0.5f, 0}, {0, 22}, {200, 36}), "Text", "0", 28, Color::White(),
                          tivra::TextAlign::Center, tivra::FontWeight::ExtraBold);
        return std::make_pair(Ref<tivra::SceneObject>(b.Object()), value);
    };
    auto [dailyBest, dailyValue1] = best("DailyBest", "BEST TODAY", -110, false);
    auto [dailyNew, dailyValue2] = best("NewDailyBest", "NEW BEST TODAY!", -110, true);
    auto [lifeBest, lifeValue1] = best("LifetimeBest", "BEST EVER", 110, false);
    auto [lifeNew, lifeValue2] = best("NewLifetimeBest", "NEW BEST EVER!", 110, true);
    end->_dailyHighScore = dailyBest;
    end->_newDailyHighScore = dailyNew;
    end->_dailyHighScoreValue1 = dailyValue1;
    end->_dailyHighScoreValue2 = dailyValue2;
    end->_lifetimeHighScore = lifeBest;
    end->_newLifetimeHighScore = lifeNew;
    end->_lifetimeHighScoreValue1 = lifeValue1;
    end->_lifetimeHighScoreValue2 = lifeValue2;
    dailyNew->SetActive(false);
    lifeNew->SetActive(false);
    return finalValue;
}

// What the end sequences show in turn: the banner, the panel, the buttons and the final score.
struct EndParts {
    Ui banner, panel, buttons, finalValue;
};

void BuildEndSequences(Ui endUi, EndScreen* end, Parts& parts, const EndParts& shown) {
    // One end sequence a mode: the puzzle's message for three seconds, then the results build up.
    Ref<tivra::SceneObject> bannerRef(shown.banner.Object()), panelRef(shown.panel.Object()),
        buttonsRef(shown.buttons.Object()), finalRef(shown.finalValue.Object());
    PlayTimeLineSounds* sounds = parts.timelineSounds;
    auto sequence = [&](const std::string& name) {
        auto* player = endUi.Object()->CreateChild(name)->AddComponent<SequencePlayer>();
        player->build = [bannerRef, panelRef, buttonsRef, finalRef, sounds](tivra::Sequence& s) {
            tivra::SceneObject* b = bannerRef.TryGet();
            tivra::SceneObject* p = panelRef.TryGet();
            tivra::SceneObject* bt = buttonsRef.TryGet();
            if (!b || !p || !bt) {
                return;
            }
            s.InsertCallback(0, [bannerRef, panelRef, buttonsRef] {
                for (auto* ref : {&bannerRef, &panelRef, &buttonsRef}) {
                    if (tivra::SceneObject* o = ref->TryGet()) {
                        o->SetActive(ref == &bannerRef);
                    }
                }
            });
            s.Insert(0, PopIn(b, 0.5f, 0.2f));
            s.InsertCallback(2.8f, [bannerRef] {
                if (tivra::SceneObject* o = bannerRef.TryGet()) {
                    o->SetActive(false);
                }
            });
            s.InsertCallback(3.0f, [panelRef, sounds] {
                if (tivra::SceneObject* o = panelRef.TryGet()) {
                    o->SetActive(true);
                }
                sounds->PlayResultsRevealSound1();
            });
            s.Insert(3.0f, PopIn(p, 0.45f, 0.6f));
            s.InsertCallback(3.3f, [sounds] { sounds->PlayResultScreenMusic(); });
            s.InsertCallback(3.5f, [sounds] { sounds->PlayResultScreenCheering(); });
            if (tivra::SceneObject* f = finalRef.TryGet()) {
                s.InsertCallback(4.2f, [sounds] { sounds->PlayResultsRevealSound2(); });
                s.Insert(4.2f, PopIn(f, 0.5f, 1.6f));
            }
            s.InsertCallback(4.8f, [buttonsRef, sounds] {
                if (tivra::SceneObject* o = buttonsRef.TryGet()) {
                    o->SetActive(true);
                }
                sounds->PlayResultButtonAppear();
            });
            s.Insert(4.8f, PopIn(bt, 0.35f, 0.5f));
        };
        return Ref<SequencePlayer>(player);
    };
    end->_classicModeEndScreenSequence = sequence("ClassicEnd");
    end->_quickSolveModeEndScreenSequence = sequence("QuickSolveEnd");
    end->_tossUpModeEndScreenSequence = sequence("TossUpEnd");
    end->_dailyModeEndScreenSequence = sequence("DailyEnd");
}

EndScreen* BuildEndScreen(Ui ui, Parts& parts) {
    Ui endUi = ui.Child("EndScreen");
    auto* end = endUi.Object()->AddComponent<EndScreen>();
    Ui screen = endUi.Child("Screen");
    end->screen = Ref<tivra::SceneObject>(screen.Object());
    Ui dim = screen.Child("Dim");
    dim.Box(Look(Color(0.03f, 0.01f, 0.1f, 0.72f), Color(0.03f, 0.01f, 0.1f, 0.88f), 0));
    Ui column = Column(screen, "Column");
    Ui banner = Place(column.Child("Banner"), {0.5f, 0.5f}, {0, 120}, {520, 110});
    end->_endMessageTMP = Title(banner, "Text", "GAME OVER", 68);
    Ui panel = Place(column.Child("Panel"), {0.5f, 0.5f}, {0, 40}, {480, 590});
    panel.Box(Look(kPanelTop, kPanelBottom, 28, 3, Color(1, 0.85f, 0.4f, 0.8f), true));
    Ui heading = Place(panel.Child("Heading"), {0.5f, 1}, {0, -46}, {440, 60});
    Title(heading, "Text", "RESULTS", 48);
    BuildModeSummaries(panel, end);
    Ui finalValue = BuildFinalAndBests(panel, end);
    Ui buttons = Place(column.Child("Buttons"), {0.5f, 0.5f}, {0, -380}, {480, 180});
    auto* shape = column.Object()->AddComponent<EndColumnFit>();
    shape->canvas = Ref<tivra::Canvas>(ui.Object()->GetComponent<tivra::Canvas>());
    shape->panel = Ref<tivra::RectTransform>(panel.Object()->GetComponent<tivra::RectTransform>());
    shape->buttons = Ref<tivra::RectTransform>(buttons.Object()->GetComponent<tivra::RectTransform>());
    auto submit = buttons.PrimaryButton("SUBMIT");
    PlaceButton(submit, {0.5f, 1}, {0, -50}, {300, 96});
    submit->onClick.Add(submit.Get(), [end] { end->PressSubmit(); });
    end->_submitButton = submit;
    auto again = buttons.SecondaryButton("Play again");
    PlaceButton(again, {0.5f, 0}, {0, 30}, {260, 64});
    again->onClick.Add(again.Get(), [end] { end->OnClickPlayAgainButton(); });
    again->Owner().SetActive(false);
    end->_playAgainButton = again;
    Ui fee = Place(Ui(&again->Owner()).Child("Fee"), {1, 0.5f}, {60, 0}, {100, 30});
    end->_playAgainMessage = Text(fee, "Text", "", 18, kGold);
    // The corner close leaves for the host, as SUBMIT does, once its click has sounded.
    Ui corner = Place(panel.Child("CloseSpot"), {1, 1}, {-40, -40}, {64, 64});
    auto close = corner.SecondaryButton("X");
    close->label = "Close";
    close->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    close->onClick.Add(close.Get(), [end] { end->OnClose(); });
    end->closeButton = close;
    end->_endgame = [](EndScreen& screen) { screen.ReturnToHost(); };
    // The keyboard with its chosen letter, the message, the timer, the turn options, the category, the wheel and the
    // trays go.
    end->_keyboard = parts.keyboardObject;
    end->_message = parts.message;
    end->_hudTimer = parts.hudTimer;
    end->_turnOptions = parts.turnOptions;
    end->_turnOptionsTossUp = parts.turnOptionsTossUp;
    end->_category = parts.category;
    end->_wheel = parts.wheel;
    end->_usedMainLetterTrayFade = parts.mainTray;
    end->_usedBonusLetterTrayFade = parts.bonusTray;
    end->selectedLetterTile = parts.selectedLetter;
    end->_changePuzzleMode = parts.changePuzzleMode;
    end->_mainToBonusSequence = parts.mainToBonus;
    end->_timelineSounds = Ref<PlayTimeLineSounds>(parts.timelineSounds);
    BuildEndSequences(endUi, end, parts, {banner, panel, buttons, finalValue});
    screen.Object()->SetActive(false);
    return end;
}

}  // namespace

void BuildWordWheelScene(tivra::Scene& scene) {
    ArtLibrary::Configure(kSceneBundle, 0.01f);
    scene.CreateObject(SingletonHelper::SelfAssignablePrefix() + "_TweenUtils")->AddComponent<TweenUtils>();
    auto* sound = scene.CreateObject(SoundManager::OBJECT_NAME)->AddComponent<RotawordSoundManager>();
    sound->SoundFXClips = Sounds::EffectClips();
    sound->MusicClips = Sounds::MusicClips();
    Sound::SetOutput(std::make_shared<BundleSoundOutput>(
        BundleSoundOutput::Options{.bundle = kSceneBundle, .bundleOnly = true, .clipNameLowerCase = true}));
    Parts parts;
    parts.timelineSounds = sound->Owner().AddComponent<PlayTimeLineSounds>();

    auto* modelHost = scene.CreateObject(Model::GameModel::kObjectName)->AddComponent<Model::GameModelHost>();
    BuildBackground(scene);
    tivra::SceneObject* main = scene.CreateObject("MainGame");
    parts.controller = main->AddComponent<Controller>();
    parts.controller->_model = modelHost;
    main->AddComponent<ConsoleOptions>();
    tivra::SceneObject* viewObject = main->CreateChild("View");
    parts.view = viewObject->AddComponent<View>();
    BuildBoard(main, parts);

    Ui canvas = ColumnCanvas(viewObject->CreateChild("CanvasView"), 0);
    parts.view->gameplayLayers.emplace_back(Group(canvas.Object()));
    Ui fixed = Column(canvas, "ANCHOR_Foreground_Fixed");
    Ui stretched = Column(canvas, "ANCHOR_Foreground_Stretched");
    BuildHud(stretched, parts);
    BuildHintAndMessage(fixed, parts);
    TurnOptionsView* turnOptions = nullptr;
    BuildWheel(fixed, parts, turnOptions);
    BuildMainToBonus(stretched, parts);
    BuildResultPanel(stretched, parts);
    BuildKeyboard(stretched, parts);
    BuildSelectedLetter(stretched, parts);
    BuildTrays(fixed, parts);

    Ui ui = ColumnCanvas(main->CreateChild("UI"), 10);
    StartScreen* start = BuildStartScreen(ui, ui.Object());
    (void)start;
    BuildSettings(ui);
    BuildCloseConfirmation(ui);
    parts.view->_endScreen = Ref<EndScreen>(BuildEndScreen(ui, parts));
    BuildWaitAndRetry(ui, parts.view);
    parts.view->FindViews();

    // Last, so that every screen exists when it looks for them.
    Tivra3PrimeCommon::UseSharedLaunchSteps(
        scene.CreateObject(Tivra3Runtime::OBJECT_NAME)->AddComponent<Tivra3Runtime>()->hostRoad);
}

}  // namespace RotawordTivra3Prime::Client
