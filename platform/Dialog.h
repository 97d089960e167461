#pragma once

#include "Wnd.h"

class CDataExchange;

// A dialog from a template in the program's resources, run modally.
class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap();

    // Creates the window hidden, runs OnInitDialog, centres it over its owner (or the
    // screen), shows it and runs it until EndDialog. IDOK, IDCANCEL, or -1 when the
    // window cannot be created.
    virtual INT_PTR DoModal();
    void EndDialog(int result);

    // Members to controls (FALSE) or controls to members (TRUE); FALSE on a failure.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

protected:
    virtual void DoDataExchange(CDataExchange* pDX);

private:
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    bool m_bEnded = false;
    int m_nModalResult = -1;
};

// The exchange between a dialog's members and its controls.
class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_pDlgWnd(dialog)
        , m_bSaveAndValidate(saveAndValidate)
    {
    }

    // Marks the exchange as failed; the data exchange functions go on with the rest.
    void Fail() { m_bFailed = true; }
    bool Failed() const { return m_bFailed; }

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;

private:
    bool m_bFailed = false;
};

void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, CString& value);
void DDX_Radio(CDataExchange* pDX, int firstId, int& value);
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
