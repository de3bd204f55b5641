// The boards' area of the column, the world object the boards stand on with its velvet stage, the camera's
// fit, the swipe between boards and its tuning, and the light rigs.

#include "engine/core/curve.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/ui/board_swipe.h"
#include "games/bingo/ui/cam_resize.h"
#include "games/bingo/ui/hud.h"
#include "games/bingo/ui/hud_lights.h"
#include "games/bingo/ui/screen_style.h"
#include "games/bingo/world/bingo_world.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

using namespace Style;

void BingoScreens::BuildBoardsStage(Ui canvas, Ui g, BingoScreens* screens) {
    HUD& hud = *screens->hudView;
    // The area the column keeps for the boards, between the swap row and the buttons: the boards stand in the
    // world over it, and a drag that starts over it may swipe them.
    Ui area = g.Child("Boards");
    area.Rect().Stretch(6, 118, 6, 426);
    screens->boardsArea = Ref(area.Object());
    tivra::SceneObject* boardsObject = canvas.Object()->GetScene()->CreateObject("BoardManager");
    screens->boardsRoot = Ref(boardsObject);
    screens->boardsContainer = Ref(boardsObject->AddComponent<WorldElementContainer>());
    // The boards' stage: velvet over the whole area kept for them, behind every board and in front of the sky, so
    // that a tall screen's room round the boards is part of the show.
    {
        tivra::SceneObject* stageObject = boardsObject->CreateChild("Stage");
        auto* stage = stageObject->AddComponent<tivra::SpriteRenderer>();
        stage->sprite = Tivra3PrimeCommon::ArtLibrary::World("board_stage");
        stage->drawMode = tivra::SpriteDrawMode::Sliced;
        stage->sortingOrder = -900;
        stageObject->SetLocalPosition({0, 0, 1});
        stageObject->SetActive(false);
        screens->stage = Ref(stage);
    }
    // The camera fits the screen's shape, and moves the boards to the middle of their area.
    // (The scene is still being built: the camera is found among its objects.)
    const std::vector<CamResize*> fitters = canvas.Object()->GetScene()->FindComponents<CamResize>(true);
    if (CamResize* resize = fitters.empty() ? nullptr : fitters.front()) {
        resize->WorldAnchoredZone = Ref(area.Object()->GetComponent<tivra::RectTransform>());
        resize->_worldElementContainers = {screens->boardsContainer};
        resize->repositionGameElements = [screens](tivra::Vec3 movement) { screens->RepositionGameElements(movement); };
        screens->camResize = Ref(resize);
    }
    screens->swipe = Ref(boardsObject->AddComponent<SwipeController>());
    SwipeController& swipe = *screens->swipe;
    swipe.OnBoardCentered = [screens](int index) { screens->FocusBoard(index, false); };
    swipe.onSwitch = [screens] { screens->PlaySound(ShippedGlobalConfig().SoundSwitchBoards.c_str()); };
    // A drag no longer or later than the game's thresholds is the tap it was.
    swipe.tapWorldThreshold = ShippedGlobalConfig().SwipeDragWorldThreshold;
    swipe.tapTimeThreshold = ShippedGlobalConfig().SwipeDragTimeThreshold;
    swipe.onShortDragRelease = [screens](Vec2 press, Vec2 release) { screens->TapAfterShortDrag(press, release); };
    swipe.onPress = [screens](Vec2) { screens->PressBoards(); };
    swipe.onDragReport = [screens](const char* action, Vec2 at) {
        if (BingoWorld* w = screens->World(); w && w->currentGame) {
            w->ReportInput(action, at.x, at.y, "", "");
        }
    };
    // The boards behind stand a little higher and to one side of the one in front, each place a tenth smaller;
    // a move turns them a few degrees on the way.
    // The boards share one place in the area, the one in front over the others.
    swipe.Config.Spacing = 0;
    swipe.Config.MinScaleMultiplier = 1;
    swipe.Config.ProgressiveScale = true;
    swipe.Config.ProgressiveScaleAmount = 0.08f;
    swipe.Config.MinPositionMultiplier = 0.05f;
    // The signs keep the boards still to come on the right whatever moved them last (each tuning's flags flip
    // its own components).
    // On the way the board swings out quickly and eases into its place; it turns most a little past half way
    // and straightens a touch as it settles.
    // At rest behind the front board a board shows only a sliver; on its way past it swings well out.
    const tivra::AnimationCurve sideways({{0, 0, 3.6f, 3.6f}, {0.5f, 1.3f, 0, 0}, {1, 0.22f, -1.6f, -1.6f}});
    const tivra::AnimationCurve upwards({{0, 0, 0.4f, 0.4f}, {1, 1, 1.6f, 1.6f}});
    const tivra::AnimationCurve turn({{0, 0, 3.2f, 3.2f}, {0.5f, 1, 0, 0}, {1, 0.15f, -1.2f, -1.2f}});
    screens->boardHorizontalTuning = {.maxAngle = 7,
                                      .amtXOffset = 0.45f,
                                      .amtYOffset = 0,
                                      .rotCurve = turn,
                                      .xCurve = sideways,
                                      .yCurve = upwards,
                                      .yCurveCyclingMult = 1};
    screens->boardVerticalTuning = {.maxAngle = -4,
                                    .amtXOffset = -0.45f,
                                    .amtYOffset = 0.2f,
                                    .rotCurve = turn,
                                    .xCurve = sideways,
                                    .yCurve = upwards,
                                    .yCurveCyclingMult = 0.5f};
    screens->boardCycleTuning = {.maxAngle = -7,
                                 .amtXOffset = -0.45f,
                                 .amtYOffset = 0,
                                 .rotCurve = turn,
                                 .xCurve = sideways,
                                 .yCurve = upwards,
                                 .yCurveCyclingMult = 1};
    // The boards move when a drag ends; following the finger is a choice of the scene, left off.
    swipe._allowManualDrag = false;
    // A board's size, its cells' gaps and margins; the cards are wider than high so that a name reads on one line.
    screens->boardLayout = {.Size = {5.0f, 4.1f}, .Spacing = {0.06f, 0.06f}, .Padding = {}};
    // The light rigs: a string of bulbs in the margin round the board in front.
    Ui rigs = area.Child("LightRigs");
    rigs.Fill();
    hud.lightRigs = rigs.Add<BulbLights>();
    // The conveyor's lights along the foot of the caller's table.
    Ui belt = Ui(screens->calledArea.Get()).Child("BeltLights");
    belt.Fill();
    tivra::Ref<BulbLights> beltLights = belt.Add<BulbLights>();
    beltLights->shape = BulbLights::Shape::Row;
    beltLights->inset = 3.5f;
    beltLights->spacing = 20;
    beltLights->bulbSize = 7;
    // A miss flashes the bulbs in the game's red, a daub in a soft green.
    ConveyorBeltAnimEffects& effects = screens->cardRevealerManager._conveyorBelt;
    effects.LightsSprites = beltLights;
    effects.colorRed = kRed;
    effects.colorGreen = Color(0.35f, 1, 0.45f, 1);
}

}  // namespace Tivra3PrimeLoteria
