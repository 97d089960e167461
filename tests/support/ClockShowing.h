#pragma once

#include "calendar/CalendarRecord.h"

#include <cstdint>
#include <gtest/gtest.h>

// The first clock value from `from` (by default the worked example, 1998-05-31
// 15:01:37 UTC) on whose time of sol in `mode` is `wanted`, for tests that start a
// clock or a window just before a given time of sol.
inline std::int64_t ClockShowing(int mode, TimeOfSol wanted, std::int64_t from = 896626897)
{
    CCalendarRecord record;
    record.m_nMode = mode;
    for (std::int64_t t = from; t < from + std::int64_t{2} * 88776; ++t) {
        record.ComputeFromTime(t);
        if (record.Time() == wanted)
            return t;
    }
    ADD_FAILURE() << "no clock value shows that time";
    return from;
}
