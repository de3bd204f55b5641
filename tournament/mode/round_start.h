#pragma once
// The two animated pieces between rounds: the countdown that counts the player into each round, and the result
// banner that drops in after a round and folds away on a tap.

#include <functional>
#include <string>

#include "engine/core/curve.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/ui.h"

namespace tivra {
class Label;
class Button;
class LayoutElement;
}  // namespace tivra

namespace Tivra3PrimeCommon {
class Fireworks;
}

namespace TivSuperTournament {

class STWorld;

// What counts a player into a round; the lobby screen starts it and hears when it is over.
class RoundStartAnimation : public tivra::Component {
public:
    virtual float Length() const = 0;
    // How much longer than its length the animation itself runs (a hold after its last beat that the lobby does
    // not schedule with); a round waits for it before it begins without the animation's word.
    virtual float RunBeyondLength() const { return 0; }
    virtual void StartCountdown() = 0;
    std::function<void()> OnCountdownFinished;
};

// "3", "2", "1", each a second, with a beat and a pulse; "GO!" as it ends.
class RoundStartCountdown : public RoundStartAnimation {
public:
    tivra::Ref<tivra::Label> digit;
    tivra::Ref<STWorld> world;
    float secondsPerDigit = 1.0f;
    int digits = 3;

    static RoundStartCountdown* Build(tivra::Ui parent);
    float Length() const override { return secondsPerDigit * float(digits); }
    void StartCountdown() override;
    bool Running() const { return running; }

protected:
    void OnUpdate() override;

    // What the countdown's beats and end set off: the vibration, the beat's sound, and the handing over.
    void AnimEvent_CountDownHaptics();
    void AnimEvent_CountDownSFX();
    void OnStartCountdownComplete_AE();

private:
    void Beat(int shown);
    bool running = false;
    float elapsed = 0;
    int lastShown = -1;
};

class SuperTournamentBanner : public tivra::Component {
public:
    static constexpr const char* TIE_DESCRIPTION = "Ties on the Cut Line - Survivors share the prize";

    struct CalloutParams {
        int Rank = 1;
        float Delay = 0;
        bool IsTie = false;
    };

    tivra::Ref<tivra::SceneObject> Root;
    tivra::Ref<tivra::SceneObject> obj_GoldGradient;
    // The banner's body, four stacked blocks, each with the height it takes when shown: the sign (a badge over the
    // title), the title, a spacer and the description.
    tivra::Ref<tivra::SceneObject> block_BannerText, block_Spacer, block_Sign, block_SubText;
    tivra::Ref<tivra::Label> titleText;
    tivra::Ref<tivra::Label> descriptionText;
    std::string defaultDescription;
    bool alwaysShowSign = false;
    // The body's height, which opens to the blocks shown and folds to nothing; the banner's root takes it.
    tivra::Ref<tivra::LayoutElement> le_Flex;
    float totalHeight = 0;  // the height the body last opened to
    // The show and hide animations: the banner's vertical scale by the seconds since it began to open (springing a
    // little past its size), and since it began to fold.
    tivra::AnimationCurve OpenCurve = tivra::AnimationCurve({{0, 0}, {0.18f, 1.08f}, {0.3f, 1}});
    tivra::AnimationCurve FoldCurve = tivra::AnimationCurve({{0, 1}, {0.08f, 1.04f}, {0.25f, 0}});
    // Debug switches, read every frame: each is cleared as it acts (a show of rank 1, and a hide).
    bool TEST_Banner = false, TEST_Banner_Close = false;
    // A winner's banner throws confetti while it is open.
    tivra::Ref<Tivra3PrimeCommon::Fireworks> obj_FX_Confetti;

    // A banner on `parent`: its title, its description and an optional sign (a badge over the title).
    static SuperTournamentBanner* Build(tivra::Ui parent, const std::string& name, const std::string& title,
                                        const std::string& description, const std::string& sign, bool gold);

    void PopulateAndShow(CalloutParams params);
    void Hide();
    void HardClose();
    void UpdateDescriptionForTie();
    void ResetMadeCutCallout();
    bool IsOpen() const { return isOpen; }

    // The height the body opens to: the blocks shown, summed.
    float OpenHeight() const;
    float FlexHeight() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    tivra::Routine ShowAfter(CalloutParams params);
    // Opens the body to the height of its shown blocks, or folds it away, over a quarter second.
    void FlexBlocks(bool toOpen);
    tivra::Routine Fold(float target);
    tivra::Routine Animate(bool show);
    void SetOpenness(float k);
    void SetFlexHeight(float height);
    tivra::RoutineHandle showing, folding, animating;
    float openness = 0;
    bool isOpen = false;
};

}  // namespace TivSuperTournament
