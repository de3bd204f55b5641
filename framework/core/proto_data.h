#pragma once
// Data records found by text id: sounds, music, haptics and the games' own records. Libraries hold them; the
// scene root's ProtoDataManager looks them up, with overrides before libraries and earlier before later.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ordered_map.h"
#include "framework/core/proto_comp.h"
#include "framework/util/type_name.h"

namespace TivProto {

struct ProtoData {
    std::string id;
    virtual ~ProtoData() = default;
};
using ProtoDataPtr = std::shared_ptr<ProtoData>;

// An editor-side reference to an asset by its identifier.
struct NonAssetRef {
    std::string GUID;
};

class ProtoDataLibrary {
public:
    NonAssetRef OriginalLibrary;
    virtual ~ProtoDataLibrary() = default;
    virtual std::vector<ProtoDataPtr> GetProtoDatas() = 0;
    virtual void OnValidate() {}
};

struct MasterProtoDataLibrary {
    std::vector<std::shared_ptr<ProtoDataLibrary>> protoDataLibraries;
    std::vector<NonAssetRef> nonAssetRefLibraries;
    void OnValidate() {}
};

// The key of a record of type T.
template <typename T>
class ProtoDataRef {
public:
    virtual ~ProtoDataRef() = default;
    virtual std::string Id() const = 0;
    virtual bool HasValue() const = 0;
};

class ProtoDataManager : public ProtoComp {
public:
    std::shared_ptr<MasterProtoDataLibrary> masterProtoDataLibrary;

    // Built on first use. Throws std::logic_error without a master library or for a missing record.
    const tivra::OrderedMap<std::string, ProtoDataPtr>& ProtoDataDictionary();
    void ApplyDataOverrides(std::vector<ProtoDataPtr> dataOverrides);

    // The record of that id as a T; nullptr with a logged error when it is missing or of another type.
    template <typename T>
    std::shared_ptr<T> Data(const std::string& id) {
        const ProtoDataPtr* found = ProtoDataDictionary().get(id);
        if (!found || !*found) {
            tivra::Log::Error("failed to get generic data with id " + id);
            return nullptr;
        }
        auto typed = std::dynamic_pointer_cast<T>(*found);
        if (!typed) {
            tivra::Log::Error("expecting type " + FullTypeName<T>() + " got type " + FullTypeNameOf(**found) +
                              " for id " + id);
            return nullptr;
        }
        return typed;
    }

private:
    void Rebuild();
    std::optional<tivra::OrderedMap<std::string, ProtoDataPtr>> _protoDataDictionary;
    std::vector<ProtoDataPtr> _protoDataOverrides;
};

// ProtoDataRefExtensionMethods.Data: a key resolved through a data manager.
template <typename T>
std::shared_ptr<T> Data(const ProtoDataRef<T>& key, ProtoDataManager& manager) {
    return manager.Data<T>(key.Id());
}

// Editor markers; they carry no behaviour.
struct ProtoDataIdAttribute {};
struct ProtoDataRefIdAttribute {};
struct NonAssetRefAttribute {
    std::string Label;
};

struct HapticsData : ProtoData {};

struct HapticsKey : ProtoDataRef<HapticsData> {
    std::string id;
    HapticsKey() = default;
    explicit HapticsKey(std::string keyId) : id(std::move(keyId)) {}
    std::string Id() const override { return id; }
    bool HasValue() const override { return !id.empty(); }
    std::string ToString() const { return "Haptics[" + id + "]"; }
};

class HapticsLibrary : public ProtoDataLibrary {
public:
    std::vector<std::shared_ptr<HapticsData>> hapticsData;
    const std::vector<std::shared_ptr<HapticsData>>& HapticsDatas() const { return hapticsData; }
    std::vector<ProtoDataPtr> GetProtoDatas() override {
        return std::vector<ProtoDataPtr>(hapticsData.begin(), hapticsData.end());
    }
};

}  // namespace TivProto
