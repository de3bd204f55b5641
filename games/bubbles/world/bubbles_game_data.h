#pragma once
// The game's settings asset: before the join record is delivered it names the bundles of records the game reads,
// the shared one, the music's and the skin's, in "BUNDLES".

#include <string>

#include "framework/content/game_data.h"

namespace Tivra3PrimeBubblePopper {

class BubblePopperGameData : public TivProto::GameData {
public:
    std::string GetSharedBundle() const { return gameName + "_shared"; }
    // Whether the phone build's music tuning plays its tunes as several tracks, one a mood (the shipped tuning
    // does); the music's bundle is named after it.
    bool musicUsesSeveralTracks = true;
    std::string GetMusicBundle() const {
        return gameName + (musicUsesSeveralTracks ? "_musicmultitrack" : "_musicsingletrack");
    }
    std::string GetZWBundle() const { return gameName + "_zw"; }
    std::string GetPNBundle() const { return gameName + "_pn"; }
    std::string GetSceneBundle() const { return gameName + "_scene"; }

    void AppendJoinRecord(tivra::Value& joinRecord) override;
};

}  // namespace Tivra3PrimeBubblePopper
