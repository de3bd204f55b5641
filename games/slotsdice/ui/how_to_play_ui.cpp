/*
 * Shows the how-to-play pages and turns them. SetPages stores string keys, the next Show has
 * InitPages build translated pages and dots from them, and ChangeToPage fills the labels, picture
 * and dots for one page. ShiftPage moves the current page, on its own or for a long enough swipe.
 * DragPage and ShiftPage set the slide offset, which OnUpdate eases back to zero and writes to the
 * page's position and alpha. The page set has to be given before the first Show, since the storage
 * key and the words both depend on it.
 */
#include "games/slotsdice/ui/how_to_play_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/common/appkit/localization.h"
#include "games/common/appkit/utils.h"
#include "games/slotsdice/ui/aspect_fitter.h"
#include "games/slotsdice/ui/slots_screens.h"
#include "games/slotsdice/world/states.h"
#include "games/slotsdice/world/system_manager.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeSlotsDice {

const char* HowToPlayUI::Name(GameRules rules) {
    switch (rules) {
        case GameRules::Turbo:
            return "Turbo";
        case GameRules::Daily:
            return "Daily";
        default:
            return "Default";
    }
}

std::vector<HowToPlayContent> HowToPlayUI::Pages(GameRules rules) {
    // Each variant's pages with the picture each shows; the words are the string table's, under the variant's name
    // and the page's number.
    const std::vector<std::vector<int>> kPictures = {{0, 1, 2, 3}, {0, 1}, {0, 2}};
    std::vector<HowToPlayContent> pages;
    // The enum's value picks the row, so the rows must stay in its order: Default, Turbo, Daily.
    for (int picture : kPictures[size_t(rules)]) {
        // Keys count pages from 1 while m_id counts from 0: the second Daily page gets the prefix
        // HowToPlay_Daily_2_, id 1 and picture 2.
        const int number = int(pages.size()) + 1;
        const std::string key = tivra::Format("HowToPlay_{0}_{1}_", Name(rules), number);
        pages.push_back(
            {.m_id = number - 1,
             .m_content = {
                 .m_header = key + "Header", .m_body1 = key + "Body1", .m_body2 = key + "Body2", .picture = picture}});
    }
    return pages;
}

void HowToPlayUI::SetPages(GameRules rules, std::vector<HowToPlayContent> items) {
    _targetGameMode = rules;
    m_howToPlayItems = std::move(items);
    // An empty built list is what makes the next InitPages build again; nothing is translated
    // here.
    m_contentChildren.clear();
    // The dots go with the pages they stood for.
    for (auto& dot : dots) {
        if (tivra::SceneObject* object = dot.TryGet()) {
            tivra::Destroy(object);
        }
    }
    dots.clear();
    m_pageDisplayActive.clear();
    // Pages count from 1, so 0 matches none of them and ChangeToPage finds no last page until
    // ShiftPage sets the count.
    m_maxPageNum = 0;
}

void HowToPlayUI::Initialize(tivra::RectTransform* bgTargetAspectRatioTransform) {
    if (CustomAspectRatioFitter* fitter = m_bgAspectRatioFitter.TryGet()) {
        fitter->m_targetTransform = tivra::Ref(bgTargetAspectRatioTransform);
        fitter->SetDirty();
    }
}

bool HowToPlayUI::TutorialWasOpened() const {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    // False without an SDK instance, and for a key never stored, which reads as 0. The key follows
    // _targetGameMode, so the answer is about the variant last given to SetPages.
    return sdk && sdk->GetLocalStorage().GetInt(SystemManager::OpenedKey(int(_targetGameMode)), 0) == 1;
}

void HowToPlayUI::SetTutorialWasOpened(bool opened) {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(SystemManager::OpenedKey(int(_targetGameMode)), opened ? 1 : 0);
    }
}

bool HowToPlayUI::InMainMenu() const {
    const SystemManager* r = root.TryGet();
    return r && r->GetAppState() && r->GetAppState()->m_stateName == "MainMenu";
}

bool HowToPlayUI::Showing() const {
    const tivra::SceneObject* pages = m_root.TryGet();
    return pages && pages->ActiveSelf();
}

void HowToPlayUI::Show(bool ingame) {
    // Opening the pages is enough to count as having seen them; the last page need not be reached.
    SetTutorialWasOpened(true);
    if (tivra::SceneObject* pages = m_root.TryGet(); pages && !pages->ActiveSelf()) {
        pages->SetActive(true);
    }
    InitPages();
    if (tivra::Button* right = m_rightButton.TryGet()) {
        right->interactable = true;
    }
    if (tivra::Button* left = m_leftButton.TryGet()) {
        left->interactable = false;
    }
    // InitPages returns at once when the pages are already built, so a later showing relies on
    // this to start again at page 1. It has to come before ChangeToPage, which sets the arrows by
    // m_currentPage and not by its argument.
    m_currentPage = 1;
    offset = 0;
    dragging = false;
    ChangeToPage(1);
    if (tivra::Label* line = m_timerText.TryGet()) {
        line->Owner().SetActive(ingame);
    }
}

void HowToPlayUI::InitPages() {
    // Built once for each SetPages; a second pass would double the pages and their dots.
    if (!m_contentChildren.empty()) {
        return;
    }
    SystemManager* r = root.TryGet();
    Tivra3PrimeAppKit::Localization* loc = r ? r->m_localization.TryGet() : nullptr;
    // Without a localization the key itself is shown, so the page still has text.
    auto translate = [loc](const std::string& key) { return loc && !key.empty() ? loc->Translate(key) : key; };
    for (const HowToPlayContent& item : m_howToPlayItems) {
        m_contentChildren.push_back({.m_header = translate(item.m_content.m_header),
                                     .m_body1 = translate(item.m_content.m_body1),
                                     .m_body2 = translate(item.m_content.m_body2),
                                     .picture = item.m_content.picture});
        if (tivra::SceneObject* parent = m_pageIndicatorParent.TryGet(); parent && m_pageIndicatorPrefab) {
            tivra::SceneObject* dot = m_pageIndicatorPrefab(parent);
            dots.emplace_back(dot);
            // A dot without a child still adds an empty entry, which keeps this list in step with
            // the dots so that one index serves both.
            m_pageDisplayActive.emplace_back(dot && dot->ChildCount() > 0 ? dot->Child(0) : nullptr);
        }
    }
    m_currentPage = 1;
    ChangeToPage(1);
}

void HowToPlayUI::ChangeToPage(int pageIndex) {
    // Besides having nothing to show, an empty list would give the clamp below an upper bound of 0
    // under its lower bound of 1, which std::clamp does not allow.
    if (m_contentChildren.empty()) {
        return;
    }
    tivra::Button* right = m_rightButton.TryGet();
    tivra::Button* left = m_leftButton.TryGet();
    for (tivra::Button* arrow : {right, left}) {
        if (arrow) {
            arrow->interactable = true;
        }
    }
    // Hidden first on each change, so PLAY goes away again when the player turns back from the
    // last page.
    TogglePlayGameButton(false);
    // The page count is learnt by the first turn: until then no page is known to be the last.
    if (m_currentPage == m_maxPageNum) {
        if (right) {
            right->interactable = false;
        }
        TogglePlayGameButton(true);
    } else if (m_currentPage == 1 && left) {
        left->interactable = false;
    }
    const int count = int(m_contentChildren.size());
    // From a page counted from 1 to an entry counted from 0, held inside the list: with 4 pages, 4
    // reads entry 3, and so would 9.
    const HowToPlayItem& item = m_contentChildren[size_t(std::clamp(pageIndex, 1, count) - 1)];
    if (tivra::Label* h = header.TryGet()) {
        h->SetText(item.m_header);
    }
    if (tivra::Label* b = body.TryGet()) {
        b->SetText(item.m_body1);
    }
    if (tivra::Label* b = body2.TryGet()) {
        b->SetText(item.m_body2);
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (tivra::SceneObject* picture = pictures[i].TryGet()) {
            picture->SetActive(int(i) == item.picture);
        }
    }
    if (tivra::Label* number = pageNumber.TryGet()) {
        number->SetText(tivra::Format("{0} / {1}", pageIndex, count));
    }
    UpdatePageIndicator(pageIndex);
}

void HowToPlayUI::UpdatePageIndicator(int pageIndex) {
    // As many dots as pages, centred, the current one marked.
    const int count = int(m_contentChildren.size());
    for (int d = 0; d < int(dots.size()); ++d) {
        tivra::SceneObject* dot = dots[size_t(d)].TryGet();
        if (!dot) {
            continue;
        }
        // Dots stand 28 units apart around the middle: four of them lie at -42, -14, 14 and 42.
        dot->GetComponent<tivra::RectTransform>()->anchoredPosition = {(float(d) - float(count - 1) / 2) * 28, 0};
        if (size_t(d) < m_pageDisplayActive.size()) {
            if (tivra::SceneObject* mark = m_pageDisplayActive[size_t(d)].TryGet()) {
                mark->SetActive(d + 1 == pageIndex);
            }
        }
    }
}

void HowToPlayUI::TogglePlayGameButton(bool enable) {
    // Hiding always happens; PLAY shows only in the menu, so in a game the pages only close.
    if (tivra::Button* b = m_playGameButton.TryGet()) {
        b->Owner().SetActive(enable && InMainMenu());
    }
}

bool HowToPlayUI::PlayGameShown() const {
    const tivra::Button* b = m_playGameButton.TryGet();
    return b && b->Owner().ActiveSelf();
}

void HowToPlayUI::ShiftPage(int byAmount) {
    // The first turn in either direction teaches ChangeToPage which page is the last.
    m_maxPageNum = int(m_contentChildren.size());
    const int before = m_currentPage;
    const int wanted = m_currentPage + byAmount;
    // From page 4 of 4, a step of 1 wants 5 and is held at 4: no slide and no sound follow, but
    // the page is still refreshed. The inner max keeps the bounds in order when no pages are
    // built.
    m_currentPage = std::clamp(wanted, 1, std::max(1, m_maxPageNum));
    if (m_currentPage != before) {
        // The new page comes in from the side the old one left by.
        offset = m_currentPage > before ? kSlide : -kSlide;
    }
    // Lets OnUpdate ease the new offset; while a drag is on it leaves the offset to the finger.
    dragging = false;
    // A turn that stays on the pages sounds; one past either end does nothing.
    if (SystemManager* r = root.TryGet(); r && byAmount != 0 && wanted == m_currentPage) {
        r->m_gameAudio.PlayForwardSound();
    }
    ChangeToPage(m_currentPage);
}

void HowToPlayUI::EvaluateSwipe() {
    // Cleared before any return, so a swipe too short to turn the page still lets it slide back.
    dragging = false;
    const HowToPlaySwipe* swipe = m_swipeInputController.TryGet();
    if (!swipe) {
        return;
    }
    const auto [start, end] = swipe->GetSwipePositions();
    if (std::abs(end.x - start.x) >= float(m_swipeDragThreshold)) {
        // A finger moving right brings the earlier page: with the threshold at 30, going from x
        // 100 to 140 turns back by one, while 100 to 120 turns nothing.
        ShiftPage(start.x < end.x ? -1 : 1);
    }
}

void HowToPlayUI::Hide() {
    tivra::SceneObject* pages = m_root.TryGet();
    // Closing pages that are not open must not bring back the menu or play the sound, so the
    // method ends here.
    if (!pages || !pages->ActiveSelf()) {
        return;
    }
    pages->SetActive(false);
    SlotsScreens* s = screens.TryGet();
    if (tivra::SceneObject* card = s ? s->pauseSettings.card.TryGet() : nullptr) {
        card->SetActive(true);
    }
    SystemManager* r = root.TryGet();
    // Back in the menu, before play was pressed: its buttons and logo come back.
    if (auto* menuState = r ? dynamic_cast<MainMenuController*>(r->GetAppState()) : nullptr;
        menuState && !menuState->Starting()) {
        menuState->EnableMainMenuUI(true);
        menuState->EnableLogo(true);
    }
    if (r) {
        r->m_gameAudio.PlayBackwardSound();
    }
}

void HowToPlayUI::UpdateTimers(float gameTime, float pauseTime) {
    tivra::Label* line = m_timerText.TryGet();
    if (!line) {
        return;
    }
    auto text = [](float seconds) {
        return Tivra3PrimeAppKit::Utils::ColonSeparateTime(
            tivra::SaturatingToInt(tivra::RoundHalfEven(double(seconds))));
    };
    // Pause time above zero takes the line; the game's own time shows once it has run out.
    line->SetText(pauseTime > 0 ? tivra::Format("Game resumes in {0}", text(pauseTime))
                                : tivra::Format("Game ends in {0}", text(gameTime)));
}

void HowToPlayUI::DragPage(float dx) {
    tivra::RectTransform* page = content.TryGet();
    if (!page) {
        return;
    }
    // Screen pixels into the card's own units; a page with nothing further that way gives way only a little.
    const float scale = page->ScreenRect().width / std::max(1.0f, page->Rect().width);
    // At 2 screen pixels to a unit, a drag of 100 pixels becomes 50 units, and on the first page
    // dragged right only 15. The lower limit avoids dividing by zero when the page has no width on
    // screen.
    float moved = dx / std::max(0.01f, scale);
    if ((moved > 0 && m_currentPage == 1) || (moved < 0 && m_currentPage == int(m_contentChildren.size()))) {
        moved *= 0.3f;
    }
    dragging = true;
    // Set from the whole travel since the press, not added up, so repeated calls do not build on
    // each other.
    offset = std::clamp(moved, -kSlide, kSlide);
}

void HowToPlayUI::OnUpdate() {
    if (!Showing()) {
        return;
    }
    // Back into place: a turned page from the side it came in on, a dragged one that did not turn from the finger.
    const float dt = tivra::Time::UnscaledDeltaTime();
    if (!dragging) {
        // Exponential decay shrinks the offset at the same pace at any frame rate, to about 77% of
        // itself in a sixtieth of a second. It would never quite reach zero, hence the cut below
        // half a unit.
        offset = std::abs(offset) < 0.5f ? 0 : offset * std::exp(-dt * 16);
    }
    if (tivra::RectTransform* page = content.TryGet()) {
        page->anchoredPosition.x = offset;
    }
    if (tivra::CanvasGroup* group = contentGroup.TryGet()) {
        // Fully opaque at rest, 0.65 at 80 units off and 0.3 at the full 160.
        group->alpha = 1 - 0.7f * std::min(1.0f, std::abs(offset) / kSlide);
    }
}

void HowToPlayPopupManager::Initialize(int gameRules) {
    HowToPlayUI* popup = _currentHowToPlayPopup.TryGet();
    if (!popup) {
        return;
    }
    if (gameRules < 0 || size_t(gameRules) >= _popupPrefabs.size()) {
        tivra::Log::Error("Out of bounds!");
        gameRules = 0;
    }
    // The size is checked again because with no sets at all even index 0 is out of range; the
    // popup then gets an empty list, which ChangeToPage leaves alone.
    popup->SetPages(HowToPlayUI::GameRules(gameRules), size_t(gameRules) < _popupPrefabs.size()
                                                           ? _popupPrefabs[size_t(gameRules)]
                                                           : std::vector<HowToPlayContent>{});
    popup->Initialize(_targetAspectRatioTransform.TryGet());
}

}  // namespace Tivra3PrimeSlotsDice
