#pragma once
// The letter grid's scene root and the services its screens share: the configuration record (built on its first
// read from the join record the SDK holds), the game clock as the model sees it, the dictionaries, dice and seed
// collections of the bundle, the game's sounds, vibration gate and analytics.

#include <memory>
#include <optional>
#include <string>

#include "framework/core/proto_comp.h"
#include "framework/core/proto_world.h"
#include "games/lettergrid/rules/config.h"
#include "games/lettergrid/rules/game_model.h"
#include "games/lettergrid/world/game_analytics.h"
#include "games/lettergrid/world/haptics.h"
#include "games/lettergrid/world/sound_manager.h"
#include "games/lettergrid/world/sprite_data.h"
#include "games/lettergrid/world/touch_input.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeLexitileJumblex {

class Game;
class UI;

class LexitileProtoWorld : public TivProto::ProtoWorld, public Tivra3PrimeAPI::ITivra3GameLifecycle, public RoundClock {
public:
    tivra::Ref<SoundManager> _soundManager;
    tivra::Ref<Game> _game;
    tivra::Ref<TouchInput> _touchInput;
    tivra::Ref<UI> _ui;
    SpriteData _spriteData;
    tivra::Ref<Haptics> _haptics;
    GameAnalytics _analytics;
    SeedCollections seeds;

    void Init() override;
    // Makes `ui` the interface root the screens find one another through (defined beside it).
    void Init(UI& ui);
    // Made on the first read from the SDK's join record, and kept for the scene's life.
    DataLockerConfig& DataConfig();
    void Reset() { dataConfig.reset(); }
    SoundManager* GetSoundManager() const { return _soundManager.TryGet(); }
    Haptics* GetHaptics() const { return _haptics.TryGet(); }
    // The game and the interface root stand above the world; these two are defined beside the interface root.
    Game* GetGame() const;
    UI* GetUI() const;
    TouchInput* GetTouchInput() const { return _touchInput.TryGet(); }
    const SpriteData& GetSpriteData() const { return _spriteData; }
    GameAnalytics& Analytics() { return _analytics; }

    // The seed collections of the bundle; throws when they cannot be read.
    void LoadSeedCollections();
    // Dictionary `index`'s digest, as the bundle's header gives it.
    std::string_view DictionaryDigest(int index) const;

    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;

    // RoundClock, on the framework's game clock.
    double GameTime() const override;
    void ConfigureRound(double seconds, std::function<void()> onGameTimeOver) override;
    double Elapsed() const override;
    void InitializeTimer(int roundDuration) override;
    std::function<void(int)> onInitializeTimer;

    void FreezeTimer();
    void UnFreezeTimer();
    float TimeRemainingSeconds() const;

protected:
    void OnDestroy() override;

private:
    std::unique_ptr<DataLockerConfig> dataConfig;
};

// The base of the game's components: its scene root, given by the scene's builder or found among the parents.
class LexitileProtoComp : public TivProto::ProtoComp {
public:
    tivra::Ref<LexitileProtoWorld> _world;
    LexitileProtoWorld& ProtoWorld() const;
    bool HasWorld() const;
    void Init() override;
};

}  // namespace Tivra3PrimeLexitileJumblex
