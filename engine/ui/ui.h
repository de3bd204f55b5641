#pragma once
// Builds interface screens so that the code reads like the layout:
//
//     Ui panel = parent.Modal("Pause").Column({.gap = 24, .padding = 48});
//     panel.Title("Game Paused");
//     screen->resumeButton = panel.PrimaryButton("Resume");
//
// A Ui is a light handle on one element (a scene object with a RectTransform); building adds children to it.

#include <string>
#include <utility>

#include "engine/core/object.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"

namespace tivra {

class Button;
class Canvas;
class ScrollView;
class Slider;
class TextInput;
class Toggle;
class Image;
class Label;
class Scene;

struct LayoutOptions {
    float gap = 0;
    float padding = 0;
    LayoutAlign align = LayoutAlign::Center;  // across the main axis
    bool stretch = true;                      // children fill the cross axis
    bool fit = true;                          // the element sizes itself to its children along the main axis
};

class Ui {
public:
    explicit Ui(SceneObject* object);

    // A screen-filling canvas as a new root object of the scene.
    static Ui Screen(Scene& scene, std::string name = "Canvas", Vec2 referenceResolution = {540, 1170});

    SceneObject* Object() const { return object; }
    RectTransform& Rect() const;

    // A new child element; it fills this one until placed otherwise.
    Ui Child(std::string name);
    // A dark panel with a soft border.
    Ui Panel(std::string name);
    // A modal panel: a dimmed backdrop over the whole screen that stops touches, and a centred panel on it.
    // Returns the panel.
    Ui Modal(std::string name);

    // Lays this element's children out (see LayoutGroup); returns this element.
    Ui& Column(LayoutOptions options = {});
    Ui& Row(LayoutOptions options = {});
    Ui& Grid(Vec2 cellSize, int columns, float gap = 0);

    // Placement of this element.
    Ui& Fill(float inset = 0);
    Ui& At(Vec2 anchor, Vec2 offset, Vec2 size);
    Ui& Size(Vec2 size);
    Ui& Height(float height);  // for layout groups
    Ui& Width(float width);
    Ui& Flexible(float weight = 1);

    Ref<Label> Title(std::string text);
    Ref<Label> Text(std::string text, float size = 0);
    Ref<Label> Caption(std::string text);
    Ref<Button> PrimaryButton(std::string caption);
    Ref<Button> SecondaryButton(std::string caption);
    // A row of a score table: a caption on the left, the value on the right. Returns the value's label.
    Ref<Label> ScoreRow(std::string caption, std::string value);
    Ref<Image> Picture(SpritePtr sprite, std::string name = "Image");
    // A small pill with bold text, such as "Best today!".
    Ref<Label> Badge(std::string text);
    // A switch with a caption; its box shows a check mark while on.
    Ref<Toggle> Toggle(std::string caption, bool on = false);
    // A bar with a fill and a round handle.
    Ref<Slider> Slider(float minValue, float maxValue, float value);
    // A one-line field on a dark row.
    Ref<TextInput> TextInput(std::string placeholder);
    // A clipped, scrolling area; returns its content, a column that grows with what is put in it.
    Ui ScrollView(std::string name, LayoutOptions options = {});
    Ref<RoundedBox> Box(const BoxLook& look);

    template <typename T, typename... Args>
    Ref<T> Add(Args&&... args) {
        return Ref<T>(object->AddComponent<T>(std::forward<Args>(args)...));
    }

private:
    Ref<Button> MakeButton(std::string caption, bool primary);
    Ui& Layout(LayoutGroup::Kind kind, LayoutOptions options);

    SceneObject* object;
};

}  // namespace tivra
