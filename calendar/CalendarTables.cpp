#include "CalendarTables.h"

int g_monthLengths[kMonthsPerYear] = {56, 55, 56, 56, 56, 55, 56, 56, 55, 56, 55, 56};

void SetYearMonthLengths(int year)
{
    g_monthLengths[1] = MonthLength(year, 2);
    g_monthLengths[8] = MonthLength(year, 9);
}
