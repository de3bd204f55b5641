#pragma once
// Keeps its object hidden while the load screen is up and shows it when the load screen hides.

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "sdk/api/services.h"

namespace TivProto {

class OnLoadResetActive : public tivra::Component, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    void OnLoadScreenHide() override { Owner().SetActive(true); }

protected:
    void OnStart() override { Owner().SetActive(false); }
};

}  // namespace TivProto
