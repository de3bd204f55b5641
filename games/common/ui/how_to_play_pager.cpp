#include "games/common/ui/how_to_play_pager.h"

#include <algorithm>

#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeCommon {

HowToPlayPager* HowToPlayPager::Build(tivra::Ui canvas, HowToPlayOptions options) {
    tivra::Ui panel = canvas.Modal("HowToPlay");
    panel.At({0.5f, 0.5f}, {0, 0}, options.size);
    tivra::SceneObject* root = panel.Object()->Parent();
    auto* pager = root->AddComponent<HowToPlayPager>();
    pager->options = options;
    tivra::Ui pages = panel.Child("Pages");
    pages.Rect().Stretch(20, 110, 20, 20);
    pager->pagesRoot = pages.Object();
    tivra::Ui buttons = panel.Child("Buttons");
    buttons.Rect().Stretch(24, 24, 24, options.size.y - 94);
    tivra::Ui prev = buttons.Child("PrevSpot");
    prev.Rect().Stretch(0, 0, (options.size.x - 48) / 2 + 10, 0);
    pager->previousButton = prev.SecondaryButton(options.back);
    pager->previousButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    tivra::Ui next = buttons.Child("NextSpot");
    next.Rect().Stretch((options.size.x - 48) / 2 + 10, 0, 0, 0);
    pager->nextButton = next.PrimaryButton(options.next);
    pager->nextButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    tivra::Ui close = panel.Child("CloseSpot");
    close.At({1, 1}, {-8, -8}, {64, 64});
    pager->closeButton = close.SecondaryButton("X");
    pager->closeButton->label = "Close";
    pager->closeButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    tivra::Ref<HowToPlayPager> self(pager);
    auto on = [&](tivra::Ref<tivra::Button> button, void (HowToPlayPager::*method)()) {
        button->onClick.Add(pager, [self, method] {
            if (HowToPlayPager* p = self.TryGet()) {
                (p->*method)();
            }
        });
    };
    on(pager->nextButton, &HowToPlayPager::Next);
    on(pager->previousButton, &HowToPlayPager::Previous);
    on(pager->closeButton, &HowToPlayPager::Close);
    root->SetActive(false);
    return pager;
}

tivra::Ui HowToPlayPager::AddPage(const std::string& title, const std::string& text) {
    tivra::Ui page = tivra::Ui(pagesRoot.TryGet()).Child("Page");
    TextLabel(page, "Title", title, 30, options.titleColour, tivra::TextAlign::Center, tivra::FontWeight::Black,
              "League Spartan")
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(10, options.size.y - 240, 10, 0);
    tivra::Ui picture = page.Child("Picture");
    picture.Rect().Stretch(20, 170, 20, 70);
    TextLabel(page, "Body", text, 19, tivra::Color(1, 1, 1, 0.92f), tivra::TextAlign::Center, tivra::FontWeight::Medium)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(16, 0, 16, options.size.y - 310);
    page.Object()->SetActive(pages.empty());
    pages.emplace_back(page.Object());
    return picture;
}

void HowToPlayPager::ClearPages() {
    for (auto& p : pages) {
        if (tivra::SceneObject* o = p.TryGet()) {
            tivra::Destroy(o);
        }
    }
    pages.clear();
    page = 0;
}

void HowToPlayPager::Play(const char* sound) {
    if (playSound && sound) {
        playSound(sound);
    }
}

bool HowToPlayPager::Open(std::function<void()> onClose) {
    if (pages.empty()) {
        return false;
    }
    closed = std::move(onClose);
    Owner().SetActive(true);
    open = true;
    ShowPage(0);
    return true;
}

void HowToPlayPager::ShowPage(int index) {
    if (pages.empty()) {
        return;
    }
    page = std::clamp(index, 0, int(pages.size()) - 1);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (tivra::SceneObject* p = pages[i].TryGet()) {
            p->SetActive(int(i) == page);
        }
    }
    if (tivra::Button* b = previousButton.TryGet()) {
        b->interactable = page > 0;
    }
    if (tivra::Button* b = nextButton.TryGet()) {
        if (tivra::Label* caption = b->Owner().GetComponentInChildren<tivra::Label>()) {
            caption->SetText(page == int(pages.size()) - 1 ? options.last : options.next);
        }
    }
}

void HowToPlayPager::Next() {
    Play(options.pageSound);
    if (page + 1 < int(pages.size())) {
        ShowPage(page + 1);
        return;
    }
    CloseQuietly();
    if (onPlay) {
        onPlay();
    }
}

void HowToPlayPager::Previous() {
    Play(options.pageSound);
    ShowPage(page - 1);
}

void HowToPlayPager::Close() {
    Play(options.closeSound);
    CloseQuietly();
}

void HowToPlayPager::CloseQuietly() {
    Owner().SetActive(false);
    open = false;
    if (closed) {
        auto action = std::move(closed);
        closed = nullptr;
        action();
    }
}

}  // namespace Tivra3PrimeCommon
