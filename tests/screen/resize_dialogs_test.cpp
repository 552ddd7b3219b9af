// A new screen size is no key: in every dialog and prompt that reads keys
// in a loop it neither answers nor ends it; the dialog stays open and goes
// on taking its keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screen/file_screen_fixture.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// Rows are searched one at a time, so a text that runs over from one row into the next is not
// found.
bool shows(const Shown& shown, const std::string& text)
{
    for (int r = 0; r < shown.rows; ++r)
        if (shown.row_text(r).find(text) != std::string::npos) return true;
    return false;
}

// The resize falls between the opening and the closing keys, and input typed on both sides of it
// must add up: the calculator gets 12 before and 3 after and has to show 123, the viewer's offset
// 10 becomes 100, and the directory name NE becomes NEW.
TEST(resize_in_dialogs, a_new_size_neither_answers_nor_ends_a_dialog)
{
    struct Case {
        const char* name;
        std::vector<uint16_t> open;   // up to the dialog, then the resize
        const char* shows;            // what the open dialog shows after it
        std::vector<uint16_t> close;  // the keys that finish it
        // Left empty where the dialog is just dismissed; such a case rests on snapshot 0 and on
        // the run's result.
        std::function<void(const Scenario&)> check;  // what the keys did
    };
    namespace k = key;
    auto c = [](char ch) { return k::of_char(static_cast<unsigned char>(ch)); };
    const Case cases[] = {
        {"calculator", {c('j'), c('1'), c('2')}, "Calculator", {c('3')},
         [](const Scenario& s) { EXPECT_TRUE(shows(s.shot(1), " 123 ")) << s.dump(); }},
        {"viewer's go to offset", {k::ins, c('g'), k::ctrl_end, c('1'), c('0')}, "Go to offset :", {c('0'), k::enter},
         [](const Scenario& s) { EXPECT_TRUE(shows(s.shot(1), "A.TXT 4500:100:+0")) << s.dump(); }},
        {"viewer's lengths", {k::ins, c('l')}, "Length of records (fixed mode) :", {k::esc}, {}},
        {"viewer's search text", {k::ins, c('z')}, "Search for  :", {k::esc}, {}},
        {"viewer's ruler", {k::ins, c('r'), k::down}, "Column: 1 ", {k::down},
         [](const Scenario& s) { EXPECT_EQ(s.shot(1).text(2, 50, 10), "Column: 1 ") << s.dump(); }},
        {"drive list", {k::f7}, "[ Select drive: ]", {k::esc}, {}},
        {"go-back list", {k::f9}, "[ Go Back To: ]", {k::esc}, {}},
        {"sort buttons", {k::f6}, "Sort by :", {k::esc}, {}},
        {"quit question", {c('q')}, "Quit KOZ ?", {c('n')}, {}},
        {"information screen", {c('i')}, "KOZ v 5.42", {k::esc}, {}},
        {"attributes", {c('a')}, "[ File Attributes ]", {k::esc}, {}},
        {"delete question", {c('d')}, "About to delete 1 file(s)", {c('n')},
         [](const Scenario& s) { EXPECT_TRUE(s.drives.dir.exists("C/A.TXT")); }},
        {"new file's name", {c('n')}, " Filename: ", {k::esc}, {}},
        {"pointer choice", {c('g')}, "[G]raphics type pointer", {k::esc}, {}},
        {"swap choice", {k::f11}, "leaving only 2K of itself", {k::esc}, {}},
        {"split's choice", {k::alt_s, k::enter}, "Split file in", {k::esc}, {}},
        {"split's number", {k::alt_s, k::enter, k::enter, c('3')}, "Number of segments :", {k::enter, c(' ')},
         [](const Scenario& s) {
             // The 3 was typed before the resize and Enter comes after it, so a third part without
             // a fourth shows that the number survived.
             EXPECT_TRUE(s.drives.dir.exists("C/A.-03")) << s.dump();
             EXPECT_FALSE(s.drives.dir.exists("C/A.-04"));
         }},
        {"make directory", {c('m'), c('N'), c('E')}, "Make Directory : NE", {c('W'), k::enter},
         [](const Scenario& s) { EXPECT_TRUE(s.drives.dir.exists("C/NEW")) << s.dump(); }},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        Scenario s;
        s.screen.alt_reported = false;
        std::string text;
        // Adding 1000 and dropping the first digit pads the number to three places: 7 gives 1007,
        // then "007". So a line is 5 + 3 + 1 = 9 bytes, and 500 of them make the 4500 that the
        // viewer's title must show.
        for (int i = 0; i < 500; ++i) text += "line " + std::to_string(1000 + i).substr(1) + "\n";
        s.drives.dir.write("C/A.TXT", text);  // 4500 bytes
        s.screen.key(key::end);  // A.TXT
        for (uint16_t k : cs.open) s.screen.key(k);
        // These calls queue input that is played back by run(), so the order here is the order in
        // which the program meets it.
        s.screen.resize(30, 100);
        s.screen.snapshot();
        for (uint16_t k : cs.close) s.screen.key(k);
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        // The checks read snapshot 1, so both must exist first. A failure here leaves the whole
        // test, and the cases after this one do not run.
        ASSERT_EQ(s.screen.snapshots().size(), 2u);
        EXPECT_TRUE(shows(s.shot(0), cs.shows)) << s.dump();
        // Calling an empty std::function would throw, hence the test.
        if (cs.check) cs.check(s);
    }
}

}  // namespace
}  // namespace koz::test
