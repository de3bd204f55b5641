#pragma once
// The look every game shares: raised gradient buttons (yellow primary with dark text, blue-violet secondary), dark
// navy panels with soft borders, score rows, heavy titles with an outline and a shadow, and body text. A game may
// change the current theme's colours for its own palette.

#include "engine/text/text_layout.h"
#include "engine/text/text_painter.h"
#include "engine/ui/rounded_box.h"

namespace tivra {

struct ButtonTheme {
    BoxLook look;
    TextStyle text;
    float height = 88;
};

struct Theme {
    ButtonTheme primary;
    ButtonTheme secondary;
    BoxLook panel;
    BoxLook row;
    BoxLook badge;   // a small pill such as "Best today!"
    Color backdrop;  // the dimming behind a modal panel
    float panelWidth = 460;
    float rowHeight = 60;

    TextStyle title;
    TextEffects titleEffects;
    TextStyle body;
    TextStyle caption;  // small capitals over numbers and in rows
    TextStyle value;    // the numbers of score rows

    static Theme Default();
    static Theme& Current();
};

}  // namespace tivra
