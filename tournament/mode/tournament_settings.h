#pragma once
// The tournament scene's runtime settings: the debug server endpoint, whether emojis are allowed and the player's
// mute switch, the debug settings (always the disabled kind in a build), and the sharing of the scene's camera,
// input and audio between the tournament's screens and a round's game.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sdk/api/services.h"
#include "tournament/protocol/tournament_types.h"

namespace TivSuperTournament {

enum class EServerOverride { None = 0, LocalHost = 1, RemoteHost = 2 };

// The debug and bot settings. A build makes the disabled kind, whose setters keep nothing, so the endpoint always
// comes from the backend and no client bots run; under the `tournament.debugTools` setting it makes the kept kind,
// which the test console edits before the client connects.
class SuperTournamentDebugSettings {
public:
    static constexpr const char* kSetting = "tournament.debugTools";

    virtual ~SuperTournamentDebugSettings() = default;
    virtual bool QADebugMenu() const = 0;
    virtual void SetQADebugMenu(bool) = 0;
    virtual EServerOverride ServerOverride() const = 0;
    virtual void SetServerOverride(EServerOverride) = 0;
    virtual int ClientBotCount() const = 0;
    virtual void SetClientBotCount(int) = 0;
    virtual TivProtoBroker::EBotMode BotMode() const = 0;
    virtual void SetBotMode(TivProtoBroker::EBotMode) = 0;
    virtual int BotCount() const = 0;
    virtual void SetBotCount(int) = 0;
    virtual int BotJoinTime() const = 0;
    virtual void SetBotJoinTime(int) = 0;
    virtual int BotScoreUpdateCount() const = 0;
    virtual void SetBotScoreUpdateCount(int) = 0;
    virtual int BotEmojiCount() const = 0;
    virtual void SetBotEmojiCount(int) = 0;
    virtual int BotScoreMin() const = 0;
    virtual void SetBotScoreMin(int) = 0;
    virtual int BotScoreMax() const = 0;
    virtual void SetBotScoreMax(int) = 0;
    virtual int BotScoreTimeMin() const = 0;
    virtual void SetBotScoreTimeMin(int) = 0;
    virtual int BotScoreTimeMax() const = 0;
    virtual void SetBotScoreTimeMax(int) = 0;
    virtual int BotDisconnectFirstPercent() const = 0;
    virtual void SetBotDisconnectFirstPercent(int) = 0;
    virtual int BotDisconnectLaterPercent() const = 0;
    virtual void SetBotDisconnectLaterPercent(int) = 0;
    virtual bool BotPlayNow() const = 0;
    virtual void SetBotPlayNow(bool) = 0;
    virtual float BotRelativeCenter() const = 0;
    virtual void SetBotRelativeCenter(float) = 0;
    virtual bool GhostRecord() const = 0;
    virtual void SetGhostRecord(bool) = 0;
    virtual bool GhostPlay() const = 0;
    virtual void SetGhostPlay(bool) = 0;
    // Whether this is the kept kind (the test console stays, and the join carries the bot settings).
    virtual bool Kept() const = 0;

    // The kept kind under the setting, else the disabled one.
    static std::unique_ptr<SuperTournamentDebugSettings> Create();
    static std::unique_ptr<SuperTournamentDebugSettings> Create(bool kept);
    // Whether the debug tools are on for this run (`tournament.debugTools`, flat or as {"tournament": {...}}).
    static bool ToolsEnabled();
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
    int BotCount() const override { return 0; }
    void SetBotCount(int) override {}
    int BotJoinTime() const override { return 0; }
    void SetBotJoinTime(int) override {}
    int BotScoreUpdateCount() const override { return 0; }
    void SetBotScoreUpdateCount(int) override {}
    int BotEmojiCount() const override { return 0; }
    void SetBotEmojiCount(int) override {}
    int BotScoreMin() const override { return 0; }
    void SetBotScoreMin(int) override {}
    int BotScoreMax() const override { return 0; }
    void SetBotScoreMax(int) override {}
    int BotScoreTimeMin() const override { return 0; }
    void SetBotScoreTimeMin(int) override {}
    int BotScoreTimeMax() const override { return 0; }
    void SetBotScoreTimeMax(int) override {}
    int BotDisconnectFirstPercent() const override { return 0; }
    void SetBotDisconnectFirstPercent(int) override {}
    int BotDisconnectLaterPercent() const override { return 0; }
    void SetBotDisconnectLaterPercent(int) override {}
    bool BotPlayNow() const override { return false; }
    void SetBotPlayNow(bool) override {}
    float BotRelativeCenter() const override { return 0; }
    void SetBotRelativeCenter(float) override {}
    bool GhostRecord() const override { return false; }
    void SetGhostRecord(bool) override {}
    bool GhostPlay() const override { return false; }
    void SetGhostPlay(bool) override {}
    bool Kept() const override { return false; }
};

// The kept kind: every value as set. The console opens first (`QADebugMenu` starts on).
class SuperTournamentDebugSettingsKept : public SuperTournamentDebugSettings {
public:
    bool QADebugMenu() const override { return qaDebugMenu; }
    void SetQADebugMenu(bool v) override { qaDebugMenu = v; }
    EServerOverride ServerOverride() const override { return serverOverride; }
    void SetServerOverride(EServerOverride v) override { serverOverride = v; }
    int ClientBotCount() const override { return clientBotCount; }
    void SetClientBotCount(int v) override { clientBotCount = v; }
    TivProtoBroker::EBotMode BotMode() const override { return botMode; }
    void SetBotMode(TivProtoBroker::EBotMode v) override { botMode = v; }
    int BotCount() const override { return botCount; }
    void SetBotCount(int v) override { botCount = v; }
    int BotJoinTime() const override { return botJoinTime; }
    void SetBotJoinTime(int v) override { botJoinTime = v; }
    int BotScoreUpdateCount() const override { return botScoreUpdateCount; }
    void SetBotScoreUpdateCount(int v) override { botScoreUpdateCount = v; }
    int BotEmojiCount() const override { return botEmojiCount; }
    void SetBotEmojiCount(int v) override { botEmojiCount = v; }
    int BotScoreMin() const override { return botScoreMin; }
    void SetBotScoreMin(int v) override { botScoreMin = v; }
    int BotScoreMax() const override { return botScoreMax; }
    void SetBotScoreMax(int v) override { botScoreMax = v; }
    int BotScoreTimeMin() const override { return botScoreTimeMin; }
    void SetBotScoreTimeMin(int v) override { botScoreTimeMin = v; }
    int BotScoreTimeMax() const override { return botScoreTimeMax; }
    void SetBotScoreTimeMax(int v) override { botScoreTimeMax = v; }
    int BotDisconnectFirstPercent() const override { return botDisconnectFirstPercent; }
    void SetBotDisconnectFirstPercent(int v) override { botDisconnectFirstPercent = v; }
    int BotDisconnectLaterPercent() const override { return botDisconnectLaterPercent; }
    void SetBotDisconnectLaterPercent(int v) override { botDisconnectLaterPercent = v; }
    bool BotPlayNow() const override { return botPlayNow; }
    void SetBotPlayNow(bool v) override { botPlayNow = v; }
    float BotRelativeCenter() const override { return botRelativeCenter; }
    void SetBotRelativeCenter(float v) override { botRelativeCenter = v; }
    bool GhostRecord() const override { return ghostRecord; }
    void SetGhostRecord(bool v) override { ghostRecord = v; }
    bool GhostPlay() const override { return ghostPlay; }
    void SetGhostPlay(bool v) override { ghostPlay = v; }
    bool Kept() const override { return true; }

private:
    bool qaDebugMenu = true;
    EServerOverride serverOverride = EServerOverride::None;
    int clientBotCount = 0;
    TivProtoBroker::EBotMode botMode = TivProtoBroker::EBotMode::Absolute;
    int botCount = 0, botJoinTime = 0, botScoreUpdateCount = 0, botEmojiCount = 0, botScoreMin = 0, botScoreMax = 0,
        botScoreTimeMin = 0, botScoreTimeMax = 0, botDisconnectFirstPercent = 0, botDisconnectLaterPercent = 0;
    bool botPlayNow = false;
    float botRelativeCenter = 0.55f;
    bool ghostRecord = false, ghostPlay = false;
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

// The tournament's sounds, by their keys in the scene's bundle, and its controls. The three tiers hold a sound for
// each prize tier of the reveal, the lowest first.
struct GlobalConfig {
    float maxSwipeTime = 0.25f;
    std::string ButtonClick = "ui_click", Countdown = "st_countdown", CountdownGo = "st_countdown_go",
                MoveUp = "st_move_up", MoveDown = "st_move_down", Join = "st_join", Cut = "st_cut",
                MadeIt = "st_made_it", WonTournamentStinger = "st_won";
    std::string FillerBubblePop = "st_filler_pop";
    // The smallest filler pops at the highest pitch, the largest at the lowest.
    float FillerBubblePopPitchMax = 2, FillerBubblePopPitchMin = 1.3f;
    std::vector<std::string> BubblePopTier = Tiered("st_pop_"), ChimeTier = Tiered("st_chime_"),
                             GildburstBubbleRevealTier = Tiered("st_reveal_");
    std::string BubbleSwell = "st_swell", WinCashSequence = "st_win_cash", BubbleBump = "st_bump";

    // The tier's sound, the nearest tier's for one outside them; empty when there are none.
    static const std::string& OfTier(const std::vector<std::string>& tier, int index);

private:
    static std::vector<std::string> Tiered(const std::string& stem);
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
