/*
 * Fills the how-to-play pager with pages that match the rules and settings of the entry being
 * played. BuildHowToPlay adds the pages in reading order and draws their pictures from the game's
 * tiles and clock. The wear page is finished later: two small components hold the cube life and,
 * when first enabled with their target set, put in the matching words and clip. Both run once, as
 * the text they replace is gone afterwards.
 */
#include "games/lettercubes/scene/help_pages.h"

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/content/streaming_video_player.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/lettercubes/scene/pieces.h"

namespace Tivra3PrimeLexitileCubes {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;

// Fills the {0} of the format with "1 time" for a life of 1 and, for example, "3 times" for 3.
std::string TextForCubeLife(const std::string& format, int cubeHP) {
    return tivra::Format(format, std::to_string(cubeHP) + (cubeHP == 1 ? " time" : " times"));
}

const char* VideoForCubeLife(int cubeHP) {
    return cubeHP == 1 ? "HowTo_OneLife.mp4" : "HowTo_Break.mp4";
}

// Without a label it returns before setting `initialized`, so a later enable tries again. Once it
// has run, the label's text no longer holds the placeholder, and a changed cubeHP would have no
// effect.
void ReplaceTextForCubeLife::OnEnable() {
    tivra::Label* label = text.TryGet();
    if (initialized || !label) {
        return;
    }
    initialized = true;
    label->SetText(TextForCubeLife(label->Text(), cubeHP));
}

// Works like the text replacement: it waits until a player is set and then chooses the clip once.
void ReplaceVideoForCubeLife::OnEnable() {
    TivProto::StreamingVideoPlayer* player = videoPlayer.TryGet();
    if (initialized || !player) {
        return;
    }
    initialized = true;
    player->videoFileName = VideoForCubeLife(cubeHP);
    player->SetVideoFile(player->videoFileName);
}

namespace {

struct TileAt {
    char letter;
    LexitileCubeType kind;
    Vec2 at;
    bool lit;
};

void Tiles(Ui picture, const std::vector<TileAt>& tiles) {
    for (const TileAt& t : tiles) {
        tivra::SceneObject* tile = BuildTile(picture.Object(), t.kind, t.letter, 1.2f);
        tile->GetComponent<tivra::RectTransform>()->anchoredPosition = t.at;
        // A lit tile gets a gold frame reaching 5 beyond it on each side. Its fill is fully
        // transparent, so only the border shows, and it becomes the tile's first child, ahead of
        // the tile's own parts.
        if (t.lit) {
            Ui glow(tile);
            Ui ring = glow.Child("Lit");
            ring.Rect().Stretch(-5, -5, -5, -5);
            ring.Box({.top = Color(1, 1, 1, 0),
                      .bottom = Color(1, 1, 1, 0),
                      .radius = 14,
                      .borderWidth = 4,
                      .border = Color::Hex(0xffd66b)})
                ->raycastTarget = false;
            ring.Object()->SetAsFirstSibling();
        }
    }
}

// A 3 by 3 face of the stack in tiles, with a word lit along touching letters.
void SpellPicture(Ui picture) {
    using K = LexitileCubeType;
    const char* rows[] = {"CAT", "ORE", "WIN"};
    const K kinds[3][3] = {{K::doubleLetter, K::normal, K::tripleLetter},
                           {K::normal, K::normal, K::normal},
                           {K::tripleLetter, K::normal, K::doubleWord}};
    std::vector<TileAt> tiles;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const bool lit = (r == 0 && c == 0) || (r == 0 && c == 1) || (r == 1 && c == 2);
            // Column 1 and row 1 sit at the centre. Rows count downward while y grows upward,
            // hence 1 - r: row 0 stands at 74 and row 2 at -74.
            tiles.push_back({rows[r][c], kinds[r][c], {float(c - 1) * 66, float(1 - r) * 74}, lit});
        }
    }
    Tiles(picture, tiles);
}

// The game's clock: its gold ring round the figures, and a line of what time is worth under it.
void ClockPicture(Ui picture, const std::string& figures, const std::string& under) {
    Ui ring = picture.Child("Clock");
    // The ring is raised by 22 to make room below: its lower edge is at 22 - 68 = -46, and the
    // line under it reaches up to -78 + 17 = -61.
    ring.At({0.5f, 0.5f}, {0, 22}, {136, 136});
    auto track = ring.Picture(Tivra3PrimeCommon::ArtLibrary::Ui("clock_ring"), "Ring");
    track->raycastTarget = false;
    track->color = Color::Hex(0xffd66b);
    Tivra3PrimeCommon::BigNumber(ring, "Time", figures, 40, Color::Hex(0xffffff), Color::Hex(0xd9d2ff),
                                 tivra::TextAlign::Center);
    Ui line = picture.Child("Worth");
    line.At({0.5f, 0.5f}, {0, -78}, {300, 34});
    Tivra3PrimeCommon::BigNumber(line, "Text", under, 28, Color::Hex(0xfff27a), Color::Hex(0xffa51f),
                                 tivra::TextAlign::Center);
}

}  // namespace

// The rules change wording only: Daily alters the first page and Turbo the last. The settings
// decide which pages exist, with the turning page for the current mode and the time page for a
// positive time rate.
void BuildHowToPlay(LetterCubesScreens& screens, LetterCubesScreens::GameRules rules, const DataLockerConfig& config) {
    Tivra3PrimeCommon::HowToPlayPager* pager = screens.howToPlay.TryGet();
    if (!pager) {
        return;
    }
    // The pages are built afresh on each call, so calling again with other settings does not leave
    // the earlier pages behind.
    pager->ClearPages();
    using K = LexitileCubeType;
    const bool daily = rules == LetterCubesScreens::GameRules::Daily;
    const bool turbo = rules == LetterCubesScreens::GameRules::Turbo;
    {
        Ui picture = pager->AddPage(daily ? "TODAY'S STACK" : "SPELL WORDS",
                                    std::string(daily ? "Every player gets the same letters today. " : "") +
                                        "Tap letters that touch, across an edge or a corner, to spell a word of two "
                                        "to eight letters. Then tap SUBMIT, or the last letter again if you set "
                                        "double tap.");
        SpellPicture(picture);
    }
    // The turning stack is the current mode's; the fixed view shows three sides.
    if (config.NewMode) {
        Ui picture = pager->AddPage("TURN THE STACK",
                                    "Drag across the screen to turn the cubes and reach the letters on every side. "
                                    "The top letters turn to face you.");
        Tiles(picture, {{'R', K::normal, {-70, 20}, false},
                        {'O', K::doubleWord, {0, 20}, false},
                        {'T', K::normal, {70, 20}, false}});
        Ui arrows = picture.Child("Arrows");
        arrows.At({0.5f, 0.5f}, {0, -70}, {260, 70});
        arrows.Picture(Tivra3PrimeCommon::ArtLibrary::Ui("swipe_arrows"), "Swipe")->raycastTarget = false;
    }
    {
        // The page's words and clip follow the entry's cube life the first time the page shows.
        const int life = config.CubeHP;
        // The {0} stays in the page's text until ReplaceTextForCubeLife fills it, so this text
        // must keep exactly that placeholder.
        Ui picture =
            pager->AddPage("CUBES WEAR OUT",
                           "A cube can be used {0}, in any words. Then it breaks, and the cubes above it drop down.");
        // pages.back() is the page just added, so this has to come before the next AddPage.
        auto* words = pager->pages.back()->AddComponent<ReplaceTextForCubeLife>();
        words->cubeHP = life;
        // cubeHP is set before the label, because the component acts as soon as it is enabled with
        // a label. If the page has no "Body", the component stays idle.
        if (tivra::SceneObject* body = pager->pages.back()->Find("Body")) {
            words->text = Ref(body->GetComponent<tivra::Label>());
        }
        Tiles(picture,
              {{'S', K::normal, {-70, 0}, false}, {'U', K::normal, {0, 0}, true}, {'N', K::normal, {70, 0}, false}});
        auto* video = picture.Object()->AddComponent<ReplaceVideoForCubeLife>();
        video->cubeHP = life;
        // The break clip plays in a framed screen over the tiles whenever the page comes in.
        auto* clip = picture.Object()->AddComponent<Tivra3PrimeCommon::HelpPageVideo>();
        clip->start = Tivra3PrimeCommon::HelpPageVideo::Start::WhenEnabled;
        clip->startDelay = 0;
        // The three-life clip is only the starting choice; ReplaceVideoForCubeLife changes it to
        // the one-life clip when life is 1.
        clip->AttachClip(picture, {320, 200}, "HowTo_Break.mp4",
                         {.top = Color::Hex(0x1d1550),
                          .bottom = Color::Hex(0x120c33),
                          .radius = 14,
                          .borderWidth = 2,
                          .border = Color(1, 1, 1, 0.3f)});
        // The player is known only after AttachClip. Until it is handed over the replacement does
        // nothing, and by then its cubeHP is already set.
        video->videoPlayer = clip->videoPlayer;
    }
    {
        Ui picture = pager->AddPage(
            "BONUS CUBES",
            "DL and TL cubes double or triple a letter. DW and TW cubes double or triple the whole word: the best "
            "bonus counts once. Longer words earn up to 100 points more.");
        Tiles(picture, {{'D', K::doubleLetter, {-105, 0}, false},
                        {'T', K::tripleLetter, {-35, 0}, false},
                        {'W', K::doubleWord, {35, 0}, false},
                        {'X', K::tripleWord, {105, 0}, false}});
    }
    // Submit shows its time flyout under the same condition, so the page appears just when words
    // add visible time. At a rate of 0.5 the picture below promises 5 seconds for 10 points.
    if (double(config.TimeAddedPerScore) > 0) {
        Ui picture =
            pager->AddPage("MORE TIME", tivra::Format("Every word adds time to the clock: {0} seconds for each of its "
                                                      "points.",
                                                      tivra::ShortestDouble(double(config.TimeAddedPerScore))));
        // The seconds that a word of 10 points adds.
        ClockPicture(picture, "0:30", "+" + tivra::ShortestDouble(10 * double(config.TimeAddedPerScore)) + " sec");
    }
    // This page is added for all rules and settings, and it comes last.
    Ui picture = pager->AddPage(turbo ? "TURBO" : "BEAT THE CLOCK",
                                std::string(turbo ? "A short clock, and every second left is worth points. " : "") +
                                    "The game ends when the clock runs out or the last cube breaks. A word repeated "
                                    "scores nothing; a word not in the list still wears its cubes.");
    // The clock's length and the worth of a second come with the start of the game, after these pages are built.
    ClockPicture(picture, "0:05", turbo ? "Seconds left score" : "Time's up!");
}

}  // namespace Tivra3PrimeLexitileCubes
