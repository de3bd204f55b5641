#pragma once
// What a shot did, a line at a time: each message comes in large under the heads-up panel, grows a little, then
// drops into the stacked list below it, newest on top, and fades after a while. Fouls and lost lives stay in the
// list until the balls next come to rest. Messages that come together are let in one after another; the lines
// are kept in a pool and used again.

#include <deque>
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

class ShotSummaryMessage : public tivra::Component, public Tivra3PrimeCommon::Poolable {
public:
    float lifeTime = 2;
    float disappearTime = 1;
    float scaleUpTime = 0.5f;
    float goesToDownAnchorTime = 0.5f;
    float maxScale = 1.3f;

    tivra::Ref<tivra::Label> messageText;
    tivra::Ref<tivra::RoundedBox> frame, ball;

    static ShotSummaryMessage* Build(tivra::SceneObject* parent);
    // `hudMode` leaves the heart out in chaos, which has no lives.
    void SetUpMessage(const GameNotification& notification, bool withHeart);
    // Where it settles in the list, in points down from the top of its parent.
    void SetTarget(float y) { target = y; }
    // Starts its fade; a message kept until the balls stop waits for this.
    void StartHidingMessage();
    bool KeptUntilRest() const { return keep; }
    bool Hiding() const { return hiding; }
    NotificationType Type() const { return type; }
    const std::string& Text() const { return text; }

    void Step(float dt);
    bool Done() const { return done; }

private:
    NotificationType type = NotificationType::Good;
    std::string text;
    float age = 0, fade = 0;
    float y = 0, target = 0;
    bool keep = false, hiding = false, done = false;
};

class ShotSummary : public tivra::Component {
public:
    float waitBeforeSpawnNextMessage = 1;
    float distanceBetweenTwoMessages = 50;
    float listTop = 26;
    tivra::Ref<Tivra3PrimeCommon::ObjectPool<ShotSummaryMessage>> messages;
    bool showHearts = true;

    void AddNotification(const GameNotification& notification);
    // The balls came to rest: the kept fouls and lost lives start to fade.
    void OnBallStopped();
    void Clear();
    // The lines on screen, oldest first.
    std::vector<const ShotSummaryMessage*> Alive() const;

protected:
    void OnUpdate() override;

private:
    void Spawn(const GameNotification& notification);
    std::deque<GameNotification> queued;
    std::vector<tivra::Ref<ShotSummaryMessage>> alive;
    float sinceSpawn = 1e9f;
};

}  // namespace Tivra3PrimePool
