#include "sdk/container/opening_sequence.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "sdk/container/daily_reward_data_manager.h"
#include "sdk/container/daily_reward_sounds.h"
#include "sdk/container/daily_reward_ui.h"

namespace Container {

using tivra::BoxLook;
using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Type = RewardOption::RewardType;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kLockerWidth = 150;
constexpr float kLockerHeight = 290;
constexpr float kLockerGap = 176;

double Now() {
    return tivra::Time::RealtimeSinceStartup();
}

BoxLook Gradient(Color top, Color bottom, float radius) {
    BoxLook look;
    look.top = top;
    look.bottom = bottom;
    look.radius = radius;
    return look;
}

tivra::RectTransform& RectOf(tivra::SceneObject& o) {
    return *o.GetComponent<tivra::RectTransform>();
}

}  // namespace

// ---- Locker

void Locker::OnSpawn(Ref<DailyRewardSounds> sounds, int weekIndex) {
    sound = std::move(sounds);
    if (!lockerColorsByWeek.empty()) {
        auto [topColor, bottomColor] =
            lockerColorsByWeek[size_t(std::clamp(weekIndex, 0, int(lockerColorsByWeek.size()) - 1))];
        if (auto* b = body.TryGet()) {
            b->look.top = topColor;
            b->look.bottom = bottomColor;
        }
        if (auto* face = doorFace.TryGet()) {
            face->look.top = topColor * 1.1f;
            face->look.top.a = 1;
            face->look.bottom = bottomColor;
        }
    }
    if (auto* g = gameShield.TryGet()) {
        g->Owner().SetActive(false);
    }
}

void Locker::SetPreChoiceGameShieldLogo(tivra::SpritePtr icon) {
    if (!icon) {
        return;
    }
    if (auto* g = gameShield.TryGet()) {
        g->sprite = std::move(icon);
        g->Owner().SetActive(true);
    }
    if (auto* mark = shieldMark.TryGet()) {
        mark->Owner().SetActive(false);
    }
}

void Locker::SetPrize(const DailyRewardsUIAssetsConfig* config, const RewardOption* reward, bool earned) {
    if (!reward) {
        tivra::Log::Info("PRIZE IS NULL");
        prize.reset();
        return;
    }
    prize = *reward;
    auto* text = prizeText.TryGet();
    if (text) {
        text->SetText(earned ? reward->GetLockerTitle() + "\n" + reward->GetLockerOpeningDescription("#FFDC2E")
                             : reward->GetLockerOpeningDescription("#FFFFFF"));
        text->style.size = earned ? 27 : 24;
    }
    bool entry = reward->isTournamentReward();
    if (auto* dollar = dollarSign.TryGet()) {
        dollar->SetActive(!entry);
    }
    if (auto* picture = shield.TryGet()) {
        tivra::SpritePtr icon;
        if (config) {
            icon = entry && reward->tournament_value ? config->GameIcon(reward->tournament_value->game_name)
                                                     : config->CashIcon;
            if (!icon) {
                icon = config->secretPrizeIcon;
            }
        }
        picture->sprite = icon;
        picture->Owner().SetActive(icon != nullptr);
    }
    if (text) {
        text->style.lineSpacing = entry ? 0.9f : 0.95f;
        if (entry && !earned) {
            text->SetText("");
        }
    }
    if (auto* g = glow.TryGet()) {
        g->SetActive(earned);
    }
}

tivra::Routine Locker::Spawn(float delay) {
    tivra::SceneObject& o = Owner();
    auto& rect = RectOf(o);
    float restY = rect.anchoredPosition.y;
    rect.anchoredPosition.y = restY + 900;
    o.SetActive(true);
    co_await tivra::WaitRealSeconds(delay);
    // A fall with a bounce, then a squash on landing.
    float t = 0;
    while (t < 1) {
        t = std::min(1.0f, t + tivra::Time::UnscaledDeltaTime() / 0.42f);
        float fall = t * t;
        rect.anchoredPosition.y = restY + 900 * (1 - fall);
        co_await tivra::NextFrame();
    }
    rect.anchoredPosition.y = restY;
    tivra::PunchScale(&o, {0.12f, -0.12f, 0}, 0.35f, 5, 0.6f);
}

void Locker::AnimEvent_EndAnticipation() {
    if (speed < MAX_SPEED) {
        speed += 0.15f;
    }
}

void Locker::AnimEvent_LockerShake() {
    if (auto* s = sound.TryGet()) {
        s->PlayLockerShake(speed / MAX_SPEED);
    }
}

void Locker::AnimEvent_OpenBig() {
    if (auto* s = sound.TryGet()) {
        s->PlayLockerOpen(prize ? prize->rewardType() : Type::Unknown);
    }
}

void Locker::AnimEvent_OpenSmall() {
    if (auto* s = sound.TryGet()) {
        s->PlayInternal(s->openSFX_noPrize, false, 0.35f);
    }
}

tivra::Routine Locker::SwingDoor(float duration, float angle) {
    // The door turns on its left hinge: seen head on, its width shrinks to the cosine and it darkens.
    tivra::SceneObject* d = door.TryGet();
    if (!d) {
        co_return;
    }
    float t = 0;
    while (t < 1) {
        t = std::min(1.0f, t + tivra::Time::UnscaledDeltaTime() / duration);
        float e = 1 - (1 - t) * (1 - t);
        float turn = angle * e * kPi / 180;
        d->SetLocalScale(tivra::Vec3(std::max(0.06f, std::cos(turn)), 1, 1));
        co_await tivra::NextFrame();
    }
    opened = true;
}

tivra::Routine Locker::Anticipate(std::function<bool()> ready, std::function<bool()> empty) {
    tivra::SceneObject& o = Owner();
    // Shake loops that speed up until the reward is known, then the door flies open.
    speed = 1;
    for (;;) {
        AnimEvent_LockerShake();
        float length = 0.5f / speed;
        float t = 0;
        while (t < length) {
            t += tivra::Time::UnscaledDeltaTime();
            float wobble = std::sin(t / length * kPi * 4) * 3.5f * std::min(speed, 2.0f);
            o.SetLocalRotation(tivra::Quat(tivra::Vec3(0, 0, wobble * kPi / 180)));
            co_await tivra::NextFrame();
        }
        o.SetLocalRotation(tivra::Quat(tivra::Vec3(0, 0, 0)));
        AnimEvent_EndAnticipation();
        if (ready()) {
            break;
        }
    }
    if (empty()) {
        AnimEvent_OpenSmall();
        if (auto* in = inside.TryGet()) {
            in->SetActive(true);
        }
        co_await SwingDoor(0.6f, 35);
    } else {
        AnimEvent_OpenBig();
        if (auto* in = inside.TryGet()) {
            in->SetActive(true);
        }
        tivra::PunchScale(&o, {0.1f, 0.1f, 0}, 0.4f);
        co_await SwingDoor(0.25f, 86);
    }
}

tivra::Routine Locker::OpenSlow() {
    if (auto* in = inside.TryGet()) {
        in->SetActive(true);
    }
    co_await SwingDoor(0.9f, 80);
}

// ---- OpeningSequence

const DailyRewardsUIAssetsConfig* OpeningSequence::Config() const {
    auto* screen = ui.TryGet();
    return screen ? &screen->assetsConfig : nullptr;
}

DailyRewardSounds* OpeningSequence::Sounds() const {
    auto* screen = ui.TryGet();
    return screen ? screen->soundPlayer.TryGet() : nullptr;
}

void OpeningSequence::PlaySequence(const DailyRewardsData& data, const DayRewardData& currentDay) {
    prize.reset();
    weekIndex = data.current_streak / 7;
    allowedToTapLocker = false;
    allowedToExit = false;
    containerIndex = -1;
    opened = false;
    ready = false;
    openTime = Now() + 99999.0 * 86400;
    potentialPrizes = currentDay.options;
    Start(SpawnRoutine());
}

tivra::Routine OpeningSequence::SpawnRoutine() {
    for (auto& locker : lockers) {
        if (auto* l = locker.TryGet()) {
            l->Owner().SetActive(false);
        }
    }
    co_await tivra::WaitRealSeconds(0.5);
    DailyRewardSounds* sounds = Sounds();
    Ref<DailyRewardSounds> soundRef(sounds);
    for (int i = 0; i < containerCount && size_t(i) < lockers.size(); ++i) {
        Locker* locker = lockers[size_t(i)].TryGet();
        if (!locker) {
            continue;
        }
        locker->OnSpawn(soundRef, weekIndex);
        locker->Owner().SetActive(true);
        locker->Start(locker->Spawn(0));
        if (sounds) {
            sounds->PlayLockerSpawn(i, containerCount);
        }
        if (i < containerCount - 1) {
            co_await tivra::WaitRealSeconds((i + 1) * 0.1);
        }
    }
    lockerFrontsShowSpecificGames = false;
    if (size_t(containerCount) == potentialPrizes.size()) {
        lockerFrontsShowSpecificGames = std::all_of(potentialPrizes.begin(), potentialPrizes.end(), [](const auto& o) {
            return o.type == RewardOption::FreeGameEntry && o.tournament_value &&
                   !o.tournament_value->daily_door_reward_id.empty();
        });
        if (lockerFrontsShowSpecificGames && Config()) {
            for (size_t i = 0; i < lockers.size() && i < potentialPrizes.size(); ++i) {
                if (Locker* locker = lockers[i].TryGet()) {
                    locker->SetPreChoiceGameShieldLogo(
                        Config()->GameIcon(potentialPrizes[i].tournament_value->game_name));
                }
            }
        }
    }
    co_await tivra::WaitRealSeconds(0.45);
    allowedToTapLocker = true;
    for (auto& locker : lockers) {
        if (Locker* l = locker.TryGet(); l && l->button) {
            l->button->interactable = true;
        }
    }
    if (auto* screen = ui.TryGet()) {
        screen->showChooseText();
    }
}

void OpeningSequence::TapLocker(int index) {
    if (!allowedToTapLocker || opened || index < 0 || index >= int(lockers.size())) {
        return;
    }
    containerIndex = index;
    TappedLocker();
    if (auto* sounds = Sounds()) {
        sounds->PlayButtonSFX();
    }
}

void OpeningSequence::TappedLocker() {
    if (!allowedToTapLocker) {
        return;
    }
    std::string rewardId;
    if (containerIndex >= 0 && size_t(containerIndex) < potentialPrizes.size() &&
        potentialPrizes[size_t(containerIndex)].tournament_value) {
        rewardId = potentialPrizes[size_t(containerIndex)].tournament_value->daily_door_reward_id;
    }
    if (auto* screen = ui.TryGet(); screen && screen->dataManager) {
        screen->dataManager->ClaimReward(rewardId);
    }
    allowedToTapLocker = false;
    for (auto& locker : lockers) {
        if (Locker* l = locker.TryGet(); l && l->button) {
            l->button->interactable = false;
        }
    }
    if (auto* screen = ui.TryGet()) {
        screen->OnTappedLocker();
    }
    opened = true;
    openTime = Now() + MIN_DURATION_FOR_OPEN;
    Start(CameraRoutine());
    if (auto* sounds = Sounds()) {
        sounds->PlayFromLockerTap();
    }
}

void OpeningSequence::SetReadyForOpenAnimation(const RewardOption& won) {
    prize = won;
    Start(OpenWhenReady());
}

tivra::Routine OpeningSequence::OpenWhenReady() {
    while (Now() < openTime || containerIndex < 0) {
        co_await tivra::NextFrame();
    }
    if (Locker* locker = lockers[size_t(containerIndex)].TryGet()) {
        locker->SetPrize(Config(), prize ? &*prize : nullptr, true);
    }
    ready = true;
}

tivra::Routine OpeningSequence::MoveStage(float duration, float fromScale, float toScale, Vec2 from, Vec2 to) {
    tivra::SceneObject* s = stage.TryGet();
    if (!s) {
        co_return;
    }
    auto& rect = RectOf(*s);
    float t = 0;
    while (t < 1) {
        t += tivra::Time::UnscaledDeltaTime() / duration;
        float e = std::clamp(std::sin(t * kPi / 2), 0.0f, 1.0f);
        s->SetLocalScale(fromScale + (toScale - fromScale) * e);
        rect.anchoredPosition = from + (to - from) * e;
        co_await tivra::NextFrame();
    }
    s->SetLocalScale(toScale);
    rect.anchoredPosition = to;
}

tivra::Routine OpeningSequence::CameraRoutine() {
    tivra::SceneObject* s = stage.TryGet();
    Locker* tapped = lockers[size_t(containerIndex)].TryGet();
    if (!s || !tapped) {
        co_return;
    }
    Vec2 home = RectOf(*s).anchoredPosition;
    // Fly in: the tapped locker comes to the centre, larger.
    float x = (float(containerIndex) - 1) * kLockerGap;
    Vec2 close = home + Vec2{-x * 1.45f, -30};
    co_await MoveStage(0.3f, 1.0f, 1.45f, home, close);
    Ref<OpeningSequence> self(this);
    bool lockerReady = false;
    auto anticipation = tapped->Start(tapped->Anticipate(
        [self] {
            OpeningSequence* seq = self.TryGet();
            return seq && seq->ready;
        },
        [self] {
            OpeningSequence* seq = self.TryGet();
            return seq && seq->prize && !seq->prize->isTournamentReward() && seq->prize->value == 0;
        }));
    (void)anticipation;
    while (!(ready && Now() >= openTime)) {
        co_await tivra::NextFrame();
    }
    while (!tapped->Opened()) {
        co_await tivra::NextFrame();
    }
    lockerReady = true;
    (void)lockerReady;
    co_await tivra::WaitRealSeconds(0.45);
    if (auto* screen = ui.TryGet()) {
        screen->OnChestOpen(prize ? &*prize : nullptr);
    }
    co_await tivra::WaitRealSeconds(0.85);
    co_await MoveStage(0.95f, 1.45f, 1.0f, close, home);

    std::vector<RewardOption> others = OtherRewards();
    size_t next = 0;
    bool entryPrize = prize && prize->isTournamentReward();
    for (int i = 0; i < containerCount && size_t(i) < lockers.size(); ++i) {
        if (i == containerIndex) {
            continue;
        }
        Locker* locker = lockers[size_t(i)].TryGet();
        if (!locker) {
            continue;
        }
        const RewardOption* reward = nullptr;
        if (lockerFrontsShowSpecificGames && size_t(i) < potentialPrizes.size()) {
            reward = &potentialPrizes[size_t(i)];
        } else if (next < others.size()) {
            reward = &others[next++];
        }
        locker->SetPrize(Config(), reward, false);
        if (entryPrize) {
            // The other games' shields stay on the doors.
            if (auto* g = locker->gameShield.TryGet(); g && !g->Owner().ActiveSelf()) {
                locker->SetPreChoiceGameShieldLogo(locker->shield ? locker->shield->sprite : nullptr);
            }
        }
        locker->Start(locker->OpenSlow());
    }
    if (auto* sounds = Sounds()) {
        sounds->PlayLockerOpenSlow();
    }
    co_await tivra::WaitRealSeconds(0.75);
    allowedToExit = true;
    co_await tivra::WaitRealSeconds(0.65);
    if (auto* screen = ui.TryGet()) {
        screen->OnChestRevealedFinished();
    }
}

std::vector<RewardOption> OpeningSequence::OtherRewards() {
    std::vector<RewardOption> candidates;
    std::string key = prize ? prize->MakeKey() : "";
    for (const RewardOption& option : potentialPrizes) {
        if (option.MakeKey() != key) {
            candidates.push_back(option);
        }
    }
    if (!lockerFrontsShowSpecificGames) {
        // A random order: one draw an option, then sorted by it.
        std::vector<std::pair<float, size_t>> order;
        for (size_t i = 0; i < candidates.size(); ++i) {
            order.emplace_back(tivra::UnseededRandom::Value(), i);
        }
        std::sort(order.begin(), order.end());
        std::vector<RewardOption> shuffled;
        for (const auto& [draw, index] : order) {
            shuffled.push_back(candidates[index]);
        }
        candidates = std::move(shuffled);
    }
    std::set<std::string> usedGames;
    if (prize && prize->tournament_value) {
        usedGames.insert(prize->tournament_value->game_name);
    }
    const DailyRewardsUIAssetsConfig* config = Config();
    while (prize && candidates.size() < size_t(containerCount)) {
        RewardOption filler;
        filler.type = prize->type;
        if (prize->isTournamentReward()) {
            if (config && !config->GameIcons.empty()) {
                for (int attempt = 0; attempt < 100; ++attempt) {
                    auto it = config->GameIcons.begin();
                    std::advance(it, tivra::UnseededRandom::Range(0, int(config->GameIcons.size())));
                    if (!usedGames.contains(it->first)) {
                        TournamentData t;
                        t.game_name = it->first;
                        t.discount_percent = prize->tournament_value ? prize->tournament_value->discount_percent : 100;
                        filler.tournament_value = t;
                        usedGames.insert(it->first);
                        break;
                    }
                }
            }
        } else {
            filler.value = tivra::UnseededRandom::Value();
        }
        candidates.push_back(filler);
    }
    return candidates;
}

// ---- The builder

Ref<OpeningSequence> BuildOpeningSequence(tivra::SceneObject& parent) {
    Ui root(parent.CreateChild("OpeningSequence"));
    root.Rect().Stretch();
    auto sequence = root.Add<OpeningSequence>();
    sequence->stage = Ref<tivra::SceneObject>(&parent);
    // A new visit starts from the wide view, whatever the last one left.
    parent.SetLocalScale(1.0f);
    const std::vector<std::pair<Color, Color>> weekColors = {
        {Color::Hex(0x4F7BE8), Color::Hex(0x233E9C)},  // steel blue
        {Color::Hex(0x3FC0A0), Color::Hex(0x1A6D63)},  // teal
        {Color::Hex(0xB65CE8), Color::Hex(0x5A2496)},  // violet
        {Color::Hex(0xF0A23A), Color::Hex(0x9A4E12)},  // bronze
    };
    for (int i = 0; i < OpeningSequence::containerCount; ++i) {
        Ui l = root.Child(tivra::Format("Locker{0}", i + 1));
        l.At({0.5f, 0.5f}, {(float(i) - 1) * kLockerGap, 0}, {kLockerWidth, kLockerHeight});
        auto locker = l.Add<Locker>();
        locker->lockerColorsByWeek = weekColors;

        // A warm glow behind the won locker.
        Ui glow = l.Child("Glow");
        glow.Rect().Stretch(-26, -26, -26, -26);
        BoxLook halo = Gradient(Color::Hex(0xFFDC2E, 0.0f), Color::Hex(0xFFDC2E, 0.0f), 40);
        halo.shadow = true;
        halo.shadowColor = Color::Hex(0xFFD84A, 0.85f);
        halo.shadowOffset = {0, 0};
        halo.shadowBlur = 30;
        glow.Box(halo)->raycastTarget = false;
        glow.Object()->SetActive(false);
        locker->glow = Ref<tivra::SceneObject>(glow.Object());

        // The frame: a metal body with a contact shadow under it.
        Ui shadow = l.Child("Shadow");
        shadow.At({0.5f, 0}, {0, -14}, {kLockerWidth + 20, 26});
        shadow.Box(Gradient(Color(0, 0, 0, 0.45f), Color(0, 0, 0, 0.2f), 13))->raycastTarget = false;
        Ui body = l.Child("Body");
        BoxLook frame = Gradient(weekColors[0].first, weekColors[0].second, 14);
        frame.borderWidth = 3;
        frame.border = Color::Hex(0x0E1338);
        frame.shadow = true;
        frame.shadowBlur = 14;
        frame.gloss = 0.18f;
        locker->body = body.Box(frame);

        // The inside, seen when the door swings: dark, with the prize on a shelf.
        Ui inside = l.Child("Inside");
        inside.Rect().Stretch(12, 12, 12, 12);
        BoxLook hollow = Gradient(Color::Hex(0x05071A), Color::Hex(0x1A1F4A), 8);
        hollow.borderWidth = 2;
        hollow.border = Color::Hex(0x000000, 0.6f);
        inside.Box(hollow)->raycastTarget = false;
        Ui shield = inside.Child("PrizeShield");
        shield.At({0.5f, 0.5f}, {0, 40}, {96, 96});
        locker->shield = shield.Add<tivra::Image>();
        locker->shield->preserveAspect = true;
        locker->shield->raycastTarget = false;
        Ui dollar = inside.Child("DollarSign");
        dollar.At({0.5f, 0.5f}, {0, 40}, {96, 96});
        dollar.Object()->SetActive(false);
        locker->dollarSign = Ref<tivra::SceneObject>(dollar.Object());
        Ui text = inside.Child("PrizeText");
        text.At({0.5f, 0}, {0, 12}, {kLockerWidth - 16, 110});
        auto prizeText = text.Add<tivra::Label>();
        prizeText->style.family = "League Spartan";
        prizeText->style.weight = tivra::FontWeight::Black;
        prizeText->style.size = 30;
        prizeText->style.align = tivra::TextAlign::Center;
        prizeText->style.valign = tivra::TextVAlign::Middle;
        prizeText->style.autoSize = true;
        prizeText->style.minSize = 15;
        prizeText->effects.shadow = true;
        prizeText->raycastTarget = false;
        locker->prizeText = prizeText;
        inside.Object()->SetActive(false);
        locker->inside = Ref<tivra::SceneObject>(inside.Object());

        // The door on its left hinge, with vents, a handle and the shield.
        Ui door = l.Child("Door");
        door.Rect().Stretch(10, 10, 10, 10);
        door.Rect().pivot = {0, 0.5f};
        door.Rect().anchoredPosition = {10 - (kLockerWidth - 20) / 2 + (kLockerWidth - 20) / 2, 0};
        door.Rect().Place({0, 0.5f}, {10, 0}, {kLockerWidth - 20, kLockerHeight - 20});
        BoxLook face = Gradient(weekColors[0].first, weekColors[0].second, 10);
        face.borderWidth = 2;
        face.border = Color::Hex(0xFFFFFF, 0.25f);
        face.gloss = 0.22f;
        locker->doorFace = door.Box(face);
        locker->door = Ref<tivra::SceneObject>(door.Object());
        for (int v = 0; v < 3; ++v) {
            Ui vent = door.Child(tivra::Format("Vent{0}", v + 1));
            vent.At({0.5f, 1}, {0, -22 - float(v) * 14}, {80, 7});
            vent.Box(Gradient(Color::Hex(0x070A22, 0.75f), Color::Hex(0x2A3170, 0.6f), 3))->raycastTarget = false;
        }
        Ui handle = door.Child("Handle");
        handle.At({1, 0.5f}, {-14, -20}, {12, 46});
        BoxLook grip = Gradient(Color::Hex(0xF4F6FF), Color::Hex(0x8C93C0), 6);
        grip.shadow = true;
        grip.shadowBlur = 4;
        grip.shadowOffset = {1, -2};
        handle.Box(grip)->raycastTarget = false;
        Ui emblem = door.Child("Shield");
        emblem.At({0.5f, 0.5f}, {0, -6}, {88, 88});
        BoxLook disc = Gradient(Color::Hex(0x1A1F55), Color::Hex(0x0B0E30), 44);
        disc.borderWidth = 4;
        disc.border = Color::Hex(0xFFDC2E);
        disc.shadow = true;
        disc.shadowBlur = 6;
        emblem.Box(disc)->raycastTarget = false;
        Ui mark = emblem.Child("Mark");
        auto question = mark.Add<tivra::Label>();
        question->style.family = "League Spartan";
        question->style.weight = tivra::FontWeight::Black;
        question->style.size = 54;
        question->style.align = tivra::TextAlign::Center;
        question->style.valign = tivra::TextVAlign::Middle;
        question->color = Color::Hex(0xFFDC2E);
        question->SetText("?");
        question->raycastTarget = false;
        locker->shieldMark = question;
        Ui logo = emblem.Child("GameShield");
        logo.Rect().Stretch(6, 6, 6, 6);
        locker->gameShield = logo.Add<tivra::Image>();
        locker->gameShield->preserveAspect = true;
        locker->gameShield->raycastTarget = false;
        logo.Object()->SetActive(false);

        // The whole locker is the touch target.
        l.Add<tivra::Image>()->color = Color::Clear();
        auto button = l.Add<tivra::Button>();
        button->label = tivra::Format("Locker {0}", i + 1);
        button->interactable = false;
        button->pressedScale = 0.97f;
        locker->button = button;
        Ref<OpeningSequence> seq = sequence;
        button->onClick.Add(locker.Get(), [seq, i] {
            if (OpeningSequence* s = seq.TryGet()) {
                s->TapLocker(i);
            }
        });
        sequence->lockers.push_back(locker);
        l.Object()->SetActive(false);
    }
    return sequence;
}

}  // namespace Container
