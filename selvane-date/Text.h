#pragma once

#include "base/Integers.h"
#include "base/Quoting.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text that the command writes for people and for scripts, independent of the locale:
// numbers always with '.' and no grouping, user text always safe for a terminal.
namespace selvane::date {

// A user's text inside a message, quoted and shortened (base/Quoting.h), which
// the window's program shares.
using base::Quoted;

using base::IntegerText;
using base::ParsedInteger;
using base::ParseInteger;

// The UTF-8 bytes of a code point.
void AppendUtf8(std::string& out, char32_t c);

// The columns that UTF-8 text takes on a terminal: one for each character, as the
// program's texts (Latin letters, digits, the degree sign) take.
std::size_t Columns(std::string_view text);

// `text` cut to at most `columns` characters, never inside a UTF-8 sequence.
std::string CutToColumns(std::string_view text, std::size_t columns);

}  // namespace selvane::date
