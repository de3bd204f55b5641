#pragma once
// The menu's hero artwork: one of the authored pictures, picked at random (the engine's generator, never the
// game's), which plays the boot sound as it appears, starts the menu music after it, and leaves when play starts.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/common/appkit/audio_manager.h"

namespace Tivra3PrimeAppKit {
class AssetLoader;
struct Asset;
}  // namespace Tivra3PrimeAppKit

namespace Tivra3PrimeSlotsDice {

class SystemManager;

class MainMenuHero : public tivra::Component {
public:
    std::string m_gameBootSFX = "GameStart";
    Tivra3PrimeAppKit::AudioHandle m_gameBootHandle;
    float m_bootMusicDelay = 3;
    tivra::Ref<SystemManager> root;

    // The "Exit" trigger: it rises and fades away.
    void Exit();
    bool Exiting() const { return exitAge >= 0; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float age = 0;
    float exitAge = -1;
};

// The hero artworks by the names the menu lists them under, as templates for the asset loader.
std::vector<Tivra3PrimeAppKit::Asset> HeroArtAssets();
// The index of the artwork to show among `count` names: the last is never picked when there are two or more.
int PickHeroArt(int count);
// Builds the picked artwork under `heroRoot`; null when the names are empty or the asset isn't a template.
MainMenuHero* ShowHeroArt(const Tivra3PrimeAppKit::AssetLoader& loader, const std::vector<std::string>& names,
                          tivra::SceneObject* heroRoot, SystemManager* root);

}  // namespace Tivra3PrimeSlotsDice
