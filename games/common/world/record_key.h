#pragma once
// The record key a configuration field is bound to, for the errors that name it: its start binding's, else its
// join binding's, else the field's listed name; empty for a field the record does not list. The key is written
// once, in the record's ListFields().

#include <string>

#include "framework/core/data_locker_base.h"

namespace Tivra3PrimeCommon {

std::string RecordKeyOf(const TivProto::DataLockerBase& record, const void* field);

}  // namespace Tivra3PrimeCommon
