// The messages of Asciify and Binify ("file %s not found", "Input error!"):
// a small window over the file list, with the same words the DOS program
// wrote behind its screen. It opens at the first message, keeps the latest
// lines, and is closed after a key once the command is done.
#pragma once

#include <cstdint>
#include <string_view>

#include "tools/convert.h"
#include "tools/text_window.h"

namespace koz {

class MessageWindow final : public ConvertMessages {
public:
    // A long line goes on in the next row.
    void message(std::string_view text, uint64_t times = 1) override;
    // When anything was shown: drops type-ahead, waits for a key and closes.
    void finish();

private:
    bool open();
    TextWindow text_;
    bool first_ = true;
};

}  // namespace koz
