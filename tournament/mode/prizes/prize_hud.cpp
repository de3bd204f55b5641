#include "tournament/mode/prizes/prize_hud.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/ordinal.h"
#include "tournament/mode/coin_burst.h"
#include "tournament/mode/lobby/player_target_grid.h"
#include "tournament/mode/lobby/player_token.h"
#include "tournament/mode/prizes/bubble_colors.h"
#include "tournament/mode/prizes/gildburst_bubble.h"
#include "tournament/mode/prizes/prize_format.h"
#include "tournament/mode/small_components.h"
#include "tournament/mode/st_world.h"
#include "tournament/mode/tournament_layout.h"

namespace TivSuperTournament {

using tivra::Color;

const std::vector<Color>& GildburstUI::RankColors() {
    static const std::vector<Color> colors = {Color::Hex(0xffd24a), Color::Hex(0xd7e0ea), Color::Hex(0xe39a5c),
                                              Color::Hex(0x9ad8ff), Color::Hex(0xb8a6ff), Color::Hex(0x8fe0b0),
                                              Color::Hex(0xffa3c8), Color::Hex(0xc9d3ff)};
    return colors;
}

namespace {

// A place's number in a row of what each place pays; its ordinal suffix is ten points smaller and raised at three
// fifths of that: (38 - 10) * 0.6 = 16.8, 15 px and more wherever the screen draws the interface at nine tenths or up.
constexpr float kPlaceTextSize = 38, kPrizeTextSize = 24;
// The rows of what each place pays stand four to a column, two columns for five places or more, in the same room.
constexpr int kRowsPerColumn = 4;
constexpr float kRowWidth = 260, kColumnGap = 28;
// Under a token the place's number and its prize are drawn large; a row drawn smaller than its slot raises them
// until the suffix and the dollar sign keep the standings' least text size.
constexpr float kResultPlaceTextSize = 46;
// The raised suffix: ten points smaller, at three fifths of that; the dollar sign at three quarters of the digits.
constexpr float kSuffixDrop = 10, kSuffixScale = 0.6f, kDollarScale = 0.75f;

}  // namespace

Gildburst_PlacementHolder* Gildburst_PlacementHolder::Build(tivra::Ui parent) {
    tivra::Ui row = parent.Child("Placement");
    auto* holder = row.Add<Gildburst_PlacementHolder>().TryGet();
    tivra::Ui place = row.Child("Place");
    place.Rect().Stretch(8, 0, 0, 0).anchorMax = {0.5f, 1};
    holder->placementText =
        Tivra3PrimeCommon::TextLabel(place, "Text", "", kPlaceTextSize, Color::White(), tivra::TextAlign::Left);
    holder->placementText->style.wrap = false;
    tivra::Ui prize = row.Child("Prize");
    prize.Rect().Stretch(0, 0, 8, 0).anchorMin = {0.5f, 0};
    holder->prizeText =
        Tivra3PrimeCommon::TextLabel(prize, "Text", "", kPrizeTextSize, Color::Hex(0x5ee39a), tivra::TextAlign::Right);
    holder->prizeText->style.wrap = false;
    holder->prizeText->style.autoSize = true;
    holder->prizeText->style.minSize = 15;
    holder->rankColors = GildburstUI::RankColors();
    return holder;
}

Gildburst_PlacementHolder* Gildburst_PlacementHolder::BuildResult(tivra::SceneObject& root, float slot) {
    tivra::Ui row = tivra::Ui(&root).Child("ResultRow");
    tivra::RectTransform& rect = row.Rect();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {slot, slot};
    auto* holder = row.Add<Gildburst_PlacementHolder>().TryGet();
    // The plaque runs behind the token, wider than it, so the place and the prize show either side.
    tivra::Ui glow = row.Child("Selected");
    glow.At({0.5f, 0.5f}, {0, 0}, {slot, slot});
    holder->glowBox = glow.Box({.top = Color::Hex(0xffe27a, 0.55f), .bottom = Color::Hex(0xffa51f, 0.45f)});
    holder->glowBox->raycastTarget = false;
    glow.Object()->SetActive(false);
    holder->selectedGlow = tivra::Ref<tivra::SceneObject>(glow.Object());
    tivra::Ui plaque = row.Child("Plaque");
    plaque.At({0.5f, 0.5f}, {0, 0}, {slot, slot});
    holder->pulseRoot = tivra::Ref<tivra::SceneObject>(plaque.Object());
    tivra::BoxLook look;
    look.top = Color::Hex(0x2a3286);
    look.bottom = Color::Hex(0x161b55);
    look.border = Color(0.65f, 0.7f, 1, 0.35f);
    look.borderWidth = 2;
    look.shadow = true;
    holder->plaqueBox = plaque.Box(look);
    holder->plaqueBox->raycastTarget = false;
    tivra::Ui place = plaque.Child("Place");
    place.At({0, 0.5f}, {14, 0}, {slot, slot});
    holder->placeRoot = tivra::Ref<tivra::SceneObject>(place.Object());
    holder->placeBaseSize = std::max(kResultPlaceTextSize, slot * 0.26f);
    holder->placementText =
        Tivra3PrimeCommon::TextLabel(place, "Text", "", holder->placeBaseSize, Color::White(), tivra::TextAlign::Left);
    // A place stays on one line where a small slot leaves it a narrow side: "1st", never "1s" over "t".
    holder->placementText->style.wrap = false;
    tivra::Ui prize = plaque.Child("Prize");
    prize.At({1, 0.5f}, {-14, 0}, {slot, slot});
    holder->prizeRoot = tivra::Ref<tivra::SceneObject>(prize.Object());
    holder->prizeBaseSize = std::max(18.0f, slot * 0.22f);
    holder->prizeText = Tivra3PrimeCommon::TextLabel(prize, "Text", "", holder->prizeBaseSize, Color::Hex(0x5ee39a),
                                                     tivra::TextAlign::Right);
    holder->prizeText->style.autoSize = true;
    holder->rankColors = GildburstUI::RankColors();
    holder->builtSlot = slot;
    holder->FitToSlot(1);
    return holder;
}

void Gildburst_PlacementHolder::FitToSlot(float scale) {
    Owner().SetLocalScale(tivra::Vec3(scale, scale, 1));
    if (scale <= 0 || builtSlot <= 0) {
        return;
    }
    // Sizes in the standings' units, over the scale, are the row's own.
    const float unit = 1 / scale;
    const float least = TournamentLayout::kLeastTextSize * unit;
    if (auto* place = placementText.TryGet()) {
        place->style.size = std::max(placeBaseSize, least / kSuffixScale + kSuffixDrop);
    }
    if (auto* prize = prizeText.TryGet()) {
        // The prize may shrink to fit its side, never below the least size for its dollar sign.
        prize->style.minSize = least / kDollarScale;
        prize->style.size = std::max(prizeBaseSize, prize->style.minSize);
    }
    // A small token's row widens and deepens to keep room for its place and prize at those sizes.
    const float middle = std::max(builtSlot, PlayerTargetGrid::kGildburstResultMiddleLeast * unit);
    const float width = std::max(builtSlot * PlayerTargetGrid::kGildburstResultRowWidth,
                                 middle + 2 * PlayerTargetGrid::kGildburstResultSideLeast * unit);
    const float height = std::max(builtSlot * 0.62f, (least / kSuffixScale + kSuffixDrop) * 1.15f);
    const float side = (width - middle) / 2 - 12;
    auto size = [](const tivra::Ref<tivra::SceneObject>& o, tivra::Vec2 to) {
        if (auto* rect = o.TryGet() ? o->GetComponent<tivra::RectTransform>() : nullptr) {
            rect->sizeDelta = to;
        }
    };
    size(pulseRoot, {width, height});
    size(selectedGlow, {width + 10, height + 10});
    size(placeRoot, {side, height});
    size(prizeRoot, {side, height});
    if (auto* box = plaqueBox.TryGet()) {
        box->look.radius = height / 2;
    }
    if (auto* box = glowBox.TryGet()) {
        box->look.radius = height / 2 + 5;
    }
}

void Gildburst_PlacementHolder::SetSelected() {
    selected = true;
    if (auto* glow = selectedGlow.TryGet()) {
        glow->SetActive(true);
    }
    // A short swell and back, as the coins land.
    tivra::SceneObject* pulse = pulseRoot.TryGet() ? pulseRoot.TryGet() : &Owner();
    tivra::ScaleTo(pulse, {1.08f, 1.08f, 1}, 0.2f).SetEase(tivra::Ease::OutQuad);
    tivra::Ref<tivra::SceneObject> held(pulse);
    tivra::DelayedCall(this, 0.2f, [held] {
        if (auto* o = held.TryGet()) {
            tivra::ScaleTo(o, {1, 1, 1}, 0.25f).SetEase(tivra::Ease::InOutQuad);
        }
    });
}

std::string Gildburst_PlacementHolder::PlacementText(int placement) {
    // The suffix raised over the number, ten points smaller: 12<sup>th</sup>.
    return std::to_string(placement) + "<size=-10><sup>" + Tivra3PrimeCommon::OrdinalSuffix(placement) +
           "</sup></size>";
}

void Gildburst_PlacementHolder::SetFields(int placement, double prize) {
    if (auto* label = placementText.TryGet()) {
        // The server's place is checked: a place beyond the colours takes the last of them.
        if (!rankColors.empty()) {
            const std::size_t index = static_cast<std::size_t>(std::max(1, placement) - 1);
            // The label draws untagged text in its graphic's colour.
            label->color = label->style.color = rankColors[std::min(index, rankColors.size() - 1)];
        }
        label->SetText(PlacementText(placement));
    }
    if (auto* label = prizeText.TryGet()) {
        label->SetText(prize > 0 ? GildburstPrizeFormat::PrizeText(prize) : "-");
    }
}

void GildburstUI::OnVariablePrizeDataReceived(const std::vector<std::string>& rankPrizes) {
    SetRankPrizes(rankPrizes);
    UpdatePrizeDistributions();
}

void GildburstUI::SetRankPrizes(const std::vector<std::string>& texts) {
    _rankPrizes.clear();
    // Read as the pool's amounts are, whatever the machine's language: "1,000" is a thousand, not dropped.
    for (const std::string& text : texts) {
        if (const std::optional<double> value = GildburstPrizeFormat::ParseAmount(text); value && *value > 0) {
            _rankPrizes.push_back(*value);
        }
    }
}

void GildburstUI::UpdatePrizeDistributions() {
    // Row i for place i + 1; a prize without a row is not shown.
    for (std::size_t i = 0; i < prizeDistributions.size(); ++i) {
        if (auto* row = prizeDistributions[i].TryGet()) {
            row->SetFields(static_cast<int>(i) + 1, i < _rankPrizes.size() ? _rankPrizes[i] : 0.0);
        }
    }
}

void GildburstUI::SetPrizeDistributionsVisible(bool visible) {
    showing.Stop();
    if (visible) {
        showing = Start(StaggeredShow());
        return;
    }
    for (const auto& row : prizeDistributions) {
        if (auto* r = row.TryGet()) {
            r->Owner().SetActive(false);
        }
    }
}

void GildburstUI::ArrangePrizeDistributions(int shown) {
    const int n = std::clamp(shown, 1, static_cast<int>(std::max<std::size_t>(1, prizeDistributions.size())));
    const int columns = n > kRowsPerColumn ? 2 : 1;
    const int perColumn = (n + columns - 1) / columns;
    rowsShare = static_cast<float>(perColumn) / static_cast<float>(kRowsPerColumn);
    for (std::size_t i = 0; i < prizeDistributions.size(); ++i) {
        Gildburst_PlacementHolder* row = prizeDistributions[i].TryGet();
        auto* rect = row ? row->Owner().GetComponent<tivra::RectTransform>() : nullptr;
        if (!rect) {
            continue;
        }
        // Down the first column, then down the second, both ending at the foot of the room, clear of the drawn
        // prize above.
        const int column = std::min(static_cast<int>(i) / perColumn, columns - 1);
        const int k = static_cast<int>(i) - column * perColumn + (kRowsPerColumn - perColumn);
        const float slot = 1.0f / kRowsPerColumn;
        const float bottom = 1 - slot * static_cast<float>(k + 1), top = 1 - slot * static_cast<float>(k);
        rect->pivot = {0.5f, 0.5f};
        if (columns == 1) {
            // One column stands in the middle of the room at a row's own width.
            rect->anchorMin = {0.5f, bottom};
            rect->anchorMax = {0.5f, top};
            rect->anchoredPosition = {0, 0};
            rect->sizeDelta = {kRowWidth, -4};
            continue;
        }
        // Two fill the room's width either side of a gap.
        rect->Stretch(column > 0 ? kColumnGap / 2 : 0.0f, 2, column == 0 ? kColumnGap / 2 : 0.0f, 2);
        rect->anchorMin = {0.5f * static_cast<float>(column), bottom};
        rect->anchorMax = {0.5f * static_cast<float>(column + 1), top};
    }
}

tivra::Routine GildburstUI::StaggeredShow() {
    const int places = static_cast<int>(prizeDistributions.size());
    ArrangePrizeDistributions(placesShown > 0 ? std::min(placesShown, places) : places);
    for (std::size_t i = 0; i < prizeDistributions.size(); ++i) {
        // A place no player can take has no row: three players show 1st to 3rd.
        if (placesShown > 0 && i >= static_cast<std::size_t>(placesShown)) {
            break;
        }
        if (auto* r = prizeDistributions[i].TryGet()) {
            r->Owner().SetActive(true);
        }
        co_await tivra::WaitSeconds(0.33);
    }
}

void GildburstUI::OnFinalBubblePopped(int colorIndex, const std::string& selectedPrize) {
    const BubbleColorConfig colors = BubbleColorConfigSO::Default().GetColor(colorIndex);
    prizeRevealed = true;
    if (auto* bubble = prizePoolBubble.TryGet()) {
        bubble->Owner().SetActive(true);
        bubble->TierIndex = std::max(0, colorIndex);
        bubble->SetValue(STWorld::ParsePrize(selectedPrize), colors, colorIndex > 5);
    }
    UpdatePrizeDistributions();
    // The band of light takes the tier's rim colour, each image keeping its own strength.
    hyperFullAlpha.clear();
    for (const auto& ref : hyperImages) {
        if (auto* image = ref.TryGet()) {
            const float alpha = image->look.top.a;
            image->look.top = colors.colorA.WithAlpha(alpha);
            image->look.bottom = colors.colorA.WithAlpha(image->look.bottom.a);
            hyperFullAlpha.push_back(alpha);
        } else {
            hyperFullAlpha.push_back(0);
        }
    }
    hyperPhase = 0;
    _hudColorLerpCoroutine.Stop();
    _hudColorLerpCoroutine = Start(HudColorLerp(colors, 1, _rankPrizes.size() > 1));
}

tivra::Routine GildburstUI::HudColorLerp(BubbleColorConfig colours, float duration, bool emphasis) {
    struct From {
        tivra::Color top, bottom, border;
    };
    std::vector<From> from;
    for (const auto& ref : hudBackgrounds) {
        const tivra::RoundedBox* box = ref.TryGet();
        from.push_back(box ? From{box->look.top, box->look.bottom, box->look.border} : From{});
    }
    tivra::CanvasGroup* group = nullptr;
    if (auto* hyper = hyperCG.TryGet()) {
        hyper->SetActive(emphasis);
        group = hyper->GetComponent<tivra::CanvasGroup>();
    }
    const auto lerp = [](tivra::Color a, tivra::Color b, float t) {
        return tivra::Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    };
    const tivra::Color body = colours.colorB;
    const tivra::Color deep{body.r * hudShade, body.g * hudShade, body.b * hudShade, 1};
    const tivra::Color deeper{deep.r * 0.6f, deep.g * 0.6f, deep.b * 0.6f, 1};
    float elapsed = 0;
    bool rowsShown = false;
    while (elapsed < duration) {
        elapsed += tivra::Time::DeltaTime();
        const float t = tivra::Clamp01(elapsed / duration);
        for (std::size_t i = 0; i < hudBackgrounds.size(); ++i) {
            if (auto* box = hudBackgrounds[i].TryGet()) {
                box->look.top = lerp(from[i].top, deep, t);
                box->look.bottom = lerp(from[i].bottom, deeper, t);
                box->look.border = lerp(from[i].border, colours.colorA, t);
            }
        }
        if (group) {
            group->alpha = t;
        }
        // The rows of what each place pays come in as the colours settle.
        if (!rowsShown && elapsed > 0.75f) {
            rowsShown = true;
            SetPrizeDistributionsVisible(true);
        }
        co_await tivra::NextFrame();
    }
    if (!rowsShown) {
        SetPrizeDistributionsVisible(true);
    }
}

}  // namespace TivSuperTournament

namespace TivSuperTournament {

void GildburstUI::OnUIStateChanged(EUIState state) {
    const bool post = state == EUIState::InterGame;
    if (post == _isInPostLobby) {
        return;
    }
    _isInPostLobby = post;
    for (const auto& ref : disableInPostLobby) {
        if (auto* o = ref.TryGet(); o && o->ActiveSelf() == post) {
            o->SetActive(!post);
        }
    }
    // The rows wait for the grid's column of the round, which the screen lays out on its next refresh.
    rowsPending = post;
    hyperAnimSpeed = post ? hyperAnimPostLobbySpeed : 1.0f;
}

void GildburstUI::BreatheHyper(float deltaTime) {
    const tivra::SceneObject* hyper = hyperCG.TryGet();
    if (!hyper || !hyper->ActiveSelf() || hyperFullAlpha.size() != hyperImages.size()) {
        return;
    }
    // From its fullest down to two fifths and back, once a breath at speed 1.
    hyperPhase = std::fmod(hyperPhase + deltaTime * hyperAnimSpeed / kHyperBreathSeconds, 1.0f);
    const float light = 0.7f + 0.3f * std::cos(hyperPhase * 2 * 3.14159265f);
    for (std::size_t i = 0; i < hyperImages.size(); ++i) {
        if (auto* image = hyperImages[i].TryGet()) {
            image->look.top.a = hyperFullAlpha[i] * light;
        }
    }
}

void GildburstUI::OnUpdate() {
    if (rowsPending) {
        SuperTournamentUI* ui = _superTournamentUI.TryGet();
        PlayerTargetGrid* grid = ui ? ui->targetGrid.TryGet() : nullptr;
        if (grid && grid->CurrentMode != EGridMode::Lobby) {
            rowsPending = false;
            SpawnResultsRows();
        }
    }
    FollowTargets();
    BreatheHyper(tivra::Time::DeltaTime());
}

void GildburstUI::SpawnResultsRows() {
    SuperTournamentUI* ui = _superTournamentUI.TryGet();
    PlayerTargetGrid* grid = ui ? ui->targetGrid.TryGet() : nullptr;
    tivra::SceneObject* root = PlaceholderRoot.TryGet();
    if (!grid || !root || !PlacementHolderPrefab) {
        return;
    }
    // A second round's rows take the place of the first's, rather than stacking on them.
    for (const auto& ref : _activeHolders) {
        if (auto* holder = ref.TryGet()) {
            tivra::Destroy(&holder->Owner());
        }
    }
    _activeHolders.clear();
    holderTargets.clear();
    int place = 0;
    for (const auto& ref : grid->Targets) {
        PlayerTarget* target = ref.TryGet();
        if (!target || !target->Owner().ActiveSelf()) {
            continue;
        }
        ++place;
        const double amount = static_cast<std::size_t>(place) <= _rankPrizes.size()
                                  ? _rankPrizes[static_cast<std::size_t>(place - 1)]
                                  : 0;
        Gildburst_PlacementHolder* holder = PlacementHolderPrefab(*root, target->CenterSize().y);
        if (!holder) {
            continue;
        }
        holder->SetFields(place, amount);
        _activeHolders.emplace_back(holder);
        holderTargets.emplace_back(target);
    }
    FollowTargets();
    // A tournament that drew no prize (the server sent none) shows no empty bubble.
    if (auto* bubble = prizePoolBubble.TryGet(); bubble && prizeRevealed) {
        bubble->Owner().SetActive(true);
    }
    SetPrizeDistributionsVisible(false);
}

void GildburstUI::FollowTargets() {
    for (std::size_t k = 0; k < _activeHolders.size() && k < holderTargets.size(); ++k) {
        Gildburst_PlacementHolder* holder = _activeHolders[k].TryGet();
        PlayerTarget* target = holderTargets[k].TryGet();
        auto* rect = holder ? holder->Owner().GetComponent<tivra::RectTransform>() : nullptr;
        if (rect && target) {
            rect->anchoredPosition = target->CenterPosition();
            // A row made for one slot size keeps to its slot when the column is drawn smaller or larger.
            holder->FitToSlot(holder->builtSlot > 0 ? target->CenterSize().y / holder->builtSlot : 1.0f);
        }
    }
}

void GildburstUI::OnLocalPlayerAnimStateChanged(std::int32_t state) {
    using Anim = PlayerToken::EAnimState;
    const auto s = static_cast<Anim>(state);
    const bool made = PlayerToken::IsCheck(s), cut = PlayerToken::IsCross(s);
    SuperTournamentUI* ui = _superTournamentUI.TryGet();
    if ((!made && !cut) || !ui) {
        return;
    }
    // The row of the player's place, when the grid shows that many.
    const int rank = ui->GetLocalPlayerSortedRank();
    Gildburst_PlacementHolder* row = rank >= 0 && static_cast<std::size_t>(rank) < _activeHolders.size()
                                         ? _activeHolders[static_cast<std::size_t>(rank)].TryGet()
                                         : nullptr;
    if (row) {
        row->SetSelected();
    }
    if (ui->ShownLocalPlayerToken()) {
        Gildburst_Bubble* bubble = prizePoolBubble.TryGet();
        if (made) {
            if (playSound) {
                playSound(globalConfig->WinCashSequence.c_str());
            }
            SpinnyCoinBurst* burst = ui->CoinBurst.TryGet();
            if (burst && bubble && row && bubble->Owner().ActiveInHierarchy()) {
                burst->SetSource(&bubble->Owner());
                burst->SpawnBurst(bubble->Owner().LocalScale() * 0.4166667f, 10, &row->Owner());
            }
            if (bubble) {
                bubble->PopBubble(false, true);
            }
            Haptics::VibrateSuccess();
        } else {
            if (bubble) {
                bubble->PopBubble(false, false);
            }
            Haptics::VibrateLight();
            if (playSound) {
                playSound(globalConfig->Cut.c_str());
            }
        }
    }
    moving.Stop();
    moving = Start(PostRevealMove());
}

tivra::Routine GildburstUI::PostRevealMove() {
    co_await tivra::WaitSeconds(kPostRevealDelay);
    SuperTournamentUI* ui = _superTournamentUI.TryGet();
    PlayerTargetGrid* grid = ui ? ui->targetGrid.TryGet() : nullptr;
    if (!grid) {
        co_return;
    }
    std::vector<tivra::Ref<tivra::RectTransform>> rects;
    std::vector<tivra::Vec2> from, fromSize;
    for (const auto& ref : grid->Targets) {
        PlayerTarget* target = ref.TryGet();
        if (rects.size() >= _activeHolders.size()) {
            break;
        }
        if (target && target->Owner().ActiveSelf() && target->Center.TryGet()) {
            rects.push_back(target->Center);
            from.push_back(target->Center->anchoredPosition);
            fromSize.push_back(target->Center->sizeDelta);
        }
    }
    float elapsed = 0;
    while (true) {
        // Taken each frame: the view may change size on the way.
        const std::vector<tivra::Vec2> to = grid->ComputeGildburstPostRevealRects(static_cast<int>(rects.size()));
        const bool done = elapsed >= kPostRevealDuration;
        // Ease-out cubic: quick at first, settling into place.
        const float t = tivra::Clamp01(elapsed / kPostRevealDuration);
        const float e = done ? 1.0f : 1 - (1 - t) * (1 - t) * (1 - t);
        const float side = grid->GildburstPostRevealSize(static_cast<int>(rects.size()));
        for (std::size_t i = 0; i < rects.size() && i < to.size(); ++i) {
            if (auto* rect = rects[i].TryGet()) {
                rect->anchoredPosition = from[i] + (to[i] - from[i]) * e;
                rect->sizeDelta = fromSize[i] + (tivra::Vec2(side) - fromSize[i]) * e;
            }
        }
        FollowTargets();
        if (done) {
            grid->PostRevealLayout = true;
        }
        grid->NotifyLayoutMoved();
        if (done) {
            co_return;
        }
        co_await tivra::NextFrame();
        elapsed += tivra::Time::DeltaTime();
    }
}

}  // namespace TivSuperTournament
