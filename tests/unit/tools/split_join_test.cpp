// Split and Join on real files: the segments they write, their reports word
// for word, and every failure they can meet.
#include <filesystem>
#include <string>

#include "dos/files.h"
#include "tools/segments.h"
#include "tools/split_join.h"
#include "unit/tools/tools_fixture.h"

namespace koz::test {
namespace {

// Runs split_segments and join_files on real files in temporary folders that serve as drives C and
// D, and compares both the files and the text shown to the user. TextReport collects that text,
// counts the waits for a key and can stop the work when a given text appears. A split or join is
// expected to end with one wait, whether it succeeds or fails. Since the report accumulates, tests
// that run more than one operation replace it in between.
class SplitJoin : public ::testing::Test {
protected:
    TempDrives drives{"CD"};
    const TempDir& dir = drives.dir;
    TextReport report;

    // Passes the source twice, as the listed file and as the name for the report. The value is a
    // number of segments or a length in KB, depending on by.
    void split(std::string_view source, std::string_view base, SplitBy by, int64_t value)
    {
        split_segments(report, dos::listed(source), source, base, by, value);
    }
    uintmax_t size_of(std::string_view name) const { return std::filesystem::file_size(dir / name); }
};

TEST_F(SplitJoin, ten_thousand_bytes_in_three_segments_are_3334_3334_and_3332)
{
    const std::string bytes = pattern(10000);
    dir.write("C/REPORT.DOC", bytes);
    // The size is 10000 / 3 + 1 = 3334; the last segment takes what remains, 10000 - 2 * 3334 =
    // 3332.
    split("REPORT.DOC", "REPORT", SplitBy::number, 3);
    EXPECT_EQ(report.text(),
              "\nSplitting file REPORT.DOC of size 10000\n"
              "Number of segments  :  3\n"
              "Maximum segment size:  3334\n"
              "Creating segment file REPORT.-01:   3334 bytes\n"
              "Creating segment file REPORT.-02:   3334 bytes\n"
              "Creating segment file REPORT.-03:   3332 bytes\n"
              "Total length:  10000 bytes\n");
    EXPECT_EQ(report.waits, 1);
    EXPECT_EQ(dir.read("C/REPORT.-01"), bytes.substr(0, 3334));
    EXPECT_EQ(dir.read("C/REPORT.-02"), bytes.substr(3334, 3334));
    EXPECT_EQ(dir.read("C/REPORT.-03"), bytes.substr(6668));
    EXPECT_FALSE(dir.exists("C/REPORT.-04"));
}

TEST_F(SplitJoin, a_file_of_8192_bytes_in_4_kb_segments_gives_three_the_last_empty)
{
    dir.write("C/DATA.BIN", pattern(8192));
    // The plan is 8192 / 4096 + 1 = 3 segments, and the third is created although no bytes are
    // left for it.
    split("DATA.BIN", "DATA", SplitBy::length, 4);
    EXPECT_EQ(size_of("C/DATA.-01"), 4096u);
    EXPECT_EQ(size_of("C/DATA.-02"), 4096u);
    EXPECT_EQ(size_of("C/DATA.-03"), 0u);
    EXPECT_EQ(report.last_line(), "Total length:  8192 bytes");
}

TEST_F(SplitJoin, a_base_with_a_drive_and_directory_writes_the_segments_there)
{
    dir.write("C/REPORT.DOC", pattern(5000));
    dir.mkdir("D/PARTS");
    // The current drive is C, so the segments land on D through the base alone: 5000 / 2 + 1 =
    // 2501 bytes, then 2499.
    split("REPORT.DOC", "D:\\PARTS\\REPORT", SplitBy::number, 2);
    EXPECT_EQ(size_of("D/PARTS/REPORT.-01"), 2501u);
    EXPECT_EQ(size_of("D/PARTS/REPORT.-02"), 2499u);
    EXPECT_NE(report.text().find("Creating segment file D:\\PARTS\\REPORT.-02:   2499 bytes\n"), std::string::npos);
}

TEST_F(SplitJoin, segments_joined_give_back_the_bytes_exactly)
{
    const std::string bytes = pattern(300000);
    dir.write("C/BIG.DAT", bytes);
    split("BIG.DAT", "BIG", SplitBy::number, 7);
    report = TextReport();
    join_files(report, "BIG", "WHOLE.DAT");
    EXPECT_EQ(dir.read("C/WHOLE.DAT"), bytes);
    // Join is not told how many segments there are. It announces a name before trying to open it,
    // so the missing BIG.-08 appears in the report and ends the join without an error.
    EXPECT_EQ(report.text(),
              "(Re)building file WHOLE.DAT\n"
              "Reading from file BIG.-01\nReading from file BIG.-02\nReading from file BIG.-03\n"
              "Reading from file BIG.-04\nReading from file BIG.-05\nReading from file BIG.-06\n"
              "Reading from file BIG.-07\nReading from file BIG.-08\n"
              "Done\n");
    EXPECT_EQ(report.waits, 1);
}

TEST_F(SplitJoin, join_stops_at_the_first_missing_number)
{
    dir.write("C/PART.-01", "one ");
    dir.write("C/PART.-02", "two ");
    dir.write("C/PART.-04", "four");
    // Segment 4 exists but is not reached, as the search ends at the gap.
    join_files(report, "PART", "OUT");
    EXPECT_EQ(dir.read("C/OUT"), "one two ");
}

TEST_F(SplitJoin, join_with_no_segment_makes_an_empty_output_and_says_done)
{
    dir.write("C/OUT.TXT", "old contents");
    // The output is emptied before the first segment is looked for, so the old contents are gone
    // even though nothing was joined.
    join_files(report, "NONE", "OUT.TXT");
    EXPECT_EQ(report.text(), "(Re)building file OUT.TXT\nReading from file NONE.-01\nDone\n");
    EXPECT_TRUE(dir.exists("C/OUT.TXT"));
    EXPECT_EQ(size_of("C/OUT.TXT"), 0u);
}

TEST_F(SplitJoin, join_refuses_an_output_that_is_one_of_its_segments_and_writes_nothing)
{
    dir.write("C/PART.-01", "one ");
    dir.write("C/PART.-02", "two ");
    // Through another drive letter over the same folder too.
    dos::load_drive_table("C=" + (dir / "C") + ";D=" + (dir / "C"));
    ASSERT_EQ(dos::change_directory("C:\\"), dos::Error::none);
    for (const char* output : {"PART.-02", "part.-02", "D:\\PART.-02"}) {
        report = TextReport();
        join_files(report, "PART", output);
        // The report gives the segment's own name, not the spelling the user chose for the output.
        EXPECT_EQ(report.last_line(), "Output file is segment file PART.-02") << output;
        EXPECT_EQ(report.waits, 1);
        EXPECT_EQ(dir.read("C/PART.-02"), "two ") << output;
    }
}

TEST_F(SplitJoin, an_output_named_as_the_first_missing_segment_ends_the_join_there)
{
    dir.write("C/PART.-01", std::string(10000, 'a'));
    dir.write("C/PART.-02", "two");
    // By the time number 3 is due, PART.-03 exists as the output itself. Join has to recognise it
    // and end there, or it would read back what it is writing.
    join_files(report, "PART", "PART.-03");
    EXPECT_EQ(dir.read("C/PART.-03"), std::string(10000, 'a') + "two");
    EXPECT_EQ(report.last_line(), "Done");
}

TEST_F(SplitJoin, split_refuses_a_segment_that_is_its_source_and_writes_nothing)
{
    dir.write("C/REPORT.-01", pattern(9000));
    // The first segment to be written would be the source itself, so writing it would destroy the
    // data still to be split.
    split("REPORT.-01", "REPORT", SplitBy::number, 2);
    EXPECT_EQ(report.last_line(), "Segment file REPORT.-01 is the source file");
    EXPECT_EQ(dir.read("C/REPORT.-01"), pattern(9000));
    EXPECT_FALSE(dir.exists("C/REPORT.-02"));
}

TEST_F(SplitJoin, links_planted_at_a_segment_or_the_output_are_replaced_and_never_written_through)
{
    dir.write("outside/bashrc", "mine");
    dir.write("C/REPORT.DOC", pattern(9000));
    std::filesystem::create_symlink(dir / "outside/bashrc", dir / "C/REPORT.-02");
    // The segments hold 9000 / 2 + 1 = 4501 and 4499 bytes, so the second, at the link's name, has
    // real data to write.
    split("REPORT.DOC", "REPORT", SplitBy::number, 2);
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "C/REPORT.-02"));
    EXPECT_EQ(dir.read("C/REPORT.-01") + dir.read("C/REPORT.-02"), pattern(9000));

    std::filesystem::create_symlink(dir / "outside/bashrc", dir / "C/JOINED.DOC");
    report = TextReport();
    join_files(report, "REPORT", "JOINED.DOC");
    EXPECT_EQ(report.last_line(), "Done");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "C/JOINED.DOC"));
    EXPECT_EQ(dir.read("C/JOINED.DOC"), pattern(9000));
    EXPECT_EQ(dir.read("outside/bashrc"), "mine");
}

// Each failure once: the text it ends with, after which a key is awaited.
TEST_F(SplitJoin, every_failure_of_split_is_reported_and_waits_for_a_key)
{
    dir.write("C/SMALL.DAT", pattern(4096));
    dir.write("C/SEVEN.DAT", pattern(7 * 1024 * 1024));
    dir.write("C/FILE.DAT", pattern(20000));
    struct Case {
        const char* source;
        std::string base;
        SplitBy by;
        int64_t value;
        const char* failure;
    } cases[] = {
        {"FILE.DAT", "FILE", SplitBy::number, 0, "Invalid number of files"},
        {"FILE.DAT", "FILE", SplitBy::number, 100, "Invalid number of files"},
        {"FILE.DAT", "FILE", SplitBy::length, 3, "Segment size too small"},
        {"MISSING.DAT", "FILE", SplitBy::number, 2, "Error opening source"},
        {"SMALL.DAT", "SMALL", SplitBy::number, 2, "Source too small to split"},
        {"SEVEN.DAT", "SEVEN", SplitBy::length, 60, "Too many segments"},
        {"FILE.DAT", "", SplitBy::number, 2, "Segment base name too long"},
        {"FILE.DAT", std::string(61, 'B'), SplitBy::number, 2, "Segment base name too long"},
        {"FILE.DAT", "NODIR\\FILE", SplitBy::number, 2, "Error opening segment file"},
    };
    for (const Case& c : cases) {
        report = TextReport();
        split(c.source, c.base, c.by, c.value);
        EXPECT_TRUE(report.text().ends_with(std::string(c.failure) + "\n")) << report.text();
        EXPECT_EQ(report.waits, 1) << c.failure;
    }
    // None of the failures may leave a segment behind, so no name in the folder may contain the
    // dot and dash of a segment.
    for (const auto& entry : std::filesystem::directory_iterator(dir / "C"))
        EXPECT_EQ(entry.path().filename().string().find(".-"), std::string::npos) << entry.path();
}

TEST_F(SplitJoin, sizes_past_4_gib_are_shown_whole)
{
    // The cast to uintmax_t is needed because 5 << 30 overflows a 32-bit int.
    std::filesystem::resize_file(dir.write("C/HUGE.DAT"), uintmax_t(5) << 30);  // sparse
    // The segments would be 9999 * 1024 = 10238976 bytes long, which makes 525 of them, so the
    // split is refused before anything is written.
    split("HUGE.DAT", "HUGE", SplitBy::length, 9999);
    EXPECT_EQ(report.text(),
              "\nSplitting file HUGE.DAT of size 5368709120\n"
              "Too many segments\n");
    EXPECT_FALSE(dir.exists("C/HUGE.-01"));
}

TEST_F(SplitJoin, a_write_stopped_by_the_file_size_limit_is_a_write_error)
{
    dir.write("C/FILE.DAT", pattern(100000));
    dir.write("C/PART.-01", pattern(30000));
    dir.write("C/PART.-02", pattern(30000, 2));
    // Comes after the inputs are written, since all three are larger than the limit.
    limit_file_size(20000);
    // The first segment would be 100000 / 2 + 1 = 50001 bytes, so the write fails within it and
    // the error follows on the line already begun.
    split("FILE.DAT", "FILE", SplitBy::number, 2);
    EXPECT_EQ(report.last_line(), "Creating segment file FILE.-01:  Error writing segment file");
    EXPECT_EQ(size_of("C/FILE.-01"), 20000u);  // written segments stay on disk

    report = TextReport();
    // PART.-01 alone has 30000 bytes, so the output hits the limit during the first segment.
    join_files(report, "PART", "OUT");
    EXPECT_EQ(report.last_line(), "Error writing file");
    EXPECT_EQ(report.waits, 1);

    report = TextReport();
    join_files(report, "PART", "NODIR\\OUT");
    EXPECT_EQ(report.last_line(), "Error opening output file");
}

TEST_F(SplitJoin, a_stopped_split_keeps_the_segments_done_and_gives_up_the_one_under_way)
{
    const std::string bytes = pattern(20 << 20);  // pieces of a few MiB in each segment
    dir.write("C/BIG.DAT", bytes);
    // The stop comes once this text is shown, when the first segment is complete and the second
    // has been announced.
    report.stop_at = "Creating segment file BIG.-02:";
    split("BIG.DAT", "BIG", SplitBy::number, 3);
    EXPECT_EQ(report.last_line(), "Creating segment file BIG.-02:  Split stopped");  // where a failure stands
    EXPECT_EQ(report.waits, 1);
    EXPECT_EQ(dir.read("C/BIG.-01"), bytes.substr(0, size_t(size_of("C/BIG.-01"))));
    // The size is checked separately because the comparison above takes its length from the file
    // and would accept a shorter one.
    EXPECT_EQ(size_of("C/BIG.-01"), uintmax_t((20 << 20) / 3 + 1));
    // A stop removes the segment under way, whereas a failed write leaves its part on disk.
    EXPECT_FALSE(dir.exists("C/BIG.-02"));
    EXPECT_FALSE(dir.exists("C/BIG.-03"));
    EXPECT_EQ(dir.read("C/BIG.DAT"), bytes);
}

TEST_F(SplitJoin, a_stopped_join_leaves_no_part_of_its_output)
{
    const std::string bytes = pattern(20 << 20);
    dir.write("C/BIG.DAT", bytes);
    split("BIG.DAT", "BIG", SplitBy::number, 2);
    report = TextReport();
    // Set after the report is replaced, because a new TextReport would drop it. The first segment,
    // 10485761 bytes, has been read by then, so there is output to remove.
    report.stop_at = "Reading from file BIG.-02";
    join_files(report, "BIG", "WHOLE.DAT");
    EXPECT_EQ(report.last_line(), "Join stopped");
    EXPECT_FALSE(dir.exists("C/WHOLE.DAT"));
    // The segments are the join's input and must survive the stop, so that it can be run again.
    EXPECT_TRUE(dir.exists("C/BIG.-01"));
    EXPECT_TRUE(dir.exists("C/BIG.-02"));
}

}  // namespace
}  // namespace koz::test
