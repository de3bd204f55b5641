#pragma once
// The game's entry in the catalogue, which also names the deck's bundles for the loader: before it loads the
// bundles the join record lists under "BUNDLES", every deck of the library and every language of each deck is
// added to that list, so that the deck can be read from them once the assets are ready.

#include "framework/content/game_data.h"
#include "games/bingo/rules/deck.h"

namespace Tivra3PrimeLoteria {

class LGameData : public TivProto::GameData {
public:
    DeckTuningLibrary DeckLibrary = ShippedDeckLibrary();

    // "BUNDLES" becomes the record's own list (when it has a non-empty one), then each deck's bundle and each of
    // its languages' bundles, comma-separated, without a comma at the end.
    void AppendJoinRecord(tivra::Value& joinRecord) override;
};

}  // namespace Tivra3PrimeLoteria
