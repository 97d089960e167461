#pragma once

#include "base/Result.h"
#include "platform/Types.h"

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

// The inverse of the About box's unscrambling: makes the stored credits from their
// lines, and the header ui/CreditsData.h that carries them.

// The Windows-1252 bytes of `utf8`. A failure for malformed UTF-8, for control
// characters and for characters that have no byte in Windows-1252, saying which and where.
selvane::base::Result<std::string> Utf8ToWindows1252(std::string_view utf8);

// The stored form of `lines` (bytes of Windows-1252), one record per line. A failure
// for a line over 255 bytes, and for an empty last line, which the decoder cannot
// read because a length triplet needs a digit after it.
selvane::base::Result<std::string> ScrambleCredits(std::span<const std::string> lines, BYTE key, BYTE step);

struct CreditsData {
    BYTE key = 0;
    BYTE step = 0;
    std::string stored;
    std::uint32_t check = 0;
};

// The text of ui/CreditsData.h; `command` is the command line that regenerates it.
std::string CreditsDataHeader(const CreditsData& data, std::string_view command);

// encode-credits [--output FILE] KEY STEP LINE1 LINE2 LINE3, with the lines in
// UTF-8. Writes the header to FILE, or to `out` without --output; errors go to
// `err`. Returns the exit status: 0, 1 for input that cannot be encoded or a file
// that cannot be written, 2 for a wrong command line.
int RunEncodeCredits(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
