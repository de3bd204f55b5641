#pragma once
// The small services between the bingo game and the SDK: the input log of the player's touches, keys and wheel and
// of every change of the total, and the phone's vibration behind the device's support and the player's switch.

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "games/common/services/input_telemetry.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeLoteria {

// Reports to the SDK's input log. Positions are screen pixels written as whole numbers; the key and wheel reports
// take the mouse's position and leave the key itself out.
class AnticheatEvents {
public:
    explicit AnticheatEvents(Tivra3PrimeCommon::InputTelemetry& irs) : irs(irs) { irs.positionFormat = "0"; }

    void ReportInput(tivra::Vec2 at, std::string_view action, std::string_view customKey, std::string_view customInfo);
    void ReportScoreChange(int currentScore) { irs.ReportScoreChange(currentScore); }

    void OnPointerUp(tivra::Vec2 at) { ReportInput(at, "OnPointerUp", "timeSinceLastClick", "0,0"); }
    void OnPointerDown(tivra::Vec2 at) { ReportInput(at, "OnPointerDown", "timeSinceLastClick", "0,0"); }
    void OnDragStart(tivra::Vec2 at);
    // At most once for each half second the drag has lasted, none in its first.
    void OnDrag(tivra::Vec2 at);
    void OnDragEnd(tivra::Vec2 at) { ReportInput(at, "Drag_End", "", ""); }
    void Undo(tivra::Vec2 at) { ReportInput(at, "undoClicked", "", ""); }
    void OnKeyDown(const std::string& key);
    void OnKeyUp(const std::string& key);
    void OnMouseWheelDown();
    void OnMouseWheelUp();

private:
    Tivra3PrimeCommon::InputTelemetry& irs;
};

class Haptics {
public:
    // The device can vibrate and lets the game do so.
    static bool GlobalHapticsEnabled();
    // Only when the device allows it and the settings' vibration switch is on.
    static void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type);
    // A haptics key names its vibration by the type's name; a name that is no type vibrates with None.
    static void Vibrate(const std::string& hapticsKey);
    static Tivra3PrimeAPI::Tivra3VibrationType TypeOfKey(const std::string& hapticsKey);
};

}  // namespace Tivra3PrimeLoteria
