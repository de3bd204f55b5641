#include "games/bingo/world/bingo_world.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "framework/core/proto_data.h"
#include "framework/pools/pools_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/bingo/world/gameplay_music.h"
#include "games/bingo/world/loteria_sound_manager.h"
#include "games/common/audio/sound_player.h"
#include "games/common/services/stored_settings.h"
#include "games/common/world/finish_with_host.h"
#include "games/common/world/presentation_or_none.h"
#include "games/common/world/time_limit.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLoteria {

using Tivra3PrimeAPI::Tivra3Prime;

namespace {

double WallSeconds() {
    return tivra::Clock::Get().BootSeconds();
}

}  // namespace

void BingoWorld::Init() {
    ProtoWorld::Init();
    InitMgr(poolsManager, true);
    InitMgr(loteriaSoundManager, true);
    if (LoteriaSoundManager* sounds = loteriaSoundManager.TryGet()) {
        soundManager = tivra::Ref<TivProto::SoundManager>(sounds);
        sounds->_hapticsLibrary = HapticsLibrary;
        // The manager wakes before the world does, so it finds its root (and through it the records and the pools)
        // now.
        sounds->Init();
    }
}

BingoPresentation& BingoWorld::View() {
    return Tivra3PrimeCommon::PresentationOrNone(presentation);
}

void BingoWorld::OnJoinRecordReceived(const tivra::Value& joinRecord) {
    DataConfig = std::make_unique<DataLockerConfig>(joinRecord);
}

void BingoWorld::OnAssetsReady() {
    if (!DataConfig) {
        auto sdk = Tivra3Prime::Instance();
        DataConfig = std::make_unique<DataLockerConfig>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
    }
    // A stored language or voice outside the enumerations reads as English and the first voice.
    deck.SetDeckLocale(LocaleFromStored(Tivra3PrimeCommon::StoredSettings::GetInt(kCardLanguage, 0)));
    deck.SetVoVariation(VoiceFromStored(Tivra3PrimeCommon::StoredSettings::GetInt(kCardVoice, 0)));
    // The deck and its language's names and voices, from the bundles the loader has loaded for them; the game
    // cannot start without them, so a missing or unreadable one ends the launch with its error.
    if (!deck.IsLoaded()) {
        deck.SetDeckType(ECardDeckType(DataConfig->DeckTheme.UnprotectedValue()));
        deck.Load(&BingoWorld::LoadedBundle);
    }
    // The sound manager's records read their sounds from the bundle now, while the loader still shows, rather
    // than at the first sound of the start screen.
    if (TivProto::ProtoDataManager* records = protoDataManager.TryGet(); records && records->masterProtoDataLibrary) {
        records->ProtoDataDictionary();
    }
    // The interface's language, kept in the per-game storage.
    localization.readStoredCode = [] {
        auto sdk = Tivra3Prime::Instance();
        return sdk ? sdk->GetLocalStorage().GetString(LocalizationService::kLastLocaleCodeUsed, "") : std::string();
    };
    localization.storeCode = [](const std::string& code) {
        if (auto sdk = Tivra3Prime::Instance()) {
            sdk->GetLocalStorage().SetString(LocalizationService::kLastLocaleCodeUsed, code);
        }
    };
    localization.Initialize();
    // Play's music is read now too: read when the game is made, it took most of that frame.
    if (GameplayMusicController* music = Music()) {
        music->ReadPlayTracksAhead(musicTuning);
    }
    View().Configured(*DataConfig);
}

std::shared_ptr<tivra::Bundle> BingoWorld::LoadedBundle(const std::string& name) {
    auto sdk = Tivra3Prime::Instance();
    return sdk ? sdk->GetLoadedBundle(name) : nullptr;
}

void BingoWorld::OnLoadScreenHide() {
    TryPlayStartScreenMusic();
    analytics.RecordMenuLanguageChange(MenuLanguageName(), true);
    analytics.RecordCardsLanguageChange(CardsLanguageName(), true);
    analytics.RecordCardsLanguageVariationChange(VoiceStyleName(), true);
    View().ShowStartScreen();
}

std::string BingoWorld::MenuLanguageName() const {
    return LocalizationService::GetDefaultLocaleNameByCode(localization.CurrentCode());
}

std::string BingoWorld::CardsLanguageName() const {
    return deck.CurrentLocale() == ELocaleType::Spanish ? "Spanish" : "English";
}

std::string BingoWorld::VoiceStyleName() const {
    return deck.CurrentVOVariation() == EVOVariationType::Male ? "Male" : "Female";
}

void BingoWorld::RequestStart() {
    startRequest.Ask(this, &BingoWorld::CreateGame);
}

void BingoWorld::CreateGame(const tivra::Value& startRecord) {
    if (currentGame) {
        return;
    }
    try {
        if (!DataConfig) {
            OnAssetsReady();
        }
        uint32_t seed = 0;
        // A time limit that is no positive number of seconds plays the default time.
        const std::string error =
            ApplyStartRecord(*DataConfig, Tivra3PrimeCommon::WithUsableTimeLimit(startRecord), seed);
        if (!error.empty()) {
            throw std::invalid_argument(error);
        }
        currentGame = std::make_unique<BingoRules>(*DataConfig, ShippedGameTuning(), deck, seed, this);
        currentGame->SetPowerUpEvents(View().PowerUpListener());
        lastWall = WallSeconds();
        // The start screen's tune gives way to the layered gameplay music, which the mood steers from here on.
        StopMusic();
        if (Music()) {
            // The mood sets the music up as the game begins, by the phone's switches, and stops it at the end.
            currentGame->Mood().SetGameplayMusicController(&moodMusic, musicTuning.MobileMusicTuning);
            // The music hears the mood through the game's event hub, from here until the game goes.
            currentGame->Delegates().MoodTensionLevelChange.Add([this](int level) {
                if (GameplayMusicController* m = Music(); m && !ended) {
                    m->HandleMoodTensionLevelChange(level);
                }
            });
            currentGame->Delegates().MoodExcitementLevelChange.Add([this](int level) {
                if (GameplayMusicController* m = Music(); m && !ended) {
                    m->HandleMoodExcitementLevelChange(level);
                }
            });
        }
        View().GameCreated(*currentGame);
        currentGame->Begin();
    } catch (const std::exception& error) {
        tivra::Log::Error(std::string("Bingo: ") + error.what());
        currentGame.reset();
        View().StartFailed();
        if (auto sdk = Tivra3Prime::Instance()) {
            sdk->OnError(error.what(), false);
        }
    }
}

void BingoWorld::OnUpdate() {
    if (cardVoiceFade > 0) {
        cardVoiceFade = std::max(0.0f, cardVoiceFade - tivra::Time::DeltaTime());
        if (tivra::AudioSource* source = cardVoice.TryGet()) {
            const float volume = VoiceVolume() * Tivra3PrimeCommon::SoundPlayer::SoundVolume;
            source->SetVolume(volume * cardVoiceFade / 0.2f);
            if (cardVoiceFade <= 0) {
                source->Stop();
            }
        }
    }
    if (!currentGame) {
        return;
    }
    const double now = WallSeconds();
    const double wall = lastWall < 0 ? 0 : now - lastWall;
    lastWall = now;
    currentGame->SetSettingsOpen(View().IsMenuOpen());
    if (GameplayMusicController* music = Music()) {
        music->OnApplicationPauseStatechange(currentGame->AppPaused());
    }
    // The scale eases towards what the accelerate button asks, so a hold speeds up and a release slows down smoothly.
    const float target = currentGame->TimeScaleTarget();
    timeScale += (target - timeScale) * std::clamp(tivra::Time::UnscaledDeltaTime() * 30, 0.0f, 1.0f);
    const float scaled = tivra::Time::DeltaTime() * timeScale;
    currentGame->Frame(wall, scaled);
}

void BingoWorld::HandleApplicationPause(bool paused) {
    if (paused == _lastPauseStatus) {
        return;
    }
    _lastPauseStatus = paused;
    if (!currentGame) {
        return;
    }
    // The settings open over the game, on the way out and on the way back alike, until its end has begun.
    if (currentGame->IsAllowedToOpenSettings()) {
        View().PauseOnFocusLoss();
    }
    if (paused) {
        pausedAt = WallSeconds();
        currentGame->OnApplicationPause(true);
        return;
    }
    // Frames that ran while the game was held (focus lost, the app still drawn) have spent their time already:
    // the return charges only what came after the last of them.
    const double since = std::max(pausedAt, lastWall);
    const double lost = pausedAt < 0 ? 0 : std::max(0.0, WallSeconds() - since);
    pausedAt = -1;
    currentGame->OnApplicationPause(false, lost);
}

void BingoWorld::EndEarly() {
    if (currentGame && !ended) {
        currentGame->AbortGame();
    }
}

void BingoWorld::PlaySound(std::string_view key, float pitch) {
    PlayOneShot(key, pitch);
}

tivra::AudioSource* BingoWorld::PlayOneShot(std::string_view key, float pitch) {
    const Tivra3PrimeCommon::CardGameSounds& sounds = output.Sounds();
    if (sounds.Sound(key).empty()) {
        return nullptr;
    }
    LoteriaSoundManager* manager = loteriaSoundManager.TryGet();
    if (!manager || !protoDataManager) {
        return output.PlaySound(Owner(), key, 0, pitch);
    }
    // At the player's effects volume, as the sound player plays its own: the mixer's groups keep their levels.
    TivProto::PoolRef<TivProto::Sound2dOneShot> shot =
        manager->PlaySound2d(TivProto::Sound2dKey(std::string(key)), 0, Tivra3PrimeCommon::SoundPlayer::SoundVolume,
                             pitch * sounds.Pitch(key));
    TivProto::Sound2dOneShot* object = shot.poolObject();
    return object ? object->audioSource.TryGet() : nullptr;
}

tivra::Ref<tivra::AudioSource> BingoWorld::PlaySoundLooping(std::string_view key) {
    const std::string_view sound = output.Sounds().Sound(key);
    auto* player = Owner().GetComponentInChildren<Tivra3PrimeCommon::SoundPlayer>(true);
    if (!player || sound.empty()) {
        return {};
    }
    return player->PlayLoop(sound);
}

void BingoWorld::PlayVoice(const std::string& line) {
    PlayVoiceSound(localization.GetAudioLocalized(line));
}

void BingoWorld::PlayVoiceSound(const TivProto::Sound2dKey& sound) {
    auto* player = Owner().GetComponentInChildren<Tivra3PrimeCommon::SoundPlayer>(true);
    const float volume = VoiceVolume();
    if (!sound.HasValue() || !player || volume <= 0) {
        return;
    }
    // A locale's line "vo_en_one" is spoken in the chosen voice, "vo_en_f_one".
    const size_t prefix = sound.id.find('_', sound.id.find('_') + 1);
    if (prefix == std::string::npos) {
        return;
    }
    const char* voice = deck.CurrentVOVariation() == EVOVariationType::Male ? "m" : "f";
    lastVoiceLine = sound.id.substr(0, prefix + 1) + voice + sound.id.substr(prefix);
    player->Play(lastVoiceLine, 0, volume);
}

namespace {

bool HasSettings() {
    return Tivra3PrimeAPI::Tivra3Prime::Instance() != nullptr;
}

}  // namespace

bool BingoWorld::VoiceEnabled() {
    return HasSettings() && TivProto::SoundManager::GetGroupSoundEnabled(kVoiceGroup);
}

float BingoWorld::VoiceVolume() {
    return HasSettings() ? TivProto::SoundManager::GetGroupSoundVolume(kVoiceGroup) : 1.0f;
}

void BingoWorld::SetVoiceEnabled(bool on) {
    if (!HasSettings()) {
        return;
    }
    TivProto::SoundManager::SetGroupSoundEnabled(kVoiceGroup, on);
    // The volume kept while off reads as 0, so turn the group on before reading it.
    if (on && TivProto::SoundManager::GetGroupSoundVolume(kVoiceGroup) <= 0) {
        TivProto::SoundManager::SetGroupSoundVolume(kVoiceGroup, 1);
    }
}

void BingoWorld::SetVoiceVolume(float volume) {
    if (!HasSettings()) {
        return;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    TivProto::SoundManager::SetGroupSoundVolume(kVoiceGroup, volume);
    TivProto::SoundManager::SetGroupSoundEnabled(kVoiceGroup, volume > 0);
}

tivra::Vec3 BingoWorld::GetWorldPositionFromInput(tivra::Vec2 screen, const tivra::Camera* camera) {
    return camera ? camera->ScreenToWorld(screen, 0) : tivra::Vec3(screen, 0);
}

tivra::Vec3 BingoWorld::GetScreenToNormalizedFromInput(tivra::Vec2 screen, tivra::Vec2 screenSize) {
    const float w = std::max(screenSize.x, 1.0f), h = std::max(screenSize.y, 1.0f);
    return {screen.x / (w / 2) - 1, screen.y / (w / 2) - h / w, 0};
}

void BingoWorld::TryPlayStartScreenMusic() {
    if (currentGame || !output.MusicPlaying().empty()) {
        return;
    }
    PlayMusic(musicTuning.MusicStartScreen);
}

void BingoWorld::TryPlayStartScreenTitleVO() {
    if (titleVoPlayed || currentGame) {
        return;
    }
    titleVoPlayed = true;
    const GlobalConfig& keys = ShippedGlobalConfig();
    PlayVoice(DataConfig && !DataConfig->IsDefaultSkin() ? keys.VOTitleScreen_Zorwick : keys.VOTitleScreen);
}

void BingoWorld::PlayVoicePreview() {
    // Any card's call will do, in the chosen language and voice.
    PlayCardVoiceClip(deck.GetRandomVO(), 0);
}

tivra::AudioSource* BingoWorld::CardVoiceSource() {
    if (tivra::AudioSource* source = cardVoice.TryGet()) {
        return source;
    }
    tivra::SceneObject* holder = Owner().CreateChild("CardVoice");
    cardVoice = tivra::Ref(holder->AddComponent<tivra::AudioSource>());
    return cardVoice.TryGet();
}

void BingoWorld::PlayCardVoice(int cardID, float delay) {
    PlayCardVoiceClip(deck.GetCardVO(cardID), delay);
}

void BingoWorld::PlayCardVoiceClip(const std::string& clip, float delay) {
    std::shared_ptr<tivra::Bundle> bundle = clip.empty() ? nullptr : tivra::Bundles::Find(deck.LocaleBundle());
    if (!bundle || !bundle->HasSound(clip)) {
        return;
    }
    const float volume = VoiceVolume() * Tivra3PrimeCommon::SoundPlayer::SoundVolume;
    tivra::AudioSource* source = volume > 0 ? CardVoiceSource() : nullptr;
    if (!source) {
        return;
    }
    // A name still waiting to be said gives way to this one.
    source->Stop();
    cardVoiceFade = 0;
    source->SetClip(bundle->Get(tivra::SoundId{deck.LocaleBundle(), clip}));
    source->SetVolume(volume);
    cardVoiceDue = tivra::Time::UnscaledNow() + std::max(0.0f, delay);
    if (delay > 0) {
        source->PlayDelayed(delay);
    } else {
        source->Play();
    }
}

void BingoWorld::CardWithdrawn() {
    // The withdrawn card's name is not said: one still waiting never starts, one already under way fades out.
    if (tivra::AudioSource* source = cardVoice.TryGet(); source && source->IsPlaying()) {
        if (tivra::Time::UnscaledNow() < cardVoiceDue) {
            source->Stop();
            cardVoiceFade = 0;
        } else {
            cardVoiceFade = 0.2f;
        }
    }
    View().CardWithdrawn();
}

void BingoWorld::PlayMusic(std::string_view key) {
    output.PlayMusic(Owner(), key);
}

GameplayMusicController* BingoWorld::Music() {
    return Owner().GetComponentInChildren<GameplayMusicController>(true);
}

void BingoWorld::StreakUpdated(EStreakState state) {
    if (GameplayMusicController* music = Music(); music && !ended) {
        music->UpdateStreakMusic(state, 0);
    }
    View().StreakUpdated(state);
}

void BingoWorld::StopMusic() {
    output.StopMusic(Owner());
}

void BingoWorld::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) {
    Haptics::Vibrate(type);
}

void BingoWorld::ReportInput(std::string_view action, float x, float y, std::string_view key, std::string_view value) {
    Anticheat.ReportInput(tivra::Vec2{x, y}, action, key, value);
}

// ---- what the rules tell

void BingoWorld::StateChanged(EGameState from, EGameState to) {
    View().StateChanged(from, to);
}

void BingoWorld::CardDisplayed(const DisplayCardData& card) {
    // A wild card comes in with its own sparkle.
    PlaySound(card.IsWildCard ? ShippedGlobalConfig().SoundWildCardAppear : ShippedGlobalConfig().NewCardAppear);
    // The caller says the card's name a moment after it shows.
    PlayCardVoice(card.ID, ShippedGameTuning().CardDisplayVODelayInSec);
    View().CardDisplayed(card);
}

void BingoWorld::CardMarked(int board, int cell, bool late) {
    // The daub's sound is its grade's (`Sound`); a daub that completes a line sounds the Buena.
    Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light);
    View().CardMarked(board, cell, late);
}

void BingoWorld::WrongDaub(int board, int cell) {
    Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Failure);
    View().WrongDaub(board, cell);
}

void BingoWorld::Sound(const std::string& key) {
    PlaySound(key);
}

void BingoWorld::TotalChanged(int total) {
    Anticheat.ReportScoreChange(total);
}

void BingoWorld::ScoreFlyoff(int points, const std::function<void()>& land) {
    View().ScoreFlyoff(points, land);
}

SequencePlay BingoWorld::PlayBuenaSequence(const BuenaSequenceBlob& blob, std::function<void()> onComplete) {
    int lines = 0;
    bool blackout = false;
    for (const BoardBuenaBlob& b : blob.BoardBuenas) {
        lines += b.BuenaCount;
        blackout = blackout || b.Blackout;
    }
    // A board covered in play gets its own sound and no caller; the last board's blackout is called at the end.
    const bool quickBlackout = blackout && !blob.GameEnd;
    const GlobalConfig& keys = ShippedGlobalConfig();
    PlaySound(quickBlackout ? keys.SoundBoardBlackout : keys.SoundBuena);
    if (!quickBlackout) {
        PlayVoice(lines >= 3 ? keys.VOExcellent : lines == 2 ? keys.VOGood : keys.VOBuena);
    }
    Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Success);
    return View().PlayBuenaSequence(blob, std::move(onComplete));
}

void BingoWorld::MoodMusic::InitializeGameplayMusicGroups(bool useSingleTrack, bool useStreakMusic,
                                                          bool useStreakActiveMusic) {
    if (GameplayMusicController* music = world.Music(); music && world.currentGame) {
        music->InitializeGameplayMusicGroups(world.musicTuning, world.currentGame->Run().BoardsTotalAmount,
                                             useSingleTrack, useStreakMusic, useStreakActiveMusic);
    }
}

void BingoWorld::MoodMusic::Stop() {
    if (GameplayMusicController* music = world.Music()) {
        music->Stop();
    }
}

SequencePlay BingoWorld::PlayComboSequence(int points, int streak, std::function<void()> onComplete) {
    return View().PlayComboSequence(points, streak, std::move(onComplete));
}

void BingoWorld::PlayBlackoutSequence(int blackoutScore) {
    View().PlayBlackoutSequence(blackoutScore);
}

void BingoWorld::BlackoutAnnounced() {
    const GlobalConfig& keys = ShippedGlobalConfig();
    PlaySound(keys.SoundBoardBlackout);
    if (currentGame) {
        currentGame->Mood().Finish();
    }
    if (auto* player = Owner().GetComponentInChildren<Tivra3PrimeCommon::SoundPlayer>(true)) {
        player->PlayMusic(musicTuning.MusicBlackoutEndGame);
    }
    PlayVoice(DataConfig && !DataConfig->IsDefaultSkin() ? keys.VOBlackout_Zorwick : keys.VOBlackout);
}

bool BingoWorld::HasSequenceActive() const {
    const BingoPresentation* live = presentation.TryGet();
    return live && live->HasSequenceActive();
}

void BingoWorld::MiniGameCallout(EMiniGameType type) {
    PlayVoice("bonus");
    View().MiniGameCallout(type);
}

void BingoWorld::PowerUpStarted(PowerUpType type) {
    PlayVoice(type == PowerUpType::FREE_IMAGE ? ShippedGlobalConfig().VOPick1PowerUp
                                              : ShippedGlobalConfig().VOQuick3PowerUp);
    if (type == PowerUpType::FREE_IMAGE) {
        freeCardLoop = PlaySoundLooping(ShippedGlobalConfig().SoundFreeCardLoop);
    }
    View().PowerUpStarted(type);
}

void BingoWorld::PowerUpEnded(PowerUpType type) {
    if (tivra::AudioSource* source = freeCardLoop.TryGet()) {
        source->Stop();
    }
    freeCardLoop = {};
    View().PowerUpEnded(type);
}

void BingoWorld::TimeFreezeStart() {
    freezeSound = tivra::Ref<tivra::AudioSource>(PlayOneShot(ShippedGlobalConfig().SoundFreezeActive));
    PlayVoice(ShippedGlobalConfig().VOFreezePowerUp);
    View().TimeFreezeStart();
}

void BingoWorld::TimeFreezeEnds() {
    // The source is shared with the other sounds: it is stopped only while it still plays the freeze's.
    const std::string_view sound = output.Sounds().Sound(ShippedGlobalConfig().SoundFreezeActive);
    tivra::AudioSource* source = freezeSound.TryGet();
    const std::string_view clip = source && source->Clip() ? std::string_view(source->Clip()->Name()) : "";
    const bool freezes = !sound.empty() && clip.ends_with(sound) &&
                         (clip.size() == sound.size() || clip[clip.size() - sound.size() - 1] == '/');
    if (source && source->IsPlaying() && freezes) {
        source->Stop();
    }
    freezeSound = {};
    View().TimeFreezeEnds();
}

int BingoWorld::StoredInt(const std::string& key) const {
    return Tivra3PrimeCommon::StoredSettings::GetInt(key.c_str(), 0);
}

void BingoWorld::SetStoredInt(const std::string& key, int value) {
    Tivra3PrimeCommon::StoredSettings::SetInt(key.c_str(), value);
}

void BingoWorld::PerfectGame(int points, const std::function<void()>& land) {
    PlaySound("PerfectGame");
    View().PerfectGame(points, land);
}

void BingoWorld::EndCallout(EEndgameType type, bool atStart) {
    if (atStart) {
        PlaySound(type == EEndgameType::Blackout ? ShippedGlobalConfig().SoundBoardBlackout : "TimeUp");
        if (type == EEndgameType::Timeout) {
            PlayVoice(ShippedGlobalConfig().time_up_callout);
        }
    }
    View().EndCallout(type, atStart);
}

void BingoWorld::PlayOver() {
    // The game's mood stops the gameplay music it started as the end shows.
    if (currentGame) {
        currentGame->Mood().Finish();
    } else if (GameplayMusicController* music = Music()) {
        music->Stop();
    }
    StopMusic();
    View().PlayOver();
}

void BingoWorld::GameEnded(int submitted, const std::vector<SubScore>& subs, bool aborted, const ScoreReport& report) {
    if (ended) {
        return;
    }
    ended = true;
    // The music stopped as the end's presentations finished (PlayOver); an end that skipped them stops it here.
    if (GameplayMusicController* music = Music()) {
        music->Stop();
    }
    StopMusic();
    // The summary goes before the score.
    analytics.RecordGameResult(submitted, report);
    Tivra3PrimeCommon::FinishWithHost(submitted, {}, subs, aborted, std::nullopt);
    View().GameEnded(submitted, subs, aborted, report);
}

}  // namespace Tivra3PrimeLoteria
