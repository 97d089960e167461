#include "Integers.h"

#include <array>
#include <charconv>
#include <system_error>

namespace selvane::base {

std::string IntegerText(std::int64_t value)
{
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return {digits.data(), result.ptr};
}

void AppendTwoDigits(std::string& out, std::int64_t value)
{
    if (value < 0 || value > 99) {
        out += IntegerText(value);
        return;
    }
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

std::string TwoDigits(std::int64_t value)
{
    std::string text;
    AppendTwoDigits(text, value);
    return text;
}

ParsedInteger ParseInteger(std::string_view text)
{
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return {};
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        return {std::nullopt, true};
    if (error != std::errc() || end != text.data() + text.size())
        return {};
    return {value, false};
}

}  // namespace selvane::base
