/*
 * Turns a look frame into a quaternion, its axes taken as matrix columns.
 */
#include "games/golf/course/golf_vector.h"

#include <glm/gtc/quaternion.hpp>

namespace Tivra3PrimeGolf {

tivra::Quat LookFrame::ToQuat() const {
    glm::mat3 basis(first, second, third);
    return glm::quat_cast(basis);
}

}  // namespace Tivra3PrimeGolf
