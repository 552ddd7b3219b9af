// Pastes: the text of each key_paste waits beside the queue until a form
// field takes it or a wait drops it.
#include <utility>

#include "ui/toolkit_state.h"

namespace koz::ui::detail {

uint16_t queue_paste(std::string text)
{
    if (text.empty()) return 0;
    state().pastes.push_back(std::move(text));
    return key_paste;
}

bool hand_out_paste(bool wanted)
{
    State& s = state();
    if (s.pastes.empty()) return false;
    if (wanted) s.paste_taken = std::move(s.pastes.front());
    s.pastes.pop_front();
    return wanted;
}

void drop_waiting_paste() { hand_out_paste(false); }

void drop_all_pastes()
{
    state().pastes.clear();
    state().paste_taken.clear();
}

PasteWish::PasteWish() : wanted_(state().paste_wanted) { state().paste_wanted = false; }

PasteWish::~PasteWish() { state().paste_wanted = wanted_; }

uint16_t read_key_for_field(const std::function<uint16_t()>& reader, bool pastes)
{
    State& s = state();
    s.paste_wanted = pastes;
    struct Done {
        ~Done() { state().paste_wanted = false; }
    } done;
    return reader ? reader() : key_wait();
}

std::string take_paste() { return std::exchange(state().paste_taken, {}); }

}  // namespace koz::ui::detail
