#pragma once
// Pool's quality asset: what the table was tuned on. The loader applies it before the scene loads, so it holds
// the physics world's own defaults (a low bounce threshold, ten solver passes, fast spin) rather than the asset's,
// and the game's stepping: the world is advanced by the table alone.

#include <memory>

namespace Tivra3PrimeAPI {
class Tivra3PrimeQualitySetting;
}

namespace Tivra3PrimePool {

std::shared_ptr<Tivra3PrimeAPI::Tivra3PrimeQualitySetting> MakePoolQualitySetting();

}  // namespace Tivra3PrimePool
