#pragma once
// The templates that the game's themes place by name: the skies behind the screens, the time-up banner, and the
// play area's heads-up display, gameplay view and pieces layout.

namespace Tivra3PrimeTilepath {

void RegisterThemeTemplates();

}  // namespace Tivra3PrimeTilepath
