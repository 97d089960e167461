#pragma once

// The Martian calendar's names and month lengths.
//
// The name tables are constants and the length table is static data with initial
// values, so all three exist before any other global object is constructed and
// outlive every use.

inline constexpr int kMonthsPerYear = 12;
inline constexpr int kSolsPerWeek = 7;

// 22 years of 668 sols, one more in each of the 11 even years and one more in each
// of the two years divisible by 11.
inline constexpr int kYearsPerCycle = 22;
inline constexpr int kSolsPerCycle = 14709;

// Month m (1 - 12) has the name at m - 1.
inline constexpr const char* g_monthNames[kMonthsPerYear] = {
    "Primus",
    "Secundus",
    "Tertius",
    "Quartus",
    "Quintus",
    "Sextus",
    "Septimus",
    "Octavus",
    "Nonus",
    "Decimus",
    "Undecimus",
    "Duodecimus",
};

// Weeksol index w (0 - 6) has the name at w; sol number 1 is a Phobosol.
inline constexpr const char* g_weeksolNames[kSolsPerWeek] = {
    "Phobosol",
    "Deimosol",
    "Earthsol",
    "Moonsol",
    "Venusol",
    "Mercusol",
    "Sunsol",
};

// Lengths of the months of the year last given to SetYearMonthLengths; month m at m - 1.
// Only months 2 and 9 ever change.
extern int g_monthLengths[kMonthsPerYear];

// Month 2 has 56 sols in years divisible by 11, month 9 in even years; 55 otherwise.
void SetYearMonthLengths(int year);

// The same rule without the table.
constexpr int MonthLength(int year, int month)
{
    if (month == 2)
        return year % 11 == 0 ? 56 : 55;
    if (month == 9)
        return year % 2 == 0 ? 56 : 55;
    constexpr int kFixed[kMonthsPerYear] = {56, 0, 56, 56, 56, 55, 56, 56, 0, 56, 55, 56};
    return kFixed[month - 1];
}

constexpr int YearLength(int year) { return 668 + (year % 2 == 0 ? 1 : 0) + (year % 11 == 0 ? 1 : 0); }
