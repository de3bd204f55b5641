#pragma once
// A dictionary that enumerates its entries in the slots they were put in: an entry added after a removal takes the
// slot freed last, otherwise it goes after the others. This is the order in which a peer that keeps its entries
// the same way lists them, so that both ends walk a player's actions alike. A map emptied entry by entry starts
// afresh as a cleared one does: the server clears a player's actions between rounds while the client drops them one
// by one from the key set, and the next round's actions must take the same slots on both ends.

#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace TivProtoBroker {

template <class K, class V>
class SlotOrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;

    template <class Slots, class Value>
    class Iter {
    public:
        Iter(Slots* slots, std::size_t at) : slots(slots), at(at) { Skip(); }
        Value& operator*() const { return *(*slots)[at]; }
        Value* operator->() const { return &*(*slots)[at]; }
        Iter& operator++() {
            ++at;
            Skip();
            return *this;
        }
        bool operator==(const Iter& other) const { return at == other.at; }
        std::size_t Slot() const { return at; }

    private:
        void Skip() {
            while (at < slots->size() && !(*slots)[at]) {
                ++at;
            }
        }
        Slots* slots;
        std::size_t at;
    };
    using Slots = std::vector<std::optional<value_type>>;
    using iterator = Iter<Slots, value_type>;
    using const_iterator = Iter<const Slots, const value_type>;

    iterator begin() { return {&slots, 0}; }
    iterator end() { return {&slots, slots.size()}; }
    const_iterator begin() const { return {&slots, 0}; }
    const_iterator end() const { return {&slots, slots.size()}; }

    std::size_t size() const { return index.size(); }
    bool empty() const { return index.empty(); }
    bool contains(const K& key) const { return index.contains(key); }

    iterator find(const K& key) {
        auto it = index.find(key);
        return it == index.end() ? end() : iterator(&slots, it->second);
    }
    const_iterator find(const K& key) const {
        auto it = index.find(key);
        return it == index.end() ? end() : const_iterator(&slots, it->second);
    }
    V& at(const K& key) {
        auto it = index.find(key);
        if (it == index.end()) {
            throw std::out_of_range("SlotOrderedMap::at");
        }
        return slots[it->second]->second;
    }
    const V& at(const K& key) const {
        auto it = index.find(key);
        if (it == index.end()) {
            throw std::out_of_range("SlotOrderedMap::at");
        }
        return slots[it->second]->second;
    }

    std::pair<iterator, bool> try_emplace(const K& key, V value) {
        if (auto it = index.find(key); it != index.end()) {
            return {iterator(&slots, it->second), false};
        }
        std::size_t slot = slots.size();
        if (!freed.empty()) {
            slot = freed.back();
            freed.pop_back();
            slots[slot].emplace(key, std::move(value));
        } else {
            slots.emplace_back(std::in_place, key, std::move(value));
        }
        index.emplace(key, slot);
        return {iterator(&slots, slot), true};
    }
    V& operator[](const K& key) { return try_emplace(key, V{}).first->second; }

    std::size_t erase(const K& key) {
        auto it = index.find(key);
        if (it == index.end()) {
            return 0;
        }
        slots[it->second].reset();
        freed.push_back(it->second);
        index.erase(it);
        if (index.empty()) {
            clear();
        }
        return 1;
    }
    void clear() {
        slots.clear();
        freed.clear();
        index.clear();
    }

    template <class Predicate>
    friend std::size_t erase_if(SlotOrderedMap& map, Predicate predicate) {
        std::size_t removed = 0;
        for (std::size_t slot = 0; slot < map.slots.size(); ++slot) {
            if (map.slots[slot] && predicate(*map.slots[slot])) {
                const K key = map.slots[slot]->first;
                map.erase(key);
                ++removed;
            }
        }
        return removed;
    }

private:
    Slots slots;
    std::vector<std::size_t> freed;  // the last freed slot is taken first
    std::map<K, std::size_t> index;
};

}  // namespace TivProtoBroker
