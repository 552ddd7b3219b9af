// Extension bindings: the pattern rules, the order of Enter's two tables, and
// the text P builds.
#include <gtest/gtest.h>

#include <string>

#include "exec/bindings.h"
#include "exec/run_command.h"
#include "exec_fixture.h"

namespace koz::test {
namespace {

// These tests follow a binding from its pattern to its use: a row's first three places are matched
// against a blank-padded extension, find_binding gives the first row that fits, and choose_binding
// weighs the command table against the viewer table. The print cases then run a setting through
// planning and expansion to the finished command text. The last test calls the key commands where
// there is no file to act on. Configuration and file list are shared state from the fixture, set
// up by each test before it asks.
TEST(BindingMatches, patterns_follow_the_wildcard_rules)
{
    // Case does not count, ? takes any one place, blanks included, and * takes all the rest, so
    // the XY in "*XY" is ignored. Blanks in a pattern match only blanks: "C  " fits C but not CC.
    // A row that ends before its three places are filled fits nothing unless a * closes it, as "C"
    // and the empty row show.
    const struct {
        const char* row;
        const char* extension;
        bool matches;
    } cases[] = {
        {"ZIP autokey", "ZIP", true},
        {"zip x", "ZIP", true},
        {"ZIP x", "zip", true},
        {"ZIP x", "ZOO", false},
        {"Z?P x", "ZAP", true},
        {"Z?P x", "ZAX", false},
        {"??? x", "ABC", true},
        {"??? x", "   ", true},
        {"*", "TXT", true},
        {"*XY x", "ABC", true},
        {"T* x", "TXT", true},
        {"T* x", "T  ", true},
        {"T* x", "XTT", false},
        {"TX* x", "TXT", true},
        {"TX* x", "TX ", true},
        {"TX* x", "TAT", false},
        {"    x", "   ", true},
        {"    x", "C  ", false},
        {"C   x", "C  ", true},
        {"C   x", "CC ", false},
        {"", "   ", false},
        {"C", "C  ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(binding_matches(c.row, c.extension), c.matches) << '"' << c.row << "\" on \"" << c.extension << '"';
}

class Bindings : public ExecTest {};

TEST_F(Bindings, find_binding_looks_at_the_displayed_extension)
{
    config.ext_command_bindings[0].set("XXX rem");
    config.ext_command_bindings[1].set("gz  gunzip <F2>");
    config.ext_command_bindings[2].set("    ./<F2>");
    // Only the part after the last dot counts, so the tar is passed over and row 1 fits.
    EXPECT_EQ(find_binding(config.ext_command_bindings, exec_entry("backup.tar.gz")), 1);
    EXPECT_EQ(find_binding(config.ext_command_bindings, exec_entry("Makefile")), 2);
    // A leading dot starts a name, not an extension, so .bashrc has a blank one and takes row 2
    // like Makefile.
    EXPECT_EQ(find_binding(config.ext_command_bindings, exec_entry(".bashrc")), 2);
    EXPECT_EQ(find_binding(config.ext_viewer_bindings, exec_entry("Makefile")), -1);
    // Default tables: ZIP is row 3 of the commands, GIF row 2 of the viewers.
    set_default_config(config);
    EXPECT_EQ(find_binding(config.ext_command_bindings, exec_entry("DATA.ZIP")), 3);
    EXPECT_EQ(find_binding(config.ext_viewer_bindings, exec_entry("photo.gif")), 2);
}

TEST_F(Bindings, enter_takes_the_earlier_row_and_within_a_row_the_command)
{
    // Fills both tables with a pattern that fits neither DOC nor TXT, so only the rows set below
    // can answer.
    for (int r = 0; r < 44; ++r) {
        config.ext_command_bindings[r].set("XXX rem");
        config.ext_viewer_bindings[r].set("XXX rem");
    }
    config.ext_command_bindings[5].set("DOC cmd");
    config.ext_viewer_bindings[2].set("DOC view");
    const FileEntry doc = exec_entry("LETTER.DOC");

    // The viewer in row 2 comes before the command in row 5, so the row decides first, not the
    // table.
    BindingChoice choice = choose_binding(doc, true, true);
    EXPECT_EQ(choice.kind, BindingChoice::Kind::viewer);
    EXPECT_EQ(choice.row, 2);
    // X does not look at the viewers.
    choice = choose_binding(doc, true, false);
    EXPECT_EQ(choice.kind, BindingChoice::Kind::command);
    EXPECT_EQ(choice.row, 5);

    // D* fits DOC as well, so now both tables have a match in row 2, and the command wins the tie.
    config.ext_command_bindings[2].set("D* cmd2");
    choice = choose_binding(doc, true, true);
    EXPECT_EQ(choice.kind, BindingChoice::Kind::command);
    EXPECT_EQ(choice.row, 2);

    EXPECT_EQ(choose_binding(exec_entry("A.TXT"), true, true).kind, BindingChoice::Kind::none);
}

TEST_F(Bindings, print_appends_the_name_unless_the_setting_holds_it)
{
    // The name is left out when the setting already holds it, in any case, or holds <F2>. <F1>
    // gives only "A" for A.TXT, so the full name still follows. A name with a blank is quoted, and
    // "-x" becomes "./-x" so that the program does not read it as an option.
    const struct {
        const char* setting;
        const char* name;
        const char* text;
    } cases[] = {
        {"print", "PRINT", "print"},
        {"print", "print", "print"},
        {"print", "PRINT.TXT", "print PRINT.TXT"},
        {"lpr -P x <f2>", "A.TXT", "lpr -P x A.TXT"},
        {"lpr <F1>.ps", "A.TXT", "lpr A.ps A.TXT"},
        {"lpr", "my letter.txt", "lpr 'my letter.txt'"},
        {"lpr", "-x", "lpr ./-x"},
        // A name holding a placeholder is not expanded again.
        {"lpr", "<F9>.txt", "lpr '<F9>.txt'"},
    };
    for (const auto& c : cases) {
        MacroContext context;
        context.name = context.host_name = c.name;
        context.current_dir = "C:\\";
        CommandNames names{&context, std::nullopt};
        // Left unset, appended_name adds nothing to the command.
        if (print_appends_name(c.setting, c.name)) names.appended_name = c.name;
        CommandPlan plan = plan_command(c.setting, {}, 1);
        // Expands the planned segments in place, so they hold the final text only after this call.
        ASSERT_EQ(write_commands(plan.segments, names), Expansion::done) << c.setting;
        EXPECT_EQ(plan.segments, std::vector<std::string>{c.text}) << c.setting << " on " << c.name;
    }
}

TEST_F(Bindings, commands_on_a_directory_or_an_empty_list_do_nothing)
{
    // The index of the last entry, so -1 stands for an empty list.
    shell.last = -1;
    for (auto command : {execute_key, execute_x_key, show_key, edit_key, zip_key, print_key})
        EXPECT_EQ(command(), Redraw::none);
    // 0x10 and 0x08 are the DOS attribute bits for a directory and a volume label.
    use_entries({exec_entry("SUB", 0x10), exec_entry("VOLUME", 0x08)});
    for (auto command : {execute_key, execute_x_key, show_key, edit_key, print_key}) EXPECT_EQ(command(), Redraw::none);
    // Moves from the directory to the volume label, which is no file either.
    shell.cursor = 1;
    for (auto command : {show_key, edit_key, print_key}) EXPECT_EQ(command(), Redraw::none);
}

}  // namespace
}  // namespace koz::test
