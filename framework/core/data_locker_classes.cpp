/*
 * Keeps a table from namespace to factory, which Register fills and Create looks up.
 */
#include "framework/core/data_locker_classes.h"

#include "engine/core/ordered_map.h"

namespace TivProto {

namespace {
tivra::OrderedMap<std::string, DataLockerClasses::Factory>& Classes() {
    // Built on first use, so registrations made during static initialization do not depend on file
    // order.
    static tivra::OrderedMap<std::string, DataLockerClasses::Factory> classes;
    return classes;
}
}  // namespace

void DataLockerClasses::Register(const std::string& nameSpace, Factory factory) {
    Classes()[nameSpace] = std::move(factory);
}

std::unique_ptr<DataLockerBase> DataLockerClasses::Create(const std::string& nameSpace) {
    const Factory* factory = Classes().get(nameSpace);
    // An empty std::function would throw when called, so it counts as unregistered.
    return factory && *factory ? (*factory)() : nullptr;
}

}  // namespace TivProto
