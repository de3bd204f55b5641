/*
 * Edits a line of UTF-8 text for whichever field holds the one shared focus reference. While a
 * field is focused, OnUpdate takes the frame's typed characters and key presses and passes each
 * edit through SetText, which trims, stores, redraws and then raises onChanged. Focus and Blur
 * move the reference, switch SDL text input on and off when there is a native window, and redraw
 * through Show.
 */
#include "engine/ui/text_input.h"

#include <SDL2/SDL.h>

#include "engine/core/clock.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"

namespace tivra {
namespace {

// One field at a time has the keyboard.
Ref<TextInput>& Focused() {
    static Ref<TextInput> focused;
    return focused;
}

size_t CodePoints(const std::string& s) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character, so they aren't counted: "é" is C3 A9 and
    // counts as 1.
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

void DropLastCodePoint(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80)
            break;
    }
}

}  // namespace

void TextInput::SetText(std::string value) {
    // A negative maxLength means no limit; otherwise whole characters come off the end until the
    // rest fits.
    while (maxLength >= 0 && CodePoints(value) > size_t(maxLength))
        DropLastCodePoint(value);
    if (value == text)
        return;
    text = std::move(value);
    Show();
    onChanged.Raise(text);
}

bool TextInput::IsFocused() const {
    return Focused().TryGet() == this;
}

TextInput* TextInput::Current() {
    return Focused().TryGet();
}

void TextInput::Focus() {
    // The old field must blur before the reference moves, since Blur does nothing for a field that
    // isn't focused.
    if (TextInput* other = Focused().TryGet(); other && other != this)
        other->Blur();
    Focused() = this;
    blink = 0;
    if (Display::NativeWindow())
        SDL_StartTextInput();
    Show();
}

void TextInput::Blur() {
    if (!IsFocused())
        return;
    Focused().Reset();
    if (Display::NativeWindow())
        SDL_StopTextInput();
    Show();
}

void TextInput::OnPointerClick(PointerEvent&) {
    if (TakesTouchesNow())
        Focus();
}

std::string TextInput::ControlLabel() const {
    return label.empty() ? (placeholder.empty() ? Owner().Name() : placeholder) : label;
}
bool TextInput::TakesTouchesNow() const {
    return TakesTouches(*this, interactable);
}

void TextInput::OnUpdate() {
    if (!IsFocused())
        return;
    blink += Time::UnscaledDeltaTime();
    std::string typed = Input::TypedText();
    // Control characters never enter the field.
    std::string clean;
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20)
            clean += c;
    if (!clean.empty())
        SetText(text + clean);
    if (Input::KeyPressed("Backspace") && !text.empty()) {
        // Shortens a copy, since SetText returns early when the value equals the stored text.
        std::string shorter = text;
        DropLastCodePoint(shorter);
        SetText(shorter);
    }
    if (Input::KeyPressed("Return")) {
        onSubmit.Raise(text);
        Blur();
        return;
    }
    Show();
}

void TextInput::OnDisable() {
    Blur();
}

void TextInput::Show() {
    Label* l = textLabel.TryGet();
    if (!l)
        return;
    bool caret = IsFocused() && std::fmod(blink, 1.0f) < 0.5f;
    // Typed text shows as typed: tags in it are not applied.
    l->style.richText = false;
    if (text.empty() && !IsFocused())
        l->SetText(placeholder);
    else
        l->SetText(text + (caret ? "|" : ""));
}

}  // namespace tivra
