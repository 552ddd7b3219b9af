// Commands run from the main screen: the list is read again afterwards.
#include <gtest/gtest.h>

#include <string>

#include "config/config_file.h"
#include "config/config_image.h"
#include "screen/harness.h"

namespace koz::test {
namespace {

namespace key = ui::key;

// A KOZ.CNF with the default settings and one command binding.
void write_config(Scenario& s, const std::string& binding)
{
    ConfigImage image;
    set_default_config(image);
    image.ext_command_bindings[0].set(binding);
    s.write_config(image);
}

TEST(exec_run, enter_on_a_bound_file_runs_it_pauses_and_shows_what_it_made)
{
    Scenario s;
    write_config(s, "TXT echo made > NEW.LOG^echo <F2> >> NEW.LOG");
    s.drives.dir.write("C/NOTES.TXT", "x");
    s.screen.key(key::enter);
    s.screen.key(key::of_char(' '));  // the pause
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.drives.dir.read("C/NEW.LOG"), "made\nNOTES.TXT\n");
    EXPECT_NE(s.screen.suspended_output().find("** Press any key **"), std::string::npos);
    ASSERT_EQ(s.screen.snapshots().size(), 1u);
    std::string list;
    for (int r = 2; r < 20; ++r) list += s.screen.snapshots()[0].row_text(r);
    EXPECT_NE(list.find("NEW"), std::string::npos) << s.dump();
}

}  // namespace
}  // namespace koz::test
