// The key decoder: bytes as terminals send them -> BIOS key codes and mouse events.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "ui/key_decoder.h"
#include "ui/keys.h"

namespace koz::ui {
namespace {

// Turns an event into a short text, so that whole event sequences can be compared as strings and a
// failure prints both sides legibly. Coordinates come out row first, then column, both 0-based.
// Kinds without a case of their own, pastes among them, become "?", which is why the paste tests
// use paste_of instead.
std::string describe(const Event& e)
{
    char text[48];
    switch (e.kind) {
    case Event::Kind::key: std::snprintf(text, sizeof text, "K%04X", e.code); break;
    case Event::Kind::mouse: std::snprintf(text, sizeof text, "M%04X@%d,%d", e.code, e.row, e.col); break;
    case Event::Kind::mouse_move: std::snprintf(text, sizeof text, "move@%d,%d", e.row, e.col); break;
    default: std::snprintf(text, sizeof text, "?"); break;
    }
    return text;
}

// Everything the bytes decode to, arriving at once, with every wait over.
std::string decode_all(KeyDecoder& d, const std::string& bytes)
{
    // The bytes arrive at time 0 and are polled at 1000, far beyond the default escape wait, so an
    // unfinished key sequence is settled on the first poll. A decoder passed in twice sees its
    // clock start again at 0.
    d.feed(bytes, 0);
    std::string out;
    // A none event ends the loop, so dropped bytes add nothing to the text, and input that is
    // dropped entirely gives an empty string.
    for (Event e = d.next(1000); e.kind != Event::Kind::none; e = d.next(1000)) {
        if (!out.empty()) out += ' ';
        out += describe(e);
    }
    return out;
}

// Uses a fresh decoder each time, so nothing left pending by one table entry can change the next.
std::string decode_all(const std::string& bytes)
{
    KeyDecoder d;
    return decode_all(d, bytes);
}

// Builds the expected text through describe as well, so expectations keep matching if the format
// changes.
std::string k(uint16_t code)
{
    return describe({Event::Kind::key, code, 0, 0});
}

// The bytes are a C string, so a table entry cannot hold a NUL; that byte needs a std::string with
// an explicit length.
struct Case {
    const char* bytes;
    uint16_t code;
};

TEST(KeyDecoder, typed_characters_arrive_as_cp437_bytes_with_their_scan_codes)
{
    // The high byte is the scan code and the low byte the CP437 character: "a" is scan code 1E
    // with character 61. Characters that the PC keyboard has no key for, such as é, carry scan
    // code 0, which gives 0x0082.
    const Case cases[] = {
        {"a", 0x1E61},       {"A", 0x1E41},         {"1", 0x0231},         {"+", key::keypad_plus},
        {"-", key::keypad_minus}, {" ", key::space}, {"~", 0x297E},         {"\xC3\xA9", 0x0082},  // é
        {"\xC3\xBC", 0x0081},  // ü
        {"\xE2\x94\x80", 0x00C4},  // box drawing ─
        {"\xC2\xA0", 0x00FF},      // no-break space
    };
    for (const Case& c : cases) EXPECT_EQ(decode_all(c.bytes), k(c.code)) << c.bytes;
}

TEST(KeyDecoder, characters_cp437_lacks_and_broken_utf8_are_dropped_without_eating_neighbours)
{
    // The literals in this test are split where a letter such as a or b follows a hex escape,
    // because the compiler would otherwise read it as another hex digit.
    EXPECT_EQ(decode_all("\xE2\x82\xAC"), "");                          // €
    EXPECT_EQ(decode_all("\xE4\xB8\xAD" "b"), k(0x3062));               // a CJK character, then b
    EXPECT_EQ(decode_all("\xFF" "a"), k(0x1E61));                       // impossible byte
    // The lead byte C3 promises one more byte. "(" cannot be that byte, so only the lead is
    // dropped and "(" is decoded afresh as 0x0A28.
    EXPECT_EQ(decode_all("\xC3" "("), k(0x0A28));                       // lead byte without its follower
    // C0 AF would decode to 2F, a slash, if overlong forms were accepted. Both bytes have to
    // vanish, leaving only the x.
    EXPECT_EQ(decode_all("\xC0\xAF" "x"), k(0x2D78));                   // overlong '/'
    EXPECT_EQ(decode_all("\xED\xA0\x80" "x"), k(0x2D78));               // a surrogate
}

TEST(KeyDecoder, control_keys_follow_the_pc_keyboard)
{
    // Control codes keep their value in the low byte and take the scan code of their letter:
    // Ctrl-A is 0x1E01. Both 08 and 7F must give backspace, since terminals differ in which one
    // they send.
    const Case cases[] = {
        {"\r", key::enter},       {"\n", key::ctrl_enter}, {"\t", key::tab},     {"\x7F", key::backspace},
        {"\x08", key::backspace}, {"\x01", 0x1E01},        {"\x13", 0x1F13},     {"\x15", key::clear_to_end},
        {"\x1A", 0x2C1A},         {"\x1C", 0x2B1C},
    };
    // The failure message shows the byte as a number because the characters themselves are
    // unprintable.
    for (const Case& c : cases) EXPECT_EQ(decode_all(c.bytes), k(c.code)) << int(c.bytes[0]);
    // The length is given explicitly; a plain literal would end at its NUL and feed nothing.
    EXPECT_EQ(decode_all(std::string(1, '\0')), k(0x0300));
}

TEST(KeyDecoder, escape_sequences_of_xterm_tmux_screen_rxvt_and_the_console_are_keys)
{
    // In the xterm forms the modifier parameter is 1 plus a bit mask of Shift 1, Alt 2 and Ctrl 4.
    // In "[1;5D" the 5 gives mask 4, so the key is Ctrl-Left. Shift on a cursor key is ignored:
    // "[1;2A" is plain up. The rxvt forms put the modifier in the last byte instead, ^ for Ctrl
    // and $ for Shift.
    const Case cases[] = {
        // cursor keys, CSI and SS3 forms
        {"\033[A", key::up}, {"\033[B", key::down}, {"\033[C", key::right}, {"\033[D", key::left},
        {"\033OA", key::up}, {"\033OD", key::left},
        {"\033[H", key::home}, {"\033OH", key::home}, {"\033[1~", key::home}, {"\033[7~", key::home},
        {"\033[F", key::end}, {"\033OF", key::end}, {"\033[4~", key::end}, {"\033[8~", key::end},
        {"\033[2~", key::ins}, {"\033[3~", key::del}, {"\033[5~", key::pgup}, {"\033[6~", key::pgdn},
        {"\033[Z", key::shift_tab},
        // Ctrl and Alt with cursor keys
        {"\033[1;5D", key::ctrl_left}, {"\033[1;5C", key::ctrl_right}, {"\033[1;5A", key::ctrl_up},
        {"\033[1;5B", key::ctrl_down}, {"\033[5;5~", key::ctrl_pgup}, {"\033[6;5~", key::ctrl_pgdn},
        {"\033[1;5H", key::ctrl_home}, {"\033[1;5F", key::ctrl_end}, {"\033[1;2A", key::up},
        {"\033Od", key::ctrl_left}, {"\033Oc", key::ctrl_right}, {"\033[5^", key::ctrl_pgup},
        {"\033[7^", key::ctrl_home}, {"\033[8^", key::ctrl_end}, {"\033[a", key::up},
        {"\033[1;3A", 0x9800}, {"\033[3;5~", 0x9300},
        // function keys
        {"\033OP", key::f(1)}, {"\033OQ", key::f(2)}, {"\033OR", key::f(3)}, {"\033OS", key::f(4)},
        {"\033[11~", key::f(1)}, {"\033[15~", key::f(5)}, {"\033[17~", key::f(6)}, {"\033[21~", key::f(10)},
        {"\033[23~", key::f(11)}, {"\033[24~", key::f(12)},
        {"\033[[A", key::f(1)}, {"\033[[E", key::f(5)},
        {"\033[1;2P", key::shift_f(1)}, {"\033[15;2~", key::shift_f(5)}, {"\033[24;2~", key::shift_f(12)},
        {"\033[1;5P", key::ctrl_f(1)}, {"\033[21;5~", key::ctrl_f(10)},
        {"\033[1;3P", key::alt_f1}, {"\033[1;3R", key::alt_f3}, {"\033[24;3~", key::alt_f(12)},
        {"\033O2P", key::shift_f(1)}, {"\033[25~", key::shift_f(3)}, {"\033[34~", key::shift_f(10)},
        {"\033[23$", key::shift_f(11)}, {"\033[11^", key::ctrl_f(1)}, {"\033[24^", key::ctrl_f(12)},
        // keypad
        {"\033[E", key::keypad5}, {"\033Ou", key::keypad5}, {"\033[G", key::keypad5}, {"\033OE", key::keypad5},
        {"\033Ok", key::keypad_plus}, {"\033Om", key::keypad_minus}, {"\033Oj", key::keypad_star},
        {"\033Oo", key::keypad_slash}, {"\033OM", key::keypad_enter},
        // Ctrl-Enter and other keys with modifiers
        {"\033[13;5u", key::ctrl_enter}, {"\033[27;5;13~", key::ctrl_enter}, {"\033[13;3u", 0x1C00},
        {"\033[97;5u", 0x1E01}, {"\033[27;3;97~", key::alt_a}, {"\033[9;5u", 0x9400},
        // Alt (ESC prefix)
        {"\033a", key::alt_a}, {"\033Q", key::alt_q}, {"\033k", key::alt_k}, {"\0331", 0x7800},
        {"\0339", 0x8000}, {"\0330", 0x8100}, {"\033-", 0x8200}, {"\033=", 0x8300}, {"\033\r", 0x1C00},
    };
    // Prints the case without its leading ESC, so that a failure message cannot send a live escape
    // sequence to the developer's terminal.
    for (const Case& c : cases) EXPECT_EQ(decode_all(c.bytes), k(c.code)) << (c.bytes + 1);
}

TEST(KeyDecoder, a_lone_esc_waits_for_the_escape_time_and_no_longer)
{
    KeyDecoder d;
    d.escape_wait_ms = 40;
    // ESC at 100 with a wait of 40 gives a deadline of 140. At 110 the hint is 30, at 139 there is
    // still no key, and at exactly 140 Esc comes out, so the deadline itself counts as expired.
    d.feed("\033", 100);
    EXPECT_TRUE(d.pending());
    EXPECT_EQ(d.next(110).kind, Event::Kind::none);
    EXPECT_EQ(d.wait_hint_ms(110), 30);
    EXPECT_EQ(d.next(139).kind, Event::Kind::none);
    EXPECT_EQ(describe(d.next(140)), k(key::esc));
    EXPECT_FALSE(d.pending());
    // With nothing pending the hint is -1, meaning there is no deadline to wake up for.
    EXPECT_EQ(d.wait_hint_ms(140), -1);
    // A key typed after the wait is a key of its own, not Alt.
    d.feed("a", 300);
    EXPECT_EQ(describe(d.next(300)), k(0x1E61));
}

TEST(KeyDecoder, the_default_wait_holds_a_key_split_apart_by_a_link_and_still_lets_esc_go_soon)
{
    KeyDecoder d;
    d.feed("\033", 0);
    EXPECT_EQ(d.next(default_escape_wait_ms - 1).kind, Event::Kind::none);
    // The rest arrives one millisecond before the wait runs out. Polling afterwards must still
    // give one up key, not Esc followed by "[" and "A".
    d.feed("[A", default_escape_wait_ms - 1);
    EXPECT_EQ(describe(d.next(default_escape_wait_ms)), k(key::up));
    d.feed("\033", 1000);
    EXPECT_EQ(describe(d.next(1000 + default_escape_wait_ms)), k(key::esc));
    // The upper bound keeps a lone Esc from feeling slow; raising the default beyond it fails here
    // on purpose.
    EXPECT_LE(default_escape_wait_ms, 150);
}

TEST(KeyDecoder, a_character_whose_rest_never_comes_is_a_question_mark)
{
    KeyDecoder d;
    d.escape_wait_ms = 50;
    d.feed("\xD0", 0);  // the first byte of a Cyrillic letter
    EXPECT_EQ(d.next(49).kind, Event::Kind::none);
    // 0x353F is "?" with the scan code of its key. Unlike malformed bytes, which vanish, a
    // character cut off by time leaves a visible mark.
    EXPECT_EQ(describe(d.next(50)), k(0x353F));
    d.feed("\x96x", 500);  // its rest, too late: dropped, the next key stays
    EXPECT_EQ(describe(d.next(500)), k(0x2D78));
    EXPECT_EQ(d.next(1000).kind, Event::Kind::none);
    // Within the wait the pieces are one character.
    d.feed("\xC3", 2000);
    // The gap of 40 is inside the wait of 50 set above, so C3 and A9 join into é.
    d.feed("\xA9", 2040);
    EXPECT_EQ(describe(d.next(2040)), k(0x0082));
}

TEST(KeyDecoder, a_sequence_split_across_reads_is_one_key)
{
    KeyDecoder d;
    // The wait is counted from the latest byte, not from the ESC: the gaps are 10, 20 and 30
    // although the whole key takes 60.
    d.feed("\033", 0);
    d.feed("[", 10);
    EXPECT_EQ(d.next(20).kind, Event::Kind::none);
    d.feed("1;5", 30);
    d.feed("D", 60);  // each byte within the wait of the one before
    EXPECT_EQ(describe(d.next(60)), k(key::ctrl_left));
    // The report says column 5, row 7, counted from 1, so the event is at row 6, column 4. The
    // split falls between two parameters, so the numbers read so far must survive between reads.
    d.feed("\033[<0;5", 100);
    d.feed(";7M", 120);
    EXPECT_EQ(describe(d.next(120)), "MD431@6,4");
}

TEST(KeyDecoder, short_alt_sequences_left_alone_become_alt_keys_and_longer_ones_vanish)
{
    KeyDecoder d;
    // ESC and one character is also how a terminal sends Alt with that key, so once the wait is
    // over "[" and "O" are taken as Alt keys. With more bytes behind them that reading is no
    // longer possible, and the sequence is discarded.
    EXPECT_EQ(decode_all(d, "\033["), k(0x1A00));  // Alt-[
    EXPECT_EQ(decode_all(d, "\033O"), k(0x1800));  // Alt-O
    EXPECT_EQ(decode_all(d, "\033[1;5"), "");
    EXPECT_FALSE(d.pending());
    // A plain b shows that the discarded sequence left no state behind to swallow or alter the
    // next key.
    EXPECT_EQ(decode_all(d, "b"), k(0x3062));
}

TEST(KeyDecoder, esc_typed_twice_gives_two_escs)
{
    // The second ESC settles the first as a key and then starts a sequence of its own, which is
    // how "[A" can still join it to make up.
    EXPECT_EQ(decode_all("\033\033"), k(key::esc) + " " + k(key::esc));
    EXPECT_EQ(decode_all("\033\033[A"), k(key::esc) + " " + k(key::up));
}

TEST(KeyDecoder, unknown_and_broken_sequences_are_swallowed_whole)
{
    const char* cases[] = {
        "\033[99~",        "\033[?1;2c",     "\033[1;5X",     "\033[>0;136;0c", "\033[I",  "\033[O",
        "\033[201~",       "\033[<0;1;1X",   "\033[<128;1;1M", "\033[1&w"  ,    "\033O~",  "\033[[Z",
        "\033[57399;1u",   "\033[1 q",      "\033[?12;4$y",
    };
    // The z marks where decoding resumes. A decoder that stops too early leaks the sequence's tail
    // as keys, and one that reads too far loses the z; either way the text differs.
    for (const char* c : cases) EXPECT_EQ(decode_all(std::string(c) + "z"), k(0x2C7A)) << (c + 1);
    // A sequence cut short by a control key: the key survives.
    EXPECT_EQ(decode_all("\033[1;\r"), k(key::enter));
}

TEST(KeyDecoder, a_malformed_sequence_is_read_to_its_final_byte_whatever_the_order_of_its_bytes)
{
    // Only a final byte, from 40 to 7E, ends a CSI sequence. A decoder that gave up at the
    // out-of-place ";" in "[1 ;2$q" would deliver "2$q" as typed keys.
    const char* cases[] = {
        "\033[1 ;2$q",  // parameters after intermediates, then '$' as one more intermediate
        "\033[1;2 3q", "\033[ 1A",  "\033[?1 ;5$p", "\033[<0 ;1;1M", "\033[>1;2$ 3c",
    };
    for (const char* c : cases) EXPECT_EQ(decode_all(std::string(c) + "z"), k(0x2C7A)) << (c + 1);
}

TEST(KeyDecoder, a_control_inside_a_sequence_is_acted_on_and_the_sequence_goes_on)
{
    // Enter comes out first because it is acted on at once. The parameters on both sides of it
    // still join to "1;5", so the D gives Ctrl-Left.
    EXPECT_EQ(decode_all("\033[1;\r5D"), k(key::enter) + " " + k(key::ctrl_left));
    // An octal escape takes at most three digits, so this is byte 01 followed by the character 1.
    EXPECT_EQ(decode_all("\033[\0011~"), k(0x1E01) + " " + k(key::home));
    EXPECT_EQ(decode_all("\033O1\t;5P"), k(key::tab) + " " + k(key::ctrl_f(1)));
    EXPECT_EQ(decode_all("\033[1 ;\x7F" "2$qz"), k(key::backspace) + " " + k(0x2C7A));
    // ESC starts a sequence of its own; what came before it is dropped.
    EXPECT_EQ(decode_all("\033[1;\033[A"), k(key::up));
    // Inside an overlong sequence too.
    std::string garbage = "\033[" + std::string(100, '1') + "\r" + std::string(100, ';') + "~x";
    EXPECT_EQ(decode_all(garbage), k(key::enter) + " " + k(0x2D78));
}

TEST(KeyDecoder, an_endless_sequence_is_dropped_to_its_end)
{
    std::string garbage = "\033[";
    // Far more parameters than any real key has, spread over several reads. The decoder must stay
    // in the sequence until its "~", or the remaining digits would arrive as typed text.
    garbage += std::string(5000, '7');
    KeyDecoder d;
    d.feed(garbage, 0);
    d.feed(std::string(5000, ';'), 1);
    d.feed("~x", 2);
    // Feeds nothing new and only collects what the three feeds above left to deliver.
    EXPECT_EQ(decode_all(d, ""), k(0x2D78));
    EXPECT_FALSE(d.pending());
}

TEST(KeyDecoder, sgr_mouse_reports_become_presses_releases_wheel_and_motion)
{
    struct MouseCase {
        const char* bytes;
        const char* expected;
    };
    // SGR reports give button, column and row, counted from 1, with M for a press and m for a
    // release. Added 4, 8 and 16 are Shift, Alt and Ctrl and are ignored: 80 is 64 + 16, still
    // wheel up. Added 32 means motion. Coordinates of 0 stay at 0 instead of going negative, and
    // an oversized number is capped at 99999999, giving column 99999998.
    const MouseCase cases[] = {
        {"\033[<0;11;4M", "MD431@3,10"},  {"\033[<0;11;4m", "MD441@3,10"},  {"\033[<2;1;1M", "MD432@0,0"},
        {"\033[<2;1;1m", "MD442@0,0"},    {"\033[<1;80;25M", "MD434@24,79"}, {"\033[<1;80;25m", "MD444@24,79"},
        {"\033[<64;5;5M", "MD450@4,4"},   {"\033[<65;5;5M", "MD451@4,4"},    {"\033[<66;5;5M", "MD452@4,4"},
        {"\033[<67;5;5M", "MD453@4,4"},   {"\033[<35;7;3M", "move@2,6"},     {"\033[<32;7;3M", "move@2,6"},
        {"\033[<4;2;2M", "MD431@1,1"},    {"\033[<8;2;2M", "MD431@1,1"},     {"\033[<16;2;2m", "MD441@1,1"},
        {"\033[<80;3;3M", "MD450@2,2"},   {"\033[<0;300;200M", "MD431@199,299"}, {"\033[<0;0;0M", "MD431@0,0"},
        {"\033[<0;99999999999999;1M", "MD431@0,99999998"},
    };
    for (const MouseCase& c : cases) EXPECT_EQ(decode_all(c.bytes), c.expected) << (c.bytes + 1);
    EXPECT_EQ(decode_all("\033[<64;5;5m"), "");   // the wheel has no release
    EXPECT_EQ(decode_all("\033[<3;5;5M"), "");    // no button
}

TEST(KeyDecoder, x10_mouse_reports_are_read_too)
{
    // button byte, column and row each + 32 (1-based)
    EXPECT_EQ(decode_all("\033[M" " +%"), "MD431@4,10");
    KeyDecoder d;
    // In this encoding a release is button value 3 and names no button. "#" is 35, less 32 gives
    // 3, so the decoder has to remember the right press before it to report a right release.
    EXPECT_EQ(decode_all(d, "\033[M\"!!" "\033[M#!!"), "MD432@0,0 MD442@0,0");
    EXPECT_EQ(decode_all("\033[M`!!"), "MD450@0,0");
    EXPECT_EQ(decode_all("\033[MC!!"), "move@0,0");
}

TEST(KeyDecoder, terminfo_sequences_add_keys_but_known_ones_are_known)
{
    KeyDecoder d;
    EXPECT_TRUE(d.knows("\033[A"));
    EXPECT_TRUE(d.knows("\033[1;5D"));
    EXPECT_FALSE(d.knows("\033[99~"));
    // knows is true only when the bytes make up exactly one complete key; an unfinished prefix is
    // not enough either.
    EXPECT_FALSE(d.knows("\033[A\033[B"));  // two keys, not one
    EXPECT_FALSE(d.knows("\033["));
    d.add_sequence("\033[99~", key::f(9));
    d.add_sequence("\033Xq", key::f(2));  // not CSI at all
    EXPECT_TRUE(d.knows("\033[99~"));
    EXPECT_EQ(decode_all(d, "\033[99~a"), k(key::f(9)) + " " + k(0x1E61));
    EXPECT_EQ(decode_all(d, "\033Xq"), k(key::f(2)));
    // These bytes are now also the beginning of an added sequence, so the decoder has to wait for
    // a q before settling on Alt-X.
    EXPECT_EQ(decode_all(d, "\033X"), k(0x2D00));  // Alt-X is still itself
}

TEST(KeyDecoder, a_sequence_terminfo_names_wins_over_the_same_bytes_built_in)
{
    KeyDecoder d;
    EXPECT_EQ(decode_all(d, "\033Ot"), k(key::left));  // the keypad's 4 without Num Lock
    d.add_sequence("\033Ot", key::f(5));               // a VT100's F5
    // Only the named sequence is overridden; its neighbour on the keypad keeps the built-in
    // meaning.
    EXPECT_EQ(decode_all(d, "\033Ot\033Ou"), k(key::f(5)) + " " + k(key::keypad5));
}

TEST(KeyDecoder, an_eight_bit_terminal_sends_the_characters_of_its_set)
{
    // The tables are indexed by byte minus 0x80 and hold Unicode code points. An entry left at 0
    // means that the byte has no character, and it is dropped.
    std::array<char32_t, 128> latin1{}, koi8r{};
    for (int b = 0xA0; b < 0x100; ++b) latin1[size_t(b - 0x80)] = char32_t(b);
    koi8r[0x80 - 0x80] = 0x2500;  // box drawing ─
    koi8r[0xC1 - 0x80] = 0x0430;  // Cyrillic а
    KeyDecoder d;
    d.set_eight_bit_input(latin1);
    EXPECT_EQ(decode_all(d, "\xE9\xFC"), k(0x0082) + " " + k(0x0081));  // é ü
    // 9B is also the one-byte form of CSI. Read that way, the two bytes would be cursor up rather
    // than the letter A.
    EXPECT_EQ(decode_all(d, "\x9B" "A"), k(0x1E41));                   // a C1 control is no character
    EXPECT_EQ(decode_all(d, "\033\xE9"), k(0x0082));                    // Alt-é: é
    // C4 B1 is valid UTF-8 for a single letter, so two characters here show that UTF-8 decoding is
    // off.
    EXPECT_EQ(decode_all(d, "\xC4\xB1"), k(0x008E) + " " + k(0x00F1));  // Ä ±
    KeyDecoder r;
    r.set_eight_bit_input(koi8r);
    EXPECT_EQ(decode_all(r, "\x80\xC1z"), k(0x00C4) + " " + k(0x2C7A));  // ─, а (CP437 lacks it), z
}

std::string paste_of(const Event& e)
{
    return e.kind == Event::Kind::paste ? "paste:" + e.text : describe(e);
}

TEST(KeyDecoder, a_bracketed_paste_is_one_event_with_its_text_and_no_keys)
{
    KeyDecoder d;
    d.feed("\033[200~rm -rf x\r\nq\tz\033[A\x01\033[201~a", 0);
    // Control bytes and the cursor sequence inside the paste stay raw text, so pasted content
    // cannot trigger commands. The event is ready at time 0 because the end marker has arrived.
    EXPECT_EQ(paste_of(d.next(0)), "paste:rm -rf x\r\nq\tz\033[A\x01");
    EXPECT_EQ(describe(d.next(0)), k(0x1E61));
    EXPECT_EQ(d.next(10000).kind, Event::Kind::none);
    // In pieces, its end marker cut apart too, each piece within the wait.
    for (const char* piece : {"\033[20", "0~h\xC3", "\xA9llo\033[2", "01", "~"}) d.feed(piece, 10);
    EXPECT_EQ(paste_of(d.next(10)), "paste:h\xC3\xA9llo");
    EXPECT_FALSE(d.pending());
    // An empty paste is nothing; an end marker without a start is dropped.
    EXPECT_EQ(decode_all(d, "\033[200~\033[201~\033[201~b"), k(0x3062));
}

TEST(KeyDecoder, a_paste_waits_longer_than_a_key_for_its_rest_and_ends_when_nothing_more_comes)
{
    KeyDecoder d;
    d.feed("\033[200~one", 0);
    // The new bytes restart the paste's wait at paste_wait_ms - 1, so it ends at 2 * paste_wait_ms
    // - 1. The "\033[" could be the start of an end marker; when nothing follows, it is kept as
    // text.
    d.feed(" two\033[", paste_wait_ms - 1);  // long after a key's wait
    EXPECT_EQ(d.next(2 * paste_wait_ms - 2).kind, Event::Kind::none);
    EXPECT_EQ(d.wait_hint_ms(2 * paste_wait_ms - 2), 1);
    EXPECT_EQ(paste_of(d.next(2 * paste_wait_ms - 1)), "paste:one two\033[");
    EXPECT_FALSE(d.pending());
    // A huge paste keeps its first 64 KiB, and what follows its end is keys.
    d.feed("\033[200~" + std::string(100000, 'x'), 20000);
    d.feed("\033[201~b", 20001);
    Event e = d.next(20001);
    EXPECT_EQ(e.kind, Event::Kind::paste);
    EXPECT_EQ(e.text, std::string(64 * 1024, 'x'));
    EXPECT_EQ(describe(d.next(20001)), k(0x3062));
}

TEST(KeyDecoder, a_paste_from_an_eight_bit_terminal_becomes_utf8)
{
    std::array<char32_t, 128> latin1{};
    for (int b = 0xA0; b < 0x100; ++b) latin1[size_t(b - 0x80)] = char32_t(b);
    KeyDecoder d;
    d.set_eight_bit_input(latin1);
    d.feed("\033[200~caf\xE9 \x9B\033[201~", 0);
    // E9 becomes the two bytes C3 A9. 9B has no entry in the table and is left out, while the
    // space before it stays.
    EXPECT_EQ(paste_of(d.next(0)), "paste:caf\xC3\xA9 ");
}

TEST(KeyDecoder, many_keys_in_one_read_come_out_in_order)
{
    // Nothing separates the keys here, so each sequence must end exactly at its last byte for the
    // next one to be read properly.
    EXPECT_EQ(decode_all("a\033[Ab\r\033OP\033[<0;1;1M"),
              k(0x1E61) + " " + k(key::up) + " " + k(0x3062) + " " + k(key::enter) + " " + k(key::f1) +
                  " MD431@0,0");
}

}  // namespace
}  // namespace koz::ui
