/*
 * Checks how marked-up text is split into runs of one style, and how a label uses them. The tables
 * pair a text with the runs ParseRichText must return, covering closed, unclosed and unrecognised
 * tags in turn. The last test goes through Text, which fills in sizes the parser left open.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"

namespace tf {
namespace {

using Runs = std::vector<TextRun>;

// An empty size means that no size tag applies, which is different from any given number.
TextRun Plain(const char* text) { return {text, false, std::nullopt}; }
TextRun Bold(const char* text) { return {text, true, std::nullopt}; }
TextRun Sized(const char* text, float size, bool bold = false) { return {text, bold, size}; }

struct RichCase {
    const char* label;
    const char* text;
    Runs expected;
};

TEST(RichTextTest, SplitsTextIntoStyledRuns) {
    // Bold and size are tracked apart, so crossed tags work: closing bold leaves the size on.
    // Closing an inner size brings back the outer one. Neighbouring pieces of the same style come
    // back as one run, so bold inside bold gives a single "abc", and a pair with nothing in it
    // gives no run.
    const RichCase cases[] = {
        {"empty", "", {}},
        {"plain", "Level 3", {Plain("Level 3")}},
        {"bold value", "Shown for <b>2.5</b> s", {Plain("Shown for "), Bold("2.5"), Plain(" s")}},
        {"closed size", "12<size=14> sec.</size>", {Plain("12"), Sized(" sec.", 14)}},
        {"nested", "<b>a<size=10>b</size>c</b>", {Bold("a"), Sized("b", 10, true), Bold("c")}},
        {"nested sizes", "<size=10>a<size=20>b</size>c</size>", {Sized("a", 10), Sized("b", 20), Sized("c", 10)}},
        {"crossed tags", "<b>a<size=10>b</b>c</size>", {Bold("a"), Sized("b", 10, true), Sized("c", 10)}},
        {"bold inside bold", "<b>a<b>b</b>c</b>", {Bold("abc")}},
        {"tags in any case", "<B>x</B><SIZE=9>y</Size>", {Bold("x"), Sized("y", 9)}},
        {"decimal and px sizes", "<size=12.5>a</size><size=8px>b</size>", {Sized("a", 12.5f), Sized("b", 8)}},
        {"empty tag pair", "<b></b>x", {Plain("x")}},
    };
    for (const RichCase& c : cases) EXPECT_EQ(ParseRichText(c.text), c.expected) << c.label;
}

TEST(RichTextTest, ATagLeftOpenRunsToTheEnd) {
    // In the last row one bold is still open after the first closing tag, so the c stays bold.
    const RichCase cases[] = {
        {"title with the name on a smaller line", "Cards\n<size=24>Animals", {Plain("Cards\n"), Sized("Animals", 24)}},
        {"unit after a value", "12<size=14> sec.", {Plain("12"), Sized(" sec.", 14)}},
        {"unclosed bold", "<b>bold", {Bold("bold")}},
        {"one closed of two opened", "<b>a<b>b</b>c", {Bold("abc")}},
    };
    for (const RichCase& c : cases) EXPECT_EQ(ParseRichText(c.text), c.expected) << c.label;
}

TEST(RichTextTest, ShowsUnknownMalformedAndUnpairedTagsAsWritten) {
    // A size tag with a bad value opens nothing, so its closing tag has no partner and is shown as
    // well. Such tags join the text around them in one run.
    const RichCase cases[] = {
        {"closing with no opening", "a</b>b</size>", {Plain("a</b>b</size>")}},
        {"unknown tag", "<i>x</i> <color=red>y</color>", {Plain("<i>x</i> <color=red>y</color>")}},
        {"size that is not a number", "<size=abc>x</size>", {Plain("<size=abc>x</size>")}},
        {"size with no value", "<size=>x</size>", {Plain("<size=>x</size>")}},
        {"negative size", "<size=-3>x</size>", {Plain("<size=-3>x</size>")}},
        {"two decimal points", "<size=1.2.3>x</size>", {Plain("<size=1.2.3>x</size>")}},
        {"lone angle brackets", "a < b > c <", {Plain("a < b > c <")}},
        {"bracket before a tag", "<<b>x</b>", {Plain("<"), Bold("x")}},
        {"closing more than was opened", "<b>a</b></b>", {Bold("a"), Plain("</b>")}},
    };
    for (const RichCase& c : cases) EXPECT_EQ(ParseRichText(c.text), c.expected) << c.label;
}

TEST(RichTextTest, LabelFillsInItsOwnSizeAndDropsTagsFromThePlainText) {
    Text label;
    label.fontSize = 30.0f;
    label.text = "Player 1 <b>wins</b>\n<size=24>Animals</size>";
    // The line break is a run of its own because it lies between the end of bold and the start of
    // the new size.
    EXPECT_EQ(label.Runs(), (Runs{Sized("Player 1 ", 30), Sized("wins", 30, true), Sized("\n", 30), Sized("Animals", 24)}));
    EXPECT_EQ(label.PlainText(), "Player 1 wins\nAnimals");
    label.richText = false;
    // With rich text off nothing is parsed, and the tags stay in one run at the label's size.
    EXPECT_EQ(label.Runs(), (Runs{Sized("Player 1 <b>wins</b>\n<size=24>Animals</size>", 30)}));
}

}  // namespace
}  // namespace tf
