/*
 * Converts text one unit at a time, one byte to one QChar, so both forms have equal length.
 */
#include "Text.h"

#include "platform/Ansi.h"

namespace selvane::platform {

QString FromAnsi(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    // Through unsigned char, since a signed 0x80 or above would be negative.
    for (const char byte : bytes)
        text.append(QChar(selvane::ansi::ToUnicode(static_cast<unsigned char>(byte))));
    return text;
}

std::string ToAnsi(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar ch : text)
        bytes.push_back(static_cast<char>(selvane::ansi::FromUnicode(ch.unicode()).value_or('?')));
    return bytes;
}

}  // namespace selvane::platform
