#pragma once
// The table's colour schemes: a background and an accent colour that the felt and the foundations' strip take. The
// join record's colour index picks the scheme, as it picks the colour of the card backs and of the start screen's
// deck, so one entry's table is of one colour throughout.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "games/common/decor/color_scheme_config.h"

namespace Tivra3PrimeKlondike {

enum class ColorType { Background = 0, Accent = 1 };

struct ColorScheme {
    std::string name;
    tivra::Color Background{0, 1, 0, 1};
    tivra::Color Accent{1, 0, 0, 1};
    // The config that uses it now, whose own list of schemes holds this one, or none.
    Tivra3PrimeCommon::ColorConfig* config = nullptr;
};

class ColorConfig : public Tivra3PrimeCommon::ColorConfigOf<ColorScheme> {
public:
    // The active scheme's accent for `Accent`, its background for anything else; white with no scheme.
    tivra::Color GetUpdatedColor(ColorType index) const;
};

// The game's schemes, indexed by the join record's colour index.
std::vector<ColorScheme> ShippedColorSchemes();

// Paints its object in its colour type, the felt's background unless told otherwise.
class ColorSchemeObject final : public Tivra3PrimeCommon::ColorSchemeObjectOf<ColorConfig, ColorType::Background> {};

}  // namespace Tivra3PrimeKlondike
