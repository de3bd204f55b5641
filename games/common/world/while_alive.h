#pragma once
// A callback that reaches its owner only while it lives: `WhileAlive(this, [](Screens& s, int n) { ... })`. Once
// the owner is gone it does nothing and returns a value-initialised result, or `orElse` where one is given
// (`WhileAlive(this, call, true)` for a question whose answer is yes once nobody is there to say no).

#include <type_traits>
#include <utility>

#include "engine/core/object.h"

namespace Tivra3PrimeCommon {

template <typename T, typename F, typename Else>
auto WhileAlive(T* owner, F call, Else orElse) {
    return [self = tivra::Ref<T>(owner), call, orElse](auto&&... args) {
        using Result = decltype(call(std::declval<T&>(), std::forward<decltype(args)>(args)...));
        if (T* s = self.TryGet()) {
            return Result(call(*s, std::forward<decltype(args)>(args)...));
        }
        return Result(orElse);
    };
}

template <typename T, typename F>
auto WhileAlive(T* owner, F call) {
    return [self = tivra::Ref<T>(owner), call](auto&&... args) {
        using Result = decltype(call(std::declval<T&>(), std::forward<decltype(args)>(args)...));
        if (T* s = self.TryGet()) {
            return call(*s, std::forward<decltype(args)>(args)...);
        }
        if constexpr (!std::is_void_v<Result>) {
            return Result{};
        }
    };
}

}  // namespace Tivra3PrimeCommon
