#pragma once
// A game's settings as one record that can be mirrored to the backend: ints, floats and texts by name.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ordered_map.h"

namespace Tivra3PrimeAPI {

class SyncedStorageBlob {
public:
    static constexpr int32_t CurrentVersion = 1;
    // A fetched value replaces the one in memory.
    static constexpr bool PRESERVE_LOCAL_VALUES = false;

    int32_t version = 1;
    tivra::OrderedMap<std::string, int32_t> ints;
    tivra::OrderedMap<std::string, float> floats;
    // An empty optional stands for a text that is null on the wire.
    tivra::OrderedMap<std::string, std::optional<std::string>> strings;

    // Copies every fetched entry over this record's; keys only here stay, the version is kept.
    void Rehydrate(const SyncedStorageBlob* blob);
    void Clear();
    std::string ToString() const;
};

// The wire form {"settings":{"version":…,"ints":{…},"floats":{…},"strings":{…}}}.
class SyncedStorageBlobSerializer {
public:
    static std::string ToJson(const SyncedStorageBlob& blob);
    // "{}" for an empty reference.
    static std::string ToJsonSerializerObject(const SyncedStorageBlob* blob);
    // Never throws: bad content gives an empty record or skips the bad entries, with a log line.
    static SyncedStorageBlob FromJson(std::string_view json);
};

}  // namespace Tivra3PrimeAPI
