#include "Window.h"
#include "platform/Dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

selvane::platform::Window* Control(CDataExchange* pDX, int id)
{
    auto* dialog = selvane::platform::DialogOf(pDX->m_pDlgWnd);
    return dialog ? dialog->FindControl(id) : nullptr;
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int id, int& value)
{
    selvane::platform::Window* control = Control(pDX, id);
    if (!control)
        return pDX->Fail();
    CWnd* wrapper = control->Wrapper();
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format("%d", value);
        wrapper->SetWindowText(text);
        return;
    }
    // A number outside the range of int fails like any other text that is not one;
    // sscanf's "%d" would store whatever the overflow left.
    const CString text = wrapper->GetWindowText();
    const char* begin = text.GetString();
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
        return pDX->Fail();
    while (std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    if (*end != '\0')
        return pDX->Fail();
    value = static_cast<int>(parsed);
}

void DDX_Text(CDataExchange* pDX, int id, CString& value)
{
    selvane::platform::Window* control = Control(pDX, id);
    if (!control)
        return pDX->Fail();
    if (pDX->m_bSaveAndValidate)
        value = control->Wrapper()->GetWindowText();
    else
        control->Wrapper()->SetWindowText(value);
}

void DDX_Radio(CDataExchange* pDX, int firstId, int& value)
{
    auto* dialog = selvane::platform::DialogOf(pDX->m_pDlgWnd);
    const auto* radios = dialog ? dialog->RadioGroup(firstId) : nullptr;
    if (!radios)
        return pDX->Fail();

    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (std::size_t i = 0; i < radios->size(); ++i) {
            if (static_cast<QAbstractButton*>((*radios)[i]->widget)->isChecked())
                value = static_cast<int>(i);
        }
        return;
    }
    // An exclusive group keeps one button on; -1 must be able to clear them all.
    QButtonGroup* group = dialog->ButtonGroupOf(radios->front());
    group->setExclusive(false);
    for (std::size_t i = 0; i < radios->size(); ++i)
        static_cast<QAbstractButton*>((*radios)[i]->widget)->setChecked(static_cast<int>(i) == value);
    group->setExclusive(true);
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    if (control.GetSafeHwnd())
        return;
    selvane::platform::Window* window = Control(pDX, id);
    if (!window || !control.Attach(window))
        pDX->Fail();
}
