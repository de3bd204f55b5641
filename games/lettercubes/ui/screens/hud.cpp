// The heads-up display during play: the word's tiles and score, the words played, fly-outs, tooltips, hints,
// messages and the buttons.

#include <cmath>

#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/hint_fx_manager.h"
#include "games/common/ui/score_flyouts.h"
#include "games/lettercubes/cards/stack_view.h"
#include "games/lettercubes/ui/backdrop.h"
#include "games/lettercubes/ui/lettercubes_screens.h"
#include "games/lettercubes/ui/swipe_hint.h"
#include "games/lettercubes/world/game_proto_world.h"

namespace Tivra3PrimeLexitileCubes {

namespace {

// Between the stack's edge and the tip of the arrow at it, and the height a tip takes with its arrow, in interface
// units.
constexpr float kTipGap = 4;
constexpr float kTipRoom = 112;

}  // namespace

void LetterCubesScreens::CubeSpawned(int cube) {
    if (StackView* view = stack.TryGet()) {
        view->SpawnCube(cube);
    }
}

void LetterCubesScreens::RefreshCube(int cube) {
    if (StackView* view = stack.TryGet()) {
        view->Refresh(cube);
    }
}

void LetterCubesScreens::CubeHit(int cube) {
    if (StackView* view = stack.TryGet()) {
        view->Hit(cube);
    }
}

void LetterCubesScreens::CubeBroken(int cube) {
    if (StackView* view = stack.TryGet()) {
        view->Broken(cube);
    }
}

void LetterCubesScreens::CubesDropped(const std::vector<CubeStack::Drop>& drops) {
    if (StackView* view = stack.TryGet()) {
        view->Dropped(drops);
    }
}

void LetterCubesScreens::StackDespawn() {
    if (StackView* view = stack.TryGet()) {
        view->Despawn();
    }
}

void LetterCubesScreens::WordChanged() {
    const GameLogic* game = GameWorld().currentGame.get();
    for (auto& t : tiles) {
        if (tivra::SceneObject* o = t.TryGet()) {
            tivra::Destroy(o);
        }
    }
    tiles.clear();
    if (!game) {
        return;
    }
    const GlobalConfig& tuning = GameWorld().globalConfig;
    tivra::SceneObject* parent = tileParent.TryGet();
    if (parent && buildTile && game->HasStack()) {
        const auto& faces = game->SelectedFaces();
        for (size_t n = 0; n < faces.size(); ++n) {
            const DynamicFaceData& face = game->Stack().Face(faces[n]);
            tivra::SceneObject* tile = buildTile(parent, face.lexitileCubeType, face.letter);
            if (auto* rect = tile->GetComponent<tivra::RectTransform>()) {
                rect->anchoredPosition = {tuning.tileStartPosition.x + tuning.tileSpacing * float(n),
                                          tuning.tileStartPosition.y};
            }
            tiles.emplace_back(tile);
        }
        // Eight tiles fit the tray; a longer word would shrink them all alike.
        const float scale = 8.0f / float(std::max<size_t>(faces.size(), 8));
        parent->SetLocalScale(scale);
    }
    if (tivra::Label* l = wordScoreText.TryGet()) {
        l->SetText(game->CurrentWord().empty() ? "" : std::to_string(game->FullScore()));
    }
    if (tivra::SceneObject* m = doubleWordMark.TryGet()) {
        m->SetActive(game->DoubleWordActive());
    }
    if (tivra::SceneObject* m = tripleWordMark.TryGet()) {
        m->SetActive(game->TripleWordActive());
    }
}

void LetterCubesScreens::HideTray() {
    trayOpen = false;
    ShowTray();
}

void LetterCubesScreens::ToggleTray() {
    trayOpen = !trayOpen;
    ShowTray();
}

void LetterCubesScreens::ShowTray() {
    // Open, the list of words played reaches down over the stack; in landscape it has its own tall column.
    if (tivra::SceneObject* list = wordScroller.TryGet()) {
        if (auto* rect = list->GetComponent<tivra::RectTransform>()) {
            rect->sizeDelta.y = landscape ? (trayOpen ? 500 : 300) : (trayOpen ? 300 : 96);
        }
    }
}

void LetterCubesScreens::SetMaxTrayTiles(int n) {
    maxTiles = n;
    for (size_t i = 0; i < wordTrayTiles.size(); ++i) {
        if (tivra::SceneObject* slot = wordTrayTiles[i].TryGet()) {
            slot->SetActive(int(i) < n);
        }
    }
}

void LetterCubesScreens::UsedWordAdded(const UsedWordEntry& entry) {
    tivra::SceneObject* content = wordContainerRoot.TryGet();
    if (!content || !buildUsedWord) {
        return;
    }
    buildUsedWord(content, entry);
    // The newest word comes into sight a frame later, once the list has laid itself out.
    Start(ScrollWordsToEnd());
}

tivra::Routine LetterCubesScreens::ScrollWordsToEnd() {
    co_await tivra::NextFrame();
    tivra::SceneObject* list = wordScroller.TryGet();
    if (auto* scroll = list ? list->GetComponentInChildren<tivra::ScrollView>(true) : nullptr) {
        // 1 is the end of the content: its last entry in sight.
        scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, 1});
    }
}

void LetterCubesScreens::ScoreEffect(int points) {
    if (Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet()) {
        tivra::Vec2 at{270, 300};
        if (tivra::Label* l = wordScoreText.TryGet()) {
            const tivra::RectF r = l->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
            const float k = canvas ? canvas->ScaleFactor() : 1;
            at = {(r.x + r.width / 2) / k, (r.y + r.height / 2) / k + 30};
        }
        f->Spawn(points, at, true);
    }
    BoostBGExcitement(0.5f);
}

void LetterCubesScreens::TimeFlyout(double seconds) {
    Tivra3PrimeCommon::ScoreFlyouts* f = timeFlyouts.TryGet();
    if (!f) {
        return;
    }
    tivra::Vec2 at{270, 330};
    if (tivra::Label* l = wordScoreText.TryGet()) {
        const tivra::RectF r = l->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        const float k = canvas ? canvas->ScaleFactor() : 1;
        at = {(r.x + r.width / 2) / k + 90, (r.y + r.height / 2) / k + 30};
    }
    // The fly-out carries hundredths of a second; it only shows them.
    f->Spawn(int(std::lround(seconds * 100)), at, false, false);
}

void LetterCubesScreens::OpenToolTip(const ToolTipTarget& target, const std::string& text, float seconds) {
    Tivra3PrimeCommon::HintFXManager* tips = hintFX.TryGet();
    if (!tips) {
        return;
    }
    // Every tip stands clear of the stack, which it would hide the letters of: the word's tips under its score, over
    // the tray that a submission has just emptied; a cube's tip under the stack in that cube's column, or over the
    // stack where the screen has no room under it (a landscape screen).
    tivra::SceneObject* at = nullptr;
    Tivra3PrimeCommon::ToolTipSide side = Tivra3PrimeCommon::ToolTipSide::Below;
    if (target.kind == ToolTipTarget::Kind::WordScore) {
        at = wordScoreText ? &wordScoreText->Owner() : nullptr;
    } else if (tivra::SceneObject* anchor = tipAnchor.TryGet(); anchor && stack) {
        const tivra::Vec3 named = target.kind == ToolTipTarget::Kind::Face ? stack->FacePosition(target.face)
                                                                           : stack->CubePosition(target.cube);
        anchor->SetPosition(named);
        if (tivra::Camera* c = camera.TryGet()) {
            const float k = canvas ? canvas->ScaleFactor() : 1;
            const auto [bottom, top] = stack->ScreenSpan();
            tivra::Vec2 screen = c->WorldToScreen(named);
            if (bottom >= kTipRoom * k || c->TargetSize().y - top < kTipRoom * k) {
                screen.y = bottom - kTipGap * k;
            } else {
                screen.y = top + kTipGap * k;
                side = Tivra3PrimeCommon::ToolTipSide::Above;
            }
            anchor->SetPosition(c->ScreenToWorld(screen, named.z));
        }
        at = anchor;
    }
    if (at) {
        tips->OpenToolTip(at, text, seconds, nullptr, {0, 0}, side);
    }
}

void LetterCubesScreens::CleanupToolTips() {
    if (Tivra3PrimeCommon::HintFXManager* tips = hintFX.TryGet()) {
        tips->CleanupToolTips(false);
    }
}

void LetterCubesScreens::SetPointyHint(bool on) {
    if (tivra::SceneObject* h = pointyHint.TryGet()) {
        h->SetActive(on);
    }
}

void LetterCubesScreens::SetSwipeToRotateHint(bool on) {
    if (SwipeHint* h = swipeHint.TryGet()) {
        if (on) {
            h->ShowHint();
        } else {
            h->HideHint();
        }
    }
}

void LetterCubesScreens::LightMessage(const std::string& text, float size) {
    if (tivra::Label* l = basicMessageLight.TryGet()) {
        l->SetText(text);
        l->style.size = 26 * size;
        l->Owner().SetActive(true);
        lightLeft = 1.6f;
    }
}

void LetterCubesScreens::TimerMessage(const std::string& text, float size) {
    if (tivra::Label* l = timerMessage.TryGet()) {
        l->SetText(text);
        l->style.size = 56 * size;
        l->Owner().SetActive(true);
        timerMessageLeft = text.find('\n') != std::string::npos || text.size() > 2 ? 1.8f : 0.9f;
    }
}

void LetterCubesScreens::ClearMessages() {
    timerMessageLeft = 0;
    if (tivra::Label* l = timerMessage.TryGet()) {
        l->Owner().SetActive(false);
    }
}

namespace {

// Where the finger left the button for this click: the input log places a button's report there, as it does the
// stack's touches (screen pixels from the lower left).
AnticheatEvents::Pointer PressOf(const tivra::Ref<tivra::Button>& button) {
    const tivra::Button* b = button.TryGet();
    const tivra::Vec2 at = b ? b->ClickPosition() : tivra::Vec2{0, 0};
    return {at.x, at.y};
}

}  // namespace

void LetterCubesScreens::OnClickSubmit() {
    GameProtoWorld& world = GameWorld();
    if (GameLogic* game = world.currentGame.get(); game && game->CanSubmit()) {
        const std::string word = game->Submit();
        world.anticheatEvents.SubmitButton(PressOf(buttonSubmit), word);
    }
}

void LetterCubesScreens::OnClickUndo() {
    GameProtoWorld& world = GameWorld();
    if (GameLogic* game = world.currentGame.get(); game && game->CanUndo()) {
        world.anticheatEvents.BackspaceButton(PressOf(buttonUndo));
        game->Undo();
    }
}

void LetterCubesScreens::OnClickClear() {
    GameProtoWorld& world = GameWorld();
    if (GameLogic* game = world.currentGame.get()) {
        world.anticheatEvents.ClearButton(PressOf(buttonClear));
        game->Clear();
    }
}

}  // namespace Tivra3PrimeLexitileCubes
