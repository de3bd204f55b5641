#pragma once
// Keys made of the bytes of values, for telling whether what something is drawn from has changed: two keys are equal
// only when every value written into them, in the same order, was.
#include <string>
#include <type_traits>

namespace tivra {

template <typename T>
void AppendKey(std::string& key, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>, "only plain values are written as their bytes");
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

inline void AppendKey(std::string& key, const std::string& text) {
    AppendKey(key, text.size());
    key += text;
}

}  // namespace tivra
