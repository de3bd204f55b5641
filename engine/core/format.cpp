/*
 * Turns numbers and durations into text and parses numbers back. The numeric formatters share one
 * core, FixedDigits, which yields unsigned rounded digits; each caller then groups, pads or trims
 * them and puts the sign on last. FormatList walks a pattern with brace items and hands each
 * item's spec to FormatArg::Apply, which picks a formatter by the spec's letter or falls back to
 * FormatNumber's digit patterns. No state is kept between calls.
 */
#include "engine/core/format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace tivra {

double RoundHalfEven(double value) {
    return std::nearbyint(value);  // the default rounding mode rounds ties to even
}

// Scales, rounds and scales back, so ties go to the even digit: 0.125 to 2 places becomes 12.5,
// then 12, then 0.12. Zero or negative `decimals` rounds to a whole number.
double RoundHalfEven(double value, int decimals) {
    if (decimals <= 0) {
        return RoundHalfEven(value);
    }
    double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;
}

// The range tests come before the cast because casting NaN or an out-of-range double to int32_t is
// undefined. What is left is cut toward zero: -3.9 gives -3.
int32_t SaturatingToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<int32_t>::min();
    }
    return int32_t(value);
}

// With no precision given, to_chars writes the fewest digits that read back as the same double.
std::string ShortestDouble(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Kept apart from the double form because the shortest text depends on the type: 0.1f reads "0.1"
// here, but widened to double it would read "0.10000000149011612".
std::string ShortestFloat(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Succeeds only if the number fills the whole text; spaces aren't skipped. Use `out` only on true:
// "12x" returns false, yet has already written 12.
bool ParseInt(std::string_view text, int64_t& out) {
    // from_chars takes a leading minus but not a plus, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Parses in 64 bits so that a number too big for 32 can be seen and refused. Unlike ParseInt, it
// leaves `out` alone on every failure.
bool ParseInt32(std::string_view text, int32_t& out) {
    int64_t wide = 0;
    if (!ParseInt(text, wide) || wide < INT32_MIN || wide > INT32_MAX) {
        return false;
    }
    out = int32_t(wide);
    return true;
}

// Reads the same text in every locale. A number beyond double's range, such as "1e999", fails
// instead of becoming infinity.
bool ParseDouble(std::string_view text, double& out) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Parses straight to float, so the value is rounded once and "1e39", too large for a float, is
// refused.
bool ParseFloat(std::string_view text, float& out) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Changes ASCII letters only; other bytes, those of multi-byte UTF-8 characters included, pass
// through as they are.
std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
    }
    return out;
}

std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = char(c - 'a' + 'A');
        }
    }
    return out;
}

std::string Trim(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    // Text that is empty or all whitespace has no first character to keep, and the length worked
    // out below needs one.
    if (begin == std::string_view::npos) {
        return {};
    }
    size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

namespace {

// The digits of |value| rounded half away from zero to `decimals` places, as number formatting does.
std::string FixedDigits(double value, int decimals) {
    // These have no decimal point for the steps below to find, so they return early, without a
    // sign.
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : "Infinity";
    }
    // Print far more digits than asked, which is exact for every tie, then round the text by hand.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals + 40, std::fabs(value));
    std::string digits = buffer;
    // Relies on the C numeric locale, in which snprintf writes the point as '.'. `keep` is the
    // index of the first digit to drop, which alone decides the rounding.
    size_t point = digits.find('.');
    size_t keep = point + 1 + size_t(decimals);
    bool up = digits[keep] >= '5';
    // With no decimals the point goes too: 2.5 is cut to "2", then rounded up to "3".
    digits.resize(decimals > 0 ? keep : point);
    if (up) {
        // Carries leftward through nines, stepping over the point: 9.96 to one place is cut to
        // "9.9", turns into "0.0", and gains a leading 1 below to read "10.0".
        int i = int(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '.') {
                continue;
            }
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
        }
        if (i < 0) {
            digits.insert(digits.begin(), '1');
        }
    }
    return digits;
}

// Builds the text backwards from the last digit, so groups count from the right: "1234567" gives
// "1,234,567". It counts every character, so the sign must be added afterwards.
std::string Group(const std::string& whole) {
    std::string out;
    int count = 0;
    for (auto it = whole.rbegin(); it != whole.rend(); ++it) {
        if (count > 0 && count % 3 == 0) {
            out += ',';
        }
        out += *it;
        ++count;
    }
    return std::string(out.rbegin(), out.rend());
}

// Stops a minus sign before a zero: -0.004 to two places has the digits "0.00" and stays unsigned,
// while -0.006 gives "-0.01".
bool IsNegativeAfterRounding(double value, const std::string& digits) {
    return value < 0 && digits.find_first_not_of("0.") != std::string::npos;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
    std::string digits = FixedDigits(value, decimals);
    return (IsNegativeAfterRounding(value, digits) ? "-" : "") + digits;
}

// Only the part before the point is grouped; the fraction is put back untouched.
std::string FormatGrouped(double value, int decimals) {
    std::string digits = FixedDigits(value, decimals);
    size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string out = Group(whole);
    if (point != std::string::npos) {
        out += digits.substr(point);
    }
    return (IsNegativeAfterRounding(value, digits) ? "-" : "") + out;
}

// A '0' before the point demands a digit and a '0' or '#' after it allows one, so "#,##0.00" turns
// 1234.5 into "1,234.50". A comma anywhere before the point turns on grouping by threes, wherever
// it stands.
std::string FormatNumber(double value, std::string_view pattern) {
    // Section for negatives is not supported; literals outside digits are kept.
    size_t point = pattern.find('.');
    std::string_view wholePattern = pattern.substr(0, point);
    std::string_view fracPattern = point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    bool grouped = wholePattern.find(',') != std::string_view::npos;
    int minWhole = 0;
    for (char c : wholePattern) {
        minWhole += c == '0';
    }
    int minFrac = 0, maxFrac = 0;
    for (char c : fracPattern) {
        if (c == '0') {
            ++minFrac, ++maxFrac;
        } else if (c == '#') {
            ++maxFrac;
        }
    }
    bool percent = pattern.find('%') != std::string_view::npos;
    // Scaling comes before rounding, so the decimals count in percent; the sign itself returns
    // with the suffix: 0.25 with "0%" gives "25%".
    if (percent) {
        value *= 100;
    }
    std::string digits = FixedDigits(value, maxFrac);
    size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    std::string frac = dot == std::string::npos ? "" : digits.substr(dot + 1);
    // Rounding used the most decimals allowed; zeros beyond the required ones now go: 2.5 with
    // "0.##" is "2.50", then "2.5".
    while (int(frac.size()) > minFrac && !frac.empty() && frac.back() == '0') {
        frac.pop_back();
    }
    if (whole == "0" && minWhole == 0) {
        whole.clear();
    }
    // Pads before grouping so that the added zeros get commas as well: 5 with "0,000" becomes
    // "0005", then "0,005".
    while (int(whole.size()) < minWhole) {
        whole.insert(whole.begin(), '0');
    }
    std::string out = grouped ? Group(whole) : whole;
    if (!frac.empty()) {
        out += "." + frac;
    }
    if (out.empty()) {
        out = "0";
    }
    // Tested on the finished digits, commas included, so that a value rounded to "0,000" takes no
    // minus.
    bool negative = value < 0 && out.find_first_not_of("0.,") != std::string::npos;
    // Keep literal text that stands before or after the digits, such as "x" or "%".
    std::string prefix, suffix;
    size_t firstDigit = pattern.find_first_of("0#");
    size_t lastDigit = pattern.find_last_of("0#");
    if (firstDigit != std::string_view::npos) {
        prefix = std::string(pattern.substr(0, firstDigit));
        suffix = std::string(pattern.substr(lastDigit + 1));
    }
    return (negative ? "-" : "") + prefix + out + suffix;
}

// Each run of one letter prints a field at least that wide: 93784 seconds with "d\.hh\:mm\:ss"
// gives "1.02:03:04". Hours, minutes and seconds wrap at their unit; days don't.
std::string FormatDuration(double seconds, std::string_view pattern) {
    bool negative = seconds < 0;
    // Past what whole seconds in 64 bits hold (or not a number) the text reads as the longest duration.
    double total = std::fabs(seconds);
    // Written as a negated less-than so that NaN, which fails every comparison, is caught too.
    if (!(total < 9.0e18)) {
        total = 9.0e18;
    }
    int64_t whole = int64_t(total);
    double fraction = total - double(whole);
    int64_t days = whole / 86400, hours = (whole / 3600) % 24, minutes = (whole / 60) % 60, secs = whole % 60;
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) {
            ++run;
        }
        auto pad = [](int64_t v, size_t width) {
            std::string s = std::to_string(v);
            while (s.size() < width) {
                s.insert(s.begin(), '0');
            }
            return s;
        };
        switch (c) {
            // Escapes and quotes advance `i` themselves and use continue, because the run length
            // counted above mustn't apply: two backslashes are one escape that prints one
            // backslash.
            case '\\':
                if (i + 1 < pattern.size()) {
                    out += pattern[i + 1];
                }
                i += 2;
                continue;
            case '\'': {
                size_t close = pattern.find('\'', i + 1);
                // An unclosed quote takes the rest of the pattern as literal text.
                if (close == std::string_view::npos) {
                    close = pattern.size();
                }
                out += pattern.substr(i + 1, close - i - 1);
                i = close + 1;
                continue;
            }
            case 'd':
                out += pad(days, run);
                break;
            case 'h':
                out += pad(hours, run);
                break;
            case 'm':
                out += pad(minutes, run);
                break;
            case 's':
                out += pad(secs, run);
                break;
            case 'f': {
                // Cuts instead of rounding: a fraction of 0.75 prints 7 for "f" and 75 for "ff".
                int64_t scaled = int64_t(fraction * std::pow(10.0, double(run)));
                out += pad(scaled, run);
                break;
            }
            default:
                out.append(run, c);
        }
        i += run;
    }
    return (negative ? "-" : "") + out;
}

// Text ignores the spec. For numbers, a letter with a precision ("F2") or a lone letter picks a
// standard format, and other specs are read as digit patterns.
std::string FormatArg::Apply(std::string_view spec) const {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    bool whole = std::holds_alternative<int64_t>(value);
    // Whole numbers past 2^53 may lose low digits in this double, so the empty spec and D read the
    // integer itself.
    double number = whole ? double(std::get<int64_t>(value)) : std::get<double>(value);
    if (spec.empty()) {
        if (whole) {
            return std::to_string(std::get<int64_t>(value));
        }
        return isFloat ? ShortestFloat(float(number)) : ShortestDouble(number);
    }
    char kind = spec[0];
    int precision = -1;
    if (spec.size() > 1 && (kind == 'N' || kind == 'n' || kind == 'F' || kind == 'f' || kind == 'D' || kind == 'd' ||
                            kind == 'P' || kind == 'p')) {
        int64_t parsed = 0;
        if (ParseInt(spec.substr(1), parsed)) {
            precision = int(parsed);
        }
    } else if (spec.size() == 1) {
        // A lone '0' or '#' gets a precision here too, but matches no case in the switch and so
        // still reaches FormatNumber.
        precision = (kind == 'D' || kind == 'd') ? 0 : 2;
    }
    if (precision >= 0) {
        switch (kind) {
            case 'N':
            case 'n':
                return FormatGrouped(number, precision);
            case 'F':
            case 'f':
                return FormatFixed(number, precision);
            case 'P':
            case 'p':
                return FormatGrouped(number * 100, precision) + " %";
            case 'D':
            case 'd': {
                std::string digits =
                    std::to_string(whole ? std::llabs(std::get<int64_t>(value)) : std::llabs(int64_t(number)));
                // For D the precision is a least number of digits: -7 with "D3" gives "-007".
                while (int(digits.size()) < precision) {
                    digits.insert(digits.begin(), '0');
                }
                return (number < 0 ? "-" : "") + digits;
            }
            default:
                break;
        }
    }
    return FormatNumber(number, spec);
}

// Fills items of the form {index,width:spec}: "{0,8:F2}" with 3.14159 gives "3.14" behind four
// spaces. Doubled braces print one, and a lone closing brace is copied. An unclosed item or a bad
// index throws std::invalid_argument.
std::string FormatList(std::string_view pattern, const FormatArg* args, size_t count) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{') {
            size_t close = pattern.find('}', i);
            if (close == std::string_view::npos) {
                throw std::invalid_argument("unclosed format item");
            }
            std::string_view item = pattern.substr(i + 1, close - i - 1);
            std::string_view spec;
            // The spec is split off before the comma is sought, so the comma in "{0:#,##0}" isn't
            // taken for a width.
            size_t colon = item.find(':');
            if (colon != std::string_view::npos) {
                spec = item.substr(colon + 1);
                item = item.substr(0, colon);
            }
            int64_t width = 0;
            size_t comma = item.find(',');
            if (comma != std::string_view::npos) {
                // The result is ignored: a width that doesn't start with a number stays 0 and pads
                // nothing.
                ParseInt(Trim(item.substr(comma + 1)), width);
                item = item.substr(0, comma);
            }
            int64_t index = 0;
            if (!ParseInt(Trim(item), index) || index < 0 || size_t(index) >= count) {
                throw std::invalid_argument("format item out of range");
            }
            std::string text = args[index].Apply(spec);
            // Width counts bytes, and longer text is never cut.
            if (int64_t(text.size()) < std::llabs(width)) {
                // A positive width aligns to the right, a negative one to the left.
                size_t pad = size_t(std::llabs(width) - int64_t(text.size()));
                text.insert(width > 0 ? 0 : text.size(), pad, ' ');
            }
            out += text;
            // Leaves `i` on the closing brace; the loop's own step moves past it.
            i = close;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace tivra
