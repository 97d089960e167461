#include "CalendarRecord.h"

#include "CalendarTables.h"
#include "platform/RuntimeClock.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

void CCalendarRecord::ComputeFromClock() { ComputeFromTime(selvane::runtime::CurrentTime()); }

void CCalendarRecord::ComputeFromTime(std::int64_t t)
{
    m_dMarsSolDate = MarsSolDateAt(t);
    m_nSolNumber = SolNumberOf(m_dMarsSolDate);
    FormatMarsSolDate();

    const MarsDate date = MarsDateOfSol(m_nSolNumber);
    m_nYear = date.year;
    SetYearMonthLengths(m_nYear);
    m_nMonth = date.month;
    m_nSol = date.sol;
    m_strMonth = g_monthNames[m_nMonth - 1];
    m_nWeeksol = date.weeksol;
    m_strWeeksol = g_weeksolNames[m_nWeeksol];

    if (const auto time = TimeOfSolAt(m_dMarsSolDate, m_nSolNumber, m_nMode)) {
        m_nHours = time->hours;
        m_nMinutes = time->minutes;
        m_nSeconds = time->seconds;
    }
}

namespace {

// |value| * 1000 rounded to the nearest integer, a tie to the even one, as printf rounds
// it, for |value| below 2^50: exact, from the double's integer significand and binary
// exponent. Shortest-digit converters carry large tables, which would be the window's
// largest use of the C++ library at start-up.
std::optional<std::uint64_t> Thousandths(double value)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude < 0x1p50))
        return std::nullopt;
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    constexpr int kFractionBits = 52;
    const auto biased = static_cast<int>(bits >> kFractionBits);
    std::uint64_t significand = bits & ((std::uint64_t{1} << kFractionBits) - 1);
    if (biased != 0)
        significand |= std::uint64_t{1} << kFractionBits;
    // magnitude = significand * 2^-shift, with shift > 0 below 2^50.
    const int shift = (biased != 0 ? 1075 - biased : 1074);
    const std::uint64_t scaled = significand * 1000;  // below 2^63
    if (shift >= 64)
        return 0;  // below half a thousandth: scaled < 2^63 <= 2^(shift - 1)
    const std::uint64_t whole = scaled >> shift;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    return whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
}

}  // namespace

void CCalendarRecord::FormatMarsSolDate()
{
    // The clock writes this text on every tick: printf's "%10.3f" digits, made without
    // printf, whose decimal point follows the locale.
    char digits[48];
    char* end = digits;
    if (const auto thousandths = Thousandths(m_dMarsSolDate)) {
        if (std::signbit(m_dMarsSolDate))
            *end++ = '-';
        end = std::to_chars(end, digits + sizeof digits, *thousandths / 1000).ptr;
        const auto fraction = static_cast<unsigned>(*thousandths % 1000);
        *end++ = '.';
        *end++ = static_cast<char>('0' + fraction / 100);
        *end++ = static_cast<char>('0' + fraction / 10 % 10);
        *end++ = static_cast<char>('0' + fraction % 10);
    } else {
        const auto [last, error]
            = std::to_chars(digits, digits + sizeof digits, m_dMarsSolDate, std::chars_format::fixed, 3);
        if (error != std::errc{} || !std::isfinite(m_dMarsSolDate)) {
            m_strMarsSolDate.Format("%10.3f", m_dMarsSolDate);
            return;
        }
        end = last;
    }
    const auto length = static_cast<std::size_t>(end - digits);
    constexpr std::size_t kWidth = 10;
    std::string text(length < kWidth ? kWidth - length : 0, ' ');
    text.append(digits, length);
    m_strMarsSolDate = CString(text);
}
