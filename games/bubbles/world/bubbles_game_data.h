#pragma once
// The game's settings asset: before the join record is delivered it names the bundles of records the game reads,
// the shared one, the music's and the skin's, in "BUNDLES".

#include <string>

#include "framework/content/game_data.h"
#include "games/bubbles/world/gameplay_music.h"

namespace Tivra3PrimeBubblePopper {

class BubblePopperGameData : public TivProto::GameData {
public:
    std::string GetSharedBundle() const { return gameName + "_shared"; }
    // The game's authored music: whether its phone build plays the layered sets or one track names the music's
    // bundle.
    MusicTuning audioConfig;
    std::string GetMusicBundle() const {
        return gameName + (audioConfig.MobileMusicTuning.UseMultiTrack ? "_musicmultitrack" : "_musicsingletrack");
    }
    std::string GetZWBundle() const { return gameName + "_zw"; }
    std::string GetPNBundle() const { return gameName + "_pn"; }
    std::string GetSceneBundle() const { return gameName + "_scene"; }

    void AppendJoinRecord(tivra::Value& joinRecord) override;
};

}  // namespace Tivra3PrimeBubblePopper
