#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace TivProtoBroker {

// A multicast callback without arguments. Listeners run in the order they were added, over a snapshot, so a
// listener may add or remove listeners while it runs.
class Event {
public:
    using Handle = int;

    Handle Add(std::function<void()> listener) {
        listeners.emplace_back(++lastHandle, std::move(listener));
        return lastHandle;
    }

    void Remove(Handle handle) {
        std::erase_if(listeners, [&](const auto& entry) { return entry.first == handle; });
    }

    bool HasListeners() const { return !listeners.empty(); }

    void Emit() const {
        if (listeners.empty()) {
            return;
        }
        const auto snapshot = listeners;
        for (const auto& [handle, listener] : snapshot) {
            listener();
        }
    }

private:
    std::vector<std::pair<Handle, std::function<void()>>> listeners;
    Handle lastHandle = 0;
};

}  // namespace TivProtoBroker
