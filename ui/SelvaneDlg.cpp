#include "SelvaneDlg.h"

#include "AboutDlg.h"
#include "platform/Translation.h"

CSelvaneDlg::CSelvaneDlg(CWnd* pParent)
    : CDialog(IDD, pParent)
    , m_hIcon(::LoadIcon(IDR_MAINFRAME))
{
}

CSelvaneDlg::~CSelvaneDlg() = default;

const MessageMap* CSelvaneDlg::GetThisMessageMap()
{
    // Two mode buttons share one handler because they tick at the same period; m_nMode, read back
    // in ChangeMode, tells them apart.
    static constexpr MessageEntry entries[] = {
        On::SysCommand<&CSelvaneDlg::OnSysCommand>(),
        On::Paint<&CSelvaneDlg::OnPaint>(),
        On::QueryDragIcon<&CSelvaneDlg::OnQueryDragIcon>(),
        On::Timer<&CSelvaneDlg::OnTimer>(),
        On::Command<&CSelvaneDlg::OnModeEarthSeconds>(IDC_MODE_EXTENDED_DAY),
        On::Command<&CSelvaneDlg::OnModeEarthSeconds>(IDC_MODE_TWENTY_HOURS),
        On::Command<&CSelvaneDlg::OnModeSlowSecond>(IDC_MODE_SLOW_SECOND),
    };
    // Messages without an entry here go on to the CDialog map. Both tables are static because the
    // caller receives a pointer to them.
    static constexpr MessageMap map{&CDialog::GetThisMessageMap, entries};
    return &map;
}

void CSelvaneDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MARS_SOL_DATE, m_editMarsSolDate);
    // Control ids count from 1 and the array from 0, so IDC_DIGIT6 is m_digit[5], the seconds
    // units.
    DDX_Control(pDX, IDC_DIGIT6, m_digit[5]);
    DDX_Control(pDX, IDC_DIGIT5, m_digit[4]);
    DDX_Control(pDX, IDC_DIGIT4, m_digit[3]);
    DDX_Control(pDX, IDC_DIGIT3, m_digit[2]);
    DDX_Control(pDX, IDC_DIGIT2, m_digit[1]);
    DDX_Control(pDX, IDC_DIGIT1, m_digit[0]);
    DDX_Text(pDX, IDC_YEAR, m_nYear);
    DDX_Text(pDX, IDC_MONTH, m_strMonth);
    DDX_Text(pDX, IDC_SOL, m_nSol);
    DDX_Text(pDX, IDC_WEEKSOL, m_strWeeksol);
    DDX_Text(pDX, IDC_MARS_SOL_DATE, m_strMarsSolDate);
    // The value is the zero-based position of the button within its group, so the order of the
    // buttons must match the mode constants.
    DDX_Radio(pDX, IDC_MODE_EXTENDED_DAY, m_nMode);
}

BOOL CSelvaneDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            CString strMarsTimeMenu;
            strMarsTimeMenu.LoadString(IDS_MARSTIME);
            if (!strMarsTimeMenu.IsEmpty())
                pSysMenu->AppendMenu(MF_STRING, IDM_MARSTIME, strMarsTimeMenu);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // Damaged credits end the program here, before the clock starts: the About box
    // checks them as it is built.
    const CAboutDlg credits;

    m_nMode = ModeExtendedDay;
    UpdateData(FALSE);

    ComputeFromClock();
    ShowClockDigits(m_nHours, m_nMinutes, m_nSeconds);
    NameClock();
    UpdateData(FALSE);

    // What a screen reader says of the controls that have no label of their own.
    SetRadioGroupAccessibleName(
        IDC_MODE_EXTENDED_DAY, AfxTranslate("CSelvaneDlg", TRANSLATABLE("CSelvaneDlg", "Clock mode")));
    if (CWnd* back = GetDlgItem(IDOK))
        back->SetAccessibleDescription(
            AfxTranslate("CSelvaneDlg", TRANSLATABLE("CSelvaneDlg", "Ends Selvane")));

    m_nTimerId = kClockTimerId;
    SetTimer(m_nTimerId, kEarthSecondMs, nullptr);
    return TRUE;
}

void CSelvaneDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the low four bits of a system command internally, so they are masked off before
    // comparing.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else if ((nID & 0xFFF0) == IDM_MARSTIME) {
        m_marsTime.Open(this);
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CSelvaneDlg::OnPaint()
{
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    // The added 1 rounds an odd margin up: a client width of 37 with a 32 pixel icon gives (37 -
    // 32 + 1) / 2 = 3.
    const int x = (rect.Width() - cxIcon + 1) / 2;
    const int y = (rect.Height() - cyIcon + 1) / 2;
    DrawIcon(dc, x, y, m_hIcon);
}

HCURSOR CSelvaneDlg::OnQueryDragIcon() { return m_hIcon; }

void CSelvaneDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == m_nTimerId) {
        // After a suspend, a stop or a setting of the computer's clock this reads the
        // clock again as a mode button does, instead of counting on from a stale time.
        CheckedTick();
        UpdateData(FALSE);
        ShowClockDigits(m_nHours, m_nMinutes, m_nSeconds);
        NameClock();
    }
    CDialog::OnTimer(nIDEvent);
}

void CSelvaneDlg::OnModeEarthSeconds() { ChangeMode(); }

void CSelvaneDlg::OnModeSlowSecond() { ChangeMode(); }

void CSelvaneDlg::ChangeMode()
{
    // The radio that is on is the mode; the clock reads itself afresh in it and sets
    // the period of its button.
    UpdateData(TRUE);
    ReadClock();
    ShowClockDigits(m_nHours, m_nMinutes, m_nSeconds);
    NameClock();
    UpdateData(FALSE);
}

void CSelvaneDlg::ApplyTimerPeriod(UINT ms)
{
    // The id stays the same across periods, so OnTimer still recognises the tick.
    KillTimer(m_nTimerId);
    SetTimer(m_nTimerId, ms, nullptr);
}

int CSelvaneDlg::DigitBitmapId(int digit)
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
    // The range check keeps the index inside the ten entries: -1 or 10 yields the picture of 0.
    return digit >= 0 && digit <= 9 ? kBitmaps[digit] : IDB_DIGIT_0;
}

void CSelvaneDlg::ShowDigit(int position, int digit)
{
    // SetBitmap hands back the picture it replaces, which is deleted so that ticks do not pile up
    // bitmap handles.
    CStatic& control = m_digit[position];
    ::DeleteObject(control.SetBitmap(::LoadBitmap(static_cast<UINT>(DigitBitmapId(digit)))));
}

void CSelvaneDlg::NameClock()
{
    // The digit pictures are silent; the first one speaks for the whole clock row,
    // once for all the digits that changed.
    const CString name = AfxTranslate("CSelvaneDlg", TRANSLATABLE("CSelvaneDlg", "Time of sol"));
    CString clock;
    // Reads the shown digits, so it must follow ShowClockDigits. Digits 0, 7, 3, 0, 0, 5 end the
    // name with "07:30:05".
    clock.Format("%s, %d%d:%d%d:%d%d", name.GetString(), m_nShownDigit[0], m_nShownDigit[1], m_nShownDigit[2],
        m_nShownDigit[3], m_nShownDigit[4], m_nShownDigit[5]);
    m_digit[0].SetAccessibleName(clock);
}
