#pragma once
// What a shot did, a line at a time. Each line comes in large from under the heads-up panel and drops to a stop,
// holds there a moment, then shrinks into the stacked list at the right, under the older lines, and fades after a
// while; fouls and lost lives stay in the list until the balls next come to rest. Lines come by two ways: shown
// at once (a pot, a foul: each lets in the next as it settles, quicker when many wait) or kept until the balls
// rest and then let in a second apart. The lines are kept in a pool and used again.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/common/systems/object_pool.h"
#include "games/pool/rules/game_mode.h"

namespace tivra {
class Label;
class RoundedBox;
}  // namespace tivra

namespace Tivra3PrimePool {

class ShotSummary;

// A type's colours: the rim of its line (shown or not), and the colour of its points.
struct NotificationColours {
    NotificationType type = NotificationType::Good;
    tivra::Color outline;
    bool outlineShown = false;
    tivra::Color points;
};

class ShotSummaryMessage : public tivra::Component, public Tivra3PrimeCommon::Poolable {
public:
    // Seconds: shown in the list, fading out, shrinking into the list, dropping in, and held large.
    float lifeTime = 2;
    float disappearTime = 1;
    float scaleUpTime = 0.5f;
    float goesToDownAnchorTime = 0.5f;
    float maxSizeLifeTime = 0.5f;
    float maxScale = 1.2f;

    tivra::Ref<tivra::Label> messageText;
    tivra::Ref<tivra::RoundedBox> frame, ball;
    // The heart of a lost life.
    tivra::Ref<tivra::SceneObject> loseLifeElement;

    static ShotSummaryMessage* Build(tivra::SceneObject* parent);
    // `withHeart` leaves the lost life's mark out in chaos, which has no lives.
    void SetUpMessage(const GameNotification& notification, bool withHeart,
                      const std::vector<NotificationColours>& colours);
    // Where it drops to, and where it goes in the list: points down from the top of the list's rectangle, and
    // the right edge of the list from the rectangle's centre.
    void SetDropTarget(float y) { dropY = y; }
    void SetListTarget(float y) { listY = y; }
    void SetListRight(float x) { listRight = x; }
    // Starts its fade; a line kept until the balls stop waits for this.
    void StartHidingMessage();
    bool KeptUntilRest() const { return !hideAfterAnimation; }
    bool Hiding() const { return phase == Phase::Fade; }
    // It has shrunk into its place in the list.
    bool Settled() const { return phase >= Phase::Shown; }
    NotificationType Type() const { return type; }
    const std::string& Text() const { return text; }

    // `dt` is game time; the drop and the move into the list go `speed` times faster.
    void Step(float dt, float speed);
    bool Done() const { return done; }

private:
    enum class Phase { Drop, Hold, Transfer, Shown, Fade };
    void Place(float x, float y, float scale, float alpha);
    float DropX() const;
    NotificationType type = NotificationType::Good;
    std::string text;
    Phase phase = Phase::Drop;
    float elapsed = 0;
    float dropY = 0, listY = 0, listRight = 0;
    float startX = 0, startY = 0;
    bool hideAfterAnimation = true, done = false;
};

// The shot summary's lines, kept idle under `messageParent` (the pool's own object when none is set).
class UIShotSummaryMessageFactory : public Tivra3PrimeCommon::ObjectPool<ShotSummaryMessage> {
public:
    tivra::Ref<tivra::SceneObject> messageParent;

protected:
    tivra::SceneObject* GetParent() override {
        tivra::SceneObject* parent = messageParent.TryGet();
        return parent ? parent : &Owner();
    }
};

class ShotSummary : public tivra::Component {
public:
    struct SpeedUp {
        int aboveCountInList = 0;
        float speedUpValue = 1;
    };
    float waitBeforeSpawnNextMessage = 1;
    // Points down from the top of the list's rectangle: the list's first line, the spot a line drops to, and the
    // room each line takes.
    float listTop = 26;
    float dropTo = 190;
    float distanceBetweenTwoMessages = 46;
    // The list keeps at most this many lines: the oldest that only reports points goes first.
    size_t maxLines = 4;
    // The right edge of the list, from the centre of its rectangle.
    float listRight = 0;
    std::vector<SpeedUp> animationSpeedUpThresholds;
    std::vector<NotificationColours> colours;
    tivra::Ref<Tivra3PrimeCommon::ObjectPool<ShotSummaryMessage>> messages;
    bool showHearts = true;
    // The game's time scale; the lines stand still while the game is paused.
    std::function<double()> timeScale;

    // A line shown at once: after the one before it has settled.
    void ShowNotificationImmediately(const GameNotification& notification);
    // A line kept until the balls come to rest.
    void AddNotification(const GameNotification& notification);
    // The balls came to rest: the kept fouls and lost lives start to fade, and the kept lines come in.
    void OnBallStopped();
    void Clear();
    // A line shown at once is still on its way into the list, or another waits for it.
    bool IsMessageActive() const { return messageActive; }
    float Speed() const { return speed; }
    // The lines on screen, oldest first.
    std::vector<const ShotSummaryMessage*> Alive() const;

protected:
    void OnUpdate() override;

private:
    void Spawn(const GameNotification& notification, bool shownAtOnce);
    float NextListPosition() const;
    std::deque<GameNotification> immediate, queued, letIn;
    std::vector<tivra::Ref<ShotSummaryMessage>> alive;
    tivra::Ref<ShotSummaryMessage> arriving;
    float speed = 1;
    float sinceLetIn = 0;
    bool messageActive = false;
};

}  // namespace Tivra3PrimePool
