#pragma once
// The bases of cornhole's own components: a scene component finds the cornhole root among its parents on creation,
// and says so in the log when there is none, keeping on without it; a pooled one (a bag) knows the root through the
// pools manager that made it.

#include "framework/core/proto_comp.h"
#include "framework/pools/pool_object.h"

namespace Tivra3PrimeCornhole {

class CHWorld;

class CHComp : public TivProto::ProtoComp {
public:
    void Init() override;
    // The cornhole root this component stands under, or nullptr.
    CHWorld* WorldOrNull() const;
};

class CHCompPooled : public TivProto::PoolObject {
public:
    // The world of the pools manager this instance belongs to when that world is cornhole's; nullptr otherwise (and
    // before a pool has taken it).
    CHWorld* World() const;
    // Run on creation and on validation; empty here.
    virtual void OnValidate() { Init(); }
    virtual void Init() {}

protected:
    void OnCreate() override {
        PoolObject::OnCreate();
        Init();
    }
};

}  // namespace Tivra3PrimeCornhole
