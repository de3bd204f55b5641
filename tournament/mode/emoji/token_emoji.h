#pragma once
// The emoji bubble of a player's place on the tournament's screens: it takes the emojis the player sends from the
// player's replicated ring, one a frame, and shows them one at a time, for a third of the time while more wait.
// What the player sent while the bubble was hidden is never shown, and muted emojis are dropped one a frame.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"
#include "tournament/mode/emoji/emoji_library.h"

namespace tivra {
class Image;
class SceneObject;
}  // namespace tivra

namespace TivProtoBroker {
class PlayerData;
}

namespace TivSuperTournament {

class TokenEmoji : public tivra::Component {
public:
    enum class EEmojiState : std::int32_t { Off = 0, StaticLottie = 1, LiveLottie = 2, Hide = 3 };

    tivra::Ref<tivra::SceneObject> EmojiRoot;
    tivra::Ref<tivra::Image> EmojiStatic;
    tivra::Ref<TivProto::VectorAnimImage> lottieImage;
    std::deque<std::int32_t> PendingEmojis;
    // An entry of the catalogue, which is built once and outlives every bubble.
    const EmojiTuning* CurrentEmojiTuning = nullptr;
    float EmojiTimeAccum = 0;

    // Whether emojis may show (allowed in the tournament and not muted), and the count of one seen.
    std::function<bool()> emojisShown;
    std::function<void()> emojiSeen;
    const EmojiTuningLibrary* library = &EmojiTuningLibrary::Default();

    EEmojiState EmojiState() const { return state; }
    // The player this place shows; another player starts from what that one has sent so far.
    void Bind(const std::shared_ptr<TivProtoBroker::PlayerData>& player, bool isLocal);
    // Once a frame while the place shows.
    void Tick(float deltaTime);
    // The end of the bubble's closing.
    void AnimFunc_CompleteHide();
    // Closes the bubble at once, with no closing.
    void SwitchOff();

protected:
    void OnEnable() override;

private:
    void TakeFromRing(TivProtoBroker::PlayerData& player);
    void TryTriggerEmojiInQueue();
    void SetState(EEmojiState next);

    std::weak_ptr<TivProtoBroker::PlayerData> bound;
    std::int32_t boundId = -1;
    bool local = false;
    EEmojiState state = EEmojiState::Off;
    tivra::TweenHandle motion;
};

}  // namespace TivSuperTournament
