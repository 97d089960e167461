#include "ClockDigits.h"

#include "res/ResourceIds.h"

void CClockDigits::ShowClockDigits(int hours, int minutes, int seconds)
{
    const int values[] = {hours, minutes, seconds};
    for (int position = 0; position < kPositions; ++position) {
        const int value = values[position / 2];
        const int digit = position % 2 == 0 ? value / 10 : value - 10 * (value / 10);
        if (digit == m_nShownDigit[position])
            continue;
        // The digit is stored before its picture is loaded, so a picture that fails
        // to load is tried again only when the digit next changes.
        m_nShownDigit[position] = digit;
        ShowDigitPicture(position, DigitBitmapId(digit));
    }
}

int CClockDigits::DigitBitmapId(int digit)
{
    static constexpr int kBitmaps[10] = {
        IDB_DIGIT_0,
        IDB_DIGIT_1,
        IDB_DIGIT_2,
        IDB_DIGIT_3,
        IDB_DIGIT_4,
        IDB_DIGIT_5,
        IDB_DIGIT_6,
        IDB_DIGIT_7,
        IDB_DIGIT_8,
        IDB_DIGIT_9,
    };
    return digit >= 0 && digit <= 9 ? kBitmaps[digit] : IDB_DIGIT_0;
}
