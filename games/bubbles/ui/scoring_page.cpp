/*
 * Builds the texts of the scoring page from the game's settings. The bonus tables repeat a line
 * template per row, putting a count in place of the word "colors" and a value in place of
 * "points".
 */
#include "games/bubbles/ui/scoring_page.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "engine/core/format.h"

namespace Tivra3PrimeBubblePopper {

namespace {

// The search resumes after the inserted text. Otherwise replacing "colors" by "2 colors" would
// find its own result and never end.
std::string ReplaceAll(std::string text, const std::string& word, const std::string& by) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + by.size())) {
        text.replace(at, word.size(), by);
    }
    return text;
}

// A share as a percentage in a float's short form: 0.3 reads 30, 0.125 reads 12.5.
std::string Percent(float share) {
    std::ostringstream out;
    // Seven digits drop the float's rounding error: 0.3 times 100 is slightly above 30 and still
    // prints as 30.
    out << std::setprecision(7) << float(share * 100.0f);
    return out.str();
}

}  // namespace

std::string ScoringPage::ClusterPoints(int pointsPerBubble) {
    return tivra::Format("{0}/{1}/{2}", pointsPerBubble, 2 * pointsPerBubble, 3 * pointsPerBubble);
}

std::string ScoringPage::ShotBonusLines(const std::vector<int>& combos, const std::string& line) {
    std::vector<int> distinct;
    for (int value : combos) {
        if (std::find(distinct.begin(), distinct.end(), value) == distinct.end()) {
            distinct.push_back(value);
        }
    }
    std::string out;
    // The first distinct value gets no row, and equal values share one. Combos of 0, 100, 300, 300
    // give "2 colors" with 100 and "3+ colors" with 300.
    for (size_t i = 1; i < distinct.size(); ++i) {
        const bool last = i + 1 == distinct.size();
        std::string text = ReplaceAll(line, "colors", tivra::Format(last ? "{0}+ colors" : "{0} colors", i + 1));
        out += ReplaceAll(text, "points", tivra::Format("{0:N0}", distinct[i]));
    }
    return out;
}

std::string ScoringPage::TotalBonusLines(const std::vector<float>& shares, int colors, const std::string& line) {
    // The lookup below needs at least one share to fall back on.
    if (shares.empty()) {
        return {};
    }
    std::string out;
    for (int i = 0; i < colors; ++i) {
        // The test for the last share comes first, so a single share reads "All colors" and not "1
        // color".
        const std::string count = i == int(shares.size()) - 1 ? std::string("All colors")
                                  : i == 0                    ? std::string("1 color")
                                                              : tivra::Format("{0} colors", i + 1);
        // Rows past the end of the list repeat the last share.
        const float share = shares[size_t(std::min(i, int(shares.size()) - 1))];
        out += ReplaceAll(ReplaceAll(line, "colors", count), "points", Percent(share));
    }
    return out;
}

}  // namespace Tivra3PrimeBubblePopper
