// Dialog windows: a window opened for a question, and a question answered
// with a row of buttons.
#pragma once

#include <cstdint>
#include <string>

#include "ui/lists.h"
#include "ui/toolkit.h"

namespace koz::ui {

// Where a dialog opens and how it looks.
struct DialogBox {
    int top = 1, left = 1;        // outer top-left corner (moved to fit the screen)
    int rows = 0, cols = 0;       // outer size
    int border = border_single;
    uint8_t attr = 0x07;          // border and inside
    uint8_t shadow = no_shadow;   // shadow attribute
};

// Opens a dialog's window; it is active, with its shadow. Returns 0 when it
// cannot be opened (error_text() says why).
WindowHandle open_dialog(const DialogBox& box);

// A question with a row of buttons.
struct ButtonDialog {
    DialogBox box;
    std::string text;             // written at the window cursor ("\n Quit KOZ ?")
    ButtonRow buttons;            // on a row of the window
};

struct DialogAnswer {
    bool opened = false;          // false: the window could not be opened, nothing was asked
    int button = -1;              // the chosen button, -1 for Esc or the right button
    WindowPosition closed_at;     // where the window stood when it closed (it may have been dragged)
};

// Opens the window, drops type-ahead (a key typed before the question must
// not answer it), writes the text, runs the buttons and closes the window.
DialogAnswer button_dialog(const ButtonDialog& dialog);

}  // namespace koz::ui
