#include "tournament/mode/ui_tool_tip.h"

namespace TivSuperTournament {

Tivra3PrimeCommon::ToolTipOptions ToolTipLook() {
    // The lobby's violet night: a pale card with the ink of the standings.
    const tivra::Color card = tivra::Color::Hex(0xd9d2f7);
    return {.frameTurnsWithArrow = true,
            .hideWithoutText = true,
            .widerKeepsRightEdge = true,
            .mainCameraByDefault = true,
            .frameTop = tivra::Color::Hex(0xf4f1ff),
            .frameBottom = card,
            .frameBorder = tivra::Color::Hex(0x5b3fc4),
            .arrow = card,
            .text = tivra::Color::Hex(0x1d1247),
            .closeButton = false};
}

tivra::SceneObject* BuildToolTip(tivra::SceneObject* parent) {
    return Tivra3PrimeCommon::BuildToolTip(parent, ToolTipLook());
}

}  // namespace TivSuperTournament
