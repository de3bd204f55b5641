#pragma once
// How the game's two event hubs declare an event: its callback list, its add and remove by token, and its raise.
// The rules' hub and the interface's hub both build their events with these, so that an event reads the same
// wherever it is declared.

#include <functional>
#include <utility>

#include "engine/core/event.h"

// One event: the callback list, its add and remove by token, and its raise.
#define TIVRA_BINGO_EVENT(Name, Emit, ...)                     \
    tivra::Event<__VA_ARGS__> Name;                            \
    int Add##Name(std::function<void(__VA_ARGS__)> listener) { \
        return Name.Add(std::move(listener));                  \
    }                                                          \
    void Remove##Name(int token) {                             \
        Name.Remove(token);                                    \
    }                                                          \
    template <typename... A>                                   \
    void Emit(const A&... args) {                              \
        Name.Raise(args...);                                   \
    }

// An event whose listeners attach to it directly.
#define TIVRA_BINGO_PLAIN_EVENT(Name, Emit, ...) \
    tivra::Event<__VA_ARGS__> Name;              \
    template <typename... A>                     \
    void Emit(const A&... args) {                \
        Name.Raise(args...);                     \
    }
