#pragma once
// The card a tap on a player's token opens: the player's name and, once rounds have been played, a row a round
// with the round, the player's rank of the round's players and the score. It hangs above its token with an arrow
// down to it, or below it with the arrow up when there is no room above; it follows the token, stays inside its
// area and closes when it fits nowhere, when the token goes, or on the player's and the screen's events.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "tournament/mode/super_tournament_ui.h"
#include "tournament/protocol/event.h"

namespace tivra {
class CanvasGroup;
class Label;
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace TivProtoBroker {
class PlayerData;
class SuperTournamentData;
}  // namespace TivProtoBroker

namespace TivSuperTournament {

class InputHandler;
class PlayerToken;
class SuperTournamentAnalytics;

struct PlayerPerformanceCardRow {
    tivra::Ref<tivra::SceneObject> root, div;
    tivra::Ref<tivra::Label> RoundTxt, RankTxt, ScoreTxt;
};

enum class EHideReason : std::int32_t {
    StateChange = 0,
    LeftScreen = 1,
    Drag = 2,
    Unselect = 3,
    StartTracking = 4,
    ClickedOn = 5,
    EmojiPanelOpened = 6,
};

// On the card's animated object: says when the hide animation has played out, so the card can close.
class PlayerPerformanceCardAnimEvents : public tivra::Component {
public:
    tivra::Event<> HideComplete;
    void OnHideComplete() { HideComplete.Raise(); }
};

class PlayerPerformanceCard : public tivra::Component {
public:
    using EHideReason = TivSuperTournament::EHideReason;
    static constexpr int kMaxRows = 128;

    // Parts, set by the scene's builder.
    tivra::Ref<tivra::SceneObject> Root, HeaderRow, RowRoot, BottomArrowRT, TopArrowRT, BottomArrowRT_PlayerFill,
        TopArrowRT_PlayerFill, playerNameBG;
    tivra::Ref<PlayerPerformanceCardAnimEvents> animEvents;
    // Pointer input of the card's body: a press closes the card.
    tivra::Ref<InputHandler> MainInputForwarder;
    tivra::Ref<tivra::CanvasGroup> RootCg;
    tivra::Ref<tivra::Label> NameTxt;
    tivra::Ref<tivra::RectTransform> MainRT, OuterRT;
    PlayerPerformanceCardRow FirstScoreRow;      // the template of the others
    std::vector<PlayerPerformanceCardRow> Rows;  // FirstScoreRow first
    // Makes one more row under RowRoot; the builder's own row maker.
    std::function<PlayerPerformanceCardRow(int number)> makeRow;
    tivra::Color clr_Text_Opp = tivra::Color::White(), clr_Text_Player = tivra::Color::Hex(0xffe27a);
    float rowHeight = 30, headerHeight = 26, nameHeight = 44, arrowHeight = 14;
    // The name alone takes the player's colour, on its own background for the local player; the rows stay plain.
    bool styleNameOnly = false;
    float ShowAnimLength = 0.2f, HideAnimLength = 0.15f, JiggleAnimLength = 0.25f;
    // The card's scale across and up, and its transparency, by the seconds since the animation began: it pops out
    // of the arrow, squashes and stretches when tapped again, and shrinks away.
    tivra::AnimationCurve ShowCurveX = tivra::AnimationCurve({{0, 0.6f}, {0.12f, 1.06f}, {0.2f, 1}});
    tivra::AnimationCurve ShowCurveY = tivra::AnimationCurve({{0, 0.5f}, {0.13f, 1.08f}, {0.2f, 1}});
    tivra::AnimationCurve ShowCurveZ = tivra::AnimationCurve({{0, 1}, {0.2f, 1}});
    tivra::AnimationCurve ShowAlpha = tivra::AnimationCurve::Linear(0, 0, 0.12f, 1);
    tivra::AnimationCurve JiggleCurveX = tivra::AnimationCurve({{0, 1}, {0.08f, 1.1f}, {0.17f, 0.96f}, {0.25f, 1}});
    tivra::AnimationCurve JiggleCurveY = tivra::AnimationCurve({{0, 1}, {0.08f, 0.92f}, {0.17f, 1.05f}, {0.25f, 1}});
    tivra::AnimationCurve JiggleCurveZ = tivra::AnimationCurve({{0, 1}, {0.25f, 1}});
    tivra::AnimationCurve HideCurveX = tivra::AnimationCurve({{0, 1}, {0.15f, 0.7f}});
    tivra::AnimationCurve HideCurveY = tivra::AnimationCurve({{0, 1}, {0.15f, 0.6f}});
    tivra::AnimationCurve HideCurveZ = tivra::AnimationCurve({{0, 1}, {0.15f, 1}});
    tivra::AnimationCurve HideAlpha = tivra::AnimationCurve::Linear(0, 1, 0.15f, 0);

    // What the card reads of the tournament, set by the lobby screen.
    std::function<const TivProtoBroker::SuperTournamentData*()> data;
    std::function<EUIState()> uiState;
    std::function<int()> uiRound;
    std::function<bool()> inLobbyPregame;
    std::function<void()> clickSound;
    // The client's analytics: the client lives for the whole tournament scene, the card only within it.
    SuperTournamentAnalytics* analytics = nullptr;
    std::int32_t localPlayerId = -1;

    // State.
    bool IsLocal = false;
    bool isShown = false;
    tivra::Ref<PlayerToken> CurrentPlayerToken;
    std::shared_ptr<TivProtoBroker::PlayerData> CurrentPlayerData;
    bool IsFlipped() const { return flipped; }
    void SetFlipped(bool value);

    void Show(PlayerToken& token);
    void Hide(EHideReason reason);
    void ExpandRows(int count);
    bool EnableArrowFill() const;
    void OnHideComplete();
    int ShownRows() const { return shownRows; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

private:
    void SetPlayer(std::shared_ptr<TivProtoBroker::PlayerData> player);
    void RefreshName();
    void OnChangedMajor();
    void OnChangedMinor();
    bool WriteRow(std::size_t row, int round);
    void Place();
    float BodyHeight() const;

    void StopListeningToName();

    bool flipped = false;
    TivProtoBroker::Event::Handle nameHandle = 0;
    bool started = false;
    int shownRows = 0;
    enum class EAnim { None, Show, Hide, Jiggle } anim = EAnim::None;
    float animTime = 0;
};

}  // namespace TivSuperTournament
