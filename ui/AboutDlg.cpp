#include "AboutDlg.h"

#include "Credits.h"

CAboutDlg::CAboutDlg()
    : CDialog(IDD)
{
    CheckCredits();
}

CAboutDlg::~CAboutDlg() = default;

const MessageMap* CAboutDlg::GetThisMessageMap()
{
    static constexpr MessageMap map{&CDialog::GetThisMessageMap, {}};
    return &map;
}

void CAboutDlg::CheckCredits() const { CheckCreditsOrExit(g_credits.View(), kCreditsCheck); }

CString CAboutDlg::DecodeCreditLine(int n) const { return DecodeCreditLineOrExit(g_credits.View(), n); }

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CREDIT1, m_strCredit1);
    DDX_Text(pDX, IDC_CREDIT2, m_strCredit2);
    DDX_Text(pDX, IDC_CREDIT3, m_strCredit3);
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_strCredit1 = DecodeCreditLine(0);
    m_strCredit2 = DecodeCreditLine(1);
    m_strCredit3 = DecodeCreditLine(2);
    UpdateData(FALSE);
    return TRUE;
}
