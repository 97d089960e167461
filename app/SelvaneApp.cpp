#include "SelvaneApp.h"

#include "calendar/MarsDate.h"
#include "platform/RuntimeClock.h"
#include "platform/Translation.h"
#include "ui/Credits.h"
#include "ui/SelvaneDlg.h"

#include <cstdio>
#include <string>

namespace {

// The calendar's refusals, for the window's catalogue only: calendar/MarsDate.cpp says
// them (and selvane-date's catalogue has them, with its notes), the window's catalogue
// translates them under the calendar's context.
[[maybe_unused]] constexpr const char* kCalendarMessagesToTranslate[] = {
    //: %1 is the clock's moment, "1860-01-01 00:00:00 UTC (@-3471292800)"; %2 is one of
    //: the two lines below.
    TRANSLATABLE("Calendar", "the computer's clock reads %1, which is %2"),
    //: %1 is the calendar's first moment, "1873-12-30 12:59:23 UTC (@-3029569237)".
    TRANSLATABLE("Calendar", "before the calendar's first sol, %1"),
    //: %1 is the calendar's last moment, "6043122-05-14 08:26:37 UTC (@190640355179197)".
    TRANSLATABLE("Calendar", "beyond the last sol the calendar numbers, %1"),
};

}  // namespace

// The program's global objects. The month and weeksol names are constants, built
// before anything runs; the application and the stored credits are defined here,
// in one unit, so they are constructed in this order and destroyed in reverse.
CSelvaneApp theApp;
const CString g_credits(kStoredCredits);

CSelvaneApp::CSelvaneApp() = default;

CSelvaneApp::~CSelvaneApp() = default;

const MessageMap* CSelvaneApp::GetThisMessageMap()
{
    static constexpr MessageEntry entries[] = {
        On::Command<&CWinApp::OnHelp>(ID_HELP),
    };
    static constexpr MessageMap map{&CWinApp::GetThisMessageMap, entries};
    return &map;
}

BOOL CSelvaneApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControlsStatic();

    // Outside the calendar the window would show a negative year and a clock standing
    // at 00:00:00; it refuses to open instead, as selvane-date refuses the moment.
    if (const selvane::base::Status clock = CheckClockInsideCalendar(selvane::runtime::CurrentTime());
        !clock) {
        std::fprintf(stderr, "selvane: %s\n", clock.Error().c_str());
        m_nExitCode = 1;
        return FALSE;
    }

    // One window per session and display: a second start brings the first window
    // to the front and ends, successfully.
    if (!AfxClaimSingleInstance())
        return FALSE;

    CSelvaneDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;

    // The window has closed: end the program rather than enter a message loop.
    return FALSE;
}

int CSelvaneApp::ExitInstance() { return m_nExitCode; }
