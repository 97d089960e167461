#pragma once

#include "base/Result.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "ui/CreditsData.h"

#include <cstdint>
#include <string_view>

// The About box's three credit lines, kept as a string of decimal triplets: one
// record per line, a length triplet (count XOR key) and then one triplet per
// character (byte XOR running key, the running key advanced by the step byte
// before every character).

// Built from kStoredCredits; defined beside the application object so that it is
// constructed after it.
extern const CString g_credits;

// Line `record` of `stored`; a record of 0 or less is the first. A failure ("line 2
// cannot be read") when the record's length triplet has no digit after it or a
// character triplet runs past the end of `stored`.
selvane::base::Result<CString> UnscrambleCreditLine(std::string_view stored, int record, BYTE key, BYTE step);

// FNV-1a (32-bit) of the digits.
std::uint32_t CreditsChecksum(std::string_view stored);

// The About box's forms: a record that does not fit, or credits that do not match
// `expected`, end the process at once.
CString DecodeCreditLineOrExit(std::string_view stored, int record);
void CheckCreditsOrExit(std::string_view stored, std::uint32_t expected);
