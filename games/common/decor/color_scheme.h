#pragma once
// The colour types that a game's interface is painted by, and the lookup of a type in a colour scheme. A scheme is
// any record with the ten named colours (`Background1` ... `MainText`); each game keeps its own schemes and the
// config that holds the one in use.

#include "engine/core/math.h"

namespace Tivra3PrimeCommon {

enum class ColorType {
    Background1 = 0,
    Background2 = 1,
    Accent1 = 2,
    Accent2 = 3,
    Accent3 = 4,
    Button1 = 5,
    Button1Text = 6,
    Button2 = 7,
    Button2Text = 8,
    MainText = 9,
};

// The scheme's colour of a type; a type it does not know gives Background1, and no scheme gives white.
template <class Scheme>
tivra::Color SchemeColor(const Scheme* scheme, ColorType type) {
    if (!scheme) {
        return tivra::Color::White();
    }
    switch (type) {
        case ColorType::Background2:
            return scheme->Background2;
        case ColorType::Accent1:
            return scheme->Accent1;
        case ColorType::Accent2:
            return scheme->Accent2;
        case ColorType::Accent3:
            return scheme->Accent3;
        case ColorType::Button1:
            return scheme->Button1;
        case ColorType::Button1Text:
            return scheme->Button1Text;
        case ColorType::Button2:
            return scheme->Button2;
        case ColorType::Button2Text:
            return scheme->Button2Text;
        case ColorType::MainText:
            return scheme->MainText;
        default:
            return scheme->Background1;
    }
}

}  // namespace Tivra3PrimeCommon
