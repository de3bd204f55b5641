#pragma once
// Elementary functions that give the same bits on every processor and C library: written with IEEE additions,
// multiplications and divisions alone (built with -ffp-contract=off, so no fused multiply-add), they don't depend
// on the platform's libm, which differs between x86-64 and 64-bit Arm in the last bit. A rule, or a seeded draw,
// whose result feeds a score uses these rather than std::sin and its kin; drawing may use either.
//
// Accuracy, measured against long-double references in the tests, in units in the last place: Exp and Log within
// one (Log within 1.5 near 1), Atan 1.5, Sin 2 and Cos 2.5 for |x| below 1e5 (1.5 below 4; past a billion the same
// on every machine but less exact), Atan2 2.5, Tan, Asin and Acos 3, and Pow about 1.5 x |y ln x| (whole powers up
// to 64 by repeated squaring). The float forms work in double and round once. Sqrt needs nothing of ours: IEEE
// gives every platform the same root. Hypot is float only: it works in double, where the squares are exact and
// cannot overflow, and is within a little over half a unit.

#include <cmath>

namespace tivra::exact {

double Sin(double x);
double Cos(double x);
double Tan(double x);
double Asin(double x);
double Acos(double x);
double Atan(double x);
double Atan2(double y, double x);
double Exp(double x);
double Log(double x);
double Pow(double x, double y);

inline float Sin(float x) {
    return float(Sin(double(x)));
}
inline float Cos(float x) {
    return float(Cos(double(x)));
}
inline float Tan(float x) {
    return float(Tan(double(x)));
}
inline float Asin(float x) {
    return float(Asin(double(x)));
}
inline float Acos(float x) {
    return float(Acos(double(x)));
}
inline float Atan(float x) {
    return float(Atan(double(x)));
}
inline float Atan2(float y, float x) {
    return float(Atan2(double(y), double(x)));
}
inline float Exp(float x) {
    return float(Exp(double(x)));
}
inline float Log(float x) {
    return float(Log(double(x)));
}
inline float Pow(float x, float y) {
    return float(Pow(double(x), double(y)));
}
inline float Hypot(float x, float y) {
    const double a = x, b = y;
    return float(std::sqrt(a * a + b * b));
}

}  // namespace tivra::exact
