/*
 * Follows HTML text from the parser into runs, then into plain text and onto the screen. The
 * HtmlText tests call the parsing functions directly, with a table of exact results and with
 * random input. The HtmlTextField tests put fields on a test stage and compare measured widths,
 * heights and line counts, or count pixels by colour in a captured frame. Fields there start out
 * red at a given size, so whatever a tag or an applied format changes stands out against that
 * default.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/display/Fonts.h"
#include "platform/display/HtmlText.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform::display;
using zentrove::test::FramePixels;

namespace {

// Writes runs as one string so that a whole parse compares at once. An attribute is printed only
// when it is set, so an expected "[b]" also proves that no colour, size, weight or face leaked
// into that run. A slash after the bracket marks a run that ends its line.
std::string describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const auto& r : runs) {
        out += "[" + r.text;
        if (r.format.color) out += " c" + std::to_string(*r.format.color);
        if (r.format.size) out += " s" + std::to_string(static_cast<int>(*r.format.size));
        // Weight has three states: unset prints nothing, true prints " b" and an explicit false
        // prints " -b".
        if (r.format.bold) out += *r.format.bold ? " b" : " -b";
        if (r.format.font) out += " f" + *r.format.font;
        out += r.lineBreak ? "]/" : "]";
    }
    return out;
}

TEST(HtmlText, TheSubsetsTagsAndEntitiesMakeRuns) {
    struct Case {
        const char* html;
        const char* runs;
        const char* plain;
    };
    // Colours appear in decimal: #ff0000 is 16711680 and #00FF00 is 65280. A signed size counts
    // from the enclosing one, so "+4" inside size 20 gives 24.
    const Case cases[] = {
        {"plain", "[plain]", "plain"},
        {"<font color=\"#ff0000\" size=\"20\">a</font>b", "[a c16711680 s20][b]", "ab"},
        {"<font face='fzltdhk'>x</font>", "[x ffzltdhk]", "x"},
        {"<FONT COLOR=#00FF00>x</FONT>", "[x c65280]", "x"},
        {"<b>bold</b> not", "[bold b][ not]", "bold not"},
        {"<font color=\"#ff0000\">a<font size=\"30\">b</font>c</font>d",
         "[a c16711680][b c16711680 s30][c c16711680][d]", "abcd"},
        {"<font size=\"20\">a<font size=\"+4\">b</font></font>", "[a s20][b s24]", "ab"},
        {"a<br>b<br/>c<BR />d", "[a]/[b]/[c]/[d]", "a\nb\nc\nd"},
        {"a\nb\r\nc", "[a]/[b]/[c]", "a\nb\nc"},
        {"<p align=\"left\"><font face=\"F\">one</font></p><p>two</p>", "[one fF]/[two]", "one\ntwo"},
        {"&lt;b&gt; &amp; &quot;&apos; &#65;&#x42;", "[<b> & \"' AB]", "<b> & \"' AB"},
        // Unknown tags go, their content stays.
        {"<i>it</i><u>u</u><a href=\"x\">link</a>", "[itulink]", "itulink"},
        // Malformed markup is text or ignored, never a fault.
        {"a < b", "[a < b]", "a < b"},
        {"x <font color=", "[x <font color=]", "x <font color="},
        {"<font color=\"#zzzzzz\" size=\"big\" face=\"\">x</font>", "[x]", "x"},
        {"</b></font>x", "[x]", "x"},
        {"<>x<<b>y", "[<>x<][y b]", "<>x<y"},
        {"&bogus; &#; &#xZZ; &", "[&bogus; &#; &#xZZ; &]", "&bogus; &#; &#xZZ; &"},
        {"<b>unclosed", "[unclosed b]", "unclosed"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // Both checks read the same runs, so a line break flag has to come out as exactly one
        // newline in the plain text.
        auto runs = parseHtmlText(c.html);
        EXPECT_EQ(describe(runs), c.runs) << c.html;
        EXPECT_EQ(plainText(runs), c.plain) << c.html;
    }
}

TEST(HtmlText, EscapedTextComesBackAsItWasAndNoInputFaults) {
    // The fixed seed gives the same 2000 strings on each run, so a failure can be repeated.
    std::mt19937 rng(23);
    // The three escaped bytes are one UTF-8 character, but bytes are drawn singly, so broken
    // sequences occur too. The letters make real tag names likely. A carriage return is left out:
    // the table above shows \r\n read as a single break.
    const std::string alphabet =
        "ab <>&;#/=\"'\n\xE4\xBD\xA0"
        "fontbr";
    for (int i = 0; i < 2000; ++i) {
        std::string s;
        // Lengths run from 0 to 39, so the empty string is among the inputs.
        int n = static_cast<int>(rng() % 40);
        for (int k = 0; k < n; ++k) s.push_back(alphabet[rng() % alphabet.size()]);
        // Plain text through its HTML form is itself again...
        EXPECT_EQ(plainText(parseHtmlText(escapeHtmlText(s))), s);
        // ...and any text as HTML parses into no more text than it had.
        EXPECT_LE(plainText(parseHtmlText(s)).size(), s.size() + 1) << s;
    }
    // Deep nesting is bounded, not a fault.
    std::string deep;
    // This opens 10000 tags and closes none. Only the surviving text is checked, not the format it
    // ends up with.
    for (int i = 0; i < 5000; ++i) deep += "<font size=\"12\"><b>";
    deep += "x";
    EXPECT_EQ(plainText(parseHtmlText(deep)), "x");
}

class HtmlTextField : public test::UiTest {
protected:
    // Each field lands at the same spot (10,10), so several in one test overlap. That does not
    // matter for measurements, but the pixel tests must keep to one field at a time.
    TextFieldPtr field(const std::string& html, double size = 30) {
        auto tf = std::make_shared<TextField>();
        tf->setSize(size);
        tf->setTextColor(0xFF0000);
        tf->setWidth(600);
        tf->setHeight(200);
        tf->setX(10);
        tf->setY(10);
        tf->setHtmlText(html);
        screen().stage().addChild(tf);
        return tf;
    }
    // Pixels carry red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The gap between 60
    // and 150 leaves blended glyph edges uncounted. Each predicate looks at two channels only,
    // which is enough to tell apart the pure red, green and blue used here.
    static bool isRed(uint32_t p) { return ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 60; }
    static bool isGreen(uint32_t p) { return ((p >> 8) & 0xFF) > 150 && ((p >> 16) & 0xFF) < 60; }
    static bool isBlue(uint32_t p) { return (p & 0xFF) > 150 && ((p >> 8) & 0xFF) < 60; }
};

TEST_F(HtmlTextField, FontColourShowsInThePixelsAndUntaggedTextTakesTheDefault) {
    auto tf = field("HHHH<font color=\"#00ff00\">HHHH</font>");
    EXPECT_EQ(tf->text(), "HHHHHHHH");
    FramePixels f(screen());
    // Eight equal letters put the colour change at half the width. The 4 pixel margins keep both
    // areas off it: with half = 80 they cover x 12 to 88 and 96 to 172.
    int half = static_cast<int>(tf->textWidth() / 2);
    // Left half in the field's own colour, right half in the tag's.
    EXPECT_GT(f.count(12, 10, half - 4, 60, isRed), 50);
    EXPECT_EQ(f.count(12, 10, half - 4, 60, isGreen), 0);
    EXPECT_GT(f.count(12 + half + 4, 10, half - 4, 60, isGreen), 50);
    EXPECT_EQ(f.count(12 + half + 4, 10, half - 4, 60, isRed), 0);
}

TEST_F(HtmlTextField, BoldIsWiderSizeIsTallerAndBreaksMakeLines) {
    auto plain = field("Hello there");
    auto bold = field("<b>Hello there</b>");
    EXPECT_GT(bold->textWidth(), plain->textWidth());
    auto big = field("<font size=\"60\">Hello there</font>");
    EXPECT_GT(big->textHeight(), plain->textHeight() * 1.5);
    auto lines = field("one<br>two\nthree");
    EXPECT_EQ(lines->numLines(), 3);
    EXPECT_EQ(lines->text(), "one\ntwo\nthree");
    EXPECT_GT(lines->textHeight(), plain->textHeight() * 2.5);
    // The default format sets what no tag does, also when it changes afterwards.
    plain->setDefaultTextFormat({std::nullopt, 60.0, std::nullopt, std::nullopt});
    // The untagged field now takes 60 from its default and must match the field whose tag says 60.
    EXPECT_NEAR(plain->textHeight(), big->textHeight(), 1);
}

TEST_F(HtmlTextField, WrappedRunsBreakAtSpacesAndBetweenWideCharacters) {
    auto words = field("<b>one</b> two <font size=\"40\">three</font> four five six", 20);
    words->setWordWrap(true);
    words->setWidth(120);
    EXPECT_GT(words->numLines(), 2);
    EXPECT_LE(words->textWidth(), 120 - 2 * TextField::GUTTER);
    // Wrapping changes the layout only; no newline enters the text.
    EXPECT_EQ(words->text(), "one two three four five six");
    // Ten characters without a space, at roughly 20 pixels each, need about 200 pixels against 80,
    // so three lines are reached only by breaking between characters.
    auto wide = field("<font color=\"#00ff00\">一二三四五六七八九十</font>", 20);
    wide->setWordWrap(true);
    wide->setWidth(80);
    EXPECT_GE(wide->numLines(), 3);
    EXPECT_LE(wide->textWidth(), 80 - 2 * TextField::GUTTER);
}

TEST_F(HtmlTextField, AppliedFormatLiesOverTheTagsUntilTheTextIsSetAgain) {
    auto tf = field("<font color=\"#00ff00\">HHHH</font>");
    // Only the colour, the third member, is given here.
    tf->setTextFormat({std::nullopt, std::nullopt, 0x0000FFu, std::nullopt});
    FramePixels applied(screen());
    EXPECT_GT(applied.count(10, 10, 200, 60, isBlue), 50);
    EXPECT_EQ(applied.count(10, 10, 200, 60, isGreen), 0);
    // The default format did not change, and new text drops the applied one.
    EXPECT_EQ(tf->defaultTextFormat().color, 0xFF0000u);
    // The string is the same as before on purpose: setting it must drop the applied blue even when
    // the text does not change.
    tf->setHtmlText("<font color=\"#00ff00\">HHHH</font>");
    FramePixels fresh(screen());
    EXPECT_GT(fresh.count(10, 10, 200, 60, isGreen), 50);
    // Plain text as HTML reads back escaped.
    tf->setText("a<b");
    EXPECT_EQ(tf->htmlText(), "a&lt;b");
}

TEST_F(HtmlTextField, FacesDrawFromEmbeddedFontsOnlyWithEmbeddedGlyphs) {
    const std::string mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    if (!std::filesystem::exists(mono)) GTEST_SKIP() << "no second font file here";
    Fonts::registerFont("testmono", mono);
    auto device = field("iiiiiiii");
    auto embedded = field("<font face=\"testmono\">iiiiiiii</font>");
    // A monospaced i is far wider than a proportional one.
    EXPECT_GT(embedded->textWidth(), device->textWidth() * 1.3);
    embedded->setEmbedFonts(false);
    EXPECT_NEAR(embedded->textWidth(), device->textWidth(), 1);
    // Registration is shared by the whole process, so it is undone for later tests. EXPECT
    // failures do not return early, so this line is still reached after one.
    Fonts::reset();
}

}  // namespace
