// Every copy, move, rename, directory or deletion that does not happen says
// why in the failure box, and the command goes on; the two texts of the
// original keep their places.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "screen/file_screen_fixture.h"
#include "support/host_rights.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// C:\ holds DEST and FULL (rows 2 and 3), then A.TXT, B.TXT and RO.TXT
// (rows 4 to 6); D: is another drive.
void make_failure_fixture(const Scenario& s)
{
    use_utc();
    s.drives.dir.mkdir("C/DEST");
    s.drives.dir.write("C/FULL/inside.txt", "i");
    make_file(s, "C/A.TXT", 10);
    make_file(s, "C/B.TXT", 20);
    make_file(s, "C/RO.TXT", 30);
    chmod(s.on('C', "RO.TXT").c_str(), 0444);
    // Open to others, for the cases run without root's rights.
    for (const char* open : {"", "/C", "/C/DEST", "/D"}) chmod((s.drives.dir.path() + open).c_str(), 0777);
}

struct Case {
    const char* name;
    int downs;           // from DEST to the entry the command takes
    std::string keys;    // the command, then its text or answers
    std::function<void(const Scenario&)> setup;  // before the command starts
    bool as_user;        // run the command without root's rights
    const char* reason;  // the box's first row
    const char* shown;   // its second row: the name
};

TEST(failures, each_case_shows_its_box_and_the_command_goes_on)
{
    auto nothing = [](const Scenario&) {};
    const Case cases[] = {
        {"a source that may not be read", 2, "cdest", [](const Scenario& s) { chmod(s.on('C', "A.TXT").c_str(), 0); },
         true, "Not copied: no permission to read it", "A.TXT"},
        {"a source gone since the list was read", 2, "cdest",
         [](const Scenario& s) { unlink(s.on('C', "A.TXT").c_str()); }, false, "Not copied: it is gone", "A.TXT"},
        {"a FIFO", 2, "cdest",
         [](const Scenario& s) {
             unlink(s.on('C', "A.TXT").c_str());
             mkfifo(s.on('C', "A.TXT").c_str(), 0644);
         },
         false, "Not copied: not a regular file", "A.TXT"},
        {"no such folder", 2, "c\\nowhere\\x.txt", nothing, false, "Not copied: no such folder", "\\nowhere\\x.txt"},
        {"a read-only file at the name", 2, "cdest",
         [](const Scenario& s) {
             s.drives.dir.write("C/DEST/A.TXT", "old");
             chmod(s.on('C', "DEST/A.TXT").c_str(), 0444);
         },
         false, "Not copied: read-only", "C:\\DEST\\A.TXT"},
        {"a folder that may not be written", 2, "cdest", [](const Scenario& s) { chmod(s.on('C', "DEST").c_str(), 0555); },
         true, "Not copied: no permission to write there", "C:\\DEST\\A.TXT"},
        {"a directory at the name", 2, "cdest", [](const Scenario& s) { s.drives.dir.mkdir("C/DEST/A.TXT"); }, false,
         "Not copied: a directory has that name", "C:\\DEST\\A.TXT"},
        {"no such drive", 2, "cq:x", nothing, false, "Not copied: no such drive", "q:x"},
        {"a move whose source may not be read", 2, "vd:\\", [](const Scenario& s) { chmod(s.on('C', "A.TXT").c_str(), 0); },
         true, "Not moved: no permission to read it", "A.TXT"},
        {"a move to another drive of a read-only file", 4, "vd:\\", nothing, false, "Not deleted: read-only", "RO.TXT"},
        {"a directory that is not empty, answered Yes", 1, "dy", nothing, false,
         "Not deleted: the directory is not empty", "FULL"},
        {"a rename to a name that is taken", 2, "rB.TXT", nothing, false, "Not renamed: the name is taken", "A.TXT"},
        {"a directory whose name is taken", 0, "mfull", nothing, false, "Not made: the name is taken", "full"},
        // Names DOS never allows, typed for something new.
        {"a copy to *.BAK", 2, "c*.BAK", nothing, false, "Not copied: the name cannot be made", "*.BAK"},
        {"a move to a name with a bar", 2, "vx|y", nothing, false, "Not moved: the name cannot be made", "x|y"},
        {"a rename to a name with a '<'", 2, "ra<b", nothing, false, "Not renamed: the name cannot be made", "A.TXT"},
        {"a directory named with a '?'", 0, "mq?", nothing, false, "Not made: the name cannot be made", "q?"},
        // The original's own texts where it had them.
        {"a move onto a read-only file", 2, "vdest",
         [](const Scenario& s) {
             s.drives.dir.write("C/DEST/A.TXT", "old");
             chmod(s.on('C', "DEST/A.TXT").c_str(), 0444);
         },
         false, "Something went wrong..!", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s(25, 80, "CD");
        make_failure_fixture(s);
        std::optional<Unprivileged> user;
        bool unprivileged = true;
        for (int i = 0; i < c.downs; ++i) s.screen.key(key::down);
        s.screen.call([&] {
            c.setup(s);
            if (c.as_user) {
                user.emplace();
                unprivileged = geteuid() != 0;
            }
        });
        s.screen.keys(c.keys.substr(0, 1));
        if (c.keys[0] == 'd') {
            s.screen.keys(c.keys.substr(1));
        } else {
            s.screen.keys(c.keys.substr(1));
            s.screen.key(key::enter);
        }
        s.screen.snapshot();  // 0: the box
        s.screen.keys("x");
        s.screen.call([&] { user.reset(); });
        s.screen.snapshot();  // 1: the list read again
        EXPECT_EQ(s.run(), -1);
        if (!unprivileged) {
            ADD_FAILURE() << "cannot give up root's rights here";
            continue;
        }
        const Shown& box = s.shot(0);
        const std::string reason = std::string(c.reason) + " ";
        EXPECT_EQ(box.text(6, 2, int(reason.size())), reason) << dump_of(box);
        const std::string shown = std::string(c.shown) + " ";
        EXPECT_EQ(box.text(7, 2, int(shown.size())), shown);
        EXPECT_EQ(box.at(6, 2).attr, 0x70);
        EXPECT_EQ(box.at(5, 1).ch, 0xDA);
        EXPECT_EQ(dump_of(s.shot(1)).find(c.reason), std::string::npos) << dump_of(s.shot(1));
        // Nothing was lost on the way.
        EXPECT_TRUE(s.drives.dir.exists("C/FULL/inside.txt"));
        EXPECT_TRUE(s.drives.dir.exists("C/B.TXT"));
        EXPECT_TRUE(s.drives.dir.exists("C/RO.TXT"));
    }
}

TEST(failures, a_failed_file_among_marked_ones_is_told_and_the_others_are_copied)
{
    Scenario s;
    make_failure_fixture(s);
    s.drives.dir.mkdir("C/DEST/B.TXT");  // B.TXT cannot be copied there
    s.screen.key(key::end);
    s.screen.key(key::f10);
    s.screen.keys("cdest");
    s.screen.key(key::enter);
    s.screen.snapshot();
    s.screen.keys("x");
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);
    EXPECT_EQ(s.shot(0).text(6, 2, 38), "Not copied: a directory has that name ") << dump_of(s.shot(0));
    EXPECT_EQ(s.shot(0).text(7, 2, 14), "C:\\DEST\\B.TXT ");
    EXPECT_EQ(s.drives.dir.read("C/DEST/A.TXT").size(), 10u);
    EXPECT_EQ(s.drives.dir.read("C/DEST/RO.TXT").size(), 30u);
    EXPECT_EQ(dump_of(s.shot(1)).find("Not copied"), std::string::npos);
}

}  // namespace
}  // namespace koz::test
