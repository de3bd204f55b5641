#pragma once
// Integer operations shared by the legacy games, whose logic stays in integers so that a game replays
// identically from its seed and inputs. Int arithmetic wraps (the build uses -fwrapv).

#include <cstdint>
#include <vector>

namespace Tivra3PrimeLegacy {

class HalvexMath {
public:
    static constexpr float epsilon = 0.001f;
    static constexpr int MAX_INT = 2147483647;
    static constexpr int MIN_INT = -2147483647;

    static int Floor(float value);
    static int Ceil(float value);
    // Halves go to the even neighbour.
    static int Round(float value);
    // Toward zero; saturates outside the int range and gives 0 for a value that is not a number.
    static int IntegerPart(float value);
    // Rounded to the nearest quotient, an exact half to the larger one.
    static int Div(int numerator, int denominator);
    // Rounded down in single precision, without correction.
    static int DivFloor(int numerator, int denominator);
    static int ISqrt(int inValue);
    static int DistanceSQ(int x0, int y0, int x1, int y1);
    static std::vector<int> FindPrimes(int max);
    static int MultiplicativeInverse(int x, int modulus);
    static bool IsCoprime(int a, int b);
    static int GCD(int a, int b);
    static std::vector<int> ExtendedEuclideanDivision(int a, int b);
    static int Modulus(int x, int modulus);
    static int Clamp(int v, int min, int max);
    static int64_t GetUnixTimeMS();
};

struct HalvexVector2 {
    int X = 0;
    int Y = 0;
    HalvexVector2() = default;
    HalvexVector2(int x, int y) : X(x), Y(y) {}
    HalvexVector2 clone() const { return {X, Y}; }
    bool operator==(const HalvexVector2&) const = default;
};

}  // namespace Tivra3PrimeLegacy
