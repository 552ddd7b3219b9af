// Entries whose names show alike: Enter on each enters that one.
#include <gtest/gtest.h>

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
        EXPECT_EQ(s.row(0).substr(0, 6), "C:\\a?b") << s.dump();
        const std::string root = s.drives.root('C') + "/";
        ASSERT_EQ(host.substr(0, root.size()), root);
        entered.insert(host.substr(root.size()));
    }
    EXPECT_EQ(entered, std::set<std::string>(std::begin(folders), std::end(folders)));
}

}  // namespace
}  // namespace koz::test
