/*
 * Formats points and times with fixed-width digits, and works out the pace of a running count.
 */
#include "games/golf/ui/score_text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"

namespace Tivra3PrimeGolf {

std::string ScoreText::Points(long long points, int mspace) {
    std::string digits = std::to_string(points < 0 ? -points : points);
    std::string out = points < 0 ? "-" : "";
    // A length divisible by 3 starts with a full group: 1234567 gives 1,234,567 and 123456 gives
    // 123,456.
    const size_t head = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    for (size_t at = 0; at < digits.size();) {
        const size_t length = at == 0 ? head : 3;
        if (at > 0) {
            out += ",";
        }
        out += tivra::Format("<mspace={0}>", mspace) + digits.substr(at, length) + "</mspace>";
        at += length;
    }
    return out;
}

std::string ScoreText::TimeLeft(double seconds) {
    // Rounds up, so 0.2 seconds still reads 0:01 and 61.2 reads 1:02. The cap keeps the cast in
    // range.
    const long long s = std::isfinite(seconds) && seconds > 0 ? (long long)std::min(std::ceil(seconds), 1e9) : 0;
    return tivra::Format("<mspace=40>{0}</mspace>:<mspace=40>{1}</mspace>", s / 60, tivra::Format("{0:D2}", s % 60));
}

int ScoreText::CountUp(int from, int to, float progress) {
    // Progress that is not finite counts as finished and gives `to`.
    const double t = std::isfinite(progress) ? std::clamp(double(progress), 0.0, 1.0) : 1.0;
    return int(double(from) + (double(to) - double(from)) * t);
}

float ScoreText::CountupInterval(int points) {
    // Ticks quicken with the points: 0.12 seconds at 0, 0.085 at 2500, 0.05 from 5000 up.
    const float t = std::clamp(float(points) / 5000.0f, 0.0f, 1.0f);
    return 0.12f + (0.05f - 0.12f) * t;
}

double ScoreText::NextCountupTick(double now, int points, float jitter, float draw01) {
    const float d = std::isfinite(draw01) ? std::clamp(draw01, 0.0f, 1.0f) : 0.5f;
    // A draw of 0.5 adds nothing; 0 and 1 shift the tick by half the jitter either way.
    return now + double(CountupInterval(points)) + double((d - 0.5f) * jitter);
}

}  // namespace Tivra3PrimeGolf
