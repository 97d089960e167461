/*
 * Ties CWnd wrappers to the Window objects that hold the Qt widgets, and carries messages between
 * the two. The tie is a pair of pointers, the wrapper's `m_hWnd` and the window's `attached`;
 * Attach and Detach change both, and each destructor clears the other side's, so either may die
 * first. A message enters through Send or SendMessage, goes to the wrapper's WindowProc and its
 * message map, and falls through to the window's DefaultProc when no handler takes it. The text,
 * icon and size calls work on the widget or dialog behind the handle, and do nothing or return an
 * empty value when there is none.
 */
#include "Text.h"
#include "Window.h"
#include "platform/TimerService.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>
#include <utility>

namespace selvane::platform {

Window::~Window()
{
    // A wrapper may outlive its window. With a null handle its later calls find no window instead
    // of a destroyed one.
    if (attached)
        attached->m_hWnd = nullptr;
}

LRESULT Window::Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (attached)
        return attached->WindowProc(message, wParam, lParam);
    return DefaultProc(message, wParam, lParam);
}

LRESULT Window::DefaultProc(UINT, WPARAM, LPARAM) { return 0; }

CWnd* Window::Wrapper()
{
    if (attached)
        return attached;
    if (!m_temporary) {
        m_temporary = std::make_unique<CWnd>();
        // The link is one-way: `attached` stays null, so Send still goes straight to DefaultProc
        // and a real wrapper can attach later. The window owns this wrapper, and callers must not
        // keep it past the window's life.
        m_temporary->m_hWnd = this;
    }
    return m_temporary.get();
}

// Deletes just the picture held at the end; earlier ones went back to the callers of STM_SETIMAGE.
PictureWindow::~PictureWindow() { ::DeleteObject(picture); }

LRESULT PictureWindow::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case STM_SETIMAGE: {
        if (wParam != IMAGE_BITMAP)
            return 0;
        // Ownership changes hands here: the control takes the new picture and the sender gets the
        // old one back to release. A null picture empties the control but leaves its size as it
        // was.
        HBITMAP previous = std::exchange(picture, reinterpret_cast<HBITMAP>(lParam));
        if (const QImage* image = ImageOf(picture))
            widget->resize(PictureSizeAt(image->size(), scale));
        widget->update();
        return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETIMAGE:
        return wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(picture) : 0;
    default:
        return Window::DefaultProc(message, wParam, lParam);
    }
}

DialogWindow* DialogOf(const CWnd* wnd)
{
    // The kind stands in for a run-time type check and must come before the static_cast below, as
    // controls share the same handle type.
    if (!wnd || !wnd->m_hWnd || wnd->m_hWnd->kind != ControlKind::Dialog)
        return nullptr;
    return static_cast<DialogWindow*>(wnd->m_hWnd);
}

QWidget* WidgetOf(const CWnd* wnd) { return wnd && wnd->m_hWnd ? wnd->m_hWnd->widget : nullptr; }

}  // namespace selvane::platform

using selvane::platform::DialogOf;
using selvane::platform::WidgetOf;

CWnd::~CWnd()
{
    if (m_hWnd)
        m_hWnd->attached = nullptr;
    // SetTimer registers this object's address with the service, so its timers must end with it.
    AfxGetTimerService().KillTimers(this);
}

const MessageMap* CWnd::GetThisMessageMap()
{
    static constexpr MessageMap map{&CCmdTarget::GetThisMessageMap, {}};
    return &map;
}

BOOL CWnd::Attach(HWND window)
{
    // One wrapper per window and one window per wrapper; a second tie on either side is refused
    // and changes nothing.
    if (m_hWnd || !window || window->attached)
        return FALSE;
    m_hWnd = window;
    window->attached = this;
    return TRUE;
}

HWND CWnd::Detach()
{
    // The window lives on without a wrapper, and its messages then take the default handling.
    HWND window = std::exchange(m_hWnd, nullptr);
    if (window)
        window->attached = nullptr;
    return window;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A wrapper that is not the attached one, such as a temporary from before Attach, hands the
    // message to the attached one, so its handlers still see it.
    if (m_hWnd && m_hWnd->attached && m_hWnd->attached != this)
        return m_hWnd->Send(message, wParam, lParam);
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handlers may send further messages to the same window. If a WM_PAINT handler sends
    // WM_SETICON, the inner call replaces `m_current` and puts WM_PAINT back on return; otherwise
    // a later Default() in the outer handler would pass on WM_SETICON.
    const Current outer = std::exchange(m_current, Current{message, wParam, lParam});
    LRESULT result = 0;
    if (!DispatchToMap(message, wParam, lParam, result))
        result = DefWindowProc(message, wParam, lParam);
    m_current = outer;
    return result;
}

// Passes on the message as it arrived, whatever the handler did with its own arguments.
LRESULT CWnd::Default() { return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Calls DefaultProc directly: Send would lead back to WindowProc and never end.
    return m_hWnd ? m_hWnd->DefaultProc(message, wParam, lParam) : 0;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void (*timerProc)(HWND, UINT, UINT_PTR, DWORD))
{
    // Timer procedures are not supported: every timer reports to its window.
    if (!m_hWnd || timerProc)
        return 0;
    AfxGetTimerService().SetTimer(this, id, elapse);
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) { return AfxGetTimerService().KillTimer(this, id); }

CWnd* CWnd::GetDlgItem(int id) const
{
    const auto* dialog = DialogOf(this);
    auto* control = dialog ? dialog->FindControl(id) : nullptr;
    return control ? control->Wrapper() : nullptr;
}

int CWnd::GetDlgCtrlID() const { return m_hWnd ? m_hWnd->id : 0; }

CWnd* CWnd::GetParent() const { return m_hWnd && m_hWnd->parent ? m_hWnd->parent->Wrapper() : nullptr; }

void CWnd::SetWindowText(LPCTSTR text)
{
    QWidget* widget = WidgetOf(this);
    if (!widget)
        return;
    // The text is written only when it differs: writing the same text again would
    // still tell assistive technology that it was deleted and inserted, and would
    // drop the user's selection in an edit field at every tick of the clock.
    const QString value = selvane::platform::FromAnsi(text ? text : "");
    // The widget's class decides what its text is; one that is no edit field, label or button,
    // such as the dialog, uses its window title. GetWindowText follows the same order.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (edit->text() != value)
            edit->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text() != value)
            label->setText(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (button->text() != value)
            button->setText(value);
    } else if (widget->windowTitle() != value) {
        widget->setWindowTitle(value);
    }
}

void CWnd::GetWindowText(CString& text) const { text = GetWindowText(); }

CString CWnd::GetWindowText() const
{
    const QWidget* widget = WidgetOf(this);
    if (!widget)
        return {};
    QString value;
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        value = edit->text();
    else if (const auto* label = qobject_cast<const QLabel*>(widget))
        value = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        value = button->text();
    else
        value = widget->windowTitle();
    return CString(selvane::platform::ToAnsi(value));
}

CMenu* CWnd::GetSystemMenu(BOOL)
{
    auto* dialog = DialogOf(this);
    return dialog ? dialog->SystemMenu() : nullptr;
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    // Sent as a message, so a handler in the wrapper's map can see or replace it, while GetIcon
    // reads the dialog's fields directly.
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

HICON CWnd::GetIcon(BOOL bigIcon) const
{
    const auto* dialog = DialogOf(this);
    if (!dialog)
        return nullptr;
    return bigIcon ? dialog->bigIcon : dialog->smallIcon;
}

BOOL CWnd::IsIconic() const
{
    const QWidget* widget = WidgetOf(this);
    return widget && widget->isMinimized();
}

void CWnd::GetClientRect(RECT* rect) const
{
    const QWidget* widget = WidgetOf(this);
    *rect = {};
    if (widget) {
        rect->right = widget->width();
        rect->bottom = widget->height();
    }
}

void CWnd::SetAccessibleName(LPCTSTR name)
{
    QWidget* widget = WidgetOf(this);
    if (!widget)
        return;
    // Qt tells assistive technology of a new name itself, and only of a new one.
    widget->setAccessibleName(selvane::platform::FromAnsi(name ? name : ""));
}

void CWnd::SetAccessibleDescription(LPCTSTR description)
{
    if (QWidget* widget = WidgetOf(this))
        widget->setAccessibleDescription(selvane::platform::FromAnsi(description ? description : ""));
}

void CWnd::SetRadioGroupAccessibleName(int firstId, LPCTSTR name)
{
    const auto* dialog = DialogOf(this);
    const auto* radios = dialog ? dialog->RadioGroup(firstId) : nullptr;
    if (!radios)
        return;
    // The group's buttons stand in a holder of their own, which is the group.
    if (QWidget* holder = radios->front()->widget->parentWidget(); holder && holder != dialog->widget)
        holder->setAccessibleName(selvane::platform::FromAnsi(name ? name : ""));
}

void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }

void CWnd::OnPaint() { Default(); }

void CWnd::OnTimer(UINT_PTR) { Default(); }

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCTSTR text)
{
    m_items.push_back({flags, static_cast<UINT>(id), CString(text ? text : "")});
    return TRUE;
}

HBITMAP CStatic::SetBitmap(HBITMAP picture)
{
    // Without a control nothing shows the picture, so it goes straight back.
    if (!m_hWnd)
        return picture;
    return reinterpret_cast<HBITMAP>(
        SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture)));
}

HBITMAP CStatic::GetBitmap() const
{
    // Asks the window itself, past any handler. The picture remains the control's, so the caller
    // must not delete it.
    return m_hWnd ? reinterpret_cast<HBITMAP>(m_hWnd->DefaultProc(STM_GETIMAGE, IMAGE_BITMAP, 0)) : nullptr;
}

CPaintDC::CPaintDC(CWnd* window)
    : m_pWnd(window)
{
    auto* dialog = DialogOf(window);
    // The dialog has a paint context just while it handles WM_PAINT; at other times `m_hDC` keeps
    // its initial value.
    if (dialog && dialog->paint)
        m_hDC = dialog->paint;
}
