#pragma once
// Type names for messages: the full name with its namespaces ("TivProto::Sound2d") and the short one
// ("Sound2d"), as the framework names created objects and reports wrong record types.

#include <string>
#include <typeinfo>

namespace TivProto {

std::string DemangledName(const std::type_info& type);
std::string ShortName(const std::string& fullName);

template <typename T>
std::string FullTypeName() {
    return DemangledName(typeid(T));
}
template <typename T>
std::string ShortTypeName() {
    return ShortName(DemangledName(typeid(T)));
}
// Of the object's dynamic type.
template <typename T>
std::string FullTypeNameOf(const T& object) {
    return DemangledName(typeid(object));
}

}  // namespace TivProto
