#include "CalendarRecord.h"

#include "CalendarTables.h"
#include "platform/RuntimeClock.h"

void CCalendarRecord::ComputeFromClock() { ComputeFromTime(runtime::CurrentTime()); }

void CCalendarRecord::ComputeFromTime(std::int64_t t)
{
    m_dMarsSolDate = MarsSolDateAt(t);
    m_nSolNumber = SolNumberOf(m_dMarsSolDate);
    m_strMarsSolDate.Format("%10.3f", m_dMarsSolDate);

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
