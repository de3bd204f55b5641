/*
 * Holds the fixed catalogue of emojis and finds them by id or by position. Make builds the list
 * once, and Default hands out that one list after trying to fill in animations still missing.
 * Pictures and animations come from the same bundle, which may arrive later than the catalogue.
 */
#include "tournament/mode/emoji/emoji_library.h"

#include "engine/assets/bundles.h"
#include "engine/core/log.h"
#include "games/common/art/art_library.h"

namespace TivSuperTournament {

namespace {

constexpr const char* kBundle = "supertournamenttivra3prime_scene";

// The animated emojis' documents in the bundle, by the emoji's name.
const char* AnimationOf(const std::string& name) {
    // An emoji made with Animated needs its document named here.
    return name == "heart" ? "emoji_heart_beat" : name == "star" ? "emoji_star_spin" : "";
}

EmojiTuning Still(std::int32_t id, const char* name) {
    EmojiTuning tuning;
    tuning.Tag = name;
    tuning.Id = id;
    tuning.Name = name;
    tuning.Sprite = std::string("emoji_") + name;
    return tuning;
}

// An animated one: its picture on the picker, its animation on the token (read from the bundle once it is there).
EmojiTuning Animated(std::int32_t id, const char* name, const char* picture) {
    EmojiTuning tuning = Still(id, name);
    tuning.Pattern = EmojiTuning::EPattern::Lottie;
    tuning.Sprite = std::string("emoji_") + picture;
    tuning.Lottie = std::make_shared<TivProto::VectorAnimConfig>();
    tuning.Lottie->loop = false;
    return tuning;
}

// Does nothing while the bundle is absent or once the text is there, so it can be called
// repeatedly. A failed read is logged and tried again on the next call.
void ReadAnimation(EmojiTuning& tuning, const std::string& animation) {
    auto bundle = tivra::Bundles::Find(kBundle);
    if (!bundle || !tuning.Lottie || !tuning.Lottie->animationJson.empty()) {
        return;
    }
    try {
        tuning.Lottie->animationJson = bundle->Get(tivra::TextId{kBundle, animation});
    } catch (const std::exception& e) {
        tivra::Log::Error(std::string("The emoji's animation could not be read: ") + e.what());
    }
}

// Ids count up from 1 in list order, so heart is 9 and star 19. Inserting an entry before others
// shifts their ids, which the server also sees; a new one keeps them stable only at the end.
EmojiTuningLibrary Make() {
    EmojiTuningLibrary library;
    int id = 1;
    for (const char* name : {"grin", "joy", "heart_eyes", "cool", "wow", "thinking", "cry", "angry"}) {
        library.Tunings.push_back(Still(id++, name));
    }
    library.Tunings.push_back(Animated(id++, "heart", "heart"));
    for (const char* name : {"thumbs_up", "clap", "pray", "muscle", "fire", "party", "trophy", "clover", "sleepy"}) {
        library.Tunings.push_back(Still(id++, name));
    }
    library.Tunings.push_back(Animated(id++, "star", "star"));
    return library;
}

}  // namespace

tivra::SpritePtr EmojiTuning::Picture() const {
    return Tivra3PrimeCommon::ArtLibrary::UiFrom(kBundle, Sprite);
}

const EmojiTuning* EmojiTuningLibrary::GetEmojiFromId(std::int32_t emojiId) const {
    for (const EmojiTuning& tuning : Tunings) {
        if (tuning.Id == emojiId) {
            return &tuning;
        }
    }
    return nullptr;
}

// Takes a position from zero, not an id: 8 is heart, whose id is 9. The panel relies on null past
// the end to blank its spare slots.
const EmojiTuning* EmojiTuningLibrary::GetEmojiFromIndex(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < Tunings.size() ? &Tunings[static_cast<std::size_t>(index)]
                                                                          : nullptr;
}

const EmojiTuningLibrary& EmojiTuningLibrary::Default() {
    static EmojiTuningLibrary library = Make();
    // This runs on each call, not only the first, so a bundle loaded later is still picked up.
    for (EmojiTuning& tuning : library.Tunings) {
        if (tuning.Pattern == EmojiTuning::EPattern::Lottie) {
            ReadAnimation(tuning, AnimationOf(tuning.Name));
        }
    }
    return library;
}

}  // namespace TivSuperTournament
