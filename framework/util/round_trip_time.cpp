/*
 * Converts between milliseconds since 1970 in UTC and the round-trip text, without the C library's
 * calendar functions. Both directions split the time into whole days and a rest within the day.
 * DaysFromCivil and CivilFromDays are inverses that count years from 1 March, which puts the leap
 * day last.
 */
#include "framework/util/round_trip_time.h"

#include <cstdio>

namespace TivProto {

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    // Rounds down for negative years too, so yoe stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Days since 1 March: for 1 April the month term is (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}
}  // namespace

std::string FormatRoundTripTime(int64_t ms) {
    // Rounds down, so the rest is never negative: -1 ms is day -1 with 86399999 ms left, the last
    // millisecond of 1969.
    int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
    int64_t rest = ms - days * 86400000;
    int64_t y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%07lldZ", (long long)y, m, d,
                  (long long)(rest / 3600000), (long long)(rest / 60000 % 60), (long long)(rest / 1000 % 60),
                  (long long)(rest % 1000 * 10000));
    return text;
}

std::optional<int64_t> ParseRoundTripTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    // %n stores how many characters were read but isn't counted in the result, hence 6 for seven
    // arguments.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6) {
        return std::nullopt;
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) {
        return std::nullopt;
    }
    std::string rest = text.substr(size_t(used));
    int64_t fractionMs = 0;
    if (!rest.empty() && rest[0] == '.') {
        size_t i = 1;
        int64_t scale = 100;
        // Digits after the third add nothing, as scale has reached 0: ".1234567" gives 123 ms.
        while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') {
            fractionMs += (rest[i] - '0') * scale;
            scale /= 10;
            ++i;
        }
        rest = rest.substr(i);
    }
    // Text that ends without a zone is taken as UTC too.
    if (rest != "Z" && rest != "+00:00" && !rest.empty()) {
        return std::nullopt;
    }
    int64_t days = DaysFromCivil(y, unsigned(mo), unsigned(d));
    return days * 86400000 + int64_t(h) * 3600000 + int64_t(mi) * 60000 + int64_t(s) * 1000 + fractionMs;
}

}  // namespace TivProto
