// Paths the program builds from listed entries, beside entries that show
// alike: 日本 and 韓国 both show as "??", so only the exact host name may
// say which is meant. Each command acts on the entry's own name and never
// on the other; a typed name that shows like both names neither.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dos/drives.h"
#include "screen/file_screen_fixture.h"

namespace koz::test {
namespace {

namespace key = ui::key;

const std::string japan = "\xE6\x97\xA5\xE6\x9C\xAC";  // 日本
const std::string korea = "\xE9\x9F\x93\xE5\x9B\xBD";  // 韓国

// Types a text into a field that holds a default: cleared first.
void retype(Scenario& s, std::string_view text)
{
    s.screen.key(key::home);
    s.screen.key(key::ctrl_end);
    s.screen.keys(std::string(text));
    s.screen.key(key::enter);
}

TEST(built_paths, copy_and_move_destinations_take_the_exact_names_of_f1_f2_and_the_way_down)
{
    struct Case {
        const char* what;
        char command;
        const char* typed;
        std::string lands;  // where the file must be afterwards
    } cases[] = {
        {"C to BAK\\<F2>", 'c', "BAK\\<F2>", "BAK/" + japan + ".TXT"},
        {"C to BAK\\<F1>.OLD", 'c', "BAK\\<F1>.OLD", "BAK/" + japan + ".OLD"},
        {"V into DST, where DST\\X is a folder", 'v', "DST", "DST/" + japan + ".TXT/" + japan + ".TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        s.drives.dir.write("C/" + japan + ".TXT", "the file");
        for (const char* ext : {".TXT", ".OLD"}) s.drives.dir.write("C/BAK/" + korea + ext, "another file");
        s.drives.dir.mkdir("C/DST/" + japan + ".TXT");
        s.drives.dir.write("C/DST/" + korea + ".TXT/" + japan + ".TXT", "another folder's file");
        s.screen.key(key::end);
        s.screen.keys(std::string(1, c.command));
        s.screen.keys(c.typed);
        s.screen.key(key::enter);
        EXPECT_EQ(s.run(), -1);
        EXPECT_EQ(s.drives.dir.read("C/" + c.lands), "the file") << s.dump();
        for (const char* ext : {".TXT", ".OLD"}) EXPECT_EQ(s.drives.dir.read("C/BAK/" + korea + ext), "another file");
        EXPECT_EQ(s.drives.dir.read("C/DST/" + korea + ".TXT/" + japan + ".TXT"), "another folder's file");
    }
}

TEST(built_paths, rename_and_mkdir_make_the_exact_name_beside_one_that_shows_alike)
{
    for (char command : {'r', 'm'}) {
        SCOPED_TRACE(command);
        Scenario s;
        s.drives.dir.write("C/" + japan + ".TXT", "the file");
        s.drives.dir.write("C/" + korea + ".OLD", "another file");
        s.drives.dir.mkdir("C/" + korea + ".D");
        s.screen.key(key::end);
        s.screen.keys(std::string(1, command));
        if (command == 'r') retype(s, "<F1>.OLD");
        else {
            s.screen.keys("<F1>.D");
            s.screen.key(key::enter);
        }
        EXPECT_EQ(s.run(), -1);
        if (command == 'r') EXPECT_EQ(s.drives.dir.read("C/" + japan + ".OLD"), "the file");
        else EXPECT_TRUE(std::filesystem::is_directory(s.on('C', japan + ".D")));
        EXPECT_EQ(s.drives.dir.read("C/" + korea + ".OLD"), "another file");
    }
}

TEST(built_paths, rename_offering_the_entrys_own_name_changes_nothing)
{
    Scenario s;
    s.drives.dir.write("C/" + japan + ".TXT", "the file");
    s.drives.dir.write("C/" + korea + ".TXT", "another file");
    s.screen.key(key::end);
    s.screen.keys("r");
    s.screen.key(key::enter);  // the offered "??.TXT"
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.drives.dir.read("C/" + japan + ".TXT"), "the file") << s.dump();
    EXPECT_EQ(s.drives.dir.read("C/" + korea + ".TXT"), "another file");
}

TEST(built_paths, the_tools_write_and_read_the_exact_names_they_offer)
{
    Scenario s;
    const std::string bytes(9000, 'j');
    s.drives.dir.write("C/" + japan + ".ZZZ", bytes);
    for (const char* ext : {".HEX", ".-01", ".-02"}) s.drives.dir.write("C/" + korea + ext, "keep");
    // The .ZZZ file comes last in the list's order (by extension), then and
    // after each command.
    s.screen.key(key::end);
    s.screen.key(key::alt_s);
    s.screen.key(key::enter);  // the offered base
    s.screen.key(key::enter);  // a fixed number of segments
    s.screen.keys("2");
    s.screen.key(key::enter);
    s.screen.key(key::enter);  // the report's key
    s.screen.key(key::end);
    s.screen.key(key::alt_j);
    retype(s, "JOINED");
    s.screen.key(key::enter);  // the report's key
    s.screen.key(key::end);
    s.screen.key(key::alt_a);
    retype(s, "<F1>.HEX");
    EXPECT_EQ(s.run(), -1);
    EXPECT_TRUE(s.drives.dir.read("C/" + japan + ".-01") + s.drives.dir.read("C/" + japan + ".-02") == bytes);
    EXPECT_TRUE(s.drives.dir.read("C/JOINED") == bytes);
    // The hex text: the letters stand for themselves, a line end after 71.
    EXPECT_EQ(s.drives.dir.read("C/" + japan + ".HEX").substr(0, 73), std::string(71, 'j') + "\r\n");
    for (const char* ext : {".HEX", ".-01", ".-02"}) EXPECT_EQ(s.drives.dir.read("C/" + korea + ext), "keep");
}

TEST(built_paths, the_viewer_takes_the_form_file_of_the_exact_name)
{
    for (bool own_form : {true, false}) {
        SCOPED_TRACE(own_form ? "its own form" : "only the other's");
        Scenario s;
        s.drives.dir.write("C/a\xF0\x9F\x98\x80" "b.txt", "data line\r\n");
        s.drives.dir.write("C/a?b.frm", "          another form\r\n");
        if (own_form) s.drives.dir.write("C/a\xF0\x9F\x98\x80" "b.frm", "          its own form\r\n");
        s.screen.key(key::end);
        s.screen.key(key::ins);
        s.screen.keys("d");
        s.screen.snapshot();
        EXPECT_EQ(s.run(), -1);
        const std::string row = s.shot(0).row_text(0);
        EXPECT_EQ(row.find("another form"), std::string::npos) << s.dump();
        EXPECT_EQ(row.find("its own form") != std::string::npos, own_form) << s.dump();
    }
}

TEST(built_paths, a_go_back_entry_made_in_this_run_goes_back_to_that_very_folder)
{
    Scenario s;
    s.drives.dir.mkdir("C/" + korea);
    s.drives.dir.write("C/" + japan + "/HERE.TXT");
    s.args = {s.on('C', japan)};
    s.screen.keys("t");  // a command that enters the folder into the go-back list
    s.screen.key(key::esc);  // up to the root
    s.screen.key(key::f9);
    s.screen.snapshot();
    s.screen.key(key::enter);  // the newest entry: C:\??
    std::string host;
    s.screen.call([&] { host = dos::current_host_directory(); });
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(host, s.on('C', japan)) << dump_of(s.shot(0));
}

TEST(built_paths, a_typed_name_that_shows_like_two_entries_names_neither)
{
    Scenario s;
    s.drives.dir.write("C/SRC.DAT", "source");
    s.drives.dir.write("C/" + japan + ".TXT", "one");
    s.drives.dir.write("C/" + korea + ".TXT", "two");
    s.drives.dir.write("C/BAK/" + korea + ".TXT", "alone");
    s.screen.key(key::home);
    s.screen.key(key::down);  // SRC.DAT, after the folder
    s.screen.keys("c");
    s.screen.keys("??.TXT");
    s.screen.key(key::enter);
    s.screen.snapshot();
    s.screen.keys("x");  // the box that says it was not copied
    s.screen.keys("c");
    retype(s, "BAK\\??.TXT");  // one entry shows so: that one
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.drives.dir.read("C/" + japan + ".TXT"), "one") << s.dump();
    EXPECT_EQ(s.drives.dir.read("C/" + korea + ".TXT"), "two");
    EXPECT_FALSE(s.drives.dir.exists("C/??.TXT"));
    EXPECT_EQ(s.drives.dir.read("C/BAK/" + korea + ".TXT"), "source");
    EXPECT_EQ(s.shot(0).text(6, 2, 11), "Not copied:") << dump_of(s.shot(0));
}

}  // namespace
}  // namespace koz::test
