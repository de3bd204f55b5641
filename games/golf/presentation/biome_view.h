#pragma once
// The biome the hole is played in, as drawn and heard: the scenery round the course, the sky, light and fog, the
// water's colour and an ambient loop while shots are taken. It switches only when a hole of another biome loads,
// and tells the objects that look different in the tropics (the flag's cloth, the golfer's cap) to change.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/render3d/light.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/component.h"
#include "games/common/systems/event_channel.h"
#include "games/golf/course/biome_tuning.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

class BiomeMgr : public tivra::Component {
public:
    tivra::Ref<GWorld> world;
    tivra::Ref<tivra::Environment> environment;
    tivra::Ref<tivra::SceneObject> water;
    std::string bundle;

    // The round's hub, where a loaded biome is told (`biomeChanged`); its own until the scene gives it the
    // world's.
    std::shared_ptr<GameDelegates> hub = std::make_shared<GameDelegates>();

    void Attach(GameController& controller);
    // Switches to the biome: its scenery, sky, light, fog and water; nothing when it is the current one.
    void LoadBiome(BiomeTuning::EType biome);
    void UpdateAudio();
    // Reads every biome's ambient loop, so that the frame a hole first sounds in reads none.
    void ReadAmbienceAhead() const;
    void SetAmbientAudioEnabled(bool enabled);
    BiomeTuning::EType CurrentBiome() const { return currentBiome; }
    tivra::SceneObject* CurrentEnvironment() const { return currentEnvironment.TryGet(); }
    const std::string& AmbientAudioKey() const { return ambientAudioKey; }

protected:
    void OnCreate() override;

private:
    BiomeTuning::EType currentBiome = BiomeTuning::EType::_INVALID;
    tivra::Ref<tivra::SceneObject> currentEnvironment;
    bool isAmbientAudioEnabled = false;
    std::string ambientAudioKey;
    tivra::Ref<tivra::AudioSource> ambientAudioEmitter;
};

// Gives the renderers below an object their tropical materials in the tropical biome and their own elsewhere.
class BiomeMaterialRemapper : public tivra::Component {
public:
    struct MaterialRemap {
        tivra::LitMaterialPtr from, to;
    };
    std::vector<MaterialRemap> tropicalMaterialRemaps;

    // Takes the renderers below and their materials as authored, and follows the manager from now on.
    void Bind(BiomeMgr& manager);
    void OnBiomeChanged(const BiomeTuning& biome);

private:
    std::vector<tivra::Ref<tivra::MeshRenderer>> renderers;
    std::vector<tivra::LitMaterialPtr> rendererMaterials;
};

// Whether the biome's ambient loop plays in the state: from a shot's intro to a ball's drop.
bool PlaysAmbientAudio(EState state);
// The scenery of a biome round the course: distant hills and pines, or the sea with islands and palms.
tivra::SceneObject* BuildEnvironment(tivra::SceneObject& parent, const BiomeTuning& biome);

}  // namespace Tivra3PrimeGolf
