/*
 * Checks the conversions between CP437 bytes, Unicode code points and UTF-8 text in both
 * directions. Single characters come first, then whole strings, where a character without a CP437
 * byte turns into '?'. The last test pairs that '?' with the character it replaced, so its results
 * are measured against the output of utf8_to_cp437.
 */
#include <gtest/gtest.h>

#include <string>

#include "dos/cp437.h"

using namespace koz::dos;

TEST(Cp437, every_byte_has_a_glyph_that_maps_back_to_it)
{
    // The loop starts at 1 because byte 0 shows as a space, and a space can map back to one byte
    // only, 0x20.
    for (int b = 1; b < 256; ++b) {
        char32_t glyph = cp437_to_unicode(static_cast<unsigned char>(b));
        EXPECT_EQ(unicode_to_cp437(glyph), b) << "byte " << b;
    }
    EXPECT_EQ(cp437_to_unicode(0x00), U' ');
}

TEST(Cp437, glyphs_follow_the_ibm_and_unicode_tables)
{
    struct Case { unsigned char byte; char32_t glyph; };
    const Case cases[] = {
        {0x01, 0x263A}, {0x1B, 0x2190}, {0x7F, 0x2302}, {0x41, U'A'}, {0x82, 0x00E9}, {0xB3, 0x2502},
        {0xC4, 0x2500}, {0xE1, 0x00DF}, {0xF8, 0x00B0}, {0xFA, 0x00B7}, {0xFB, 0x221A}, {0xFE, 0x25A0},
        {0xFF, 0x00A0},
    };
    for (const Case& c : cases) EXPECT_EQ(cp437_to_unicode(c.byte), c.glyph) << int(c.byte);
    EXPECT_EQ(unicode_to_cp437(0x20AC), -1);  // the euro sign is not in the code page
    EXPECT_EQ(unicode_to_cp437(0x01), 0x01);  // control characters stay themselves
}

TEST(Cp437, host_names_become_cp437_with_question_marks_for_the_rest)
{
    struct Case { std::string utf8; std::string cp437; };
    const Case cases[] = {
        {"README.TXT", "README.TXT"},
        {"caf\xC3\xA9.txt", "caf\x82.txt"},
        {"\xE2\x82\xAC" "uro", "?uro"},                 // euro sign
        {"\xE6\x97\xA5\xE6\x9C\xAC.txt", "??.txt"},     // two CJK characters
        {"bad\xFF.txt", "bad?.txt"},                    // not UTF-8 at all
        {"\xC0\xAF", "??"},                             // an overlong '/' is no '/'
        {"\xED\xA0\x80", "???"},                        // a surrogate
        {"\xE2\x82", "??"},                             // cut short
        {"new\nline\x7F", "new\nline\x7F"},
        {"\xF0\x9F\x98\x80!", "?!"},                    // four-byte sequence
    };
    for (const Case& c : cases) EXPECT_EQ(utf8_to_cp437(c.utf8), c.cp437) << c.utf8;
}

TEST(Cp437, names_go_back_to_utf8_keeping_controls_while_glyphs_never_do)
{
    EXPECT_EQ(cp437_to_utf8("caf\x82\n"), "caf\xC3\xA9\n");
    EXPECT_EQ(cp437_to_utf8_glyphs("\x1B[\x07"), "\xE2\x86\x90[\xE2\x80\xA2");
    std::string all;
    for (int b = 0; b < 256; ++b) all += char(b);
    std::string glyphs = cp437_to_utf8_glyphs(all);
    for (unsigned char c : glyphs) EXPECT_TRUE(c >= 0x20 && c != 0x7F) << int(c);
    // Byte 0 is left out by substr(1); the other 255 must survive the round trip, controls
    // included.
    EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(all.substr(1))), all.substr(1));
}

TEST(Cp437, each_stand_in_of_a_rendering_knows_the_character_it_stands_for)
{
    struct Case {
        std::string utf8;
        std::u32string glyphs;  // beside each byte of utf8_to_cp437
    };
    const Case cases[] = {
        {"README.TXT", U""},
        {"caf\xC3\xA9.txt", U""},  // é is in CP437: no stand-in
        {"\xD0\x96\xC5\x82.txt", std::u32string(U"Жł\0\0\0\0", 6)},
        {"a\xE6\x97\xA5" "b", std::u32string(U"\0日\0", 3)},
        {"\xFF\xE2\x82\xAC", std::u32string(U"\0€", 2)},   // a byte that is no UTF-8 stays '?'
        {"\xFF?", U""},                                     // nothing missing: a real '?' and a bad byte
        {"x\xF0\x9F\x98\x80", std::u32string(U"\0\U0001F600", 2)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stand_in_glyphs(c.utf8), c.glyphs) << c.utf8;
        if (!c.glyphs.empty()) {
            EXPECT_EQ(c.glyphs.size(), utf8_to_cp437(c.utf8).size()) << c.utf8;
        }
    }
    EXPECT_EQ(utf32_to_utf8(U"Żółw 日本"), "\xC5\xBB\xC3\xB3\xC5\x82w \xE6\x97\xA5\xE6\x9C\xAC");
}
