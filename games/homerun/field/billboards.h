#pragma once
// The six outfield billboards. Which kind stands in which slot comes from billboard sets (six comma-separated
// content ids each) drawn from the seeded stream as a shuffled bag; between pitches all six flip over to show the
// next set, and the slot a tap would reach rises while the pitch is in the hit window. A hit board spins or
// shakes; the score multiplier swaps the trim of every board but the out and the minus boards.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "games/homerun/field/field_context.h"

namespace Tivra3PrimeBaseball {

class BillboardManager;

// One slot's board: what it shows and how its moving part stands.
class BillboardSlot {
public:
    BillboardSlot(BillboardManager& manager, int index) : manager(&manager), index(index) {}

    std::string SafeContentID() const;
    void SetSafeContentID(const std::string& id);
    bool HasBillboard() const { return hasBillboard; }
    void SetHitIndicatorState(float v) { raise = 0.5f * v; }

    // The moving part: the flip's turn, the hit's spin and shake, the indicator's rise.
    tivra::Quat flipRotation{1, 0, 0, 0};
    float spinAngle = 0, shakeOffset = 0, raise = 0;
    bool isSpinning = false, isShaking = false;
    float spinSpeed = 1, spinTimer = 0, shakeTimer = 0;
    bool hitReaction = false;  // "BillboardHitState" since the last Init
    tivra::Quat RootRotation() const;

    void Init();
    void StartSpin();
    void StartShake();
    void ResetMotions();
    void Update(float dt);

    bool hasBillboard = false;

private:
    BillboardManager* manager;
    int index;
};

class BillboardManager {
public:
    // Flip speed, degrees a second; the spin's top speed and time; the shake's.
    float m_changeSpeed = 540;
    static constexpr float kSpinSpeed = 900, kSpinTime = 0.9f, kShakeTime = 0.45f, kShakeSpeed = 2.2f;

    explicit BillboardManager(FieldContext& context);

    static int SlotOf(float hitPos, int battersHand, int slotCount);

    void Initialize();
    void SpawnNextSet(bool spawnImmediate);
    void SpawnBillboards(const std::string& setKey);
    void ClearBillboards();
    void ChangeBillboardTrim(bool active, bool storeChange);
    void UpdateTrim() { ChangeBillboardTrim(m_changedTrim, false); }
    void ResetMotions();
    void SetHitWindowIndicator(bool canBeHit, float normalisedPos);
    // The flip, when one runs.
    void UpdateState(float dt);
    void OnBillboardHit() { m_ignoreNextSet = false; }
    // Each board's own spin and shake.
    void UpdateBillboards(float dt);

    std::vector<BillboardSlot>& Billboards() { return m_billboards; }
    BillboardSlot* TargetBillboard() {
        return m_targetBillboard < 0 ? nullptr : &m_billboards[size_t(m_targetBillboard)];
    }
    void SetTargetBillboard(int slot) { m_targetBillboard = slot; }
    int TargetBillboardPosition() const { return m_targetBillboard; }
    bool TrimOn(int slot) const;
    bool Flipping() const { return m_spawningBillboards; }
    const std::vector<std::string>& Sets() const { return m_billboardSets; }
    const std::string& LastSet() const { return m_lastSet; }
    bool IgnoreNextSet() const { return m_ignoreNextSet; }
    void SetIgnoreNextSet(bool ignore) { m_ignoreNextSet = ignore; }
    // Set once the flip passes its half-turn: a new powerup round begins.
    std::function<void()> onNewRound;

    FieldContext& context;
    static const char* const kNumberToString[30];

private:
    std::vector<BillboardSlot> m_billboards;
    std::vector<std::string> m_billboardSets;
    std::vector<std::string> m_availableSets;
    int m_targetBillboard = -1;
    bool m_ignoreNextSet = false;
    std::string m_lastSet;
    bool hasLastSet = false;
    bool m_spawningBillboards = false;
    bool m_hasSpawned = false;
    bool m_changedTrim = false;
    std::vector<bool> trim;
};

std::vector<std::string> SplitCommas(const std::string& text);

}  // namespace Tivra3PrimeBaseball
