/*
 * Builds a field of nine holes with a mole in each and plays a sequence of mole types over it, one
 * step at a time. Prepare copies the sequence and creates the moles, opening the screen starts the
 * wait for the first step, and Tick then shows a free mole for each step until the rules are told
 * that the sequence is done. A mole runs its own cycle of shown, hiding and hidden; a press sinks
 * it first and then reports back through the callback given to Show, which passes the hit to the
 * rules.
 */
#include "games/bingo/ui/whack_a_mole_screen.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/bingo/rules/bingo_rules.h"
#include "games/bingo/ui/card_piece.h"
#include "games/bingo/ui/screen_style.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ui;
using tivra::Vec2;

namespace {

constexpr int kHoles = 9;

// A hole's place on the field, three rows of three, and its mole's just above it.
Vec2 HoleAt(int hole) {
    // Hole 0 lands at (-160, 130), the middle hole 4 at (0, -40) and hole 8 at (160, -210):
    // columns run left to right, rows top to bottom.
    return {float(hole % 3 - 1) * 160, float(1 - hole / 3) * 170 - 40};
}

const char* LabelOf(EMuleTargetType type) {
    return type == EMuleTargetType::Chili ? "Chili" : type == EMuleTargetType::Shiny ? "Shiny mole" : "Mole";
}

}  // namespace

// ---- a mole

void MoleTarget::Show(float time, EMuleTargetType type, std::function<void(MoleTarget&)> onHit) {
    _state = EMuleTargetState::Shown;
    _type = type;
    _squashed = false;
    OnHit = std::move(onHit);
    if (tivra::SceneObject* look = _pinataImage.TryGet()) {
        look->SetActive(type == EMuleTargetType::Default);
    }
    if (tivra::SceneObject* look = _chiliImage.TryGet()) {
        look->SetActive(type == EMuleTargetType::Chili);
    }
    if (tivra::SceneObject* look = _shinyImage.TryGet()) {
        look->SetActive(type == EMuleTargetType::Shiny);
    }
    if (CardPiece* p = piece.TryGet()) {
        p->name = LabelOf(type);
        p->interactable = true;
    }
    if (tivra::SceneObject* up = _animator.TryGet()) {
        up->SetActive(true);
        up->SetLocalScale(0.3f);
        tivra::ScaleTo(up, tivra::Vec3(1, 1, 1), kRiseSeconds);
    }
    // Together with the state set above, this drops what the last sinking left behind. A time of 0
    // is valid: the mole begins to sink on its next tick.
    polls = 0;
    showLeft = time;
}

void MoleTarget::Hide() {
    showLeft = -1;
    StartHide();
}

void MoleTarget::StartHide() {
    // A mole already sinking or gone is left alone, so a second call neither restarts the tween
    // nor sets the poll count back.
    if (_state == EMuleTargetState::Hiding || _state == EMuleTargetState::Hide) {
        return;
    }
    _state = EMuleTargetState::Hiding;
    polls = 0;
    pollLeft = kHidePollSeconds;
    tivra::SceneObject* up = _animator.TryGet();
    // With nothing to animate, no tween will report the end; the polls in Tick then bring the mole
    // to Hide by themselves.
    if (!up) {
        return;
    }
    // The callback holds a reference and looks it up again, because the object may be gone by the
    // time the tween ends.
    tivra::ScaleTo(up, tivra::Vec3(0.2f, 0.2f, 1), kSinkSeconds)
        .SetEase(tivra::Ease::InQuad)
        .OnComplete([ref = tivra::Ref(up)] {
            if (tivra::SceneObject* o = ref.TryGet()) {
                if (MuleTarget_AE* events = o->GetComponent<MuleTarget_AE>()) {
                    events->OnHideComplete();
                }
            }
        });
}

void MoleTarget::OnPointerDown() {
    // A mole that is still sinking can be hit, as only Hide is refused here. _squashed limits it
    // to one hit for each showing and is cleared by Show.
    if (_squashed || _state == EMuleTargetState::Hide) {
        return;
    }
    _squashed = true;
    showLeft = -1;
    StartHide();
    if (CardPiece* p = piece.TryGet()) {
        p->interactable = false;
    }
    // Called last, when the mole is already sinking and no longer interactable, so the listener
    // sees its settled state.
    if (OnHit) {
        OnHit(*this);
    }
}

void MoleTarget::OnHideAnimComplete_AE() {
    _state = EMuleTargetState::Hide;
    if (tivra::SceneObject* up = _animator.TryGet()) {
        up->SetActive(false);
    }
}

void MoleTarget::Tick(float dt) {
    // A negative showLeft means that no timer runs, which is how Hide and a press stop the mole
    // from being timed out as well.
    if (showLeft >= 0) {
        showLeft -= dt;
        if (showLeft <= 0) {
            showLeft = -1;
            StartHide();
        }
    }
    if (_state == EMuleTargetState::Hiding) {
        // Its sinking's end is awaited a poll at a time; a sinking that never reports its end is ended here.
        pollLeft -= dt;
        // At most one poll is counted in a tick, so one very long frame cannot use up all the
        // polls at once.
        if (pollLeft <= 0) {
            pollLeft = kHidePollSeconds;
            if (++polls >= kHidePolls) {
                OnHideAnimComplete_AE();
            }
        }
    }
}

void MoleTarget::OnDisable() {
    showLeft = -1;
    _state = EMuleTargetState::Hide;
}

void MuleTarget_AE::OnHideComplete() {
    // Prepare sets the target directly; the walk up the parents runs only when it is unset, and
    // what it finds is kept for later calls.
    if (!_target) {
        for (tivra::SceneObject* o = Owner().Parent(); o && !_target; o = o->Parent()) {
            _target = tivra::Ref(o->GetComponent<MoleTarget>());
        }
    }
    if (MoleTarget* mole = _target.TryGet()) {
        mole->OnHideAnimComplete_AE();
    }
}

// ---- the screen

void WhackamuleMinigameScreenBase::Prepare(BingoRules& game) {
    using namespace Style;
    // Kept as a bare pointer until the screen closes, so the rules must outlive the open screen.
    currentRules = &game;
    Tuning = &game.MiniGamesLibrary().WhacAMoleMiniGameTuning;
    const WhackAMoleGame& rules = game.WhackAMole();
    _defaultMoles = rules.DefaultMoles();
    _totalChili = rules.TotalChili();
    _totalShiny = rules.TotalShiny();
    _moleSequence = rules.Sequence();
    _moles.clear();
    // Indexed like _moles, by hole: the sequence step each mole was last shown for, or -1 before
    // its first showing.
    stepOf.assign(kHoles, -1);
    Ui field(&Owner());
    for (int h = 0; h < kHoles; ++h) {
        Ui hole = field.Child("Hole" + std::to_string(h));
        hole.At({0.5f, 0.5f}, HoleAt(h), {130, 40});
        Box(hole, {.top = Color(0, 0, 0, 0.6f), .bottom = Color(0, 0, 0, 0.4f), .radius = 20});
    }
    for (int h = 0; h < kHoles; ++h) {
        Ui root = field.Child("Mole" + std::to_string(h));
        root.At({0.5f, 0.5f}, HoleAt(h) + Vec2{0, 50}, {120, 120});
        auto* mole = root.Object()->AddComponent<MoleTarget>();
        Ui up = root.Child("Animated");
        up.Fill();
        Box(up, {.top = Color(1, 1, 1, 0), .bottom = Color(1, 1, 1, 0), .radius = 60}, true);
        up.Object()->AddComponent<MuleTarget_AE>()->_target = tivra::Ref(mole);
        mole->_animator = tivra::Ref(up.Object());
        auto look = [&up](const char* name, Color top, Color bottom, const char* picture) {
            Ui face = up.Child(name);
            face.Fill();
            Box(face, {.top = top,
                       .bottom = bottom,
                       .radius = 60,
                       .borderWidth = 4,
                       .border = Color::Hex(0x2a1408),
                       .shadow = true});
            Ui pic = face.Child("Picture");
            Anchor(pic.Object(), {0.12f, 0.12f}, {0.88f, 0.88f});
            auto image = pic.Add<tivra::Image>();
            image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(picture);
            image->preserveAspect = true;
            image->raycastTarget = false;
            return tivra::Ref(face.Object());
        };
        mole->_pinataImage = look("Pinata", Color::Hex(0xb07a4a), Color::Hex(0x6b4420), "cat_animal");
        mole->_chiliImage = look("Chili", Color::Hex(0xff5a3c), Color::Hex(0xa8140a), "cat_food");
        mole->_shinyImage = look("Shiny", Color::Hex(0xfff3a0), Color::Hex(0xe0a800), "wild_star");
        auto piece = up.Add<CardPiece>();
        piece->name = "Mole";
        piece->onPress = [ref = tivra::Ref(mole)](Vec2) {
            if (MoleTarget* m = ref.TryGet()) {
                m->OnPointerDown();
            }
        };
        mole->piece = piece;
        // Only the animated child is switched off; the root, which carries MoleTarget, is left as
        // it is.
        up.Object()->SetActive(false);
        _moles.push_back(tivra::Ref(mole));
    }
    nextStep = 0;
    waitLeft = 0;
    sequenceRunning = false;
    ended = false;
}

void WhackamuleMinigameScreenBase::OnScreenOpened() {
    // Prepare must have run first, since it sets Tuning. A repeated call while the screen is
    // running must not start the sequence over.
    if (running || !Tuning) {
        return;
    }
    running = true;
    sequenceRunning = true;
    nextStep = 0;
    waitLeft = Tuning->InitDelay;
}

void WhackamuleMinigameScreenBase::OnScreenClosed() {
    running = false;
    sequenceRunning = false;
    // With the rules dropped, a hit that still arrives is ignored by OnMoleHit. Clearing the list
    // also ends the ticking of the moles.
    currentRules = nullptr;
    _moles.clear();
}

int WhackamuleMinigameScreenBase::MolesShown() const {
    return int(std::count_if(_moles.begin(), _moles.end(), [](const tivra::Ref<MoleTarget>& m) {
        // Sinking moles are not counted, so they leave room for the next one although their hole
        // is not free yet.
        return m && m->State() == EMuleTargetState::Shown;
    }));
}

MoleTarget* WhackamuleMinigameScreenBase::GetRandomMole() {
    if (_moles.empty()) {
        return nullptr;
    }
    MoleTarget* mole = nullptr;
    // Six random draws with repeats allowed, so a free mole may be missed when few are left. The
    // last one drawn is then returned whatever its state, and it may be null.
    for (int pick = 0; pick < 6; ++pick) {
        mole = _moles[size_t(tivra::UnseededRandom::Range(0, int(_moles.size())))].TryGet();
        if (mole && mole->State() == EMuleTargetState::Hide) {
            return mole;
        }
    }
    tivra::Log::Warning("[WhackamuleMinigameScreen] Something went wrong. Can't find a free mole");
    return mole;
}

void WhackamuleMinigameScreenBase::OnMoleHit(MoleTarget& mole) {
    BingoRules* game = currentRules;
    // Once the rules are inactive a pressed mole still sinks, but it neither scores nor makes a
    // sound.
    if (!game || !game->WhackAMole().IsActive()) {
        return;
    }
    const auto at = std::find_if(_moles.begin(), _moles.end(),
                                 [&mole](const tivra::Ref<MoleTarget>& m) { return m.TryGet() == &mole; });
    if (reportHit && at != _moles.end()) {
        reportHit(stepOf[size_t(at - _moles.begin())]);
    }
    // The points won are the difference across the call: 300 before and 350 after gives 50. A hit
    // that adds nothing, or takes points away, does not reach onPointsWon.
    const int before = game->MiniGameState().Rewards().Score;
    game->WhackAMole().OnMoleHit(mole.Type());
    if (playSound) {
        playSound(mole.Type() == EMuleTargetType::Chili ? "WrongDaub" : "Daub");
    }
    // A chili ends the game at once; moles already up stay until they sink.
    if (mole.Type() == EMuleTargetType::Chili) {
        sequenceRunning = false;
    }
    if (const int won = game->MiniGameState().Rewards().Score - before; won > 0 && onPointsWon) {
        onPointsWon(won, mole.Owner());
    }
}

void WhackamuleMinigameScreenBase::Tick(BingoRules& game, float dt) {
    // The moles are ticked before any of the returns below, so those still up go on to sink after
    // the sequence has stopped.
    for (const tivra::Ref<MoleTarget>& mole : _moles) {
        if (MoleTarget* m = mole.TryGet()) {
            m->Tick(dt);
        }
    }
    WhackAMoleGame& rules = game.WhackAMole();
    if (!sequenceRunning || !Tuning || !rules.IsActive()) {
        return;
    }
    waitLeft -= dt;
    if (waitLeft > 0) {
        return;
    }
    const int steps = int(_moleSequence.size());
    if (nextStep >= steps) {
        // The last step's wait over, the game ends a moment later.
        if (ended) {
            sequenceRunning = false;
            rules.SequenceDone();
        } else {
            ended = true;
            // Added rather than assigned, so the overshoot counts: a wait that ran to -0.02 makes
            // the closing pause 0.02 s shorter. The next time the wait runs out, ended is set and
            // the rules are told.
            waitLeft += kEndSeconds;
        }
        return;
    }
    // With a limit of 2 and two moles shown, the step waits; as soon as one starts to sink, it can
    // go ahead. nextStep stays put, so no entry of the sequence is lost.
    if (rules.MaxMolesAt(nextStep) <= MolesShown()) {
        // As many moles are up as the step allows: the step is tried again a moment later.
        waitLeft = kRetrySeconds;
        return;
    }
    MoleTarget* mole = GetRandomMole();
    if (!mole) {
        waitLeft = kRetrySeconds;
        // Here, unlike at the limit above, the step is given up and its mole never appears.
        ++nextStep;
        return;
    }
    // One progress value feeds all four curves, so the time on screen and the gap to the next mole
    // are drawn from ranges belonging to the same step.
    const float t = rules.Progress(nextStep);
    const float time = tivra::UnseededRandom::Range(Tuning->MinMoleTimeInScreenInSec.Evaluate(t),
                                                    Tuning->MaxMoleTimeInScreenInSec.Evaluate(t));
    // The search always succeeds, because the mole came out of _moles. The step is noted before
    // Show, so a hit can report the right one.
    stepOf[size_t(std::find_if(_moles.begin(), _moles.end(),
                               [mole](const tivra::Ref<MoleTarget>& m) { return m.TryGet() == mole; }) -
                  _moles.begin())] = nextStep;
    mole->Show(time, _moleSequence[size_t(nextStep)], [this](MoleTarget& hit) { OnMoleHit(hit); });
    // Counted from this showing and not from the mole's sinking, which is how several moles come
    // to be up together.
    waitLeft = tivra::UnseededRandom::Range(Tuning->MinNextMoleTimeInSec.Evaluate(t),
                                            Tuning->MaxNextMoleTimeInSec.Evaluate(t));
    ++nextStep;
}

}  // namespace Tivra3PrimeLoteria
