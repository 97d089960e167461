#pragma once

#include "platform/WinApp.h"

// The application: runs the main calendar window, and ends when it closes.
class CSelvaneApp : public CWinApp {
public:
    CSelvaneApp();
    ~CSelvaneApp() override;

    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap();

    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    int m_nExitCode = 0;
};

extern CSelvaneApp theApp;
