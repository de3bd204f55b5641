#pragma once
// The counter over a shot's colour-clear messages: "CLEAR" for one colour, "MULTICLEAR" for more, counting the
// bonus up to each message's running total. With the last target it fades away once the count gets there, also
// when the count is there already (a table that gives five colours what it gives four), so that it never stays.

#include <string>

namespace Tivra3PrimeBubblePopper {

class ColorClearCounter {
public:
    float pointsUpdateSpeed = 1;
    float fadeDuration = 1;

    // A new shot's counter, from 0.
    void Start(std::string text);
    // Counts on from the value shown to `target`; the last target fades the counter out when reached.
    void SetScoreTarget(int target, bool hideOnFinish);
    // `speed` quickens the count and shortens the fade when messages queue up.
    void Update(float dt, float speed = 1);

    bool Visible() const { return visible; }
    int Current() const { return current; }
    int Target() const { return target; }
    // 1 while counting, down to 0 over the fade.
    float Alpha() const { return alpha; }
    const std::string& Text() const { return text; }

private:
    std::string text;
    int current = 0, target = 0;
    float timer = 1;
    bool hideOnFinish = false;
    bool fading = false;
    bool visible = false;
    float alpha = 0;
};

}  // namespace Tivra3PrimeBubblePopper
