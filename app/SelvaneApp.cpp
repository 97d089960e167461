#include "SelvaneApp.h"

#include "ui/Credits.h"
#include "ui/SelvaneDlg.h"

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

    CSelvaneDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;

    // The window has closed: end the program rather than enter a message loop.
    return FALSE;
}
