#pragma once
// The pop-up messages of play: a message view that stands for its time and then reports its end, and the queue
// that shows messages one after another on one such view, quicker as they pile up. The game's views (the notice in
// the middle of the board, the colour's strike-out) follow them through the messages' callbacks.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Tivra3PrimeBubblePopper {

struct UIMessageData {
    std::string TextMessage;
    std::string SpriteMessage;  // the picture beside the text; none when empty
    unsigned Color = 0xffffff;  // 0xRRGGBB
    // The speed the message starts at; the queue raises it while messages wait behind it.
    float InitialSpeed = 1;
    std::function<void()> OnShow;
    std::function<void(float speed)> OnSpeedChanged;
    std::function<void()> OnFinish;
    // When set, it overrides the view's own choice of the quick showing.
    std::optional<bool> QuickShow;
};

// A bonus card's data: the colour-clear bonus with its colours (none for the daily board's share), and the time
// bonus with its seconds.
struct ColorBonusData {
    std::string TextMessage;
    std::vector<int> ClearedColors;
    int Points = 0;
};

struct TimeBonusData {
    std::string TextMessage;
    float SecondsRemaining = 0;
    int Points = 0;
};

// One message view. A message stands for `showSeconds` at speed 1 (a shorter time at a higher speed), then its
// showing has finished.
class UIMessage {
public:
    float showSeconds = 1;
    bool quickShow = false;
    // The view's look for a message shown: its text and picture, and whether the quick showing plays.
    std::function<void(const UIMessageData& data, bool quick)> onDisplay;

    // The data's text and picture on the view, then its showing starts at its initial speed.
    void Show(UIMessageData data);
    // Ends the showing at once, dropping the message's callbacks.
    void Hide();
    void Update(float dt);
    // The showing's end: the message's OnFinish, and the view is free.
    void Anim_ShowingFinished();
    // A higher speed than the current one is taken, and told to the message.
    void TryIncreaseSpeed(float speed);
    bool IsActive() const { return active; }
    float Speed() const { return speed; }
    const UIMessageData& Data() const { return data; }

private:
    UIMessageData data;
    bool active = false;
    float speed = 1;
    float left = 0;
};

class QueuedMessageHandler {
public:
    UIMessage message;
    float fadeInTime = 0.15f;
    float fadeOutTime = 0.3f;
    float extraSpeedPerQueuedMessage = 0.1f;
    float extraSpeedCap = 0.5f;
    // Fades the handler in (alpha 1) as its first message comes and out (alpha 0) when the queue has run dry.
    std::function<void(float alpha, float seconds)> fade;

    // Shows the message at once on an idle handler; otherwise queues it, and every waiting message and the one
    // on screen go at 1 + the extra speed for each waiting message (up to the cap), never slower than before.
    void ShowMessage(UIMessageData data);
    void ShowNewMessage(UIMessageData data);
    // A message's showing has finished: the oldest waiting one follows, or the handler goes idle and fades out.
    void OnFinishShowing();
    // Showing or hiding the handler drops whatever waits and hides the message.
    void OnShow() { Reset(); }
    void OnHide() { Reset(); }
    void Update(float dt) { message.Update(dt); }
    bool IsActive() const { return active; }
    // The speed of the message on screen; 1 when idle.
    float Speed() const { return active ? message.Speed() : 1; }
    const std::deque<UIMessageData>& MessageQueue() const { return messageQueue; }

private:
    void Reset();
    std::deque<UIMessageData> messageQueue;
    bool active = false;
};

}  // namespace Tivra3PrimeBubblePopper
