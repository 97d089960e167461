#pragma once

#include "base/Result.h"

#include <initializer_list>
#include <string>
#include <string_view>

// Reading a place from text as a user writes it. Locale-independent: the decimal
// separator is always '.', whatever the environment says.
namespace selvane::standardtime {

// Degrees east: "137.4417", "+137.4417", "137.4417E", "222.5583W", "-42.5", with an
// optional degree sign before the letter and spaces around. East is positive; a value
// beyond 360 degrees either way is refused. The result is reduced to [0, 360).
base::Result<double> ParseLongitude(std::string_view text);

// Planetocentric degrees north: "-4.59", "4.59S", "18.4446N"; beyond 90 is refused.
base::Result<double> ParseLatitude(std::string_view text);
// Their refusals are in the user's language, through runtime::Translated.

}  // namespace selvane::standardtime
