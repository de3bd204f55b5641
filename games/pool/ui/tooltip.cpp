#include "games/pool/ui/tooltip.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"

namespace Tivra3PrimePool {

using tivra::Color;
using tivra::Vec2;
using tivra::Vec3;

namespace {

float ScaleOf(const tivra::SceneObject& o) {
    const auto* canvas = o.GetComponentInParent<tivra::Canvas>();
    const float s = canvas ? canvas->ScaleFactor() : 1.0f;
    return s > 0 ? s : 1.0f;
}

}  // namespace

UIToolTip* UIToolTip::Build(tivra::SceneObject* parent) {
    tivra::SceneObject* o = parent->CreateChild("ToolTip");
    auto* rect = o->AddComponent<tivra::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->sizeDelta = {0, 0};
    tivra::SceneObject* holder = o->CreateChild("FrameHolder");
    holder->AddComponent<tivra::RectTransform>()->sizeDelta = {0, 0};
    tivra::SceneObject* frame = holder->CreateChild("Frame");
    frame->AddComponent<tivra::RectTransform>()->sizeDelta = {280, 84};
    auto* box = frame->AddComponent<tivra::RoundedBox>();
    box->look = {.top = Color::Hex(0x3a2060),
                 .bottom = Color::Hex(0x1c0f33),
                 .radius = 20,
                 .borderWidth = 3,
                 .border = Color::Hex(0x3ff0ff),
                 .shadow = true};
    tivra::SceneObject* textObject = frame->CreateChild("Text");
    textObject->AddComponent<tivra::RectTransform>()->Stretch(16, 8, 44, 8);
    auto* label = textObject->AddComponent<tivra::Label>();
    label->style.family = "Inter";
    label->style.size = 18;
    label->style.weight = tivra::FontWeight::Bold;
    label->style.color = Color::White();
    label->color = label->style.color;
    label->style.align = tivra::TextAlign::Center;
    label->style.valign = tivra::TextVAlign::Middle;
    label->style.wrap = true;
    label->raycastTarget = false;
    // The close button: a round cross at the bubble's right.
    tivra::SceneObject* close = frame->CreateChild("Close");
    close->AddComponent<tivra::RectTransform>()->Place({1, 0.5f}, {-26, 0}, {56, 56});
    auto* closeBox = close->AddComponent<tivra::RoundedBox>();
    closeBox->look = {.top = Color::Hex(0xff3fa4), .bottom = Color::Hex(0xb8207a), .radius = 18};
    auto* button = close->AddComponent<tivra::Button>();
    button->label = "Close";
    tivra::SceneObject* cross = close->CreateChild("Cross");
    cross->AddComponent<tivra::RectTransform>()->Stretch();
    auto* crossLabel = cross->AddComponent<tivra::Label>();
    crossLabel->SetText("x");
    crossLabel->style.size = 22;
    crossLabel->style.weight = tivra::FontWeight::Black;
    crossLabel->style.color = Color::White();
    crossLabel->color = crossLabel->style.color;
    crossLabel->style.align = tivra::TextAlign::Center;
    crossLabel->style.valign = tivra::TextVAlign::Middle;
    crossLabel->raycastTarget = false;
    // The arrow under the bubble, pointing down at the target.
    tivra::SceneObject* mirror = holder->CreateChild("Mirror");
    mirror->AddComponent<tivra::RectTransform>()->Place({0.5f, 0.5f}, {0, -42}, {22, 22});
    mirror->SetLocalRotation(tivra::AngleAxis(45, {0, 0, 1}));
    auto* arrow = mirror->AddComponent<tivra::RoundedBox>();
    arrow->look = {.top = Color::Hex(0x1c0f33), .bottom = Color::Hex(0x1c0f33), .radius = 3};
    arrow->raycastTarget = false;
    auto* tip = o->AddComponent<UIToolTip>();
    tip->closeToolTipButton = tivra::Ref(button);
    tip->obj_ToolTipFrameHolder = tivra::Ref(holder);
    tip->obj_ToolTipFrame = tivra::Ref(frame);
    tip->txt_ToolTip = tivra::Ref(label);
    tip->obj_Mirror = tivra::Ref(mirror);
    return tip;
}

void UIToolTip::ObjectCreated() {
    if (tivra::Button* b = closeToolTipButton.TryGet()) {
        b->onClick.Add(this, [this] { ReturnToPool(); });
    }
}

void UIToolTip::ObjectDeactivated() {
    CloseToolTip();
}

void UIToolTip::Trigger(const char* name) {
    lastTrigger = name;
    // The bubble pops open and shrinks away closed.
    const bool opening = lastTrigger == "openToolTip";
    Owner().SetLocalScale(opening ? Vec3(1) : Vec3(0.85f, 0.85f, 1));
}

void UIToolTip::OpenToolTip(const tivra::SceneObject* target, const std::string& text, float autoCloseTime,
                            Vec2 localOffset, std::function<void()> onClose, bool pointUp,
                            std::function<bool()> early) {
    tivra::SceneObject* parent = Owner().Parent();
    parentRect = parent ? parent->GetComponent<tivra::RectTransform>() : nullptr;
    parentRectRef = parentRect ? tivra::Ref(parentRect) : tivra::Ref<tivra::RectTransform>();
    if (tivra::Label* l = txt_ToolTip.TryGet()) {
        l->SetText(text);
    }
    hasText = !text.empty();
    if (tivra::SceneObject* frame = obj_ToolTipFrame.TryGet()) {
        frame->SetActive(hasText);
    }
    if (tivra::SceneObject* mirror = obj_Mirror.TryGet()) {
        mirror->SetActive(hasText);
    }
    if (hasText) {
        const Vec3 flip = pointUp ? Vec3(1, -1, 1) : Vec3(1);
        if (tivra::SceneObject* mirror = obj_Mirror.TryGet()) {
            mirror->SetLocalScale(flip);
        }
        if (tivra::Label* l = txt_ToolTip.TryGet()) {
            l->Owner().SetLocalScale(Vec3(1));
        }
        Trigger("openToolTip");
        // The target's screen point, as a point of the parent's rectangle, then the offset.
        const tivra::Camera* camera = tivra::Camera::Main();
        Vec2 screen = camera && target ? camera->WorldToScreen(target->Position()) : Vec2(0);
        const float scale = ScaleOf(Owner());
        Vec2 at = screen / scale;
        if (parentRect) {
            at -= Vec2(parentRect->ScreenRect().x, parentRect->ScreenRect().y) / scale;
        }
        if (auto* rect = GetComponent<tivra::RectTransform>()) {
            rect->anchoredPosition = at + Vec2(localOffset.x, pointUp ? -localOffset.y : localOffset.y);
        }
        if (tivra::SceneObject* holder = obj_ToolTipFrameHolder.TryGet()) {
            holder->SetLocalPosition({0, pointUp ? -33 : 33, 0});
        }
    }
    earlyCloseReason = early ? std::move(early) : [] { return false; };
    onCloseAction = std::move(onClose);
    open = true;
    closeTime = autoCloseTime;
    autoClose.Stop();
    autoClose = Start(AutoClose());
}

tivra::Routine UIToolTip::AutoClose() {
    while (true) {
        if (closeTime <= 0 || (earlyCloseReason && earlyCloseReason())) {
            ReturnToPool();
            co_return;
        }
        co_await tivra::NextFrame();
        closeTime -= tivra::Time::DeltaTime();
    }
}

void UIToolTip::IncreaseCloseTimeTo(float t) {
    if (t > closeTime) {
        closeTime = t;
    }
}

void UIToolTip::CloseToolTip() {
    if (!open) {
        return;
    }
    open = false;
    autoClose.Stop();
    if (hasText) {
        Trigger("closeToolTip");
    }
    if (auto action = std::move(onCloseAction)) {
        onCloseAction = nullptr;
        action();
    }
}

void UIToolTip::OnLateUpdate() {
    if (open && hasText) {
        Adjust();
    }
}

void UIToolTip::Adjust() {
    tivra::SceneObject* holder = obj_ToolTipFrameHolder.TryGet();
    tivra::SceneObject* frame = obj_ToolTipFrame.TryGet();
    const tivra::RectTransform* bounds = parentRectRef.TryGet();
    const tivra::RectTransform* bubble = frame ? frame->GetComponent<tivra::RectTransform>() : nullptr;
    if (!holder || !bounds || !bubble) {
        return;
    }
    const tivra::RectF b = bubble->ScreenRect();
    const tivra::RectF p = bounds->ScreenRect();
    // Pushed right by what sticks out at the left, then left by what sticks out at the right.
    float shift = 0;
    if (b.x < p.x) {
        shift += p.x - b.x;
    }
    if (b.XMax() + shift > p.XMax()) {
        shift -= b.XMax() + shift - p.XMax();
    }
    if (shift != 0) {
        Vec3 local = holder->LocalPosition();
        local.x += shift / ScaleOf(Owner());
        holder->SetLocalPosition(local);
    }
}

UIToolTip* HintFXManager::OpenToolTip(const tivra::SceneObject* target, const std::string& text, float duration,
                                      std::function<void()> onCloseAction, Vec2 offset, bool pointUp,
                                      std::function<bool()> earlyCloseReason) {
    Tivra3PrimeCommon::ObjectPool<UIToolTip>* pool = toolTipPool.TryGet();
    if (!pool) {
        tivra::Log::Warning("[HintFXManager] There is no pool for the tooltip template");
        return nullptr;
    }
    UIToolTip* tip = pool->GetInstance();
    if (!tip) {
        return nullptr;
    }
    tip->Owner().SetParent(&Owner());
    tip->OpenToolTip(target, text, duration, offset, std::move(onCloseAction), pointUp, std::move(earlyCloseReason));
    spawned.erase(std::remove_if(spawned.begin(), spawned.end(), [](const auto& r) { return !r.TryGet(); }),
                  spawned.end());
    if (std::none_of(spawned.begin(), spawned.end(), [tip](const auto& r) { return r.TryGet() == tip; })) {
        spawned.push_back(tivra::Ref(tip));
    }
    return tip;
}

void HintFXManager::CleanupToolTips(bool kill) {
    if (!toolTipPool.TryGet()) {
        tivra::Log::Warning("[HintFXManager] There is no pool for the tooltip template");
        return;
    }
    for (const auto& ref : spawned) {
        UIToolTip* tip = ref.TryGet();
        if (!tip || !tip->Owner().ActiveSelf()) {
            continue;
        }
        if (kill) {
            tip->ReturnToPool();
        } else {
            tip->CloseToolTip();
            Start(ReturnSoon(ref));
        }
    }
}

tivra::Routine HintFXManager::ReturnSoon(tivra::Ref<UIToolTip> tip) {
    co_await tivra::WaitSeconds(0.25);
    if (UIToolTip* t = tip.TryGet(); t && t->Owner().ActiveSelf() && !t->IsOpen()) {
        t->ReturnToPool();
    }
}

}  // namespace Tivra3PrimePool
