/*
 * Turns the runtime's type names into readable ones and cuts them down to their last part.
 */
#include "framework/util/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace TivProto {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer releases it with std::free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ShortName(const std::string& fullName) {
    // The last name outside any template arguments.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < fullName.size(); ++i) {
        char c = fullName[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < fullName.size() && fullName[i + 1] == ':') {
            // Only a "::" outside angle brackets moves the start: "A::B<C::D>" gives "B<C::D>".
            start = i + 2;
            ++i;
        }
    }
    return fullName.substr(start);
}

}  // namespace TivProto
