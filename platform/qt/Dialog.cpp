#include "platform/Dialog.h"

#include "Window.h"
#include "platform/ResourceModule.h"
#include "platform/TimerService.h"
#include "platform/WinApp.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <utility>

using selvane::platform::DialogOf;

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDTemplate(templateId)
    , m_pParentWnd(parent)
{
}

CDialog::~CDialog() = default;

const MessageMap* CDialog::GetThisMessageMap()
{
    static constexpr MessageEntry entries[] = {
        On::Command<&CDialog::OnOK>(IDOK),
        On::Command<&CDialog::OnCancel>(IDCANCEL),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

CDialog* g_running = nullptr;  // the innermost dialog in DoModal

QRect WorkAreaAround(const QPoint& point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Centres the dialog over its owner, or over the work area when it has none or the
// owner is hidden or minimised, and keeps it inside the work area.
void Centre(QWidget& dialog, const QWidget* owner)
{
    // The frame is known only once the window exists; measured before, the window
    // would come off centre and stick out of the work area by its frame.
    dialog.winId();
    QRect frame = dialog.frameGeometry();
    QPoint centre;
    const bool overOwner = owner && owner->isVisible() && !owner->isMinimized();
    if (overOwner)
        centre = owner->frameGeometry().center();
    else
        centre = WorkAreaAround(QCursor::pos()).center();
    const QRect area = WorkAreaAround(centre);
    frame.moveCenter(centre);
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    dialog.move(frame.topLeft());
}

}  // namespace

INT_PTR CDialog::DoModal()
{
    const DialogTemplate* dialogTemplate = FindDialogTemplate(static_cast<int>(m_nIDTemplate));
    if (!dialogTemplate || m_hWnd)
        return -1;

    // Without a parent, the application's main window owns the dialog, or else the
    // dialog running at the moment, as the active window would.
    CWnd* owner = m_pParentWnd;
    if (!owner && AfxGetMainWnd() != this)
        owner = AfxGetMainWnd();
    if (!owner)
        owner = g_running;
    QWidget* ownerWidget = selvane::platform::WidgetOf(owner);
    CDialog* const outer = std::exchange(g_running, this);

    auto window = std::make_unique<selvane::platform::DialogWindow>(*dialogTemplate, ownerWidget);
    Attach(window.get());
    auto* dialog = static_cast<selvane::platform::DialogWidget*>(window->Dialog());
    // An owned dialog keeps its owner from input while it runs. One that no window
    // owns blocks nothing: the window manager is not to take it for a modal dialog.
    if (ownerWidget)
        dialog->setWindowModality(Qt::WindowModal);

    m_bEnded = false;
    m_nModalResult = -1;
    const bool focusFirstTabStop = OnInitDialog();

    INT_PTR result = m_nModalResult;
    if (!m_bEnded) {
        Centre(*dialog, ownerWidget);
        dialog->show();
        if (focusFirstTabStop)
            window->FocusFirstTabStop();
        dialog->activateWindow();
        result = ownerWidget ? dialog->exec() : dialog->RunUnowned();
        if (m_bEnded)
            result = m_nModalResult;
    }
    g_running = outer;
    // Destroying the window ends its timers.
    AfxGetTimerService().KillTimers(this);
    Detach();
    window.reset();
    return result;
}

void CDialog::EndDialog(int result)
{
    m_bEnded = true;
    m_nModalResult = result;
    if (auto* window = DialogOf(this))
        window->Dialog()->done(result);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return exchange.Failed() ? FALSE : TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) { }
