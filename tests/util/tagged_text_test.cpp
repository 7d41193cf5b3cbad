/*
 * Checks how a value is cut out of a tagged text and how line breaks are trimmed from a text.
 * GetTaggedText looks for a key, takes what follows up to an end mark, and falls back to a
 * default. TrimLineBreaks is tested alone, and the tagged case with line breaks around 12 gives
 * the result its rules would give.
 */
#include "util/tagged_text.h"

#include <gtest/gtest.h>

namespace fz {
namespace {

struct TagCase {
    const char* text;
    const char* key;
    const char* endMark;
    // Matters when no end mark follows the key: true takes the rest of the text, false gives the
    // default.
    bool toEnd;
    const char* defaultText;
    const char* expected;
};

class TaggedText : public testing::TestWithParam<TagCase> {};

TEST_P(TaggedText, TakesTheValueAfterTheFirstKey) {
    const TagCase& c = GetParam();
    EXPECT_EQ(GetTaggedText(c.text, c.key, c.endMark, c.toEnd, c.defaultText), c.expected);
}

// An empty value counts as missing: "tt=," gives "dflt".
INSTANTIATE_TEST_SUITE_P(
    Tags, TaggedText,
    testing::Values(TagCase{"tt=45,x", "tt=", ",", true, "", "45"},
                    TagCase{"tt=45", "tt=", ",", true, "", "45"},
                    TagCase{"nothing", "tt=", ",", true, "", ""}, TagCase{"tt=45", "tt=", ",", false, "", ""},
                    TagCase{"tt=45", "tt=", ",", false, "dflt", "dflt"},
                    TagCase{"nothing", "tt=", ",", true, "dflt", "dflt"},
                    TagCase{"tt=1,tt=2,", "tt=", ",", true, "", "1"},
                    TagCase{"a,tt=7,", "tt=", ",", true, "", "7"},  // the end mark counts after the key
                    TagCase{"TT=7,", "tt=", ",", true, "", ""},     // case-sensitive
                    TagCase{"tt=\r\n 12 \r\n,", "tt=", ",", true, "", "12 "},
                    TagCase{"tt=,", "tt=", ",", true, "dflt", "dflt"},
                    TagCase{"tt=45;x", "tt=", ";", true, "", "45"},
                    TagCase{"tt=45,x", "tt=", "", true, "", "45,x"},  // an empty end mark never matches
                    TagCase{"tt=45,x", "tt=", "", false, "", ""}));

struct TrimCase {
    const char* text;
    const char* expected;
};

class LineBreaks : public testing::TestWithParam<TrimCase> {};

TEST_P(LineBreaks, AreTrimmedAtBothEnds) {
    EXPECT_EQ(TrimLineBreaks(GetParam().text), GetParam().expected);
}

// The two ends differ: spaces and line breaks go from the start, but only line breaks from the
// end. "x \n \r" loses its last \r and then stops at the space, which protects the \n before it.
INSTANTIATE_TEST_SUITE_P(Texts, LineBreaks,
                         testing::Values(TrimCase{"\r\n  Texte \r\n", "Texte "}, TrimCase{"", ""},
                                         TrimCase{"  ", ""}, TrimCase{"\r\n\r\n", ""},
                                         TrimCase{" a b ", "a b"}, TrimCase{"\n \r x", "x"},
                                         TrimCase{"x \n \r", "x \n "}, TrimCase{"\tx\t", "\tx\t"}));

}  // namespace
}  // namespace fz
