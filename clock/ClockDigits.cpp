#include "ClockDigits.h"

void CClockDigits::ShowClockDigits(int hours, int minutes, int seconds)
{
    const int values[] = {hours, minutes, seconds};
    for (int position = 0; position < kPositions; ++position) {
        const int value = values[position / 2];
        const int digit = position % 2 == 0 ? value / 10 : value - 10 * (value / 10);
        if (digit == m_nShownDigit[position])
            continue;
        // The digit is stored before it is shown, so a picture that fails to load is
        // tried again only when the digit next changes.
        m_nShownDigit[position] = digit;
        ShowDigit(position, digit);
    }
}
