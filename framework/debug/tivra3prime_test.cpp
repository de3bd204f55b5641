/*
 * Gives the test SDK object its value store: a fresh in-memory stub, or a locker the caller passes
 * in.
 */
#include "framework/debug/tivra3prime_test.h"

#include "framework/debug/tivra3prime_safe_data_locker_stub.h"

namespace TivProto {

Tivra3PrimeTest::Tivra3PrimeTest() : _safeDataLocker(std::make_shared<Tivra3PrimeSafeDataLockerStub>()) {}

Tivra3PrimeTest::Tivra3PrimeTest(std::shared_ptr<Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker> locker)
    : _safeDataLocker(std::move(locker)) {}

}  // namespace TivProto
