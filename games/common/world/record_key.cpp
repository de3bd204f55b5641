/*
 * Looks a field up by address, so `field` must point into this same record, not into a copy of it.
 */
#include "games/common/world/record_key.h"

#include <variant>

namespace Tivra3PrimeCommon {

std::string RecordKeyOf(const TivProto::DataLockerBase& record, const void* field) {
    // Listing the fields changes nothing in the record.
    for (const TivProto::DataLockerField& f : const_cast<TivProto::DataLockerBase&>(record).DescribeFields()) {
        // The variant holds pointers of differing types, compared as plain addresses.
        if (std::visit([field](auto* p) { return static_cast<const void*>(p) == field; }, f.field)) {
            return f.start ? f.start->Key() : f.join ? f.join->Key() : f.name;
        }
    }
    return "";
}

}  // namespace Tivra3PrimeCommon
