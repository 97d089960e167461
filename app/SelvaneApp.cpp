#include "SelvaneApp.h"

#include "calendar/MarsDate.h"
#include "platform/RuntimeClock.h"
#include "ui/Credits.h"
#include "ui/SelvaneDlg.h"

#include <cstdio>
#include <string>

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
