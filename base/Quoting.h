#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Text from the user (an argument, an environment variable) inside a message to a
// terminal. Plain C++, linked by selvane-date and by the window's program alike.
namespace selvane::base {

// The text in single quotes, on one line, at most `longest` characters (never cut
// inside one). Control characters (C0, DEL, C1), the bidirectional controls and
// backslashes are escaped, and bytes that are not UTF-8 are shown as \xNN, so that the
// text cannot move the cursor or reorder the line.
std::string Quoted(std::string_view text, std::size_t longest = 40);

// A message with %1 to %9 replaced by the arguments, wherever the message (or its
// translation) puts them; a '%' before anything else stays as it is.
std::string Filled(std::string_view message, std::initializer_list<std::string_view> arguments);

}  // namespace selvane::base
