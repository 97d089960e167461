#pragma once

#include "MessageMap.h"
#include "Wnd.h"

#include <string>

// The application object. The program defines exactly one, as a global; the entry
// point starts the window system, then calls InitInstance. When InitInstance returns
// FALSE no message loop runs: the exit handling follows at once.
class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap();

    virtual BOOL InitInstance() { return TRUE; }
    virtual int Run();
    virtual int ExitInstance() { return 0; }

    HICON LoadIcon(UINT id) const { return ::LoadIcon(id); }

    // The program has no help of its own to show.
    void OnHelp() { }

    CWnd* m_pMainWnd = nullptr;

protected:
    // Kept for the program's start-up; controls look the same either way on this
    // window system.
    BOOL Enable3dControlsStatic() { return TRUE; }
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// The program's dialogs hold no embedded controls of other kinds, so there is
// nothing to enable.
inline void AfxEnableControlContainer() { }

// Makes this process the one running copy of the program for the user's session and
// the display it is on. FALSE when another copy already runs there: that copy has
// been asked to bring its window to the front, and this one is to end. TRUE when
// this one is the copy, or when there is nothing to share (no display, no runtime
// directory of the session).
BOOL AfxClaimSingleInstance();

// A text of the program's own for the terminal (its help, a refusal of an argument),
// in UTF-8, in the language of the user's locale when the resource module's
// catalogue has it; usable before the window system starts.
std::string AfxTerminalText(const char* context, const char* text);

// The entry point: main() returns what this returns.
int AfxWinMain(int argc, char** argv);
