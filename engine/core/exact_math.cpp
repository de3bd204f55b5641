#include "engine/core/exact_math.h"

#include <cmath>
#include <limits>

namespace tivra::exact {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// pi / 2 in three parts of 33, 33 and 53 bits: k x the first two is exact for |k| below 2^20.
constexpr double kHalfPi1 = 1.5707963267341256;
constexpr double kHalfPi2 = 6.077100506303966e-11;
constexpr double kHalfPi3 = 2.0222662487959506e-21;
constexpr double kTwoOverPi = 0.6366197723675814;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kHalfPiLow = 6.123233995736766e-17;  // pi / 2 - kHalfPi
constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kQuarterPiLow = 3.061616997868383e-17;
constexpr double kPi = 3.141592653589793;
// ln 2 in two parts, the first of 42 bits: k x it is exact for every exponent a double has.
constexpr double kLn2High = 0.6931471805598903;
constexpr double kLn2Low = 5.497923018708371e-14;
constexpr double kOverLn2 = 1.4426950408889634;

constexpr double Factorial(int n) {
    double product = 1;
    for (int k = 2; k <= n; ++k)
        product *= k;
    return product;  // exact to 18!
}

// Rounds half away from zero, in double, without the library; |x| below 2^62.
double Nearest(double x) {
    double whole = double(static_cast<long long>(x));
    double rest = x - whole;
    if (rest >= 0.5)
        return whole + 1;
    if (rest <= -0.5)
        return whole - 1;
    return whole;
}

// sin and cos of r with |r| <= pi / 4, by their series to the 19th and 20th powers (the rest lies below 1e-19).
double SinKernel(double r) {
    double z = r * r;
    double p = -1.0 / 121645100408832000.0;  // -1/19!
    p = p * z + 1.0 / 355687428096000.0;
    p = p * z - 1.0 / 1307674368000.0;
    p = p * z + 1.0 / 6227020800.0;
    p = p * z - 1.0 / 39916800.0;
    p = p * z + 1.0 / 362880.0;
    p = p * z - 1.0 / 5040.0;
    p = p * z + 1.0 / 120.0;
    p = p * z - 1.0 / 6.0;
    return r + r * z * p;
}

double CosKernel(double r) {
    double z = r * r;
    double p = 1.0 / 2432902008176640000.0;  // 1/20!
    p = p * z - 1.0 / 6402373705728000.0;
    p = p * z + 1.0 / 20922789888000.0;
    p = p * z - 1.0 / 87178291200.0;
    p = p * z + 1.0 / 479001600.0;
    p = p * z - 1.0 / 3628800.0;
    p = p * z + 1.0 / 40320.0;
    p = p * z - 1.0 / 720.0;
    p = p * z + 1.0 / 24.0;
    double half = 0.5 * z;
    // 1 - z/2 is worked out in two steps so that its rounding is the only one of size.
    double w = 1.0 - half;
    return w + (((1.0 - w) - half) + z * z * p);
}

// x = quadrant x pi / 2 + r, |r| <= about pi / 4.
double Reduce(double x, long long& quadrant) {
    // Past a billion a whole turn is first taken off, exactly but of a turn that isn't quite 2 pi: the same bits
    // everywhere, fewer of them right.
    if (x > 1e9 || x < -1e9)
        x = std::fmod(x, 2 * kPi);
    double k = Nearest(x * kTwoOverPi);
    quadrant = static_cast<long long>(k);
    return ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
}

// atan of t with |t| <= tan(pi / 8), by its series to the 47th power (the rest lies below 1e-19).
double AtanKernel(double t) {
    double z = t * t;
    double p = 0;
    for (int n = 23; n >= 1; --n)
        p = p * z + ((n % 2) ? -1.0 : 1.0) / double(2 * n + 1);
    return t + t * z * p;
}

}  // namespace

double Sin(double x) {
    if (!std::isfinite(x))
        return kNaN;
    long long quadrant = 0;
    double r = Reduce(x, quadrant);
    switch (quadrant & 3) {
        case 0:
            return SinKernel(r);
        case 1:
            return CosKernel(r);
        case 2:
            return -SinKernel(r);
        default:
            return -CosKernel(r);
    }
}

double Cos(double x) {
    if (!std::isfinite(x))
        return kNaN;
    long long quadrant = 0;
    double r = Reduce(x, quadrant);
    switch (quadrant & 3) {
        case 0:
            return CosKernel(r);
        case 1:
            return -SinKernel(r);
        case 2:
            return -CosKernel(r);
        default:
            return SinKernel(r);
    }
}

double Tan(double x) {
    if (!std::isfinite(x))
        return kNaN;
    long long quadrant = 0;
    double r = Reduce(x, quadrant);
    double s = SinKernel(r), c = CosKernel(r);
    return (quadrant & 1) ? -c / s : s / c;
}

double Atan(double x) {
    if (std::isnan(x))
        return x;
    bool negative = x < 0;
    double a = negative ? -x : x;
    double result;
    if (a > 1e17) {
        result = kHalfPi;
    } else if (a > 1) {
        // pi / 2 - atan(1 / a), with 1 / a reduced again when it lies past tan(pi / 8).
        double inverse = 1 / a;
        double inner = inverse > 0.41421356237309503
                           ? (kQuarterPi + (AtanKernel((inverse - 1) / (inverse + 1)) + kQuarterPiLow))
                           : AtanKernel(inverse);
        result = kHalfPi - (inner - kHalfPiLow);
    } else if (a > 0.41421356237309503) {
        result = kQuarterPi + (AtanKernel((a - 1) / (a + 1)) + kQuarterPiLow);
    } else {
        result = AtanKernel(a);
    }
    return negative ? -result : result;
}

double Atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y))
        return kNaN;
    bool yNegative = std::signbit(y);
    if (y == 0) {
        // Zero's sign says which side of the cut it lies on.
        if (std::signbit(x))
            return yNegative ? -kPi : kPi;
        return y;
    }
    if (x == 0)
        return yNegative ? -kHalfPi : kHalfPi;
    if (std::isinf(x)) {
        if (std::isinf(y)) {
            double corner = x > 0 ? kQuarterPi : 3 * kQuarterPi;
            return yNegative ? -corner : corner;
        }
        double edge = x > 0 ? 0.0 : kPi;
        return yNegative ? -edge : edge;
    }
    if (std::isinf(y))
        return yNegative ? -kHalfPi : kHalfPi;
    double ay = yNegative ? -y : y, ax = x < 0 ? -x : x;
    double angle;
    if (ay > ax)
        angle = kHalfPi - (Atan(ax / ay) - kHalfPiLow);
    else
        angle = Atan(ay / ax);
    if (x < 0)
        angle = kPi - (angle - 2 * kHalfPiLow);
    return yNegative ? -angle : angle;
}

double Asin(double x) {
    if (std::isnan(x) || x > 1 || x < -1)
        return kNaN;
    return Atan2(x, std::sqrt((1 - x) * (1 + x)));
}

double Acos(double x) {
    if (std::isnan(x) || x > 1 || x < -1)
        return kNaN;
    return Atan2(std::sqrt((1 - x) * (1 + x)), x);
}

double Exp(double x) {
    if (std::isnan(x))
        return x;
    if (x > 709.782712893384)
        return kInf;
    if (x < -745.1332191019412)
        return 0;
    double k = Nearest(x * kOverLn2);
    double r = (x - k * kLn2High) - k * kLn2Low;
    // e^r by its series to the 14th power, |r| <= 0.35 (the rest lies below 1e-18).
    double p = 1.0 / Factorial(14);
    for (int n = 13; n >= 2; --n)
        p = p * r + 1.0 / Factorial(n);
    double e = 1 + (r + r * r * p);
    return std::ldexp(e, int(k));
}

double Log(double x) {
    if (std::isnan(x) || x < 0)
        return kNaN;
    if (x == 0)
        return -kInf;
    if (std::isinf(x))
        return x;
    int exponent = 0;
    double m = std::frexp(x, &exponent);  // exact: [0.5, 1) x 2^exponent
    if (m < 0.7071067811865476) {
        m *= 2;
        --exponent;
    }
    // log m = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.172, by its series to the 23rd power.
    double f = m - 1;
    double s = f / (2 + f);
    double z = s * s;
    double p = 0;
    for (int n = 11; n >= 1; --n)
        p = p * z + 1.0 / double(2 * n + 1);
    double hf = 0.5 * f * f;
    // log m = 2s + 2s z p = f - hf + s (hf + 2 z p), the form that keeps f's bits whole near 1.
    double logm = f - (hf - s * (hf + 2 * z * p));
    double e = double(exponent);
    return e * kLn2High + (logm + e * kLn2Low);
}

double Pow(double x, double y) {
    if (y == 0)
        return 1;
    if (std::isnan(x) || std::isnan(y))
        return kNaN;
    bool integral = std::floor(y) == y && std::fabs(y) < 9007199254740992.0;
    // Small whole powers by repeated squaring: x x x is as exact as it can be.
    if (integral && std::fabs(y) <= 64) {
        long long n = static_cast<long long>(std::fabs(y));
        double result = 1, base = x;
        while (n) {
            if (n & 1)
                result *= base;
            base *= base;
            n >>= 1;
        }
        return y < 0 ? 1 / result : result;
    }
    if (x < 0) {
        if (!integral)
            return kNaN;
        bool odd = std::fmod(y, 2.0) != 0;
        double magnitude = Pow(-x, y);
        return odd ? -magnitude : magnitude;
    }
    if (x == 0)
        return y > 0 ? 0 : kInf;
    if (std::isinf(x))
        return y > 0 ? kInf : 0;
    return Exp(y * Log(x));
}

}  // namespace tivra::exact
