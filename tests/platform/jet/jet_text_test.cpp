// The stored form of texts where it can go wrong: broken input, and stored bytes from elsewhere.
#include "platform/jet/jet_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace fz::jet {
namespace {

TEST(EncodeText, RefusesBrokenUtf8) {
    for (const std::string bad :
         {"caf\xE9", "\xC3", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xFF"}) {
        EXPECT_THROW(encodeText(bad), std::invalid_argument) << testing::PrintToString(bad);
    }
}

TEST(EncodeText, LatinTextTakesOneBytePerCharacter) {
    EXPECT_EQ(encodeText(std::string(4078, 'x')).size(), 4080u);
    EXPECT_EQ(encodeText("élan").size(), 6u);
    EXPECT_EQ(encodeText("语言").size(), 4u);
}

TEST(DecodeText, ReadsBothFormsAndReplacesAnUnpairedSurrogate) {
    const uint8_t raw[] = {'a', 0, 0x3D, 0xD8, 'b', 0};
    EXPECT_EQ(decodeText(raw, sizeof raw),
              "a\xEF\xBF\xBD"
              "b");
    const uint8_t compressed[] = {0xFF, 0xFE, 'e', 0, 0xAC, 0x20, 0, 's'};
    EXPECT_EQ(decodeText(compressed, sizeof compressed), "e€s");
}

}  // namespace
}  // namespace fz::jet
