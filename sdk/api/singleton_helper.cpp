/*
 * Draws a random number on the first call and returns that same text ever after.
 */
#include "sdk/api/singleton_helper.h"

#include "engine/core/clock.h"

namespace Tivra3PrimeAPI {

const std::string& SingletonHelper::SelfAssignablePrefix() {
    static const std::string prefix = std::to_string(tivra::UnseededRandom::Range(10000, 100000000));
    return prefix;
}

}  // namespace Tivra3PrimeAPI
