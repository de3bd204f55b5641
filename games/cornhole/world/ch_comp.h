#pragma once
// The base of cornhole's own components: on creation it finds the cornhole root among its parents, and says so in
// the log when there is none, keeping on without it.

#include "framework/core/proto_comp.h"

namespace Tivra3PrimeCornhole {

class CHWorld;

class CHComp : public TivProto::ProtoComp {
public:
    void Init() override;
    // The cornhole root this component stands under, or nullptr.
    CHWorld* WorldOrNull() const;
};

}  // namespace Tivra3PrimeCornhole
