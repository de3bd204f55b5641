#pragma once
// The tournament scene's runtime settings: the debug server endpoint, whether emojis are allowed and the player's
// mute switch, the debug settings (always the disabled kind in a build), and the sharing of the scene's camera,
// input and audio between the tournament's screens and a round's game.

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "sdk/api/services.h"
#include "tournament/protocol/tournament_types.h"

namespace TivSuperTournament {

enum class EServerOverride { None = 0, LocalHost = 1, RemoteHost = 2 };

// The debug and bot settings. The build makes only the disabled kind, whose setters keep nothing, so the endpoint
// always comes from the backend and no client bots run.
class SuperTournamentDebugSettings {
public:
    virtual ~SuperTournamentDebugSettings() = default;
    virtual bool QADebugMenu() const = 0;
    virtual void SetQADebugMenu(bool) = 0;
    virtual EServerOverride ServerOverride() const = 0;
    virtual void SetServerOverride(EServerOverride) = 0;
    virtual int ClientBotCount() const = 0;
    virtual void SetClientBotCount(int) = 0;
    virtual TivProtoBroker::EBotMode BotMode() const = 0;
    virtual void SetBotMode(TivProtoBroker::EBotMode) = 0;
    static std::unique_ptr<SuperTournamentDebugSettings> Create();
};

class SuperTournamentDebugSettingsDisabled : public SuperTournamentDebugSettings {
public:
    bool QADebugMenu() const override { return false; }
    void SetQADebugMenu(bool) override {}
    EServerOverride ServerOverride() const override { return EServerOverride::None; }
    void SetServerOverride(EServerOverride) override {}
    int ClientBotCount() const override { return 0; }
    void SetClientBotCount(int) override {}
    TivProtoBroker::EBotMode BotMode() const override { return TivProtoBroker::EBotMode::Absolute; }
    void SetBotMode(TivProtoBroker::EBotMode) override {}
};

class SuperTournamentSettings {
public:
    static constexpr const char* kAreEmojisMuted = "Survivor_EmojisMuted";

    std::string OverrideRemoteHostAddress;
    std::uint16_t OverrideRemoteHostPort = 0;
    int OverrideMaxPlayers = -1;
    float OverrideOpenDuration = -1;
    bool OverrideManualRoundStart = false;
    bool AreEmojisEnabled = false;
    std::unique_ptr<SuperTournamentDebugSettings> Debug = SuperTournamentDebugSettings::Create();

    // Kept in the SDK's per-game storage: 1 is muted.
    static bool AreEmojisMuted(Tivra3PrimeAPI::Tivra3PrimeLocalStorage& storage);
    static void SetAreEmojisMuted(Tivra3PrimeAPI::Tivra3PrimeLocalStorage& storage, bool muted);
};

// Who wants the scene's camera, event system and audio listener; each is active exactly while someone does.
struct STActivationContext {
    std::string Name;
    bool IsCameraActive = false;
    bool IsEventSystemActive = false;
    bool IsAudioActive = false;
};

class ActivationSets {
public:
    // Called with the new activity of the camera, the event system and the audio listener when one changes.
    std::function<void(bool)> SetCameraActive, SetEventSystemActive, SetAudioActive;

    void PushCameraActivation(STActivationContext& c) { Push(c, c.IsCameraActive, camera, SetCameraActive); }
    void PopCameraActivation(STActivationContext& c) { Pop(c, c.IsCameraActive, camera, SetCameraActive); }
    void PushEventSystemActivation(STActivationContext& c) {
        Push(c, c.IsEventSystemActive, events, SetEventSystemActive);
    }
    void PopEventSystemActivation(STActivationContext& c) {
        Pop(c, c.IsEventSystemActive, events, SetEventSystemActive);
    }
    void PushAudioActivation(STActivationContext& c) { Push(c, c.IsAudioActive, audio, SetAudioActive); }
    void PopAudioActivation(STActivationContext& c) { Pop(c, c.IsAudioActive, audio, SetAudioActive); }
    bool CameraActive() const { return !camera.empty(); }
    bool EventSystemActive() const { return !events.empty(); }
    bool AudioActive() const { return !audio.empty(); }

private:
    using Set = std::set<const STActivationContext*>;
    static void Push(STActivationContext& c, bool& flag, Set& set, const std::function<void(bool)>& apply);
    static void Pop(STActivationContext& c, bool& flag, Set& set, const std::function<void(bool)>& apply);
    Set camera, events, audio;
};

}  // namespace TivSuperTournament
