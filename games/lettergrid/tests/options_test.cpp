#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "framework/sound/sound_pool_objects.h"
#include "games/common/ui/settings_screen.h"
#include "games/lettergrid/tests/host_fixture.h"
#include "games/lettergrid/ui/decor.h"
#include "games/lettergrid/ui/options_window.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLexitileJumblex::Testing {
namespace {

// The settings dialog over a launched game, with the game's sounds and the player's stored settings.
struct OptionsTest : ::testing::Test {
    Player player;
    OptionsWindow* options = nullptr;
    SoundManager* sounds = nullptr;

    void SetUp() override {
        Register();
        ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 7}})));
        player.Step(60);
        options = Find<OptionsWindow>();
        sounds = Find<SoundManager>();
        ASSERT_TRUE(options && sounds && options->_sound && options->_soundToggle);
        player.Step(600);  // the start screen's sounds are over
    }
    static Tivra3PrimeAPI::Tivra3PrimeLocalStorage& Storage() {
        return Tivra3PrimeAPI::Tivra3Prime::Instance()->GetLocalStorage();
    }
    // The effects volume as stored in an earlier session, applied as a launch applies it.
    void StoreSoundVolume(float volume) {
        Storage().SetFloat(SoundManager::soundPref, volume);
        sounds->OnAssetsReady();
    }
    // How many overlapping effects start over the next frames, stepped one at a time.
    int OverlaysStartedOver(int frames) {
        int started = 0;
        for (int frame = 0, before = sounds->OverlaysPlaying(); frame < frames; ++frame) {
            player.Step(1);
            const int now = sounds->OverlaysPlaying();
            started += std::max(0, now - before);
            before = now;
        }
        return started;
    }
    // The family's shared one-shots playing now, with the volume each plays at.
    std::vector<float> SharedPlaying() const {
        std::vector<float> volumes;
        for (TivProto::Sound2dOneShot* shot :
             Find<SharedSounds>()->Owner().GetScene()->FindComponents<TivProto::Sound2dOneShot>(true)) {
            if (tivra::AudioSource* source = shot->audioSource.TryGet(); source && source->IsPlaying()) {
                volumes.push_back(source->Volume());
            }
        }
        return volumes;
    }
};

// An effects volume stored at 0 keeps the game silent with the dialog open; its switch brings the volume back to
// full, stored, without the sample; a moved slider plays the sample once at its new volume.
TEST_F(OptionsTest, TheEffectsSwitchAndSliderKeepTheStoredVolume) {
    StoreSoundVolume(0);
    options->Show();
    player.Step(30);
    EXPECT_FALSE(options->_soundToggle->IsOn());
    EXPECT_EQ(options->_sound->Value(), 0);
    sounds->PlaySound("Tile");
    EXPECT_EQ(sounds->SoundAudioSource(), nullptr) << "an effect plays with the effects off";

    options->_soundToggle->SetIsOn(true);
    EXPECT_EQ(OverlaysStartedOver(30), 0) << "the switch plays no sample";
    EXPECT_EQ(options->_sound->Value(), 1);
    EXPECT_EQ(Storage().GetFloat(SoundManager::soundPref, -1), 1);

    options->_sound->SetValue(0.5f);
    EXPECT_EQ(Storage().GetFloat(SoundManager::soundPref, -1), 0.5f);
    EXPECT_EQ(OverlaysStartedOver(13), 1) << "the sample within 0.2 s";
    EXPECT_EQ(sounds->LastSound(), "Select");
    EXPECT_EQ(OverlaysStartedOver(240), 0) << "a still slider plays nothing more";
    sounds->PlaySound("Tile");
    ASSERT_NE(sounds->SoundAudioSource(), nullptr);
    EXPECT_FLOAT_EQ(sounds->SoundAudioSource()->Volume(), 0.5f);
}

// The dialog opens with the family's sound, at the effects volume, each time it is shown; a component told not to
// play as shown plays only when asked.
TEST_F(OptionsTest, TheDialogOpensWithTheFamilysSharedSound) {
    StoreSoundVolume(0.4f);
    ASSERT_TRUE(SharedPlaying().empty());
    options->Show();
    player.Step(2);
    std::vector<float> playing = SharedPlaying();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_FLOAT_EQ(playing[0], 0.4f);
    options->Hide();
    player.Step(120);
    ASSERT_TRUE(SharedPlaying().empty());
    options->Show();
    player.Step(2);
    EXPECT_EQ(SharedPlaying().size(), 1u) << "shown again";
    options->Hide();
    player.Step(120);

    auto* shown = options->settingsScreen->Owner().GetComponent<PlaySoundWhenShown>();
    ASSERT_TRUE(shown);
    shown->playWhenShown = false;
    options->Show();
    player.Step(2);
    EXPECT_TRUE(SharedPlaying().empty());
    shown->PlayAttachedSound();
    player.Step(1);
    EXPECT_EQ(SharedPlaying().size(), 1u);
}

}  // namespace
}  // namespace Tivra3PrimeLexitileJumblex::Testing
