#pragma once

#include "platform/Dialog.h"
#include "res/ResourceIds.h"

// The About box: three credit lines, unscrambled from the stored credits each time
// it opens, over an OK button.
class CAboutDlg : public CDialog {
public:
    enum { IDD = IDD_ABOUTBOX };

    // Runs the credits integrity check: damaged credits end the program at once.
    CAboutDlg();
    ~CAboutDlg() override;

    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap();

    // Ends the program at once when the stored credits do not match their check value.
    void CheckCredits() const;

    // Line `n` of the stored credits; a record that does not fit ends the program.
    CString DecodeCreditLine(int n) const;

    CString m_strCredit1;
    CString m_strCredit2;
    CString m_strCredit3;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
