#pragma once

// Builders for the rows of record field tables. Included by the records' .cpp files only.

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "tournament/protocol/field.h"
#include "tournament/protocol/rep_containers.h"
#include "tournament/protocol/rep_data.h"

namespace TivProtoBroker {
namespace RepFields {

template <auto Member,
          FieldKind Kind = FieldCodec::DefaultKind<typename FieldCodec::MemberTraits<decltype(Member)>::Type>()>
constexpr RepField Var(const char* name, std::int32_t key) {
    return {name, key, Kind, &ValueOpsFor<BaseRepData, Member, Kind>::ops};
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

template <auto Member, bool Signed>
constexpr RepField List(const char* name, std::int32_t key) {
    RepField field{name, key, FieldKind::List};
    field.list = &ListOpsFor<Member, Signed>::ops;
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
    using Child =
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
                auto child = std::make_shared<Child>(key, r.Context);
                BaseRepData* raw = child.get();
                Map(r)[key] = std::move(child);
                return raw;
            },
            [](BaseRepData& r, std::int32_t key) -> std::unique_ptr<BaseRepData> {
                return std::make_unique<Child>(key, r.Context);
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

inline constexpr RepField KeySet(const char* name, std::int32_t key, const DictOps* dict) {
    RepField field{name, key, FieldKind::KeySet};
    field.dict = dict;
    return field;
}

inline constexpr RepField Dictionary(const char* name, std::int32_t key, const DictOps* dict) {
    RepField field{name, key, FieldKind::Dictionary};
    field.dict = dict;
    return field;
}

}  // namespace RepFields
}  // namespace TivProtoBroker
