#pragma once
// A protected 3-component vector: its components live as three protected doubles in the SDK's value store, read back
// narrowed to floats, beside a plain copy of the vector. The camera's pan is kept in one.

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "framework/core/data_locker_type.h"

namespace Tivra3PrimeHiddenObject {

class DataLockerVector3 final : public TivProto::DataLockerType<glm::vec3> {
public:
    DataLockerVector3() : DataLockerVector3(glm::vec3(0)) {}
    explicit DataLockerVector3(glm::vec3 defaultValue);

    // "(x, y, z)", each component by the number format ("0.00", "N1" and the like).
    std::string ToString(const std::string& format) const;
    std::string UnsafeString(const std::string& format) const;
    std::string ToString() const override { return ToString("0.00"); }
    std::string UnsafeString() const override { return UnsafeString("0.00"); }

protected:
    glm::vec3 ReadProtected() const override;
    void WriteProtected(const glm::vec3& value) override;

private:
    std::unique_ptr<TivProto::DataLockerDouble> x, y, z;
};

}  // namespace Tivra3PrimeHiddenObject
