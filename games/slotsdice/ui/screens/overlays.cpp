// What stands over the cabinet in turn: the countdown, the end banner with its coin mound, and the
// spinner while the start record is on its way.

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/appkit/loading_spinner.h"
#include "games/common/appkit/rotation_lerp.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/slotsdice/ui/anim_move_a2b.h"
#include "games/slotsdice/ui/getting_ready_ui.h"
#include "games/slotsdice/ui/palette.h"
#include "games/slotsdice/ui/screens/parts.h"
#include "games/slotsdice/ui/slots_screens.h"
#include "games/slotsdice/ui/text_warp.h"
#include "games/slotsdice/ui/transform_ping_pong.h"
#include "games/slotsdice/world/states.h"
#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

using namespace ScreenParts;

void SlotsScreens::BuildGettingReady(const CabinetParts& parts, SlotsScreens* screens) {
    Ui game = parts.game;
    Ui ready = game.Child("GettingReady");
    ready.Fill();
    ready.Box({.top = Color(0.05f, 0.02f, 0.12f, 0.7f), .bottom = Color(0.05f, 0.02f, 0.12f, 0.85f), .radius = 0});
    screens->gettingReady = Ref(ready.Object());
    {
        // The call bows over the count like a marquee's sign.
        auto title = TextLabel(ready.Child("GetReadyBox").At({0.5f, 0.5f}, {0, 150}, {500, 60}), "Title", "GET READY",
                               40, kCream, tivra::TextAlign::Center, tivra::FontWeight::Black, "League Spartan");
        auto* warp = title->Owner().AddComponent<TextWarp>();
        warp->VertexCurve = tivra::AnimationCurve({{0, 0, 3.2f, 3.2f}, {0.5f, 1, 0, 0}, {1, 0, -3.2f, -3.2f}});
        warp->CurveScale = 16;
    }
    {
        // The count's number picture pulses afresh at each step between two dice showing it.
        auto* count = ready.Object()->AddComponent<GettingReadyUI>();
        Ui box = ready.Child("CountBox").At({0.5f, 0.5f}, {0, 20}, {300, 200});
        screens->countdown = Tivra3PrimeCommon::BigNumber(box, "Count", "", 180, Color::Hex(0xfff1a6), kGoldDeep,
                                                          tivra::TextAlign::Center);
        count->m_countdownText = screens->countdown;
        Ui number = box.Child("Number").At({0.5f, 0.5f}, {0, -12}, {140, 175});
        count->m_countDownSprite = number.Picture(nullptr, "NumberPicture");
        count->m_countDownSprite->raycastTarget = false;
        auto pulse = number.Object()->AddComponent<TransformPingPongControls>();
        pulse->m_scale = {0.18f, 0.18f, 0};
        pulse->m_scaleRate = 2;
        count->m_countDownNumberControl = Ref(pulse);
        for (const float side : {-1.0f, 1.0f}) {
            // Each die swings from the other way into its tilt as the count appears, and keeps to it.
            Ui tilt = ready.Child("CountDieTilt").At({0.5f, 0.5f}, {side * 175, 10}, {1, 1});
            tilt.Object()->SetLocalRotation(tivra::EulerDegrees({0, 0, side * -12}));
            Ui die = ready.Child("CountDie").At({0.5f, 0.5f}, {side * 175, 10}, {96, 96});
            auto* turn = die.Object()->AddComponent<RotationLerp>();
            turn->m_targetTransform = Ref(tilt.Object());
            screens->countdownDiceTurns.emplace_back(turn);
            count->m_countDownDice.push_back(die.Picture(nullptr, "DiePicture"));
            count->m_countDownDice.back()->raycastTarget = false;
        }
        screens->gettingReadyUi = Ref(count);
    }
    auto skip = FaceButton(ready, "Start now", {0.5f, 0.5f}, {0, -170}, {240, 70},
                           Panel(Color::Hex(0x5b5bd6), Color::Hex(0x3b3aa8)), "Start now", 24, kCream);
    screens->gettingReadyUi->m_skipCountDownButton = skip;
    skip->onClick.Add(screens, [screens] {
        if (auto* r = screens->root.TryGet()) {
            if (IngamePlayingState* playing = r->PlayingState()) {
                playing->SkipGettingReady();
            }
        }
    });
    ready.Object()->SetActive(false);
}

void SlotsScreens::BuildEndBanner(const CabinetParts& parts, SlotsScreens* screens) {
    Ui game = parts.game;
    Ui end = game.Child("EndBanner");
    end.Fill();
    end.Box({.top = Color(0.05f, 0.02f, 0.12f, 0.55f), .bottom = Color(0.05f, 0.02f, 0.12f, 0.8f), .radius = 0});
    screens->placeholder = Ref(end.Object());
    screens->placeholderText =
        Tivra3PrimeCommon::BigNumber(end.Child("TextBox").At({0.5f, 0.5f}, {0, 40}, {520, 160}), "Text", "", 64,
                                     Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Center);
    // The coin mound peeks up at the banner's foot; at the score screen it rises behind the card.
    Ui mound = end.Child("CoinMound");
    mound.Rect().anchorMin = {0, 0};
    mound.Rect().anchorMax = {1, 0};
    mound.Rect().pivot = {0.5f, 0};
    mound.Rect().anchoredPosition = {0, -kCoinMoundRise};
    mound.Rect().sizeDelta = {0, 200};
    const tivra::SpritePtr coin = Tivra3PrimeCommon::ArtLibrary::Ui("coin");
    const int pile[] = {9, 8, 6, 4, 2};
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < pile[r]; ++c) {
            // Each row sits a half coin in from the one under it, a little askew.
            Ui at = mound.Child("MoundCoin");
            const float wobble = float((r * 7 + c * 3) % 5 - 2) * 3;
            at.At({0.5f, 0}, {(float(c) - float(pile[r] - 1) / 2) * 46 + wobble, 30 + float(r) * 30}, {58, 58});
            if (coin) {
                at.Picture(coin, "CoinPicture")->raycastTarget = false;
            } else {
                at.Box({.top = kGold, .bottom = kGoldDeep, .radius = 29, .borderWidth = 2, .border = kGoldDeep})
                    ->raycastTarget = false;
            }
        }
    }
    screens->coinMound = Ref(mound.Object());
    screens->coinMoundHome = Ref(end.Object());
    auto moundMove = mound.Object()->AddComponent<AnimMoveA2B>();
    // Up the whole way at an easing pace, and a bump over its place near the end.
    moundMove->m_positionAnimCurve = tivra::AnimationCurve::EaseInOut(0, 0, 0.8f, 1);
    moundMove->m_animHeightStrength = 40;
    moundMove->m_heightOverPath =
        tivra::AnimationCurve({{0, 0, 0, 0}, {0.55f, 0, 0, -2}, {0.8f, -0.6f, 0, 0}, {1, 0, 3, 0}});
    screens->coinMoundAnimator = Ref(moundMove);
    end.Object()->SetActive(false);
}

void SlotsScreens::BuildLoading(Ui canvas, SlotsScreens* screens) {
    {
        Ui layer = canvas.Child("Loading");
        layer.Rect().Stretch();
        Ui ring = layer.Child("Spinner").At({0.5f, 0.5f}, {0, 0}, {96, 96});
        // The spinner turns and fades the picture on its own object, so it goes on the picture's, not the ring's.
        auto picture = ring.Picture(Tivra3PrimeCommon::ArtLibrary::Ui("spinner"), "SpinnerPicture");
        picture->raycastTarget = false;
        screens->loading = Ref(picture->Owner().AddComponent<LoadingSpinner>());
        TextLabel(layer.Child("MessageBox").At({0.5f, 0.5f}, {0, -86}, {440, 40}), "Message",
                  Tivra3PrimeCommon::LoadingIcon::kStartingText, 20, Color::White(), tivra::TextAlign::Center)
            ->effects.shadow = true;
        layer.Object()->SetActive(false);
        screens->loadingLayer = Ref(layer.Object());
    }
}

}  // namespace Tivra3PrimeSlotsDice
