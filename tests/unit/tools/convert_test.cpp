// Asciify and Binify on real files: round trips, the same file under other
// names, and what the user is told when something fails.
#include <unistd.h>  // link, symlink: fixtures the layer never makes

#include <filesystem>
#include <string>

#include "dos/internal.h"
#include "tools/convert.h"
#include "unit/tools/tools_fixture.h"

namespace koz::test {
namespace {

// Runs convert_file on real files in a temporary folder that serves as drive C, and checks the
// result code, the bytes on disk and the messages kept for the user. Tests write their input
// through dir, call convert() with DOS names and read the output back through dir with host paths.
// The messages object lives as long as the fixture, so a test with several conversions sees their
// lines together, in order. The cases cover round trips, targets that are the source in disguise,
// links, failures and a stop by the user.
class Convert : public ::testing::Test {
protected:
    TempDrives drives{"C"};
    // Refers into drives, so drives has to be declared before it: members are initialised in the
    // order of their declaration.
    const TempDir& dir = drives.dir;
    KeptMessages messages;

    ConvertResult convert(std::string_view source, const std::string& target, Conversion direction)
    {
        return convert_file(dos::listed(source), source, target, direction, messages);
    }
};

TEST_F(Convert, asciify_then_binify_gives_back_every_byte_exactly)
{
    std::string all;
    for (int b = 0; b < 256; ++b) all += char(b);
    // Larger than a block, and not a multiple of one, so pairs and lines
    // run across the blocks.
    for (const std::string& bytes : {all, pattern(3 * 256 * 1024 + 77), std::string()}) {
        // The rounds reuse the same three names, so the last one, with empty input, also shows
        // that the long files of the round before are cut to nothing.
        dir.write("C/SOURCE.BIN", bytes);
        EXPECT_EQ(convert("SOURCE.BIN", "TEXT.HEX", Conversion::asciify), ConvertResult::done);
        EXPECT_EQ(convert("TEXT.HEX", "BACK.BIN", Conversion::binify), ConvertResult::done);
        EXPECT_EQ(dir.read("C/BACK.BIN"), bytes) << bytes.size();
    }
    EXPECT_TRUE(messages.lines.empty());
}

TEST_F(Convert, thirty_six_zero_bytes_give_72_digits_and_one_line_end)
{
    dir.write("C/ZERO.BIN", std::string(36, '\0'));
    // The target already exists; comparing the whole file with the expected 74 bytes shows that
    // none of its old text survives.
    dir.write("C/TEXT.HEX", "longer text that was here before the conversion came along");
    convert("ZERO.BIN", "TEXT.HEX", Conversion::asciify);
    EXPECT_EQ(dir.read("C/TEXT.HEX"), std::string(72, '0') + "\r\n");
}

TEST_F(Convert, a_target_that_is_the_source_under_any_name_is_left_alone)
{
    // Asciify would turn these two bytes into 41Z, so a conversion that wrote to its own source
    // would show in the contents.
    dir.write("C/DATA.BIN", "AZ");
    dir.mkdir("C/SUB");
    ASSERT_EQ(link((dir / "C/DATA.BIN").c_str(), (dir / "C/SUB/HARD.BIN").c_str()), 0);
    ASSERT_EQ(symlink("../DATA.BIN", (dir / "C/SUB/SOFT.BIN").c_str()), 0);
    // Letter case, a full path, a hard link and a symbolic link: comparing the names as strings
    // would miss all but the first of these targets.
    for (const char* target : {"DATA.BIN", "data.bin", "C:\\DATA.BIN", "SUB\\HARD.BIN", "SUB\\SOFT.BIN"}) {
        EXPECT_EQ(convert("DATA.BIN", target, Conversion::asciify), ConvertResult::same_file) << target;
        EXPECT_EQ(convert("DATA.BIN", target, Conversion::binify), ConvertResult::same_file) << target;
        EXPECT_EQ(dir.read("C/DATA.BIN"), "AZ") << target;
    }
    EXPECT_TRUE(messages.lines.empty());
}

TEST_F(Convert, a_file_that_cannot_be_opened_is_named_and_skipped)
{
    dir.write("C/DATA.BIN", "AZ");
    // A missing source is found before the target is made, so no empty OUT.HEX is left behind.
    EXPECT_EQ(convert("GONE.BIN", "OUT.HEX", Conversion::asciify), ConvertResult::not_opened);
    EXPECT_FALSE(dir.exists("C/OUT.HEX"));
    // Here the source exists and the target's directory does not. The message has the same wording
    // but names the target.
    EXPECT_EQ(convert("DATA.BIN", "NODIR\\OUT.HEX", Conversion::asciify), ConvertResult::not_opened);
    EXPECT_EQ(messages.lines, (std::vector<std::string>{"file GONE.BIN not found", "file NODIR\\OUT.HEX not found"}));
}

TEST_F(Convert, pairs_above_255_are_input_errors_and_written_all_the_same)
{
    // Read in pairs: 41 is A, FZ and F! are 240 + 16 = 256, 42 is B, and the last F is completed
    // by the end of the text, again 256. The three sums of 256 are written as their low 8 bits, a
    // zero byte, and give one message each.
    dir.write("C/BAD.HEX", "41FZF!42F");
    EXPECT_EQ(convert("BAD.HEX", "OUT.BIN", Conversion::binify), ConvertResult::done);
    EXPECT_EQ(dir.read("C/OUT.BIN"), std::string("A\0\0B\0", 5));
    EXPECT_EQ(messages.lines, std::vector<std::string>(3, "Input error!\n: No error"));
}

TEST_F(Convert, a_write_stopped_by_the_file_size_limit_ends_the_conversion_and_says_so)
{
    dir.write("C/DATA.BIN", pattern(100000));
    // Set after the source is written, because the 100000 bytes of the source would themselves
    // exceed the limit.
    limit_file_size(50000);
    // A byte gives at least one character, so the text must pass 50000. The result is still done;
    // the message is what tells the user, and the part already written stays on disk.
    EXPECT_EQ(convert("DATA.BIN", "OUT.HEX", Conversion::asciify), ConvertResult::done);
    EXPECT_EQ(messages.lines, std::vector<std::string>{"Error writing file OUT.HEX"});
    EXPECT_EQ(std::filesystem::file_size(dir / "C/OUT.HEX"), 50000u);
}

// The race the open handles guard against: between the look at the target
// and its opening, another program puts the source there under the
// target's name (here a hard link made at that moment).
std::string race_source, race_target;
// Runs inside the conversion through the hook set below. The old target goes first because
// create_hard_link fails when the new name exists. The paths are globals since a plain function
// has no other way to receive them.
void source_takes_the_targets_name()
{
    std::filesystem::remove(race_target);
    std::filesystem::create_hard_link(race_source, race_target);
}

TEST_F(Convert, a_target_that_becomes_the_source_while_it_is_opened_is_not_emptied)
{
    dir.write("C/DATA.BIN", "AZ");
    dir.write("C/OUT.HEX", "old text");
    race_source = dir / "C/DATA.BIN";
    race_target = dir / "C/OUT.HEX";
    dos::detail::set_create_race(source_takes_the_targets_name);
    // The result is kept and checked after the hook is cleared, so that the hook does not stay set
    // for later conversions.
    const ConvertResult result = convert("DATA.BIN", "OUT.HEX", Conversion::asciify);
    dos::detail::set_create_race(nullptr);
    // OUT.HEX was a different file when the conversion began, so a comparison made before the
    // opening could not give this answer.
    EXPECT_EQ(result, ConvertResult::same_file);
    EXPECT_EQ(dir.read("C/DATA.BIN"), "AZ");
    EXPECT_TRUE(messages.lines.empty());
}

TEST_F(Convert, a_link_planted_at_the_target_is_replaced_and_never_written_through)
{
    dir.write("C/DATA.BIN", "AZ");
    dir.write("outside/bashrc", "mine");
    // The second link points at nothing. Opening it for creation in the ordinary way would make
    // outside/missing, so its absence at the end is checked too.
    for (const char* link_to : {"outside/bashrc", "outside/missing"}) {
        SCOPED_TRACE(link_to);
        // Does nothing on the first round if no file is there; on the second it clears the file
        // just converted, since create_symlink fails on an existing name.
        std::filesystem::remove(dir / "C/DATA.HEX");
        std::filesystem::create_symlink(dir / link_to, dir / "C/DATA.HEX");
        EXPECT_EQ(convert("DATA.BIN", "DATA.HEX", Conversion::asciify), ConvertResult::done);
        EXPECT_FALSE(std::filesystem::is_symlink(dir / "C/DATA.HEX"));
        EXPECT_EQ(dir.read("C/DATA.HEX"), "41Z");
    }
    EXPECT_EQ(dir.read("outside/bashrc"), "mine");
    EXPECT_FALSE(dir.exists("outside/missing"));
}

TEST_F(Convert, a_stopped_conversion_leaves_no_part_of_its_target_and_the_source_as_it_was)
{
    const std::string bytes = pattern(3 * 256 * 1024);
    dir.write("C/SOURCE.BIN", bytes);
    // The source is three blocks long, so part of the text has been produced when the stop comes.
    // Unlike a failed write, a stop removes the target.
    messages.stop_after = 1;  // after the first block
    EXPECT_EQ(convert("SOURCE.BIN", "TEXT.HEX", Conversion::asciify), ConvertResult::stopped);
    EXPECT_FALSE(dir.exists("C/TEXT.HEX"));
    EXPECT_EQ(dir.read("C/SOURCE.BIN"), bytes);
    EXPECT_TRUE(messages.lines.empty());
}

}  // namespace
}  // namespace koz::test
