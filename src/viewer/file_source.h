// The viewed file as the viewer reads it: reads at an offset, so that a seek
// is only a number until the next read. Over a DOS handle in the program,
// over bytes in memory for tests and the fuzz target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dos/files.h"

namespace koz::viewer {

class FileSource {
public:
    virtual ~FileSource() = default;
    // Reads up to count bytes from offset (at least 0) into buffer. Returns
    // how many came: fewer at the end of the file, 0 at or past it and when
    // the read fails.
    virtual size_t read_at(int64_t offset, uint8_t* buffer, size_t count) = 0;
};

// An open DOS handle; seeks only when the offset is not where the last read
// ended. The handle stays the caller's.
class HandleSource : public FileSource {
public:
    explicit HandleSource(dos::Handle handle) : handle_(handle) {}
    size_t read_at(int64_t offset, uint8_t* buffer, size_t count) override;
    dos::Handle handle() const { return handle_; }
    void set_handle(dos::Handle handle);

private:
    dos::Handle handle_;
    int64_t position_ = -1;  // where the handle stands; -1 unknown
};

// Bytes in memory that outlive the source.
class MemorySource : public FileSource {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    size_t read_at(int64_t offset, uint8_t* buffer, size_t count) override;

private:
    std::string_view bytes_;
};

}  // namespace koz::viewer
