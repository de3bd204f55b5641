/*
 * Picks billboard sets from a shuffled bag and puts them on six slots, at once or halfway through
 * a flip. SpawnNextSet takes the next key into m_lastSet; for a flip it just raises
 * m_spawningBillboards, and UpdateState, called each frame, turns the boards and spawns that key
 * when they pass the half-turn. Content ids live in the value store under a key per slot, while
 * hasBillboard tells whether a slot's id counts. Spin and shake run apart from the flip, through
 * UpdateBillboards.
 */
#include "games/homerun/field/billboards.h"

#include <algorithm>
#include <cmath>

#include "engine/core/exact_math.h"
#include "engine/core/log.h"
#include "games/homerun/field/character_handedness.h"

namespace Tivra3PrimeBaseball {

// Suffixes of the set keys, in order: index 0 reads cfg_billboard_sets_A and index 26 reads
// cfg_billboard_sets_AA. Initialize stops at 30 because the table does.
const char* const BillboardManager::kNumberToString[30] = {"A", "B", "C", "D", "E", "F", "G",  "H",  "I",  "J",
                                                           "K", "L", "M", "N", "O", "P", "Q",  "R",  "S",  "T",
                                                           "U", "V", "W", "X", "Y", "Z", "AA", "BB", "CC", "DD"};

// Empty pieces are kept, so positions still match slots: "a,,b" gives three parts and "a," gives
// two. Empty text gives no parts at all.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty()) {
        return parts;
    }
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

std::string BillboardSlot::SafeContentID() const {
    return manager->context.GetString("billboard_slot_" + std::to_string(index) + "_content", "");
}

void BillboardSlot::SetSafeContentID(const std::string& id) {
    manager->context.store->SetString("billboard_slot_" + std::to_string(index) + "_content", id);
}

tivra::Quat BillboardSlot::RootRotation() const {
    return flipRotation * tivra::AngleAxis(spinAngle, {1, 0, 0});
}

void BillboardSlot::Init() {
    hitReaction = false;
    ResetMotions();
}

void BillboardSlot::StartSpin() {
    spinTimer = 0;
    isSpinning = true;
}

void BillboardSlot::StartShake() {
    shakeTimer = 0;
    isShaking = true;
}

// Also undoes the flip's turn, so a call during a flip sends the boards back to its start.
void BillboardSlot::ResetMotions() {
    isSpinning = isShaking = false;
    spinAngle = 0;
    shakeOffset = 0;
    flipRotation = tivra::Quat(1, 0, 0, 0);
}

void BillboardSlot::Update(float dt) {
    if (isShaking) {
        shakeTimer += dt;
        if (shakeTimer <= BillboardManager::kShakeTime) {
            // The swing fades in a straight line from 0.6 to 0: halfway, at 0.225 seconds, it is
            // 0.3.
            const float strength = 0.6f * (1 - shakeTimer / BillboardManager::kShakeTime);
            shakeOffset = strength * tivra::exact::Sin(shakeTimer * BillboardManager::kShakeSpeed * 20);
        } else {
            shakeOffset = 0;
            isShaking = false;
        }
    }
    if (isSpinning) {
        spinTimer += dt;
        const float t = std::min(spinTimer / BillboardManager::kSpinTime, 1.0f);
        // The spin slows from full speed to a fifth, then finishes its last turn at that pace.
        spinAngle += spinSpeed * BillboardManager::kSpinSpeed * (1 - 0.8f * t) * dt;
        // Both tests are needed: at spinSpeed 1 the slowing part covers about 486 degrees in 0.9
        // seconds, and the rest follows at 180 degrees a second. As 720 is two whole turns, going
        // back to 0 shows no more than the small overshoot. The absolute value lets a negative
        // spinSpeed finish too.
        if (spinTimer >= BillboardManager::kSpinTime && std::fabs(spinAngle) >= 720) {
            spinAngle = 0;
            isSpinning = false;
        }
    }
}

BillboardManager::BillboardManager(FieldContext& context) : context(context) {}

int BillboardManager::SlotOf(float pos, int hand, int n) {
    int k = 0;
    if (hand == 1) {
        k = int(pos * float(n));
    } else if (hand == 0) {
        k = int((1 - pos) * float(n));
    }
    return std::min(k, n - 1);
}

void BillboardManager::Initialize() {
    m_billboards.clear();
    for (int i = 0; i < 6; ++i) {
        m_billboards.emplace_back(*this, i);
    }
    trim.assign(6, false);
    m_billboardSets.clear();
    m_availableSets.clear();
    m_targetBillboard = -1;
    m_ignoreNextSet = m_spawningBillboards = m_hasSpawned = m_changedTrim = false;
    hasLastSet = false;
    const int count = context.GetInt("cfg_billboard_sets_count", 0);
    for (int index = 0; index < count && index < 30; ++index) {
        for (const std::string& piece :
             SplitCommas(context.GetString(std::string("cfg_billboard_sets_") + kNumberToString[index], ""))) {
            m_billboardSets.push_back(piece);
        }
    }
    SpawnNextSet(true);
}

// An empty bag is refilled with all sets in drawn order, one random number per set, even when a
// single set is left to choose. Skipping a draw would shift the numbers that follow in the stream.
void BillboardManager::SpawnNextSet(bool spawnImmediate) {
    if (m_availableSets.empty() && !m_billboardSets.empty()) {
        std::vector<std::string> working = m_billboardSets;
        for (size_t draw = 0; draw < m_billboardSets.size(); ++draw) {
            int idx = context.random ? context.random->GetNextRange(0, int(working.size())) : 0;
            // Keeps a new bag from opening with the set that closed the last one by taking a
            // neighbour: of three sets, index 2 becomes 1 and index 0 becomes 1. It needs two sets
            // to choose from.
            if (draw == 0 && working.size() >= 2 && hasLastSet && m_lastSet == working[size_t(idx)]) {
                hasLastSet = false;
                idx = idx == int(working.size()) - 1 ? idx - 1 : idx + 1;
            }
            m_availableSets.push_back(working[size_t(idx)]);
            working.erase(working.begin() + idx);
        }
    }
    if (m_availableSets.empty()) {
        return;
    }
    // The key leaves the bag and becomes m_lastSet even if the set is then ignored or a flip is
    // already running.
    const std::string id = m_availableSets.front();
    m_availableSets.erase(m_availableSets.begin());
    m_lastSet = id;
    hasLastSet = true;
    if (spawnImmediate) {
        if (!m_ignoreNextSet) {
            SpawnBillboards(id);
            ChangeBillboardTrim(m_changedTrim, false);
        } else {
            m_ignoreNextSet = false;
        }
        return;
    }
    if (!m_spawningBillboards) {
        m_spawningBillboards = true;
        ResetMotions();
    }
}

void BillboardManager::ClearBillboards() {
    for (BillboardSlot& slot : m_billboards) {
        slot.hasBillboard = false;
    }
}

// Slots beyond the ids given stay without a board, and ids beyond the slots are dropped. An
// unreadable set therefore leaves all slots empty.
void BillboardManager::SpawnBillboards(const std::string& setKey) {
    ClearBillboards();
    const std::string text = context.GetString(setKey, "");
    if (text.empty()) {
        tivra::Log::Error("Could not get billboard set info");
    }
    const std::vector<std::string> ids = SplitCommas(text);
    for (size_t i = 0; i < ids.size() && i < m_billboards.size(); ++i) {
        m_billboards[i].hasBillboard = true;
        m_billboards[i].Init();
        m_billboards[i].SetSafeContentID(ids[i]);
    }
}

// With storeChange the choice is kept in m_changedTrim, from which later spawns set the trim
// again. Slots without a board keep their old trim, since the id in the store may be left from an
// earlier set.
void BillboardManager::ChangeBillboardTrim(bool active, bool storeChange) {
    if (storeChange) {
        m_changedTrim = active;
    }
    for (size_t i = 0; i < m_billboards.size(); ++i) {
        const std::string id = m_billboards[i].SafeContentID();
        if (m_billboards[i].hasBillboard && id != "bb-1s" && id != "bbout") {
            trim[i] = active;
        } else if (m_billboards[i].hasBillboard) {
            trim[i] = false;
        }
    }
}

bool BillboardManager::TrimOn(int slot) const {
    return slot >= 0 && size_t(slot) < trim.size() && trim[size_t(slot)];
}

void BillboardManager::ResetMotions() {
    for (BillboardSlot& slot : m_billboards) {
        slot.ResetMotions();
    }
}

void BillboardManager::SetHitWindowIndicator(bool canBeHit, float pos) {
    // With no hit possible the index is -1, which matches no slot, so all boards are lowered.
    const int k =
        canBeHit ? SlotOf(pos, int(CharacterHandednessManager(context.store).BattersHand()), int(m_billboards.size()))
                 : -1;
    for (size_t i = 0; i < m_billboards.size(); ++i) {
        m_billboards[i].SetHitIndicatorState(int(i) == k ? 1.0f : 0.0f);
    }
}

void BillboardManager::UpdateState(float dt) {
    if (!m_spawningBillboards || m_billboards.empty()) {
        return;
    }
    const tivra::Quat step = tivra::AngleAxis(m_changeSpeed * dt, {1, 0, 0});
    for (BillboardSlot& slot : m_billboards) {
        slot.flipRotation = slot.flipRotation * step;
    }
    // A quaternion's w is the cosine of half the angle, so it turns negative past 180 degrees. The
    // first slot can speak for all, as each gets the same step.
    if (!m_hasSpawned && m_billboards[0].flipRotation.w < 0) {
        if (m_ignoreNextSet) {
            m_ignoreNextSet = false;
        } else {
            SpawnBillboards(m_lastSet);
            ChangeBillboardTrim(m_changedTrim, false);
        }
        m_hasSpawned = true;
        if (onNewRound) {
            onNewRound();
        }
        // Spawning runs Init, which resets each board's turn, so the flip has to be put back just
        // past halfway here. Without this it would start over from 0.
        const tivra::Quat past = tivra::AngleAxis(181, {1, 0, 0});
        for (BillboardSlot& slot : m_billboards) {
            slot.flipRotation = past;
        }
    }
    // A w below -0.99 means about 344 degrees or more; the rest of the turn is skipped by setting
    // the boards upright.
    if (m_hasSpawned && m_billboards[0].flipRotation.w < -0.99f) {
        for (BillboardSlot& slot : m_billboards) {
            slot.flipRotation = tivra::Quat(1, 0, 0, 0);
        }
        m_spawningBillboards = false;
        m_hasSpawned = false;
    }
}

void BillboardManager::UpdateBillboards(float dt) {
    for (BillboardSlot& slot : m_billboards) {
        slot.Update(dt);
    }
}

}  // namespace Tivra3PrimeBaseball
