#pragma once
// The prize HUD of a variable-prize tournament: the prize-pool bubble, which shows the drawn amount once the reveal
// has popped it out, and the rows of what each place pays. Places and tiers from the server are checked: a place
// beyond the colours takes the last one, and a prize beyond the rows has no row.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/ui.h"
#include "tournament/mode/prizes/bubble_colors.h"
#include "tournament/mode/super_tournament_ui.h"
#include "tournament/mode/tournament_settings.h"

namespace tivra {
class Label;
class RoundedBox;
class SceneObject;
}  // namespace tivra

namespace TivSuperTournament {

class Gildburst_Bubble;
class PlayerTarget;
class SuperTournamentUI;

class Gildburst_PlacementHolder : public tivra::Component {
public:
    tivra::Ref<tivra::Label> placementText, prizeText;
    // Index 0 for 1st place.
    std::vector<tivra::Color> rankColors;

    // Shown behind a row that is the player's own.
    tivra::Ref<tivra::SceneObject> selectedGlow;
    float builtSlot = 0;                         // the slot size a results row was made for
    float placeBaseSize = 0, prizeBaseSize = 0;  // a results row's text sizes for that slot
    // A results row's parts, laid out again as it is drawn at another scale.
    tivra::Ref<tivra::SceneObject> placeRoot, prizeRoot;
    tivra::Ref<tivra::RoundedBox> plaqueBox, glowBox;
    tivra::Ref<tivra::SceneObject> pulseRoot;  // what swells when selected (the row itself when none)

    // A row of what a place pays, as large as the rectangle it is given: its place on the left, its prize right.
    static Gildburst_PlacementHolder* Build(tivra::Ui parent);
    // A results row: a plaque as tall as a token's slot, its place left of the token and its prize right of it.
    static Gildburst_PlacementHolder* BuildResult(tivra::SceneObject& root, float slot);
    void SetFields(int placement, double prize);
    // A results row drawn at `scale` of the slot it was made for keeps its place's suffix and its prize's dollar
    // sign at the standings' least text size.
    void FitToSlot(float scale);
    // The player's own row lights up and pulses once.
    void SetSelected();
    bool IsSelected() const { return selected; }
    // "1" and a raised "st".
    static std::string PlacementText(int placement);

private:
    bool selected = false;
};

class GildburstUI : public tivra::Component {
public:
    tivra::Ref<Gildburst_Bubble> prizePoolBubble;
    std::vector<tivra::Ref<Gildburst_PlacementHolder>> prizeDistributions;
    // After the round: a results row under each token, made from the template under its root.
    tivra::Ref<SuperTournamentUI> _superTournamentUI;
    tivra::Ref<tivra::SceneObject> PlaceholderRoot;
    std::function<Gildburst_PlacementHolder*(tivra::SceneObject& root, float slot)> PlacementHolderPrefab;
    // Shown in the lobby only.
    std::vector<tivra::Ref<tivra::SceneObject>> disableInPostLobby;
    std::function<void(const char* sound)> playSound;
    std::shared_ptr<const GlobalConfig> globalConfig = std::make_shared<GlobalConfig>();
    static constexpr float kPostRevealDelay = 1.85f, kPostRevealDuration = 1;
    // The HUD's frames, which take on the drawn prize's tier over a second: their faces toward a deep shade of the
    // tier's body colour (so that the text on them stays readable), their outlines to its rim colour.
    std::vector<tivra::Ref<tivra::RoundedBox>> hudBackgrounds;
    float hudShade = 0.42f;
    // Shown, fading in with the colours, when more than one place pays: a band of light in the tier's rim colour
    // (`hyperImages`) that breathes, slower once the lobby is over.
    tivra::Ref<tivra::SceneObject> hyperCG;
    std::vector<tivra::Ref<tivra::RoundedBox>> hyperImages;
    float hyperAnimPostLobbySpeed = 0.25f;
    static constexpr float kHyperBreathSeconds = 2.4f;
    float HyperAnimSpeed() const { return hyperAnimSpeed; }

    // The server's prize data came: what each place pays fills the rows (the reveal takes its amounts itself when
    // the round is about to start).
    void OnVariablePrizeDataReceived(const std::vector<std::string>& rankPrizes);
    // The amounts of the places in order; an empty, unreadable or non-positive one is skipped, so the later places
    // move up.
    void SetRankPrizes(const std::vector<std::string>& texts);
    const std::vector<double>& RankPrizes() const { return _rankPrizes; }
    void UpdatePrizeDistributions();
    // The places the tournament has (its most players); the rows of what each place pays stop there. 0 shows all.
    int placesShown = 0;
    void SetPrizeDistributionsVisible(bool visible);
    // The rows of the places shown, four to a column at the foot of their room, in two columns for five or more.
    void ArrangePrizeDistributions(int shown);
    // The share of the rows' room, from its foot, that the places shown take.
    float PrizeDistributionsShare() const { return rowsShare; }
    // The reveal's end: the bubble shows the drawn amount in its tier's colours, then the rows come one by one.
    void OnFinalBubblePopped(int colorIndex, const std::string& selectedPrize);

    // The places' colours, 1st to 8th.
    static const std::vector<tivra::Color>& RankColors();

    // Between rounds the screen is past the lobby: the lobby's pieces go and the results rows come.
    void OnUIStateChanged(EUIState state);
    bool IsInPostLobby() const { return _isInPostLobby; }
    // The player's token showed its result: its row lights up, coins fly from the bubble to it for a survivor (a
    // cut player's bubble pops), and the grid eases into its wider column.
    void OnLocalPlayerAnimStateChanged(std::int32_t state);
    const std::vector<tivra::Ref<Gildburst_PlacementHolder>>& ActiveHolders() const { return _activeHolders; }

protected:
    void OnUpdate() override;

private:
    tivra::Routine StaggeredShow();
    tivra::Routine PostRevealMove();
    tivra::Routine HudColorLerp(BubbleColorConfig colours, float duration, bool emphasis);
    tivra::RoutineHandle _hudColorLerpCoroutine;
    void SpawnResultsRows();
    void FollowTargets();
    std::vector<double> _rankPrizes;
    float rowsShare = 1;
    // The reveal has put the drawn prize in the header's bubble; until then the bubble has nothing to show.
    bool prizeRevealed = false;
    tivra::RoutineHandle showing, moving;
    bool _isInPostLobby = false, rowsPending = false;
    // The band's breath: its speed, where it is, and each image's light at its fullest.
    float hyperAnimSpeed = 1, hyperPhase = 0;
    std::vector<float> hyperFullAlpha;
    void BreatheHyper(float deltaTime);
    std::vector<tivra::Ref<Gildburst_PlacementHolder>> _activeHolders;
    std::vector<tivra::Ref<PlayerTarget>> holderTargets;  // the slot each results row stands under
};

}  // namespace TivSuperTournament
