#pragma once
// The heads-up display's bars and colours: the level bar (the gold bar) with the under-bar that trails it by a
// second, the turbo mode's division marks and the check marks of the divisions passed, its gold and red charges;
// the wrapping mode's stage pips either side of the bar; the gold panels' spawn timer; the powerup meter and the
// icon on its button; and the colour groups that the schemes tint (party colours, the bar's charges).
//
// The HUD's animation (`anim`) plays the bar's charges ("GoldBar_Charge", "GoldBar_BadCharge") and the spawn
// timer's danger ("GoldBarTimerDanger1", "GoldBarTimerDanger2"); a charge's end raises AE_GoldBarHUDColorReset,
// which gives the bar its own colours again unless party time ("isPartyTime") holds them.

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/color.h"
#include "engine/scene/tween.h"
#include "games/match3/world/game_proto_comp.h"

namespace tivra {
class Animator;
struct AnimatorController;
class Button;
class Image;
class Label;
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeMatch3 {

class HudColorSystem;
class SkillBar;
struct GeneralTimerUpdateEvent;
struct LevelUpProgressEvent;
struct PowerUpMeterFillEvent;

class HUD : public GameProtoComp {
public:
    // The level bar: its holder and frame, the fill and the under-fill trailing it.
    tivra::Ref<tivra::RectTransform> progressBarContainer, progressBarFrame;
    tivra::Ref<tivra::Image> progressBarFill, progressBarUnderFill;
    // The turbo mode's divisions: a mark at the end of each, and a check mark over each one passed.
    std::vector<tivra::Ref<tivra::Image>> progressBarDividers, progressBarCheckMarks;
    int pipNum = 0;
    float lastKnownGoldProgress = 0;
    // The wrapping mode's stages: those passed left of the bar, those to come right of it, one pip each.
    tivra::Ref<tivra::RectTransform> PipsLeft, PipsRight;
    // Shown only outside the legacy rules, where the bar counts the gold panels.
    std::vector<tivra::Ref<tivra::Image>> imgs_NonLegacyFX;
    std::vector<tivra::Ref<tivra::SceneObject>> obj_NonLegacyFX;
    tivra::Ref<tivra::SceneObject> BlocksIcon;
    tivra::Ref<tivra::Label> blocksLeftText;
    tivra::Ref<tivra::SceneObject> spawnBlockTimerContainer;
    tivra::Ref<tivra::Image> spawnBlockTimerFill;
    // The powerup meter: the fill amounts of an empty and of a full meter, the button and its icon.
    tivra::Ref<tivra::Image> powerUpMeterFill, powerUpMeterAlternateFill;
    float minFillState = 0, maxFillState = 1;
    tivra::Ref<tivra::Button> powerUpButton;
    tivra::Ref<tivra::Image> powerUpButtonImage;
    tivra::Ref<SkillBar> skillBar, skillBarAlternate;
    tivra::Ref<tivra::Animator> anim;
    // The bar and its pips are laid out in units of their own, this wide, scaled to the width of their spot.
    static constexpr float kBarUnitsWidth = 620;
    tivra::Ref<tivra::RectTransform> barUnits;
    // The colour groups and the schemes' colours.
    tivra::Ref<HudColorSystem> timerWingColors, upperHudColors, upperHudAltColors, lowerHudColors, skillBarColors,
        boardColors;
    tivra::Color HudRedColor = tivra::Color::Hex(0xff5a5a), HudGreyColor = tivra::Color::Hex(0x8a90a0),
                 HudPartyColor = tivra::Color::Hex(0xc0409f), HudGoldColor = tivra::Color::Hex(0xffe27a);

    // Hears the level's progress, the spawn timer and the powerup meter.
    void AddEventHandlers();
    // The bar's shape for the rules in play, at the start of a run.
    void LayOutProgressBar();
    void SetProgressBarDivisions(int count);
    void ResetUsedProgressDivisions();
    void HideUsedProgressDivisions();
    void UpdateStageMeterAndPips();
    // Lays the bar along the foot of the board.
    void SetProgressBarPositionAndSize();
    void AE_GoldBarHUDColorReset();
    void SetPartyTimeColors(bool isEndgamePartyTime);
    void ClearPartyTimeColors();
    // The board frame brings its own group with each board.
    HudColorSystem* BoardColors();

    void OnLevelProgress(const LevelUpProgressEvent& e);
    void OnGeneralTimer(const GeneralTimerUpdateEvent& e);
    void OnPowerUpMeterFill(const PowerUpMeterFillEvent& e);

    // The HUD's animation: the bar's charges, the spawn timer's danger and the party-time flag they heed.
    static std::shared_ptr<const tivra::AnimatorController> BuildAnimation(const std::string& barPath,
                                                                           const std::string& spawnTimerPath);

protected:
    void OnUpdate() override;

private:
    bool listening = false;
    tivra::TweenHandle underTween;
};

}  // namespace Tivra3PrimeMatch3
