/*
 * Serves reads at an offset from a handle or from bytes in memory, and remembers where the
 * handle's last read ended so that a read following on needs no seek.
 */
#include "viewer/file_source.h"

#include <algorithm>
#include <cstring>

namespace koz::viewer {

size_t HandleSource::read_at(int64_t offset, uint8_t* buffer, size_t count)
{
    if (offset < 0 || count == 0) return 0;
    if (offset != position_) {
        int64_t at = 0;
        if (dos::seek_file(handle_, offset, dos::SeekFrom::start, at) != dos::Error::none || at != offset) {
            position_ = -1;
            return 0;
        }
        position_ = at;
    }
    size_t done = 0;
    if (dos::read_file(handle_, buffer, count, done) != dos::Error::none) {
        // After a failed read the handle's place is unknown; -1 matches no accepted offset, so the
        // next read seeks first.
        position_ = -1;
        return 0;
    }
    position_ += int64_t(done);
    return done;
}

void HandleSource::set_handle(dos::Handle handle)
{
    handle_ = handle;
    position_ = -1;
}

size_t MemorySource::read_at(int64_t offset, uint8_t* buffer, size_t count)
{
    if (offset < 0 || uint64_t(offset) >= bytes_.size()) return 0;
    const size_t n = std::min(count, bytes_.size() - size_t(offset));
    std::memcpy(buffer, bytes_.data() + offset, n);
    return n;
}

}  // namespace koz::viewer
