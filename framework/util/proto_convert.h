/*
 * Converts by one fixed factor per pair of units, multiplying one way and dividing by the same
 * factor the other way, so that a round trip comes back to the start except for rounding. The
 * screen conversions instead use a density shared by the whole program, which has to be set before
 * their results mean anything.
 */
#pragma once
// Unit conversions in single precision. Screen density comes from the host (0 when it reported none).

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace TivProto {

class ProtoConvert {
public:
    // 2 * pi / 60, for radians per turn and seconds per minute: 60 rpm gives about 6.2832 radians
    // per second.
    static constexpr float rpmToRadiansCoef = 0.10471976f;
    static constexpr float kSquareMetersToSquareFeet = 10.76391f;

    static float MetersToYards(float meters) { return meters / 0.9144f; }
    static float YardsToMeters(float yards) { return yards * 0.9144f; }
    static float MetersPerSecondToMilesPerHour(float v) { return v * 2.236936f; }
    static float MilesPerHourToMetersPerSecond(float v) { return v / 2.236936f; }
    static float MetersToFeet(float meters) { return meters * 3.28084f; }
    static float FeetToMeters(float feet) { return feet / 3.28084f; }
    static float MetersToInches(float meters) { return meters * 39.37008f; }
    static float InchesToMeters(float inches) { return inches / 39.37008f; }
    static float RPMToRadiansPerSecond(float rpm) { return rpm * rpmToRadiansCoef; }
    static glm::vec3 RPMToRadiansPerSecond(glm::vec3 rpm) { return rpm * rpmToRadiansCoef; }
    static float RadiansPerSecondToRPM(float angularSpeed) { return angularSpeed / rpmToRadiansCoef; }
    static glm::vec3 RadiansPerSecondToRPM(glm::vec3 angularSpeed) { return angularSpeed / rpmToRadiansCoef; }
    static float SquareMetersToSquareFeet(float m2) { return m2 * kSquareMetersToSquareFeet; }
    static float SquareFeetToSquareMeters(float ft2) { return ft2 / kSquareMetersToSquareFeet; }

    // Dots per inch of the screen, read on every use; the host sets it (0 when it reports none).
    static float DPI();
    // Zero, negative and non-finite values are stored as 0.
    static void SetDPI(float dotsPerInch);
    // Pixels to inches: 300 at 150 dots per inch gives 2. Check for a DPI() of 0 first, since it
    // is the divisor.
    static float ScreenToPhysical(float scalar) { return scalar / DPI(); }
    static glm::vec2 ScreenToPhysical(glm::vec2 vector) { return vector / DPI(); }
    static float PhysicalToScreen(float scalar) { return scalar * DPI(); }
    static glm::vec2 PhysicalToScreen(glm::vec2 vector) { return vector * DPI(); }
};

}  // namespace TivProto
