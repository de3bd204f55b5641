/*
 * Builds one falling object for each piñata in the rules' list and reports back what becomes of
 * it. Prepare must run before OnScreenOpened, which lays the piñatas out above the field, and Tick
 * then moves them while the rules' game is active. The index given to each one ties it to its
 * place in the rules' list, and touches and floor hits both go back to the rules through it. The
 * screen keeps no score of its own.
 */
#include "games/bingo/ui/pinata_screen.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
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

// Radians in a degree: the angles here are kept in degrees and converted where a rotation is made.
constexpr float kDegrees = 3.14159265f / 180;

}  // namespace

// ---- a piñata

void BreakablePinata::Initialize(Vec2 anchoredPosition, float fallingSpeed, float scale, bool isShiny,
                                 std::function<void(BreakablePinata&)> pointerDownAction) {
    Running = true;
    if (tivra::RectTransform* rect = _rectTransform.TryGet()) {
        rect->anchoredPosition = anchoredPosition;
    }
    _fallingSpeed = fallingSpeed;
    IsShiny = isShiny;
    PointerDownAction = std::move(pointerDownAction);
    // The sign gives the direction of the turn, and a draw of 0 leaves the piñata falling without
    // turning.
    _rotationDirection = float(tivra::UnseededRandom::Range(-20, 20));
    if (tivra::RectTransform* spin = _rotationRT.TryGet()) {
        const float angle = tivra::UnseededRandom::Range(-180.0f, 180.0f);
        spin->Owner().SetLocalRotation(tivra::Quat(tivra::Vec3(0, 0, angle * kDegrees)));
        // The scale goes on the turning picture only, not on the root that is moved and touched.
        spin->Owner().SetLocalScale(scale);
    }
    if (tivra::SceneObject* look = _defaultPinataGO.TryGet()) {
        look->SetActive(!isShiny);
    }
    if (tivra::SceneObject* look = _shinyPinataGO.TryGet()) {
        look->SetActive(isShiny);
    }
}

void BreakablePinata::SetLimit(float position, std::function<void(BreakablePinata&)> onLimitReach) {
    _localLimitAnchoredPosition = position;
    OnLimitReach = std::move(onLimitReach);
}

// Clearing Running ends the fall and makes further touches do nothing. The floor callback is not
// called for a broken piñata.
void BreakablePinata::Break() {
    Running = false;
    Owner().SetActive(false);
}

void BreakablePinata::OnPointerDown() {
    if (Running && PointerDownAction) {
        PointerDownAction(*this);
    }
}

void BreakablePinata::Tick(float dt) {
    tivra::RectTransform* rect = _rectTransform.TryGet();
    if (!Running || !rect) {
        return;
    }
    // With a tuning speed of 2 and a speedUnit of 50, this is 100 canvas points a second.
    rect->anchoredPosition.y -= dt * _fallingSpeed;
    if (tivra::RectTransform* spin = _rotationRT.TryGet()) {
        // Each small turn is added to the present rotation, so the turning carries on from the
        // random angle set at the start.
        spin->Owner().SetLocalRotation(spin->Owner().LocalRotation() *
                                       tivra::Quat(tivra::Vec3(0, 0, dt * _rotationDirection * kDegrees)));
    }
    // A piñata above the field is inactive but still falls, because the screen calls this Tick
    // directly.
    Owner().SetActive(rect->anchoredPosition.y < showBelow);
    if (rect->anchoredPosition.y < _localLimitAnchoredPosition) {
        // Cleared before the callback, so the floor is reported once for each fall.
        Running = false;
        Owner().SetActive(false);
        if (OnLimitReach) {
            OnLimitReach(*this);
        }
    }
}

// ---- the screen

void PinataMinigameScreenBase::Prepare(BingoRules& game) {
    currentRules = &game;
    Tuning = &game.MiniGamesLibrary().PinataMiniGameTuning;
    _standardPinataCount = game.Pinata().StandardCount();
    _shinyPinataCount = game.Pinata().ShinyCount();
}

// Fills the rows from left to right, and every third call starts a new row. With the default area
// a column is about 173 wide, so the fifth call (n = 4) gives column 1 of row 1: x from about -87
// to 62 and y from 565 to 715. Rows are 225 apart and the random lift is at most 150, so a row
// starts wholly above the one before it.
Vec2 PinataMinigameScreenBase::GetRandomizedPosition() {
    const int n = ++_xDistributionCount;
    if (n % MAX_X_DISTRIBUTION_COUNT == 0) {
        ++_yDistributionCount;
    }
    const float w = spawnWidth / MAX_X_DISTRIBUTION_COUNT;
    const float x = spawnLeft + w * float(n % MAX_X_DISTRIBUTION_COUNT) +
                    tivra::UnseededRandom::Range(0.0f, std::max(0.0f, w - 50 * kUnit));
    const float y =
        spawnBottom + float(_yDistributionCount) * 450 * kUnit + float(tivra::UnseededRandom::Range(0, 300)) * kUnit;
    return {x, y};
}

void PinataMinigameScreenBase::OnScreenOpened() {
    // A second call while the screen is open would otherwise build every piñata twice.
    if (running || !Tuning || !currentRules) {
        return;
    }
    using namespace Style;
    running = true;
    // The counters are raised before use, so -1 makes the first piñata land in column 0 of row 0.
    _xDistributionCount = _yDistributionCount = -1;
    _pinatasSpawn.clear();
    const PinataGame& rules = currentRules->Pinata();
    Ui field(&Owner());
    for (int i = 0; i < int(rules.Running().size()); ++i) {
        const bool shiny = rules.Shiny()[size_t(i)];
        Vec2 at = GetRandomizedPosition();
        const float speed =
            speedUnit * tivra::UnseededRandom::Range(Tuning->MinPinataFallingSpeed, Tuning->MaxPinataFallingSpeed);
        const float scale = tivra::UnseededRandom::Range(Tuning->MinPinataSize, Tuning->MaxPinataSize);
        // Its place is its middle, half its size into its column.
        at.x += pinataSize * scale / 2;
        Ui root = field.Child("Pinata" + std::to_string(i));
        root.At({0.5f, 0.5f}, at, {pinataSize * scale, pinataSize * scale});
        auto* pinata = root.Object()->AddComponent<BreakablePinata>();
        pinata->_rectTransform = tivra::Ref(&root.Rect());
        pinata->index = i;
        pinata->showBelow = showBelow;
        Ui spin = root.Child("Spin");
        spin.Fill();
        pinata->_rotationRT = tivra::Ref(&spin.Rect());
        const float size = pinataSize * scale;
        // Both faces are built for each piñata, and Initialize then shows the one that matches
        // shiny.
        auto look = [&spin, size](const char* name, Color top, Color bottom, Color border, const char* picture) {
            Ui face = spin.Child(name);
            face.Fill();
            Box(face, {.top = top,
                       .bottom = bottom,
                       .radius = size / 2,
                       .borderWidth = 4,
                       .border = border,
                       .shadow = true,
                       .gloss = 0.3f});
            Ui pic = face.Child("Picture");
            Anchor(pic.Object(), {0.12f, 0.12f}, {0.88f, 0.88f});
            auto image = pic.Add<tivra::Image>();
            image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(picture);
            image->preserveAspect = true;
            image->raycastTarget = false;
            return tivra::Ref(face.Object());
        };
        pinata->_defaultPinataGO =
            look("Default", Color::Hex(0xff6fb0), Color::Hex(0xc0166b), Color::Hex(0x7a0a40), "cat_food");
        pinata->_shinyPinataGO = look("Shiny", Color::Hex(0xfff3a0), Color::Hex(0xe0a800), Color::White(), "wild_star");
        // This clear plate sits on the root and not under Spin, so it does not turn with the
        // picture.
        Box(root, {.top = Color(1, 1, 1, 0), .bottom = Color(1, 1, 1, 0), .radius = size / 2}, true);
        auto piece = root.Add<CardPiece>();
        piece->name = shiny ? "Shiny piñata" : "Piñata";
        piece->onPress = [ref = tivra::Ref(pinata)](Vec2) {
            if (BreakablePinata* p = ref.TryGet()) {
                p->OnPointerDown();
            }
        };
        // The scale passed is 1 because the root's size already includes the drawn scale; passing
        // it again would apply it twice. The callbacks hold the screen by a plain pointer, so the
        // piñatas, built under its own object, must not outlive it.
        pinata->Initialize(at, speed, 1, shiny, [this](BreakablePinata& hit) { HandlePinataPointerDown(hit); });
        pinata->SetLimit(_yFloorPosition, [this](BreakablePinata& fell) { HandlePinataLimitReach(fell); });
        root.Object()->SetActive(at.y < showBelow);
        _pinatasSpawn.push_back(tivra::Ref(pinata));
    }
}

void PinataMinigameScreenBase::OnScreenClosed() {
    running = false;
    currentRules = nullptr;
    _pinatasSpawn.clear();
}

// A touch outside an active game leaves the piñata whole. The hit is reported before the rules act
// on it, and the points won are the difference in score across the break: from 1200 to 1250,
// onPointsWon gets 50. A break that earns no points does not call it.
void PinataMinigameScreenBase::HandlePinataPointerDown(BreakablePinata& pinata) {
    BingoRules* game = currentRules;
    if (!game || !game->Pinata().IsActive() || pinata.index < 0) {
        return;
    }
    if (reportHit) {
        reportHit(pinata.index);
    }
    const int before = game->MiniGameState().Rewards().Score;
    game->Pinata().Break(pinata.index);
    pinata.Break();
    if (playSound) {
        playSound("Daub");
    }
    if (const int won = game->MiniGameState().Rewards().Score - before; won > 0 && onPointsWon) {
        onPointsWon(won, pinata.Owner());
    }
}

void PinataMinigameScreenBase::HandlePinataLimitReach(BreakablePinata& pinata) {
    if (BingoRules* game = currentRules; game && pinata.index >= 0) {
        game->Pinata().ReachFloor(pinata.index);
    }
}

// The fall stands still while the rules' game is inactive. A piñata reaching the floor calls into
// the rules from inside this loop, so nothing on that path may close the screen, which would clear
// the list being walked.
void PinataMinigameScreenBase::Tick(BingoRules& game, float dt) {
    if (!game.Pinata().IsActive()) {
        return;
    }
    for (const tivra::Ref<BreakablePinata>& pinata : _pinatasSpawn) {
        if (BreakablePinata* p = pinata.TryGet()) {
            p->Tick(dt);
        }
    }
}

}  // namespace Tivra3PrimeLoteria
