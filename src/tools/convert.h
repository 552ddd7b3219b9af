// Asciify (Alt-A) and Binify (Alt-B): a file to hex text and back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/path_ref.h"

namespace koz {

enum class Conversion : char { asciify = 'a', binify = 'b' };

// What convert_file returns, as the DOS program's numbers.
enum class ConvertResult : int {
    same_file = -1,   // both names are one file: nothing was done
    done = 0,         // converted (or ended by a failed read or write, which it said)
    not_opened = 1,   // the source or the target could not be opened: it said so
    stopped = 2,      // the user stopped it: the part of the target written is gone again
};

// Where a conversion's messages go: the texts the DOS program wrote to the
// standard output and error streams, and the failed reads and writes it did
// not tell.
class ConvertMessages {
public:
    // One message of one or more lines; `times` in a row.
    virtual void message(std::string_view text, uint64_t times = 1) = 0;
    // True once the user asked the work to stop (Esc, the right button).
    virtual bool stop_asked() { return false; }

protected:
    ~ConvertMessages() = default;
};

// The texts, word for word.
std::string not_found_text(std::string_view name);  // "file %s not found"
extern const char* const input_error_text;          // "Input error!" and the last system error
// What the conversions say when Esc or the right button stopped them.
extern const char* const asciify_stopped_text;
extern const char* const binify_stopped_text;

// Converts the source into the target (created or emptied). The source is
// a listed entry (source_name its name for the messages), the target a DOS
// path. A target that is the source itself, under any name: same_file, and
// nothing is touched. Reads and writes go in large blocks; a read or write
// that fails or stores less ends the conversion with a message. Asked
// between blocks, messages.stop_asked() stops it: the target goes again.
ConvertResult convert_file(const dos::PathRef& source, std::string_view source_name, const dos::PathText& target,
                           Conversion direction, ConvertMessages& messages);

}  // namespace koz
