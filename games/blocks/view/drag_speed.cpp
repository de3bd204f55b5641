/*
 * Keeps the drag speed factor in global storage as text and turns it back into a number on
 * reading.
 */
#include "games/blocks/view/drag_speed.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/format.h"
#include "legacy/container_interface.h"

namespace Tivra3PrimeTilepath {

using Tivra3PrimeLegacy::ContainerInterface;

float DragSpeedSetting::Read() {
    std::optional<std::string> text = ContainerInterface::GetGlobalValueAsString(DRAG_SPEED, "0.4");
    if (!text) {
        return 0;
    }
    float value = 0;
    auto [at, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be one finite number: "0.5x" stops at the x and gives 0.4. Only a
    // missing text gives 0.
    if (error != std::errc() || at != text->data() + text->size() || !std::isfinite(value)) {
        return DRAG_DEFAULT_VALUE;
    }
    return value;
}

void DragSpeedSetting::Store(float value) {
    ContainerInterface::SetGlobalValueAsString(DRAG_SPEED, tivra::ShortestFloat(value));
}

}  // namespace Tivra3PrimeTilepath
