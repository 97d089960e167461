#include "clock/ClockDigits.h"

#include <array>
#include <climits>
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

using Load = std::pair<int, int>;  // position, picture
using Digits = std::array<int, CClockDigits::kPositions>;

// Records every picture given to a position, and what the digit cache held for that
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
    void ShowDigitPicture(int position, int bitmapId) override
    {
        loads.emplace_back(position, bitmapId);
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

const ShowRow kShows[] = {
    {"first call keeps the eights", std::nullopt, {8, 18, 28}, {{0, 131}, {2, 130}, {4, 132}},
        {0, 8, 1, 8, 2, 8}},
    {"same values load nothing", Hms{8, 18, 28}, {8, 18, 28}, {}, {0, 8, 1, 8, 2, 8}},
    {"one second", Hms{8, 18, 28}, {8, 18, 29}, {{5, 138}}, {0, 8, 1, 8, 2, 9}},
    {"ten seconds", Hms{8, 18, 29}, {8, 18, 30}, {{4, 133}, {5, 131}}, {0, 8, 1, 8, 3, 0}},
    {"last second in mode 0", std::nullopt, {24, 39, 35},
        {{0, 132}, {1, 134}, {2, 133}, {3, 138}, {4, 133}, {5, 135}}, {2, 4, 3, 9, 3, 5}},
    {"last second in mode 1", std::nullopt, {19, 73, 35},
        {{0, 130}, {1, 138}, {2, 137}, {3, 133}, {4, 133}, {5, 135}}, {1, 9, 7, 3, 3, 5}},
    {"end of sol in mode 0", Hms{24, 39, 35}, {0, 0, 0},
        {{0, 131}, {1, 131}, {2, 131}, {3, 131}, {4, 131}, {5, 131}}, {0, 0, 0, 0, 0, 0}},
    {"end of sol in mode 2", Hms{23, 59, 59}, {0, 0, 0},
        {{0, 131}, {1, 131}, {2, 131}, {3, 131}, {4, 131}, {5, 131}}, {0, 0, 0, 0, 0, 0}},
    {"ten o'clock", Hms{9, 59, 59}, {10, 0, 0}, {{0, 130}, {1, 131}, {2, 131}, {3, 131}, {4, 131}, {5, 131}},
        {1, 0, 0, 0, 0, 0}},
    {"three digits: tens of 12 show as 0", std::nullopt, {88, 88, 123}, {{4, 131}, {5, 133}},
        {8, 8, 8, 8, 12, 3}},
    {"negative: both digits show as 0", std::nullopt, {88, 88, -7}, {{4, 131}, {5, 131}},
        {8, 8, 8, 8, 0, -7}},
    {"tens from 12 to 0 reload the same picture", Hms{88, 88, 123}, {88, 88, 3}, {{4, 131}},
        {8, 8, 8, 8, 0, 3}},
};

TEST(ClockDigits, ShowsOnlyThePositionsWhoseDigitChanged)
{
    for (const ShowRow& row : kShows) {
        SCOPED_TRACE(row.name);
        RecordingDigits digits;
        if (row.before) {
            digits.Show(*row.before);
            digits.loads.clear();
            digits.cachedAtLoad.clear();
        }
        digits.Show(row.time);
        EXPECT_EQ(digits.loads, row.loads);
        EXPECT_EQ(digits.Shown(), row.shown);
        // The digit is stored before its picture is asked for.
        for (std::size_t i = 0; i < digits.loads.size(); ++i)
            EXPECT_EQ(digits.cachedAtLoad[i], row.shown[digits.loads[i].first]);
    }
}

struct BitmapRow {
    const char* name;
    int digit;
    int bitmapId;
};

constexpr BitmapRow kBitmaps[] = {
    {"0", 0, 131},
    {"1", 1, 130},
    {"2", 2, 132},
    {"3", 3, 133},
    {"4", 4, 134},
    {"5", 5, 135},
    {"6", 6, 136},
    {"7", 7, 137},
    {"8 is the first picture", 8, 129},
    {"9", 9, 138},
    {"10 shows as 0", 10, 131},
    {"-1 shows as 0", -1, 131},
    {"largest", INT_MAX, 131},
    {"smallest", INT_MIN, 131},
};

TEST(ClockDigits, DigitBitmapId)
{
    for (const BitmapRow& row : kBitmaps) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CClockDigits::DigitBitmapId(row.digit), row.bitmapId);
    }
}

}  // namespace
