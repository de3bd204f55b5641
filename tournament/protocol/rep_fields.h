#pragma once

// Builders for the rows of record field tables. Included by the records' .cpp files only.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "tournament/protocol/field.h"
#include "tournament/protocol/rep_containers.h"
#include "tournament/protocol/rep_data.h"
#include "tournament/protocol/var_int.h"

namespace TivProtoBroker {
namespace RepFields {

namespace detail {

template <auto Member>
using MemberType = typename FieldCodec::MemberTraits<decltype(Member)>::Type;

template <auto Member, FieldKind Kind>
constexpr ProtoRepField Scalar(const char* name, std::int32_t key) {
    return {name, key, Kind, &ValueOpsFor<BaseRepData, Member, Kind>::ops};
}

}  // namespace detail

// Field descriptors, one per variable kind. Each names the kind its variable travels as; the member's C++ type must
// be one that kind carries, so a row that pairs them wrongly does not compile.

// Key negated, U32 var-int of the value's 32 bits, no length.
template <auto Member>
constexpr ProtoRepField RepVarInt(const char* name, std::int32_t key) {
    using T = detail::MemberType<Member>;
    static_assert((std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>, "a var-int is an integer");
    return detail::Scalar<Member, FieldKind::VarInt>(name, key);
}

// i32, big-endian.
template <auto Member>
constexpr ProtoRepField RepInt(const char* name, std::int32_t key) {
    static_assert(std::is_same_v<detail::MemberType<Member>, std::int32_t>, "an int is 32 bits");
    return detail::Scalar<Member, FieldKind::Int32>(name, key);
}

// One byte; any non-zero byte reads as true.
template <auto Member>
constexpr ProtoRepField RepBool(const char* name, std::int32_t key) {
    static_assert(std::is_same_v<detail::MemberType<Member>, bool>, "a bool is a bool");
    return detail::Scalar<Member, FieldKind::Bool>(name, key);
}

// IEEE single, little-endian.
template <auto Member>
constexpr ProtoRepField RepFloat(const char* name, std::int32_t key) {
    static_assert(std::is_same_v<detail::MemberType<Member>, float>, "a float is single precision");
    return detail::Scalar<Member, FieldKind::Float>(name, key);
}

// Fixed string of capacity 512.
template <auto Member>
constexpr ProtoRepField RepString(const char* name, std::int32_t key) {
    static_assert(std::is_same_v<detail::MemberType<Member>, std::string>, "a string is text");
    return detail::Scalar<Member, FieldKind::String>(name, key);
}

// Three floats x, y, z.
template <auto Member>
constexpr ProtoRepField RepVector3(const char* name, std::int32_t key) {
    static_assert(std::is_same_v<detail::MemberType<Member>, Vec3>, "a vector is three floats");
    return detail::Scalar<Member, FieldKind::Vector>(name, key);
}

// Three S32 var-ints x, y, z.
template <auto Member>
constexpr ProtoRepField RepVector3Int(const char* name, std::int32_t key) {
    static_assert(std::is_same_v<detail::MemberType<Member>, Vec3Int>, "an integer vector is three ints");
    return detail::Scalar<Member, FieldKind::IntVector>(name, key);
}

template <auto Member, bool Signed>
struct ListOpsFor {
    using Owner = typename FieldCodec::MemberTraits<decltype(Member)>::Owner;
    using ListType = typename FieldCodec::MemberTraits<decltype(Member)>::Type;
    using T = std::remove_cvref_t<decltype(std::declval<ListType>().List[0])>;

    static const ListType& Of(const BaseRepData& r) { return static_cast<const Owner&>(r).*Member; }
    static ListType& Of(BaseRepData& r) { return static_cast<Owner&>(r).*Member; }

    static constexpr ListOps ops = {
        Signed,
        [](const BaseRepData& r) { return Of(r).Count(); },
        [](BaseRepData& r, std::size_t count) {
            auto& list = Of(r);
            while (list.Count() < count) {
                list.Add(T{});
            }
        },
        [](BaseRepData& r, std::size_t index, std::uint32_t raw) { Of(r)[index] = FieldCodec::FromRaw<T>(raw); },
        [](const BaseRepData& r, std::size_t index) { return FieldCodec::ToRaw(Of(r)[index]); },
        [](const BaseRepData& r, std::size_t index, std::string& out) { FieldCodec::AppendValue(out, Of(r)[index]); },
    };
};

// A list with a version per element; its elements travel as var-ints of Type (U32 or S32).
template <auto Member, VarInt::EType Type>
constexpr ProtoRepField RepVarIntList(const char* name, std::int32_t key) {
    static_assert(Type == VarInt::EType::U32 || Type == VarInt::EType::S32, "list elements are 32-bit var-ints");
    ProtoRepField field{name, key, FieldKind::List};
    field.list = &ListOpsFor<Member, (Type == VarInt::EType::S32)>::ops;
    return field;
}

template <class Child>
std::map<std::int32_t, std::shared_ptr<Child>>& RawMap(std::map<std::int32_t, std::shared_ptr<Child>>& map) {
    return map;
}
template <class Child>
SlotOrderedMap<std::int32_t, std::shared_ptr<Child>>& RawMap(
    ProtoRepDictionary<std::int32_t, std::shared_ptr<Child>>& d) {
    return d.Dict;
}

template <auto Member, std::int32_t KeySetKey, std::int32_t EntriesKey>
struct DictOpsFor {
    using Owner = typename FieldCodec::MemberTraits<decltype(Member)>::Owner;

    static auto& Map(BaseRepData& r) { return RawMap(static_cast<Owner&>(r).*Member); }
    static auto& Map(const BaseRepData& r) { return RawMap(const_cast<Owner&>(static_cast<const Owner&>(r)).*Member); }
    using ValueType =
        typename std::remove_reference_t<decltype(Map(std::declval<BaseRepData&>()))>::mapped_type::element_type;

    static constexpr DictOps Make(const char* singleName) {
        return {
            singleName,
            KeySetKey,
            EntriesKey,
            [](BaseRepData& r, std::int32_t key) -> BaseRepData* {
                auto& map = Map(r);
                auto it = map.find(key);
                return it == map.end() ? nullptr : it->second.get();
            },
            [](BaseRepData& r, std::int32_t key) -> BaseRepData* {
                auto child = std::make_shared<ValueType>(key, r.Context);
                BaseRepData* raw = child.get();
                Map(r)[key] = std::move(child);
                return raw;
            },
            [](BaseRepData& r, std::int32_t key) -> std::unique_ptr<BaseRepData> {
                return std::make_unique<ValueType>(key, r.Context);
            },
            [](const BaseRepData& r) {
                std::vector<std::int32_t> keys;
                for (const auto& [key, child] : Map(r)) {
                    keys.push_back(key);
                }
                return keys;
            },
            [](BaseRepData& r, const std::vector<std::int32_t>& sortedKeys, std::uint16_t patchId) {
                using std::erase_if;
                erase_if(Map(r), [&](const auto& entry) {
                    return !std::binary_search(sortedKeys.begin(), sortedKeys.end(), entry.first) &&
                           ProtoBrokerGlobals::CompareCounter(entry.second->createdByPatch, patchId) <= 0;
                });
            },
        };
    }
};

// The key set of a dictionary (its name ends in _KEYS): the keys held, as U32 var-ints.
inline constexpr ProtoRepField KeySet(const char* name, std::int32_t key, const DictOps* dict) {
    ProtoRepField field{name, key, FieldKind::KeySet};
    field.dict = dict;
    return field;
}

// The entries of a dictionary: per entry its key and a sub-patch of the child record.
inline constexpr ProtoRepField RepVarDictionary(const char* name, std::int32_t key, const DictOps* dict) {
    ProtoRepField field{name, key, FieldKind::Dictionary};
    field.dict = dict;
    return field;
}

}  // namespace RepFields
}  // namespace TivProtoBroker
