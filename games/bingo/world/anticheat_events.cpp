/*
 * Passes the game's input events on to the input log and lets vibrations through behind two
 * switches. Key and wheel events share ReportInput, while a drag's start and moves go to methods
 * of their own on irs, a reference that must outlive this object. Haptics keeps no state: a key is
 * turned into a type, and both switches are read again at each request.
 */
#include "games/bingo/world/anticheat_events.h"

#include <array>
#include <utility>

#include "engine/ui/input.h"
#include "games/common/services/haptics_gate.h"
#include "games/common/services/stored_settings.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLoteria {

using Tivra3PrimeAPI::Tivra3VibrationType;

void AnticheatEvents::ReportInput(tivra::Vec2 at, std::string_view action, std::string_view customKey,
                                  std::string_view customInfo) {
    irs.ReportInput(action, Tivra3PrimeCommon::TouchPoint{at.x, at.y}, customKey, customInfo);
}

void AnticheatEvents::OnDragStart(tivra::Vec2 at) {
    irs.OnDragStart(Tivra3PrimeCommon::TouchPoint{at.x, at.y});
}

void AnticheatEvents::OnDrag(tivra::Vec2 at) {
    // Each move is handed on with no time check here, so the half-second pacing rests with irs.
    irs.OnDrag(Tivra3PrimeCommon::TouchPoint{at.x, at.y});
}

void AnticheatEvents::OnKeyDown(const std::string&) {
    ReportInput(tivra::Input::MousePosition(), "KeyDown", "", "");
}

void AnticheatEvents::OnKeyUp(const std::string&) {
    ReportInput(tivra::Input::MousePosition(), "KeyUp", "", "");
}

void AnticheatEvents::OnMouseWheelDown() {
    ReportInput(tivra::Input::MousePosition(), "MouseWheelDown", "", "");
}

void AnticheatEvents::OnMouseWheelUp() {
    ReportInput(tivra::Input::MousePosition(), "OnMouseWheelUp", "", "");
}

bool Haptics::GlobalHapticsEnabled() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (!sdk) {
        return false;
    }
    auto& haptics = sdk->GetHaptics();
    // Runs at each call, ahead of the two questions below.
    haptics.Initialize();
    return haptics.AreHapticsSupported() && haptics.AreHapticsEnabled();
}

void Haptics::Vibrate(Tivra3VibrationType type) {
    const bool local = Tivra3PrimeCommon::StoredSettings::GetFlag(Tivra3PrimeCommon::StoredSettings::kHaptics, 1);
    // The device is asked first, so the SDK's haptics are initialized even when the player's
    // switch is off.
    if (GlobalHapticsEnabled() && local) {
        Tivra3PrimeCommon::HapticsGate::Vibrate(type, true);
    }
}

void Haptics::Vibrate(const std::string& hapticsKey) {
    Vibrate(TypeOfKey(hapticsKey));
}

Tivra3VibrationType Haptics::TypeOfKey(const std::string& hapticsKey) {
    // Keep the size equal to the rows: a spare slot would hold a null name, which the comparison
    // below must not meet.
    static constexpr std::array<std::pair<const char*, Tivra3VibrationType>, 10> kNames{{
        {"None", Tivra3VibrationType::None},
        {"Success", Tivra3VibrationType::Success},
        {"Failure", Tivra3VibrationType::Failure},
        {"Soft", Tivra3VibrationType::Soft},
        {"Light", Tivra3VibrationType::Light},
        {"Heavy", Tivra3VibrationType::Heavy},
        {"Selection", Tivra3VibrationType::Selection},
        {"Tiny", Tivra3VibrationType::Tiny},
        {"Rigid", Tivra3VibrationType::Rigid},
        {"Warning", Tivra3VibrationType::Warning},
    }};
    for (const auto& [name, type] : kNames) {
        // The match is exact and minds case: "Heavy" returns at the sixth row, "heavy" falls
        // through to None.
        if (hapticsKey == name) {
            return type;
        }
    }
    return Tivra3VibrationType::None;
}

}  // namespace Tivra3PrimeLoteria
