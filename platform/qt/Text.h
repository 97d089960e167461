#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace selvane::platform {

// The program's text is Windows-1252; the window system's is Unicode.
QString FromAnsi(std::string_view bytes);
// Characters that Windows-1252 cannot hold become '?'.
std::string ToAnsi(const QString& text);

}  // namespace selvane::platform
