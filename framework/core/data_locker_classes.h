#pragma once
// The configuration record class of each game, by the namespace its settings name, so that the launcher's editor
// can list a game's record keys. A game registers its class with its settings; a later registration for the same
// namespace replaces an earlier one.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/value.h"
#include "framework/core/data_locker_base.h"

namespace TivProto {

class DataLockerClasses {
public:
    using Factory = std::function<std::unique_ptr<DataLockerBase>()>;

    static void Register(const std::string& nameSpace, Factory factory);
    // A class made from an empty join record, or by its default constructor.
    template <typename T>
    static void Register(const std::string& nameSpace) {
        Register(nameSpace, []() -> std::unique_ptr<DataLockerBase> {
            if constexpr (std::is_constructible_v<T, const tivra::Value&>) {
                return std::make_unique<T>(tivra::Value::MakeObject());
            } else {
                return std::make_unique<T>();
            }
        });
    }
    // A new record of the namespace's class, or nullptr when none is registered.
    static std::unique_ptr<DataLockerBase> Create(const std::string& nameSpace);
};

}  // namespace TivProto
