#pragma once
// The rules screens, how to play and how to win: each chooses once, as the assets come, the pages that fit the
// game's variant and mode, shows one page at a time with a pip for each, turns them by Back and Next or by a quick
// swipe, and ends on PLAY, which starts the game from the start screen. Each remembers, for the variant and mode,
// that its player has opened it. They stand on the family's rules popup, which draws the box, the pages and their
// buttons.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/ui/pointer_events.h"
#include "games/match3/ui/rules_pages.h"
#include "games/match3/world/game_proto_comp.h"

namespace tivra {
class Animator;
struct AnimatorController;
class Button;
class SceneObject;
}  // namespace tivra
namespace TivProto {
class StreamingVideoPlayer;
}
namespace Tivra3PrimeCommon {
class HelpPageVideo;
class HowToPlayPager;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeMatch3 {

class HowToPlay;

// One page of a rules screen: it comes in from the side it was turned from, plays its clip while it shows, and
// stops it as it goes.
class HowToPlayPage : public GameProtoComp, public tivra::Animatable {
public:
    tivra::Ref<TivProto::StreamingVideoPlayer> videoPlayer;  // may be absent
    // The page's way in and out: triggers "In" and "Out", the bool "NextOrPrev" for the side.
    tivra::Ref<tivra::Animator> videoAnimator;
    tivra::Ref<HowToPlay> howToPlay;
    bool shouldDisable = true;
    // The clip the page plays, and the board of gems shown until it streams.
    tivra::Ref<Tivra3PrimeCommon::HelpPageVideo> video;

    static constexpr float kSlideDistance = 90;
    static constexpr float kSlideSeconds = 0.28f;
    // The animator's controller: each way in or out, from the next page's side or the one before's.
    static std::shared_ptr<const tivra::AnimatorController> Controller();

    void In(bool isNextOrPrev);
    void Out(bool isNextOrPrev);
    void HideInstant();
    void TryPlayingVideo();
    void AnimEvent_In() {}
    void AnimEvent_Out();

    // "slide" moves the page across by its points, "fade" its alpha.
    bool SetAnimatedValue(std::string_view property, float value) override;

protected:
    void OnDisable() override;

private:
    void StopVideo();
};

class HowToPlay : public GameProtoComp, public tivra::PointerDownHandler, public tivra::PointerUpHandler {
public:
    // How to win stores its own flag beside how to play's.
    bool isHowToWin = false;
    tivra::Ref<Tivra3PrimeCommon::HowToPlayPager> pager;
    tivra::Ref<tivra::SceneObject> PipsRoot;
    tivra::Ref<tivra::Button> CloseButton, PrevButton, NextButton, PlayButton;
    // The sets it chooses from, and the pages of the one chosen.
    std::vector<const RulesPage*> pagesDefault, pagesDefaultTurbo, pagesWrapping, pagesLegacyGameplay, pagesLegacyDaily,
        pagesLegacyTurbo;
    std::vector<tivra::Ref<HowToPlayPage>> pages;
    int pageNum = 0;
    tivra::Ref<HowToPlayPage> currentPage;
    tivra::Vec2 pointerDownPosition{0, 0};
    float pointerDownTime = 0;

    // What it asks of the start screen: its music, the game started by PLAY, and whether a tap is to be dropped.
    std::function<void()> playStartScreenMusic;
    std::function<void()> howToPlayPlayClicked;
    std::function<bool()> shouldDiscardInput;

    // Sits on the popup's box, takes its sets and its buttons.
    static HowToPlay* Attach(Tivra3PrimeCommon::HowToPlayPager& pager, const RulesPageSets& sets, bool isHowToWin);

    // Chooses the pages for the game's variant and mode and builds them with the skin's gems.
    void InitPages();
    // Opens on the first page; false with no pages.
    bool OpenScreen();
    void CloseScreen();
    bool IsOpen() const;
    void Populate();
    void OnScreenOpened();
    void DisplayPageNum(int pageIndex, bool isNextOrPrev);

    void PrevButtonClicked();
    void NextButtonClicked();
    void HandlePlayButtonClicked();
    void OnClickClose();
    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;

    // "_", then the variant's letter (L legacy, D the default rules, W board wrapping) and the mode's (D daily,
    // T turbo), either absent.
    std::string GetGameModeSuffix() const;
    static std::string GetGameModeSuffix(const GameProtoWorld* world);
    bool HasOpenedHowToPlay() const;
    void SetHasOpenedHowToPlay();
    bool HasOpenedHowToWin() const;
    void SetHasOpenedHowToWin();

private:
    bool ShouldDiscardInput() const { return shouldDiscardInput && shouldDiscardInput(); }
    void Play(const char* sound);
    void WireButtons();
};

}  // namespace Tivra3PrimeMatch3
