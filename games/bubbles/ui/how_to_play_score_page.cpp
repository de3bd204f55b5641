/*
 * Turns the scoring settings into the page's text. The static builders only make strings from
 * numbers and templates, while the component waits out a frame after being enabled, reads the
 * settings from its world and writes three labels. Without a world or its settings, built-in
 * defaults are used, so the page still fills.
 */
#include "games/bubbles/ui/how_to_play_score_page.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "engine/core/format.h"
#include "engine/text/label.h"
#include "games/bubbles/world/bubble_world.h"

namespace Tivra3PrimeBubblePopper {

namespace {

std::string ReplaceAll(std::string text, const std::string& word, const std::string& by) {
    // The search resumes after the inserted text. "colors" is replaced by "2 colors", which holds
    // the word itself, so resuming at `at` would find it again without end. `word` must not be
    // empty.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + by.size())) {
        text.replace(at, word.size(), by);
    }
    return text;
}

// A share as a percentage in a float's short form: 0.3 reads 30, 0.125 reads 12.5.
std::string Percent(float share) {
    std::ostringstream out;
    out << std::setprecision(7) << float(share * 100.0f);
    return out.str();
}

}  // namespace

std::string ScoringPage::ClusterPoints(int pointsPerBubble) {
    return tivra::Format("{0}/{1}/{2}", pointsPerBubble, 2 * pointsPerBubble, 3 * pointsPerBubble);
}

std::string ScoringPage::ShotBonusLines(const std::vector<int>& combos, const std::string& line) {
    // Repeats are dropped wherever they stand in the list, and the first occurrences keep their
    // order.
    std::vector<int> distinct;
    for (int value : combos) {
        if (std::find(distinct.begin(), distinct.end(), value) == distinct.end()) {
            distinct.push_back(value);
        }
    }
    std::string out;
    // The list 0, 10000, 25000, 50000, 50000 shrinks to four values and gives three lines: "2
    // colors" with 10,000, "3 colors" with 25,000 and "4+ colors" with 50,000.
    for (size_t i = 1; i < distinct.size(); ++i) {
        const bool last = i + 1 == distinct.size();
        std::string text = ReplaceAll(line, "colors", tivra::Format(last ? "{0}+ colors" : "{0} colors", i + 1));
        out += ReplaceAll(text, "points", tivra::Format("{0:N0}", distinct[i]));
    }
    return out;
}

std::string ScoringPage::TotalBonusLines(const std::vector<float>& shares, int colors, const std::string& line) {
    // Past this check the list's last index is at least 0, which the clamp on `share` below relies
    // on.
    if (shares.empty()) {
        return {};
    }
    std::string out;
    for (int i = 0; i < colors; ++i) {
        // The last index is tested first, so a list with a single share reads "All colors" and not
        // "1 color".
        const std::string count = i == int(shares.size()) - 1 ? std::string("All colors")
                                  : i == 0                    ? std::string("1 color")
                                                              : tivra::Format("{0} colors", i + 1);
        const float share = shares[size_t(std::min(i, int(shares.size()) - 1))];
        out += ReplaceAll(ReplaceAll(line, "colors", count), "points", Percent(share));
    }
    return out;
}

namespace {

const BubblePopperDataLocker* SettingsOf(const tivra::Ref<BubblePopperWorld>& world) {
    const BubblePopperWorld* w = world.TryGet();
    return w ? w->settings : nullptr;
}

void Write(const tivra::Ref<tivra::Label>& label, const std::string& text) {
    if (tivra::Label* l = label.TryGet()) {
        // An empty text is written as a dash, so the column does not stand blank.
        l->SetText(text.empty() ? std::string("-") : text);
    }
}

}  // namespace

void UIHowToPlayScorePage::OnUpdate() {
    // A frame after the page shows, so that what shows it has settled first.
    if (!pending) {
        return;
    }
    // The first update after enabling sees 0 and returns; the second sees 1 and writes. The
    // counter is then reset so that the next showing waits again.
    if (framesWaited++ < 1) {
        return;
    }
    pending = false;
    framesWaited = 0;
    SetClusterText();
    SetShotBonus();
    SetTotalBonus();
}

void UIHowToPlayScorePage::SetClusterText() {
    const std::string token = "{cluster}";
    // Without the token in the template the label keeps the text it has.
    if (clusterTemplate.find(token) == std::string::npos) {
        return;
    }
    const BubblePopperDataLocker* settings = SettingsOf(world);
    const std::string points = ScoringPage::ClusterPoints(settings ? int(settings->PoppedBubblePoints) : 10);
    // Works on a copy, so the template keeps its token for the next showing, when the settings may
    // differ.
    std::string text = clusterTemplate;
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + points.size())) {
        text.replace(at, token.size(), points);
    }
    if (tivra::Label* l = clusterText.TryGet()) {
        l->SetText(text);
    }
}

void UIHowToPlayScorePage::SetShotBonus() {
    const BubblePopperDataLocker* settings = SettingsOf(world);
    const std::vector<int> combos =
        settings ? settings->ColorClearBonusPerShot.GetAsArray() : std::vector<int>{0, 10000, 25000, 50000, 50000};
    Write(shotBonusText.textComp, ScoringPage::ShotBonusLines(combos, shotBonusText.textInfo));
}

void UIHowToPlayScorePage::SetTotalBonus() {
    const BubblePopperDataLocker* settings = SettingsOf(world);
    // A line a colour, and never more than a board can have: a count the start refuses still shows its page.
    const int colors = std::clamp(settings ? int(settings->Colors) : 6, 0, BubblePopperDataLocker::kMaxColors);
    const std::vector<float> shares = settings ? settings->ColorClearBonusTotal.GetAsArray()
                                               : std::vector<float>{0.1f, 0.2f, 0.3f, 0.5f, 0.75f, 1.0f};
    Write(totalBonusText.textComp, ScoringPage::TotalBonusLines(shares, colors, totalBonusText.textInfo));
}

}  // namespace Tivra3PrimeBubblePopper
