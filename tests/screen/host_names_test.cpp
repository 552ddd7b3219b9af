// Entries whose names show alike: Enter on each enters that one. A current
// directory removed while shown: the re-read goes to its nearest parent.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "dos/drives.h"
#include "screen/harness.h"

namespace koz::test {
namespace {

TEST(host_names, enter_on_each_of_three_look_alike_folders_enters_that_folder)
{
    const std::string folders[] = {"a?b", "a\\b", "a\xF0\x9F\x98\x80" "b"};
    std::set<std::string> entered;
    for (int index = 0; index < 3; ++index) {
        Scenario s;
        for (const std::string& folder : folders) s.drives.dir.mkdir("C/" + folder);
        for (int i = 0; i < index; ++i) s.screen.key(ui::key::down);
        s.screen.key(ui::key::enter);
        std::string host;
        s.screen.call([&] { host = dos::current_host_directory(); });
        EXPECT_EQ(s.run(), -1);
        // The emoji shows as itself; the backslash stays '?' (it would read as a separator).
        EXPECT_EQ(s.utf8(0, 0, index == 2 ? 7 : 6), index == 2 ? "C:\\a\U0001F600b" : "C:\\a?b") << s.dump();
        const std::string root = s.drives.root('C') + "/";
        ASSERT_EQ(host.substr(0, root.size()), root);
        entered.insert(host.substr(root.size()));
    }
    EXPECT_EQ(entered, std::set<std::string>(std::begin(folders), std::end(folders)));
}

TEST(current_directory, removed_while_shown_gives_way_to_its_nearest_parent_at_the_re_read)
{
    Scenario s;
    s.drives.dir.mkdir("C/KEEP/GONE/DEEP");
    s.drives.dir.write("C/KEEP/STAYS.TXT");
    s.args = {"C:\\KEEP\\GONE\\DEEP"};
    s.screen.snapshot();
    s.screen.call([&] { std::filesystem::remove_all(s.on('C', "KEEP/GONE")); });
    s.screen.key(ui::key::f5);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.screen.snapshots().at(0).text(0, 0, 17), "C:\\KEEP\\GONE\\DEEP") << s.dump();
    const auto& after = s.screen.snapshots().at(1);
    EXPECT_EQ(after.text(0, 0, 8), "C:\\KEEP ") << s.dump();
    EXPECT_NE(s.dump().find("STAYS"), std::string::npos) << s.dump();
}

}  // namespace
}  // namespace koz::test
