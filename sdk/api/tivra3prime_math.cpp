/*
 * Integer helpers without state of their own. Where a result may leave the int range, the work is
 * done in 64 bits or unsigned and cut back to 32, because signed overflow would be undefined.
 * Floats become ints through ToInt, which saturates. MultiplicativeInverse rests on GCD to check
 * its arguments and on ExtendedEuclideanDivision for the answer.
 */
#include "sdk/api/tivra3prime_math.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/core/clock.h"

namespace Tivra3PrimeAPI {
namespace {

// Plain 32-bit wrap-around arithmetic, the way the rules were written.
int32_t Wrap(int64_t v) {
    // Keeps the low 32 bits: 2147483648 becomes -2147483648.
    return int32_t(uint32_t(uint64_t(v)));
}
// The smallest int has no positive counterpart, so it comes back unchanged and still negative.
int32_t WrapAbs(int32_t v) {
    return v < 0 ? Wrap(-int64_t(v)) : v;
}

void RequireNonZero(int32_t d) {
    if (d == 0) {
        throw std::domain_error("Division by zero");
    }
}

int32_t ToInt(float f) {
    if (std::isnan(f)) {
        return 0;
    }
    // 2147483647 has no exact float and would round to 2147483648, so the limit is written as that
    // value. Casting a float outside the int range is undefined.
    if (f >= 2147483648.0f) {
        return Tivra3PrimeMath::MAX_INT;
    }
    if (f < -2147483648.0f) {
        return INT32_MIN;
    }
    return int32_t(f);
}

}  // namespace

int32_t Tivra3PrimeMath::IntegerPart(float value) {
    return ToInt(std::trunc(value));
}
int32_t Tivra3PrimeMath::Floor(float value) {
    return IntegerPart(std::floor(value));
}
int32_t Tivra3PrimeMath::Ceil(float value) {
    return IntegerPart(std::ceil(value));
}
int32_t Tivra3PrimeMath::Round(float value) {
    return IntegerPart(std::nearbyint(value));
}

// The floored float quotient a is only a starting point; a, a + 1 and a - 1 are compared by how
// far their products lie from the numerator. For 7 by 2, a is 3 and the distances are b = 1, c = 1
// and e = 3; b ties with c, so the result is 4.
int32_t Tivra3PrimeMath::Div(int32_t numerator, int32_t denominator) {
    int32_t n = AssertInteger(numerator);
    int32_t d = AssertInteger(denominator);
    RequireNonZero(d);
    int32_t a = ToInt(std::floor(float(n) / float(d)));
    int32_t b = WrapAbs(Wrap(int64_t(n) - int64_t(Wrap(int64_t(a) * d))));
    int32_t c = WrapAbs(Wrap(int64_t(n) - int64_t(Wrap(int64_t(Wrap(int64_t(a) + 1)) * d))));
    int32_t e = WrapAbs(Wrap(int64_t(n) - int64_t(Wrap(int64_t(Wrap(int64_t(a) - 1)) * d))));
    int32_t m = b < c ? b : c;
    int32_t k = b >= c ? Wrap(int64_t(a) + 1) : a;
    return m < e ? k : Wrap(int64_t(a) - 1);
}

// Rounds down, not toward zero: -7 by 2 gives -4, where int division gives -3.
int32_t Tivra3PrimeMath::DivFloor(int32_t numerator, int32_t denominator) {
    RequireNonZero(denominator);
    return ToInt(std::floor(float(numerator) / float(denominator)));
}

// Finds the root rounded down, one binary digit at a time, without floats. For 10, bit starts at
// 4: v drops to 6 and result is 4; at bit 1, v drops to 1 and result becomes 3.
int32_t Tivra3PrimeMath::ISqrt(int32_t inValue) {
    if (inValue < 0) {
        throw std::runtime_error("Attempted square root of negative int!");
    }
    uint32_t v = uint32_t(inValue);
    uint32_t bit = 1u << 30;
    while (bit > v) {
        bit >>= 2;
    }
    uint32_t result = 0;
    while (bit != 0) {
        if (v >= result + bit) {
            v -= result + bit;
            result = (result >> 1) + bit;
        } else {
            result >>= 1;
        }
        bit >>= 2;
    }
    return int32_t(result);
}

// Unsigned arithmetic wraps, so the sign of a difference doesn't matter to its square. The result
// is exact while the true sum fits an int; a distance of 65536 along one axis wraps to 0.
int32_t Tivra3PrimeMath::DistanceSQ(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    uint32_t dx = uint32_t(x0) - uint32_t(x1);
    uint32_t dy = uint32_t(y0) - uint32_t(y1);
    return int32_t(dx * dx + dy * dy);
}

// A sieve that includes max itself: 10 gives 2, 3, 5, 7, and anything below 2 gives an empty list.
std::vector<int32_t> Tivra3PrimeMath::FindPrimes(int32_t max) {
    std::vector<int32_t> primes;
    if (max < 2) {
        return primes;
    }
    std::vector<bool> marked(size_t(max) + 1, true);
    // The counters have 64 bits because p and q step past max before their loops end, which could
    // overflow an int.
    for (int64_t p = 2; p <= max; ++p) {
        if (!marked[size_t(p)]) {
            continue;
        }
        primes.push_back(int32_t(p));
        for (int64_t q = 2 * p; q <= max; q += p) {
            marked[size_t(q)] = false;
        }
    }
    return primes;
}

int32_t Tivra3PrimeMath::MultiplicativeInverse(int32_t x, int32_t modulus) {
    if (x < 1) {
        throw std::runtime_error("X cannot be equal or less than 0");
    }
    if (modulus < 1) {
        throw std::runtime_error("Modulus cannot be equal or less than 0");
    }
    if (GCD(x, modulus) != 1) {
        throw std::runtime_error("X and Modulus must be coprimes (" + std::to_string(x) + ", " +
                                 std::to_string(modulus) + ")");
    }
    // The coefficient may be negative and is moved into [0, modulus): for 3 and 7 it is -2, which
    // gives 5, and 3 * 5 = 15 leaves 1. A modulus of 1 gives 0.
    int64_t s = ExtendedEuclideanDivision(x, modulus)[0] % int64_t(modulus);
    return int32_t(s < 0 ? s + modulus : s);
}

std::array<int32_t, 2> Tivra3PrimeMath::ExtendedEuclideanDivision(int32_t a, int32_t b) {
    if (a < 0) {
        auto st = ExtendedEuclideanDivision(Wrap(-int64_t(a)), b);
        return {Wrap(-int64_t(st[0])), st[1]};
    }
    if (b < 0) {
        auto st = ExtendedEuclideanDivision(a, Wrap(-int64_t(b)));
        return {st[0], Wrap(-int64_t(st[1]))};
    }
    if (b == 0) {
        return {1, 0};
    }
    // The pair {s, t} satisfies a * s + b * t = gcd. The inner call solves it for b and a % b;
    // putting a - (a / b) * b in place of the remainder gives the pair for a and b.
    auto st = ExtendedEuclideanDivision(b, a % b);
    return {st[1], Wrap(int64_t(st[0]) - int64_t(Wrap(int64_t(a / b) * st[1])))};
}

int32_t Tivra3PrimeMath::GCD(int32_t a, int32_t b) {
    // Defined for non-negative arguments; magnitudes keep the loop finite for the rest.
    int64_t x = std::llabs(a);
    int64_t y = std::llabs(b);
    // A zero argument gives the other's magnitude, and two zeros give 0. The loop divides by both
    // values, so neither may enter it as zero.
    if (x == 0) {
        return Wrap(y);
    }
    if (y == 0) {
        return Wrap(x);
    }
    while (true) {
        if (y < x) {
            x %= y;
            if (x == 0) {
                return Wrap(y);
            }
        } else {
            y %= x;
            if (y == 0) {
                return Wrap(x);
            }
        }
    }
}

bool Tivra3PrimeMath::IsCoprime(int32_t a, int32_t b) {
    if (a == 0 || b == 0) {
        return (a == 0 ? b : a) == 1;
    }
    return GCD(a, b) == 1;
}

int32_t Tivra3PrimeMath::Modulus(int32_t x, int32_t modulus) {
    RequireNonZero(modulus);
    // The remainder takes the sign of x, so -1 by 5 gives -1 and is lifted to 4. In 32 bits the
    // smallest int by -1 would be undefined.
    int64_t r = int64_t(x) % int64_t(modulus);
    return Wrap(r < 0 ? r + modulus : r);
}

int64_t Tivra3PrimeMath::GetUnixTimeMS() {
    return tivra::Clock::Get().UtcMilliseconds();
}

// With min above max, a value below min gives min and any other gives max.
int32_t Tivra3PrimeMath::Clamp(int32_t v, int32_t min, int32_t max) {
    if (v < min) {
        return min;
    }
    return v < max ? v : max;
}

}  // namespace Tivra3PrimeAPI
