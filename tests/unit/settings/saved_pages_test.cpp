// KOZ.CNF after each completed settings page holds exactly what the pages
// set; a page left with Esc changes nothing, on disk or in memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/config_image.h"
#include "settings/settings_pages.h"
#include "state/state.h"
#include "support/temp_drive.h"
#include "ui/keys.h"
#include "ui/memory/memory_backend.h"
#include "ui/toolkit.h"

namespace koz {
namespace {

namespace key = ui::key;

std::string bytes_of(const ConfigImage& image)
{
    return std::string(reinterpret_cast<const char*>(&image), sizeof image);
}

class SavedPages : public testing::Test {
protected:
    void SetUp() override
    {
        set_default_config(config);
        live_sort_key = config.sort_key;
        shell = ShellState{};
        shell.config_path = dir / "KOZ.CNF";
        save_config();
        expected = config;
        ASSERT_TRUE(ui::init(display));
    }
    void TearDown() override { ui::shutdown(); }

    // Runs the pages over the script; the file is read at each check().
    void run()
    {
        try {
            settings_pages();
        } catch (const ui::MemoryBackend::ScriptEnd&) {
        }
    }
    // At this point of the script, the file is to hold the image expected now.
    void check(const char* after)
    {
        display.call([this, after, image = bytes_of(expected)] {
            saved.push_back({after, dir.read("KOZ.CNF"), image});
        });
    }
    // The page windows store their corners when they close: G's slot 2 and
    // the other pages' slot 3 at their own defaults.
    void expect_corners_stored(int slot)
    {
        expected.dialog_rows[slot] = int16_t(slot == dialog_slot::settings_general ? 16 : 1);
        expected.dialog_cols[slot] = int16_t(slot == dialog_slot::settings_general ? 0 : 1);
    }
    void expect_saved_as_expected() const
    {
        for (const Saved& s : saved) {
            ASSERT_EQ(s.file.size(), config_image_size) << s.after;
            EXPECT_TRUE(s.file == s.expected) << "after " << s.after << ": first difference at byte "
                                              << std::mismatch(s.file.begin(), s.file.end(), s.expected.begin()).first -
                                                     s.file.begin();
        }
    }

    test::TempDir dir;
    ui::MemoryBackend display{24, 80};
    ConfigImage expected;
    struct Saved {
        const char* after;
        std::string file, expected;
    };
    std::vector<Saved> saved;
};

TEST_F(SavedPages, each_completed_page_is_on_disk_before_the_next_one_opens)
{
    // G: Files 135 takes Lines, Dirs, Hidden, Attrln. and Attrib. to bright
    // backgrounds; Pointer keeps its own.
    display.keys("135");
    display.key(key::tab);
    display.keys("2");
    display.key(key::pgdn);
    expected.color_files = 135;
    expected.color_lines = 130;
    expected.color_dirs = 3 | 0x80;
    expected.color_hidden = 4 | 0x80;
    expected.color_attrln = 6 | 0x80;
    expected.color_attrib = 14 | 0x80;
    expect_corners_stored(dialog_slot::settings_general);
    check("G");
    // L: the layout and its column width.
    display.key(key::ctrl_end);
    display.keys("NA13SI9");
    display.key(key::pgdn);
    expected.line_layout.set("NA13SI9");
    expected.column_width = 23;
    expect_corners_stored(dialog_slot::settings_pages);
    check("L");
    // M1: the first macro typed over.
    display.keys("X echo hi");
    display.key(key::pgdn);
    expected.user_macros[0].set("X echo hi");
    check("M1");
    // M2: a line typed, then Esc.
    display.keys("lost");
    display.key(key::esc);
    run();

    ASSERT_EQ(saved.size(), 3u);
    expect_saved_as_expected();
    EXPECT_EQ(dir.read("KOZ.CNF"), saved.back().file) << "Esc on M2 saved again";
    EXPECT_EQ(config.user_macros[10].str(), "? rem leeg");
    EXPECT_EQ(config.column_width, 23);
}

TEST_F(SavedPages, the_table_pages_store_their_own_rows)
{
    display.key(key::pgdn);  // G unchanged
    expect_corners_stored(dialog_slot::settings_general);
    check("G");
    display.key(key::pgdn);  // L unchanged
    expected.column_width = 33;  // the layout's own width
    expect_corners_stored(dialog_slot::settings_pages);
    check("L");
    for (const char* page : {"M1", "M2", "M3"}) {
        display.key(key::pgdn);
        check(page);
    }
    // C1 row 0, C2 row 10 (its first field), C3 row 27.
    for (int first_row : {0, 10, 27}) {
        display.keys("TXT more <F2>");
        display.key(key::pgdn);
        expected.ext_command_bindings[first_row].set("TXT more <F2>");
        check("a C page");
    }
    // V1: the third row, reached with Down.
    display.key(key::down);
    display.key(key::down);
    display.keys("GIF feh <F2>");
    display.key(key::pgdn);
    expected.ext_viewer_bindings[2].set("GIF feh <F2>");
    check("V1");
    run();
    ASSERT_EQ(saved.size(), 9u);
    expect_saved_as_expected();
}

TEST_F(SavedPages, a_setting_longer_than_its_field_stays_whole_unless_edited)
{
    const std::string editor = "/usr/local/bin/a-rather-long-editor-name";  // 40 characters
    config.editor_command.set(editor);
    config.viewer_command.set(editor);
    // Viewer edited (End, Backspace): it becomes the 33 shown characters.
    for (int i = 0; i < 13; ++i) display.key(key::tab);
    display.key(key::end);
    display.key(key::backspace);
    display.key(key::pgdn);
    display.key(key::esc);
    run();
    EXPECT_EQ(config.editor_command.str(), editor);
    EXPECT_EQ(config.viewer_command.str(), editor.substr(0, 33));
}

}  // namespace
}  // namespace koz
