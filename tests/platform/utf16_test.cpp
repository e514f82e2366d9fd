#include "platform/utf16.h"

#include <gtest/gtest.h>

using velmora::platform::utf16FromBytes;
using velmora::platform::utf16ToUtf8;
using velmora::platform::utf8ToUtf16;

TEST(Utf16, WellFormedTextConvertsBothWays) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"plain/path.mp4", u"plain/path.mp4"},
        {"Vid\xC3\xA9os", u"Vid\u00E9os"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x8E\xAC", u"\U0001F3AC"},  // outside the BMP: a surrogate pair
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf16, AnyByteStringComesBackUnchanged) {
    const std::string names[] = {
        "caf\xE9.mp4",         // Latin-1 file name
        "\xFF\xFE",            // bytes that never start a sequence
        "cut\xE2\x82",         // a sequence cut short at the end
        "\xC0\xAF",            // an overlong '/'
        "\xED\xA0\x80",        // an encoded surrogate
        "\xF4\x90\x80\x80",    // above U+10FFFF
        "ok\xC3\xA9\x80tail",  // a stray continuation byte after a good sequence
    };
    for (const std::string& name : names) {
        const std::u16string units = utf8ToUtf16(name);
        EXPECT_EQ(utf16ToUtf8(units), name);
    }
    EXPECT_EQ(utf8ToUtf16("caf\xE9"), u"caf\xDCE9");
}

TEST(Utf16, UnpairedSurrogatesFromElsewhereBecomeReplacementCharacters) {
    EXPECT_EQ(utf16ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b'}),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xDC10)}), "\xEF\xBF\xBD");
}

TEST(Utf16, BytesPairUpInTheGivenOrder) {
    using namespace std::string_view_literals;
    const std::string_view bytes = "a\0\0\0\x01\xD8z"sv;
    EXPECT_EQ(utf16FromBytes(bytes, true), (std::u16string{u'a', u'\0', char16_t(0xD801)}));
    EXPECT_EQ(utf16FromBytes(bytes, false),
              (std::u16string{char16_t(0x6100), u'\0', char16_t(0x01D8)}));
    EXPECT_EQ(utf16FromBytes("z", true), u"");
}
