#pragma once

#include <optional>

// The ANSI code page of the program's text, Windows-1252, against Unicode.
namespace selvane::ansi {

// The code point of a byte. The five bytes the code page leaves undefined map to the
// C1 controls of the same number, so that every byte has a character and every
// string converts both ways without loss.
char16_t ToUnicode(unsigned char byte);

// The byte of a code point, when the code page has one.
std::optional<unsigned char> FromUnicode(char32_t codePoint);

}  // namespace selvane::ansi
