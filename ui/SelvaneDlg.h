#pragma once

#include "clock/ClockDigits.h"
#include "clock/MarsClock.h"
#include "marstime/MarsTimeLauncher.h"
#include "platform/Dialog.h"
#include "res/ResourceIds.h"

// The main calendar window: the Martian date, the Mars Sol Date, the running clock
// and its three modes. It owns the calendar state record (through CMarsClock) and
// the clock timer.
class CSelvaneDlg : public CDialog, public CMarsClock, public CClockDigits {
public:
    enum { IDD = IDD_SELVANE_DIALOG };
    static constexpr UINT kClockTimerId = 570808;

    // The picture resource of a digit; anything that is not a digit shows as 0.
    static int DigitBitmapId(int digit);

    explicit CSelvaneDlg(CWnd* pParent = nullptr);
    ~CSelvaneDlg() override;

    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap();

    UINT m_nTimerId = 0;
    CEdit m_editMarsSolDate;
    CStatic m_digit[kPositions];  // hours tens (0) to seconds units (5)
    HICON m_hIcon;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnTimer(UINT_PTR nIDEvent);
    void OnModeEarthSeconds();
    void OnModeSlowSecond();

private:
    void ApplyTimerPeriod(UINT ms) override;
    void ShowDigit(int position, int digit) override;
    void ChangeMode();
    // Gives the clock's digits, as they are shown, to assistive technology.
    void NameClock();

    // The Mars Time window, built when the menu first opens it.
    selvane::marstime::MarsTimeLauncher m_marsTime;
};
