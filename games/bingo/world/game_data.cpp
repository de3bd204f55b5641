/*
 * Walks the deck library in order and writes the bundle names into the join record as one text,
 * after the base class has added its part.
 */
#include "games/bingo/world/game_data.h"

#include <string>

#include "engine/core/log.h"

namespace Tivra3PrimeLoteria {

void LGameData::AppendJoinRecord(tivra::Value& joinRecord) {
    GameData::AppendJoinRecord(joinRecord);
    if (!joinRecord.IsObject()) {
        joinRecord = tivra::Value::MakeObject();
    }
    std::string text;
    if (const tivra::Value* listed = joinRecord.Find("BUNDLES")) {
        // A list that is no text is left for the loader to refuse.
        if (!listed->IsString()) {
            return;
        }
        if (!listed->AsString().empty()) {
            text = listed->AsString() + ",";
        }
    }
    const size_t decks = DeckLibrary.AllDecks.size();
    for (size_t d = 0; d < decks; ++d) {
        const DeckTuning& deck = DeckLibrary.AllDecks[d];
        text += deck.GetBundleName() + ",";
        const size_t locales = deck.Locales.size();
        for (size_t l = 0; l < locales; ++l) {
            text += deck.Locales[l].GetBundleName(deck.Type);
            // The comma is left out only after the last language of the last deck. Two decks A and
            // B with one language each give "A,A1,B,B1": at d = 0 another deck follows, at d = 1
            // nothing does.
            if (d + 1 < decks || l + 1 < locales) {
                text += ",";
            }
        }
    }
    tivra::Log::Info("[LGameData] BUNDLES: " + text);
    joinRecord["BUNDLES"] = text;
}

}  // namespace Tivra3PrimeLoteria
