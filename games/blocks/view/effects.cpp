/*
 * Answers game events with short-lived feedback and runs the undo button. The listening components
 * subscribe when they are initialised and leave when they are destroyed. A clear picks its
 * pictures, sounds and vibrations from the theme and the event, then shows an overlay that a timer
 * hides. A placement is remembered until the next score update, which takes a free label, sends it
 * flying through its MoveTweenComponent and hides it again by timer. The undo button follows the
 * model's history events until the end of the game locks it.
 */
#include "games/blocks/view/effects.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "games/blocks/view/haptics.h"
#include "games/blocks/view/listening.h"
#include "games/blocks/view/sounds.h"
#include "games/common/world/while_alive.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

namespace {

// The callback captures nothing, so it can outlive the view that asked for it.
void VibrateLater(int ms) {
    TweenUtils::ExecuteDeferredCallback([] { Haptics::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light); }, ms);
}

void SetShown(const tivra::Ref<tivra::SceneObject>& object, bool on) {
    if (tivra::SceneObject* o = object.TryGet()) {
        o->SetActive(on);
    }
}

}  // namespace

// Null when no entry has exactly this count; of duplicates the first wins. The pointer leads into
// the caller's list and is good only while that list stays unchanged.
const MessageData* CollectedLinesViewController::Combo(const std::vector<MessageData>& list, int lines) {
    for (const MessageData& m : list) {
        if (m.Count == lines) {
            return &m;
        }
    }
    return nullptr;
}

// With entries for 2, 4 and 6, a streak of 5 gives the entry for 4, and a streak of 1 gives null.
// The list need not be sorted, and of equal counts the first wins.
const MessageData* CollectedLinesViewController::Streak(const std::vector<MessageData>& list, int streak) {
    const MessageData* best = nullptr;
    for (const MessageData& m : list) {
        if (m.Count <= streak && (!best || m.Count > best->Count)) {
            best = &m;
        }
    }
    return best;
}

std::string CollectedLinesViewController::GetStreakSoundId(int streakCount) {
    if (streakCount < 2) {
        return "";
    }
    // A streak of 2 plays number 1, a streak of 9 number 8, and longer ones stay at 8.
    return "tp_sfx_celebrate_streak_" + std::to_string(std::min(streakCount - 1, 8));
}

std::string FloatingScorePoolComponent::FloatingText(int score) {
    // Only the plus is added here; a negative number brings its own minus from the formatting.
    return (score >= 1 ? "+" : "") + tivra::Format("{0:N0}", score);
}

void CollectedLinesViewController::Initialize() {
    if (!listening) {
        Listen(this, listening, EventConstants::COLLECTED_LINES, &CollectedLinesViewController::OnLines);
    }
}

void CollectedLinesViewController::OnDestroy() {
    Leave(this, listening, EventConstants::COLLECTED_LINES, &CollectedLinesViewController::OnLines);
}

void FloatingScorePoolComponent::OnComponentsInitialized() {
    if (listening) {
        return;
    }
    Listen(this, listening, EventConstants::UPDATE_SCORE, &FloatingScorePoolComponent::OnScore);
    Listen(this, listening, EventConstants::UPDATE_LAST_PLACED_PIECE, &FloatingScorePoolComponent::OnPlaced);
}

void FloatingScorePoolComponent::OnDestroy() {
    Leave(this, listening, EventConstants::UPDATE_SCORE, &FloatingScorePoolComponent::OnScore);
    Leave(this, listening, EventConstants::UPDATE_LAST_PLACED_PIECE, &FloatingScorePoolComponent::OnPlaced);
}

void CollectedLinesViewController::OnLines(const CollectedLinesEvent& e) {
    ThemeManager* manager = ThemeManager::GetThemeManager();
    // Stands in when there is no manager or theme. Combo and streak then both come out null, which
    // is why the code below may use manager->Theme unchecked once either is set.
    static const std::vector<MessageData> kNone;
    const auto& combos = manager && manager->Theme ? manager->Theme->ComboMessages : kNone;
    const auto& streaks = manager && manager->Theme ? manager->Theme->StreakMessages : kNone;
    const MessageData* combo = Combo(combos, int(e.CollectedLineIds.size()));
    const MessageData* streak = Streak(streaks, e.StreakCount);
    // Flags rather than counts: several tiles of one kind in a clear still ring only once.
    bool bonus = false, timeTile = false;
    for (const CellModelState& c : e.CollectedCells) {
        bonus = bonus || c.Type == CellType::BonusType;
        timeTile = timeTile || c.Type == CellType::TimeExtensionType;
    }
    // A gold tile's doubled clear and a green tile's added time each ring out.
    if (bonus) {
        PlayEffect(Sounds::kBonusTile);
    }
    if (timeTile) {
        PlayEffect(Sounds::kTimeBonus);
    }
    if (combo) {
        if (tivra::Image* image = _comboMessages.TryGet()) {
            image->sprite = manager->Theme->Picture(combo->Message);
        }
        PlayEffect(Sounds::kCelebrateCombo);
    }
    const std::string streakSound = GetStreakSoundId(e.StreakCount);
    // The sound hangs on the theme having a streak entry, not on the count alone. The extra
    // celebration needs a streak sound and a combo in the same clear.
    if (streak) {
        if (tivra::Image* image = _streakMessage.TryGet()) {
            image->sprite = manager->Theme->Picture(streak->Message);
        }
        if (!streakSound.empty()) {
            PlayEffect(streakSound.c_str());
            if (combo) {
                PlayEffect(Sounds::kCelebrateExtra);
            }
        }
    }
    // Every clear vibrates once; a combo adds a second at 250 ms and a streak another at 350 ms,
    // so a streak without a combo gives 150 and 350.
    VibrateLater(150);
    if (combo) {
        VibrateLater(250);
    }
    if (streak) {
        VibrateLater(350);
    }
    // Set before the early return, so a plain clear also switches off parts left from an earlier
    // one. A time tile alone has its sound but does not bring up the overlay.
    SetShown(_comboObject, combo != nullptr);
    SetShown(_streakObject, streak != nullptr);
    SetShown(_bonusObject, bonus);
    if (!combo && !streak && !bonus) {
        return;
    }
    // Hidden 1500 ms after each clear that showed it: a later clear within that time does not extend it.
    Owner().SetActive(true);
    // With clears at 0 and 1000 ms, the first one's timer hides the overlay at 1500 ms, 500 ms
    // after the second. WhileAlive covers an overlay destroyed before then.
    TweenUtils::ExecuteDeferredCallback(
        Tivra3PrimeCommon::WhileAlive(&Owner(), [](tivra::SceneObject& overlay) { overlay.SetActive(false); }),
        kShowMs);
}

// Gives the centre of the screen rectangle for an interface object and the world position for any
// other. The two are different spaces, so both ends of a move must suit the kind of object being
// moved.
tivra::Vec3 MoveTweenComponent::PositionOf(const tivra::SceneObject& object) const {
    if (auto* rect = object.GetComponent<tivra::RectTransform>()) {
        tivra::RectF r = rect->ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2, 0};
    }
    return object.Position();
}

void MoveTweenComponent::MoveFromPositionToPosition(tivra::Vec3 start, tivra::Vec3 end, int timeMs) {
    // A flight still running would go on writing the position against the new one.
    flight.Kill();
    auto* rect = Owner().GetComponent<tivra::RectTransform>();
    tivra::SceneObject* parentObject = Owner().Parent();
    auto* parent = parentObject ? parentObject->GetComponent<tivra::RectTransform>() : nullptr;
    if (!rect || !parent) {
        TweenUtils::MovePositionTween(&Owner(), start, end, float(timeMs));
        return;
    }
    // Screen points to the anchored position of a child anchored at the parent's centre.
    const tivra::RectF area = parent->Rect();
    // The parent's rectangle need not be centred on its origin. If it starts at x 0 and is 400
    // wide, its centre is 200, and a point at local x 250 becomes an anchored x of 50.
    const tivra::Vec2 centre{area.x + area.width / 2, area.y + area.height / 2};
    const tivra::Vec2 from = parent->ScreenToLocal({start.x, start.y}) - centre;
    const tivra::Vec2 to = parent->ScreenToLocal({end.x, end.y}) - centre;
    // Placed now, so the object stands at its start before the tween's first step.
    rect->anchoredPosition = from;
    tivra::Ref<tivra::RectTransform> moved(rect);
    // The tween takes seconds, so 750 ms becomes 0.75, and a negative time counts as 0. The last
    // step assigns the end point itself, free of rounding from the interpolation.
    flight = tivra::TweenProgress(&Owner(), std::max(timeMs, 0) / 1000.0f, [moved, from, to](float t) {
                 if (tivra::RectTransform* live = moved.TryGet()) {
                     live->anchoredPosition = t >= 1 ? to : from + (to - from) * t;
                 }
             }).SetEase(tivra::Ease::Linear);
}

// The end object's place is read once, at the start; if it moves during the flight, the flight
// does not follow.
void MoveTweenComponent::MoveFromPositionToObject(tivra::Vec3 start, const tivra::SceneObject& endObject, int timeMs) {
    MoveFromPositionToPosition(start, PositionOf(endObject), timeMs);
}

void MoveTweenComponent::MoveFromObjectToObject(const tivra::SceneObject& startObject,
                                                const tivra::SceneObject& endObject, int timeMs) {
    MoveFromPositionToPosition(PositionOf(startObject), PositionOf(endObject), timeMs);
}

void MoveTweenComponent::MoveToPosition(tivra::Vec3 end, int timeMs) {
    MoveFromPositionToPosition(PositionOf(Owner()), end, timeMs);
}

void MoveTweenComponent::MoveToObject(const tivra::SceneObject& endObject, int timeMs) {
    MoveFromPositionToPosition(PositionOf(Owner()), PositionOf(endObject), timeMs);
}

// Must arrive before the score update of the same placement, which uses up the flag. The position
// stays, so an undo's points also start from the last placed piece.
void FloatingScorePoolComponent::OnPlaced(const UpdateLastPlacedPieceEvent& e) {
    _isPiecePlaced = true;
    _lastPlacedPiecePosition = {e.X, e.Y};
}

// A label counts as free when its own object is switched off. Destroyed labels are passed over,
// and a new one joins the list for reuse. Returns null if there is no template or it makes
// nothing.
tivra::Label* FloatingScorePoolComponent::FreeFloatingScore() {
    for (auto& ref : _floatingScoreControllerInstances) {
        if (tivra::Label* label = ref.TryGet(); label && !label->Owner().ActiveSelf()) {
            return label;
        }
    }
    tivra::Label* made = _floatingScoreControllerTemplate ? _floatingScoreControllerTemplate(Owner()) : nullptr;
    if (made) {
        _floatingScoreControllerInstances.emplace_back(made);
    }
    return made;
}

// Keeps the remembered rectangle while it is active, else looks through the loaded scenes for the
// first shown score area. If that search brings no new rectangle, the old one is returned even
// when switched off, or null once it is gone.
tivra::RectTransform* FloatingScorePoolComponent::HudArea() {
    if (tivra::RectTransform* area = _hudArea.TryGet(); area && area->Owner().ActiveInHierarchy()) {
        return area;
    }
    // A display replaced by a theme pass is switched off at once and gone at the end of the frame.
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (ScoreArea* hud : scene->FindComponents<ScoreArea>(true)) {
            if (hud->Shown()) {
                if (tivra::RectTransform* score = hud->ScoreRect()) {
                    _hudArea = tivra::Ref(score);
                }
                return _hudArea.TryGet();
            }
        }
    }
    return _hudArea.TryGet();
}

void FloatingScorePoolComponent::OnScore(const UpdateScoreEvent& e) {
    // Only a placement or an undo shows its points.
    if (!_isPiecePlaced && !e.IsBackup) {
        return;
    }
    // Used up here, so a further score update without a new placement shows nothing.
    _isPiecePlaced = false;
    tivra::Label* label = FreeFloatingScore();
    if (!label) {
        return;
    }
    // Every floating score flies on its own mover, the pool's first three as much as any made later.
    auto* mover = label->Owner().GetComponent<MoveTweenComponent>();
    if (!mover) {
        mover = label->Owner().AddComponent<MoveTweenComponent>();
    }
    // An undo takes back the previous step's points: 120 becomes -120 and shows as "-120".
    const int value = e.IsBackup ? -e.PreviousStepScore : e.GetScoreByType(ScoreTypes::StepScore);
    label->SetText(FloatingText(value));
    // Switching the label on also takes it out of the pool, since FreeFloatingScore hands out only
    // labels that are off.
    label->Owner().SetActive(true);
    // From the placed piece up to the score; with no score on screen, straight up.
    const tivra::Vec3 from{_lastPlacedPiecePosition.x, _lastPlacedPiecePosition.y, 0};
    if (tivra::RectTransform* target = HudArea()) {
        mover->MoveFromPositionToObject(from, target->Owner(), kFlyMs);
    } else {
        mover->MoveFromPositionToPosition(from, from + tivra::Vec3(0, 300, 0), kFlyMs);
    }
    tivra::Ref<tivra::Label> ref(label);
    // Set 25 ms short of the 750 ms flight, when the label has covered about 97 percent of the
    // way. If the label is reused in that gap, the mover kills the old flight before starting the
    // new one.
    TweenUtils::ExecuteDeferredCallback(
        [ref] {
            if (tivra::Label* l = ref.TryGet()) {
                l->Owner().SetActive(false);
                l->SetText("");
            }
        },
        kFlyHideMs);
}

void OutOfMoveComponentController::OnComponentsInitialized() {
    if (!listening) {
        Listen(this, listening, EventConstants::OUT_OF_MOVE, &OutOfMoveComponentController::HandleOutOfMove);
    }
}

void OutOfMoveComponentController::OnDestroy() {
    Leave(this, listening, EventConstants::OUT_OF_MOVE, &OutOfMoveComponentController::HandleOutOfMove);
}

void OutOfMoveComponentController::HandleOutOfMove(const BaseGameEvent&) {
    // Runs the actions in the order they were added and skips empty ones. The loop walks the
    // vector itself, so an action must not add or remove entries.
    for (const auto& action : OnOutOfMove) {
        if (action) {
            action();
        }
    }
}

void UndoComponent::OnComponentsInitialized() {
    if (listening) {
        return;
    }
    Listen(this, listening, EventConstants::UPDATE_HISTORY, &UndoComponent::OnHistory);
    Listen(this, listening, Tivra3GameEventsTypes::endOfGameAnimationStartEventType, &UndoComponent::OnEnd);
    if (tivra::Button* button = _button.TryGet()) {
        button->onClick.Add(this, [this] { ButtonClickHandler(); });
    }
}

void UndoComponent::OnDestroy() {
    Leave(this, listening, EventConstants::UPDATE_HISTORY, &UndoComponent::OnHistory);
    Leave(this, listening, Tivra3GameEventsTypes::endOfGameAnimationStartEventType, &UndoComponent::OnEnd);
}

void UndoComponent::OnHistory(const UpdateHistoryEvent& e) {
    if (tivra::Button* button = _button.TryGet()) {
        // The ended flag keeps a history update that arrives after the end of the game from making
        // the button pressable again.
        button->interactable = e.IsAvailable && !ended;
    }
}

void UndoComponent::OnEnd(const EndOfGameAnimationStartEvent&) {
    // Nothing in this class sets the flag back, so the lock lasts as long as the component.
    ended = true;
    if (tivra::Button* button = _button.TryGet()) {
        button->interactable = false;
    }
}

void UndoComponent::ButtonClickHandler() {
    // The pressing finger counts as one, so only a second finger blocks the undo.
    if (tivra::Input::FingerCount() > 1) {
        return;
    }
    // Without a runtime there is neither a message nor a sound, so the click is heard only when a
    // request has gone out.
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        runtime->Send(std::make_shared<UndoInputEvent>());
        PlayEffect(Sounds::kUndoButton);
    }
}

}  // namespace Tivra3PrimeTilepath
