#pragma once

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimePool {

class FeedbackController;
class MusicController;
class PoolWorld;

// The menu's and the results' loops and the table's layered music, under `parent`.
MusicController* BuildMusic(tivra::SceneObject& parent, PoolWorld& world, const char* bundle);
// The table's and the rules' sounds and vibrations, with the hall's ambience and the tray's roll, under `parent`.
FeedbackController* BuildFeedback(tivra::SceneObject& parent, PoolWorld& world);

}  // namespace Tivra3PrimePool
