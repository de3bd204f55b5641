#pragma once
// One line of a summary: its title, and its number counted up from its default to its target over half a second
// of real time once the line starts, its description shown with the count. A line whose target is its default
// never counts: its number stands at once and it explains nothing.

#include <functional>
#include <string>

namespace Tivra3PrimeBubblePopper {

struct UISummaryScorePanelDM {
    std::string Title;
    // The description's figures, then what stands between them and the rest of it.
    std::string DescriptionBold;
    std::string Separator;
    std::string Description;
    std::string Suffix;  // after the number
    int TargetValue = 0;
    int DefaultValue = 0;
    bool ShowStar = false;  // the star shows once the count has ended
};

// The description whole: its figures, the separator and the rest.
inline std::string DescriptionOf(const UISummaryScorePanelDM& dm) {
    return dm.DescriptionBold + dm.Separator + dm.Description;
}

class UISummaryScorePanel {
public:
    static constexpr float kCountSeconds = 0.5f;
    // Raised once, as the number becomes final.
    std::function<void()> OnAnimatingFinished;
    // Starts the looping tick of the count and hands back what stops it; the tick stops as the number becomes
    // final, however it gets there.
    std::function<std::function<void()>(const std::string& key)> Sound2DLoopingEvent;
    std::string soundScoreLoop = "SoundScoreLoop";

    void Setup(const UISummaryScorePanelDM& dm);
    // Starts the count; `alreadyRun` seconds of it have passed (a line that starts within a frame).
    void StartAnimation(float alreadyRun = 0);
    // Real seconds.
    void Update(float dt);
    // The number final at once, from wherever the count stood.
    void InstantAnimationFinish();
    void OverrideScoreText(int value);

    const std::string& Title() const { return title; }
    // The description as shown: empty until the count starts.
    const std::string& DescriptionShown() const { return shownDescription; }
    int Shown() const { return shown; }
    int TargetValue() const { return targetValue; }
    bool Counting() const { return counting; }
    bool Final() const { return !shouldAnimate; }
    bool StarShown() const { return starShown; }
    // The number as the line writes it: grouped thousands, then the suffix.
    std::string SetTextWithSuffix(int value) const;

private:
    void Finish();
    std::string title;
    std::string description;
    std::string shownDescription;
    std::string suffix;
    int targetValue = 0;
    int shown = 0;
    bool showStar = false;
    bool starShown = false;
    bool shouldAnimate = true;
    bool counting = false;
    float t = 0;
};

}  // namespace Tivra3PrimeBubblePopper
