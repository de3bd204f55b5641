#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/bingo/world/anticheat_events.h"

namespace Tivra3PrimeLoteria {
namespace {

TEST(BingoAnticheat, EachInputGoesToTheLogUnderItsActionAtWholePixels) {
    Tivra3PrimeCommon::InputTelemetry irs;
    std::vector<std::string> log;
    irs.sink = [&](const std::string& action, const std::string& x, const std::string& y, const std::string& key,
                   const std::string& value) { log.push_back(action + " " + x + "," + y + " " + key + " " + value); };
    AnticheatEvents events(irs);
    events.OnPointerUp({120.6f, 33.2f});
    events.OnPointerDown({4, 5});
    events.OnDragEnd({7, 8});
    events.Undo({1, 2});
    // Keys and the wheel take the mouse's place and leave the key out.
    events.OnKeyDown("Z");
    events.OnKeyUp("Z");
    events.OnMouseWheelDown();
    events.OnMouseWheelUp();
    EXPECT_EQ(log, (std::vector<std::string>{"OnPointerUp 121,33 timeSinceLastClick 0,0",
                                             "OnPointerDown 4,5 timeSinceLastClick 0,0", "Drag_End 7,8  ",
                                             "undoClicked 1,2  ", "KeyDown 0,0  ", "KeyUp 0,0  ",
                                             "MouseWheelDown 0,0  ", "OnMouseWheelUp 0,0  "}));
}

TEST(BingoHaptics, AKeyNamesItsVibrationAndAnyOtherNameIsNone) {
    using Tivra3PrimeAPI::Tivra3VibrationType;
    EXPECT_EQ(Haptics::TypeOfKey("Success"), Tivra3VibrationType::Success);
    EXPECT_EQ(Haptics::TypeOfKey("Warning"), Tivra3VibrationType::Warning);
    EXPECT_EQ(Haptics::TypeOfKey("heavy"), Tivra3VibrationType::None);
    EXPECT_EQ(Haptics::TypeOfKey(""), Tivra3VibrationType::None);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
