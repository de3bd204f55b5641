/*
 * Shows a number in a label and rolls it to the next by shifting single glyphs of the label's own
 * text. `RollToValue` either shows the number at once, through `Snap` or `Init`, or calls
 * `BeginRoll`, which lays out the new number and appends the old characters that change.
 * `OnUpdate` then advances `rollTime` and calls `Sample` with the share done, until `Init` puts
 * the plain text back. `Sample` hands its result on through `glyphOffsets`, which the label's
 * `glyphModifier` reads through the captured component, so the modifier has to go before the
 * component does.
 */
#include "tournament/mode/lobby/rolling_number_text.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"

namespace TivSuperTournament {

std::string RollingNumberText::Formatted(int value) {
    return tivra::Format("{0:N0}", value);
}

// The modifier goes together with the rolling text: its offsets were worked out for other glyphs
// and would displace the plain ones.
void RollingNumberText::ShowPlain(const std::string& text) {
    if (auto* label = Text.TryGet()) {
        label->SetText(text);
        label->glyphModifier = nullptr;
    }
}

// Tries sizes by writing them into the label's own style and measuring the text. It leaves
// `style.size` at `most`, not at the result, so the caller has to set the returned size itself, as
// `Init` does.
float RollingNumberText::CalculateAutoSizedFontSize(tivra::Label& label, float most, float precision) {
    // A least size above `most` is lowered to it, so that the search never starts with its bounds
    // crossed.
    float lo = std::min(label.style.minSize, most), hi = most;
    const bool autoSized = label.style.autoSize;
    // Off while measuring, so that the sizes tried here are the ones measured; the old setting is
    // put back at the end.
    label.style.autoSize = false;
    const tivra::Vec2 box = label.Owner().GetComponent<tivra::RectTransform>()
                                ? label.Owner().GetComponent<tivra::RectTransform>()->Rect().Size()
                                : tivra::Vec2(0, 0);
    auto fits = [&](float size) {
        label.style.size = size;
        const tivra::Vec2 wanted = label.PreferredSize(0);
        return wanted.x <= box.x && wanted.y <= box.y;
    };
    // The largest size is tried first, so a text that fits needs no search. Otherwise `lo` stands
    // in as the answer until some middle size fits: between 10 and 40 the first try is 25, then
    // 32.5 if that fitted or 17.5 if it did not.
    float best = fits(hi) ? hi : lo;
    if (best < hi) {
        while (hi - lo > precision) {
            const float mid = (lo + hi) / 2;
            if (fits(mid)) {
                lo = best = mid;
            } else {
                hi = mid;
            }
        }
    }
    label.style.autoSize = autoSized;
    label.style.size = most;
    // With a precision of 0.1, a best size of 23.47 becomes 234.7 steps, rounds to 235 and comes
    // back as 23.5.
    return precision > 0 ? std::nearbyint(best / precision) * precision : best;
}

void RollingNumberText::Init(const std::string& text) {
    tivra::Log::Info("Init: " + text);
    EndRoll();
    DestStr = LastStr = text;
    CurrentProgress = 1;
    ShowPlain(text);
    // `EnsureDigits` can only add places, so surplus ones are cut here. Afterwards there is one
    // place per character, which `RollToValue` relies on when it compares the lengths.
    if (Digits.size() > text.size()) {
        Digits.resize(text.size());
    }
    EnsureDigits(text.size());
    tivra::Label* label = Text.TryGet();
    if (label && AutoSize) {
        // Kept from the first time on, because the size chosen below overwrites `style.size`.
        // Starting from that instead, a text once shrunk could not grow back when a shorter number
        // follows.
        if (autoSizeMost < 0) {
            autoSizeMost = label->style.size;
        }
        FontSize = CalculateAutoSizedFontSize(*label, autoSizeMost, 0.1f);
        label->style.size = FontSize;
    }
    // Read after the font size is settled, since the pens taken from it depend on the size.
    const tivra::TextLayout* layout = label ? &label->Layout() : nullptr;
    for (size_t i = 0; i < text.size(); ++i) {
        DigitData& slot = Digits[i];
        if (layout && i < layout->glyphs.size()) {
            slot.LowerLeft = layout->glyphs[i].pen;
        }
        // Through `unsigned char`, so that a byte above 127 does not turn into a huge `char32_t`
        // where `char` is signed.
        slot.From = slot.To = static_cast<unsigned char>(text[i]);
        slot.FromChar = slot.ToChar = static_cast<int>(i);
        slot.Progress = 1;
        slot.IsRolling = false;
        tivra::Log::Info(tivra::Format("Character[{0}] X:{1} c:{2}", static_cast<int>(i),
                                       tivra::Format("({0}, {1})", slot.LowerLeft.x, slot.LowerLeft.y),
                                       std::string(1, text[i])));
    }
}

// Unlike `Init`, keeps the places and the font size as they are, so it suits a text as long as the
// one shown.
void RollingNumberText::Snap(const std::string& text) {
    tivra::Log::Info("Snap: " + text);
    EndRoll();
    DestStr = LastStr = text;
    CurrentProgress = 1;
    ShowPlain(text);
    for (size_t i = 0; i < Digits.size() && i < text.size(); ++i) {
        Digits[i].From = Digits[i].To = static_cast<unsigned char>(text[i]);
        Digits[i].FromChar = Digits[i].ToChar = static_cast<int>(i);
        Digits[i].Progress = 1;
        Digits[i].IsRolling = false;
    }
}

// Rolling "95" to "103" makes the label's text "10395": the 1 has no old character, the 0 replaces
// the 9 (glyph 3) and the 3 replaces the 5 (glyph 4).
void RollingNumberText::BeginRoll(const std::string& dest) {
    tivra::Log::Info("BeginRoll: " + dest);
    // Saved first, because `Init` overwrites `LastStr` with the new text.
    const std::string last = LastStr;
    // The places are the new number's: its characters stand where the plain new text would have them.
    Init(dest);
    LastStr = last;
    DestStr = dest;
    // The old characters line up with the new ones from the right; each that changes is drawn after the new text
    // and slides out of its place.
    std::string shown = dest;
    const size_t n = dest.size(), m = last.size();
    for (size_t i = 0; i < n; ++i) {
        DigitData& slot = Digits[i];
        const size_t fromRight = n - 1 - i;
        // Counted from the right end of both texts; 0 means that the old number was too short to
        // have a character here.
        const char32_t old = fromRight < m ? static_cast<unsigned char>(last[m - 1 - fromRight]) : 0;
        slot.From = old;
        slot.To = static_cast<unsigned char>(dest[i]);
        slot.ToChar = static_cast<int>(i);
        if (old == slot.To) {
            slot.FromChar = static_cast<int>(i);
            slot.IsRolling = false;
            slot.Progress = 1;
            continue;
        }
        slot.IsRolling = true;
        slot.Progress = 0;
        if (old != 0) {
            slot.FromChar = static_cast<int>(shown.size());
            shown.push_back(static_cast<char>(old));
        } else {
            slot.FromChar = -1;
        }
    }
    CurrentProgress = 0;
    if (auto* label = Text.TryGet()) {
        label->SetText(shown);
    }
    // Applied at once, so that the appended old characters stand over their places before the
    // first update instead of trailing behind the number.
    Sample(0);
}

void RollingNumberText::Sample(float progress) {
    tivra::Label* label = Text.TryGet();
    if (!label) {
        return;
    }
    CurrentProgress = progress;
    // The places come from the plain new number as the label lays it out now (the token may have changed size
    // since the roll began).
    const std::string shown = label->Text();
    // The plain text is set just long enough to copy its pens, then the rolling text returns for
    // the offsets to be measured against.
    label->SetText(DestStr);
    const tivra::TextLayout& plain = label->Layout();
    for (size_t i = 0; i < Digits.size() && i < plain.glyphs.size(); ++i) {
        Digits[i].LowerLeft = plain.glyphs[i].pen;
    }
    label->SetText(shown);
    const tivra::TextLayout& layout = label->Layout();
    glyphOffsets.assign(layout.glyphs.size(), tivra::Vec2(0, 0));
    std::vector<bool> placed(layout.glyphs.size(), false);
    // A glyph of -1, the old character of a place that had none, is passed over.
    auto place = [&](int glyph, tivra::Vec2 at) {
        if (glyph >= 0 && static_cast<size_t>(glyph) < layout.glyphs.size()) {
            glyphOffsets[size_t(glyph)] = at - layout.glyphs[size_t(glyph)].pen;
            placed[size_t(glyph)] = true;
        }
    };
    auto glyphOffset = [&](int glyph) {
        return glyph >= 0 && static_cast<size_t>(glyph) < glyphOffsets.size() ? glyphOffsets[size_t(glyph)]
                                                                              : tivra::Vec2(0, 0);
    };
    auto point = [](tivra::Vec2 v) { return tivra::Format("({0}, {1})", v.x, v.y); };
    auto character = [](char32_t c) { return c ? std::string(1, static_cast<char>(c)) : std::string(); };
    std::string log;
    // Takes a function rather than a string, so that the formatting costs nothing while tracing is
    // off.
    auto note = [this, &log](const std::function<std::string()>& line) {
        if (TraceSamples) {
            log += line();
        }
    };
    note([&] { return tivra::Format("Sample:{0}", progress); });
    for (size_t i = 0; i < Digits.size(); ++i) {
        DigitData& slot = Digits[i];
        slot.Progress = slot.IsRolling ? progress : 1;
        note([&] {
            return tivra::Format(" -- Digit[{0}] {1}->{2}", static_cast<int>(i), character(slot.From),
                                 character(slot.To)) +
                   tivra::Format(" Progress: {0}", slot.Progress);
        });
        if (slot.IsRolling) {
            // Old and new stay one `RollHeight` apart: at 45 and a third of the way, the old
            // character is 15 below its place and the new one still 30 above.
            const tivra::Vec2 from = slot.LowerLeft + tivra::Vec2(0, -RollHeight * progress);
            const tivra::Vec2 to = slot.LowerLeft + tivra::Vec2(0, RollHeight * (1 - progress));
            place(slot.FromChar, from);
            place(slot.ToChar, to);
            note([&] {
                return tivra::Format(" fromLL:{0} fromOffset:{1}", point(slot.LowerLeft),
                                     point(glyphOffset(slot.FromChar))) +
                       tivra::Format(" toLL:{0} toOffset:{1}", point(slot.LowerLeft), point(glyphOffset(slot.ToChar)));
            });
        } else {
            // One call is enough, since an unchanged place has the same glyph as old and new
            // character.
            place(slot.FromChar, slot.LowerLeft);
            note([&] {
                return tivra::Format(" FIXED fromLL:{0} fromOffset:{1}", point(slot.LowerLeft),
                                     point(glyphOffset(slot.FromChar)));
            });
        }
    }
    if (TraceSamples) {
        tivra::Log::Info(log);
    }
    // Every glyph is some place's: what is left over (a longer old number's front) is not drawn.
    const float hidden = 1e6f;
    for (size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i]) {
            glyphOffsets[i] = tivra::Vec2(hidden, hidden);
        }
    }
    // Reads `glyphOffsets` at the time of drawing; the bounds check covers a glyph that has no
    // offset.
    label->glyphModifier = [this](size_t glyph, tivra::Vec2(&corners)[4]) {
        if (glyph < glyphOffsets.size()) {
            for (auto& corner : corners) {
                corner += glyphOffsets[glyph];
            }
        }
    };
}

void RollingNumberText::RollToValue(int dest) {
    const std::string text = Formatted(dest);
    if (text == DestStr && !Rolling()) {
        return;
    }
    if (LastStr.empty() || !IsActiveAndEnabled() || RollDuration <= 0) {
        // Not rolling: the number shows at once, in its places.
        if (!LastStr.empty() && text.size() == Digits.size()) {
            // The same number of characters keeps the places already measured; another length
            // needs the new layout `Init` makes.
            SetDest(dest);
        } else {
            Init(text);
        }
        return;
    }
    // A roll under way ends where it was going before the next starts.
    if (Rolling()) {
        LastStr = DestStr;
    }
    // The clock is started after this call, because `BeginRoll` goes through `Init`, whose
    // `EndRoll` would stop it again.
    BeginRoll(text);
    rollTime = 0;
    rollLeft = RollDuration;
}

void RollingNumberText::SetDest(int dest) {
    Snap(Formatted(dest));
}

void RollingNumberText::EnsureDigits(size_t count) {
    if (Digits.size() < count) {
        Digits.resize(count);
    }
}

void RollingNumberText::EndRoll() {
    // Any negative value means no roll. `rollLeft` is not counted down; `rollTime` measures the
    // progress.
    rollLeft = -1;
}

void RollingNumberText::OnUpdate() {
    if (rollLeft < 0) {
        return;
    }
    rollTime += tivra::Time::DeltaTime();
    if (rollTime >= RollDuration) {
        // The roll ends on the plain new number in its places.
        Init(DestStr);
        return;
    }
    Sample(tivra::Clamp01(rollTime / RollDuration));
}

void RollingNumberText::OnDestroy() {
    // The modifier holds a pointer to this component, which a label that lives on would otherwise
    // still follow.
    if (auto* label = Text.TryGet()) {
        label->glyphModifier = nullptr;
    }
}

}  // namespace TivSuperTournament
