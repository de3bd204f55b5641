/*
 * Builds interface elements as scene objects with the components, sizes and theme styles they
 * need. Most builders start from Child, which makes a stretched child object, and then place it,
 * box it, label it or give it a control. Layout and placement calls change the element itself and
 * return it for chaining, while content builders return the part a caller will want later. Theme
 * values are read as each part is built, so palette changes have to come before the screens that
 * should show them.
 */
#include "engine/ui/ui.h"

#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/modal.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_input.h"
#include "engine/ui/theme.h"
#include "engine/ui/toggle.h"

namespace tivra {
namespace {

RectTransform& EnsureRect(SceneObject* o) {
    auto* rt = o->GetComponent<RectTransform>();
    return rt ? *rt : *o->AddComponent<RectTransform>();
}

Label* AddLabel(SceneObject* o, std::string text, const TextStyle& style) {
    auto* label = o->AddComponent<Label>();
    label->style = style;
    label->color = style.color;
    label->SetText(std::move(text));
    return label;
}

// Reuses the object's LayoutElement, so Width, Height and Flexible calls add up on one component.
LayoutElement& Element(SceneObject* o) {
    auto* e = o->GetComponent<LayoutElement>();
    return e ? *e : *o->AddComponent<LayoutElement>();
}

}  // namespace

// Throws EmptyRefError on null, so the other methods can use `object` unchecked. An object without
// a RectTransform gets one.
Ui::Ui(SceneObject* o) : object(o) {
    if (!object)
        throw EmptyRefError("a Ui needs an object");
    EnsureRect(object);
}

Ui Ui::Screen(Scene& scene, std::string name, Vec2 referenceResolution) {
    SceneObject* o = scene.CreateObject(std::move(name));
    auto* canvas = o->AddComponent<Canvas>();
    canvas->referenceResolution = referenceResolution;
    return Ui(o);
}

RectTransform& Ui::Rect() const {
    return EnsureRect(object);
}

Ui Ui::Child(std::string name) {
    Ui child(object->CreateChild(std::move(name)));
    child.Rect().Stretch();
    return child;
}

Ui Ui::Panel(std::string name) {
    Ui panel = Child(std::move(name));
    panel.Box(Theme::Current().panel);
    return panel;
}

Ui Ui::Modal(std::string name) {
    const Theme& theme = Theme::Current();
    Ui screen = Child(std::move(name));
    // Inside Ui the plain name finds the method Modal, so the component needs its namespace; the
    // same holds for Toggle, Slider, TextInput and ScrollView below.
    screen.Add<tivra::Modal>();
    // The backdrop catches every touch that misses the panel.
    auto backdrop = screen.Add<Image>();
    backdrop->color = theme.backdrop;
    Ui panel = screen.Panel("Panel");
    panel.At({0.5f, 0.5f}, {0, 0}, {theme.panelWidth, 400});
    panel.Object()->GetComponent<RoundedBox>()->raycastTarget = true;
    return panel;
}

// Reuses an existing group, so a second call rewrites these settings rather than adding another
// group. Fitting follows the main axis: a column may fit its height and any other kind its width,
// which is why Grid passes `fit` as false.
Ui& Ui::Layout(LayoutGroup::Kind kind, LayoutOptions o) {
    auto* group = object->GetComponent<LayoutGroup>();
    if (!group)
        group = object->AddComponent<LayoutGroup>();
    group->kind = kind;
    group->gap = o.gap;
    group->padding = Padding::All(o.padding);
    group->mainAlign = LayoutAlign::Center;
    group->crossAlign = o.align;
    group->stretchChildren = o.stretch;
    bool column = kind == LayoutGroup::Kind::Column;
    group->fitHeight = column && o.fit;
    group->fitWidth = !column && o.fit;
    return *this;
}

Ui& Ui::Column(LayoutOptions o) {
    return Layout(LayoutGroup::Kind::Column, o);
}
Ui& Ui::Row(LayoutOptions o) {
    return Layout(LayoutGroup::Kind::Row, o);
}

Ui& Ui::Grid(Vec2 cellSize, int columns, float gap) {
    Layout(LayoutGroup::Kind::Grid, {.gap = gap, .fit = false});
    auto* group = object->GetComponent<LayoutGroup>();
    group->cellSize = cellSize;
    group->columns = columns;
    return *this;
}

Ui& Ui::Fill(float inset) {
    Rect().Stretch(inset, inset, inset, inset);
    return *this;
}

Ui& Ui::At(Vec2 anchor, Vec2 offset, Vec2 size) {
    Rect().Place(anchor, offset, size);
    return *this;
}

// Pulls both anchors to the parent's middle and writes the size twice: to the rectangle, and to
// the LayoutElement for a layout group to read. Height and Width do the same for one axis but
// leave the anchors alone.
Ui& Ui::Size(Vec2 size) {
    RectTransform& rt = Rect();
    rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
    rt.sizeDelta = size;
    Element(object).preferredWidth = size.x;
    Element(object).preferredHeight = size.y;
    return *this;
}

Ui& Ui::Height(float height) {
    Element(object).preferredHeight = height;
    Rect().sizeDelta.y = height;
    return *this;
}

Ui& Ui::Width(float width) {
    Element(object).preferredWidth = width;
    Rect().sizeDelta.x = width;
    return *this;
}

Ui& Ui::Flexible(float weight) {
    Element(object).flexibleWidth = weight;
    Element(object).flexibleHeight = weight;
    return *this;
}

Ref<Label> Ui::Title(std::string text) {
    const Theme& theme = Theme::Current();
    Ui child = Child("Title");
    Label* label = AddLabel(child.Object(), std::move(text), theme.title);
    label->effects = theme.titleEffects;
    return label;
}

Ref<Label> Ui::Text(std::string text, float size) {
    // A copy, so a size given here doesn't change the shared theme. A size of 0 or less keeps the
    // theme's.
    TextStyle style = Theme::Current().body;
    if (size > 0)
        style.size = size;
    Ui child = Child("Text");
    return AddLabel(child.Object(), std::move(text), style);
}

Ref<Label> Ui::Caption(std::string text) {
    Ui child = Child("Caption");
    return AddLabel(child.Object(), std::move(text), Theme::Current().caption);
}

// The caption also names the object, so it is copied there and moved only at the end, into the
// label on a child of its own.
Ref<Button> Ui::MakeButton(std::string caption, bool primary) {
    const ButtonTheme& theme = primary ? Theme::Current().primary : Theme::Current().secondary;
    Ui b = Child(caption.empty() ? "Button" : caption);
    b.At({0.5f, 0.5f}, {0, 0}, {primary ? 300.0f : 200.0f, theme.height});
    // At sizes the rectangle; this offers a layout group the same height. The 300 or 200 width
    // isn't passed on as a preferred width.
    Element(b.Object()).preferredHeight = theme.height;
    auto* box = b.Object()->AddComponent<RoundedBox>();
    box->look = theme.look;
    auto* button = b.Object()->AddComponent<Button>();
    Ui text = b.Child("Label");
    // The caption sits on the face, above the lip.
    text.Rect().Stretch(12, theme.look.lip, 12, 0);
    TextStyle style = theme.text;
    style.align = TextAlign::Center;
    style.valign = TextVAlign::Middle;
    style.wrap = false;
    style.autoSize = true;
    style.minSize = 15;
    AddLabel(text.Object(), std::move(caption), style);
    return button;
}

Ref<Button> Ui::PrimaryButton(std::string caption) {
    return MakeButton(std::move(caption), true);
}
Ref<Button> Ui::SecondaryButton(std::string caption) {
    return MakeButton(std::move(caption), false);
}

// Both labels cover the same area, 20 in from the sides; the theme's left and right alignments put
// them at opposite ends.
Ref<Label> Ui::ScoreRow(std::string caption, std::string value) {
    const Theme& theme = Theme::Current();
    Ui row = Child(caption.empty() ? "Row" : caption);
    row.Height(theme.rowHeight);
    row.Box(theme.row);
    Ui left = row.Child("Caption");
    left.Rect().Stretch(20, 0, 20, 0);
    TextStyle cs = theme.caption;
    cs.valign = TextVAlign::Middle;
    AddLabel(left.Object(), std::move(caption), cs);
    Ui right = row.Child("Value");
    right.Rect().Stretch(20, 0, 20, 0);
    TextStyle vs = theme.value;
    vs.valign = TextVAlign::Middle;
    return AddLabel(right.Object(), std::move(value), vs);
}

Ref<Image> Ui::Picture(SpritePtr sprite, std::string name) {
    Ui child = Child(std::move(name));
    auto* image = child.Object()->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->preserveAspect = true;
    return image;
}

Ref<Toggle> Ui::Toggle(std::string caption, bool on) {
    const Theme& theme = Theme::Current();
    Ui t = Child(caption.empty() ? "Toggle" : caption);
    t.Height(56);
    Ui box = t.Child("Box").At({0, 0.5f}, {0, 0}, {48, 48});
    BoxLook frame = theme.row;
    frame.radius = 12;
    frame.borderWidth = 2;
    frame.border = theme.panel.border;
    box.Box(frame)->raycastTarget = true;
    Ui mark = box.Child("Check");
    mark.Rect().Stretch(10, 10, 10, 10);
    BoxLook tick = theme.primary.look;
    tick.lip = 0;
    tick.shadow = false;
    tick.radius = 6;
    mark.Box(tick);
    // The caption starts 64 in, clear of the 48-wide box.
    Ui text = t.Child("Label");
    text.Rect().Stretch(64, 0, 0, 0);
    TextStyle style = theme.body;
    style.align = TextAlign::Left;
    AddLabel(text.Object(), std::move(caption), style);
    // The whole row takes the tap.
    t.Add<Image>()->color = Color::Clear();
    auto toggle = t.Add<tivra::Toggle>();
    // Assigned before SetIsOn, which then shows or hides the mark; `false` keeps the starting
    // state from being reported as a change.
    toggle->checkmark = mark.Object();
    toggle->SetIsOn(on, false);
    mark.Object()->SetActive(on);
    return toggle;
}

// Builds a track with the fill inside it, and a handle beside the track. These parts have touches
// turned off, which leaves them to the clear image on the slider's own object.
Ref<Slider> Ui::Slider(float minValue, float maxValue, float value) {
    const Theme& theme = Theme::Current();
    Ui s = Child("Slider");
    s.Height(48);
    s.Add<Image>()->color = Color::Clear();
    Ui track = s.Child("Track");
    track.Rect().anchorMin = {0, 0.5f};
    track.Rect().anchorMax = {1, 0.5f};
    track.Rect().sizeDelta = {0, 16};
    BoxLook bar = theme.row;
    bar.radius = 8;
    track.Box(bar)->raycastTarget = false;
    Ui fill = track.Child("Fill");
    BoxLook gold = theme.primary.look;
    gold.lip = 0;
    gold.shadow = false;
    gold.gloss = 0;
    gold.radius = 8;
    fill.Box(gold)->raycastTarget = false;
    Ui handle = s.Child("Handle");
    handle.Rect().sizeDelta = {40, 0};
    handle.Rect().anchorMin = {0, 0};
    handle.Rect().anchorMax = {0, 1};
    BoxLook knob = theme.primary.look;
    knob.radius = 20;
    knob.lip = 3;
    handle.Box(knob)->raycastTarget = false;
    auto slider = s.Add<tivra::Slider>();
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    // The RectTransforms are components of the scene objects, so these pointers don't depend on
    // the local handles. Range and parts are set before SetValue so that it has them to work with.
    slider->fill = &fill.Rect();
    slider->handle = &handle.Rect();
    slider->SetValue(value, false);
    return slider;
}

Ref<TextInput> Ui::TextInput(std::string placeholder) {
    const Theme& theme = Theme::Current();
    Ui field = Child("Input");
    field.Height(64);
    BoxLook look = theme.row;
    look.borderWidth = 2;
    look.border = theme.panel.border;
    field.Box(look)->raycastTarget = true;
    Ui text = field.Child("Text");
    text.Rect().Stretch(18, 0, 18, 0);
    TextStyle style = theme.body;
    style.align = TextAlign::Left;
    style.wrap = false;
    // The label is given the placeholder here because TextInput writes to it only once the field
    // is focused or its text changes. The string is copied now and moved into the field
    // afterwards.
    Label* label = AddLabel(text.Object(), placeholder, style);
    auto input = field.Add<tivra::TextInput>();
    input->placeholder = std::move(placeholder);
    input->textLabel = label;
    return input;
}

// Returns the content column rather than the view, so that what the caller adds goes inside the
// scrolled part.
Ui Ui::ScrollView(std::string name, LayoutOptions options) {
    Ui view = Child(std::move(name));
    view.Add<Image>()->color = Color::Clear();
    view.Add<Mask>()->showGraphic = false;
    Ui content = view.Child("Content");
    // Anchors and pivot on the top edge make the content hang from there and grow downwards.
    content.Rect().anchorMin = {0, 1};
    content.Rect().anchorMax = {1, 1};
    content.Rect().pivot = {0.5f, 1};
    content.Rect().sizeDelta = {0, 0};
    // Overrides the caller's choice: the content's height has to follow its children.
    options.fit = true;
    content.Column(options);
    auto scroll = view.Add<tivra::ScrollView>();
    scroll->content = &content.Rect();
    return content;
}

Ref<Label> Ui::Badge(std::string text) {
    const Theme& theme = Theme::Current();
    TextStyle style = theme.body;
    style.weight = FontWeight::Bold;
    style.size = 22;
    style.wrap = false;
    // The style must be final before measuring. The extra 48 and 18 are padding, 24 at each side
    // and 9 above and below: text of 100 by 26 gives a pill of 148 by 44.
    Vec2 size = MeasureText(text, style) + Vec2(48, 18);
    Ui pill = Child("Badge").At({0.5f, 0.5f}, {0, 0}, size);
    // In a column it keeps its own width, centred.
    Element(pill.Object()).preferredHeight = size.y;
    Element(pill.Object()).preferredWidth = size.x;
    Element(pill.Object()).stretch = false;
    pill.Box(theme.badge)->raycastTarget = false;
    Ui label = pill.Child("Text");
    return AddLabel(label.Object(), std::move(text), style);
}

// Keeps one RoundedBox per element: a second call swaps the look and leaves settings such as
// raycastTarget as they were. Builders use the returned reference to switch touches on or off.
Ref<RoundedBox> Ui::Box(const BoxLook& look) {
    auto* box = object->GetComponent<RoundedBox>();
    if (!box)
        box = object->AddComponent<RoundedBox>();
    box->look = look;
    return box;
}

}  // namespace tivra
