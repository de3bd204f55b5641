#include "engine/ui/ui.h"

#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/modal.h"
#include "engine/ui/theme.h"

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

LayoutElement& Element(SceneObject* o) {
    auto* e = o->GetComponent<LayoutElement>();
    return e ? *e : *o->AddComponent<LayoutElement>();
}

}  // namespace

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
    screen.Add<tivra::Modal>();
    // The backdrop catches every touch that misses the panel.
    auto backdrop = screen.Add<Image>();
    backdrop->color = theme.backdrop;
    Ui panel = screen.Panel("Panel");
    panel.At({0.5f, 0.5f}, {0, 0}, {theme.panelWidth, 400});
    panel.Object()->GetComponent<RoundedBox>()->raycastTarget = true;
    return panel;
}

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

Ref<Button> Ui::MakeButton(std::string caption, bool primary) {
    const ButtonTheme& theme = primary ? Theme::Current().primary : Theme::Current().secondary;
    Ui b = Child(caption.empty() ? "Button" : caption);
    b.At({0.5f, 0.5f}, {0, 0}, {primary ? 300.0f : 200.0f, theme.height});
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

Ref<RoundedBox> Ui::Box(const BoxLook& look) {
    auto* box = object->GetComponent<RoundedBox>();
    if (!box)
        box = object->AddComponent<RoundedBox>();
    box->look = look;
    return box;
}

}  // namespace tivra
