// The title row: the current directory at the left, the include mask at the
// right, and the end of a path too long for the row.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "screen/harness.h"

namespace koz::test {
namespace {

TEST(title_row, shows_the_end_of_a_directory_too_long_for_it)
{
    Scenario s;
    const std::string deep = "C/" + std::string(20, 'A') + "/" + std::string(20, 'B') + "/" + std::string(20, 'C') +
                             "/" + std::string(20, 'D');
    s.drives.dir.mkdir(deep);
    std::filesystem::current_path(s.drives.dir / deep);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    const auto& shown = s.screen.snapshots().at(0);
    const std::string row = shown.row_text(0);
    // 3 + 4 * 21 characters do not fit beside the mask: the row ends with the
    // deepest names, starting with "...".
    EXPECT_EQ(row.substr(0, 3), "...") << row;
    EXPECT_EQ(row.substr(75 - 25, 25), std::string(4, 'C') + "\\" + std::string(20, 'D')) << row;
    EXPECT_EQ(row.substr(76, 3), "*.*");
    EXPECT_EQ(row[75], ' ');
}

}  // namespace
}  // namespace koz::test
