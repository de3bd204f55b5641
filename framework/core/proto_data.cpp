/*
 * Merges the override records and the libraries into one dictionary by id, built on the first
 * lookup and again whenever overrides are applied.
 */
#include "framework/core/proto_data.h"

#include <stdexcept>

namespace TivProto {

const tivra::OrderedMap<std::string, ProtoDataPtr>& ProtoDataManager::ProtoDataDictionary() {
    if (!_protoDataDictionary) {
        Rebuild();
    }
    return *_protoDataDictionary;
}

// Replaces the earlier overrides rather than adding to them. It is also what makes a later change
// to the libraries visible, since lookups reuse the built dictionary.
void ProtoDataManager::ApplyDataOverrides(std::vector<ProtoDataPtr> dataOverrides) {
    _protoDataOverrides = std::move(dataOverrides);
    Rebuild();
}

void ProtoDataManager::Rebuild() {
    if (!masterProtoDataLibrary) {
        throw std::logic_error("ProtoDataManager has no master data library");
    }
    tivra::OrderedMap<std::string, ProtoDataPtr> dictionary;
    auto add = [&](const ProtoDataPtr& record) {
        if (!record) {
            throw std::logic_error("a data record is missing");
        }
        // The first record of an id wins.
        if (!dictionary.contains(record->id)) {
            dictionary.set(record->id, record);
        }
    };
    for (const auto& record : _protoDataOverrides) {
        add(record);
    }
    for (const auto& library : masterProtoDataLibrary->protoDataLibraries) {
        if (!library) {
            continue;
        }
        for (const auto& record : library->GetProtoDatas()) {
            add(record);
        }
    }
    // Stored only once complete: an exception above leaves the previous dictionary in place.
    _protoDataDictionary = std::move(dictionary);
}

}  // namespace TivProto
