#pragma once
// The family's shared sounds in the letter grid: the framework's sound manager over a small library of sounds that
// every game of the family makes (a dialog opening), found in the game's bundle. They play at the player's effects
// volume, as the game's own sounds do; the mixer's groups are left at their authored levels, since the game's own
// sounds already carry that volume.

#include <memory>
#include <string>
#include <string_view>

#include "framework/sound/sound_manager.h"

namespace Tivra3PrimeLexitileJumblex {

class SharedSounds : public TivProto::SoundManager {
public:
    struct Entry {
        std::string_view id;     // the shared key
        std::string_view sound;  // the bundle's sound
    };
    static constexpr Entry kSettingsOpen{"SoundSettingsMenuOpen", "ui_open"};

    // The bundle whose sounds the library plays.
    std::string bundle;
    // The library's records, their sounds filled in once the bundle is there.
    std::shared_ptr<TivProto::Sound2dLibrary> library = std::make_shared<TivProto::Sound2dLibrary>();

    // Every shared sound from then on plays at `volume` (0 to 1).
    void SetVolume(float volume);

    using SoundManager::OnAssetsReady;
    void OnAssetsReady(Tivra3PrimeAPI::Tivra3PrimeLocalStorage& settings) override;

protected:
    // The records are there from the start, without sounds, so that the data manager knows them whenever it first
    // looks; the sounds come with the bundle.
    void OnCreate() override;

private:
    float volume = 1;
};

}  // namespace Tivra3PrimeLexitileJumblex
