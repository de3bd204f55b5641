#pragma once
// Builds golf's scene: the world with its round, the course's views, the light and sky, the golf camera and the
// interface.

namespace tivra {
class Scene;
}

namespace Tivra3PrimeGolf {

inline constexpr const char* kGolfBundle = "golftivra3prime_scene";

void BuildGolfScene(tivra::Scene& scene);

}  // namespace Tivra3PrimeGolf
