#pragma once
// The music at the table: layers of one loop, an intensity for each stage of the game. The balls lying in the
// return tray pick the stage; a new stage fades its layers in at the sample where the old ones play, so the beat
// never skips, while the old ones fade out. The music only ever rises during a game.
//
//     music->intensities = {{"Calm", 0, 1, {{"game_1", 0.8f}}}, {"Groove", 2, 1, {{"game_2"}}}};
//     music->PlayMusic();                    // the lowest stage
//     music->OnBallsInPipeChanged({1, 3});   // two of one group down: "Groove"
//     music->StopMusic(false);               // the end of play: a short fade

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class AudioSource;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimePool {

class AdaptiveMusic : public tivra::Component {
public:
    struct Track {
        std::string Key;  // a music loop of the bundle
        float Volume = 1;
        float SpatialBlend = 1;  // 0 flat, 1 heard from where it is emitted
        float StereoPan = 0;
    };
    struct Intensity {
        std::string Name;
        int MinBallsSunk = 0;
        float Pitch = 1;
        std::vector<Track> Tracks;
    };

    std::string bundle;
    float fadeInTime = 1;
    float fadeOutTime = 1;
    float gameEndFadeOutTime = 0.3f;
    // Where the layers are emitted: the hall's speakers. Track i plays at position i, or at the first one.
    std::vector<tivra::Vec3> spawnPositions;
    std::vector<Intensity> intensities;
    // The ids of the balls in the return tray, asked once a frame while the music plays; unset, only
    // OnBallsInPipeChanged moves it.
    std::function<std::vector<int>()> ballsInPipe;
    // Stops whatever other music plays (the menu's) as the layers start.
    std::function<void()> stopOtherMusic;

    void PlayMusic();
    void StopMusic(bool instantly);
    void SetIntensity(const Intensity& intensity);
    void OnBallsInPipeChanged(const std::vector<int>& balls);

    bool IsPlaying() const { return listening; }
    // The stage playing now, or null.
    const Intensity* CurrentIntensity() const { return current >= 0 ? &intensities[size_t(current)] : nullptr; }
    // The sources of the layers that play or fade, the stage's own first; for tests and the mixer's meter.
    std::vector<tivra::AudioSource*> PlayingSources() const;
    // Layers sounding or fading, those leaving included.
    int LayerCount() const { return int(layers.size()); }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // One layer and the fade it runs. A layer that fades out to leave is removed when its fade ends.
    struct Layer {
        tivra::Ref<tivra::SceneObject> object;
        tivra::Ref<tivra::AudioSource> source;
        float from = 0, to = 0, elapsed = 0, duration = 0;
        bool fading = false;
        bool leaving = false;
    };
    static void Fade(Layer& layer, float to, float seconds);
    void FadeOutAll(float seconds);
    int IndexOf(const Intensity& intensity) const;

    std::vector<Layer> layers;
    int current = -1;
    bool listening = false;
    std::vector<int> lastPipe;
};

}  // namespace Tivra3PrimePool
