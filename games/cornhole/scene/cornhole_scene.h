#pragma once
// The scene of the cornhole game, and the quality asset its physics is tuned on (a world in centimetres).

#include <memory>

#include "engine/scene/scene.h"
#include "sdk/api/tivra3prime_quality_setting.h"

namespace Tivra3PrimeCornhole {

void BuildCornholeScene(tivra::Scene& scene);
std::shared_ptr<Tivra3PrimeAPI::Tivra3PrimeQualitySetting> MakeCornholeQualitySetting();

}  // namespace Tivra3PrimeCornhole
