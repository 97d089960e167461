#include "CalendarRecord.h"

#include "CalendarTables.h"
#include "platform/RuntimeClock.h"

#include <charconv>
#include <cmath>

void CCalendarRecord::ComputeFromClock() { ComputeFromTime(runtime::CurrentTime()); }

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

void CCalendarRecord::FormatMarsSolDate()
{
    // The clock writes this text on every tick; to_chars gives the same digits as
    // printf's "%10.3f" at a fraction of the cost.
    char digits[48];
    const auto [end, error]
        = std::to_chars(digits, digits + sizeof digits, m_dMarsSolDate, std::chars_format::fixed, 3);
    if (error != std::errc{} || !std::isfinite(m_dMarsSolDate)) {
        m_strMarsSolDate.Format("%10.3f", m_dMarsSolDate);
        return;
    }
    const auto length = static_cast<std::size_t>(end - digits);
    constexpr std::size_t kWidth = 10;
    std::string text(length < kWidth ? kWidth - length : 0, ' ');
    text.append(digits, length);
    m_strMarsSolDate = CString(text);
}
