/*
 * Shows one time, or two in succession, on a digit display and checks which position and digit
 * pairs were loaded, what the digit cache holds afterwards, and that the cache was already updated
 * at the moment of each load. ShowClockDigits decides what to load, and the ShowDigit override
 * records it. Each table row gets a fresh display, so no cache carries over between rows.
 */
#include "clock/ClockDigits.h"

#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace {

struct Hms {
    int hours;
    int minutes;
    int seconds;
};

using Load = std::pair<int, int>;  // position, digit
using Digits = std::array<int, CClockDigits::kPositions>;

// Records every digit shown at a position, and what the digit cache held for that
// position at that moment.
class RecordingDigits : public CClockDigits {
public:
    void Show(Hms time) { ShowClockDigits(time.hours, time.minutes, time.seconds); }

    Digits Shown() const
    {
        Digits digits;
        std::copy(std::begin(m_nShownDigit), std::end(m_nShownDigit), digits.begin());
        return digits;
    }

    std::vector<Load> loads;
    std::vector<int> cachedAtLoad;

private:
    void ShowDigit(int position, int digit) override
    {
        loads.emplace_back(position, digit);
        // ShowClockDigits has to write the cache before it calls here. In the opposite order this
        // would record the old digit, and the last check of the test would fail.
        cachedAtLoad.push_back(m_nShownDigit[position]);
    }
};

struct ShowRow {
    const char* name;
    std::optional<Hms> before;  // shown first, from the window's initial cache of eights
    Hms time;
    std::vector<Load> loads;
    Digits shown;
};

// The expected loads follow from the cache: 8, 18, 28 splits into 0 8 1 8 2 8, and against eights
// just positions 0, 2 and 4 differ. A digit is not limited to 0 to 9: 123 gives 123 / 10 = 12 and
// 123 % 10 = 3, while -7 gives 0 and -7, because C++ division truncates toward zero.
const ShowRow kShows[] = {
    {"first call keeps the eights", std::nullopt, {8, 18, 28}, {{0, 0}, {2, 1}, {4, 2}}, {0, 8, 1, 8, 2, 8}},
    {"same values load nothing", Hms{8, 18, 28}, {8, 18, 28}, {}, {0, 8, 1, 8, 2, 8}},
    {"one second", Hms{8, 18, 28}, {8, 18, 29}, {{5, 9}}, {0, 8, 1, 8, 2, 9}},
    {"ten seconds", Hms{8, 18, 29}, {8, 18, 30}, {{4, 3}, {5, 0}}, {0, 8, 1, 8, 3, 0}},
    {"last second in mode 0", std::nullopt, {24, 39, 35}, {{0, 2}, {1, 4}, {2, 3}, {3, 9}, {4, 3}, {5, 5}},
        {2, 4, 3, 9, 3, 5}},
    {"last second in mode 1", std::nullopt, {19, 73, 35}, {{0, 1}, {1, 9}, {2, 7}, {3, 3}, {4, 3}, {5, 5}},
        {1, 9, 7, 3, 3, 5}},
    {"end of sol in mode 0", Hms{24, 39, 35}, {0, 0, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}},
        {0, 0, 0, 0, 0, 0}},
    {"end of sol in mode 2", Hms{23, 59, 59}, {0, 0, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}},
        {0, 0, 0, 0, 0, 0}},
    {"ten o'clock", Hms{9, 59, 59}, {10, 0, 0}, {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}},
        {1, 0, 0, 0, 0, 0}},
    {"three digits: the tens are 12", std::nullopt, {88, 88, 123}, {{4, 12}, {5, 3}}, {8, 8, 8, 8, 12, 3}},
    {"negative: the units are -7", std::nullopt, {88, 88, -7}, {{4, 0}, {5, -7}}, {8, 8, 8, 8, 0, -7}},
    {"tens from 12 to 0 are shown again", Hms{88, 88, 123}, {88, 88, 3}, {{4, 0}}, {8, 8, 8, 8, 0, 3}},
};

TEST(ClockDigits, ShowsOnlyThePositionsWhoseDigitChanged)
{
    for (const ShowRow& row : kShows) {
        SCOPED_TRACE(row.name);
        RecordingDigits digits;
        if (row.before) {
            digits.Show(*row.before);
            // Drops what the first call recorded but keeps the digit cache, which the next call
            // compares against.
            digits.loads.clear();
            digits.cachedAtLoad.clear();
        }
        digits.Show(row.time);
        EXPECT_EQ(digits.loads, row.loads);
        EXPECT_EQ(digits.Shown(), row.shown);
        // The digit is stored before it is shown.
        for (std::size_t i = 0; i < digits.loads.size(); ++i)
            EXPECT_EQ(digits.cachedAtLoad[i], row.shown[digits.loads[i].first]);
    }
}

}  // namespace
