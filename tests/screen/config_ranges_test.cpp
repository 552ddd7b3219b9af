// Extreme numbers in KOZ.CNF, every numeric field: the program draws,
// follows clicks anywhere (and past the screen), moves, opens the dialog of
// every position slot, and saves the number as it was brought into range.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "screen/file_screen_fixture.h"

namespace koz::test {
namespace {

namespace key = ui::key;

struct Extreme {
    const char* name;
    std::function<void(ConfigImage&)> store;
    std::function<void(const ConfigImage&)> saved;  // what the quit saved
};

void every_slot(ConfigImage& c, int row, int col)
{
    for (int slot = 0; slot < 25; ++slot) {
        c.dialog_rows[slot] = int16_t(row);
        c.dialog_cols[slot] = int16_t(col);
    }
}

std::vector<Extreme> extremes()
{
    std::vector<Extreme> all;
    // A width is a built-in view or the width of the layout it goes with (33
    // for the default one).
    struct Width {
        int width;
        const char* layout;  // nullptr: the default layout (33 columns)
        int kept;
    };
    for (Width w : {Width{-32768, nullptr, 13}, {-1, nullptr, 13}, {0, nullptr, 13}, {1, nullptr, 13},
                    {2, nullptr, 13}, {3, nullptr, 13}, {22, nullptr, 22}, {33, nullptr, 33}, {34, nullptr, 13},
                    {254, nullptr, 13}, {255, nullptr, 13}, {256, nullptr, 13}, {32767, nullptr, 13},
                    {3, "NA2", 3}, {41, "NA40", 41}}) {
        all.push_back({"column_width",
                       [=](ConfigImage& c) {
                           if (w.layout) c.line_layout.set(w.layout);
                           c.column_width = int16_t(w.width);
                       },
                       [=](const ConfigImage& c) { EXPECT_EQ(c.column_width, w.kept) << w.width; }});
    }
    for (int letter : {0, int('a'), int('Z'), 0x80, 0xFF}) {
        all.push_back({"sort_key", [=](ConfigImage& c) { c.sort_key = char(letter); },
                       [](const ConfigImage& c) { EXPECT_EQ(c.sort_key, 'E'); }});
    }
    for (int lines : {-32768, 0, 24, 26, 32767}) {
        all.push_back({"preferred_lines", [=](ConfigImage& c) { c.preferred_lines = int16_t(lines); },
                       [](const ConfigImage& c) { EXPECT_EQ(c.preferred_lines, 25); }});
    }
    for (int type : {-32768, -1, 3, 32767}) {
        all.push_back({"pointer_type", [=](ConfigImage& c) { c.pointer_type = int16_t(type); },
                       [](const ConfigImage& c) { EXPECT_EQ(c.pointer_type, 0); }});
    }
    all.push_back({"dialog corners far past the screen", [](ConfigImage& c) { every_slot(c, 32767, 32767); },
                   [](const ConfigImage& c) {
                       EXPECT_EQ(c.dialog_rows[12], 32767);  // Y was not opened by the plain start and quit
                       EXPECT_EQ(c.dialog_rows[15], 0);
                   }});
    all.push_back({"dialog corners before the screen", [](ConfigImage& c) { every_slot(c, -32768, -1); },
                   [](const ConfigImage& c) {
                       EXPECT_EQ(c.dialog_rows[0], 0);
                       EXPECT_EQ(c.dialog_cols[14], 0);
                   }});
    for (int value : {-32768, 2, 32767}) {
        all.push_back({"swap_mode and lowercase_names",
                       [=](ConfigImage& c) {
                           c.swap_mode = int16_t(value);
                           c.lowercase_names = int16_t(value);
                       },
                       [](const ConfigImage& c) {
                           EXPECT_EQ(c.swap_mode, 1);
                           EXPECT_EQ(c.lowercase_names, 1);
                       }});
    }
    for (int colour : {0x00, 0x80, 0xFF}) {
        all.push_back({"every colour",
                       [=](ConfigImage& c) {
                           for (uint8_t* field : {&c.color_files, &c.color_lines, &c.color_pointer, &c.color_input,
                                                  &c.color_attrln, &c.color_attrib, &c.color_disk, &c.color_info,
                                                  &c.color_keys, &c.color_hotkeys, &c.color_dirs, &c.color_hidden})
                               *field = uint8_t(colour);
                       },
                       [=](const ConfigImage& c) { EXPECT_EQ(c.color_pointer, colour); }});
    }
    return all;
}

// Draws, clicks everywhere, moves through every view width and opens the
// dialog of every position slot.
void exercise(ui::MemoryBackend& b)
{
    b.snapshot();
    for (auto [row, col] : {std::pair{0, 0}, {1, 50}, {50, 5}, {50, 100}, {97, 10}, {99, 119}, {60, 110},
                            {100000, 100000}, {-5, -5}, {30, 64}}) {
        b.click(row, col);
        b.double_click(row, col);  // on a file it runs the Viewer setting (true)
    }
    for (uint16_t k : {key::down, key::end, key::pgdn, key::right, key::left, key::pgup, key::home, key::up})
        b.key(k);
    for (int i = 0; i < 5; ++i) {
        b.keys("w");
        b.key(key::end);
        b.click(40, 60);
    }
    b.keys("k");
    b.keys("k");
    b.wait_ms(1500);  // the clock
    const std::vector<std::vector<uint16_t>> dialogs = {
        {key::of_char('i'), key::esc},          {key::of_char('a'), key::esc},
        {key::of_char('u'), key::pgdn, key::esc}, {key::of_char('n'), key::esc},
        {key::of_char('g'), key::of_char('g')}, {key::f11, key::of_char('s')},
        {key::f7, key::esc},                    {key::of_char('f'), key::esc},
        {key::f6, key::esc},                    {key::of_char('q'), key::of_char('n')},
        {key::of_char('d'), key::of_char('n')}, {key::of_char('y'), key::esc},
        {key::f9, key::esc},                    {key::alt_s, key::enter, key::esc, key::of_char(' ')},
    };
    for (const auto& keys : dialogs)
        for (uint16_t k : keys) b.key(k);
    b.snapshot();
}

TEST(config_ranges, extreme_numbers_draw_click_move_and_are_saved_in_range)
{
    for (const Extreme& e : extremes()) {
        SCOPED_TRACE(e.name);
        ConfigImage image;
        set_default_config(image);
        image.viewer_command.set("true");
        image.editor_command.set("true");
        e.store(image);
        {
            Scenario s(100, 120);
            for (int i = 0; i < 150; ++i) s.drives.dir.write("C/" + name_of(i) + ".DAT", std::string(5000, 'x'));
            s.drives.dir.mkdir("C/SUB");
            s.write_config(image);
            exercise(s.screen);
            EXPECT_EQ(s.run(), -1);
            ASSERT_EQ(s.screen.snapshots().size(), 2u);
            // The list is there at the start and the program is still in it.
            // (SUB first; lower case or not, at any width).
            EXPECT_EQ(s.shot(0).at(2, 0).ch | 0x20, 's') << dump_of(s.shot(0));
            EXPECT_EQ(s.shot(1).text(0, 0, 3), "C:\\") << dump_of(s.shot(1));
        }
        Scenario s;
        s.write_config(image);
        s.screen.keys("q");
        s.screen.keys("y");
        EXPECT_EQ(s.run(), 0);
        e.saved(s.saved_config());
    }
}

}  // namespace
}  // namespace koz::test
