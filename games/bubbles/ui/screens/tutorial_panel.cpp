// The in-game tutorial's pages and the first explanation of each powerup, with their marks on the board.

#include "games/bubbles/ui/bubbles_screens.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/bubbles/ui/hint_highlight.h"
#include "games/common/art/art_library.h"
#include "games/common/services/stored_settings.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/world/while_alive.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Ref;

bool BubblesScreens::PutOffWhilePaused(std::function<void()> show) {
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet(); st && st->IsOpen()) {
        afterPause = std::move(show);
        return true;
    }
    return false;
}

void BubblesScreens::ShowTutorial(std::function<void()> onClose) {
    BubblePopperWorld* w = World();
    if (!tutorial.TryGet() || !w || !w->match) {
        onClose();
        return;
    }
    Ref<BubblesScreens> later(this);
    if (PutOffWhilePaused([later, onClose] {
            if (BubblesScreens* s = later.TryGet()) {
                s->ShowTutorial(onClose);
            }
        })) {
        return;
    }
    tutorialModel.OnTutorialFinished = std::move(onClose);
    // A page about the board's powerups shows only while a bubble carries one.
    Ref<BubblesScreens> self(this);
    walk.canShow = [self](const UITutorialPage& page) {
        BubblesScreens* s = self.TryGet();
        return page.target != TutorialTarget::Collectables || (s && !s->TutorialTargets(page.target).empty());
    };
    walk.Start(UITutorialPanel::Pages(w->match->Mode()));
    if (!walk.Active()) {
        EndTutorial();
        return;
    }
    HoldClock(ClockHolder::Tutorial);
    PlaySound(kAudioConfig.SoundPopupMessage);
    tutorial->SetActive(true);
    ShowTutorialPage();
}

void BubblesScreens::OnPowerupAquired(int definitionId) {
    BubblePopperWorld* w = World();
    // An entry that skips the rules skips these explanations too.
    if (!w || !w->match || !w->settings || w->settings->SkipRules || !tutorial.TryGet() || tutorial->ActiveSelf() ||
        walk.Active() || Tivra3PrimeCommon::StoredSettings::GetFlag(PlayerFlags::kSkipTutorial, 0)) {
        return;
    }
    const PowerupDefinition* definition = w->match->Config().GetPowerupDefinition(definitionId);
    if (!definition) {
        return;
    }
    Ref<BubblesScreens> later(this);
    if (PutOffWhilePaused([later, definitionId] {
            if (BubblesScreens* s = later.TryGet()) {
                s->OnPowerupAquired(definitionId);
            }
        })) {
        return;
    }
    if (UIPowerupTutorial::HasSeenTutorial(definition)) {
        return;
    }
    Tivra3PrimeCommon::StoredSettings::SetInt(UIPowerupTutorial::StorageKey(definition->DisplayName).c_str(), 1);
    walk.canShow = nullptr;
    walk.Start({UIPowerupTutorial::HowToWinPage(*definition)});
    tutorialModel.OnTutorialFinished = nullptr;
    HoldClock(ClockHolder::Tutorial);
    tutorial->SetActive(true);
    ShowTutorialPage();
}

void BubblesScreens::ShowTutorialPage() {
    const UITutorialPage* page = walk.Page();
    if (!page) {
        return;
    }
    tutorialTitle->SetText(page->title);
    tutorialText->SetText(page->text);
    tutorialCounter->SetText(walk.PageCount() > 1 ? tivra::Format("{0} / {1}", walk.CurrentPage() + 1, walk.PageCount())
                                                  : std::string("NEW POWERUP"));
    UITutorialInputPanel* bar = inputPanel.TryGet();
    if (!bar) {
        return;
    }
    for (const Ref<tivra::Button>& b : bar->continueButtons) {
        // The bar is hidden between pages, so its caption is looked for among hidden objects too.
        if (tivra::Label* caption = b.TryGet() ? b->Owner().GetComponentInChildren<tivra::Label>(true) : nullptr) {
            // A lone explanation is closed; the tutorial's last page starts play.
            caption->SetText(walk.PageCount() == 1                        ? "GOT IT"
                             : walk.CurrentPage() + 1 >= walk.PageCount() ? "PLAY"
                                                                          : "CONTINUE");
        }
    }
    // The page's input bar sleeps for its delay again.
    bar->Hide();
    UITutorialInputPanelDM input;
    input.InputDelay = walk.inputDelay;
    input.OnSkip = Tivra3PrimeCommon::WhileAlive(this, [](BubblesScreens& s) { s.OnSkip(); });
    input.OnContinue = Tivra3PrimeCommon::WhileAlive(this, [](BubblesScreens& s) { s.OnContinue(); });
    bar->Show(std::move(input));
    pointerPhase = 0;
    ringsFresh = true;
    PlaceTutorialMarks(0);
}

void BubblesScreens::OnContinue() {
    PlaySound("SoundGeneralButtonSound");
    if (UITutorialInputPanel* bar = inputPanel.TryGet()) {
        bar->Hide();
    }
    walk.OnContinue();
    if (walk.Active()) {
        ShowTutorialPage();
    } else {
        EndTutorial();
    }
}

void BubblesScreens::OnSkip() {
    PlaySound("SoundGeneralButtonSound");
    // A skipped tutorial offers no more explanations, in this game or later ones.
    Tivra3PrimeCommon::StoredSettings::SetInt(PlayerFlags::kSkipTutorial, 1);
    walk.OnSkip();
    EndTutorial();
}

void BubblesScreens::EndTutorial() {
    walk.HideAllPages();
    if (UITutorialInputPanel* bar = inputPanel.TryGet()) {
        bar->Hide();
    }
    if (tivra::SceneObject* t = tutorial.TryGet()) {
        t->SetActive(false);
    }
    ReleaseClock(ClockHolder::Tutorial);
    if (auto done = std::exchange(tutorialModel.OnTutorialFinished, nullptr)) {
        done();
    }
}

std::vector<glm::vec2> BubblesScreens::TutorialTargets(TutorialTarget target) const {
    BubblePopperWorld* w = World();
    const BoardView* view = board.TryGet();
    if (!w || !w->match || !view) {
        return {};
    }
    const Match& m = *w->match;
    switch (target) {
        case TutorialTarget::Launcher:
            return {view->Muzzle()};
        case TutorialTarget::Hopper: {
            // The slot under the rack's centre.
            const Hopper& h = m.GetHopper();
            if (h.SlotCount() == 0) {
                return {h.centre};
            }
            return {h.SlotPosition(h.GetClosestPositionIndex(h.centre + glm::vec2(0, -1)))};
        }
        case TutorialTarget::Powerups:
            return view->inventorySlots.empty() ? std::vector<glm::vec2>{} : std::vector{view->inventorySlots[0]};
        case TutorialTarget::Collectables: {
            std::vector<glm::vec2> out;
            const GameGrid& b = m.GetBoard();
            for (BubbleId id : b.GetRemainingBubbles()) {
                const Bubble& s = b.Get(id);
                if (s.circleCollider.enabled && s.CollectableId) {
                    out.push_back(b.GridPosition() + b.GridToLocal(s.GridPosition));
                }
            }
            return out;
        }
        case TutorialTarget::None:
            break;
    }
    return {};
}

BubblesScreens::TutorialPanelPlace BubblesScreens::PlaceTutorialPanel(TutorialTarget target,
                                                                      const std::vector<tivra::Vec2>& marks,
                                                                      tivra::Vec2 room, tivra::Vec2 panel,
                                                                      tivra::Vec2 launcher, tivra::Vec2 rackTop,
                                                                      float boardX, float boardRight) {
    // A wide window leaves the sea beside the column: the panel stands there, level with what its page is about,
    // a little smaller where the room is narrower than the panel.
    const float side = room.x - boardRight - 32;
    if (side >= panel.x * 0.6f) {
        const float scale = std::min(1.0f, side / panel.x);
        float y = launcher.y;
        if (!marks.empty()) {
            y = 0;
            for (const tivra::Vec2& m : marks) {
                y += m.y / float(marks.size());
            }
        }
        const float low = panel.y * scale / 2 + 8, high = room.y - panel.y * scale / 2 - 8;
        return {{(boardRight + room.x) / 2, high > low ? std::clamp(y, low, high) : room.y / 2}, scale};
    }
    tivra::Vec2 centre{boardX, 0};
    if (target == TutorialTarget::Collectables && !marks.empty()) {
        // Under the lowest of the bubbles it rings.
        float lowest = marks[0].y;
        for (const tivra::Vec2& m : marks) {
            lowest = std::min(lowest, m.y);
        }
        centre.y = lowest - 70 - panel.y / 2;
    } else if (!marks.empty() && (target == TutorialTarget::Hopper || target == TutorialTarget::Powerups)) {
        // Just above the rack or the slot it points at, over the empty foot of the well.
        centre.y = std::max(marks[0].y + 64, rackTop.y + 40) + panel.y / 2;
    } else if (target == TutorialTarget::Launcher) {
        // The aim: at the top, over the heads-up panel, so that the launcher, the pointer's sweep above it and the
        // board under it stay in view.
        centre.y = room.y - panel.y / 2;
    } else {
        // A page about the board as a whole: over the rack, under the board.
        centre.y = std::min(rackTop.y, launcher.y - 40) - panel.y / 2;
    }
    const float low = panel.y / 2 + 8, high = room.y - panel.y / 2 - 8;
    centre.y = high > low ? std::clamp(centre.y, low, high) : room.y / 2;
    return {centre, 1};
}

tivra::SceneObject* BubblesScreens::MakeHighlight(tivra::SceneObject* dim) {
    tivra::Ui ring = tivra::Ui(dim).Child("Highlight");
    ring.At({0, 0}, {0, 0}, {104, 104});
    // Placed by its centre, on what it rings.
    ring.Rect().pivot = {0.5f, 0.5f};
    Ref<tivra::Image> picture = ring.Picture(Tivra3PrimeCommon::ArtLibrary::Ui("pop_ring"), "Ring");
    picture->raycastTarget = false;
    auto* highlight = ring.Object()->AddComponent<UIHintHighlight>();
    highlight->mainCanvasGroup = Ref(ring.Object()->AddComponent<tivra::CanvasGroup>());
    highlight->innerCanvasGroup = Ref(picture->Owner().AddComponent<tivra::CanvasGroup>());
    // A gentle breath, a little under a second a beat.
    highlight->amplitudeSize = 0.08f;
    highlight->timeMultiplier = 6;
    ring.Object()->SetActive(false);
    return ring.Object();
}

void BubblesScreens::PlaceTutorialMarks(float dt) {
    const UITutorialPage* page = walk.Page();
    const std::vector<glm::vec2> targets = page ? TutorialTargets(page->target) : std::vector<glm::vec2>{};
    // Every bubble that carries a powerup is ringed, however many there are.
    if (tivra::SceneObject* dim = tutorial.TryGet(); dim && !highlights.empty()) {
        while (highlights.size() < targets.size()) {
            highlights.push_back(Ref(MakeHighlight(dim)));
        }
    }
    // The panel stands beside what its page is about, so that the board stays in view, and wholly on the screen.
    tivra::SceneObject* panel = textRoot.TryGet();
    BubblePopperWorld* w = World();
    if (panel && page && w) {
        tivra::RectTransform* r = panel->GetComponent<tivra::RectTransform>();
        tivra::SceneObject* parent = panel->Parent();
        tivra::RectTransform* room = parent ? parent->GetComponent<tivra::RectTransform>() : nullptr;
        if (r && room) {
            std::vector<tivra::Vec2> marks;
            for (const glm::vec2& t : targets) {
                marks.push_back(OnCanvas(t));
            }
            const BoardView* view = board.TryGet();
            const glm::vec2 hopper = w->match ? w->match->GetHopper().centre : w->hopperCentre;
            const tivra::Vec2 launcher = OnCanvas(view ? view->Muzzle() : hopper);
            const tivra::Vec2 rackTop = OnCanvas(hopper + glm::vec2(0, 2.3f));
            const float boardX = OnCanvas({(w->frame.left + w->frame.right) / 2, 0}).x;
            const float boardRight = OnCanvas({w->frame.right + 0.4f, 0}).x;
            const TutorialPanelPlace place =
                PlaceTutorialPanel(page->target, marks, room->Size(), r->Size(), launcher, rackTop, boardX, boardRight);
            r->anchoredPosition = place.centre - room->Size() / 2.0f;
            panel->SetLocalScale({place.scale, place.scale, 1});
        }
    }
    pointerPhase += dt;
    const bool fresh = ringsFresh;
    ringsFresh = false;
    for (size_t i = 0; i < highlights.size(); ++i) {
        tivra::SceneObject* ring = highlights[i].TryGet();
        if (!ring) {
            continue;
        }
        const bool on = i < targets.size();
        // A ring comes onto what it marks and pulses there; one no longer wanted shrinks away.
        if (UIHintHighlight* h = ring->GetComponent<UIHintHighlight>()) {
            if (on && (fresh || !h->Showing())) {
                h->ShowHighlight();
            } else if (!on && h->Showing()) {
                h->HideHighlight();
            }
        } else {
            ring->SetActive(on);
        }
        if (on) {
            tivra::RectTransform* r = ring->GetComponent<tivra::RectTransform>();
            // A ring round a board bubble fits the bubble; the others ring the launcher, the rack or a slot.
            float size = 104;
            if (page && page->target == TutorialTarget::Collectables) {
                BubblePopperWorld* cw = World();
                const float bubble = cw && cw->match ? cw->match->Config().BubbleSize : 1.0f;
                size = 1.45f * (OnCanvas(targets[i] + glm::vec2(bubble, 0)).x - OnCanvas(targets[i]).x);
            }
            // It stays wholly on the screen, pulse and all: one round a slot at the screen's foot stands just
            // inside it.
            tivra::Vec2 at = OnCanvas(targets[i]);
            const tivra::SceneObject* dim = ring->Parent();
            if (const tivra::RectTransform* room = dim ? dim->GetComponent<tivra::RectTransform>() : nullptr) {
                const float half = size * 0.55f;
                const tivra::Vec2 extent = room->Size();
                if (extent.x > 2 * half && extent.y > 2 * half) {
                    at = {std::clamp(at.x, half, extent.x - half), std::clamp(at.y, half, extent.y - half)};
                }
            }
            r->anchoredPosition = at;
            r->sizeDelta = {size, size};
        }
    }
    tivra::SceneObject* pointer = tutorialPointer.TryGet();
    if (!pointer) {
        return;
    }
    const bool shown = page && page->defaultPointerState != PointerState::Hidden && !targets.empty();
    pointer->SetActive(shown);
    if (!shown) {
        return;
    }
    // A tap bobs on the spot; a drag runs from the slot to the rack; an aim sweeps above the launcher.
    const tivra::Vec2 at = OnCanvas(targets[0]);
    const float t = pointerPhase - 1.6f * float(int(pointerPhase / 1.6f));
    tivra::Vec2 offset{0, 0};
    switch (page->defaultPointerState) {
        case PointerState::Tap:
            // Under what it taps, or over it where the screen ends below.
            offset = {0, (at.y < 80 ? 30.0f : -30.0f) + 12 * tivra::exact::Sin(pointerPhase * 5.0f)};
            break;
        case PointerState::Drag: {
            BubblePopperWorld* w = World();
            const tivra::Vec2 rack = w && w->match ? OnCanvas(w->match->GetHopper().centre) : at;
            offset = (rack - at) * std::min(t / 1.2f, 1.0f);
            break;
        }
        case PointerState::Aim:
            offset = {120 * tivra::exact::Sin(pointerPhase * 1.8f), 150};
            break;
        case PointerState::Hidden:
            break;
    }
    pointer->GetComponent<tivra::RectTransform>()->anchoredPosition = at + offset;
}

}  // namespace Tivra3PrimeBubblePopper
