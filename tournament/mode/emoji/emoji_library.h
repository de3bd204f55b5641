#pragma once
// The emojis a player can send in the lobby and between rounds: the catalogue in picker order, each with the id
// that travels to the server, its picture and, for the animated ones, its vector animation.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/sprite.h"
#include "framework/ui/vector_anim_image.h"

namespace TivSuperTournament {

struct EmojiTuning {
    enum class EPattern : std::int32_t { StaticSprite = 0, Lottie = 1 };

    std::string Tag;
    std::int32_t Id = 0;
    std::string Name;
    std::string Description;
    EPattern Pattern = EPattern::StaticSprite;
    std::string Sprite;  // the picture's name in the tournament's bundle
    std::shared_ptr<TivProto::VectorAnimConfig> Lottie;
    float ShowDurationStatic = 3;
    float ShowDurationLottie = 3;

    tivra::SpritePtr Picture() const;
};

class EmojiTuningLibrary {
public:
    std::vector<EmojiTuning> Tunings;

    const EmojiTuning* GetEmojiFromId(std::int32_t emojiId) const;
    const EmojiTuning* GetEmojiFromIndex(int index) const;

    // The tournament's own catalogue; the animations are read from the bundle on first use.
    static const EmojiTuningLibrary& Default();
};

}  // namespace TivSuperTournament
