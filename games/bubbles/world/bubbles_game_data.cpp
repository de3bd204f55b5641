/*
 * Rewrites the join record's "BUNDLES" text as a comma-separated list: the names already there in
 * their order, then the shared and music bundles, then the skin's when "SKIN" matches one of two
 * known skins.
 */
#include "games/bubbles/world/bubbles_game_data.h"

#include <vector>

#include "engine/core/log.h"

namespace Tivra3PrimeBubblePopper {

void BubblePopperGameData::AppendJoinRecord(tivra::Value& joinRecord) {
    if (!joinRecord.IsObject()) {
        joinRecord = tivra::Value::MakeObject();
    }
    std::vector<std::string> bundles;
    if (const tivra::Value* existing = joinRecord.Find("BUNDLES")) {
        const std::string text = existing->ToText();
        size_t start = 0;
        // The bound lets start equal the size, so an empty text or one ending in a comma makes a
        // last pass with an empty piece, which is dropped: "a,,b," gives a and b.
        while (start <= text.size()) {
            const size_t comma = text.find(',', start);
            const std::string piece =
                text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (!piece.empty()) {
                bundles.push_back(piece);
            }
            if (comma == std::string::npos) {
                break;
            }
            start = comma + 1;
        }
    }
    bundles.push_back(GetSharedBundle());
    bundles.push_back(GetMusicBundle());
    if (const tivra::Value* skin = joinRecord.Find("SKIN"); skin && skin->IsString()) {
        const std::string text = skin->AsString();
        // Either spelling is taken; another skin adds no bundle.
        if (text == "_ZW" || text == "ZW") {
            bundles.push_back(GetZWBundle());
        } else if (text == "_PN" || text == "PN") {
            bundles.push_back(GetPNBundle());
        }
    }
    std::string joined;
    for (const std::string& b : bundles) {
        joined += (joined.empty() ? "" : ",") + b;
    }
    joinRecord["BUNDLES"] = joined;
    tivra::Log::Info("BUNDLES=" + joined);
}

}  // namespace Tivra3PrimeBubblePopper
