#pragma once
// The counter over a shot's colour-clear messages: "CLEAR" for one colour, "MULTICLEAR" for more, counting the
// bonus up to each message's running total. With the last target it fades away once the count gets there, also
// when the count is there already (a table that gives five colours what it gives four), so that it never stays.

#include <string>
#include <vector>

namespace Tivra3PrimeBubblePopper {

// The speeds of messages shown one after another. One that arrives while none shows is shown at once at speed 1;
// one that arrives while one shows waits, and each arrival raises the one on screen and every waiting one to
// 1 + 0.1 for each waiting message, at most 1.5. Speeds only rise: a message keeps the highest it was given.
class MessageQueueSpeeds {
public:
    static constexpr float kExtraPerWaiting = 0.1f;
    static constexpr float kExtraCap = 0.5f;

    // A message arrives; true when it shows at once.
    bool Arrive();
    // The message on screen has ended; true when the next one shows now (at the speed it waited with).
    bool Next();
    bool Active() const { return active; }
    float Showing() const { return showing; }
    const std::vector<float>& Waiting() const { return waiting; }

private:
    bool active = false;
    float showing = 1;
    std::vector<float> waiting;
};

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
