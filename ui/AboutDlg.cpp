#include "AboutDlg.h"

#include "Credits.h"
#include "platform/Translation.h"

namespace {

// The credit lines as they decode, for the translators' catalogue only: the program
// keeps them scrambled and looks up the translation of what it decoded.
[[maybe_unused]] constexpr const char* kCreditLinesToTranslate[] = {
    TRANSLATABLE("CAboutDlg", "A Calendar for Mars"),
    //: The copyright line: translate "The Selvane developers", keep the rest.
    TRANSLATABLE("CAboutDlg", "© 2026 The Selvane developers"),
};

// The line in the user's language; the program's name and version line has none.
CString Translated(const CString& line) { return AfxTranslate("CAboutDlg", line.View()); }

}  // namespace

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
    m_strCredit1 = Translated(DecodeCreditLine(0));
    m_strCredit2 = Translated(DecodeCreditLine(1));
    m_strCredit3 = Translated(DecodeCreditLine(2));
    UpdateData(FALSE);
    return TRUE;
}
