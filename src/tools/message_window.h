// The messages of Asciify and Binify ("file %s not found", "Input error!"):
// a small window over the file list, with the same words the DOS program
// wrote behind its screen. The messages of a command are kept while it
// works on its files (which flash in the list meanwhile) and shown together
// when it is done, the latest four lines, until a key.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "tools/convert.h"
#include "ui/toolkit.h"

namespace koz {

class MessageWindow final : public ConvertMessages {
public:
    // A long line goes on in the next row.
    void message(std::string_view text, uint64_t times = 1) override;
    bool stop_asked() override { return stop_.pressed(); }
    // When there were messages: drops type-ahead, shows them, waits for a
    // key and closes.
    void finish();

private:
    std::deque<std::string> rows_;  // the latest rows, as many as the window shows
    ui::StopKeys stop_;
};

}  // namespace koz
