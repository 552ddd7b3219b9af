// Loading KOZ.CNF from disk, creating it, and writing it back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/config_file.h"
#include "dos/process.h"
#include "raw_image.h"
#include "state/state.h"
#include "support/temp_drive.h"

namespace koz {
namespace {

namespace fs = std::filesystem;
namespace at = test::at;
using test::RawImage;

// Carries the exit code from throw_exit up to the catch in exit_code_of.
struct ProgramExit {
    int code;
};

// Used as the exit handler. Throwing instead of ending the process unwinds the code under test, so
// the test can go on to look at the files left behind.
[[noreturn]] void throw_exit(int code) { throw ProgramExit{code}; }

// Runs a step that must end the program; returns its exit code and what it
// printed (-1 when it returned instead).
template <typename Step>
int exit_code_of(Step step, std::string& printed)
{
    dos::set_exit_handler(throw_exit);
    // GoogleTest allows one stdout capture at a time, so the capture begun here is ended below on
    // both ways out, whether the step returned or threw ProgramExit.
    testing::internal::CaptureStdout();
    int code = -1;
    try {
        step();
    } catch (const ProgramExit& exit) {
        code = exit.code;
    }
    printed = testing::internal::GetCapturedStdout();
    return code;
}

// Uses an image of its own, so the global config that the tests examine is not touched.
std::string default_bytes()
{
    ConfigImage image;
    set_default_config(image);
    return test::image_bytes(image);
}

// With no file present, load_config writes the defaults and ends with the same bytes in memory as
// on disk. The sort letter also reaches live_sort_key, the copy that changes during a run.
TEST(LoadConfig, missing_file_is_created_with_the_defaults_and_read_back)
{
    test::TempDir dir;
    shell.config_path = dir / "KOZ.CNF";
    load_config();

    ASSERT_TRUE(dir.exists("KOZ.CNF"));
    EXPECT_EQ(dir.read("KOZ.CNF"), default_bytes());
    EXPECT_EQ(test::image_bytes(config), default_bytes());
    EXPECT_EQ(live_sort_key, 'E');
    EXPECT_EQ(config.column_width, 22);
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    fs::perms perms = fs::status(dir / "KOZ.CNF").permissions();
    // The umask may take bits away from 0644, so only extra bits count as wrong; owner write is
    // checked separately because later saves need it.
    EXPECT_EQ(perms & ~fs::perms(0644), fs::perms::none);
    EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none);
}

TEST(LoadConfig, old_file_is_upgraded_in_memory_and_written_back_by_the_next_save)
{
    test::TempDir dir;
    RawImage old(default_bytes());
    // The old tag makes the load run the upgrade, which replaces the user's layout by the default
    // one. The width 100 is not one the load keeps, so it becomes 13. All of this happens in
    // memory, and the file keeps its old bytes until save_config.
    old.put_text(at::version_tag, "yyour");
    old.put_text(at::line_layout, "NA8 SJ2");
    old.put16(at::column_width, 100);
    shell.config_path = dir.write("KOZ.CNF", old.bytes);

    load_config();
    EXPECT_EQ(config.version_tag.view(), "weergave");
    EXPECT_EQ(config.line_layout.view(), "NA15 SJ4 MK1 DC6 SP1 TI5");
    EXPECT_EQ(config.column_width, 13);
    EXPECT_EQ(dir.read("KOZ.CNF"), old.bytes) << "loading alone must not write";

    save_config();
    RawImage saved(dir.read("KOZ.CNF"));
    EXPECT_EQ(saved.bytes.size(), 11774u);
    EXPECT_EQ(saved.text(at::version_tag, 10), "weergave");
    EXPECT_EQ(saved.text(at::line_layout, 36), "NA15 SJ4 MK1 DC6 SP1 TI5");
    EXPECT_EQ(saved.get16(at::column_width), 13);
    EXPECT_EQ(saved.bytes, test::image_bytes(config));
}

TEST(LoadConfig, bytes_behind_a_nul_are_written_back_as_they_were)
{
    test::TempDir dir;
    RawImage file(default_bytes());
    file.put_text(at::print_command, "lp");  // "r" of "lpr" and its NUL stay behind
    // Row 0 held "UNZ pkunzip <F2>". The three characters and the NUL cover "UNZ ", so "pkunzip
    // <F2>" stays in the slot behind the NUL. A load or save that copied only the text, or cleared
    // the rest of a slot, would lose it.
    file.put_text(at::user_macros, "X y");
    shell.config_path = dir.write("KOZ.CNF", file.bytes);
    load_config();
    save_config();
    EXPECT_EQ(dir.read("KOZ.CNF"), file.bytes);
}

// The commands differ from the defaults and use DOS paths. The load must not translate them or put
// the default commands in their place, and the save must give back the same bytes.
TEST(LoadConfig, program_settings_of_a_dos_file_are_kept_as_they_are)
{
    test::TempDir dir;
    RawImage file(default_bytes());
    file.put_text(at::editor_command, "c:\\util\\Q");
    file.put_text(at::viewer_command, "c:\\util\\!");
    file.put_text(at::arc_tool_command, "c:\\util\\shez");
    file.put_text(at::print_command, "print");
    shell.config_path = dir.write("KOZ.CNF", file.bytes);
    load_config();
    EXPECT_EQ(config.editor_command.str(), "c:\\util\\Q");
    EXPECT_EQ(config.print_command.str(), "print");
    save_config();
    EXPECT_EQ(dir.read("KOZ.CNF"), file.bytes);
}

TEST(LoadConfig, sort_order_chosen_in_a_run_survives_a_restart)
{
    test::TempDir dir;
    shell.config_path = dir / "KOZ.CNF";
    load_config();
    EXPECT_EQ(live_sort_key, 'E');
    live_sort_key = 'D';
    // The save copies live_sort_key into config.sort_key before writing; the load copies it the
    // other way. Changing only the live letter is therefore enough for it to reach the file.
    save_config();  // the orderly exit
    EXPECT_EQ(config.sort_key, 'D');

    // The next run.
    config = ConfigImage{};
    live_sort_key = 'E';
    load_config();
    EXPECT_EQ(live_sort_key, 'D');
    EXPECT_EQ(RawImage(dir.read("KOZ.CNF")).bytes[at::sort_key], 'D');
}

// Creating the defaults fails because the folder is missing. The program then ends with its
// message and code 4, and does not make the folder.
TEST(LoadConfig, file_that_cannot_be_created_ends_with_code_4)
{
    test::TempDir dir;
    shell.config_path = dir / "missing/KOZ.CNF";
    std::string printed;
    EXPECT_EQ(exit_code_of([] { load_config(); }, printed), 4);
    EXPECT_EQ(printed, "\nconffile not o.k. !?!\n");
    EXPECT_FALSE(dir.exists("missing"));
}

// A directory at this path exists but cannot be read as a file. Defaults are written only when the
// file is missing, so every other read failure must end the program and leave what is there alone.
TEST(LoadConfig, existing_file_that_cannot_be_read_is_not_replaced_by_the_defaults)
{
    test::TempDir dir;
    dir.mkdir("KOZ.CNF");
    dir.write("KOZ.CNF/keep", "x");
    shell.config_path = dir / "KOZ.CNF";
    std::string printed;
    EXPECT_EQ(exit_code_of([] { load_config(); }, printed), 4);
    EXPECT_EQ(printed, "\nconffile not o.k. !?!\n");
    EXPECT_TRUE(fs::is_directory(dir / "KOZ.CNF"));
    EXPECT_EQ(dir.read("KOZ.CNF/keep"), "x");
}

TEST(LoadConfig, existing_file_without_read_permission_is_not_replaced_by_the_defaults)
{
    test::TempDir dir;
    std::string old = std::string(11774, 'k');
    shell.config_path = dir.write("KOZ.CNF", old);
    // Mode 0200 allows writing but not reading, so writing the defaults over the file would
    // succeed. Only telling "unreadable" from "missing" protects the old settings.
    fs::permissions(shell.config_path, fs::perms(0200));
    if (!dir.read("KOZ.CNF").empty()) GTEST_SKIP() << "the superuser reads every file";
    std::string printed;
    EXPECT_EQ(exit_code_of([] { load_config(); }, printed), 4);
    // Read permission has to come back before the test itself can compare the contents.
    fs::permissions(shell.config_path, fs::perms(0600));
    EXPECT_EQ(dir.read("KOZ.CNF"), old);
}

// Ways a save can fail with the old file still in place.
TEST(SaveConfig, failed_save_leaves_the_old_file_intact_and_ends_with_code_4)
{
    struct Case {
        const char* what;
        std::string name;
        bool read_only_file;
        bool read_only_folder;
    };
    const Case cases[] = {
        {"read-only file", "KOZ.CNF", true, false},
        {"read-only folder", "KOZ.CNF", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        RawImage old(default_bytes());
        old.put_text(at::editor_command, "vi");
        shell.config_path = dir.write(c.name, old.bytes);
        // The load runs while everything is still accessible, so the save is the only step that
        // can fail. The width and sort letter are then changed, so that even a partial write would
        // differ from the old bytes.
        load_config();
        config.column_width = 66;
        live_sort_key = 'S';
        if (c.read_only_file) fs::permissions(shell.config_path, fs::perms(0444));
        if (c.read_only_folder) {
            fs::permissions(dir.path(), fs::perms(0555));
            // The superuser writes into read-only folders: nothing to show there.
            std::string probe = dir.write("probe");
            if (dir.exists("probe")) {
                fs::remove(probe);
                // The folder is made writable again before leaving the round, since entries cannot
                // be deleted from a read-only folder by an ordinary user.
                fs::permissions(dir.path(), fs::perms(0755));
                continue;
            }
        }
        std::string printed;
        EXPECT_EQ(exit_code_of([] { save_config(); }, printed), 4);
        EXPECT_EQ(printed, "\nconffile not o.k. !?!\n");
        fs::permissions(dir.path(), fs::perms(0755));
        EXPECT_EQ(dir.read(c.name), old.bytes);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
            << "no temporary file may be left behind";
    }
}

TEST(SaveConfig, save_into_a_missing_folder_ends_with_code_4)
{
    test::TempDir dir;
    // No load runs here, so the global image is filled directly; only the missing folder makes the
    // save fail.
    set_default_config(config);
    shell.config_path = dir / "gone/KOZ.CNF";
    std::string printed;
    EXPECT_EQ(exit_code_of([] { save_config(); }, printed), 4);
    EXPECT_EQ(printed, "\nconffile not o.k. !?!\n");
}

// There is no save_config call before the file is read, so recompute_column_width has to write it
// itself. The new layout gives 23, which differs from the default 22, so a stale value in memory
// or on disk would be noticed.
TEST(SaveConfig, recomputed_column_width_is_saved)
{
    test::TempDir dir;
    shell.config_path = dir / "KOZ.CNF";
    load_config();
    config.line_layout.set("NA12 SI9");
    recompute_column_width();
    EXPECT_EQ(config.column_width, 23);
    EXPECT_EQ(RawImage(dir.read("KOZ.CNF")).get16(at::column_width), 23);
}

}  // namespace
}  // namespace koz
