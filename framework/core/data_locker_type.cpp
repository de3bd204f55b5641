/*
 * Gives each single value a numbered slot and moves it in and out of the SDK's store. Create takes
 * the next slot from one shared counter and then sets the default, while ReadProtected and
 * WriteProtected do the typed store calls. The arrays draw on the same counter, so slots are
 * unique across both until it is reset.
 */
#include "framework/core/data_locker_type.h"

#include <stdexcept>

#include "engine/core/format.h"
#include "sdk/api/services.h"
#include "sdk/api/tivra3prime.h"

namespace TivProto {

namespace {
// Plain static: everything runs on the main thread.
int32_t nextSlot = 0;

Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& RequireStore() {
    auto* store = datalocker::Store();
    if (!store) {
        throw std::logic_error("DataLocker value used while no SDK instance exists");
    }
    return *store;
}
}  // namespace

int32_t DataLockerSlotCounter::Next() {
    int32_t slot = nextSlot;
    // Adds in unsigned arithmetic because signed overflow is undefined: after 2147483647 the
    // counter goes on at -2147483648.
    nextSlot = int32_t(uint32_t(nextSlot) + 1u);
    return slot;
}
// Numbering starts at 0 again, so values created earlier would share slots with new ones if they
// were still in use.
void DataLockerSlotCounter::Reset() {
    nextSlot = 0;
}
int32_t DataLockerSlotCounter::Peek() {
    return nextSlot;
}

namespace datalocker {
bool InstanceExists() {
    return Tivra3PrimeAPI::Tivra3Prime::InstanceExists();
}
// The pointer belongs to the SDK instance, and the local reference to it ends on return. Fetch it
// for each use, as RequireStore does, rather than keeping it.
Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* Store() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk ? &sdk->GetSafeDataLocker() : nullptr;
}
}  // namespace datalocker

// Without an SDK instance this does nothing: no slot is taken and the default is not set. The slot
// is taken before Set because WriteProtected stores under it.
void DataLockerInt::Create(int32_t defaultValue) {
    if (!datalocker::InstanceExists()) {
        return;
    }
    slot = DataLockerSlotCounter::Next();
    Set(defaultValue);
}
int32_t DataLockerInt::ReadProtected() const {
    return RequireStore().GetInt(slot, 0);
}
void DataLockerInt::WriteProtected(const int32_t& value) {
    RequireStore().SetInt(slot, value);
}

void DataLockerBool::Create(bool defaultValue) {
    if (!datalocker::InstanceExists()) {
        return;
    }
    slot = DataLockerSlotCounter::Next();
    Set(defaultValue);
}
bool DataLockerBool::ReadProtected() const {
    // Booleans are kept as the integers 1 and 0; anything other than 1 reads as false.
    return RequireStore().GetInt(slot, 0) == 1;
}
void DataLockerBool::WriteProtected(const bool& value) {
    RequireStore().SetInt(slot, value ? 1 : 0);
}

void DataLockerDouble::Create(double defaultValue) {
    if (!datalocker::InstanceExists()) {
        return;
    }
    slot = DataLockerSlotCounter::Next();
    Set(defaultValue);
}
double DataLockerDouble::ReadProtected() const {
    return RequireStore().GetDouble(slot, 0.0);
}
void DataLockerDouble::WriteProtected(const double& value) {
    RequireStore().SetDouble(slot, value);
}
std::string DataLockerDouble::ToString() const {
    return tivra::ShortestDouble(Get());
}
// Formats the plain copy without a store call, so it also works when no SDK instance exists.
std::string DataLockerDouble::UnsafeString() const {
    return tivra::ShortestDouble(unprotected);
}
std::string DataLockerDouble::ToString(const std::string& format) const {
    return tivra::FormatArg(Get()).Apply(format);
}
std::string DataLockerDouble::UnsafeString(const std::string& format) const {
    return tivra::FormatArg(unprotected).Apply(format);
}

void DataLockerString::Create(std::string defaultValue) {
    if (!datalocker::InstanceExists()) {
        return;
    }
    slot = DataLockerSlotCounter::Next();
    Set(std::move(defaultValue));
}
std::string DataLockerString::ReadProtected() const {
    return RequireStore().GetString(slot, "");
}
void DataLockerString::WriteProtected(const std::string& value) {
    RequireStore().SetString(slot, value);
}

}  // namespace TivProto
