#pragma once
// The templates that the game's themes place by name: the skies behind the screens and the time-up banner.

namespace Tivra3PrimeTilepath {

void RegisterThemeTemplates();

}  // namespace Tivra3PrimeTilepath
