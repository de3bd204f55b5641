/*
 * Keeps a vector twice: as three protected doubles, which the normal reads narrow to floats, and
 * as a plain copy, which the Unsafe text uses. The constructor fills both.
 */
#include "games/hiddenobject/rules/data_locker_vector3.h"

#include "engine/core/format.h"

namespace Tivra3PrimeHiddenObject {

using TivProto::DataLockerDouble;

DataLockerVector3::DataLockerVector3(glm::vec3 defaultValue) {
    WriteProtected(defaultValue);
    unprotected = defaultValue;
}

glm::vec3 DataLockerVector3::ReadProtected() const {
    // Until the first write has created all three holders, a read falls back to the plain copy.
    if (!x || !y || !z) {
        return unprotected;
    }
    return {float(x->Get()), float(y->Get()), float(z->Get())};
}

void DataLockerVector3::WriteProtected(const glm::vec3& value) {
    if (x && y && z) {
        x->Set(value.x);
        y->Set(value.y);
        z->Set(value.z);
        return;
    }
    // Reached on the first write only; later writes reuse these holders through the branch above.
    x = std::make_unique<DataLockerDouble>(value.x);
    y = std::make_unique<DataLockerDouble>(value.y);
    z = std::make_unique<DataLockerDouble>(value.z);
}

namespace {

std::string Text(glm::vec3 v, const std::string& format) {
    auto n = [&](float c) { return tivra::FormatArg(double(c)).Apply(format); };
    return "(" + n(v.x) + ", " + n(v.y) + ", " + n(v.z) + ")";
}

}  // namespace

std::string DataLockerVector3::ToString(const std::string& format) const {
    return Text(ReadProtected(), format);
}

std::string DataLockerVector3::UnsafeString(const std::string& format) const {
    return Text(unprotected, format);
}

}  // namespace Tivra3PrimeHiddenObject
