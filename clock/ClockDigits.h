#pragma once

// The clock's six seven-segment digits: hours, minutes and seconds, tens then units.
// Only positions whose digit changed get a new picture.
class CClockDigits {
public:
    static constexpr int kPositions = 6;

    virtual ~CClockDigits() = default;

    // Gives a new picture to each position whose digit differs from the one shown.
    void ShowClockDigits(int hours, int minutes, int seconds);

    // The picture resource of a digit; anything that is not a digit shows as 0.
    static int DigitBitmapId(int digit);

    // The digit last given to each position, hours tens (0) to seconds units (5); the
    // window's template shows 8 at every position.
    int m_nShownDigit[kPositions] = {8, 8, 8, 8, 8, 8};

private:
    // Loads picture `bitmapId` and gives it to the control at `position`.
    virtual void ShowDigitPicture(int position, int bitmapId) = 0;
};
