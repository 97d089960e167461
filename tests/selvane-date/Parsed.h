#pragma once

#include "base/Result.h"

#include <optional>
#include <string>

// A parse as the tables of cases compare it: its value, nothing for a refusal; and the
// refusal's line, empty for a value.
namespace selvane::testsupport {

template <class T> std::optional<T> ValueOf(const selvane::base::Result<T>& parsed)
{
    return parsed ? std::optional<T>(*parsed) : std::nullopt;
}

template <class T> std::string ErrorOf(const selvane::base::Result<T>& parsed)
{
    return parsed ? std::string() : parsed.Error();
}

}  // namespace selvane::testsupport
