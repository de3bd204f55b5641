#pragma once
// A map whose entries keep the slots they were put in: erasing one leaves its slot free, and the next insertion
// takes the slot freed last. Iteration runs over the slots in order, so it depends on the history of insertions and
// erasures exactly as a game's seeded draws over it may, the same on every run. (OrderedMap instead closes the gap.)

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tivra {

template <typename K, typename V>
class SlotMap {
public:
    using Entry = std::pair<K, V>;

    template <typename Slots, typename E>
    class Iterator {
    public:
        Iterator(Slots* slots, size_t at) : slots(slots), at(at) { Skip(); }
        E& operator*() const { return *(*slots)[at]; }
        E* operator->() const { return &*(*slots)[at]; }
        Iterator& operator++() {
            ++at;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& other) const { return at == other.at; }

    private:
        void Skip() {
            while (at < slots->size() && !(*slots)[at])
                ++at;
        }
        Slots* slots;
        size_t at;
    };
    using iterator = Iterator<std::vector<std::optional<Entry>>, Entry>;
    using const_iterator = Iterator<const std::vector<std::optional<Entry>>, const Entry>;

    iterator begin() { return {&slots, 0}; }
    iterator end() { return {&slots, slots.size()}; }
    const_iterator begin() const { return {&slots, 0}; }
    const_iterator end() const { return {&slots, slots.size()}; }
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    void clear() {
        slots.clear();
        freed.clear();
        count = 0;
    }

    bool contains(const K& key) const { return Find(key) >= 0; }
    V* get(const K& key) {
        int at = Find(key);
        return at < 0 ? nullptr : &slots[size_t(at)]->second;
    }
    const V* get(const K& key) const {
        int at = Find(key);
        return at < 0 ? nullptr : &slots[size_t(at)]->second;
    }
    const V& at(const K& key) const {
        const V* value = get(key);
        if (!value)
            throw std::out_of_range("no such key");
        return *value;
    }
    // Inserts a default value when the key is new, into the slot freed last or else at the end.
    V& operator[](const K& key) {
        if (V* value = get(key))
            return *value;
        return Insert(key, V{});
    }
    void set(const K& key, V value) { (*this)[key] = std::move(value); }
    bool erase(const K& key) {
        int at = Find(key);
        if (at < 0)
            return false;
        slots[size_t(at)].reset();
        freed.push_back(size_t(at));
        --count;
        return true;
    }

private:
    int Find(const K& key) const {
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i] && slots[i]->first == key)
                return int(i);
        return -1;
    }
    V& Insert(const K& key, V value) {
        ++count;
        if (!freed.empty()) {
            size_t at = freed.back();
            freed.pop_back();
            slots[at].emplace(key, std::move(value));
            return slots[at]->second;
        }
        slots.emplace_back(std::in_place, key, std::move(value));
        return slots.back()->second;
    }

    std::vector<std::optional<Entry>> slots;
    std::vector<size_t> freed;  // the last freed at the back
    size_t count = 0;
};

}  // namespace tivra
