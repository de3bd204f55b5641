/*
 * Wraps a vector and an insertion-ordered map as variables of a replicated record. Changing the
 * contents and announcing the change are separate steps: the mutating methods touch only the inner
 * container, and the writer then calls a MarkDirty method, which advances a counter in the
 * parent's VarTable. Lists count versions per element index, while a dictionary has one counter
 * for its key set. The parent pointer is not owned, so a container must not be used for marking
 * after its record is gone.
 */
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tournament/protocol/globals.h"
#include "tournament/protocol/rep_data.h"
#include "tournament/protocol/slot_ordered_map.h"

namespace TivProtoBroker {

// A list variable of a replicated record.
template <class T>
class ProtoRepList {
public:
    ProtoRepList(BaseRepData* repData, std::int32_t varkey) : ParentRepData(repData), VarKey(varkey) {}

    // Checked like the inner list: an index outside 0 to Count - 1 throws.
    const T& operator[](std::size_t index) const { return List.at(index); }
    // Writing through this reference advances no version; call MarkDirty with the same index
    // afterwards.
    T& operator[](std::size_t index) { return List.at(index); }

    std::size_t Count() const { return List.size(); }
    bool IsReadOnly() const { return false; }
    // The new element's index is Count() - 1 after the call, which is the one to mark.
    void Add(const T& item) { List.push_back(item); }
    void Insert(std::size_t index, const T& item) {
        // An index equal to Count is allowed and appends. Versions belong to positions, so an
        // insert affects all later ones: Insert(1, 9) on 5,6,7 gives 5,9,6,7, and indexes 1 to 3
        // need marking.
        if (index > List.size()) {
            throw std::out_of_range("ProtoRepList::Insert");
        }
        List.insert(List.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    void RemoveAt(std::size_t index) {
        if (index >= List.size()) {
            throw std::out_of_range("ProtoRepList::RemoveAt");
        }
        // Later elements move down one place: removing index 0 from 5,6,7 leaves 6,7, so both
        // remaining positions hold new values.
        List.erase(List.begin() + static_cast<std::ptrdiff_t>(index));
    }
    bool Remove(const T& item) {
        // Only the first match goes: removing 4 from 4,7,4 leaves 7,4.
        const auto index = IndexOf(item);
        if (index < 0) {
            return false;
        }
        RemoveAt(static_cast<std::size_t>(index));
        return true;
    }
    void Clear() { List.clear(); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    std::ptrdiff_t IndexOf(const T& item) const {
        for (std::size_t i = 0; i < List.size(); ++i) {
            if (List[i] == item) {
                return static_cast<std::ptrdiff_t>(i);
            }
        }
        return -1;
    }
    void CopyTo(std::vector<T>& array, std::size_t arrayIndex) const {
        // The first test keeps the unsigned subtraction from wrapping. The target is never grown:
        // 10 places, start 7 and 4 elements leave room for 3, so it throws.
        if (arrayIndex > array.size() || array.size() - arrayIndex < List.size()) {
            throw std::out_of_range("ProtoRepList::CopyTo");
        }
        std::copy(List.begin(), List.end(), array.begin() + static_cast<std::ptrdiff_t>(arrayIndex));
    }

    auto begin() const { return List.begin(); }
    auto end() const { return List.end(); }

    // Writer side: element index changed, so its version moves on.
    void MarkDirty(std::size_t index) {
        // Combining Context with VarKey gives the list a counter space of its own, where the index
        // serves as the key; element 2 cannot then be confused with a variable whose key is 2.
        ParentRepData->VarTable.Advance(ProtoBrokerGlobals::CombineHashCodes(ParentRepData->Context, VarKey),
                                        static_cast<std::int32_t>(index));
    }

    std::vector<T> List;
    BaseRepData* ParentRepData;
    // Being const, the key also rules out assigning one list to another; copy the elements
    // instead.
    const std::int32_t VarKey;
};

// A dictionary variable of a replicated record; its key set is a variable of its own. Entries enumerate in the
// order they were added, an entry added after a removal in the slot freed last.
template <class TKey, class TValue>
class ProtoRepDictionary {
public:
    using Pair = std::pair<TKey, TValue>;

    ProtoRepDictionary(BaseRepData* repData, std::int32_t varkey, std::int32_t varkey_keys)
        : ParentRepData(repData), VarKey(varkey), VarKeyKeys(varkey_keys) {}

    // A missing key throws.
    const TValue& operator[](const TKey& key) const { return Dict.at(key); }
    // Inserts or replaces. If the key is new, the key set has changed too and the writer must call
    // MarkDirty_Keys.
    void Set(const TKey& key, TValue value) { Dict[key] = std::move(value); }

    // The keys come in enumeration order, not ascending; sort them before handing them to
    // DictOps::retain, which uses a binary search.
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        keys.reserve(Dict.size());
        for (const auto& [key, value] : Dict) {
            keys.push_back(key);
        }
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(Dict.size());
        for (const auto& [key, value] : Dict) {
            values.push_back(value);
        }
        return values;
    }
    bool ContainsKey(const TKey& key) const { return Dict.contains(key); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = Dict.find(key);
        if (it == Dict.end()) {
            // On a missing key the caller's value is left as it was.
            return false;
        }
        value = it->second;
        return true;
    }
    std::size_t Count() const { return Dict.size(); }
    bool IsReadOnly() const { return false; }

    // An existing key throws.
    void Add(const TKey& key, TValue value) {
        if (!Dict.try_emplace(key, std::move(value)).second) {
            throw std::invalid_argument("ProtoRepDictionary::Add: key already present");
        }
    }
    bool Remove(const TKey& key) { return Dict.erase(key) > 0; }
    void Clear() { Dict.clear(); }

    void Add(const Pair& pair) { Add(pair.first, pair.second); }
    // Removes by key alone, whatever the value.
    bool Remove(const Pair& pair) { return Remove(pair.first); }
    bool Contains(const Pair& pair) const {
        auto it = Dict.find(pair.first);
        // For shared_ptr values this compares the pointers, so an equal but separate record does
        // not match.
        return it != Dict.end() && it->second == pair.second;
    }
    void CopyTo(std::vector<Pair>& array, std::size_t arrayIndex) const {
        // Same bounds rule as in ProtoRepList::CopyTo; it is checked before the first write, so a
        // throw here leaves the array unchanged.
        if (arrayIndex > array.size() || array.size() - arrayIndex < Dict.size()) {
            throw std::out_of_range("ProtoRepDictionary::CopyTo");
        }
        for (const auto& entry : Dict) {
            array[arrayIndex++] = entry;
        }
    }

    auto begin() const { return Dict.begin(); }
    auto end() const { return Dict.end(); }

    // Writer side: the key set changed.
    void MarkDirty_Keys() { ParentRepData->VarTable.Advance(ParentRepData->Context, VarKeyKeys); }

    // The field table works on this map directly through RawMap, so a check added to the methods
    // above would not cover entries that a patch creates or removes.
    SlotOrderedMap<TKey, TValue> Dict;
    BaseRepData* ParentRepData;
    const std::int32_t VarKey;
    const std::int32_t VarKeyKeys;
};

}  // namespace TivProtoBroker
