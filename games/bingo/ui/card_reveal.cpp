/*
 * Plays a called card's entrance from one elapsed time. Begin copies the settings and resets the
 * clock, Tick advances it, and Apply derives position, colours and typed name from it. Tick ends
 * the reveal by calling SkipRevealAnimation, which writes the final look directly and can also be
 * called early.
 */
#include "games/bingo/ui/card_reveal.h"

#include <algorithm>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"

namespace Tivra3PrimeLoteria {

namespace {

// Where each character of a UTF-8 text begins, and the text's end.
std::vector<size_t> CharacterStarts(const std::string& text) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are passed over, so a letter such as
        // ñ, two bytes long, is never cut in half.
        if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) {
            starts.push_back(i);
        }
    }
    starts.push_back(text.size());
    return starts;
}

float Along(const tivra::AnimationCurve& curve, float t) {
    // An empty curve means a straight line, and the clamp cuts off any overshoot of a curve.
    return std::clamp(curve.Empty() ? t : curve.Evaluate(t), 0.0f, 1.0f);
}

float OutCubic(float t) {
    const float u = 1 - std::clamp(t, 0.0f, 1.0f);
    return 1 - u * u * u;
}

tivra::Color Mix(tivra::Color a, tivra::Color b, float t) {
    return tivra::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

}  // namespace

// With "Sol" typed over 0.3 s each letter takes 0.1 s: at 0.15 s one letter has passed, giving
// "S", the tag, then "ol". The rest of the name stays in the string behind the tag. A space delays
// itself and all that follows by `spaceExtra`.
std::string TypedName(const std::string& name, float elapsed, float duration, float spaceExtra) {
    const std::vector<size_t> starts = CharacterStarts(name);
    const size_t count = starts.size() - 1;
    // Also avoids dividing by zero below.
    if (count == 0) {
        return name;
    }
    const float letter = duration / float(count);
    // Character i shows once the waits of the characters before it and its own have passed.
    float at = 0;
    size_t shown = 0;
    while (shown < count) {
        at += name[starts[shown]] == ' ' ? letter + spaceExtra : letter;
        if (elapsed < at) {
            break;
        }
        ++shown;
    }
    // The finished name carries no tag, which lets Tick recognise the end by comparing the label's
    // text with the name.
    if (shown >= count) {
        return name;
    }
    return name.substr(0, starts[shown]) + CardReveal::ALPHA_TEXT_TAG + name.substr(starts[shown]);
}

void CardReveal::Begin(const std::string& cardName, tivra::Vec2 start, tivra::Color bgTop, tivra::Color bgBottom,
                       const GameTuning& t) {
    name = cardName;
    from = start;
    top = bgTop;
    bottom = bgBottom;
    // Copied, so a change of the tuning does not disturb a reveal under way.
    timing = {.colorFade = t.CardDisplayColorFadeInSec,
              .colorCurve = t.CardDisplayColorCurve,
              .backgroundFade = t.UseCardBackgroundFadeIn,
              .backgroundDelay = t.CardBackgroundFadeDelayInSec,
              .backgroundDuration = t.CardBackgroundColorFadeInSec,
              .backgroundCurve = t.CardBackgroundColorCurve,
              .backgroundFrom = tivra::Color(t.CardBackgroundDefaultColor[0], t.CardBackgroundDefaultColor[1],
                                             t.CardBackgroundDefaultColor[2], t.CardBackgroundDefaultColor[3]),
              .typingDelay = t.CardNameTypingDelayInSec,
              .typingDuration = t.CardNameTypingDurationInSec,
              .spaceExtra = t.CardNameTypingSpaceExtraTimeInSec};
    elapsed = 0;
    revealing = true;
    // It waits a frame at the start of the belt, black and nameless.
    started = false;
    Apply();
}

void CardReveal::Rename(const std::string& cardName) {
    name = cardName;
    if (!revealing) {
        if (tivra::Label* label = nameLabel.TryGet()) {
            label->SetText(name);
        }
        return;
    }
    // The clock keeps running: the new name appears typed as far as the elapsed time allows.
    Apply();
}

void CardReveal::Tick(float dt) {
    if (!revealing) {
        return;
    }
    // The first tick's time is dropped, so a long frame at the start skips none of the reveal.
    if (!started) {
        started = true;
    } else {
        elapsed += dt;
    }
    Apply();
    // The latest end of all the parts; the background counts only when it fades.
    const float end = std::max({kMoveDuration, timing.colorFade, timing.typingDelay + timing.typingDuration,
                                timing.backgroundFade ? timing.backgroundDelay + timing.backgroundDuration : 0.0f});
    // A space adds its extra to the typing: the reveal ends once the whole name shows too.
    const tivra::Label* label = nameLabel.TryGet();
    if (elapsed >= end && (!label || label->Text() == name)) {
        SkipRevealAnimation();
    }
}

// Depends only on the elapsed time and the stored settings, so Begin, Rename and Tick can call it
// at any moment without adding up errors.
void CardReveal::Apply() {
    if (auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
        // The offset shrinks to zero, quickly at first: halfway through the move only an eighth of
        // it is left.
        rect->anchoredPosition = from * (1 - OutCubic(elapsed / kMoveDuration));
    }
    if (tivra::Image* image = picture.TryGet()) {
        const float c = Along(timing.colorCurve, timing.colorFade > 0 ? elapsed / timing.colorFade : 1.0f);
        image->color = tivra::Color(c, c, c, 1);
    }
    if (tivra::RoundedBox* box = background.TryGet(); box && timing.backgroundFade) {
        // A duration of zero switches at the delay instead of dividing by zero. Before the delay t
        // is negative, and is clamped before the curve sees it.
        const float t = timing.backgroundDuration > 0 ? (elapsed - timing.backgroundDelay) / timing.backgroundDuration
                                                      : (elapsed >= timing.backgroundDelay ? 1.0f : 0.0f);
        const float c = Along(timing.backgroundCurve, std::clamp(t, 0.0f, 1.0f));
        box->look.top = Mix(timing.backgroundFrom, top, c);
        box->look.bottom = Mix(timing.backgroundFrom, bottom, c);
    }
    if (tivra::Label* label = nameLabel.TryGet()) {
        const float typing = elapsed - timing.typingDelay;
        label->SetText(!started || typing < 0 ? std::string()
                                              : TypedName(name, typing, timing.typingDuration, timing.spaceExtra));
    }
}

void CardReveal::SkipRevealAnimation() {
    if (!revealing) {
        return;
    }
    // Cleared first, so later ticks and repeated calls do nothing. The end values are written
    // outright because a curve need not finish at 1.
    revealing = false;
    if (auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
        rect->anchoredPosition = {0, 0};
    }
    if (tivra::Image* image = picture.TryGet()) {
        image->color = tivra::Color::White();
    }
    if (tivra::RoundedBox* box = background.TryGet(); box && timing.backgroundFade) {
        box->look.top = top;
        box->look.bottom = bottom;
    }
    if (tivra::Label* label = nameLabel.TryGet()) {
        label->SetText(name);
    }
}

}  // namespace Tivra3PrimeLoteria
