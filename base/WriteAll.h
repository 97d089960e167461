#pragma once

#include <string_view>

namespace selvane::base {

// Writes the whole of `text` to the descriptor, however many writes it takes, and
// writes again after a signal cuts one short. False, with errno, when a write fails.
bool WriteAll(int fd, std::string_view text);

}  // namespace selvane::base
