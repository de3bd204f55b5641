/*
 * Raises the music tempo as the stored score passes its thresholds and turns the configured number
 * into a scoring style.
 */
#include "games/slotsdice/world/game_manager.h"

#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

void GameManager::CheckScoreTempo() {
    auto* root = SystemManagerAs<Tivra3PrimeSlotsDice::SystemManager>();
    auto* store = root ? root->ValueStore() : nullptr;
    const int score = store ? store->GetInt("score", 0) : 0;
    int step = m_currentThreshold;
    // The step is one more than the index of the highest threshold reached: with a single
    // threshold of 2000, a score of 2000 gives step 1, which is also the index of the tempo track
    // to play.
    for (int j = int(m_scoreThesholds.size()) - 1; j >= 0; --j) {
        if (score >= m_scoreThesholds[size_t(j)] && step < j + 1) {
            step = j + 1;
        }
    }
    if (step <= m_currentThreshold) {
        return;
    }
    // Recorded even without a sound table, so this step is not announced later.
    m_currentThreshold = step;
    if (!m_gameAudio) {
        return;
    }
    m_gameAudio->PlayMusicTempo(step);
    const auto& tempos = m_gameAudio->m_musicList;
    if (size_t(step) < tempos.size() && !tempos[size_t(step)].m_tempoStartSting.empty() && root) {
        root->PlaySound(tempos[size_t(step)].m_tempoStartSting);
    }
}

ScoringStyle GameManager::ScoringStyle() {
    auto* root = SystemManagerAs<Tivra3PrimeSlotsDice::SystemManager>();
    return ScoringStyleOf(root && root->DataConfig ? root->DataConfig->ScoringStyle.Get() : 0);
}

}  // namespace Tivra3PrimeSlotsDice
