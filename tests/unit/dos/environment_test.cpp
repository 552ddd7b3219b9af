/*
 * Checks what the program takes from its surroundings: environment variables, host directories,
 * free space, and the command interpreter it starts. The variables belong to the whole process, so
 * each test sets or clears those it depends on before it asks. The interpreter tests run real
 * shells in a temporary drive C and look at two things, the returned status and the files the
 * shell wrote there. The last test ends the process itself and so runs in a child.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "dos/disk.h"
#include "dos/drives.h"
#include "dos/environment.h"
#include "dos/process.h"
#include "support/temp_drive.h"

namespace fs = std::filesystem;
using namespace koz;
using namespace koz::dos;

TEST(Environment, interpreter_and_temp_fall_back_in_order)
{
    // The variables are set from the weakest to the strongest and the earlier ones stay set, so
    // each new answer proves precedence and not mere presence: COMSPEC goes before SHELL, and TEMP
    // before TMP before TMPDIR.
    unsetenv("COMSPEC");
    unsetenv("SHELL");
    EXPECT_FALSE(comspec());
    setenv("SHELL", "/bin/sh", 1);
    EXPECT_EQ(comspec().value_or(""), "/bin/sh");
    setenv("COMSPEC", "/bin/bash", 1);
    EXPECT_EQ(comspec().value_or(""), "/bin/bash");

    unsetenv("TEMP");
    unsetenv("TMP");
    unsetenv("TMPDIR");
    EXPECT_EQ(temp_dir().value_or(""), "/tmp");  // where the host keeps temporary files
    setenv("TMPDIR", "/c", 1);
    EXPECT_EQ(temp_dir().value_or(""), "/c");
    setenv("TMP", "/b", 1);
    EXPECT_EQ(temp_dir().value_or(""), "/b");
    setenv("TEMP", "/a", 1);
    EXPECT_EQ(temp_dir().value_or(""), "/a");
    EXPECT_EQ(dos_version().major, 0);
    EXPECT_EQ(dos_version().minor, 0);
}

TEST(Environment, path_search_takes_the_first_directory_holding_the_file)
{
    test::TempDir tmp;
    tmp.write("one/KOZ.CNF", "1");
    tmp.write("two/KOZ.CNF", "2");
    tmp.mkdir("dir/KOZ.CNF");  // a directory of that name does not count
    tmp.write("here/KOZ.CNF", "h");
    // The working directory holds a KOZ.CNF of its own, so a lookup through an empty or relative
    // PATH element would find it and show up as a wrong result.
    fs::current_path(tmp / "here");
    // "two" stands before "one", so the answer depends on the order in PATH and not on the names.
    std::string path = tmp / "missing" + ":" + tmp / "dir" + ":" + tmp / "two" + ":" + tmp / "one";
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(search_path("KOZ.CNF"), tmp / "two/KOZ.CNF");
    // Empty and relative elements are never the current directory.
    setenv("PATH", (tmp / "missing" + "::.:here:" + tmp / "one").c_str(), 1);
    EXPECT_EQ(search_path("KOZ.CNF"), tmp / "one/KOZ.CNF");
    setenv("PATH", ":.:here", 1);
    EXPECT_EQ(search_path("KOZ.CNF"), "");
    EXPECT_EQ(search_path("NOPE.CNF"), "");
    unsetenv("PATH");
    EXPECT_EQ(search_path("KOZ.CNF"), "");
}

TEST(Environment, configuration_home_and_host_directories)
{
    test::TempDir tmp;
    setenv("HOME", tmp.path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(xdg_config_home(), tmp / ".config");
    // A relative value is ignored as if unset, and the default below HOME is used.
    setenv("XDG_CONFIG_HOME", "relative/dir", 1);
    EXPECT_EQ(xdg_config_home(), tmp / ".config");
    setenv("XDG_CONFIG_HOME", "/elsewhere", 1);
    EXPECT_EQ(xdg_config_home(), "/elsewhere");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    EXPECT_EQ(xdg_config_home(), "");
    EXPECT_EQ(home_dir(), "");

    EXPECT_TRUE(make_host_directories(tmp / "a/b/c"));
    EXPECT_TRUE(fs::is_directory(tmp / "a/b/c"));
    tmp.write("file", "x");
    // A regular file stands where a parent directory is needed, so nothing can be made below it.
    EXPECT_FALSE(make_host_directories(tmp / "file/sub"));
    EXPECT_FALSE(executable_dir().empty());
    EXPECT_TRUE(fs::exists(executable_dir()));
}

TEST(Disk, free_space_of_a_mapped_drive)
{
    test::TempDrives drives("CD");
    uint64_t total = 0, free = 0;
    ASSERT_EQ(disk_space('c', total, free), Error::none);
    EXPECT_GT(total, 0u);
    EXPECT_LE(free, total);
    EXPECT_EQ(disk_space('Q', total, free), Error::invalid_drive);
    fs::remove_all(drives.root('D'));
    EXPECT_EQ(disk_space('D', total, free), Error::not_ready);
}

class Interpreter : public ::testing::Test {
protected:
    // Set anew for each test, so one that changes or clears COMSPEC does not affect the next.
    void SetUp() override { setenv("COMSPEC", "/bin/sh", 1); }
    test::TempDrives drives{"C"};
};

TEST_F(Interpreter, runs_the_text_in_the_current_directory_as_utf8)
{
    drives.dir.mkdir("C/SUB");
    ASSERT_EQ(change_directory("sub"), Error::none);
    // The text is CP437 and is converted before the shell sees it: byte 0x82 arrives as C3 A9, the
    // UTF-8 form of the same letter.
    EXPECT_EQ(run_interpreter("pwd > where; printf '%s' 'caf\x82' > name"), 0);
    EXPECT_EQ(drives.dir.read("C/SUB/where"), drives.root('C') + "/SUB\n");
    EXPECT_EQ(drives.dir.read("C/SUB/name"), "caf\xC3\xA9");
    EXPECT_EQ(run_interpreter("exit 3"), 3);
}

TEST_F(Interpreter, host_text_reaches_the_interpreter_byte_for_byte)
{
    // Invalid UTF-8 and a character CP437 lacks: neither survives a CP437 text.
    const std::string name = "bad\xFF-\xF0\x9F\x98\x80";
    EXPECT_EQ(run_host_interpreter("printf '%s' '" + name + "' > name"), 0);
    EXPECT_EQ(drives.dir.read("C/name"), name);
    // The length is given because a plain literal would end at the NUL. A command line cannot
    // carry one, and running just "echo a" would be running something else, so the call is refused
    // with -1.
    EXPECT_EQ(run_host_interpreter(std::string_view("echo a\0rm -rf x", 15)), -1);
}

TEST(CommandShell, the_interpreter_runs_the_commands_only_when_it_is_a_posix_shell)
{
    // The choice goes by the last path component, which must be exactly a known shell name:
    // "bash5", "sh.exe" and a trailing slash all lead to /bin/sh. With neither variable set there
    // is no shell at all, not the fallback.
    const struct {
        const char* comspec;  // nullptr: unset
        const char* shell;
        const char* expected;  // nullptr: none
    } cases[] = {
        {"/bin/bash", "/usr/bin/fish", "/bin/bash"},
        {nullptr, "/usr/bin/zsh", "/usr/bin/zsh"},
        {"dash", nullptr, "dash"},
        {"/opt/busybox", nullptr, "/opt/busybox"},
        {"/usr/local/bin/ksh", nullptr, "/usr/local/bin/ksh"},
        {nullptr, "/usr/bin/fish", "/bin/sh"},
        {nullptr, "/bin/tcsh", "/bin/sh"},
        {"/bin/csh", nullptr, "/bin/sh"},
        {"/usr/bin/sh.exe", nullptr, "/bin/sh"},
        {"/bin/bash5", nullptr, "/bin/sh"},
        {"/bin/sh/", nullptr, "/bin/sh"},
        {nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Both variables are written or cleared in each round, as the values of the round before
        // would otherwise still be there.
        c.comspec ? setenv("COMSPEC", c.comspec, 1) : unsetenv("COMSPEC");
        c.shell ? setenv("SHELL", c.shell, 1) : unsetenv("SHELL");
        const std::optional<std::string> shell = command_shell();
        EXPECT_EQ(shell.has_value(), c.expected != nullptr) << c.comspec << " " << c.shell;
        EXPECT_EQ(shell.value_or(""), c.expected ? c.expected : "") << c.comspec << " " << c.shell;
    }
}

TEST_F(Interpreter, every_shell_of_the_family_runs_a_command_that_begins_with_a_dash)
{
    // Those that are installed: busybox picks its shell by the name it is started under.
    for (const char* shell : {"/bin/sh", "/bin/dash", "/bin/bash", "/bin/busybox", "/bin/ksh", "/bin/mksh",
                              "/bin/yash", "/bin/posh", "/bin/zsh"}) {
        if (!fs::exists(shell)) continue;
        setenv("COMSPEC", shell, 1);
        // Without this, the file left by the previous shell would let a shell that ran nothing
        // pass.
        fs::remove(drives.dir / "C/out");
        // A shell that took the leading dash for an option would stop before the echo. Read as a
        // command it is merely not found, the echo still runs, and its status 0 is the one
        // returned.
        EXPECT_EQ(run_interpreter("-koz-no-such-option 2>/dev/null; echo ran > out"), 0) << shell;
        EXPECT_EQ(drives.dir.read("C/out"), "ran\n") << shell;
    }
}

TEST_F(Interpreter, reports_what_could_not_be_started_or_was_killed)
{
    // A child ended by a signal reports 128 plus the signal number, here 128 + 15 = 143; -1 is
    // kept for a command that was not started.
    EXPECT_EQ(run_interpreter("kill -TERM $$"), 128 + SIGTERM);
    setenv("COMSPEC", "/nonexistent/sh", 1);
    EXPECT_EQ(run_interpreter("true"), -1);
    unsetenv("COMSPEC");
    unsetenv("SHELL");
    EXPECT_EQ(run_interpreter("true"), -1);
    setenv("SHELL", "/bin/sh", 1);
    EXPECT_EQ(run_interpreter("true"), 0);
    setenv("COMSPEC", "/bin/sh", 1);
    EXPECT_EQ(run_interpreter(std::string_view("echo a\0rm -rf x", 15)), -1);  // never cut short
}

TEST_F(Interpreter, the_program_ignores_interrupts_meanwhile_and_the_child_does_not)
{
    // An ignored signal stays ignored across exec, so unless the child's handling is reset the
    // kill would do nothing and the status would be 0.
    std::signal(SIGINT, SIG_IGN);  // as a program that ignored them before
    EXPECT_EQ(run_interpreter("kill -INT $$; exit 0"), 128 + SIGINT);
    // With the default action in place, only what run_interpreter sets up while it waits can keep
    // this process alive through the next call.
    std::signal(SIGINT, SIG_DFL);
    // The interrupt reaches the waiting program too, which survives it.
    EXPECT_EQ(run_interpreter("kill -INT $PPID; kill -QUIT $PPID; exit 4"), 4);
    // std::signal returns the handler it replaces, which is how the restored one is read.
    EXPECT_EQ(std::signal(SIGINT, SIG_DFL), SIG_DFL);  // and is put back afterwards
}

TEST(ExitProcess, ends_with_the_code_or_through_the_handler)
{
    EXPECT_EXIT(exit_process(7), ::testing::ExitedWithCode(7), "");
    // The death test runs its block in a child process, so the handler set there does not stay
    // behind here. The code 8 differs from the 7 passed in, which shows that the handler ended the
    // process.
    EXPECT_EXIT(
        {
            set_exit_handler([](int code) { std::_Exit(code + 1); });
            exit_process(7);
        },
        ::testing::ExitedWithCode(8), "");
}
