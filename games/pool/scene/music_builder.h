#pragma once

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimePool {

class MusicController;
class PoolWorld;

// The menu's and the results' loops and the table's layered music, under `parent`.
MusicController* BuildMusic(tivra::SceneObject& parent, PoolWorld& world, const char* bundle);

}  // namespace Tivra3PrimePool
