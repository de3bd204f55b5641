// The wait popup and the end screen with its twelve rows.

#include <optional>
#include <utility>

#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/ui/end_screen.h"
#include "games/bingo/ui/screen_style.h"
#include "games/bingo/world/bingo_world.h"
#include "games/common/audio/sound_player.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

using namespace Style;

void BingoScreens::BuildEnd(Ui canvas, BingoScreens* screens) {
    screens->loading = Ref(Tivra3PrimeCommon::LoadingIcon::Build(canvas));

    Tivra3PrimeCommon::EndScreenOptions endOptions;
    if (BingoWorld* w = screens->World()) {
        endOptions.music = w->musicTuning.MusicResultsScreen.c_str();
    }
    endOptions.rows = {
        "DAUBS",  "DAUB SPEED BONUS",  "WRONG DAUBS", "SKIPS",     "SKIP SPEED BONUS",    "WRONG SKIPS",
        "BUENAS", "BUENA SPEED BONUS", "COMBO BONUS", "BLACKOUTS", "BLACKOUT TIME BONUS", "PERFECT GAME"};
    // Twelve rows: low, close rows in large type, the card as tall as the rows shown, so that on an upright phone the
    // whole card fits with its captions still large enough to read; a row's count and unit stand under its caption,
    // the caption lifted clear of them.
    endOptions.size = {490, 600};
    endOptions.rowHeight = 56;
    endOptions.rowGap = 3;
    endOptions.captionSize = 23;
    endOptions.valueSize = 30;
    endOptions.detailSize = 22;
    endOptions.captionLift = 26;
    endOptions.detailTop = 25;
    // A best score beaten rings out: the daily one and the lifetime one each its own sound.
    // A best score beaten reads the new score in its row, under its badge.
    endOptions.newBestShown = true;
    // The bests as the world's high scores give them: none until the host has sent them, so that no score is
    // announced as a new best before it can be.
    endOptions.bestScores = [screens]() -> std::optional<std::pair<float, float>> {
        BingoWorld* w = screens->World();
        if (!w || !w->highScores.IsLoaded()) {
            return std::nullopt;
        }
        return std::pair{w->highScores.GetDailyHighScore(), w->highScores.GetLifetimeHighScore()};
    };
    endOptions.newDailySound = "SoundNewDailyHighScoreReached";
    endOptions.newLifetimeSound = "SoundNewLifetimeHighScoreReached";
    // On a wide screen the card stands in two columns beside the title and SUBMIT, so that its rows read large.
    endOptions.wideSize = {960, 680};
    endOptions.wideDetailSize = 21;
    screens->endScreen = Ref(Tivra3PrimeCommon::EndScreen::Build(canvas, endOptions));
    screens->scoreScreen = Ref(screens->endScreen->Owner().AddComponent<EndScreen>());
    screens->scoreScreen->screen = screens->endScreen;
    screens->endScreen->playSound = [screens](const char* key) { screens->PlaySound(key); };
    screens->endScreen->playMusic = [screens](const char* key) {
        if (BingoWorld* w = screens->World()) {
            w->PlayMusic(key);
        }
    };
    // A row's count ticks on until its value lands, and a row of 0 counts in silence. The rows' counts overlap and
    // share the one tick, which stops as the last count running lands; the final score's landing plays once.
    screens->endScreen->playLoop = [screens,
                                    running = std::make_shared<int>(0)](const char* key) -> std::function<void()> {
        BingoWorld* w = screens->World();
        if (!w || !key) {
            return {};
        }
        const std::string_view tick = w->output.Sounds().Sound(screens->endScreen->options.subtotalSound);
        const std::string_view sound = w->output.Sounds().Sound(key);
        auto* player = w->Owner().GetComponentInChildren<Tivra3PrimeCommon::SoundPlayer>(true);
        if (!player || sound.empty()) {
            return {};
        }
        if (sound != tick) {
            w->PlaySound(key);
            return {};
        }
        tivra::Ref<tivra::AudioSource> loop = player->PlayLoop(sound);
        if (!loop) {
            return {};
        }
        ++*running;
        return [loop, running] {
            if (--*running == 0) {
                if (tivra::AudioSource* source = loop.TryGet()) {
                    source->Stop();
                }
            }
        };
    };
    screens->endScreen->loading = screens->loading;
    screens->endScreen->onSubmit = [rows = screens->scoreScreen, screens] {
        if (EndScreen* end = rows.TryGet()) {
            if (BingoWorld* w = screens->World()) {
                end->pools = w->poolsManager;
            }
            end->OnClickSubmitButton();
        }
    };
}

}  // namespace Tivra3PrimeLoteria
