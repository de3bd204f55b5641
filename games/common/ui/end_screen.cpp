/*
 * Builds the end card as an inactive tree, then counts its numbers up in coroutines while
 * per-frame code animates and fits it. SetTitle, SetRow and SetFinal store what is to be shown;
 * Show activates the screen and starts Count, which leads through the rows, the final score and
 * the best scores. FinishNow sets the shared `skipped` flag, which running counts check each frame
 * to jump to their targets. OnUpdate drives the pop-in and the sparkles, and OnLateUpdate sizes
 * the card and fits the layout to the screen. SetLandscape places the parts anew and clears what
 * the fitting remembered.
 */
#include "games/common/ui/end_screen.h"

#include <algorithm>

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/theme.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCommon {

using tivra::Ui;

namespace {
// The share of a row's width a small line beside the caption spans.
constexpr float kDetailBesideFrom = 0.44f, kDetailBesideTo = 0.72f;
// A new best's star: its size, and what it keeps clear of the caption and the value on either side.
constexpr float kLargestStar = 40, kSmallestStar = 24, kStarClearance = 6;
}  // namespace

// A card 600 points tall puts the title at 20 + 300 + 64 = 384 over the centre. Build and
// SetLandscape share this, so a return to portrait gives the same place.
tivra::Vec2 EndScreen::PortraitTitleAt(tivra::Vec2 cardSize) {
    // The card's centre stands 20 points over the screen's; the title's lower sparkles sit on the card's top edge.
    return {0, 20 + cardSize.y / 2 + 64};
}

// The spots' names matter: SetLandscape, OnLateUpdate and FitBeside find TitleSpot, Card,
// SubmitSpot and PlayAgainSpot by name, and a renamed spot would silently not be placed or fitted.
// The whole tree stays inactive until Show.
EndScreen* EndScreen::Build(Ui canvas, const EndScreenOptions& options) {
    Ui end = canvas.Child("End");
    end.Rect().Stretch();
    auto* screen = end.Add<EndScreen>().TryGet();
    screen->options = options;
    auto backdrop = end.Add<tivra::Image>();
    backdrop->color = tivra::Color(0.02f, 0.08f, 0.07f, 0.55f);
    Ui titleSpot = end.Child("TitleSpot");
    titleSpot.At({0.5f, 0.5f}, PortraitTitleAt(options.size), {500, 110});
    screen->title =
        BigNumber(titleSpot, "Title", "", 74, options.titleTop, options.titleBottom, tivra::TextAlign::Center);
    screen->title->effects.outlineWidth = 5;
    screen->title->effects.outlineColor = tivra::Color::Hex(0x0b2a24);
    static const tivra::Vec2 kSparkles[] = {{-215, 30}, {205, 44}, {-150, -64}, {162, -62}};
    for (const tivra::Vec2& at : kSparkles) {
        Ui sparkle = titleSpot.Child("Sparkle");
        sparkle.At({0.5f, 0.5f}, at, {34, 34});
        sparkle.Picture(ArtLibrary::Ui("sparkle"), "Image")->raycastTarget = false;
        screen->effects.emplace_back(sparkle.Object());
    }
    Ui panel = end.Child("Card");
    panel.At({0.5f, 0.5f}, {0, 20}, options.size);
    panel.Box(options.panel);
    panel.Column({.gap = options.rowGap, .padding = 24, .fit = false});
    const float rowHeight = options.rowHeight > 0 ? options.rowHeight : tivra::Theme::Current().rowHeight;
    // Relies on the row's shape: the value label's parent is the row, and the row's first child is
    // the caption. SetRow and PlaceStars count on the same order. The lambda captures locals by
    // reference and must not outlive Build.
    auto scoreRow = [&options, &panel, rowHeight](const std::string& caption) {
        auto value = panel.ScoreRow(caption, "0");
        Ui line(value->Owner().Parent());
        line.Height(rowHeight);
        if (options.valueSize > 0) {
            value->style.size = options.valueSize;
        }
        tivra::SceneObject* captionSpot = line.Object()->Child(0);
        if (auto* label = captionSpot ? captionSpot->GetComponent<tivra::Label>() : nullptr;
            label && options.captionSize > 0) {
            label->style.size = options.captionSize;
        }
        return value;
    };
    // These rows must be the card's first children, as StandCardInColumns sends the first
    // values.size() parts to the left column.
    for (const std::string& caption : options.rows) {
        auto value = scoreRow(caption);
        screen->values.push_back(value);
        auto detail = TextLabel(Ui(value->Owner().Parent()), "Detail", "", options.detailSize,
                                tivra::Color(1, 1, 1, 0.6f), tivra::TextAlign::Left, tivra::FontWeight::Medium);
        auto* detailRect = detail->Owner().GetComponent<tivra::RectTransform>();
        if (options.detailBeside) {
            // The band between the caption and the value, the row's whole height.
            detailRect->Stretch(0, 0, 0, 0);
            // The insets are zero, so the anchors alone set the band: in a row 500 points wide it
            // runs from 220 to 360.
            detailRect->anchorMin = {kDetailBesideFrom, 0};
            detailRect->anchorMax = {kDetailBesideTo, 1};
            detail->style.align = tivra::TextAlign::Center;
            detail->style.valign = tivra::TextVAlign::Middle;
        } else {
            // A larger line takes more of the row's foot; a lower row keeps the line's height, nearer its top.
            const float top = options.detailTop >= 0 ? options.detailTop
                                                     : std::max(20.0f, 32 - (options.detailSize - 15)) +
                                                           (rowHeight - tivra::Theme::Current().rowHeight);
            // With no detailTop given, a text size of 20 yields max(20, 27) = 27, and a row 8
            // points lower than the theme's brings that down to 19.
            detailRect->Stretch(20, 5, 20, top);
        }
        screen->details.push_back(detail);
    }
    // `values`, `details` and `rows` now have the same length, so one bounds check against `rows`
    // serves for the three of them.
    screen->rows.resize(options.rows.size());
    panel.Caption(options.finalCaption)->style.align = tivra::TextAlign::Center;
    Ui finalSpot = panel.Child("FinalSpot");
    finalSpot.Height(100);
    screen->finalValue =
        BigNumber(finalSpot, "Final", "0", 92, options.titleTop, options.titleBottom, tivra::TextAlign::Center);
    Ui badge = panel.Child("Badge");
    badge.Height(44);
    Ui pill = badge.Child("Pill");
    pill.At({0.5f, 0.5f}, {0, 0}, {200, 42});
    pill.Box(tivra::Theme::Current().badge);
    TextLabel(pill, "Text", "Best today!", 19, tivra::Color::White(), tivra::TextAlign::Center);
    badge.Object()->SetActive(false);
    screen->badge = badge.Object();
    screen->dailyBest = scoreRow(options.dailyCaption);
    screen->lifetimeBest = scoreRow(options.lifetimeCaption);
    for (auto* row : {&screen->dailyStar, &screen->lifetimeStar}) {
        tivra::Label* value = row == &screen->dailyStar ? screen->dailyBest.TryGet() : screen->lifetimeBest.TryGet();
        Ui star = Ui(value->Owner().Parent()).Child("Star");
        // Between the caption and the value, clear of both.
        star.At({0.62f, 0.5f}, {0, 0}, {40, 40});
        star.Picture(ArtLibrary::Ui("star"), "Image")->raycastTarget = false;
        star.Object()->SetActive(false);
        *row = star.Object();
    }
    // The title stands in front of the card: a tall card reaches up under it, as a banner over its edge.
    titleSpot.Object()->SetSiblingIndex(panel.Object()->SiblingIndex());
    // Each button stretches over a spot of its own, so moving or scaling the spot carries the
    // button along. PlayAgainSpot remains inactive until OfferPlayAgain.
    Ui submit = end.Child("SubmitSpot");
    submit.At({0.5f, 0}, {0, 120}, {340, 96});
    screen->submitButton = submit.PrimaryButton(options.submit);
    screen->submitButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    Ui again = end.Child("PlayAgainSpot");
    again.At({0.5f, 0}, {0, 34}, {300, 70});
    screen->playAgainButton = again.SecondaryButton(options.playAgain);
    screen->playAgainButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    Ui price = again.Child("Price");
    price.At({1, 0.5f}, {70, 0}, {120, 40});
    screen->playAgainPrice = TextLabel(price, "Text", "", 20, tivra::Color::Hex(0x8cf5a8), tivra::TextAlign::Left);
    again.Object()->SetActive(false);
    tivra::Ref<EndScreen> self(screen);
    screen->submitButton->onClick.Add(screen, [self] {
        if (EndScreen* s = self.TryGet()) {
            s->Submit();
        }
    });
    screen->playAgainButton->onClick.Add(screen, [self] {
        if (EndScreen* s = self.TryGet()) {
            s->PlayAgain();
        }
    });
    end.Object()->SetActive(false);
    return screen;
}

void EndScreen::Play(const char* sound) {
    if (playSound && sound && *sound) {
        playSound(sound);
    }
}

void EndScreen::SetTitle(const std::string& text) {
    if (title) {
        title->SetText(text);
    }
}

// Fills a row ahead of the count: the label shows 0 and the target waits in `rows` until a
// counting routine reads it. A row past the built ones is ignored. With detailWithCount the small
// line is kept back as detailDue, yet the caption is lifted now, so it does not jump when the line
// appears.
void EndScreen::SetRow(size_t row, int value, const std::string& detail, bool rowShown) {
    if (row >= rows.size()) {
        return;
    }
    rows[row] = {value, rowShown, options.detailWithCount ? detail : ""};
    if (tivra::Label* l = values[row].TryGet()) {
        ShowValue(l, 0);
        if (tivra::SceneObject* line = l->Owner().Parent()) {
            line->SetActive(rowShown);
            // A row with a small line under it lifts its caption above it.
            if (tivra::SceneObject* caption = options.detailBeside ? nullptr : line->Child(0)) {
                if (auto* rect = caption->GetComponent<tivra::RectTransform>()) {
                    rect->Stretch(20, detail.empty() ? 0 : options.captionLift, 20, detail.empty() ? 0 : 2);
                }
            }
        }
    }
    if (tivra::Label* d = details[row].TryGet()) {
        d->SetText(options.detailWithCount ? "" : detail);
    }
}

// Exchanging the text for an empty one makes this a one-time step: FinishNow may show the line
// first, and Count can then pass the same row without effect.
void EndScreen::ShowDetail(size_t row) {
    if (row >= rows.size() || rows[row].detailDue.empty()) {
        return;
    }
    if (tivra::Label* d = details[row].TryGet()) {
        d->SetText(std::exchange(rows[row].detailDue, ""));
    }
}

// The total also decides the sparkle rate and whether a best score is beaten, so it has to be set
// before ShowBestScores runs.
void EndScreen::SetFinal(int value) {
    total = value;
    if (finalValue) {
        finalValue->SetText("0");
    }
}

// The suffix is found by comparing the label with `values`, so the final and best scores get none.
// Its size tag is left open, which works because nothing follows it in the text.
void EndScreen::ShowValue(tivra::Label* label, int value, bool plain) {
    if (!label) {
        return;
    }
    std::string text = plain ? std::to_string(value) : tivra::Format("{0:N0}", value);
    for (size_t i = 0; i < values.size() && i < options.rowSuffixes.size(); ++i) {
        if (values[i].TryGet() == label && !options.rowSuffixes[i].empty()) {
            text += "<size=80%>" + options.rowSuffixes[i];
        }
    }
    label->SetText(text);
    label->color = value < 0 ? options.negative : tivra::Color::White();
}

// A count that ran its full time keeps the formatted number; one cut short is written in plain
// digits if plainWhenFinishedEarly asks for it.
void EndScreen::ShowFinished(tivra::Label* label, int value) {
    const bool counted = std::find(countedFully.begin(), countedFully.end(), label) != countedFully.end();
    ShowValue(label, value, options.plainWhenFinishedEarly && !counted);
}

void EndScreen::Show(bool fullEffects) {
    if (shown) {
        return;
    }
    shown = true;
    this->fullEffects = fullEffects;
    Owner().SetActive(true);
    for (auto& e : effects) {
        if (tivra::SceneObject* o = e.TryGet()) {
            o->SetActive(fullEffects);
        }
    }
    if (playMusic && options.music) {
        playMusic(options.music);
    }
    counting = true;
    // Applying the pop-in at age 0 right away puts the rows at scale 0 and makes the final score
    // transparent, so they are not seen at full size before the first update.
    if (options.popIn) {
        popAge = 0;
        PopIn(0);
    }
    Start(Count());
}

// Maps the score onto the rate range in a straight line. With scores from 1000 to 5000 and rates
// from 2 to 10, a total of 3000 is halfway and gives 6. The span is kept at 1 or more to avoid a
// division by zero, and at 9999 or less, so a wider range reaches its top rate 9999 points over
// scoreMin. A result halfway between two integers goes to the even one: 2.5 becomes 2.
int EndScreen::CelebrationRate(const EndCelebration& c, int total) {
    const float t = std::clamp(
        std::clamp(float(total) - c.scoreMin, 0.0f, 9999.0f) / std::clamp(c.scoreMax - c.scoreMin, 1.0f, 9999.0f), 0.0f,
        1.0f);
    return int(tivra::RoundHalfEven(double(c.rateMin + t * (c.rateMax - c.rateMin))));
}

// Works out the pose from popAge, so a call with dt 0 sets the starting pose. With three listed
// rows n is 4: the rows start at 0, 0.05 and 0.10 s, the daily best at 0.15, the lifetime best at
// 0.20 and the final score at 0.35, which ends the pop-in at 0.65. A negative popAge means that no
// pop-in is running.
void EndScreen::PopIn(float dt) {
    if (popAge < 0) {
        return;
    }
    popAge += dt;
    static constexpr float kStep = 0.05f, kGrow = 0.3f;
    auto grown = [this](float delay) { return std::clamp((popAge - delay) / kGrow, 0.0f, 1.0f); };
    // The listed rows, the final score counted among them, as the rows' delays count them.
    std::vector<tivra::SceneObject*> listed;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (tivra::Label* l = values[i].TryGet(); l && rows[i].shown) {
            listed.push_back(l->Owner().Parent());
        }
    }
    const float n = float(listed.size() + 1);
    bool done = true;
    auto grow = [&](tivra::SceneObject* row, float delay) {
        if (row) {
            const float t = grown(delay);
            row->SetLocalScale(tivra::Evaluate(tivra::Ease::OutBack, t));
            done = done && t >= 1;
        }
    };
    for (size_t i = 0; i < listed.size(); ++i) {
        grow(listed[i], float(i) * kStep);
    }
    grow(dailyBest ? dailyBest->Owner().Parent() : nullptr, (n - 1) * kStep);
    grow(lifetimeBest ? lifetimeBest->Owner().Parent() : nullptr, n * kStep);
    // The final score waits for the rows, then drops in from three times its size as it fades in.
    const float finalDelay = (n + 1) * kStep + 0.1f;
    if (tivra::SceneObject* spot = finalValue ? finalValue->Owner().Parent() : nullptr) {
        auto* group = spot->GetComponent<tivra::CanvasGroup>();
        if (!group) {
            group = spot->AddComponent<tivra::CanvasGroup>();
        }
        const float t = grown(finalDelay);
        group->alpha = t;
        // Until its delay has passed the spot stands at scale 3 with alpha 0; then the ease takes
        // it from 3 down to 1.
        spot->SetLocalScale(popAge < finalDelay ? 3.0f : 3.0f - 2.0f * tivra::Evaluate(tivra::Ease::OutQuad, t));
        if (popAge >= finalDelay && fullEffects) {
            celebrating = true;
        }
        done = done && t >= 1;
    }
    if (done) {
        popAge = -1;
    }
}

// Turns a rate per second into whole sparkles: at 6 a second and 60 frames a second toSparkle
// gains 0.1 a frame, so one is born about every tenth frame. The remainder is carried over, which
// keeps the rate independent of the frame rate.
void EndScreen::Celebrate(float dt) {
    if (celebrating && options.celebration.rateMax + options.celebration.rateMin > 0) {
        toSparkle += dt * float(CelebrationRate(options.celebration, total));
    }
    tivra::SceneObject* cardObject = Owner().Find("Card");
    // The card as it stands: its wide size in two columns, shrunk to a low screen.
    const tivra::Vec2 card =
        cardObject ? cardObject->GetComponent<tivra::RectTransform>()->sizeDelta * cardObject->LocalScale().x
                   : options.size;
    while (toSparkle >= 1 && cardObject) {
        toSparkle -= 1;
        Sparkle s;
        Ui spark = Ui(&Owner()).Child("Sparkle");
        const float size = tivra::UnseededRandom::Range(18.0f, 34.0f);
        // Anywhere along the card's sides and foot, rising past it.
        const tivra::Vec2 place = cardObject->GetComponent<tivra::RectTransform>()->anchoredPosition;
        const float side = tivra::UnseededRandom::Range(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f;
        s.from = place + tivra::Vec2(side * tivra::UnseededRandom::Range(card.x * 0.3f, card.x * 0.55f),
                                     tivra::UnseededRandom::Range(-card.y * 0.5f, card.y * 0.3f));
        spark.At({0.5f, 0.5f}, s.from, {size, size});
        spark.Picture(ArtLibrary::Ui("sparkle"), "Image")->raycastTarget = false;
        s.object = tivra::Ref(spark.Object());
        s.life = tivra::UnseededRandom::Range(0.9f, 1.5f);
        s.rise = tivra::UnseededRandom::Range(80.0f, 160.0f);
        s.spin = tivra::UnseededRandom::Range(-180.0f, 180.0f);
        sparkles.push_back(s);
    }
    for (auto it = sparkles.begin(); it != sparkles.end();) {
        it->age += dt;
        tivra::SceneObject* o = it->object.TryGet();
        if (!o || it->age >= it->life) {
            if (o) {
                tivra::Destroy(o);
            }
            it = sparkles.erase(it);
            continue;
        }
        const float t = it->age / it->life;
        o->GetComponent<tivra::RectTransform>()->anchoredPosition = it->from + tivra::Vec2(0, it->rise * t);
        o->SetLocalScale(std::sin(t * 3.14159265f));
        o->SetLocalRotation(tivra::AngleAxis(it->spin * it->age, tivra::Vec3(0, 0, 1)));
        ++it;
    }
}

// Counts one label from 0 to its target. The label is resolved on each frame, so the count goes on
// quietly if it disappears. A negative `seconds` selects options.countTime; a duration of 0 skips
// the loop and sets the target at once.
tivra::Routine EndScreen::CountUp(tivra::Ref<tivra::Label> label, int target, const char* sound, double seconds) {
    const double duration = seconds < 0 ? double(options.countTime) : seconds;
    // The loop stops as the count lands, and with the routine should the screen go first.
    struct LoopStop {
        std::function<void()> stop;
        ~LoopStop() {
            if (stop) {
                stop();
            }
        }
    } loop;
    if (!playLoop) {
        Play(sound);
    } else if (sound && target != 0) {
        loop.stop = playLoop(sound);
    }
    double elapsed = 0;
    while (elapsed < duration && !skipped) {
        co_await tivra::NextFrame();
        elapsed += tivra::Time::UnscaledDeltaTime();
        double t = duration > 0 ? std::min(1.0, elapsed / duration) : 1.0;
        if (!options.countCurve.Empty()) {
            t = tivra::Clamp01(options.countCurve.Evaluate(float(t)));
        }
        // The cast drops the fraction, so a target of 10 still shows 9 at t = 0.99; ShowFinished
        // after the loop writes the exact target.
        ShowValue(label.TryGet(), int(double(target) * t));
    }
    if (elapsed >= duration) {
        countedFully.push_back(label.TryGet());
    }
    ShowFinished(label.TryGet(), target);
}

// Starts the daily count, and the lifetime count some time after it. With countTimeByValue the gap
// is bestShare of the daily time, so 1 s and a share of 0.5 start the lifetime count at 0.5 s;
// otherwise it is rowWait. NewBestCounted is called for each score as its turn comes.
tivra::Routine EndScreen::CountBestScores(int daily, int lifetime) {
    const bool overlapped = bool(options.countTimeByValue);
    const double dailyTime =
        overlapped ? (bestBeaten.first ? options.newBestTime : options.bestTime) : options.bestCountTime;
    const double lifetimeTime = overlapped ? (bestBeaten.second ? options.newBestTime : options.bestTime)
                                : bestBeaten.second && options.newLifetimeCountTime >= 0 ? options.newLifetimeCountTime
                                                                                         : options.bestCountTime;
    NewBestCounted(false);
    Start(CountUp(dailyBest, daily, options.bestSound, dailyTime));
    co_await WaitUnlessSkipped(overlapped ? dailyTime * options.bestShare : options.rowWait);
    NewBestCounted(true);
    // The daily count is already running and ends by itself on the skip; the lifetime count has no
    // routine yet, so its label is set here.
    if (skipped) {
        ShowFinished(lifetimeBest.TryGet(), lifetime);
        co_return;
    }
    if (overlapped) {
        Start(CountUp(lifetimeBest, lifetime, options.bestSound, lifetimeTime));
        co_await WaitUnlessSkipped(lifetimeTime * options.bestShare);
        co_return;
    }
    co_await CountUp(lifetimeBest, lifetime, options.bestSound);
}

tivra::Routine EndScreen::WaitUnlessSkipped(double seconds) {
    for (double waited = 0; waited < seconds && !skipped; waited += tivra::Time::UnscaledDeltaTime()) {
        co_await tivra::NextFrame();
    }
}

// Lets a row's count overlap the next. With rows of 1 s and 2 s and an overlap of 0.5 the waits
// are 0.5 and 1 s: the second row starts at 0.5 s, and `together` is 1.5 s, the time given to the
// summary rows and the final score. A row listed in overlapFullRows is waited for in full.
tivra::Routine EndScreen::CountOverlapped() {
    const size_t summary = std::min(options.overlapSummaryFrom, rows.size());
    const auto full = [this](size_t row) {
        return std::find(options.overlapFullRows.begin(), options.overlapFullRows.end(), row) !=
               options.overlapFullRows.end();
    };
    const auto wait = [this, &full](size_t row) {
        const double d = options.countTimeByValue(rows[row].value);
        return full(row) ? d : d * options.overlap;
    };
    double together = 0;
    for (size_t i = 0; i < summary; ++i) {
        together += rows[i].shown ? wait(i) : 0;
    }
    // The summary rows and the final score start with the first row and end as the last row's wait does.
    for (size_t i = summary; i < rows.size(); ++i) {
        if (rows[i].shown) {
            ShowDetail(i);
            Start(CountUp(values[i], rows[i].value, nullptr, together));
        }
    }
    Start(CountUp(finalValue, total, options.finalSound, together));
    for (size_t i = 0; i < summary; ++i) {
        if (!rows[i].shown) {
            continue;
        }
        ShowDetail(i);
        if (skipped) {
            ShowFinished(values[i].TryGet(), rows[i].value);
            continue;
        }
        Start(CountUp(values[i], rows[i].value, options.subtotalSound, options.countTimeByValue(rows[i].value)));
        co_await WaitUnlessSkipped(wait(i));
    }
}

// Returns when the scores are known or bestScoreAllowance has run out; after giving up,
// ShowBestScores writes the unknown text. The wheel appears only when there is something to wait
// for, and is resolved again afterwards since it may have gone meanwhile.
tivra::Routine EndScreen::WaitForBestScores() {
    // The best scores may still be on their way.
    double waited = 0;
    LoadingIcon* wheel = BestScoresKnown() ? nullptr : loading.TryGet();
    if (wheel) {
        wheel->Show(true, false);
    }
    while (!BestScoresKnown() && waited < options.bestScoreAllowance) {
        co_await tivra::NextFrame();
        waited += tivra::Time::DeltaTime();
    }
    if (LoadingIcon* w = loading.TryGet(); w && wheel) {
        w->Show(false, false);
    }
}

// The main sequence: rows, final score, then best scores. It runs on to its end after a skip too,
// with the counting replaced by direct writes, so that best scores which arrive late are still
// shown.
tivra::Routine EndScreen::Count() {
    if (options.bestScoresFirst) {
        // The content stays hidden until the best scores are known or the wait gave up; a tap meanwhile waits too.
        std::vector<tivra::Ref<tivra::SceneObject>> hidden;
        const tivra::SceneObject* wheel = loading ? &loading->Owner() : nullptr;
        for (size_t i = 0; i < Owner().ChildCount() && !options.showWhileWaiting; ++i) {
            tivra::SceneObject* child = Owner().Child(i);
            // Only children that are active now are noted, so a spot that was hidden before, such
            // as PlayAgainSpot, is not revealed afterwards. The wheel has to stay visible during
            // the wait.
            if (child->ActiveSelf() && child != wheel) {
                hidden.emplace_back(child);
            }
        }
        for (auto& child : hidden) {
            child->SetActive(false);
        }
        waitingForBest = true;
        co_await WaitForBestScores();
        waitingForBest = false;
        for (auto& child : hidden) {
            if (tivra::SceneObject* o = child.TryGet()) {
                o->SetActive(true);
            }
        }
        // FinishNow only set the flag while the wait was on. Clearing it lets FinishNow pass its
        // own guard and do the work now; it sets the flag again for the steps below.
        if (skipped) {
            skipped = false;
            FinishNow();
        }
    }
    if (!skipped) {
        co_await tivra::WaitRealSeconds(options.firstWait);
    }
    if (options.countTimeByValue && !skipped) {
        co_await CountOverlapped();
    } else {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].shown) {
                continue;
            }
            ShowDetail(i);
            if (skipped) {
                ShowFinished(values[i].TryGet(), rows[i].value);
                continue;
            }
            // Started and not awaited: the next row begins rowWait later even while this one still
            // counts. Rows of 0 or less go on to the next without a pause unless zeroRowsWait is
            // set.
            Start(CountUp(values[i], rows[i].value, options.subtotalSound));
            if (rows[i].value > 0 || options.zeroRowsWait) {
                co_await tivra::WaitRealSeconds(options.rowWait);
            }
        }
    }
    // Without countTimeByValue, a bestAfterFinal of 0 or more makes the best scores wait until the
    // final count has landed, and then that long again. A negative one lets them follow rowWait
    // after that count has started.
    const bool afterFinal = options.bestAfterFinal >= 0;
    if (skipped) {
        ShowFinished(finalValue.TryGet(), total);
    } else if (!options.countTimeByValue && afterFinal) {
        co_await CountUp(finalValue, total, options.finalSound);
    } else if (!options.countTimeByValue) {
        Start(CountUp(finalValue, total, options.finalSound));
    }
    // Without the pop-in the sparkles start with the final score's count.
    celebrating = celebrating || (fullEffects && !options.popIn);
    if (!options.bestScoresFirst) {
        co_await WaitForBestScores();
    }
    if (!skipped) {
        co_await WaitUnlessSkipped(afterFinal ? options.bestAfterFinal : options.rowWait);
    }
    ShowBestScores();
    // ShowBestScores fills this in when the scores are to be counted, and leaves it empty after a
    // skip. The pair is copied before the reset, so the values outlive it.
    if (bestToCount) {
        const auto [daily, lifetime] = *bestToCount;
        bestToCount.reset();
        co_await CountBestScores(daily, lifetime);
    }
    counting = false;
}

// options.bestScores, when set, replaces the SDK as the source. Without either the answer is
// false, so a wait runs to its allowance.
bool EndScreen::BestScoresKnown() const {
    if (options.bestScores) {
        return options.bestScores().has_value();
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk && sdk->GetHighScoreGetter().GetStatus() == Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus::COMPLETE;
}

// Takes effect once, for Count or FinishNow, whichever comes first. The latch is set even when the
// scores are unknown, so the unknown text then stays.
void EndScreen::ShowBestScores() {
    if (bestShown) {
        return;
    }
    bestShown = true;
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const std::optional<std::pair<float, float>> own =
        options.bestScores ? options.bestScores() : std::optional<std::pair<float, float>>();
    if (options.bestScores ? !own : (!sdk || !BestScoresKnown())) {
        for (auto* l : {dailyBest.TryGet(), lifetimeBest.TryGet()}) {
            if (l) {
                l->SetText(options.unknownBest);
            }
        }
        return;
    }
    const auto [daily, lifetime] = own ? *own
                                       : std::pair{sdk->GetHighScoreGetter().GetDailyHighscore(),
                                                   sdk->GetHighScoreGetter().GetLifetimeHighscore()};
    // A tie is no new best: a total of 500 against a daily 500 leaves the star off. With
    // newBestShown a total of 900 over a daily 700 shows 900, otherwise 700.
    const bool newDaily = float(total) > daily, newLifetime = float(total) > lifetime;
    bestBeaten = {newDaily, newLifetime};
    const int dailyShown = newDaily && options.newBestShown ? total : int(daily);
    const int lifetimeShown = newLifetime && options.newBestShown ? total : int(lifetime);
    if (options.bestSound && !skipped) {
        bestToCount = {dailyShown, lifetimeShown};  // the count routine takes them on
    } else {
        // Shown at once as they come in, or by a tap that came first.
        const auto show = [this](tivra::Label* label, int value) {
            skipped ? ShowFinished(label, value) : ShowValue(label, value);
        };
        show(dailyBest.TryGet(), dailyShown);
        show(lifetimeBest.TryGet(), lifetimeShown);
    }
    if (tivra::SceneObject* star = dailyStar.TryGet()) {
        star->SetActive(newDaily);
    }
    if (tivra::SceneObject* star = lifetimeStar.TryGet()) {
        star->SetActive(newLifetime);
    }
    // An age of 10 is past the 0.45 s pop in OnUpdate, so after a skip the stars stand at rest at
    // once; 0 plays the pop from its start.
    starAge = skipped ? 10.0f : 0.0f;
    if (tivra::SceneObject* b = badge.TryGet()) {
        b->SetActive(newDaily || newLifetime);
        if (tivra::Label* l = b->GetComponentInChildren<tivra::Label>(true)) {
            l->SetText(newLifetime ? "Best ever!" : "Best today!");
        }
    }
    if (newLifetime) {
        Play(options.newLifetimeSound);
    } else if (newDaily) {
        Play(options.newDailySound);
    }
    if ((newDaily || newLifetime) && onBestBeaten) {
        onBestBeaten(newDaily, newLifetime);
    }
    // Shown at once, they are heard of at once; counted, as each count starts.
    if (!bestToCount) {
        NewBestCounted(false);
        NewBestCounted(true);
    }
}

// Tells of a beaten score once. The mark is set before the callback, so a nested call cannot
// report it twice.
void EndScreen::NewBestCounted(bool lifetime) {
    bool& told = lifetime ? newBestCounted.second : newBestCounted.first;
    if (told || !(lifetime ? bestBeaten.second : bestBeaten.first)) {
        return;
    }
    told = true;
    if (onNewBestCounted) {
        onNewBestCounted(lifetime);
    }
}

// Takes effect on the first call after Show. If the best scores are not known yet, Count shows
// them later, when they arrive or the wait ends.
void EndScreen::FinishNow() {
    if (!shown || skipped) {
        return;
    }
    skipped = true;
    if (waitingForBest) {
        return;  // applied once the best scores are known
    }
    // Every running count-up ends at its target on its next frame; the rows not reached yet are set now.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].shown) {
            ShowDetail(i);
            ShowFinished(values[i].TryGet(), rows[i].value);
        }
    }
    ShowFinished(finalValue.TryGet(), total);
    if (BestScoresKnown()) {
        ShowBestScores();
    }
}

// PopIn runs before Celebrate, so the sparkles can start in the same frame in which the final
// score begins to drop.
void EndScreen::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    age += dt;
    starAge += dt;
    PopIn(dt);
    Celebrate(dt);
    // The sparkles twinkle in turn; a new best's star pops in with a turn.
    for (size_t i = 0; i < effects.size(); ++i) {
        if (tivra::SceneObject* e = effects[i].TryGet(); e && e->ActiveSelf()) {
            e->SetLocalScale(0.6f + 0.4f * std::abs(std::sin(age * 2.4f + float(i) * 1.3f)));
        }
    }
    const float pop = std::min(1.0f, starAge / 0.45f);
    for (auto* ref : {&dailyStar, &lifetimeStar}) {
        if (tivra::SceneObject* star = ref->TryGet(); star && star->ActiveSelf()) {
            star->SetLocalScale(tivra::Evaluate(tivra::Ease::OutBack, pop));
            star->SetLocalRotation(tivra::AngleAxis((1 - pop) * 180, tivra::Vec3(0, 0, 1)));
        }
    }
}

void EndScreen::OnPointerDown(tivra::PointerEvent&) {
    FinishNow();
}

// Forgets the earlier fitting before it places anything: the cleared heights and places make
// OnLateUpdate and FitBeside measure again from unscaled positions. The two columns need a wide
// layout, inColumns and a wideSize that is positive in both directions.
void EndScreen::SetLandscape(bool wide, bool inColumns) {
    landscape = wide;
    fittedHeight = -1;
    fittedCard = -1;
    fullSizePlaces.clear();
    // What stood fitted beside the card goes back where it was put, for the game to place again or keep.
    for (const auto& [spot, at] : besidePlaces) {
        if (tivra::SceneObject* o = spot.TryGet()) {
            o->GetComponent<tivra::RectTransform>()->anchoredPosition = at;
        }
    }
    besidePlaces.clear();
    for (const char* name : {"TitleSpot", "Card", "SubmitSpot", "PlayAgainSpot"}) {
        if (tivra::SceneObject* spot = Owner().Find(name)) {
            spot->SetLocalScale(1.0f);
        }
    }
    for (const tivra::Ref<tivra::SceneObject>& spot : besideCard) {
        if (tivra::SceneObject* o = spot.TryGet()) {
            o->SetLocalScale(1.0f);
        }
    }
    auto place = [this](const char* name, tivra::Vec2 anchor, tivra::Vec2 offset, tivra::Vec2 size) {
        if (tivra::SceneObject* spot = Owner().Find(name)) {
            spot->GetComponent<tivra::RectTransform>()->Place(anchor, offset, size);
        }
    };
    const bool columns = inColumns && options.wideSize.x > 0 && options.wideSize.y > 0;
    beside = wide && options.fitBeside;
    StandCardInColumns(wide && columns);
    if (wide && columns) {
        // The card and, 40 points to its right, the title and buttons' 500 points, centred as a whole.
        const float right = options.wideSize.x / 2 + 20 + 250 - 270;
        place("TitleSpot", {0.5f, 0.5f}, {right, 150}, {500, 110});
        place("Card", {0.5f, 0.5f}, {-270, 0}, options.wideSize);
        place("SubmitSpot", {0.5f, 0.5f}, {right, -50}, {340, 96});
        place("PlayAgainSpot", {0.5f, 0.5f}, {right, -150}, {300, 70});
    } else if (wide) {
        place("TitleSpot", {0.5f, 0.5f}, {300, 150}, {500, 110});
        place("Card", {0.5f, 0.5f}, {-220, 0}, options.size);
        place("SubmitSpot", {0.5f, 0.5f}, {300, -50}, {340, 96});
        place("PlayAgainSpot", {0.5f, 0.5f}, {300, -150}, {300, 70});
    } else {
        place("TitleSpot", {0.5f, 0.5f}, PortraitTitleAt(options.size), {500, 110});
        place("Card", {0.5f, 0.5f}, {0, 20}, options.size);
        place("SubmitSpot", {0.5f, 0}, {0, 120}, {340, 96});
        place("PlayAgainSpot", {0.5f, 0}, {0, 34}, {300, 70});
    }
}

// Moves the card's parts into two columns side by side, or back. The columns are built once, on
// the first wide call, and later only switched on and off; while there are none, a portrait call
// has nothing to undo.
void EndScreen::StandCardInColumns(bool wide) {
    tivra::SceneObject* card = Owner().Find("Card");
    if (!card || (!wide && !cardSides)) {
        return;
    }
    // Noted before Sides is created, so the container itself is not among the parts. The index in
    // this list is also the part's place on the card.
    if (cardParts.empty()) {
        for (size_t i = 0; i < card->ChildCount(); ++i) {
            cardParts.emplace_back(card->Child(i));
        }
    }
    auto* group = card->GetComponent<tivra::LayoutGroup>();
    if (wide && !cardSides && group) {
        // A wide card of 760 with the padding of 24 a side and a gap of 12 gives columns of (760 -
        // 48 - 12) / 2 = 350.
        const float column = (options.wideSize.x - group->padding.left - group->padding.right - group->gap) / 2;
        Ui sides = Ui(card).Child("Sides");
        sides.Row({.gap = group->gap, .align = tivra::LayoutAlign::Start, .stretch = false});
        sides.Object()->GetComponent<tivra::LayoutGroup>()->fitHeight = true;
        for (const char* name : {"Scores", "Totals"}) {
            Ui side = sides.Child(name);
            side.Column({.gap = group->gap});
            side.Width(column);
            side.Rect().sizeDelta.x = column;
        }
        cardSides = tivra::Ref(sides.Object());
    }
    tivra::SceneObject* sides = cardSides.TryGet();
    tivra::SceneObject* scores = sides ? sides->Find("Scores") : nullptr;
    tivra::SceneObject* totals = sides ? sides->Find("Totals") : nullptr;
    // In order, so that each column keeps the card's order, and back on the card each takes its place again.
    const size_t rowCount = values.size();
    for (size_t i = 0; i < cardParts.size(); ++i) {
        tivra::SceneObject* part = cardParts[i].TryGet();
        if (!part) {
            continue;
        }
        // The score rows come first in cardParts and go left; the final score with its caption,
        // the badge and the best scores go right. Without the columns the parts stay on the card.
        tivra::SceneObject* to = !wide || !scores || !totals ? card : i < rowCount ? scores : totals;
        part->SetParent(to);
        if (to == card) {
            part->SetSiblingIndex(int(i));
        }
    }
    if (sides) {
        sides->SetActive(wide);
    }
    const float detail = wide && options.wideDetailSize > 0 ? options.wideDetailSize : options.detailSize;
    for (const tivra::Ref<tivra::Label>& line : details) {
        if (tivra::Label* l = line.TryGet()) {
            l->style.size = detail;
        }
    }
}

float EndScreen::CardHeight() {
    tivra::SceneObject* card = Owner().Find("Card");
    auto* rect = card ? card->GetComponent<tivra::RectTransform>() : nullptr;
    if (!rect) {
        return options.size.y;
    }
    // A game may size the card itself (a wider card of two columns in landscape, a taller one for more rows): that
    // size is the card's own from then on.
    if (rect->sizeDelta.y != cardGiven) {
        cardBase = rect->sizeDelta.y;
    }
    auto* group = card->GetComponent<tivra::LayoutGroup>();
    if (!group || group->kind != tivra::LayoutGroup::Kind::Column) {
        return cardBase;
    }
    // What the column holds as it stands (a badge shown late adds a line), never less than the card's own height.
    const float inner = rect->sizeDelta.x - group->padding.left - group->padding.right;
    float content = group->padding.top + group->padding.bottom;
    int lines = 0;
    for (size_t i = 0; i < card->ChildCount(); ++i) {
        tivra::SceneObject& child = *card->Child(i);
        const auto* element = child.GetComponent<tivra::LayoutElement>();
        if (!child.ActiveSelf() || (element && element->ignoreLayout)) {
            continue;
        }
        content += tivra::PreferredSizeOf(child, inner).y;
        ++lines;
    }
    // Gaps lie between lines: five lines have four, and an empty card has none rather than minus
    // one.
    content += group->gap * float(std::max(0, lines - 1));
    return std::max(cardBase, std::ceil(content));
}

// Works in the row's centred coordinates. A caption ending at -60 and a value starting at 40 leave
// 100 points: the size is clamped from 88 to 40 and the star stands at -10. With room for 30 the
// size is held at 24, which would need 36, so the star goes after the value; one ending at 200
// puts it at 218.
void EndScreen::PlaceStars() {
    for (auto [ref, valueRef] : {std::pair(&dailyStar, &dailyBest), std::pair(&lifetimeStar, &lifetimeBest)}) {
        tivra::SceneObject* star = ref->TryGet();
        tivra::Label* value = valueRef->TryGet();
        tivra::SceneObject* row = value ? value->Owner().Parent() : nullptr;
        tivra::SceneObject* captionSpot = row && row->ChildCount() > 0 ? row->Child(0) : nullptr;
        tivra::Label* caption = captionSpot ? captionSpot->GetComponent<tivra::Label>() : nullptr;
        if (!star || !star->ActiveSelf() || !caption || caption == value) {
            continue;
        }
        // The caption and the value each fill the row less its insets, centred on it, so their texts' bounds read
        // in the row's own space: the star takes the middle of the room between the caption's end and the value's
        // start, as large as that room allows.
        const tivra::RectF said = caption->Layout().bounds;
        const tivra::RectF shown = value->Layout().bounds;
        const float from = said.x + said.width;
        const float to = shown.x;
        const float size = std::clamp(to - from - 2 * kStarClearance, kSmallestStar, kLargestStar);
        auto* rect = star->GetComponent<tivra::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        if (to - from >= size + 2 * kStarClearance) {
            rect->anchoredPosition = {(from + to) / 2, 0};
        } else {
            // No room between them (a long caption beside a long value): just after the value, over the row's inset
            // and the card's edge.
            rect->anchoredPosition = {shown.x + shown.width + kStarClearance + size / 2, 0};
        }
        rect->sizeDelta = {size, size};
    }
}

// Fits the screen after the frame's updates, so texts and sizes changed there are included. The
// card's height has to come first, since a changed height resets fittedHeight and so makes the
// portrait fit run again.
void EndScreen::OnLateUpdate() {
    auto* rect = GetComponent<tivra::RectTransform>();
    if (!rect) {
        return;
    }
    PlaceStars();
    // A card whose lines outgrow it grows to hold them, and the column is fitted again to its new height.
    const float cardHeight = CardHeight();
    if (tivra::SceneObject* card = Owner().Find("Card")) {
        auto* cardRect = card->GetComponent<tivra::RectTransform>();
        if (cardRect->sizeDelta.y != cardHeight) {
            cardRect->sizeDelta.y = cardHeight;
            cardGiven = cardHeight;
        }
    }
    if (cardHeight != fittedCard) {
        fittedCard = cardHeight;
        fittedHeight = -1;
    }
    if (landscape) {
        FitBeside();
        return;
    }
    if (rect->Rect().height == fittedHeight) {
        return;
    }
    static constexpr const char* kSpots[] = {"TitleSpot", "Card", "SubmitSpot", "PlayAgainSpot"};
    // The places as built or as the game last put them, taken once after each placing.
    if (fullSizePlaces.empty()) {
        // Scaling from these stored places, not from the current ones, keeps repeated fits from
        // shrinking the layout further each time. A missing spot is stored as zero so that the
        // indexes still match kSpots.
        for (const char* name : kSpots) {
            tivra::SceneObject* spot = Owner().Find(name);
            fullSizePlaces.push_back(spot ? spot->GetComponent<tivra::RectTransform>()->anchoredPosition
                                          : tivra::Vec2(0, 0));
        }
    }
    fittedHeight = rect->Rect().height;
    // What the portrait column needs: the buttons' room at the foot, the card, the title over it. A grown card
    // stands as one built that tall would: about the same centre, with the title lifted by half its growth.
    const float growth = fittedCard - cardBase;
    // A card of 760 needs 1200 points, so a screen 900 high gives a scale of 0.75.
    const float needed = fittedCard + 440;
    // A portrait column in a wide window (a game with no landscape layout) shrinks as far as it must to stay whole.
    const float s = std::clamp(fittedHeight / needed, 0.3f, 1.0f);
    // The buttons stand on the screen's foot; on a screen taller than the column they rise with the card's foot
    // (the card stands at the centre), to no further under it than kMostUnderCard.
    const float cardFoot = fittedHeight / 2 + fullSizePlaces[1].y - fittedCard / 2;
    // A scaled-down layout has no spare height, so the rise is 0. Otherwise it is worked out from
    // the submit button and applied to both buttons, which keeps their distance.
    const float rise = s < 1 ? 0 : std::max(0.0f, cardFoot - kMostUnderCard - fullSizePlaces[2].y);
    for (size_t i = 0; i < std::size(kSpots); ++i) {
        if (tivra::SceneObject* spot = Owner().Find(kSpots[i])) {
            const tivra::Vec2 lift(0, i >= 2 ? rise : i == 0 ? growth / 2 : 0);
            spot->GetComponent<tivra::RectTransform>()->anchoredPosition =
                fullSizePlaces[i] * s + lift * (i == 0 ? s : 1);
            spot->SetLocalScale(s);
        }
    }
}

// Moves and shrinks the column beside the card to fit the width; the card keeps its size. At a
// width of 1000, with a card of 460 at -220 and a column of 500 at 300, the right edge at 550
// passes 484. The scale becomes (968 - 460 - 40) / 500 = 0.936, the card goes to -254 and the
// column to 250, so the two span -484 to 484.
void EndScreen::FitBeside() {
    tivra::SceneObject* card = Owner().Find("Card");
    tivra::SceneObject* title = Owner().Find("TitleSpot");
    const float width = GetComponent<tivra::RectTransform>()->Rect().width;
    if (!beside || !card || !title || width <= 0) {
        return;
    }
    // The places as the game last put them, taken once after each placing: the card first, then the column.
    if (besidePlaces.empty()) {
        // The card and the title must come first, as they are read below by index 0 and 1; both
        // were checked for null above.
        for (tivra::SceneObject* spot : {card, title, Owner().Find("SubmitSpot"), Owner().Find("PlayAgainSpot")}) {
            if (spot) {
                besidePlaces.emplace_back(tivra::Ref(spot),
                                          spot->GetComponent<tivra::RectTransform>()->anchoredPosition);
            }
        }
        for (const tivra::Ref<tivra::SceneObject>& spot : besideCard) {
            if (tivra::SceneObject* o = spot.TryGet()) {
                besidePlaces.emplace_back(spot, o->GetComponent<tivra::RectTransform>()->anchoredPosition);
            }
        }
    }
    // 16 points clear of each side, 40 between the card and the column; the column is the title's width.
    constexpr float kEdge = 16, kGap = 40;
    const float column = title->GetComponent<tivra::RectTransform>()->Size().x;
    const float cardWidth = card->GetComponent<tivra::RectTransform>()->Size().x * card->LocalScale().x;
    const float cardAt = besidePlaces[0].second.x, columnAt = besidePlaces[1].second.x;
    const float half = width / 2 - kEdge;
    float cardX = cardAt, columnX = columnAt, s = 1;
    if (cardAt - cardWidth / 2 < -half || columnAt + column / 2 > half) {
        s = std::clamp((2 * half - cardWidth - kGap) / column, 0.5f, 1.0f);
        const float start = -(cardWidth + kGap + column * s) / 2;
        cardX = start + cardWidth / 2;
        columnX = start + cardWidth + kGap + column * s / 2;
    }
    card->GetComponent<tivra::RectTransform>()->anchoredPosition.x = cardX;
    for (size_t i = 1; i < besidePlaces.size(); ++i) {
        if (tivra::SceneObject* o = besidePlaces[i].first.TryGet()) {
            const tivra::Vec2 at = besidePlaces[i].second;
            // Distances from the column's centre shrink with the scale, so the title and buttons
            // stay arranged as placed. When nothing had to move, this writes the stored places
            // back.
            o->GetComponent<tivra::RectTransform>()->anchoredPosition = {columnX + (at.x - columnAt) * s, at.y * s};
            o->SetLocalScale(s);
        }
    }
}

// Submit and PlayAgain switch the buttons off and leave them off; another press needs a call with
// true.
void EndScreen::EnableButtons(bool on) {
    for (tivra::Button* b : {submitButton.TryGet(), playAgainButton.TryGet()}) {
        if (b) {
            b->interactable = on;
        }
    }
}

// The buttons go off before the callback, so a second press cannot submit twice. The count is
// finished first too, so onSubmit finds the final values on the screen unless the wait for the
// best scores is still on.
void EndScreen::Submit() {
    Play(options.submitSound);
    EnableButtons(false);
    FinishNow();
    if (onSubmit) {
        onSubmit();
    }
}

// Activates the spot, the button's parent, which Build left hidden; the price label sits beside
// the button inside it.
void EndScreen::OfferPlayAgain(const std::string& price) {
    if (tivra::Button* b = playAgainButton.TryGet()) {
        b->Owner().Parent()->SetActive(true);
    }
    if (tivra::Label* l = playAgainPrice.TryGet()) {
        l->SetText(price);
    }
}

void EndScreen::PlayAgain() {
    Play(options.submitSound);
    EnableButtons(false);
    FinishNow();
    if (onPlayAgain) {
        onPlayAgain();
    }
}

}  // namespace Tivra3PrimeCommon
