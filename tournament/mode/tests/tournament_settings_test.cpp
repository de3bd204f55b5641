// The scene's settings: the disabled debug settings, the stored mute switch, and the shared camera.

#include "tournament/mode/tournament_settings.h"

#include <gtest/gtest.h>

#include "tournament/mode/tests/host_sdk.h"

namespace TivSuperTournament {
namespace {

// The setters take their values and drop them: after a bot count of 3, RemoteHost and Relative,
// the getters still answer 0, None and Absolute.
TEST(TournamentSettings, TheBuildsDebugSettingsKeepNothing) {
    auto debug = SuperTournamentDebugSettings::Create();
    debug->SetClientBotCount(3);
    debug->SetServerOverride(EServerOverride::RemoteHost);
    debug->SetBotMode(TivProtoBroker::EBotMode::Relative);
    EXPECT_EQ(debug->ClientBotCount(), 0);
    EXPECT_EQ(debug->ServerOverride(), EServerOverride::None);
    EXPECT_EQ(debug->BotMode(), TivProtoBroker::EBotMode::Absolute);
    EXPECT_FALSE(debug->QADebugMenu());
}

TEST(TournamentSettings, TheMuteSwitchLivesInThePlayersStorage) {
    Testing::HostSdk sdk;
    EXPECT_FALSE(SuperTournamentSettings::AreEmojisMuted(sdk.storage));
    SuperTournamentSettings::SetAreEmojisMuted(sdk.storage, true);
    // Reads the raw entry to pin the key's name and the stored 1, since a change to either would
    // lose a mute choice already saved.
    EXPECT_EQ(sdk.storage.GetInt("Survivor_EmojisMuted", 0, Tivra3PrimeAPI::StorageScope::None), 1);
    EXPECT_TRUE(SuperTournamentSettings::AreEmojisMuted(sdk.storage));
    SuperTournamentSettings::SetAreEmojisMuted(sdk.storage, false);
    EXPECT_FALSE(SuperTournamentSettings::AreEmojisMuted(sdk.storage));
}

TEST(TournamentSettings, TheCameraStaysActiveWhileAnyoneWantsIt) {
    ActivationSets sets;
    std::vector<bool> camera;
    // Records each switch in order, so the test can also count how often the callback ran.
    sets.SetCameraActive = [&](bool on) { camera.push_back(on); };
    STActivationContext client{"SuperTournamentClient"}, window{"errorWindow"};
    sets.PushCameraActivation(client);
    sets.PushCameraActivation(client);  // twice counts once
    sets.PushCameraActivation(window);
    sets.PopCameraActivation(client);
    EXPECT_TRUE(sets.CameraActive());
    // The client has already left, so this second pop must change nothing; the window alone holds
    // the camera until its own pop.
    sets.PopCameraActivation(client);
    sets.PopCameraActivation(window);
    EXPECT_FALSE(sets.CameraActive());
    // Three pushes and three pops give just two calls: one for the first holder in, one for the
    // last holder out.
    EXPECT_EQ(camera, (std::vector<bool>{true, false}));
    EXPECT_FALSE(window.IsCameraActive);
}

}  // namespace
}  // namespace TivSuperTournament
