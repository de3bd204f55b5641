#pragma once
// The heads-up display round the boards: the info bar (clock, score, prize meter), the called card's time and the
// deck's count, the streak, the countdown before play, the mini-game meter, the light rigs and the search light,
// the frost of a time freeze, the red flash of a wrong daub, and the pause and accelerate buttons. It decides
// nothing: it shows the rules' state, and passes the accelerate button's hold back.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/rounded_box.h"
#include "games/bingo/rules/bingo_rules.h"

namespace tivra {
class Button;
class Graphic;
class Label;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeCommon {
class GameTimerDisplay;
class PayoutDisplay;
class PrizeMeter;
class ScoreDisplay;
class SettingsScreen;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeLoteria {

class AccelButton;
class BingoWorld;
class BulbLights;
class MiniGameProgressFill;
class NewCardTimer;
class SearchLight;
class SkipButton;

// The streak's counter beside the called card: the bonus chance, and a running streak's length, which bumps as the
// streak begins and at every card that lengthens it.
class StreakHUD : public tivra::Component {
public:
    tivra::Ref<tivra::Label> txt_Count;
    // The words of a key in the menu language.
    std::function<std::string(const char*)> text;
    int lastKnownCount = 0;
    // The display's index: 0 nothing, 1 the bonus chance, 2 its last card, 3 a streak, 4 its last card.
    int lastKnownState = 0;

    // Shows the display's index with the streak's length as it stands.
    void SetState(int index, int activeStreakCount);
    void Bump();
    int Bumps() const { return bumps; }

private:
    int bumps = 0;
};

// The called card's seconds left to daub it, and the deck's count of cards still to come, which warms and bumps
// harder as the deck runs out.
class CardDisplayHUD : public tivra::Component {
public:
    tivra::Ref<tivra::Label> _timerTxt;
    // The deck's caption beside its count, which takes the count's warning colour.
    tivra::Ref<tivra::Label> _imgDeck;
    tivra::Ref<tivra::Label> _deckAmountTxt;
    // The deck's count at no card left, and at five.
    std::vector<tivra::Color> clr_warningRanges{tivra::Color::Hex(0xff3b5c), tivra::Color::Hex(0xffb347)};
    // The card's display time for the boards in play.
    float _baseDaubTime = 0;
    // How hard the count last bumped: 1 at five or four cards left, 2 at three to one, 3 at none; 0 before any.
    int deckPulseIndex = 0;

    void OnBoardAmountUpdate(const GameTuning& tuning, int boardAmount);
    // "..." while no card waits for a daub (a negative time, or the wait before the next card); otherwise the
    // whole seconds left, never more than the card's display time.
    void UpdateDisplayTimer(float time, float autoSkipDelay);
    // The deck's cards still to come, as its count shows them.
    static int DeckAmountLeft(const GameState& run);
    void UpdateDeckAmount(const GameState& run);
    // Shows the count, bumping it by how few are left.
    void UpdateDeckAmount(int amount);

private:
    void PlayPulse(int amount);

    int lastDeckAmount = -1;
};

// The countdown before play tells each of its moments, its start, 3, 2, 1 and go, each as a tick of the
// interface's hub.
class IntroCountdown : public tivra::Component {
public:
    std::function<void()> onTick;

    void EmitCountdownTick() { Tick(); }
    void EmitCountdownTick3() { Tick(); }
    void EmitCountdownTick2() { Tick(); }
    void EmitCountdownTick1() { Tick(); }
    void EmitCountdownTickGo() { Tick(); }
    // The moment of a number shown: 3, 2 and 1 their own, 0 the go, any other the start.
    void EmitFor(int shown);

private:
    void Tick() {
        if (onTick) {
            onTick();
        }
    }
};

class HUD : public tivra::Component {
public:
    tivra::Ref<BingoWorld> world;
    tivra::Ref<tivra::SceneObject> InforBar;
    tivra::Ref<Tivra3PrimeCommon::ScoreDisplay> scoreDisplay;
    tivra::Ref<Tivra3PrimeCommon::GameTimerDisplay> timer;
    // The share of the game's time left, held and greyed while the clock is paused once it has started.
    tivra::Ref<tivra::RoundedBox> img_TimerFill;
    tivra::Ref<Tivra3PrimeCommon::PrizeMeter> prizeMeter;
    // The meter as the tournament's payouts show it, on the meter's object.
    tivra::Ref<Tivra3PrimeCommon::PayoutDisplay> payoutDisplay;
    // The called card's seconds left (its wheel stands beside the card) and the deck's count; the streak.
    tivra::Ref<CardDisplayHUD> cardDisplayHUD;
    tivra::Ref<StreakHUD> streakHUD;
    tivra::Ref<tivra::Label> countdown;
    tivra::Ref<IntroCountdown> introCountdown;
    // The clock's frost while time is frozen, and the freeze's time left along its foot.
    tivra::Ref<tivra::SceneObject> frozenPlate;
    tivra::Ref<tivra::RoundedBox> frozenTimer;
    // The mini-game meter.
    tivra::Ref<MiniGameProgressFill> miniGameProgressFill;
    tivra::Ref<BulbLights> lightRigs;
    tivra::Ref<SearchLight> searchLights;
    tivra::Ref<tivra::SceneObject> freezeScreenEffect;
    tivra::Ref<tivra::RoundedBox> wrongDaubBG;
    tivra::Ref<tivra::Button> _buttonSettings;
    // The settings screen the pause button opens.
    tivra::Ref<Tivra3PrimeCommon::SettingsScreen> settingsScreen;
    tivra::Ref<AccelButton> _accelButton;
    // The skip button, whose glow follows the streak.
    tivra::Ref<SkipButton> skipButton;
    // What leaves the screen as the play ends (the top bar, the counts beside the called card, the board buttons,
    // the action row), and the called card's wheel, which hides with them.
    std::vector<tivra::Ref<tivra::SceneObject>> despawnParts;
    tivra::Ref<NewCardTimer> newCardTimer;
    // Set while a card power-up owns the screen: the rigs go dark.
    bool overrideLightsOff = false;
    // The play area's backdrop for the screen's power-up (0 none, 3 the free image, 4 instant calls; 1 and 2 are
    // never chosen), shown by powerupBG_Image, and the plates whose tint follows it.
    std::vector<tivra::BoxLook> powerupBGs;
    tivra::Ref<tivra::RoundedBox> powerupBG_Image;
    std::vector<tivra::Ref<tivra::Graphic>> plates;
    std::vector<tivra::Color> PlateColors;

    // The countdown's number shown (0 once it has ended, -1 before any).
    int CountdownShown() const { return lastCountdown; }
    // Follows the rules' state: the countdown and its button, the search light, the rigs.
    void OnGameStateChange(EGameState to);
    // The mini-game meter for a new game: shown when the entry has mini-games, placed for its boards and empty.
    void InitializeMiniGameProgressFill(const BingoRules& rules);
    // The readouts, from the rules' state this frame.
    void Refresh(const BingoRules& rules);
    // The mini-games' meter, heard as its fill or a mini-game's readiness changes.
    void UpdateMiniGameProgress(const BingoRules& rules);
    // The called card's time left, "..." between cards: heard as the card's timer or the wait to the next card moves.
    void UpdateDisplayTimer(const BingoRules& rules);
    // The rigs' mode from the streak, dark while a power-up owns the screen or at the end.
    void UpdateLightMode(const BingoRules& rules);
    // The skip button glows through a streak, and quicker on its last card; never in the end sequence.
    void UpdateButtonFX(const BingoRules& rules);
    // The streak changed: the rigs, the skip button's glow and the streak's counter follow.
    void OnStreakUpdate(const BingoRules& rules);
    // The pause button takes a press only while the settings may open over the game.
    void UpdateSettingsButton(const BingoRules& rules);
    // The pause button: the settings open over the game with their opening sound.
    void OnClickSettings();
    // A game's rules have been set up: the settings close and the clock stands still until the count starts it.
    void ClearHud();
    // The play has ended: the HUD's parts fade away and the called card's wheel hides.
    void DespawnHud();
    // A new game: what the last one's end took away comes back.
    void RestoreHud();
    // The free pick's search light closes on the card picked, at this point of the light's own rectangle.
    void EndSearchLight(tivra::Vec2 position);
    // Where the mini-game meter stands, for what flies to it.
    tivra::SceneObject* MiniGameProgressTransform() const;
    // The wrong-daub flash fades on the rules' time.
    void Tick(float dt);
    void PlayWrongDaub(const BingoRules& rules);
    // Fades to a power-up's backdrop and plate tint over 0.3 seconds of real time; nothing while the HUD is hidden.
    void SetPowerUpBG(int index);
    // Moves the backdrop's fade on by real (unscaled) time.
    void TickColorFade(float unscaledDt);
    bool ColorFadeRunning() const { return colorChangeCoroutine.running; }
    // The clock is held after it started: its fill keeps its length and greys.
    bool TimerPaused() const { return timerPaused; }
    void OnTimeFreezeStart();
    void OnTimeFreezeEnds();
    void DespawnSearchLight();
    // One accepted hold jumps the count to its last number.
    void SkipCountdown() { lastCountdown = 0; }
    // The count has ended: true the first time, when GO! is to be said.
    bool CountdownEnded();

private:
    void PlaySound(const char* key);
    void UpdateStreakHUD(const BingoRules& rules);
    // Starts the backdrop's fade to the colours of this index (lowered to the last backdrop) over `time` seconds.
    void FadeColor(int ColorNum, float time);
    // The frost over the screen while time is frozen: it comes in again if still there, and leaves.
    void SetFreezeActive(bool isOn);
    void SetTimerFrozen(bool isFrozen);
    // The share of the freeze still to run, 0 to 1.
    void UpdateFrozenUITimer(float time);

    int lastCountdown = -1;
    // The parts the end took away, each with whether it was shown.
    std::vector<std::pair<tivra::Ref<tivra::SceneObject>, bool>> despawnedHud;
    // The backdrop's fade: its index, how far it has come (0 to 1) and over what time, the plates' colours at
    // either end.
    struct ColorFade {
        bool running = false;
        int index = 0;
        float t = 0;
        float time = 0.3f;
        tivra::Color from, to;
    } colorChangeCoroutine;
    // The wrong-daub flash: its colour at the start, its length and what is left of it.
    tivra::Color wrongColor;
    float wrongTime = 0;
    float wrongLeft = 0;
    bool timerPaused = false;
};

}  // namespace Tivra3PrimeLoteria
