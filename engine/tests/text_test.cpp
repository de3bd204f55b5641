#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/text/font.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"

namespace tivra {
namespace {

TEST(RichText, TagsStyleTheTextAndUnknownOnesStayAsWritten) {
    auto chars = ParseRichText("a<b>b<i>c</b>d</i><size=200%>e</size><color=#ff000080>f</color><br>g", 10);
    std::string plain;
    for (auto& c : chars)
        plain += char(c.c);
    EXPECT_EQ(plain, "abcdef\ng");
    EXPECT_FALSE(chars[0].style.bold);
    EXPECT_TRUE(chars[1].style.bold);
    EXPECT_TRUE(chars[2].style.bold && chars[2].style.italic);
    // Closing <b> while <i> is open ends only the bold.
    EXPECT_TRUE(!chars[3].style.bold && chars[3].style.italic);
    EXPECT_FLOAT_EQ(chars[4].style.size, 20);
    EXPECT_TRUE(chars[5].style.hasColor);
    EXPECT_FLOAT_EQ(chars[5].style.color.r, 1);
    EXPECT_NEAR(chars[5].style.color.a, 128 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(chars[7].style.size, 10);

    struct Case {
        const char* text;
        const char* plain;
    };
    const Case cases[] = {
        {"<unknown>x", "<unknown>x"},
        {"<size=abc>x</size>", "<size=abc>x"},
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
        {"<voffset=0.5em>up</voffset> <cspace=2>w</cspace> <mspace=12>0</mspace>", "up w 0"},
        {"<alpha=#40>faint</alpha> <s>gone</s>", "faint gone"},
        {"caf\xc3\xa9 <b>1,240</b>", "caf\xc3\xa9 1,240"},
        {"<b>open", "open"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripTags(c.text), c.plain) << c.text;
    auto spaced = ParseRichText("<voffset=0.5em><cspace=2><mspace=12>x", 20);
    EXPECT_FLOAT_EQ(spaced[0].style.voffset, 10);
    EXPECT_FLOAT_EQ(spaced[0].style.cspace, 2);
    EXPECT_FLOAT_EQ(spaced[0].style.mspace, 12);
}

// Texts written for other tools spell their tags in capitals; a value keeps its case.
TEST(RichText, TagNamesAreReadInAnyCase) {
    auto chars = ParseRichText("<B>a</b><Color=#00FF00>b</COLOR><I>c</I><BR>d<SIZE=50%>e", 10);
    std::string plain;
    for (auto& c : chars)
        plain += char(c.c);
    ASSERT_EQ(plain, "abc\nde");
    EXPECT_TRUE(chars[0].style.bold);
    EXPECT_TRUE(chars[1].style.hasColor && !chars[1].style.bold);
    EXPECT_FLOAT_EQ(chars[1].style.color.g, 1);
    EXPECT_TRUE(chars[2].style.italic && !chars[2].style.hasColor);
    EXPECT_FALSE(chars[4].style.italic);
    EXPECT_FLOAT_EQ(chars[5].style.size, 5);
    EXPECT_EQ(StripTags("<Unknown>x</B>"), "<Unknown>x");
}

// A link names the characters it holds; the player reads only the text.
TEST(RichText, ALinkTagNamesTheCharactersInside) {
    auto chars = ParseRichText("see <color=#00ff00><link=\"HELP\"><b>Help</b></link></color>!", 10);
    std::string plain, linked;
    for (auto& c : chars) {
        plain += char(c.c);
        if (c.style.link == "HELP")
            linked += char(c.c);
    }
    EXPECT_EQ(plain, "see Help!");
    EXPECT_EQ(linked, "Help");
    EXPECT_TRUE(chars[4].style.bold && chars[4].style.hasColor);
    EXPECT_EQ(StripTags("<link=a>x</link><link>y"), "x<link>y");
}

// A superscript sits raised at a smaller size, nested inside other sizes, and the text after it is back on the line.
TEST(RichText, ASuperscriptIsRaisedAndSmaller) {
    auto chars = ParseRichText("1<sup>st</sup> <size=20>2<SUP>nd</sup></size>x", 10);
    ASSERT_EQ(chars.size(), 8u);
    EXPECT_FLOAT_EQ(chars[1].style.size, 6);
    EXPECT_FLOAT_EQ(chars[1].style.voffset, 4);
    EXPECT_FLOAT_EQ(chars[3].style.size, 10);
    EXPECT_FLOAT_EQ(chars[3].style.voffset, 0);
    EXPECT_FLOAT_EQ(chars[5].style.size, 12);
    EXPECT_FLOAT_EQ(chars[5].style.voffset, 8);
    EXPECT_FLOAT_EQ(chars[7].style.size, 10);
    EXPECT_FLOAT_EQ(chars[7].style.voffset, 0);
    EXPECT_EQ(StripTags("1<sup>st</sup>"), "1st");
    EXPECT_EQ(StripTags("12<size=-10><sup>th</sup></size>"), "12th");
}

// Values that give no usable length: an empty size once read past its end, and "inf", "nan" or a spacing of 1e34
// laid glyphs out at infinity. Each such tag is shown as written and the text keeps its size.
TEST(RichText, AnEmptyOrEndlessValueIsNoTag) {
    for (const char* tag : {"<size=>", "<size=inf>", "<size=nan>", "<size=+inf>", "<size=1e39>", "<voffset=inf>",
                            "<cspace=nan>", "<mspace=-inf>", "<mspace=7e34>", "<cspace=20000>", "<size=+10001>"}) {
        std::string text = std::string(tag) + "x";
        auto chars = ParseRichText(text, 10);
        ASSERT_FALSE(chars.empty()) << tag;
        EXPECT_EQ(StripTags(text), text) << tag;
        for (const RichChar& c : chars) {
            EXPECT_FLOAT_EQ(c.style.size, 10) << tag;
            EXPECT_TRUE(std::isfinite(c.style.voffset) && std::isfinite(c.style.cspace) &&
                        std::isfinite(c.style.mspace))
                << tag;
        }
    }
    // A relative size that overflows once it is multiplied out.
    auto big = ParseRichText("<size=1e38em>x", 10);
    EXPECT_EQ(big.size(), 14u);
    EXPECT_FLOAT_EQ(big.back().style.size, 10);
}

TEST(TextLayout, MeasuresWrapsAndAlignsWithoutADisplay) {
    LogCapture log;
    TextStyle style;
    style.size = 20;
    Vec2 one = MeasureText("Hello", style);
    Vec2 two = MeasureText("Hello Hello", style);
    ASSERT_GT(one.x, 20) << "the Inter font is missing";
    EXPECT_GT(two.x, one.x * 2);
    EXPECT_NEAR(MeasureText("<size=40>Hello</size>", style).x, one.x * 2, 0.5f);
    EXPECT_GT(MeasureText("<b>Hello</b>", style).x, one.x);
    // mspace gives every character the same advance.
    EXPECT_NEAR(MeasureText("<mspace=15>1111</mspace>", style).x, 60, 0.01f);

    // Wrapped at a width that holds one word, it takes two lines of the same width.
    TextLayout wrapped = LayoutText("Hello Hello", style, {0, 0, one.x + 5, 200});
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_NEAR(wrapped.lines[0].width, one.x, 0.01f);
    EXPECT_NEAR(wrapped.lines[1].width, one.x, 0.01f);
    EXPECT_GT(wrapped.lines[0].baseline, wrapped.lines[1].baseline);
    // A word longer than the line breaks inside.
    EXPECT_GT(LayoutText("Hellohellohello", style, {0, 0, one.x, 200}).lines.size(), 1u);

    style.align = TextAlign::Right;
    TextLayout right = LayoutText("Hello", style, {100, 0, 300, 50});
    EXPECT_NEAR(right.bounds.XMax(), 400, 0.01f);
    style.align = TextAlign::Center;
    style.valign = TextVAlign::Middle;
    TextLayout centred = LayoutText("HH", style, {0, 0, 300, 50});
    EXPECT_NEAR(centred.bounds.Center().x, 150, 0.01f);
    // Capitals sit in the middle: as far above the baseline's centre line as below it.
    float caps = centred.lines[0].capHeight;
    EXPECT_NEAR(centred.lines[0].baseline + caps / 2, 25, 0.01f);

    // Auto-size shrinks until it fits, never below the minimum.
    style.autoSize = true;
    style.minSize = 8;
    style.size = 60;
    TextLayout fitted = LayoutText("Quite a long caption", style, {0, 0, 150, 40});
    EXPECT_LT(fitted.size, 60);
    EXPECT_LE(fitted.extent.x, 150.01f);
    EXPECT_GE(fitted.size, 8);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(TextLayout, AMissingFamilyIsOneLogLineNotACrash) {
    LogCapture log;
    TextStyle style;
    style.family = "No Such Family";
    TextLayout layout = LayoutText("abc", style, {0, 0, 100, 100});
    EXPECT_TRUE(layout.glyphs.empty());
    LayoutText("abc", style, {0, 0, 100, 100});
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("No Such Family"));
}

TEST(Fonts, AFontFromBytesServesItsFamily) {
    std::ifstream file("/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf", std::ios::binary);
    ASSERT_TRUE(file) << "fonts-league-spartan is not installed";
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto font = Font::FromBytes(std::move(bytes), "bundled spartan");
    ASSERT_TRUE(font);
    Fonts::Register("Bundled", FontWeight::Bold, false, font);
    TextStyle style;
    style.family = "Bundled";
    style.weight = FontWeight::Bold;
    EXPECT_GT(MeasureText("Hello", style).x, 10);
    EXPECT_TRUE(font->Pages().empty()) << "measuring needs no glyph atlas";
    EXPECT_FALSE(font->Rendered(' ').drawable);
    EXPECT_TRUE(font->Pages().empty()) << "a space has no cell";
    const Font::Glyph& h = font->Rendered('H');
    EXPECT_TRUE(h.drawable);
    ASSERT_EQ(font->Pages().size(), 1u);
    EXPECT_EQ(h.page, font->Pages().front().get());
    LogCapture log;
    EXPECT_EQ(Font::FromBytes({1, 2, 3}, "junk"), nullptr);
    EXPECT_TRUE(log.Contains("junk"));
    Fonts::Clear();
}

}  // namespace
}  // namespace tivra
