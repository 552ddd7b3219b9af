// Arbitrary terminal bytes, cut into reads at arbitrary times: the decoder
// must never crash or hang, and must let go of every byte once time passes.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ui/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    koz::ui::KeyDecoder decoder;
    if (size > 0 && data[0] == 0xA5) decoder.add_sequence("\033[99~", 0x4300);  // a terminfo extra
    if (size > 0 && data[0] == 0x5A) {  // an 8-bit terminal
        std::array<char32_t, 128> high{};
        for (size_t b = 0x20; b < 128; ++b) high[b] = char32_t(0x80 + b);
        decoder.set_eight_bit_input(high);
    }
    uint64_t now = 0;
    size_t i = 0;
    while (i < size) {
        // Each read: one control byte (length and time step), then the bytes.
        uint8_t control = data[i++];
        size_t length = std::min<size_t>(1 + (control & 0x1F), size - i);
        now += (control >> 5) * 30;  // 0..210 ms: around the escape wait
        decoder.feed(std::string_view(reinterpret_cast<const char*>(data + i), length), now);
        i += length;
        int drained = 0;
        while (decoder.next(now).kind != koz::ui::Event::Kind::none) {
            if (++drained > 10000) std::abort();  // more events than bytes: a loop
        }
        int hint = decoder.wait_hint_ms(now);
        if (hint < -1 || hint > std::max(decoder.escape_wait_ms, koz::ui::paste_wait_ms)) std::abort();
    }
    // Once the wait is over nothing may stay behind.
    now += koz::ui::paste_wait_ms + 1;
    int drained = 0;
    while (decoder.next(now).kind != koz::ui::Event::Kind::none) {
        if (++drained > 100000) std::abort();
    }
    if (decoder.pending()) std::abort();
    return 0;
}
