#pragma once

#include "CString.h"

#include <string_view>

// Marks a text, where the program defines it, as one for the translators' catalogue:
// lupdate reads it as QT_TRANSLATE_NOOP (res/CMakeLists.txt). The text itself stays the
// English original, which is also the key its translations are found by.
#define TRANSLATABLE(context, text) text

// The translation of a text of the program (Windows-1252, as every text of the program)
// into the user's language, or the text itself when there is none. The window-system
// layer installs the catalogue of the user's language at start-up; until then, and in
// the programs without windows, every text stays as it is.
using TextTranslator = CString (*)(const char* context, std::string_view text);
void AfxSetTextTranslator(TextTranslator translator);
CString AfxTranslate(const char* context, std::string_view text);

// The context of the string table's texts in the catalogue.
inline constexpr const char* kStringTableContext = "StringTable";
