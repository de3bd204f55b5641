#pragma once
// The counter over a shot's colour-clear messages: "CLEAR" for one colour, "MULTICLEAR" for more, counting the
// bonus up to each message's running total. With the last target it fades away once the count gets there, also
// when the count is there already (a table that gives five colours what it gives four), so that it never stays.

#include <algorithm>
#include <string>
#include <vector>

namespace Tivra3PrimeBubblePopper {

class UIMulticlearMessage {
public:
    float pointsUpdateSpeed = 1;
    float fadeDuration = 1;

    // A new shot's counter, from 0.
    void Start(std::string text);
    // Counts on from the value shown to `target`, the number in the colour just cleared (0xRRGGBB); the last
    // target fades the counter out when reached.
    void SetScoreTarget(int target, bool hideOnFinish, unsigned rgb = 0xffffff);
    // `speed` quickens the count and shortens the fade when messages queue up. The fade: the word fades out while
    // the number swells to 105 % and turns white over half a second, then the number fades.
    void Update(float dt, float speed = 1);

    bool Visible() const { return visible; }
    int Current() const { return current; }
    int Target() const { return target; }
    // The word's and the number's opacity, and the number's size in percent of the word's.
    float Alpha() const { return std::max(messageAlpha, scoreAlpha); }
    float MessageAlpha() const { return messageAlpha; }
    float ScoreAlpha() const { return scoreAlpha; }
    int ScoreSize() const { return scoreSize; }
    const std::string& Text() const { return text; }
    // The line as shown: the word in white, then the number in its colour, with their opacities and the swell.
    std::string Markup() const;

private:
    std::string text;
    int current = 0, target = 0;
    float timer = 1;
    bool hideOnFinish = false;
    bool fading = false;
    bool visible = false;
    float messageAlpha = 0, scoreAlpha = 0;
    float scoreRgb[3] = {1, 1, 1};
    int scoreSize = 100;
    float fadeClock = 0, swellClock = 0, scoreFadeClock = 0;
};

}  // namespace Tivra3PrimeBubblePopper
