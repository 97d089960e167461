// clang-format off
// Made by tools/encode-credits; change the lines there, not here. From the source root:
//   cmake --preset dev && cmake --build --preset dev --target encode-credits
//   build/dev/tools/encode-credits/encode-credits --output ui/CreditsData.h 197 59 'Selvane v0.91' 'A Calendar for Mars' '© 2026 The Selvane developers'
#pragma once

#include <cstdint>

#include "platform/Types.h"

// Running key i (i = 1 for a line's first character) is key + i * step, modulo 256.
inline constexpr BYTE kCreditKey = 197;
inline constexpr BYTE kCreditStep = 59;

inline constexpr char kStoredCredits[] =
    "200083094026199141073007189174035096176245214065027053208128066012249185097110239171141026056209"
    "153085216169027068129222017066201176118110218161147076020222142006005249161119033231179155075007";

// FNV-1a (32-bit) of kStoredCredits.
inline constexpr std::uint32_t kCreditsCheck = 0x04E1E78Eu;
