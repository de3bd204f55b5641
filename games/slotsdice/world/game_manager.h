#pragma once
// The game's music tempo and scoring style: the tempo steps up as the score passes its thresholds, and the style
// comes from the configuration. It keeps the sound table and the power-up manager the rest of the game plays through.

#include <vector>

#include "games/common/appkit/system_base.h"
#include "games/slotsdice/rules/types.h"

namespace Tivra3PrimeSlotsDice {

class GameAudio;
class PowerupManager;

class GameManager : public Tivra3PrimeAppKit::SystemBase {
public:
    // The root's sound and music table, and the rules' power-up manager (none before the start record).
    Tivra3PrimeSlotsDice::GameAudio* m_gameAudio = nullptr;
    // The scores at which the music steps up a tempo, one fewer than the sound table's tempo tracks; a good game
    // passes the first two thirds of the way through.
    std::vector<int> m_scoreThesholds{2000};
    // The tempo step reached: 0 at the start of each game, and it never falls within one.
    int m_currentThreshold = 0;
    Tivra3PrimeSlotsDice::PowerupManager* m_powerupManager = nullptr;

    int CurrentThreshold() const { return m_currentThreshold; }
    Tivra3PrimeSlotsDice::GameAudio& GameAudio() { return *m_gameAudio; }
    Tivra3PrimeSlotsDice::PowerupManager* PowerupManager() { return m_powerupManager; }

    // Raises the tempo to the highest threshold the stored score has reached, playing the new tempo and its sting.
    void CheckScoreTempo();
    // The configured style: 2 custom, 1 the five-of-a-kind variant, anything else the standard one.
    Tivra3PrimeSlotsDice::ScoringStyle ScoringStyle();
    // A new game starts at the first tempo.
    void ResetTempo() { m_currentThreshold = 0; }
};

}  // namespace Tivra3PrimeSlotsDice
