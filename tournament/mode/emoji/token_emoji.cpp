/*
 * Shows a player's emojis one at a time in a bubble. Tick moves at most one entry a frame from the
 * player's ring into PendingEmojis and, while the state is Off, starts the next one. From there
 * the state runs through StaticLottie or LiveLottie to Hide, whose tween ends in SwitchOff and so
 * back to Off, which lets the next emoji start. The read position lives in the player's data, not
 * here, and Bind and OnEnable move it forward to skip what was sent before.
 */
#include "tournament/mode/emoji/token_emoji.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "tournament/protocol/player_data.h"

namespace TivSuperTournament {

// A repeated call for the same living player only updates local and leaves the queue and the open
// bubble alone. The expired check matters because an id can match while the data it belonged to is
// gone; then the new object has to be bound.
void TokenEmoji::Bind(const std::shared_ptr<TivProtoBroker::PlayerData>& player, bool isLocal) {
    local = isLocal;
    const std::int32_t id = player ? player->Id : -1;
    if (id == boundId && !bound.expired()) {
        return;
    }
    bound = player;
    boundId = id;
    PendingEmojis.clear();
    if (player) {
        player->EmojiConsumePos = player->EmojiPos;
    }
    SwitchOff();
}

// Bind does nothing for a player already bound, so the catching up after a hidden spell has to
// happen here.
void TokenEmoji::OnEnable() {
    // Emojis sent while the place was hidden are not shown when it comes back.
    if (auto player = bound.lock()) {
        player->EmojiConsumePos = player->EmojiPos;
    }
    PendingEmojis.clear();
    SwitchOff();
}

void TokenEmoji::TakeFromRing(TivProtoBroker::PlayerData& player) {
    const std::size_t ring = player.EmojiBuffer.Count();
    // Positions count up without wrapping, and only the slot is taken modulo the ring's size: with
    // 8 slots, position 10 reads slot 2. The ring > 0 test also keeps the modulo from dividing by
    // zero.
    if (player.EmojiConsumePos < player.EmojiPos && ring > 0) {
        const std::size_t at = static_cast<std::size_t>(player.EmojiConsumePos < 0 ? 0 : player.EmojiConsumePos) % ring;
        PendingEmojis.push_back(player.EmojiBuffer[at]);
        player.EmojiConsumePos += 1;
    }
}

void TokenEmoji::Tick(float deltaTime) {
    auto player = bound.lock();
    if (!player) {
        return;
    }
    TakeFromRing(*player);
    // A new emoji starts only from Off. During Hide neither branch acts, and the closing tween
    // alone moves the state on.
    if (state == EEmojiState::Off) {
        TryTriggerEmojiInQueue();
        return;
    }
    if ((state == EEmojiState::StaticLottie || state == EEmojiState::LiveLottie) && CurrentEmojiTuning) {
        // Quicker while more wait, so that a burst goes by.
        EmojiTimeAccum += deltaTime * (PendingEmojis.empty() ? 1.0f : 3.0f);
        const float shown = state == EEmojiState::StaticLottie ? CurrentEmojiTuning->ShowDurationStatic
                                                               : CurrentEmojiTuning->ShowDurationLottie;
        // With a duration of 3 s an emoji stays for 3 s when none wait and about 1 s when others
        // wait throughout.
        if (EmojiTimeAccum > shown) {
            EmojiTimeAccum = 0;
            SetState(EEmojiState::Hide);
        }
    }
}

void TokenEmoji::TryTriggerEmojiInQueue() {
    if (PendingEmojis.empty()) {
        return;
    }
    // The id leaves the queue before any check, so a muted or unknown emoji is dropped and cannot
    // block those behind it.
    const std::int32_t id = PendingEmojis.front();
    PendingEmojis.pop_front();
    if (emojisShown && !emojisShown()) {
        return;
    }
    const EmojiTuning* tuning = library ? library->GetEmojiFromId(id) : nullptr;
    if (!tuning) {
        tivra::Log::Error("Unknown Emoji: " + std::to_string(id));
        return;
    }
    // SetState does nothing without the root, so this stops before a tuning is set for a bubble
    // that cannot open.
    if (!EmojiRoot.TryGet()) {
        return;
    }
    CurrentEmojiTuning = tuning;
    EmojiTimeAccum = 0;
    switch (tuning->Pattern) {
        case EmojiTuning::EPattern::Lottie: {
            auto* player = lottieImage.TryGet();
            if (player) {
                player->Owner().SetActive(true);
            }
            if (auto* still = EmojiStatic.TryGet()) {
                // Without its animation the picture stands in.
                still->Owner().SetActive(!player || !tuning->Lottie || tuning->Lottie->animationJson.empty());
                still->sprite = tuning->Picture();
            }
            // The state is set before Play because the callback below closes the bubble only when
            // it finds LiveLottie.
            SetState(EEmojiState::LiveLottie);
            if (player && tuning->Lottie && !tuning->Lottie->animationJson.empty()) {
                player->Prep(tuning->Lottie);
                tivra::Ref<TokenEmoji> self(this);
                const bool loops = tuning->Lottie->loop;
                // An animation that does not loop closes the bubble at its end, unless Tick's time
                // runs out first; a looping one is closed by Tick alone. The Ref lets the callback
                // find out that the token is gone.
                player->Play([self, loops] {
                    TokenEmoji* token = self.TryGet();
                    if (token && !loops && token->state == EEmojiState::LiveLottie) {
                        token->SetState(EEmojiState::Hide);
                    }
                });
            }
            break;
        }
        case EmojiTuning::EPattern::StaticSprite:
            if (auto* player = lottieImage.TryGet()) {
                player->Owner().SetActive(false);
            }
            if (auto* still = EmojiStatic.TryGet()) {
                still->Owner().SetActive(true);
                still->sprite = tuning->Picture();
            }
            SetState(EEmojiState::StaticLottie);
            break;
        default:
            throw std::out_of_range("EmojiTuning.Pattern");
    }
    if (!local && emojiSeen) {
        emojiSeen();
    }
}

void TokenEmoji::SetState(EEmojiState next) {
    tivra::SceneObject* root = EmojiRoot.TryGet();
    if (!root) {
        return;
    }
    state = next;
    // Ends the running tween first, so that an opening and a closing never both set the scale, and
    // a stopped closing does not switch off a bubble that has opened again.
    motion.Kill();
    tivra::Ref<tivra::SceneObject> bubble(root);
    switch (next) {
        case EEmojiState::StaticLottie:
        case EEmojiState::LiveLottie:
            // The bubble pops open.
            root->SetActive(true);
            root->SetLocalScale(0.2f);
            // The scale runs from 0.2 to 1: t = 0.5 gives 0.6.
            motion = tivra::TweenProgress(this, 0.22f, [bubble](float t) {
                         if (auto* o = bubble.TryGet()) {
                             o->SetLocalScale(0.2f + 0.8f * t);
                         }
                     }).SetEase(tivra::Ease::OutBack);
            break;
        case EEmojiState::Hide: {
            tivra::Ref<TokenEmoji> self(this);
            motion = tivra::TweenProgress(this, 0.16f,
                                          [bubble](float t) {
                                              if (auto* o = bubble.TryGet()) {
                                                  o->SetLocalScale(1 - t);
                                              }
                                          })
                         .SetEase(tivra::Ease::InQuad)
                         .OnComplete([self] {
                             if (TokenEmoji* token = self.TryGet()) {
                                 token->AnimFunc_CompleteHide();
                             }
                         });
            break;
        }
        case EEmojiState::Off:
            root->SetActive(false);
            break;
    }
}

void TokenEmoji::AnimFunc_CompleteHide() {
    SwitchOff();
}

void TokenEmoji::SwitchOff() {
    EmojiTimeAccum = 0;
    CurrentEmojiTuning = nullptr;
    if (auto* player = lottieImage.TryGet()) {
        player->Stop();
    }
    SetState(EEmojiState::Off);
}

}  // namespace TivSuperTournament
