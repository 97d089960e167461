#pragma once

// The clock's six seven-segment digits: hours, minutes and seconds, tens then units.
// Only positions whose digit changed are shown again; what shows a digit (the window's
// pictures) is the subclass's.
class CClockDigits {
public:
    static constexpr int kPositions = 6;

    virtual ~CClockDigits() = default;

    // Shows again each position whose digit differs from the one shown.
    void ShowClockDigits(int hours, int minutes, int seconds);

    // The digit last given to each position, hours tens (0) to seconds units (5); the
    // window's template shows 8 at every position.
    int m_nShownDigit[kPositions] = {8, 8, 8, 8, 8, 8};

private:
    // Shows `digit` at `position`: the tens or units of the value as ShowClockDigits was
    // given it, so outside 0 - 9 for a value beyond two digits or below 0.
    virtual void ShowDigit(int position, int digit) = 0;
};
