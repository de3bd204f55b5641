#pragma once
// Number and text formatting that is the same on every device: '.' for decimals, ',' for groups,
// half-to-even rounding where the games round, and composite formats such as "{0:N0}" and "{0:0.00}".

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace tivra {

// One argument of Format(): a whole number, a real number or a text.
class FormatArg {
public:
    FormatArg(int v) : value(int64_t{v}) {}
    FormatArg(unsigned v) : value(int64_t{v}) {}
    FormatArg(long v) : value(int64_t(v)) {}
    FormatArg(long long v) : value(int64_t(v)) {}
    FormatArg(unsigned long v) : value(int64_t(v)) {}
    FormatArg(float v) : value(double(v)), isFloat(true) {}
    FormatArg(double v) : value(v) {}
    FormatArg(const char* v) : value(std::string(v)) {}
    FormatArg(std::string v) : value(std::move(v)) {}
    FormatArg(std::string_view v) : value(std::string(v)) {}

    // Formats this argument by one format item's specifier, such as "N0", "0.00", "D2", "F1" or "".
    std::string Apply(std::string_view spec) const;

private:
    std::variant<int64_t, double, std::string> value;
    bool isFloat = false;  // single precision prints in its own shortest form
};

// Composite formatting: "{0}", "{1:N0}", "{0,5}", "{{" and "}}" for braces.
std::string FormatList(std::string_view pattern, const FormatArg* args, size_t count);

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return FormatList(pattern, list, sizeof...(Args));
}

// A custom numeric pattern such as "0.00", "#,##0", "00" or "0.#".
std::string FormatNumber(double value, std::string_view pattern);
// Standard numeric formats: "N2" groups, "F2" fixed, "D3" zero-padded whole numbers.
std::string FormatGrouped(double value, int decimals);
std::string FormatFixed(double value, int decimals);

// A duration by a pattern of d, h, hh, m, mm, s, ss, f.., and quoted or backslash-escaped literals: "m\:ss".
// Parts are truncated toward zero, as a time span prints; a negative span gets a leading '-'.
std::string FormatDuration(double seconds, std::string_view pattern);

// Rounds to the nearest whole number, ties to even (banker's rounding).
double RoundHalfEven(double value);
double RoundHalfEven(double value, int decimals);
// Converts to int, clamping out-of-range values and mapping NaN to 0.
int32_t SaturatingToInt(double value);
// The shortest text that reads back to the same number ("0.1", "1E+20" is written "1e+20").
std::string ShortestDouble(double value);
std::string ShortestFloat(float value);

// Strict parsing of whole and real numbers in the invariant format; false on any stray character.
bool ParseInt(std::string_view text, int64_t& out);
bool ParseInt32(std::string_view text, int32_t& out);
bool ParseDouble(std::string_view text, double& out);
bool ParseFloat(std::string_view text, float& out);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
std::string Trim(std::string_view text);

}  // namespace tivra
