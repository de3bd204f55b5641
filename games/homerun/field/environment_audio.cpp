/*
 * Turns billboard ids and game results into sound names, and plays sounds through the audio
 * manager when there is one. The static methods only choose names or cues and play nothing
 * themselves. PlayKept stores handles for the ambiences and cheers, and StopAllEnvAudio later acts
 * on those handles.
 */
#include "games/homerun/field/environment_audio.h"

#include "engine/core/clock.h"

namespace Tivra3PrimeBaseball {

EnvironmentAudio::CheerType EnvironmentAudio::CheerOf(const std::string& contentId) {
    if (contentId == "bb1b") {
        return CheerType::Small;
    }
    if (contentId == "bb2b" || contentId == "bb3b") {
        return CheerType::Medium;
    }
    if (contentId == "bbhr") {
        return CheerType::Large;
    }
    if (contentId == "bb-1s" || contentId == "bbout") {
        return CheerType::Boo;
    }
    // An id not listed above gets no cheer, whereas OrganSting gives such an id the first-base
    // sting.
    return CheerType::None;
}

std::string EnvironmentAudio::CheerSound(CheerType type) {
    switch (type) {
        case CheerType::Small:
            return "CrowdCheerSmall";
        case CheerType::Medium:
            return "CrowdCheerMed";
        case CheerType::Large:
            return "CrowdCheerLarge";
        case CheerType::Boo:
            return "CrowdBoo";
        case CheerType::None:
            break;
    }
    return "";
}

std::string EnvironmentAudio::OrganSting(const std::string& contentId) {
    if (contentId == "bbhr") {
        return "";
    }
    if (contentId == "bbout") {
        return "Org_Fail";
    }
    if (contentId == "bb-1s") {
        return "Org_Neg1";
    }
    if (contentId == "bb3b") {
        return "Org_B3";
    }
    if (contentId == "bb2b") {
        return "Org_B2";
    }
    return "Org_B1";
}

// The cues are data for the caller to play, with delays counted from the same moment: a lifetime
// high has its music at 0.6 seconds and its cheer at 1.2, not 1.8. A value outside the enum is
// treated as Normal.
std::vector<EnvironmentAudio::EndGameCue> EnvironmentAudio::PlayEndGame(EndGameType type) {
    const float music = kEndgameMusicDelay, cheer = kEndgameCheerDelay;
    switch (type) {
        case EndGameType::Zero:
            return {{"CrowdBoo", 0, false}, {"Music_EndGamePoor", music, true}};
        case EndGameType::LifetimeHigh:
            return {{"Music_EndGameBestScore", music, true}, {"CrowdCheerLarge", cheer, false}};
        case EndGameType::DailyHigh:
            return {{"Music_EndGameGoodScore", music, true}, {"CrowdCheerMed", cheer, false}};
        case EndGameType::Perfect:
            return {{"PerfectGame", 0, false}, {"CrowdCheerLarge", cheer, false}};
        case EndGameType::DailySwingWin:
            return {{"Music_EndGameStandard", 0, false}, {"CrowdCheerLarge", cheer, false}};
        case EndGameType::Normal:
        default:
            return {{"Music_EndGameStandard", music, true}, {"CrowdCheerSmall", cheer, false}};
    }
}

bool EnvironmentAudio::PlayKept(const std::string& name) {
    Tivra3PrimeAppKit::AudioHandle* kept = name == kCrowdAmbient   ? &m_crowdAmbient
                                           : name == kOrganAmbient ? &m_organAmbientHandle
                                                                   : nullptr;
    if (!kept) {
        // The four cheers share one handle, so a new cheer replaces the handle of the one before.
        // `None` is left out because it has no sound.
        for (CheerType type : {CheerType::Small, CheerType::Medium, CheerType::Large, CheerType::Boo}) {
            if (name == CheerSound(type)) {
                kept = &m_cheer;
            }
        }
    }
    if (!kept) {
        return false;
    }
    if (Tivra3PrimeAppKit::AudioManager* a = audio.TryGet()) {
        *kept = a->PlaySound(name);
    }
    // True says the name belongs to the kept sounds, even when there is no audio manager and
    // nothing was played.
    return true;
}

void EnvironmentAudio::StopAllEnvAudio() {
    // Goes over pointers so that the stop acts on the kept handles themselves and not on copies.
    for (Tivra3PrimeAppKit::AudioHandle* handle : {&m_crowdAmbient, &m_cheer, &m_organAmbientHandle}) {
        if (handle->IsPlayingOrDelayed()) {
            handle->StopIfPlayingOrDelayed();
        }
    }
}

void EnvironmentAudio::EnvAudioRandomChance(const std::string& name, float chance,
                                            Tivra3PrimeAppKit::AudioHandle inputHandle, bool force) {
    // `force` overrides only the still-playing test, not the chance. The roll comes before the
    // stop below, so a forced call that loses the roll leaves the current sound running.
    if ((inputHandle.IsPlayingOrDelayed() && !force) || tivra::UnseededRandom::Value() > chance) {
        return;
    }
    if (force) {
        inputHandle.StopIfPlayingOrDelayed();
    }
    if (Tivra3PrimeAppKit::AudioManager* a = audio.TryGet()) {
        // The new sound's handle is not stored, so StopAllEnvAudio does not reach it.
        a->PlaySound(name);
    }
}

}  // namespace Tivra3PrimeBaseball
