#pragma once
// The end screen: a title, the game's score rows counted up one after another, the final score, today's and the
// all-time best score with a badge for a new best, and the button that submits. A tap on the screen finishes the
// counting at once (when the best scores are not known yet, as soon as they are).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui.h"

namespace tivra {
class Button;
class Label;
}  // namespace tivra

namespace Tivra3PrimeCommon {

class LoadingIcon;

// Sparkles that rise about the card once the final score shows, more a second the higher the score: the rate runs
// from `rateMin` at `scoreMin` or less to `rateMax` at `scoreMax` or more. A rate of 0 throughout: none.
struct EndCelebration {
    float rateMin = 0, rateMax = 0;  // sparkles a second
    float scoreMin = 0, scoreMax = 1;
};

struct EndScreenOptions {
    std::vector<std::string> rows{"BASE SCORE"};  // captions, top to bottom
    // A small unit after a row's value ("s" for seconds), by row; none past its end.
    std::vector<std::string> rowSuffixes;
    std::string finalCaption = "FINAL SCORE";
    std::string submit = "SUBMIT";
    std::string playAgain = "Play again";
    std::string dailyCaption = "Daily High Score";
    std::string lifetimeCaption = "Lifetime High Score";
    tivra::Vec2 size{470, 640};
    // The score rows' height, the gap between the card's lines, and the rows' caption and value sizes: 0 keeps the
    // theme's row. A card of many rows reads larger in lower, closer rows than in the theme's, shrunk to fit.
    float rowHeight = 0;
    float rowGap = 12;
    float captionSize = 0;
    float valueSize = 0;
    tivra::Color titleTop = tivra::Color::Hex(0xfff1a6), titleBottom = tivra::Color::Hex(0xffa726);
    tivra::BoxLook panel{.top = tivra::Color::Hex(0x262c86),
                         .bottom = tivra::Color::Hex(0x161a56),
                         .radius = 30,
                         .borderWidth = 2.5f,
                         .border = tivra::Color::Hex(0x8f9bff),
                         .shadow = true};
    tivra::Color negative{1, 0.92156863f, 0.015686275f, 1};
    // The small line under a row: its size, which a rich-text size tag in the line shrinks from.
    float detailSize = 15;
    // How far a caption with a small line under it rises from its row's foot, and where that line's top stands
    // below the row's top (below 0: by the line's size and the row's height).
    float captionLift = 20;
    float detailTop = -1;
    // A row's small line shows as the row's count starts (or as a tap or SUBMIT finishes the counting), its room
    // kept meanwhile. Off, it shows with the screen.
    bool detailWithCount = false;
    // Set: a row's small line stands beside its caption, between it and the value, centred over the row's height,
    // where a line broken in two ("Double<br>Bogey") fits; the caption keeps the row's middle. Unset, it runs
    // under the caption, a line high.
    bool detailBeside = false;
    // Set: on a screen wider than high the card stands at this size in two columns, the score rows on the left and
    // the final score, the badge and the best scores on the right, its small lines at `wideDetailSize` (0 keeps
    // `detailSize`). Unset, the card keeps its one column there too.
    tivra::Vec2 wideSize{0, 0};
    float wideDetailSize = 0;
    float firstWait = 0.75f;  // real seconds before the first row
    float rowWait = 0.25f;    // between rows, and before each best score
    float countTime = 0.5f;   // each row's count-up
    // Set: every count-up follows this curve of its share of time (0 to 1) to its share of the value, such as an
    // ease in and out. Unset, it counts at an even pace.
    tivra::AnimationCurve countCurve;
    float bestScoreAllowance = 5;     // seconds of waiting for the best scores
    std::string unknownBest = "???";  // what the best scores read when they did not come in time
    // The game's own reading of the best scores (daily, lifetime), none until they have come; unset, the screen
    // asks the SDK's getter.
    std::function<std::optional<std::pair<float, float>>()> bestScores;
    bool newBestShown = false;  // a best score that the game beats shows the game's score in its place
    // A value that a tap or SUBMIT finishes before its count-up has run its course shows plain digits ("3400"); one
    // that counted up fully keeps its group separators ("1,250"). Off, every value has them.
    bool plainWhenFinishedEarly = false;
    // Wait for the best scores (the screen's content hidden, the loading wheel up) before the first row counts,
    // rather than after the final score. A tap meanwhile finishes everything once they are known.
    bool bestScoresFirst = false;
    // Waiting first, the content stays in sight (the rows still at 0) rather than hidden.
    bool showWhileWaiting = false;
    // Set: the rows overlap. Each counts up over this many real seconds for its value, and the next starts once
    // `overlap` of that has run (the whole of it after a row listed in `overlapFullRows`). The rows from
    // `overlapSummaryFrom` on count silently with the final score, all starting with the first row and lasting as
    // long as the rows before them take in all. With `bestSound`, a best score the game beat counts over
    // `newBestTime`, another over `bestTime`, the lifetime one starting `bestShare` of the daily one's count later.
    // Unset, every row counts over `countTime`, `rowWait` apart, and the final score after them.
    std::function<float(int value)> countTimeByValue;
    float overlap = 0.6f;
    std::vector<size_t> overlapFullRows;
    size_t overlapSummaryFrom = SIZE_MAX;
    float newBestTime = 2, bestTime = 0.666f, bestShare = 0.8f;
    // False: a row of 0 or less does not hold the next; the next row starts counting with it.
    bool zeroRowsWait = true;
    // 0 or more: the best scores wait for the final score's count to land, then this many real seconds. Below 0:
    // they come `rowWait` after the final score's count starts.
    float bestAfterFinal = -1;
    // Each best score's count-up in real seconds (rows counted one after another, with `bestSound`); below 0,
    // `countTime`. A lifetime best the game beat counts over `newLifetimeCountTime` when that is 0 or more.
    float bestCountTime = -1;
    float newLifetimeCountTime = -1;
    const char* subtotalSound = "SoundScoreSubtotal";
    const char* finalSound = "SoundScoreFinal";
    // Set: the best scores count up as the rows do, the daily one then the lifetime one, each with this sound (none
    // when it is empty).
    const char* bestSound = nullptr;
    const char* newDailySound = nullptr;  // null plays nothing for a new best
    const char* newLifetimeSound = nullptr;
    const char* submitSound = "SoundSubmitScoreButton";
    const char* music = "MusicResultsScreen";
    // The rows pop in one after another as the screen appears, the best scores after them; then the final score
    // drops in from three times its size and fades in.
    bool popIn = false;
    EndCelebration celebration;
    // In the landscape layout, on a screen too narrow for the card and the title's column at full size side by side
    // (4:3, or a two-column card on a phone), the column comes closer to the card and shrinks, the two centred.
    // Off, the spots stay where the layout or the game puts them (a game that lays out its wide end screen itself).
    bool fitBeside = false;
};

class EndScreen : public tivra::Component, public tivra::PointerDownHandler {
public:
    EndScreenOptions options;
    std::function<void(const char*)> playSound;
    std::function<void(const char*)> playMusic;
    // Set: each count-up's sound loops from the start of its count until its value lands (a tap lands it on the
    // next frame), through what this starts and the call it returns to stop it; a count to 0 plays none. Unset:
    // the sound plays once as the count starts.
    std::function<std::function<void()>(const char*)> playLoop;
    // After the submit button has made itself non-interactive and the counting has finished.
    std::function<void()> onSubmit;
    // Once the best scores are known, when the game's total beats one of them: which ones it beats.
    std::function<void(bool daily, bool lifetime)> onBestBeaten;
    // Once for each best score the game beat, as its count starts (daily first), or as a tap finishes the counting.
    std::function<void(bool lifetime)> onNewBestCounted;
    // The paid play-again button, offered only when `OfferPlayAgain` shows it; both buttons are inert by then.
    std::function<void()> onPlayAgain;
    // Shown (without its message) while the best scores are on their way.
    tivra::Ref<LoadingIcon> loading;

    tivra::Ref<tivra::Label> title;
    std::vector<tivra::Ref<tivra::Label>> values;   // one a row
    std::vector<tivra::Ref<tivra::Label>> details;  // the small line under each row
    tivra::Ref<tivra::Label> finalValue;
    tivra::Ref<tivra::Label> dailyBest;
    tivra::Ref<tivra::Label> lifetimeBest;
    tivra::Ref<tivra::SceneObject> badge;
    // Pop in beside the best score that the game's score beats.
    tivra::Ref<tivra::SceneObject> dailyStar;
    tivra::Ref<tivra::SceneObject> lifetimeStar;
    tivra::Ref<tivra::Button> submitButton;
    tivra::Ref<tivra::Button> playAgainButton;
    tivra::Ref<tivra::Label> playAgainPrice;
    // Shown only with full effects: the sparkles about the title, and any the game adds.
    std::vector<tivra::Ref<tivra::SceneObject>> effects;

    // A full-screen layer on `canvas`, hidden at first; the component sits on it.
    static EndScreen* Build(tivra::Ui canvas, const EndScreenOptions& options);
    // Where the title stands in portrait, from the screen's centre: just over a card of that size, however tall.
    static tivra::Vec2 PortraitTitleAt(tivra::Vec2 cardSize);

    void SetTitle(const std::string& text);
    // A row's value and small line; a hidden row takes no place and is not counted.
    void SetRow(size_t row, int value, const std::string& detail = "", bool shown = true);
    void SetFinal(int total);
    // Shows the screen and counts. `fullEffects` shows the effect objects.
    void Show(bool fullEffects = true);
    bool Shown() const { return shown; }
    bool Counting() const { return counting; }
    // Every value at once; the best scores too once known.
    void FinishNow();
    void Submit();
    // Shows the play-again button with its price ("$1.50").
    void OfferPlayAgain(const std::string& price);
    void PlayAgain();
    // Both buttons take touches again (the host let its offer go).
    void EnableButtons(bool on);
    // On a screen wider than high the score card stands on the left, the title and the buttons on the right, in its
    // two columns where the options give their size and `inColumns` asks for them; off, the one column as built.
    void SetLandscape(bool landscape, bool inColumns = true);
    // What else a game stands in the title's column on a wide screen (its own play-again offer): it comes closer
    // to the card and shrinks with the column on a screen too narrow for both at full size.
    std::vector<tivra::Ref<tivra::SceneObject>> besideCard;

    void OnPointerDown(tivra::PointerEvent& event) override;

    // Sparkles a second for a final score: rounded half to even.
    static int CelebrationRate(const EndCelebration& celebration, int total);
    int Sparkles() const { return int(sparkles.size()); }

protected:
    void OnUpdate() override;
    // A screen too low for the portrait column (3:4) shows the title, the card and the buttons smaller, whole; on a
    // very tall one the buttons come up to stand no further under the card than `kMostUnderCard`. A card whose lines
    // outgrow it (a new best's badge) grows to hold them and the column is fitted again.
    void OnLateUpdate() override;

private:
    // From the card's foot to SUBMIT's, at most (a phone's screen leaves less).
    static constexpr float kMostUnderCard = 200;
    bool landscape = false;
    // The card's parts in their built order, and the two columns they stand in on a wide screen (made then).
    std::vector<tivra::Ref<tivra::SceneObject>> cardParts;
    tivra::Ref<tivra::SceneObject> cardSides;
    void StandCardInColumns(bool wide);
    // The card with the title and buttons beside it, as built for a 1170-point wide screen; on a narrower one (4:3)
    // the title's column comes closer and shrinks, the two centred, so that both stay whole
    // (`EndScreenOptions::fitBeside`).
    bool beside = false;
    std::vector<std::pair<tivra::Ref<tivra::SceneObject>, tivra::Vec2>> besidePlaces;
    void FitBeside();
    float fittedHeight = -1;
    // The card's height as last fitted: as built (or as its game sized it), or taller when its lines outgrew it.
    float fittedCard = -1;
    // The height the card is meant to have, and the one this screen last gave it: a height other than the latter
    // is the game's own and becomes the former.
    float cardBase = -1;
    float cardGiven = -1;
    float CardHeight();
    // Where the title, the card and the buttons stand at full size, as last placed.
    std::vector<tivra::Vec2> fullSizePlaces;
    struct Row {
        int value = 0;
        bool shown = true;
        std::string detailDue;  // the small line still to show as the count starts
    };
    void ShowDetail(size_t row);
    // A shown star stands between its best score's caption and value, clear of both, however long they read.
    void PlaceStars();
    tivra::Routine Count();
    tivra::Routine WaitForBestScores();
    // Over `seconds` of real time; below 0, the options' `countTime`.
    tivra::Routine CountUp(tivra::Ref<tivra::Label> label, int target, const char* sound, double seconds = -1);
    // The rows and the final score overlapped (`EndScreenOptions::countTimeByValue`).
    tivra::Routine CountOverlapped();
    // Real seconds, or until a tap finishes the screen.
    tivra::Routine WaitUnlessSkipped(double seconds);
    tivra::Routine CountBestScores(int daily, int lifetime);
    void ShowValue(tivra::Label* label, int value, bool plain = false);
    // A value the finish shows at once: plain digits where the options ask and the label had not counted up fully.
    void ShowFinished(tivra::Label* label, int value);
    bool BestScoresKnown() const;
    void ShowBestScores();
    void Play(const char* sound);

    std::vector<Row> rows;
    // The labels whose count-up ran its whole course.
    std::vector<const tivra::Label*> countedFully;
    int total = 0;
    bool shown = false;
    bool counting = false;
    bool skipped = false;
    bool bestShown = false;
    bool waitingForBest = false;
    // The best scores to count up, daily and lifetime, once the final score is on its way.
    std::optional<std::pair<int, int>> bestToCount;
    // Whether the game beat the daily and the lifetime best, once they are known.
    std::pair<bool, bool> bestBeaten{false, false};
    // Which of them `onNewBestCounted` has heard of.
    std::pair<bool, bool> newBestCounted{false, false};
    void NewBestCounted(bool lifetime);
    float age = 0;
    float starAge = 0;
    // The pop-in: seconds since the screen showed; below 0, none runs.
    float popAge = -1;
    void PopIn(float dt);
    // The celebration, running once the final score has shown with full effects.
    bool celebrating = false;
    float toSparkle = 0;
    struct Sparkle {
        tivra::Ref<tivra::SceneObject> object;
        float age = 0, life = 1, rise = 0, spin = 0;
        tivra::Vec2 from{0, 0};
    };
    std::vector<Sparkle> sparkles;
    bool fullEffects = true;
    void Celebrate(float dt);
};

}  // namespace Tivra3PrimeCommon
