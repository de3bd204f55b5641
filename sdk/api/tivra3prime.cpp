/*
 * Keeps the current SDK object in one function-local static; callers get their own share, so
 * replacing it doesn't destroy an object still in use.
 */
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeAPI {
namespace {

std::shared_ptr<Tivra3Prime>& Slot() {
    static std::shared_ptr<Tivra3Prime> instance;
    return instance;
}

}  // namespace

std::shared_ptr<Tivra3Prime> Tivra3Prime::Instance() {
    return Slot();
}

void Tivra3Prime::SetInstance(std::shared_ptr<Tivra3Prime> instance) {
    Slot() = std::move(instance);
}

bool Tivra3Prime::InstanceExists() {
    return Slot() != nullptr;
}

}  // namespace Tivra3PrimeAPI
