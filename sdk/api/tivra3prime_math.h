#pragma once
// Integer helpers for games that keep their rules in whole numbers.

#include <array>
#include <cstdint>
#include <vector>

namespace Tivra3PrimeAPI {

class Tivra3PrimeMath {
public:
    static constexpr float epsilon = 0.001f;
    static constexpr int32_t MAX_INT = 2147483647;
    // One above the smallest int, so that its negation is still an int.
    static constexpr int32_t MIN_INT = -2147483647;

    static int32_t Floor(float value);
    static int32_t Ceil(float value);
    // Halves go to the even neighbour.
    static int32_t Round(float value);
    // Truncates toward zero, saturating at the ends of int; NaN gives 0.
    static int32_t IntegerPart(float value);
    static int32_t AssertInteger(int32_t value) { return value; }
    // The nearest quotient; a tie between a and a + 1 goes to a + 1. Throws for a zero denominator.
    static int32_t Div(int32_t numerator, int32_t denominator);
    // The floor of the quotient, in single precision. Throws for a zero denominator.
    static int32_t DivFloor(int32_t numerator, int32_t denominator);
    static int32_t ISqrt(int32_t inValue);
    static int32_t DistanceSQ(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    static std::vector<int32_t> FindPrimes(int32_t max);
    static int32_t MultiplicativeInverse(int32_t x, int32_t modulus);
    static bool IsCoprime(int32_t a, int32_t b);
    static int32_t GCD(int32_t a, int32_t b);
    static std::array<int32_t, 2> ExtendedEuclideanDivision(int32_t a, int32_t b);
    // x modulo modulus in [0, modulus). Throws for a zero modulus.
    static int32_t Modulus(int32_t x, int32_t modulus);
    static int32_t Clamp(int32_t v, int32_t min, int32_t max);
    static int64_t GetUnixTimeMS();
};

}  // namespace Tivra3PrimeAPI
