#pragma once
// Markers for the scene builders and tools: which component fills a field, which reference may stay empty,
// which integer is a sorting layer. They carry no behaviour at run time.

#include <typeinfo>

namespace TivProto {

struct PrepopulateComponent {};
struct PrepopulateComponentInChildren {};
struct PrepopulateComponentsInChildren {
    const std::type_info* optionalInterfaceType = nullptr;
    PrepopulateComponentsInChildren() = default;
    explicit PrepopulateComponentsInChildren(const std::type_info& type) : optionalInterfaceType(&type) {}
};
struct PrepopulateComponentInParent {};
struct OptionalObjectField {
    bool optionalForTemplatesOnly = false;
    OptionalObjectField() = default;
    explicit OptionalObjectField(bool templatesOnly) : optionalForTemplatesOnly(templatesOnly) {}
};
struct SortingLayerAttribute {};

// Editor attributes of the debug tools.
enum class HelpBoxMessageType { None = 0, Info = 1, Warning = 2, Error = 3 };
struct HelpBoxAttribute {
    const char* text = "";
    HelpBoxMessageType messageType = HelpBoxMessageType::None;
};
struct ReadOnlyAttribute {};
struct SearchableEnumAttribute {};
struct SearchableSound2dKey {};
struct ProtoAssetAttribute {};

}  // namespace TivProto
