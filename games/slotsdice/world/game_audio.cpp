/*
 * Turns the sound tables into playing sounds and keeps the handles that later calls fade, pause or
 * stop. The music and the reel loops each start all their tracks together and then crossfade by
 * index, so their handles must stay in the order of their lists. Those layered tracks go straight
 * to the audio manager, while the single sounds pass through Play, which also tells the played
 * listener.
 */
#include "games/slotsdice/world/game_audio.h"

#include <algorithm>

namespace Tivra3PrimeSlotsDice {

// An empty name returns before the listener hears of it; a name with no audio manager still
// reaches the listener, and the handle returned is a default one.
Tivra3PrimeAppKit::AudioHandle GameAudio::Play(const std::string& name) {
    Tivra3PrimeAppKit::AudioHandle handle;
    if (name.empty()) {
        return handle;
    }
    if (Tivra3PrimeAppKit::AudioManager* audio = audioManager ? audioManager() : nullptr) {
        handle = audio->PlaySound(name);
    }
    if (played) {
        played(name);
    }
    return handle;
}

void GameAudio::StartInGameMusic(bool fadeInFirst) {
    Tivra3PrimeAppKit::AudioManager* audio = audioManager ? audioManager() : nullptr;
    if (!audio) {
        return;
    }
    // The earlier tracks are stopped before their handles are cleared, as nothing here could reach
    // them afterwards.
    StopInGameMusic(false);
    m_musicHandles.clear();
    for (const MusicTempos& tempo : m_musicList) {
        m_musicHandles.push_back(audio->PlaySound(tempo.m_musicTempos));
    }
    m_currentTempo = 0;
    if (m_musicHandles.empty()) {
        return;
    }
    // The other tracks keep their catalogue volume, silent until their tempo is reached.
    m_musicHandles.front().SetVolume(std::min(1.0f, m_tempoMusicVolume));
    if (fadeInFirst) {
        m_musicHandles.front().FadeIn(m_ingameMusicFadeInSpeed);
    }
}

void GameAudio::PlayMusicTempo(int tempo) {
    if (m_musicHandles.empty()) {
        return;
    }
    // With two tracks, a tempo of 5 becomes 1 and a negative one becomes 0.
    tempo = std::clamp(tempo, 0, int(m_musicHandles.size()) - 1);
    if (tempo == m_currentTempo) {
        return;
    }
    if (size_t(m_currentTempo) < m_musicHandles.size()) {
        m_musicHandles[size_t(m_currentTempo)].FadeOut(m_tempoMusicCrossFadeOutSpeed);
    }
    m_musicHandles[size_t(tempo)].SetVolume(m_tempoMusicVolume);
    m_musicHandles[size_t(tempo)].FadeIn(m_tempoMusicCrossFadeInSpeed);
    m_currentTempo = tempo;
}

void GameAudio::StopInGameMusic(bool useFade) {
    for (Tivra3PrimeAppKit::AudioHandle& handle : m_musicHandles) {
        if (useFade) {
            handle.FadeOutAndStop(m_tempoMusicCrossFadeOutSpeed, true);
        } else {
            handle.StopIfPlayingOrDelayed();
        }
    }
}

void GameAudio::StartSlotLoops(int slotCount) {
    Tivra3PrimeAppKit::AudioManager* audio = audioManager ? audioManager() : nullptr;
    if (!audio) {
        return;
    }
    m_slotsStarted = true;
    m_slotLoopHandles.resize(m_slotLoops.size());
    // Fewer spinning reels start further along the list: with five loops, 5 slots start at index 0
    // and 3 slots at index 2. With 0 slots the index is 5, which no loop has, so each one started
    // here is silent.
    m_currentSlotLoop = std::max(0, int(m_slotLoops.size()) - slotCount);
    for (size_t i = 0; i < m_slotLoops.size(); ++i) {
        // A loop still running is kept at its present volume, so a repeated start does not double
        // it.
        if (m_slotLoopHandles[i].IsPlayingOrDelayed()) {
            continue;
        }
        m_slotLoopHandles[i] = audio->PlaySound(m_slotLoops[i]);
        m_slotLoopHandles[i].SetVolume(int(i) == m_currentSlotLoop ? m_slotLoopVolume : 0.0f);
    }
}

void GameAudio::NextSlotLoop() {
    if (m_slotLoopHandles.empty()) {
        return;
    }
    // Stepping past the last loop ends them all: from index 0 of five, the fifth call stops them.
    if (m_currentSlotLoop >= int(m_slotLoopHandles.size()) - 1) {
        StopSlotLoops();
        return;
    }
    m_slotLoopHandles[size_t(m_currentSlotLoop)].FadeOut(m_slotLoopCrossFadeOutSpeed);
    ++m_currentSlotLoop;
    Tivra3PrimeAppKit::AudioHandle& next = m_slotLoopHandles[size_t(m_currentSlotLoop)];
    next.SetVolume(m_slotLoopVolume);
    next.FadeIn(m_slotLoopCrossFadeInSpeed);
}

void GameAudio::StopSlotLoops() {
    for (auto& handle : m_slotLoopHandles) {
        handle.StopIfPlayingOrDelayed();
    }
    m_currentSlotLoop = 0;
    m_slotsStarted = false;
}

void GameAudio::PauseSlotLoops(bool pause) {
    for (auto& handle : m_slotLoopHandles) {
        if (handle.IsPlayingOrDelayed()) {
            handle.Pause(pause);
        }
    }
}

void GameAudio::LockScoreAudio(GameAudioScoreScale scoreScale) {
    for (const ScoreScales& entry : m_scoreScales) {
        if (entry.m_scoreScale == scoreScale) {
            if (!entry.m_audioName.empty()) {
                // The handle is kept so that an exclamation can fade this sound out.
                m_scoreScaleHandle = Play(entry.m_audioName);
            }
            return;
        }
    }
}

std::string GameAudio::ExclaimSound(GameAudioExclaim exclaim) const {
    for (const ExclaimAudio& entry : m_exclaimSounds) {
        if (entry.m_exclaim == exclaim) {
            return entry.m_audioName;
        }
    }
    return {};
}

void GameAudio::PlayExclaimAudio(const std::string& name) {
    if (name.empty()) {
        return;
    }
    m_exclaimsHandle = Play(name);
    m_scoreScaleHandle.FadeOutAndStop(1);
}

void GameAudio::PlayExclaimAudio(GameAudioExclaim exclaim) {
    // A value without a table entry gives an empty name, which the other overload drops, so the
    // lock's score sound plays on.
    PlayExclaimAudio(ExclaimSound(exclaim));
}

void GameAudio::PlayPowerupUseAudio(PowerupType type) {
    for (const PowerupAudio& entry : m_powerups) {
        if (entry.m_type == type) {
            Play(entry.m_useAudio);
            return;
        }
    }
}

}  // namespace Tivra3PrimeSlotsDice
