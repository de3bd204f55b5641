/*
 * Rounds, divides and does number theory on ints for the legacy games. The float results end in
 * one of two saturating conversions, which differ in what they make of positive infinity. The
 * modular inverse builds on GCD, ExtendedEuclideanDivision and Modulus.
 */
#include "legacy/halvex_math.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "legacy/utilities.h"
#include "sdk/api/tivra3prime_math.h"

namespace Tivra3PrimeLegacy {

namespace {

// Float to int saturating at the limits; a quotient of +infinity gives the smallest int, as the single-precision
// conversion of the phones does.
int SaturatingQuotientToInt(float q) {
    if (std::isnan(q)) {
        return 0;
    }
    if (std::isinf(q) && q > 0) {
        return INT32_MIN;
    }
    if (q >= 2147483648.0f) {
        return INT32_MAX;
    }
    if (q <= -2147483648.0f) {
        return INT32_MIN;
    }
    return int(q);
}

int Abs(int v) {
    // Negates in unsigned arithmetic, where INT32_MIN wraps back to itself and so stays negative.
    return v < 0 ? int(0u - uint32_t(v)) : v;
}

int Mul(int a, int b) {
    return int32_t(uint32_t(a) * uint32_t(b));
}

}  // namespace

int HalvexMath::IntegerPart(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // The bound is 2 to the power 31, since INT32_MAX has no exact float. Positive infinity gives
    // INT32_MAX here, unlike in SaturatingQuotientToInt.
    if (value >= 2147483648.0f) {
        return INT32_MAX;
    }
    if (value <= -2147483648.0f) {
        return INT32_MIN;
    }
    return int(value);
}

int HalvexMath::Floor(float value) {
    return IntegerPart(std::floor(value));
}

int HalvexMath::Ceil(float value) {
    return IntegerPart(std::ceil(value));
}

int HalvexMath::Round(float value) {
    // Works in double because adding 0.5 in float could round up and turn 0.49999997 into 1.
    // Halves follow the parity of the whole part: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    double v = value;
    double whole = std::trunc(v);
    double fraction = v - whole;
    double result;
    if (v >= 0) {
        if (fraction == 0.5) {
            result = std::fmod(whole, 2.0) == 0 ? whole : whole + 1;
        } else {
            result = std::floor(v + 0.5);
        }
    } else if (fraction == -0.5) {
        result = std::fmod(whole, 2.0) == 0 ? whole : whole - 1;
    } else {
        result = std::ceil(v - 0.5);
    }
    return IntegerPart(float(result));
}

int HalvexMath::DivFloor(int numerator, int denominator) {
    // Floats hold every whole number only up to 16777216, so larger operands can shift the
    // quotient. A zero denominator does not trap: 5 / 0 gives INT32_MIN by way of infinity, and 0
    // / 0 gives 0.
    float q = std::floor(float(numerator) / float(denominator));
    return SaturatingQuotientToInt(q);
}

int HalvexMath::Div(int n, int d) {
    // Compares the remainders of the single-precision quotient and its two neighbours, which also
    // makes up for an estimate that is one off. For 7 / 2, q is 3 and the distances for 2, 3 and 4
    // are 3, 1 and 1; the tie goes to 4.
    int q = DivFloor(n, d);
    int below = Abs(n - Mul(d, q - 1));
    int at = Abs(n - Mul(d, q));
    int above = Abs(n - Mul(d, q + 1));
    int best = at < above ? q : q + 1;
    int bestDistance = at < above ? at : above;
    return bestDistance < below ? best : q - 1;
}

int HalvexMath::ISqrt(int inValue) {
    if (inValue < 0) {
        throw std::domain_error("Attempted square root of negative int!");
    }
    // The same bitwise square root as the SDK's; only the error type differs.
    return Tivra3PrimeAPI::Tivra3PrimeMath::ISqrt(inValue);
}

int HalvexMath::DistanceSQ(int x0, int y0, int x1, int y1) {
    int dx = x0 - x1;
    int dy = y0 - y1;
    return Mul(dx, dx) + Mul(dy, dy);
}

std::vector<int> HalvexMath::FindPrimes(int max) {
    std::vector<int> primes;
    if (max < 2) {
        return primes;
    }
    std::vector<bool> marked(size_t(max) + 1, true);
    // The 64-bit counters let p and its multiples pass max without overflow, even when max is
    // INT32_MAX.
    for (int64_t p = 2; p <= max; ++p) {
        if (!marked[size_t(p)]) {
            continue;
        }
        primes.push_back(int(p));
        for (int64_t m = 2 * p; m <= max; m += p) {
            marked[size_t(m)] = false;
        }
    }
    return primes;
}

int HalvexMath::GCD(int a, int b) {
    // On magnitudes, so that a negative argument cannot keep the loop from ending.
    uint32_t x = a < 0 ? 0u - uint32_t(a) : uint32_t(a);
    uint32_t y = b < 0 ? 0u - uint32_t(b) : uint32_t(b);
    while (x != 0 && y != 0) {
        if (x > y) {
            x %= y;
        } else {
            y %= x;
        }
    }
    return int32_t(x == 0 ? y : x);
}

bool HalvexMath::IsCoprime(int a, int b) {
    return GCD(a, b) == 1;
}

// Returns s and t with a * s + b * t equal to the greatest common divisor, not a quotient and
// remainder. For 3 and 7 that is -2 and 1, since -6 + 7 is 1.
std::vector<int> HalvexMath::ExtendedEuclideanDivision(int a, int b) {
    if (a < 0) {
        auto r = ExtendedEuclideanDivision(-a, b);
        return {-r[0], r[1]};
    }
    if (b < 0) {
        auto r = ExtendedEuclideanDivision(a, -b);
        return {r[0], -r[1]};
    }
    if (b == 0) {
        return {1, 0};
    }
    auto r = ExtendedEuclideanDivision(b, a % b);
    return {r[1], r[0] - (a / b) * r[1]};
}

int HalvexMath::MultiplicativeInverse(int x, int modulus) {
    if (x < 1) {
        throw std::invalid_argument("X cannot be equal or less than 0");
    }
    if (modulus < 1) {
        throw std::invalid_argument("Modulus cannot be equal or less than 0");
    }
    if (GCD(x, modulus) != 1) {
        throw std::invalid_argument("X and Modulus must be coprimes (" + std::to_string(x) + ", " +
                                    std::to_string(modulus) + ")");
    }
    // The coefficient can be negative: for 3 modulo 7 it is -2, which Modulus lifts to 5, and 3 *
    // 5 = 15 leaves 1.
    return Modulus(ExtendedEuclideanDivision(x, modulus)[0], modulus);
}

int HalvexMath::Modulus(int x, int modulus) {
    if (modulus == 0) {
        throw std::invalid_argument("Modulus cannot be 0");
    }
    // INT32_MIN % -1 overflows in the division, so the known remainder 0 is returned without
    // dividing.
    if (modulus == -1) {
        return 0;
    }
    int r = x % modulus;
    return r < 0 ? r + modulus : r;
}

int HalvexMath::Clamp(int v, int min, int max) {
    if (v < min) {
        return min;
    }
    return v < max ? v : max;
}

int64_t HalvexMath::GetUnixTimeMS() {
    return TimeUtils::GetUnixTimeStampMS();
}

}  // namespace Tivra3PrimeLegacy
