// The values the letter cubes ship with.

#include "bundles/lettercubestivra3prime_scene.h"
#include "engine/assets/bundles.h"
#include "engine/core/math.h"
#include "games/common/words/word_list.h"
#include "games/lettercubes/rules/global_config.h"
#include "games/lettercubes/ui/backdrop.h"
#include "games/lettercubes/world/game_proto_world.h"

namespace Tivra3PrimeLexitileCubes {

namespace assets = tivra::bundles::lettercubestivra3prime_scene;
namespace sounds = assets::sounds;

// The array is static, so the span stays valid after the return; a plain local array would leave
// it pointing at dead storage. The left strings are lookup keys and have to match their users
// letter for letter, odd spellings included: ShippedGlobalConfig below names Select1 to Select8
// and Submit1 to Submit7 from this table.
std::span<const Tivra3PrimeCommon::SoundKey> OwnSounds() {
    static constexpr Tivra3PrimeCommon::SoundKey kOwn[] = {
        {"GameBackgroundAppears", sounds::cube_appear.name},
        {"CubeFall", sounds::cube_fall.name},
        {"SingleCubeFall", sounds::single_fall.name},
        {"CubeDisentegrate", sounds::cube_break.name},
        {"LastCubeCleared", sounds::last_cube.name},
        {"UndoButton", sounds::undo.name},
        {"ClearButton", sounds::clear.name},
        {"Error", sounds::error.name},
        {"Fail", sounds::fail.name},
        {"LetterWordMultiplier", sounds::multiplier.name},
        {"Select1", sounds::select_1.name},
        {"Select2", sounds::select_2.name},
        {"Select3", sounds::select_3.name},
        {"Select4", sounds::select_4.name},
        {"Select5", sounds::select_5.name},
        {"Select6", sounds::select_6.name},
        {"Select7", sounds::select_7.name},
        {"Select8", sounds::select_8.name},
        {"Submit1", sounds::submit_1.name},
        {"Submit2", sounds::submit_2.name},
        {"Submit3", sounds::submit_3.name},
        {"Submit4", sounds::submit_4.name},
        {"Submit5", sounds::submit_5.name},
        {"Submit6", sounds::submit_6.name},
        {"Submit7", sounds::submit_7.name},
        {"SoundClockWarning1", sounds::clock_warning_1.name},
        {"SoundClockWarning2", sounds::clock_warning_2.name},
        {"SoundClockWarning3", sounds::clock_countdown.name},
        {"SoundHowToPlayButton", sounds::how_to_play.name},
        {"SoundStingerVictory", sounds::stinger_victory.name},
        {"SoundStingerTimesUp", sounds::stinger_times_up.name},
        {"SoundResultsScreenMenuSounds", sounds::results.name},
        {"IntroAnim", sounds::intro.name},
        {"FireworksBkd", sounds::fireworks_volley.name},
        {"FireworksPop", sounds::fireworks_pop.name},
    };
    return kOwn;
}

// Only 1 picks the second list; 0 and every other number, negative ones too, fall through to the
// first. Each list goes in with the digest baked for that same text, so a text and its digest have
// to be changed as a pair.
TivProto::ProtoHardenedStringList LoadDictionary(int dictionary) {
    if (dictionary == 1) {
        return Tivra3PrimeCommon::LoadWordList("cubes_words_1", tivra::Bundles::Get(assets::texts::cubes_words_1),
                                               assets::digests::cubes_words_1, Tivra3PrimeCommon::WordSplit::Spaces);
    }
    return Tivra3PrimeCommon::LoadWordList("cubes_words_0", tivra::Bundles::Get(assets::texts::cubes_words_0),
                                           assets::digests::cubes_words_0, Tivra3PrimeCommon::WordSplit::Spaces);
}

// The entries follow the dictionary numbers that LoadDictionary takes: index 0 goes with
// cubes_words_0 and index 1 with cubes_words_1.
std::array<std::string, 2> DictionaryLegalese() {
    // The lists are baked from SCOWL, whose sizes 50 and 70 the two dictionaries take.
    return {"Word list: SCOWL size 50, by Kevin Atkinson and contributors",
            "Word list: SCOWL size 70, by Kevin Atkinson and contributors"};
}

// Built on the first call and shared by every later one. It is handed out const, while ColorConfig
// writes its own address into a scheme it adopts, so a config needs a mutable copy rather than
// this object.
const ColorScheme& ShippedColorScheme() {
    static const ColorScheme kScheme = [] {
        ColorScheme s;
        s.Background1 = tivra::Color::Hex(0x1b1240);
        s.Background2 = tivra::Color::Hex(0x2a1b63);
        // The alpha of 0.3 does not reach parts tinted through ColorSchemeObject, which takes only
        // red, green and blue and keeps each part's own alpha.
        s.Accent1 = tivra::Color(1, 1, 1, 0.3f);
        s.Accent2 = tivra::Color::Hex(0xf49ac1);
        s.Accent3 = tivra::Color::Hex(0x7cc8f2);
        s.Button1 = tivra::Color::Hex(0xffc53d);
        s.Button1Text = tivra::Color::Hex(0x3b2a0a);
        s.Button2 = tivra::Color::Hex(0x4b55d6);
        s.Button2Text = tivra::Color::White();
        s.MainText = tivra::Color::White();
        // The backdrop's gradient runs between these two colours. TopColor, scaled by 1.1, also
        // tints the letter specks.
        s.TopColor = tivra::Color::Hex(0x3a2a8c);
        s.BottomColor = tivra::Color::Hex(0x0d0a26);
        s.GlyphColor1 = tivra::Color::Hex(0x9b8cff);
        s.GlyphColor2 = tivra::Color::Hex(0xf49ac1);
        // Added on top of the gradient, most strongly at the bottom of the screen, and more as
        // excitement and flash rise.
        s.GlowColor = tivra::Color::Hex(0x5a3fd0);
        s.Gradient1_Top = tivra::Color::Hex(0x4a36b0);
        s.Gradient1_Bottom = tivra::Color::Hex(0x120c33);
        return s;
    }();
    return kScheme;
}

// One shared, read-only instance, filled on the first call. A field not set here keeps the default
// that GlobalConfig gives it.
const GlobalConfig& ShippedGlobalConfig() {
    static const GlobalConfig kConfig = [] {
        GlobalConfig c;
        // The stack lands in a little over a second, one cube after another.
        c.startGameCubeAnimationSpacingInSeconds = 0.04f;
        // With starts 0.04 seconds apart and moves of 0.35, a run of 20 cubes would take 19 * 0.04
        // + 0.35 = 1.11 seconds, so both values have to be weighed when either is tuned.
        c.startGameCubeMovementTime = 0.35f;
        c.endGameCubeAnimationSpacingInSeconds = 0.03f;
        c.cubeWidth = 0.5f;
        // A drag across the whole screen (about 3.6 world units at the stack) turns it about half a turn.
        c.CubeRotSpeed = 52;
        c.dragToTapTime = 0.25f;
        c.dragToTapDistance = 0.3f;
        c.destroyCubeTapDistance = 0.1f;
        c.normalColor = tivra::Color::Hex(0xf3e7cf);
        c.normalColorText = tivra::Color::Hex(0x2a2140);
        // Every kind's letters are dark on a light cube, so that they read in the word lists too.
        c.doubleLetter = tivra::Color::Hex(0x8fd3f5);
        c.doubleLetterText = tivra::Color::Hex(0x0f3b63);
        c.trippleLetter = tivra::Color::Hex(0xa997ff);
        c.trippleLetterText = tivra::Color::Hex(0x1d0f5c);
        c.doubleWord = tivra::Color::Hex(0xf6a3c7);
        c.doubleWordText = tivra::Color::Hex(0x5c1237);
        c.tripleWord = tivra::Color::Hex(0xf7a248);
        c.tripleWordText = tivra::Color::Hex(0x4a1c00);
        c.invalidColor = tivra::Color(0.5f, 0.5f, 0.5f, 1);
        c.cubeLastUseWarningColor = tivra::Color::Hex(0xe0313f);
        // Start and spacing belong together: eight places 56 apart run from -196 to -196 + 7 * 56
        // = 196, which centres the row on zero. Changing the spacing or the number of places calls
        // for a new start.
        c.tileStartPosition = {-196, 0, 0};
        c.tileSpacing = 56;
        c.hintWaitTime = 5;
        c.hintTime = 5;
        c.doubleClickDestroyCubePressTime = 0.3f;
        c.TimeWarnings = {60, 30, 10};
        // Eight select and seven submit keys, in rising order. Each has to exist in the OwnSounds
        // table under exactly this spelling.
        c.selectKeys = {"Select1", "Select2", "Select3", "Select4", "Select5", "Select6", "Select7", "Select8"};
        c.submitKeys = {"Submit1", "Submit2", "Submit3", "Submit4", "Submit5", "Submit6", "Submit7"};
        return c;
    }();
    return kConfig;
}

}  // namespace Tivra3PrimeLexitileCubes
