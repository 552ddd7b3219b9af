// Keys typed ahead (a paste, a fast typist over ssh, wheel notches): every
// one is taken, a run of Downs or Ups is drawn once, and a dialog still drops
// what was typed before it asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/file_screen_fixture.h"
#include "selection/screen.h"

namespace koz::test {
namespace {

namespace key = ui::key;
using Shown = ui::MemoryBackend::Screen;

// The root of C holds N000.DAT .. N199.DAT, so a list index is the number in
// the name.
void make_many(const Scenario& s)
{
    for (int i = 0; i < 200; ++i) s.drives.dir.write("C/" + name_of(i) + ".DAT", std::string(size_t(i), 'x'));
}

void keys_in_one_read(Scenario& s, uint16_t code, int count)
{
    for (int i = 0; i < count; ++i) s.screen.key(code);
}

TEST(typeahead, a_burst_of_downs_ups_and_wheel_notches_is_taken_whole_and_drawn_once)
{
    Scenario s;
    make_many(s);
    // Polls take what the script holds up to its next wait: keys that came
    // in one read.
    s.screen.polls_read_script = true;
    int presents_before = 0, presents_after = 0;
    s.screen.wait_ms(10);
    s.screen.call([&] { presents_before = s.screen.presents(); });
    keys_in_one_read(s, key::down, 70);
    s.screen.wait_ms(10);
    s.screen.call([&] { presents_after = s.screen.presents(); });
    s.screen.snapshot();  // 0
    keys_in_one_read(s, key::up, 25);
    s.screen.wait_ms(10);
    s.screen.snapshot();  // 1
    for (int i = 0; i < 6; ++i) s.screen.mouse(key::wheel_down, 10, 10);
    s.screen.wait_ms(10);
    s.screen.snapshot();  // 2
    for (int i = 0; i < 3; ++i) s.screen.mouse(key::wheel_up, 10, 10);
    s.screen.wait_ms(10);
    s.screen.snapshot();  // 3
    // "Down Down Space" marks the third entry from here and steps on.
    s.screen.key(key::down);
    s.screen.key(key::down);
    s.screen.key(key::space);
    s.screen.wait_ms(10);
    s.screen.snapshot();  // 4
    EXPECT_EQ(s.run(), -1);

    const std::vector<Shown>& shots = s.screen.snapshots();
    EXPECT_EQ(bar_text(shots.at(0)), name_of(70) + "    .DAT") << dump_of(shots.at(0));
    EXPECT_EQ(shots.at(0).text(2, 0, 4), name_of(11));  // the page moved by as little as shows it
    EXPECT_LE(presents_after - presents_before, 1);    // the list was drawn once
    EXPECT_EQ(bar_text(shots.at(1)), name_of(45) + "    .DAT");
    EXPECT_EQ(bar_text(shots.at(2)), name_of(51) + "    .DAT");
    EXPECT_EQ(bar_text(shots.at(3)), name_of(48) + "    .DAT");
    const Shown& marked = shots.at(4);
    EXPECT_EQ(bar_text(marked), name_of(51) + "    .DAT");
    EXPECT_EQ(marked.text(11, 66, 14), format_number(1));
    EXPECT_EQ(marked.text(12, 66, 14), format_number(50));
}

TEST(typeahead, the_quit_dialog_ignores_keys_typed_before_it_asks)
{
    Scenario s;
    make_many(s);
    s.screen.polls_read_script = true;
    s.screen.wait_ms(10);
    s.screen.keys("qy");  // the y was typed before the question
    s.screen.wait_ms(10);
    s.screen.snapshot();
    s.screen.keys("n");
    s.screen.wait_ms(10);
    s.screen.snapshot();
    EXPECT_EQ(s.run(), -1);  // the y did not end the program
    EXPECT_EQ(s.screen.snapshots().at(0).text(3, 3, 10), "Quit KOZ ?") << dump_of(s.screen.snapshots().at(0));
    EXPECT_EQ(s.screen.snapshots().at(1).text(3, 0, 12), name_of(1) + "    .DAT");
}

}  // namespace
}  // namespace koz::test
