// The read block over the open file and the stream of bytes the line builder
// takes from it. The file is never held in memory: one block of 4096 bytes
// is what a page is built from, refilled as rows are built.
#include <algorithm>

#include "viewer/viewer_state.h"

namespace koz::viewer {
namespace {

// Backward reads start with a block and grow, so that a file without line
// ends is not crossed one small read at a time.
constexpr size_t back_read_first = 4096;
constexpr size_t back_read_most = 256 * 1024;

}  // namespace

void seek(ViewerState& v, SeekTarget target)
{
    int64_t offset = 0;
    switch (target) {
    case SeekTarget::top_offset: offset = v.top_offset; break;
    case SeekTarget::stream_position: offset = v.stream_position; break;
    case SeekTarget::stream_position_before: offset = v.stream_position - 1; break;
    case SeekTarget::before_end:
        v.top_offset = v.file_size - 2;
        offset = v.top_offset;
        break;
    }
    if (offset < 0) {
        // The seek fails: the view goes back to the start of the file.
        v.top_offset = 0;
        offset = 0;
    }
    v.file_position = offset;
    v.stream_position = offset;
}

int read_block(ViewerState& v)
{
    ++v.block_reads;
    v.stream_position = v.file_position;
    const size_t n = v.file ? v.file->read_at(v.file_position, v.read_block.data(), v.read_block.size()) : 0;
    v.file_position += int64_t(n);
    v.block_length = int(n);
    return int(n);
}

void reposition(ViewerState& v)
{
    seek(v, SeekTarget::top_offset);
    v.running_form_index = v.form_index;
    v.block_index = 0;
    if (read_block(v) > 0) return;
    // At or past the end of the file: from the start again (an empty file
    // stays at 0 with nothing read).
    v.top_offset = 0;
    v.running_form_index = 0;
    seek(v, SeekTarget::top_offset);
    v.block_index = 0;
    read_block(v);
}

uint8_t take_byte(ViewerState& v)
{
    // The block's last byte is only the look-ahead of a CR-LF pair: it is read
    // again as the first byte of the next block. A block the last read did not
    // fill ends where the read ended.
    if (v.block_index >= std::min(read_block_size - 1, v.block_length)) {
        v.file_position = v.stream_position;
        v.block_index = 0;
        if (read_block(v) < 1) {
            v.read_error = true;
            return 0;
        }
    }
    const uint8_t byte = v.read_block[size_t(v.block_index)];
    ++v.block_index;
    ++v.stream_position;
    return byte;
}

bool next_in_block(const ViewerState& v, uint8_t& byte)
{
    if (v.block_index >= v.block_length) return false;
    byte = v.read_block[size_t(v.block_index)];
    return true;
}

void skip_next(ViewerState& v)
{
    ++v.block_index;
    ++v.stream_position;
}

void give_back(ViewerState& v, int count)
{
    count = std::min(count, v.block_index);
    v.block_index -= count;
    v.stream_position -= count;
}

bool byte_at(ViewerState& v, BackReader& reader, int64_t offset, uint8_t& byte)
{
    if (offset < 0 || !v.file) {
        v.read_error = true;
        return false;
    }
    const int64_t end = reader.start + int64_t(reader.bytes.size());
    if (offset < reader.start || offset >= end) {
        const size_t want = reader.bytes.empty() ? back_read_first : std::min(reader.bytes.size() * 2, back_read_most);
        const int64_t start = std::max<int64_t>(0, offset + 1 - int64_t(want));
        reader.bytes.resize(size_t(offset + 1 - start));
        const size_t n = v.file->read_at(start, reader.bytes.data(), reader.bytes.size());
        if (n < reader.bytes.size()) {
            reader.bytes.clear();
            v.read_error = true;
            return false;
        }
        reader.start = start;
    }
    byte = reader.bytes[size_t(offset - reader.start)];
    return true;
}

}  // namespace koz::viewer
