/*
 * Runs the reels of the dice machine: one half animates a single reel, the other coordinates the
 * row. UpdateSlots advances each reel's state from spinning through rebound to rest, or follows a
 * drag, and afterwards redraws the strips whose position or faces changed. The rules object owns
 * the values, holds and power-up kinds; reels read them back when they spin, land or refresh, and
 * send taps and tips to it. A strip position is a fraction of the whole strip from 0 to 1, with a
 * face's centre at (index + 0.5) / count. Initialize must fill the row before reels can spin, and
 * a spin takes its face from the rules, so the rules must change first.
 */
#include "games/slotsdice/ui/slot_machine_ui.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/slotsdice/ui/drag_input.h"
#include "games/slotsdice/ui/screens/parts.h"
#include "games/slotsdice/ui/ui_particles.h"
#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

namespace {
// From one die of a spinning strip to the next, in the reel's units.
constexpr float kTilePitch = 132;

// What a reel shows, as a host that inspects it reads it: its face, and whether it is held.
std::string ReelLabel(int slot, int face, const std::string& powerupName, bool held) {
    // Faces count from zero, so slot 0 with face 2 and held set reads "Reel 1: Three, held". Face
    // 6 is the wild; whatever remains reads as a power-up, with its name when face 7 comes with
    // one.
    static const char* kFaces[6] = {"One", "Two", "Three", "Four", "Five", "Six"};
    std::string shown = face >= 0 && face <= 5 ? kFaces[face] : face == 6 ? "Wild" : "Power-up";
    if (face == 7 && !powerupName.empty()) {
        shown = powerupName + " power-up";
    }
    return "Reel " + std::to_string(slot + 1) + ": " + shown + (held ? ", held" : "");
}

float Wrap01(float value) {
    return std::fmod(value < 0 ? value + 1000 : value, 1.0f);
}

// Moves the object vertically and sets its x to zero; a null object, or one without a rect, is
// left alone.
void SetPosition(tivra::SceneObject* object, float y) {
    if (object) {
        if (auto* rect = object->GetComponent<tivra::RectTransform>()) {
            rect->anchoredPosition = {0, y};
        }
    }
}
}  // namespace

// ---- One reel ----

SystemManager* SlotMachineSlotUI::Root() const {
    // Null when the machine or its root is gone, so callers check the result before they use it.
    SlotMachineUI* machine = m_machine.TryGet();
    return machine ? machine->root.TryGet() : nullptr;
}

// The working strip is a copy of m_visibleTypes that a placed wild or the tip mode may alter for a
// while. It is filled here on first use; later calls return it with those changes.
const std::vector<DiceType>& SlotMachineSlotUI::CurrentVisibleTypes() {
    if (m_currentVisibleTypes.empty()) {
        m_currentVisibleTypes = m_visibleTypes;
    }
    return m_currentVisibleTypes;
}

float SlotMachineSlotUI::CalculateSecondsPerFace() const {
    const float n = float(std::max<size_t>(1, m_currentVisibleTypes.size()));
    return 1 / m_spinsPerSecond / n;
}

// Gives the timer value at which the spin ends, not its length: whole revolutions, at least one,
// plus the faces from the strip's end to the target. At two revolutions a second, a desired 1
// second, no extra spins and face 2 of eight going forward, that is 2 / 2 + 5 * 0.0625 = 1.3125.
float SlotMachineSlotUI::CalculateAbsoluteSpinTime(float desiredSpinTime, int extraSpins) const {
    const std::vector<DiceType>& strip = m_currentVisibleTypes;
    const int n = int(strip.size());
    const float revolution = 1 / m_spinsPerSecond;
    // A face missing from the strip gives an index equal to n, which the remainder turns into 0,
    // so the reel ends on the first face.
    int k = int(std::find(strip.begin(), strip.end(), m_targetDice) - strip.begin()) % std::max(1, n);
    // Forward motion runs the position down from 1 to 0, so the faces to pass are counted from the
    // strip's far end.
    if (m_spinDirection > 0) {
        k = n - 1 - k;
    }
    return (float(extraSpins) + std::floor(m_spinsPerSecond * std::max(desiredSpinTime, revolution))) /
               m_spinsPerSecond +
           CalculateSecondsPerFace() * float(k);
}

// The half puts the result at the face's centre: index 2 of eight gives 2.5 / 8 = 0.3125. If a
// face occurs twice, the first is used; a missing one falls back to the strip's first face.
float SlotMachineSlotUI::VisibleTypeNormalisedForDiceType(DiceType type) {
    const std::vector<DiceType>& strip = CurrentVisibleTypes();
    const int n = std::max(1, int(strip.size()));
    const int k = int(std::find(strip.begin(), strip.end(), type) - strip.begin()) % n;
    return (float(k) + 0.5f) / float(n);
}

// Sets up a spin that UpdateSlot then plays out. The target, speed, direction and strip are stored
// before the times are worked out, because both time calculations read those fields. Calling it on
// a reel that is already spinning replaces the running spin, although SetState then returns early.
void SlotMachineSlotUI::SpinToDice(DiceType target, float desiredSpinTime, float spinDirection, float spinsPerSecond,
                                   bool fromStart, int extraSpins) {
    (void)fromStart;  // every spin starts from where whole revolutions end on the target
    m_targetDice = target;
    // The floor keeps the divisions by speed finite when zero or a negative speed is passed.
    m_spinsPerSecond = std::max(0.01f, spinsPerSecond);
    m_spinDirection = spinDirection >= 0 ? 1.0f : -1.0f;
    // A fresh copy of the strip undoes a placed wild or a removed power-up face from the last
    // turn.
    m_currentVisibleTypes = m_visibleTypes;
    // The landed face shows the kind the rules drew; the power-up faces passing by only decorate.
    SystemManager* root = Root();
    if (target == DiceType::Powerup && root && root->rules) {
        m_powerupType = root->rules->SlotPowerup(m_slotIndex);
    }
    // Any other target gets a random kind, for the power-up face that merely passes by.
    if (target != DiceType::Powerup || m_powerupType == PowerupType::None) {
        m_powerupType = GetRandomPowerupType();
    }
    const std::vector<DiceType>& strip = m_currentVisibleTypes;
    const int n = int(strip.size());
    const int k = int(std::find(strip.begin(), strip.end(), target) - strip.begin()) % std::max(1, n);
    // A forward spin starts with the target already centred, so it lasts whole revolutions. With
    // face 2 of eight at 0.0625 seconds a face, the timer starts at 0.3125 and, for an end time of
    // 1.3125, runs for exactly one second.
    m_spinTimer = CalculateSecondsPerFace() * float(n - 1 - k);
    m_spinTime = CalculateAbsoluteSpinTime(desiredSpinTime, extraSpins);
    SetState(State::Spinning);
    m_dirty = true;
}

// Advances the reel by one frame. It changes state and position but moves no strip;
// ApplyDiceChanges does that later in the same frame when m_dirty is set.
void SlotMachineSlotUI::UpdateSlot(float dt) {
    const int n = std::max(1, int(CurrentVisibleTypes().size()));
    switch (m_state) {
        case State::Spinning: {
            // The clamp makes the last frame land exactly on the end time, however long the frame
            // was.
            m_spinTimer = std::min(m_spinTime, m_spinTimer + dt);
            const float revolution = 1 / m_spinsPerSecond;
            // Half a face is added so that the end time falls on a face's centre rather than its
            // edge. At timer 1.3125 with a half-second revolution, b is 0.34375, and the forward
            // position is 1 - 0.6875 = 0.3125, the centre of face 2 of eight.
            const float b = std::fmod(m_spinTimer + CalculateSecondsPerFace() / 2, revolution);
            m_visibleTypeNormalised = m_spinDirection > 0 ? 1 - b / revolution : b / revolution;
            m_dirty = true;
            if (m_spinTimer >= m_spinTime) {
                PlayStopSound();
                SetState(State::SpinRebound);
            }
            break;
        }
        case State::SpinRebound: {
            m_spinTimer = std::min(m_spinReboundTime, m_spinTimer + dt);
            // Half a sine wave carries the strip a quarter of a face off its landing point and
            // back. With eight faces the largest shift is 0.03125, midway through. The lower bound
            // on the time avoids dividing by zero when no rebound is set.
            m_visibleTypeNormalised =
                Wrap01(m_spinReboundStart -
                       (0.25f / float(n)) * std::sin(3.14159265f * m_spinTimer / std::max(0.001f, m_spinReboundTime)));
            m_dirty = true;
            if (m_spinTimer >= m_spinReboundTime) {
                if (m_powerupCollected) {
                    m_powerupCollected = false;
                    ShowLockUI(true);
                }
                // The exact landing position is restored, so no rounding from the sine remains in
                // the resting reel.
                m_visibleTypeNormalised = m_spinReboundStart;
                SetState(State::Stopped);
            }
            break;
        }
        case State::Manual:
            m_visibleTypeNormalised = Wrap01(m_manualStartNormalised + m_manualOffset);
            m_dirty = true;
            break;
        case State::Stopped:
            break;
    }
    // A drag's end waits a few frames, as a flick settles.
    if (m_queuedManualEnd > 0 && --m_queuedManualEnd == 0) {
        m_queuedManualEnd = -1;
        ManualEnd();
    }
}

// Plays the landing sounds and moves the loop sounds on by one reel. It is called before the reel
// comes to rest, so the reel counts itself among those still animating.
void SlotMachineSlotUI::PlayStopSound() {
    SystemManager* root = Root();
    SlotMachineUI* machine = m_machine.TryGet();
    if (!root || !machine) {
        return;
    }
    const GameAudio& audio = root->m_gameAudio;
    if (m_targetDice == DiceType::Powerup) {
        root->PlaySound(audio.m_powerupAppearAudio);
    }
    // The only reel still turning, or the last free one, lands with its own sound.
    const bool last = machine->GetAnimatingSlotsCount() == 1 || machine->GetLastUnlockedSlotIndex() == m_slotIndex;
    root->PlaySound(last ? audio.m_rollerStopLast : audio.m_rollerStopCommon);
    root->NextSlotLoop();
}

// Every change of state passes through here, with the entry work tied to it. Callers set positions
// and timers beforehand, except for the rebound, whose timer and starting point are taken here.
void SlotMachineSlotUI::SetState(State state) {
    // This return also ends a loop of calls: coming to rest may show the lock, which may call
    // SetTippable, then StopAnimating, and so this method again with Stopped. It works because
    // m_state is written before the entry work starts.
    if (state == m_state) {
        return;
    }
    const State previous = m_state;
    m_state = state;
    if (previous == State::Stopped) {
        // A reel leaving its rest stops glinting.
        if (UIParticles* sparkle = m_powerupSparkle.TryGet()) {
            sparkle->Stop(true);
        }
    }
    if (state == State::SpinRebound) {
        m_spinTimer = 0;
        m_spinReboundStart = m_visibleTypeNormalised;
    }
    if (state == State::Stopped) {
        EnterStopped();
    } else {
        RefreshFace();
    }
    m_dirty = true;
}

// The reel already counts as stopped here, so the machine is animating only if another reel moves;
// the last one to rest therefore silences the loops.
void SlotMachineSlotUI::EnterStopped() {
    ShowLockUI(IsLocked());
    RefreshFace();
    SlotMachineUI* machine = m_machine.TryGet();
    if (SystemManager* root = Root(); root && machine && !machine->IsAnimating()) {
        root->StopSlotLoops();
    }
}

// Turns the strip position into three faces and a slide of their parent. It does nothing until
// something marks the reel dirty, so code that changes the position or the strip must set m_dirty.
void SlotMachineSlotUI::ApplyDiceChanges() {
    if (!m_dirty) {
        return;
    }
    m_dirty = false;
    const std::vector<DiceType>& strip = CurrentVisibleTypes();
    const int n = std::max(1, int(strip.size()));
    const float norm = Wrap01(m_visibleTypeNormalised);
    // The clamp guards the top end, where rounding could otherwise give an index equal to n. The
    // neighbours wrap round, so the first face has the last one above it.
    const int i = std::clamp(int(std::floor(norm * float(n))), 0, n - 1);
    const DiceType faces[3] = {strip[size_t(i == 0 ? n - 1 : i - 1)], strip[size_t(i)],
                               strip[size_t(i + 1 >= n ? 0 : i + 1)]};
    m_normImagesPos = norm * float(n) - float(i);
    // The one before stands above, the one after below; the parent slides by the passing face's fraction.
    const float h = kTilePitch / 2;
    // A centred face has fraction 0.5 and puts the parent at 0. As the fraction nears 1 the parent
    // nears 66; the next face then becomes the middle one and the parent restarts at -66. That
    // jump of 132 is one tile pitch, so the change of faces does not show.
    SetPosition(m_diceImagesParent.TryGet(), 2 * h * m_normImagesPos - h);
    if (m_powerupType == PowerupType::None) {
        m_powerupType = GetRandomPowerupType();
    }
    for (size_t t = 0; t < m_diceImages.size(); ++t) {
        ReelTile& tile = m_diceImages[t];
        tivra::RoundedBox* box = tile.box.TryGet();
        if (!box) {
            continue;
        }
        const int face = int(faces[t]);
        const PowerupType powerup = face == int(DiceType::Powerup) ? m_powerupType : PowerupType::None;
        // A tile is repainted only when its face or power-up kind changes; while the same face
        // slides by, moving the parent is enough.
        if (tile.face == face && tile.powerup == powerup) {
            continue;
        }
        tile.face = face;
        tile.powerup = powerup;
        box->look = ScreenParts::DieLook(face);
        const bool plain = face >= 0 && face <= 5;
        for (size_t p = 0; p < tile.pips.size(); ++p) {
            // The test for a plain face comes first, so the pip table is never indexed with the
            // wild or a power-up.
            tile.pips[p]->Owner().SetActive(plain && ScreenParts::kPips[face][p] == '1');
        }
        tivra::SpritePtr picture = GetPowerupSprite(powerup);
        if (tivra::Image* icon = tile.icon.TryGet()) {
            icon->sprite = picture;
            icon->Owner().SetActive(picture != nullptr);
        }
        if (tivra::Label* mark = tile.mark.TryGet()) {
            mark->SetText(face == int(DiceType::Wild) ? "WILD" : face == int(DiceType::Powerup) && !picture ? "?" : "");
        }
    }
}

// Paints the reel's own face, label and glint from the rules and the current state. At rest the
// strip is hidden and the face shows; in any other state the face becomes the dark slot behind the
// strip. Call it after the rules change a value or a hold.
void SlotMachineSlotUI::RefreshFace() {
    SystemManager* root = Root();
    if (!root || !root->rules || !m_face || !m_button) {
        return;
    }
    const std::string values = root->rules->SlotValues();
    const bool resting = m_state == State::Stopped;
    const bool stripShown = !resting;
    if (tivra::SceneObject* strip = m_diceImagesParent.TryGet(); strip && strip->Parent()) {
        strip->Parent()->SetActive(stripShown);
    }
    // The rules' digit wins over the reel's own target, which stands in only when the rules have
    // no value for this reel.
    const int face = size_t(m_slotIndex) < values.size() ? values[size_t(m_slotIndex)] - '0' : int(m_targetDice);
    const bool plain = face >= 0 && face <= 5 && resting;
    for (size_t p = 0; p < m_pips.size(); ++p) {
        m_pips[p]->Owner().SetActive(plain && ScreenParts::kPips[face][p] == '1');
    }
    std::string mark = face == int(DiceType::Wild) ? "WILD" : "";
    tivra::BoxLook look = ScreenParts::DieLook(face);
    // A landed power-up face shows the power-up's picture over its word.
    tivra::SpritePtr picture;
    std::string word;
    // The kind comes from the rules here, not from m_powerupType, which may hold a random kind for
    // the passing faces.
    const PowerupType type = face == int(DiceType::Powerup) ? root->rules->SlotPowerup(m_slotIndex) : PowerupType::None;
    if (face == int(DiceType::Powerup)) {
        picture = GetPowerupSprite(type);
        const std::string powerupWord = root->rules->m_powerupManager.PowerupWord(type);
        mark = type == PowerupType::None ? "?" : picture ? "" : powerupWord;
        word = picture ? powerupWord : "";
    }
    if (!resting) {
        // The reel itself is the dark slot the strip runs down.
        look = {.top = tivra::Color::Hex(0x160826), .bottom = tivra::Color::Hex(0x2b1149), .radius = 14};
        mark.clear();
        picture = nullptr;
        word.clear();
    }
    const bool held = resting && IsLocked();
    // Sets the border anew each time. UpdateSlots overwrites it every frame on a resting power-up
    // reel, held or not, so this line is also what removes that glow once the face changes.
    look.borderWidth = held ? 4 : 0;
    look.border = tivra::Color::Hex(0xea580c);
    if (tivra::Image* icon = m_powerupIcon.TryGet()) {
        icon->sprite = picture;
        icon->Owner().SetActive(picture != nullptr);
    }
    if (tivra::Label* w = m_powerupWord.TryGet()) {
        w->SetText(word);
    }
    if (tivra::Label* m = m_mark.TryGet()) {
        m->SetText(mark);
    }
    m_face->look = look;
    const std::string powerupName =
        type == PowerupType::None ? std::string() : root->rules->GetPowerupRef(type).PowerupName();
    // A spinning reel is labelled as spinning, so the label does not give the result before it
    // lands. A dragged reel still names its face, but never as held.
    m_button->label = resting                    ? ReelLabel(m_slotIndex, face, powerupName, held)
                      : m_state == State::Manual ? ReelLabel(m_slotIndex, face, powerupName, false)
                                                 : "Reel " + std::to_string(m_slotIndex + 1) + ": spinning";
    // A reel resting on a power-up face glints until it is tapped.
    if (UIParticles* sparkle = m_powerupSparkle.TryGet()) {
        const bool glint = resting && face == int(DiceType::Powerup);
        // Comparing with IsEmitting keeps repeated refreshes from starting or stopping the
        // particles again.
        if (glint != sparkle->IsEmitting()) {
            if (glint) {
                sparkle->Play();
            } else {
                sparkle->Stop(true);
            }
        }
    }
}

// Hands the tap to the rules, which decide what it means, and then shows the outcome on this reel.
// The machine is refreshed whatever the result, since a tap may change modes that concern the
// other reels.
void SlotMachineSlotUI::OnPressed() {
    SystemManager* root = Root();
    SlotMachineUI* machine = m_machine.TryGet();
    if (!root || !root->rules || !machine) {
        return;
    }
    PlayingRules& rules = *root->rules;
    const bool overlay = m_tipItUI && m_tipItUI->ActiveSelf();
    const std::string values = rules.SlotValues();
    // The face is read before ReelTapped, which may change it; the wild case below needs the old
    // one to find its place in the strip.
    const char before = size_t(m_slotIndex) < values.size() ? values[size_t(m_slotIndex)] : '0';
    const PlayingRules::TapResult result = rules.ReelTapped(m_slotIndex, m_state == State::Stopped, overlay);
    switch (result) {
        case PlayingRules::TapResult::WildPlaced:
            // The working strip takes the wild in the face's place, so that the reel rests on it.
            m_targetDice = DiceType(before - '0');
            ReplaceCurrentVisibleTypeWith(DiceType::Wild);
            // The target becomes the wild only after the swap, because
            // ReplaceCurrentVisibleTypeWith looks for the current target. From here on
            // StopAnimating finds the wild's position, and SetTippable keeps this altered strip.
            m_targetDice = DiceType::Wild;
            ShowLockUI(IsLocked());
            m_powerupCollected = false;
            break;
        case PlayingRules::TapResult::Held:
        case PlayingRules::TapResult::Released:
            ShowLockUI(IsLocked());
            root->PlaySound(result == PlayingRules::TapResult::Held ? root->m_gameAudio.m_slotLock
                                                                    : root->m_gameAudio.m_slotUnlock);
            root->Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Soft);
            break;
        default:
            break;
    }
    machine->Refresh();
}

// Converts a drag distance into a strip fraction; with eight faces it is 8 / 264, about 0.03 for
// each unit.
float SlotMachineSlotUI::CalculateVisibleTypeNormalisedScalar() const {
    const float n = float(std::max<size_t>(1, m_currentVisibleTypes.size()));
    // n over twice the distance between the first two images.
    return n / (2 * kTilePitch);
}

void SlotMachineSlotUI::DragStartCallback(float y) {
    if (SystemManager* root = Root()) {
        root->ReportInput("Drag_Start", "", tivra::Format("y pos: {0}", y));
    }
    DragUpdateCallback(y);
}

void SlotMachineSlotUI::DragUpdateCallback(float y) {
    ManualDrag(0, y);
}

void SlotMachineSlotUI::DragEndCallback(float y) {
    if (SystemManager* root = Root()) {
        root->ReportInput("Drag_End", "", tivra::Format("y pos: {0}", y));
    }
    // The release is only queued here; UpdateSlot counts the frames down and then calls ManualEnd.
    m_queuedManualEnd = m_manualEndFrameDelay;
}

// Starts or continues a drag. The offset is measured from the position where the drag began, so dy
// is the whole distance so far and not a step since the last call. While another reel is being
// dragged, the call is ignored.
void SlotMachineSlotUI::ManualDrag(float dx, float dy) {
    (void)dx;
    SlotMachineUI* machine = m_machine.TryGet();
    if (machine && machine->AnyOtherSlotInState(*this, State::Manual)) {
        return;
    }
    if (m_state != State::Manual) {
        m_manualStartNormalised = m_visibleTypeNormalised;
        m_manualOffset = 0;
        SetState(State::Manual);
        RefreshFace();
    }
    // Up the screen brings the next face of the strip into the window, within a face either way.
    const float n = float(std::max<size_t>(1, CurrentVisibleTypes().size()));
    m_manualOffset = std::clamp(dy * CalculateVisibleTypeNormalisedScalar(), -1 / n, 1 / n);
}

// Decides what a released drag means. Under a quarter of a face, 0.03125 on a strip of eight, the
// reel returns to where it started; beyond that, the sign of the offset picks the tip's direction.
void SlotMachineSlotUI::ManualEnd() {
    if (m_state != State::Manual) {
        return;
    }
    const float n = float(std::max<size_t>(1, CurrentVisibleTypes().size()));
    if (std::fabs(m_manualOffset) < 1 / (4 * n)) {
        m_manualOffset = 0;
        m_visibleTypeNormalised = m_manualStartNormalised;
        SetState(State::Stopped);
        return;
    }
    if (m_manualOffset >= 0) {
        TipUp();
    } else {
        TipDown();
    }
}

void SlotMachineSlotUI::TipUp() {
    Tip(true);
}

void SlotMachineSlotUI::TipDown() {
    Tip(false);
}

void SlotMachineSlotUI::Tip(bool up) {
    SystemManager* root = Root();
    if (!root || !root->rules) {
        return;
    }
    // The rules change the face, hold the reel and leave the tip mode; the reel then spins onto the new face.
    if (!root->rules->TipSlot(m_slotIndex, up)) {
        ClearInput();
    }
}

// Holds the reel through the rules unless it is held already. The flag is set either way and makes
// UpdateSlot show the lock at the end of the rebound, or is dropped when a wild is placed or the
// reel is cleared.
void SlotMachineSlotUI::PowerupLock() {
    SystemManager* root = Root();
    if (root && root->rules && !IsLocked()) {
        root->rules->SlotLockPressed(m_slotIndex);
    }
    m_powerupCollected = true;
}

// Asks the rules each time; lockShown merely records what is on screen. Any character but '0'
// means held, and a reel beyond the end of the string counts as free.
bool SlotMachineSlotUI::IsLocked() const {
    SystemManager* root = Root();
    if (!root || !root->rules) {
        return false;
    }
    const std::string locks = root->rules->SlotLocks();
    return size_t(m_slotIndex) < locks.size() && locks[size_t(m_slotIndex)] != '0';
}

// Switches the reel's look between held and free, and does nothing if that look is already
// showing. It changes no rule, so callers normally pass IsLocked().
void SlotMachineSlotUI::ShowLockUI(bool locking) {
    if (locking == lockShown) {
        return;
    }
    lockShown = locking;
    if (tivra::SceneObject* lock = m_lockUI.TryGet()) {
        lock->SetActive(locking);
    }
    // Held, the reel shows its one face, tinted, unclipped.
    for (size_t t : {size_t(0), size_t(2)}) {
        if (tivra::RoundedBox* box = m_diceImages[t].box.TryGet()) {
            box->Owner().SetActive(!locking);
        }
    }
    if (m_face) {
        m_face->color = locking ? m_lockedColor : tivra::Color::White();
    }
    if (tivra::Mask* mask = m_mask.TryGet()) {
        mask->SetEnabled(!locking);
    }
    SlotMachineUI* machine = m_machine.TryGet();
    // In tip mode a change of hold also changes whether the reel may be tipped, so the overlay is
    // worked out again here.
    if (machine && machine->IsTipItEnabled()) {
        SetTippable(!locking && machine->IsTipItAllowedOnSlot(m_slotIndex));
    }
}

// Shows or hides the tip overlay and rebuilds the strip for it. It ends in StopAnimating whichever
// way it is called, so a reel that is still spinning lands at once.
void SlotMachineSlotUI::SetTippable(bool enable) {
    tippable = enable;
    if (tivra::SceneObject* tip = m_tipItUI.TryGet()) {
        tip->SetActive(enable);
    }
    // A placed wild exists only in the working strip, so the strip is not reset while the reel
    // rests on one.
    if (m_targetDice != DiceType::Wild) {
        m_currentVisibleTypes = m_visibleTypes;
    }
    // A tip never passes the strip's power-up face.
    if (enable && m_targetDice != DiceType::Powerup) {
        auto it = std::find(m_currentVisibleTypes.begin(), m_currentVisibleTypes.end(), DiceType::Powerup);
        if (it != m_currentVisibleTypes.end()) {
            m_currentVisibleTypes.erase(it);
        }
    }
    // This must follow the change of strip, since a face's position depends on the strip's length:
    // index 2 sits at 2.5 / 8 = 0.3125, but at 2.5 / 7, about 0.357, once the power-up face is
    // gone.
    StopAnimating();
    m_dirty = true;
}

// Resets the strip, the lock display and any pending release for a new turn. The state and the
// target face stay as they are.
void SlotMachineSlotUI::Clear() {
    m_queuedManualEnd = -1;
    m_powerupCollected = false;
    m_currentVisibleTypes = m_visibleTypes;
    ShowLockUI(false);
    m_dirty = true;
}

// Puts the reel straight onto its target face, with no rebound or stop sound. The position is
// recalculated even for a reel at rest, which SetTippable relies on after changing the strip.
void SlotMachineSlotUI::StopAnimating() {
    ClearInput();
    m_visibleTypeNormalised = VisibleTypeNormalisedForDiceType(m_targetDice);
    SetState(State::Stopped);
    m_dirty = true;
}

// Abandons a drag and returns the reel to its target face; a spinning or resting reel keeps its
// state and position.
void SlotMachineSlotUI::ClearInput() {
    if (m_state == State::Manual) {
        m_manualOffset = 0;
        m_visibleTypeNormalised = VisibleTypeNormalisedForDiceType(m_targetDice);
        SetState(State::Stopped);
    }
    m_dirty = true;
}

// Swaps the first face equal to m_targetDice, so the caller must set that to the face being
// replaced. If the strip has no such face, it stays unchanged.
void SlotMachineSlotUI::ReplaceCurrentVisibleTypeWith(DiceType type) {
    CurrentVisibleTypes();
    auto it = std::find(m_currentVisibleTypes.begin(), m_currentVisibleTypes.end(), m_targetDice);
    if (it != m_currentVisibleTypes.end()) {
        *it = type;
    }
    m_dirty = true;
}

// Null means that no picture is mapped to the kind; the callers then show a word or a question
// mark instead.
tivra::SpritePtr SlotMachineSlotUI::GetPowerupSprite(PowerupType type) const {
    for (const PowerupTypeSpriteMap& entry : m_powerupSprites) {
        if (entry.m_type == type) {
            return entry.m_sprite;
        }
    }
    return nullptr;
}

PowerupType SlotMachineSlotUI::GetRandomPowerupType() const {
    if (m_powerupSprites.empty()) {
        return PowerupType::None;
    }
    // Decoration only: the engine's unseeded draw.
    return m_powerupSprites[size_t(tivra::UnseededRandom::Range(0, int(m_powerupSprites.size())))].m_type;
}

// Dropping the queued release together with the drag means that a half-made drag never turns into
// a tip when focus is lost or the game pauses.
void SlotMachineSlotUI::FocusLostCleanup() {
    m_queuedManualEnd = -1;
    ClearInput();
}

void SlotMachineSlotUI::OnApplicationFocus(bool focused) {
    if (!focused) {
        FocusLostCleanup();
    }
}

void SlotMachineSlotUI::OnApplicationPause(bool paused) {
    if (paused) {
        FocusLostCleanup();
    }
}

// ---- The machine ----

SlotMachineSlotUI* SlotMachineUI::Slot(int index) const {
    return index >= 0 && size_t(index) < m_slots.size() ? m_slots[size_t(index)].TryGet() : nullptr;
}

// The divider's index is the number of reels added so far, so five reels get dividers 0 to 5, one
// on either side of every reel.
void SlotMachineUI::AddDivider() {
    if (m_dividerTemplate) {
        m_dividerTemplate(int(m_slots.size()));
    }
}

void SlotMachineUI::Initialize() {
    m_slots.clear();
    AddDivider();
    for (int i = 0; i < SlotCount(); ++i) {
        tivra::Ref<SlotMachineSlotUI> slot = m_slotTemplate ? m_slotTemplate(i) : tivra::Ref<SlotMachineSlotUI>();
        // A reel that could not be made still takes its place in the list, so list positions keep
        // matching the indices in the rules' strings. Later loops skip such empty places.
        if (SlotMachineSlotUI* s = slot.TryGet()) {
            s->m_slotIndex = i;
            s->m_machine = tivra::Ref<SlotMachineUI>(this);
            s->CurrentVisibleTypes();
            s->m_visibleTypeNormalised = s->VisibleTypeNormalisedForDiceType(DiceType::One);
        }
        m_slots.push_back(slot);
        AddDivider();
    }
}

// Spins every free reel to the face the rules already hold for it; held reels stay still.
void SlotMachineUI::BeginSpinAnimation() {
    SystemManager* r = root.TryGet();
    if (!r || !r->rules) {
        return;
    }
    const std::string values = r->rules->SlotValues();
    // The free reels spin 3, 5, 7 ... revolutions, so they stop one after another from the left.
    int spun = 0;
    for (size_t s = 0; s < m_slots.size(); ++s) {
        SlotMachineSlotUI* slot = m_slots[s].TryGet();
        if (!slot || slot->IsLocked()) {
            continue;
        }
        const DiceType face = s < values.size() ? DiceType(values[s] - '0') : DiceType::One;
        // Extra revolutions grow with the number of reels spun so far, not with the reel's index,
        // so held reels leave no gap in the stopping order. If only the first and third reels are
        // free, they get 0 and 1 times m_extraSpinsPerSlot.
        slot->SpinToDice(face, m_slotSpinTime, +1, m_spinsPerSecond, false, m_extraSpinsPerSlot * spun);
        ++spun;
    }
    if (spun > 0) {
        r->StartSlotLoops(spun);
    }
}

// Spins one reel to its value in the rules, whether or not it is held, so the rules must have the
// new value before this call.
void SlotMachineUI::SpinSlot(int slotIndex, float spinsPerSecond, float direction, int extraSpins) {
    SystemManager* r = root.TryGet();
    SlotMachineSlotUI* slot = Slot(slotIndex);
    if (!r || !r->rules || !slot) {
        return;
    }
    const std::string values = r->rules->SlotValues();
    const DiceType face = size_t(slotIndex) < values.size() ? DiceType(values[size_t(slotIndex)] - '0') : DiceType::One;
    slot->SpinToDice(face, m_slotSpinTime, direction, spinsPerSecond, false, extraSpins);
    r->StartSlotLoops(1);
}

// Turns all reels for up to an hour without asking the rules for values or holds. A later
// SpinToDice replaces the spin, and StopAnimating ends it on face One.
void SlotMachineUI::IdleSpin() {
    constexpr float kIdleSpinTime = 3600;
    for (const tivra::Ref<SlotMachineSlotUI>& slot : m_slots) {
        if (SlotMachineSlotUI* s = slot.TryGet()) {
            s->SpinToDice(DiceType::One, kIdleSpinTime, +1, m_spinsPerSecond, false, 0);
        }
    }
    if (SystemManager* r = root.TryGet()) {
        r->StartSlotLoops(int(m_slots.size()));
    }
}

bool SlotMachineUI::IsAnimating() const {
    return GetAnimatingSlotsCount() > 0;
}

// Counts every state but Stopped, so a rebounding reel and one under a finger are animating too.
int SlotMachineUI::GetAnimatingSlotsCount() const {
    int count = 0;
    for (const tivra::Ref<SlotMachineSlotUI>& slot : m_slots) {
        const SlotMachineSlotUI* s = slot.TryGet();
        count += s && s->CurrentState() != SlotMachineSlotUI::State::Stopped ? 1 : 0;
    }
    return count;
}

// Searches from the right. When every reel is held it logs an error and returns -1, which matches
// no reel's index.
int SlotMachineUI::GetLastUnlockedSlotIndex() const {
    for (int i = int(m_slots.size()) - 1; i >= 0; --i) {
        if (const SlotMachineSlotUI* s = m_slots[size_t(i)].TryGet(); s && !s->IsLocked()) {
            return i;
        }
    }
    tivra::Log::Error("all slots locked, returning -1");
    return -1;
}

bool SlotMachineUI::AnyOtherSlotInState(const SlotMachineSlotUI& slot, SlotMachineSlotUI::State state) const {
    for (const tivra::Ref<SlotMachineSlotUI>& other : m_slots) {
        const SlotMachineSlotUI* s = other.TryGet();
        if (s && s != &slot && s->CurrentState() == state) {
            return true;
        }
    }
    return false;
}

bool SlotMachineUI::IsTipItAllowedOnSlot(int slotIndex) const {
    SystemManager* r = root.TryGet();
    return r && r->rules && r->rules->IsTippable(slotIndex);
}

// Turns tip mode on or off for the whole row. SetTippable stops its reel in both cases, so a spin
// begun before this call is cut short; start spins after the mode has changed.
void SlotMachineUI::EnableTipIt(bool enable) {
    // Set before the loop, because a reel coming to rest inside it may reach ShowLockUI, which
    // reads this flag.
    m_tipItEnabled = enable;
    for (const tivra::Ref<SlotMachineSlotUI>& slot : m_slots) {
        if (SlotMachineSlotUI* s = slot.TryGet()) {
            if (enable) {
                s->StopAnimating();
            }
            s->SetTippable(enable && IsTipItAllowedOnSlot(s->m_slotIndex));
        }
    }
    EnablePowerupGlowBorder(enable);
}

void SlotMachineUI::EnablePowerupGlowBorder(bool enable) {
    tivra::RoundedBox* rim = m_slotsGlowBorder.TryGet();
    if (enable) {
        m_glowPulseTimer = 0;
        m_showGlowBorder = true;
        m_turnOffGlow = false;
        if (rim) {
            rim->Owner().SetActive(true);
            rim->color = tivra::Color(1, 1, 1, 0);
        }
    } else if (m_showGlowBorder && !m_turnOffGlow) {
        // It fades from where its pulse stands.
        m_turnOffGlow = true;
        // Only the fraction of the timer is kept, and it becomes the length of the fade: a timer
        // of 4.3 leaves 0.3 seconds. The check above keeps a fade in progress from being started
        // again.
        m_glowPulseTimer -= std::floor(m_glowPulseTimer);
    }
}

void SlotMachineUI::UpdateGlowBorder(float dt) {
    tivra::RoundedBox* rim = m_slotsGlowBorder.TryGet();
    if (!m_showGlowBorder || !rim) {
        return;
    }
    float alpha = 0;
    if (!m_turnOffGlow) {
        // Up and down once every two seconds.
        m_glowPulseTimer += dt;
        // A triangle wave: the opacity is 0 at the start, 0.5 after half a second, 1 after one
        // second, and back to 0 at two.
        alpha = 1 - std::fabs(std::fmod(m_glowPulseTimer, 2.0f) - 1);
    } else {
        m_glowPulseTimer -= dt;
        alpha = std::clamp(m_glowPulseTimer, 0.0f, 1.0f);
        if (m_glowPulseTimer <= 0) {
            m_showGlowBorder = false;
            m_turnOffGlow = false;
            rim->Owner().SetActive(false);
        }
    }
    rim->color = tivra::Color(1, 1, 1, alpha);
}

void SlotMachineUI::StopAnimating() {
    for (const tivra::Ref<SlotMachineSlotUI>& slot : m_slots) {
        if (SlotMachineSlotUI* s = slot.TryGet()) {
            s->StopAnimating();
        }
    }
}

void SlotMachineUI::ClearInput() {
    for (const tivra::Ref<SlotMachineSlotUI>& slot : m_slots) {
        if (SlotMachineSlotUI* s = slot.TryGet()) {
            s->ClearInput();
        }
    }
}

void SlotMachineUI::ClearSlots() {
    for (const tivra::Ref<SlotMachineSlotUI>& slot : m_slots) {
        if (SlotMachineSlotUI* s = slot.TryGet()) {
            s->Clear();
        }
    }
}

// Brings tip mode and the rim into line with the stored flags. It acts only on a difference, so it
// can run every frame without stopping the reels or restarting the pulse.
void SlotMachineUI::SyncPowerupModes() {
    SystemManager* r = root.TryGet();
    if (!r || !r->ValueStore()) {
        return;
    }
    const bool tipping = r->ValueStore()->GetInt("tip_active", 0) == 1;
    if (tipping != m_tipItEnabled) {
        EnableTipIt(tipping);
    }
    // The rim pulses while a tip or a wild waits for its reel.
    const bool waiting = tipping || r->ValueStore()->GetInt("wild_pwr_active", 0) == 1;
    // A fading rim counts as off. If tip mode ends while a wild still waits, EnableTipIt has just
    // begun the fade, and this turns the pulse on again.
    if (waiting != (m_showGlowBorder && !m_turnOffGlow)) {
        EnablePowerupGlowBorder(waiting);
    }
}

// Repaints the row after the rules change. The modes are synced first, since that can stop reels,
// and the locks are then updated on resting reels alone; a moving reel gets its lock when it
// stops.
void SlotMachineUI::Refresh() {
    SystemManager* r = root.TryGet();
    if (!r || !r->rules || !r->ValueStore()) {
        return;
    }
    SyncPowerupModes();
    for (const tivra::Ref<SlotMachineSlotUI>& slot : m_slots) {
        if (SlotMachineSlotUI* s = slot.TryGet()) {
            if (s->CurrentState() == SlotMachineSlotUI::State::Stopped) {
                s->ShowLockUI(s->IsLocked());
            }
            s->RefreshFace();
        }
    }
}

// Runs one frame of the row and returns true if a reel came to rest during its own update, which
// includes a drag let go too early to tip. Reels stopped by the mode sync further down are not
// reported.
bool SlotMachineUI::UpdateSlots(float dt) {
    bool landed = false;
    for (const tivra::Ref<SlotMachineSlotUI>& slot : m_slots) {
        if (SlotMachineSlotUI* s = slot.TryGet()) {
            const bool moving = s->CurrentState() != SlotMachineSlotUI::State::Stopped;
            s->UpdateSlot(dt);
            landed |= moving && s->CurrentState() == SlotMachineSlotUI::State::Stopped;
        }
    }
    for (const tivra::Ref<SlotMachineSlotUI>& slot : m_slots) {
        if (SlotMachineSlotUI* s = slot.TryGet()) {
            s->ApplyDiceChanges();
        }
    }
    SyncPowerupModes();
    UpdateGlowBorder(dt);
    sparkleTime += dt;
    SystemManager* r = root.TryGet();
    const std::string values = r && r->rules ? r->rules->SlotValues() : "";
    for (const tivra::Ref<SlotMachineSlotUI>& slot : m_slots) {
        SlotMachineSlotUI* s = slot.TryGet();
        // The pulsing border is written after the updates and the mode sync, because RefreshFace
        // resets it. Its opacity swings between 0.1 and 1, about once every 0.9 seconds.
        if (s && s->m_face && s->CurrentState() == SlotMachineSlotUI::State::Stopped &&
            size_t(s->m_slotIndex) < values.size() && values[size_t(s->m_slotIndex)] == '7') {
            s->m_face->look.borderWidth = 4;
            s->m_face->look.border = tivra::Color(1, 0.93f, 0.55f, 0.55f + 0.45f * std::sin(sparkleTime * 7));
        }
    }
    return landed;
}

}  // namespace Tivra3PrimeSlotsDice
