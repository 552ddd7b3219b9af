// KOZ_CWD_FILE: every orderly exit leaves the current directory's exact host
// path in the file it names, for a shell function to change into; no other
// way out writes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "screen/harness.h"

namespace koz::test {
namespace {

namespace key = ui::key;

TEST(cwd_file, every_way_to_quit_writes_the_exact_host_path_without_a_line_end)
{
    struct Case {
        const char* name;
        std::function<void(ui::MemoryBackend&)> quit;
        bool in_root;  // Esc quits only in a root
    };
    const Case cases[] = {
        {"Q, Yes", [](ui::MemoryBackend& b) { b.keys("qy"); }, false},
        {"Alt-Q, Enter on Yes", [](ui::MemoryBackend& b) { b.key(key::alt_q); b.key(key::left); b.key(key::enter); }, false},
        {"Alt-Q, Esc", [](ui::MemoryBackend& b) { b.key(key::alt_q); b.key(key::esc); }, false},
        {"Esc in a root, Y", [](ui::MemoryBackend& b) { b.key(key::esc); b.keys("Y"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.drives.dir.mkdir("C/Żółw/日本");
        const std::string file = s.drives.dir.write("cwd", "old");
        setenv("KOZ_CWD_FILE", file.c_str(), 1);
        if (!c.in_root) s.args = {s.on('C', "Żółw/日本")};
        c.quit(s.screen);
        EXPECT_EQ(s.run(), 0);
        EXPECT_EQ(s.drives.dir.read("cwd"), c.in_root ? s.drives.root('C') : s.on('C', "Żółw/日本"));
    }
}

TEST(cwd_file, a_relative_name_is_the_start_directorys_and_no_answers_no_and_failures_write_nothing)
{
    {
        Scenario s;
        s.drives.dir.mkdir("C/START");
        std::filesystem::current_path(s.on('C', "START"));
        setenv("KOZ_CWD_FILE", "left", 1);
        s.screen.key(key::esc);  // to the root, where the file does not go
        s.screen.keys("qy");
        EXPECT_EQ(s.run(), 0);
        EXPECT_EQ(s.drives.dir.read("C/START/left"), s.drives.root('C'));
        EXPECT_FALSE(s.drives.dir.exists("C/left"));
    }
    {
        Scenario s;
        setenv("KOZ_CWD_FILE", (s.drives.dir / "cwd").c_str(), 1);
        s.screen.keys("qn");  // No, and the script ends while koz runs
        EXPECT_EQ(s.run(), -1);
        EXPECT_FALSE(s.drives.dir.exists("cwd"));
    }
    {
        Scenario s;
        setenv("KOZ_CWD_FILE", (s.drives.dir / "cwd").c_str(), 1);
        s.args = {"-x"};  // a usage error ends koz
        EXPECT_EQ(s.run(), 2);
        EXPECT_FALSE(s.drives.dir.exists("cwd"));
    }
    {
        Scenario s;
        setenv("KOZ_CWD_FILE", "", 1);
        s.screen.keys("qy");
        EXPECT_EQ(s.run(), 0);
    }
}

}  // namespace
}  // namespace koz::test
