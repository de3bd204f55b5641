#pragma once
// The kick HUD's pull area: hands its presses, drags and releases to the game, and with `dbgLogEvents` writes a
// line to the log for every pointer event it gets (clicks, entering and leaving included), for looking into
// touch handling on a device.

#include <string>

#include "engine/ui/pointer_events.h"
#include "games/common/input/pointer_forwarder.h"

namespace Tivra3PrimeFieldGoalKicker {

class InputForwarder : public Tivra3PrimeCommon::PointerForwarder,
                       public tivra::PointerClickHandler,
                       public tivra::PointerEnterHandler,
                       public tivra::PointerExitHandler {
public:
    bool dbgLogEvents = false;

    void OnPointerDown(tivra::PointerEvent& e) override;
    void OnPointerUp(tivra::PointerEvent& e) override;
    void OnBeginDrag(tivra::PointerEvent& e) override;
    void OnDrag(tivra::PointerEvent& e) override;
    void OnEndDrag(tivra::PointerEvent& e) override;
    void OnPointerClick(tivra::PointerEvent& e) override;
    void OnPointerEnter(tivra::PointerEvent& e) override;
    void OnPointerExit(tivra::PointerEvent& e) override;

    // A pointer event as the log writes it: its finger and where it is on the screen.
    static std::string EventText(const tivra::PointerEvent& e);

private:
    void Note(const char* format, const tivra::PointerEvent& e) const;
};

}  // namespace Tivra3PrimeFieldGoalKicker
