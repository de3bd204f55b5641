#pragma once
// One bubble of the variable-prize presentation: a prize bubble shows an amount in its tier's colours, a filler is
// empty and pops at a touch. The in-game bubble wraps one over a round's game, showing the prize drawn for this
// player, and chimes when tapped.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "tournament/mode/prizes/bubble_colors.h"
#include "tournament/mode/tournament_settings.h"

namespace tivra {
class Animator;
class Button;
class Label;
struct PointerEvent;
class RoundedBox;
}  // namespace tivra

namespace Tivra3PrimeCommon {
class SoundPlayer;
}

namespace TivProto {
class ProtoWorld;
}

namespace TivSuperTournament {

class STInputForwarder;
class STWorld;

class Gildburst_Bubble : public tivra::Component {
public:
    // The bubble's animations, each started by the trigger of its name: a tapped prize wiggles, a knock squashes it,
    // a pop bursts it and the chosen winner swells.
    static constexpr const char* kWiggle = "WiggleBubble";
    static constexpr const char* kPop = "PopBubble";
    static constexpr const char* kPopSelected = "PopBubble_Selected";
    static constexpr const char* kBump = "Bump";

    tivra::Ref<tivra::Label> bubbleText;
    // Plays the four animations on the bubble's picture (its "Visual"), leaving the bubble's own size to its owner.
    tivra::Ref<tivra::Animator> anim;
    tivra::Ref<tivra::RoundedBox> bubbleImage_A, bubbleImage_B;
    tivra::Ref<tivra::SceneObject> fx_TopTier;
    // Kept upright while the bubble turns.
    tivra::Ref<tivra::SceneObject> insidesToCounterRotate;
    bool tappable = true;
    bool isFiller = false;
    bool IsPopped = false;
    float RelativeScale = 0;
    int TierIndex = 0;
    // How the bubble drifts, in its parent's units a second; a pop's droplets fly on with it.
    tivra::Vec2 _driftVelocity{0, 0};
    void UpdateCurrentVelocity(tivra::Vec2 velocity) { _driftVelocity = velocity; }
    std::vector<std::function<void()>> OnTapped;
    // Where the tier sounds of a tap and a pop are played; none in another game's tree.
    std::function<void(const std::string& sound, float volume, float pitch)> playSound;
    // Which sounds those are, and a filler pop's pitches.
    std::shared_ptr<const GlobalConfig> globalConfig = std::make_shared<GlobalConfig>();
    // A filler's pop: the smallest sound highest.
    float FillerBubblePitch() const;

    // A bubble of `diameter` points on `parent`.
    static Gildburst_Bubble* Build(tivra::Ui parent, float diameter);

    void SetValue(float value, const BubbleColorConfig& colours, bool isTopTier);
    void TapBubble(bool skipSFX, bool skipAnalytics);
    void PopBubble(bool skipParticles, bool skipSFX);
    // A knock from `hitDirection`: the bubble turns to face away from it (its amount staying upright), chimes in
    // its tier and squashes along it.
    void PlayHitReaction(tivra::Vec2 hitDirection);
    // The winner chosen: it swells, and its tier's reveal sounds as it opens out.
    void SelectBubble_Win();
    void AnimEvent_RevealSFX();

private:
    void Fire(const char* trigger, bool clearWiggle);

public:
    // A hook for the tournament's analytics when a tap counts.
    std::function<void()> countTap;
    // Sprays droplets where the bubble bursts, in its rim's colour (white for a filler); none without it.
    std::function<void(Gildburst_Bubble&)> spray;
    tivra::Color rimColor = tivra::Color::White();
};

// The bubble over a round's game, with a button of its own. Given an input forwarder, it takes its touches from the
// forwarder's events instead and its button stands idle: a press and release over it, or a drag into it, taps it.
class Gildburst_HUD_Bubble : public tivra::Component {
public:
    tivra::Ref<Gildburst_Bubble> bubble;
    tivra::Ref<STInputForwarder> inputForwarder;
    tivra::Ref<tivra::Button> button;
    tivra::Ref<Tivra3PrimeCommon::SoundPlayer> _audioSource;
    // One clip a tier; a tier beyond them takes the last.
    std::vector<std::string> inGameTapSFX;
    tivra::Ref<STWorld> _stWorld;
    // The round's game, whose sound settings and output the in-game tap is heard through.
    tivra::Ref<TivProto::ProtoWorld> _gameProtoWorld;

    // Where it stands in each shape of the screen, portrait first: the spot it copies, and its scale when the game
    // gives one.
    struct Spot {
        tivra::Ref<tivra::SceneObject> anchor;
        std::optional<float> scale;
    };
    std::array<Spot, 2> spots;

    static Gildburst_HUD_Bubble* Build(tivra::Ui parent, float diameter);
    void RegisterWorlds(TivProto::ProtoWorld* gameProtoWorld, STWorld* stWorld);
    void TapBubble_InGame();
    // A tap through the forwarder: the bubble's own sound and count, as in the lobby.
    void TapBubble();
    // Stands on the spot of the screen's present shape; again each time the screen turns.
    void PlaceForShape();
    // Whether one of the game's windows is open over its screen.
    bool GameWindowOpen() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void OnPointerDown(tivra::PointerEvent& event);
    void OnPointerUp(tivra::PointerEvent& event);
    void OnBeginDrag(tivra::PointerEvent& event);
    void OnDrag(tivra::PointerEvent& event);
    void OnEndDrag(tivra::PointerEvent& event);
    bool IsOverBubble(const tivra::PointerEvent& event) const;

    int placedShape = -1;
    bool _tapInProgress = false;
    bool _isDraggedOver = false;
    // The forwarder whose events it took, for letting them go.
    tivra::Ref<STInputForwarder> listenedTo;
};

}  // namespace TivSuperTournament
