#pragma once

#include "MarsDate.h"
#include "platform/CString.h"

#include <cstdint>

// The calendar state record: what the main window shows and the clock advances.
// The window inherits it, so its members are the window's members.
class CCalendarRecord {
public:
    // Fills the record afresh from the computer's clock, dividing the sol as m_nMode
    // says. Leaves m_nMode and m_bSolEnd alone; sets the variable month lengths.
    void ComputeFromClock();

    // The same for a given clock value, whole seconds since 1970-01-01 00:00:00 UTC.
    void ComputeFromTime(std::int64_t t);

    // m_strMarsSolDate as "%10.3f" of m_dMarsSolDate.
    void FormatMarsSolDate();

    TimeOfSol Time() const { return {m_nHours, m_nMinutes, m_nSeconds}; }
    MarsDate Date() const { return {m_nYear, m_nMonth, m_nSol, m_nWeeksol}; }

    int m_nYear = 0;           // counted from 1
    CString m_strMonth;        // name of month m_nMonth
    int m_nSol = 0;            // sol of the month, 1 - length of month m_nMonth
    CString m_strWeeksol;      // name of weeksol m_nWeeksol
    CString m_strMarsSolDate;  // "%10.3f" of m_dMarsSolDate, or "Mars Sol Date: %d" for one tick
    int m_nMode = -1;          // ClockMode, or -1 before the window initialises
    double m_dMarsSolDate = 0;
    int m_nSolNumber = 0;    // whole part of the Mars Sol Date
    int m_nWeeksol = 0;      // 0 - 6
    int m_nMonth = 0;        // 1 - 12
    BOOL m_bSolEnd = FALSE;  // set while the short last tick of a sol is pending
    int m_nMinutes = 0;
    int m_nHours = 0;
    int m_nSeconds = 0;
};
