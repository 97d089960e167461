#include "Text.h"
#include "Translations.h"
#include "Window.h"
#include "platform/TimerService.h"
#include "platform/WinApp.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace selvane::platform {

namespace {

// Dialog units are two pixels each at the template's own text size, so that each
// picture fills its control exactly.
constexpr int kPixelsPerUnit = 2;

// A push button that shows the keyboard focus as a ring inside its frame. The
// style's own sign of the focus, a highlighted frame, is also what marks the
// default button, so on the default button the focus would not show at all.
class PushButtonWidget final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPushButton::paintEvent(event);
        if (!hasFocus())
            return;
        QStyleOptionButton button;
        initStyleOption(&button);
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(button);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &button, this);
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
};

// Points at 96 pixels per inch, 4/3 pixel each, rounded; in integers, as a third is
// never a tie.
int PixelsOfPoints(int points)
{
    const int thirds = points * 4;
    return (thirds + (thirds < 0 ? -1 : 1)) / 3;
}

// How much larger the desktop's text (qt6ct's or KDE's font, GNOME's through Qt's
// GTK theme) is than the usual 10 points, and never smaller: the template's unit of
// layout comes from its font, so text and layout grow together. Qt's own default of
// 9 points and KDE's 10 give the template's own window.
double TextScale()
{
    constexpr double kUsualPoints = 10;
    const QFont desktop = QGuiApplication::font();
    double points = desktop.pointSizeF();
    if (points <= 0)
        points = desktop.pixelSize() * 0.75;
    return std::max(1.0, points / kUsualPoints);
}

// The template's face and the faces that stand in for it: the templates name faces of
// another system, and Liberation Sans is metric-compatible with them. Only the first
// of them that is installed, where one is: Qt asks fontconfig for substitutes of a
// face that is not installed, a search that cost more than the rest of the window's
// start-up, and that ends on the same installed face.
QStringList TemplateFaces(const char* face)
{
    QStringList faces
        = {QString::fromLatin1(face), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")};
    static const QStringList installed = QFontDatabase::families();
    for (const QString& candidate : faces) {
        if (installed.contains(candidate, Qt::CaseInsensitive))
            return {candidate};
    }
    return faces;
}

QFont TemplateFont(const DialogFont& font, double scale)
{
    QFont result;
    result.setFamilies(TemplateFaces(font.face));
    if (scale == 1)
        result.setPixelSize(PixelsOfPoints(font.pointSize));
    else
        result.setPixelSize(static_cast<int>(std::lround(font.pointSize * 4.0 / 3.0 * scale)));
    if (font.weight >= 700)
        result.setBold(true);
    result.setItalic(font.italic);
    return result;
}

Qt::Alignment EditAlignment(DWORD style)
{
    // A framed field centres its line; one without a frame starts at its top, so it
    // lines up with a label beside it.
    const Qt::Alignment vertical = (style & WS_BORDER) ? Qt::AlignVCenter : Qt::AlignTop;
    if (style & ES_RIGHT)
        return Qt::AlignRight | vertical;
    if (style & ES_CENTER)
        return Qt::AlignHCenter | vertical;
    return Qt::AlignLeft | vertical;
}

QString LabelName(const QString& text)
{
    QString name = text;
    name.remove(QLatin1Char('&'));
    while (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

bool IsLabel(const ControlTemplate& control)
{
    return control.controlClass == ControlClass::Static && (control.style & SS_TYPEMASK) != SS_BITMAP;
}

// A control whose text may reach past its box without changing how it looks: a label
// or a radio button, unlike a push button, which frames its text.
bool IsOpenText(const ControlTemplate& control)
{
    return IsLabel(control)
        || (control.controlClass == ControlClass::Button
            && (control.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON);
}

}  // namespace

PictureWidget::PictureWidget(PictureWindow& window, double scale, QWidget* parent)
    : QWidget(parent)
    , m_window(window)
    , m_scale(scale)
{
}

void PictureWidget::paintEvent(QPaintEvent*)
{
    const double deviceRatio = devicePixelRatioF();
    const QImage* image = ImageAt(m_window.picture, deviceRatio * m_scale);
    if (!image)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // In device pixels, so that nothing scales the picture again.
    painter.scale(1 / deviceRatio, 1 / deviceRatio);
    painter.drawImage(QPointF(0, 0), *image);
}

DialogWindow::DialogWindow(const DialogTemplate& dialogTemplate, QWidget* owner)
    : Window(ControlKind::Dialog, 0, dialogTemplate.style, nullptr)
    , m_context(dialogTemplate.context)
{
    InstallAccessibility();
    m_widget = std::make_unique<DialogWidget>(*this, owner);
    widget = m_widget.get();

    // WS_EX_APPWINDOW, like a dialog that no window owns, makes the program's own
    // top-level window, listed in task bars; an owned dialog stays a dialog of its
    // owner. Without a maximize box or a sizing border the size is fixed, and the
    // window manager is told so (no maximise button, no resize handles).
    const bool topLevel = (dialogTemplate.exStyle & WS_EX_APPWINDOW) || !owner;
    Qt::WindowFlags flags
        = (topLevel ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint;
    if ((style & WS_CAPTION) == WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    else
        flags |= Qt::FramelessWindowHint;
    if (style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    m_canMinimize = topLevel || (style & WS_MINIMIZEBOX);
    m_widget->setWindowFlags(flags);
    m_widget->setWindowTitle(Translated(m_context, dialogTemplate.caption));
    m_scale = TextScale();
    m_widget->setProperty(kLayoutScaleProperty, m_scale);
    m_widget->setFont(TemplateFont(dialogTemplate.font, m_scale));
    m_widget->setFixedSize(Px(dialogTemplate.cx), Px(dialogTemplate.cy));
    m_widget->setSizeGripEnabled(false);
    if (style & WS_SYSMENU)
        m_systemMenu = std::make_unique<CMenu>();

    for (const ControlTemplate& control : dialogTemplate.controls)
        CreateControl(control);
    WidenLongTexts(dialogTemplate.controls);

    GatherRadioGroups(dialogTemplate.controls);

    // The tab order is the template order, through the controls with WS_TABSTOP.
    QWidget* previous = nullptr;
    for (const auto& control : m_controls) {
        if (!(control->style & WS_TABSTOP))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control->widget);
        previous = control->widget;
    }

    NameEditsByTheirLabels(dialogTemplate.controls);
}

int DialogWindow::Px(int units) const
{
    if (m_scale == 1)
        return units * kPixelsPerUnit;
    return static_cast<int>(std::lround(units * kPixelsPerUnit * m_scale));
}

DialogWindow::~DialogWindow()
{
    if (attached)
        AfxGetTimerService().KillTimers(attached);
    // The controls go first; their widgets belong to the dialog's widget.
    m_controls.clear();
    m_widget.reset();
}

QDialog* DialogWindow::Dialog() const { return m_widget.get(); }

void DialogWindow::GatherRadioGroups(std::span<const ControlTemplate> controls)
{
    // Radio groups run from a control with WS_GROUP to the next one; only radio
    // buttons count in a group.
    Group* group = nullptr;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (i == 0 || (controls[i].style & WS_GROUP)) {
            m_groups.push_back({controls[i].id, {}, nullptr});
            group = &m_groups.back();
        }
        Window* window = m_controls[i].get();
        if (window->kind == ControlKind::RadioButton)
            group->radios.push_back(window);
    }
    std::erase_if(m_groups, [](const Group& g) { return g.radios.empty(); });

    for (Group& g : m_groups) {
        g.buttons = new QButtonGroup(m_widget.get());
        g.buttons->setExclusive(true);
        // The buttons move into a holder of their own, at the same place on screen,
        // which assistive technology reads as their group. The holder lies under
        // every other control, so none that stands within its box is covered.
        QRect bounds;
        for (const Window* radio : g.radios)
            bounds |= radio->widget->geometry();
        auto* holder = new RadioGroupWidget(m_widget.get());
        holder->setGeometry(bounds);
        holder->setFocusPolicy(Qt::NoFocus);
        holder->lower();
        for (Window* radio : g.radios) {
            QWidget* button = radio->widget;
            const bool visible = !button->isHidden();
            const QPoint position = button->pos() - bounds.topLeft();
            button->setParent(holder);
            button->move(position);
            button->setVisible(visible);
            g.buttons->addButton(static_cast<QAbstractButton*>(button));
        }
    }
}

void DialogWindow::CreateControl(const ControlTemplate& control)
{
    const QString text = Translated(m_context, control.text);
    std::unique_ptr<Window> window;
    switch (control.controlClass) {
    case ControlClass::Button:
        window = CreateButton(control, text);
        break;
    case ControlClass::Edit:
        window = CreateEdit(control, text);
        break;
    case ControlClass::Static:
        window = (control.style & SS_TYPEMASK) == SS_BITMAP ? CreatePicture(control)
                                                            : CreateLabel(control, text);
        break;
    }
    PlaceControl(control, *window);
    m_controls.push_back(std::move(window));
}

std::unique_ptr<Window> DialogWindow::CreateButton(const ControlTemplate& control, const QString& text)
{
    const DWORD type = control.style & BS_TYPEMASK;
    std::unique_ptr<Window> window;
    QAbstractButton* button = nullptr;
    if (type == BS_AUTORADIOBUTTON) {
        window = std::make_unique<Window>(ControlKind::RadioButton, control.id, control.style, this);
        // The group's QButtonGroup decides which button is checked.
        button = new RadioButtonWidget(text, m_widget.get());
    } else {
        window = std::make_unique<Window>(ControlKind::PushButton, control.id, control.style, this);
        auto* push = new PushButtonWidget(text, m_widget.get());
        push->setAutoDefault(false);
        push->setDefault(type == BS_DEFPUSHBUTTON);
        button = push;
    }
    Window* raw = window.get();
    QObject::connect(button, &QAbstractButton::clicked, button, [this, raw] {
        Send(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(raw->id), BN_CLICKED), reinterpret_cast<LPARAM>(raw));
    });
    window->widget = button;
    return window;
}

std::unique_ptr<Window> DialogWindow::CreateEdit(const ControlTemplate& control, const QString& text)
{
    auto window = std::make_unique<Window>(ControlKind::Edit, control.id, control.style, this);
    // The field's own context menu offers Copy and Select All, as a read-only
    // edit field does; the window's menu opens everywhere else.
    auto* edit = new EditWidget(text, m_widget.get());
    edit->setReadOnly(control.style & ES_READONLY);
    edit->setFrame(control.style & WS_BORDER);
    edit->setAlignment(EditAlignment(control.style));
    if (!(control.style & WS_BORDER)) {
        // No panel under a field without a border: the window shows through. A style
        // sheet would do the same at the cost of Qt's whole style-sheet machinery,
        // some 200 kB of the program's resident memory.
        QPalette palette = edit->palette();
        palette.setBrush(QPalette::Base, Qt::transparent);
        edit->setPalette(palette);
    }
    window->widget = edit;
    return window;
}

std::unique_ptr<Window> DialogWindow::CreatePicture(const ControlTemplate& control)
{
    auto picture = std::make_unique<PictureWindow>(ControlKind::Picture, control.id, control.style, this);
    picture->scale = m_scale;
    picture->widget = new PictureWidget(*picture, m_scale, m_widget.get());
    picture->picture = control.picture ? ::LoadBitmap(static_cast<UINT>(control.picture)) : nullptr;
    return picture;
}

std::unique_ptr<Window> DialogWindow::CreateLabel(const ControlTemplate& control, const QString& text)
{
    auto window = std::make_unique<Window>(ControlKind::Label, control.id, control.style, this);
    auto* label = new QLabel(text, m_widget.get());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    window->widget = label;
    return window;
}

void DialogWindow::PlaceControl(const ControlTemplate& control, Window& window)
{
    QWidget* widget = window.widget;
    // From edge to edge, so that controls that adjoin in the template adjoin at any scale.
    widget->setGeometry(QRect(QPoint(Px(control.x), Px(control.y)),
        QPoint(Px(control.x + control.cx) - 1, Px(control.y + control.cy) - 1)));
    if (window.kind == ControlKind::Picture) {
        // A picture control takes the size of its picture.
        if (const QImage* image = ImageOf(static_cast<PictureWindow&>(window).picture))
            widget->resize(PictureSizeAt(image->size(), m_scale));
    }
    if (control.style & WS_TABSTOP)
        widget->setFocusPolicy(Qt::StrongFocus);
    else if (window.kind == ControlKind::Edit)
        widget->setFocusPolicy(Qt::ClickFocus);
    else
        widget->setFocusPolicy(Qt::NoFocus);
    widget->setEnabled(!(control.style & WS_DISABLED));
    widget->setVisible(control.style & WS_VISIBLE);
}

void DialogWindow::WidenLongTexts(std::span<const ControlTemplate> controls)
{
    // A translation can be longer than the English text the template was laid out
    // for. A label or radio button that would cut its text off grows to the right, up
    // to the next control on its row and the margin the controls keep from the left
    // edge; the template's own texts fit, so in English the layout stays as it is.
    int margin = m_widget->width();
    for (const ControlTemplate& control : controls)
        margin = std::min(margin, Px(control.x));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& own = controls[i];
        QWidget* widget = m_controls[i]->widget;
        if (!IsOpenText(own) || widget->sizeHint().width() <= widget->width())
            continue;
        int limit = m_widget->width() - margin;
        for (const ControlTemplate& other : controls) {
            const bool sameRow = other.y < own.y + own.cy && own.y < other.y + other.cy;
            if (&other != &own && sameRow && other.x > own.x)
                limit = std::min(limit, Px(other.x - 1));
        }
        const int width = std::min(widget->sizeHint().width(), limit - widget->x());
        widget->resize(std::max(widget->width(), width), widget->height());
    }
}

void DialogWindow::NameEditsByTheirLabels(std::span<const ControlTemplate> controls)
{
    // An edit field is named after the label on its left on the same row, or else
    // the label just above it.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& edit = controls[i];
        if (edit.controlClass != ControlClass::Edit)
            continue;
        const ControlTemplate* best = nullptr;
        int bestDistance = 0;
        for (const ControlTemplate& label : controls) {
            if (!IsLabel(label))
                continue;
            int distance = -1;
            const bool sameRow = label.y < edit.y + edit.cy && edit.y < label.y + label.cy;
            const bool above
                = label.y + label.cy <= edit.y && label.x < edit.x + edit.cx && edit.x < label.x + label.cx;
            if (sameRow && label.x + label.cx <= edit.x)
                distance = edit.x - (label.x + label.cx);
            else if (above)
                distance = edit.y - (label.y + label.cy);
            if (distance >= 0 && (!best || distance < bestDistance)) {
                best = &label;
                bestDistance = distance;
            }
        }
        if (best)
            m_controls[i]->widget->setAccessibleName(LabelName(Translated(m_context, best->text)));
    }
}

Window* DialogWindow::ControlOf(const QWidget* widget) const
{
    for (const auto& control : m_controls) {
        if (control->widget == widget)
            return control.get();
    }
    return nullptr;
}

Window* DialogWindow::FindControl(int id) const
{
    for (const auto& control : m_controls) {
        if (control->id == id)
            return control.get();
    }
    return nullptr;
}

const std::vector<Window*>* DialogWindow::RadioGroup(int firstId) const
{
    for (const Group& group : m_groups) {
        if (!group.radios.empty() && group.radios.front()->id == firstId)
            return &group.radios;
    }
    return nullptr;
}

QButtonGroup* DialogWindow::ButtonGroupOf(const Window* radio) const
{
    for (const Group& group : m_groups) {
        if (std::find(group.radios.begin(), group.radios.end(), radio) != group.radios.end())
            return group.buttons;
    }
    return nullptr;
}

Window* DialogWindow::DefaultButton() const
{
    for (const auto& control : m_controls) {
        if (control->kind == ControlKind::PushButton && (control->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return control.get();
    }
    return nullptr;
}

void DialogWindow::FocusFirstTabStop()
{
    for (const auto& control : m_controls) {
        if ((control->style & WS_TABSTOP) && control->widget->isEnabled()) {
            // The focus is shown from the start, not only after the first key: Qt
            // draws the ring only once the keyboard has moved the focus.
            m_widget->setAttribute(Qt::WA_KeyboardFocusChange);
            control->widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void DialogWindow::UpdateWindowIcon()
{
    QIcon icon;
    for (HICON handle : {bigIcon, smallIcon}) {
        if (const QIcon* source = IconOf(handle)) {
            for (const QSize& size : source->availableSizes())
                icon.addPixmap(source->pixmap(size));
        }
    }
    m_widget->setWindowIcon(icon);
}

std::vector<DialogWindow::MenuCommand> DialogWindow::SystemMenuCommands() const
{
    // The window manager owns the title bar's menu, so the window has its own:
    // Move and Close, then what the program appended.
    std::vector<MenuCommand> commands;
    if (!m_systemMenu)
        return commands;
    commands.push_back({QCoreApplication::translate("SystemMenu", "&Move"), SC_MOVE});
    commands.push_back({QCoreApplication::translate("SystemMenu", "&Close"), SC_CLOSE});
    for (const CMenu::Item& item : m_systemMenu->Items())
        commands.push_back({FromAnsi(item.text.View()), (item.flags & MF_SEPARATOR) ? 0 : item.id});
    return commands;
}

namespace {

// Whether a menu's entry was last chosen with the pointer, and where, or with the
// keyboard.
class ChoosingHand final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress) {
            byPointer = true;
            at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        } else if (event->type() == QEvent::KeyPress) {
            byPointer = false;
        }
        return QObject::eventFilter(watched, event);
    }
    bool byPointer = false;
    QPoint at;
};

}  // namespace

void DialogWindow::ShowSystemMenu(const QPoint& globalPosition)
{
    if (!m_systemMenu)
        return;
    QMenu menu(m_widget.get());
    ChoosingHand hand;
    menu.installEventFilter(&hand);
    UINT chosen = 0;
    LPARAM place = 0;
    for (const MenuCommand& entry : SystemMenuCommands()) {
        if (entry.command == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(entry.text);
        QObject::connect(action, &QAction::triggered, &menu, [&, command = entry.command] {
            chosen = command;
            place = hand.byPointer
                ? MAKELPARAM(static_cast<WORD>(hand.at.x()), static_cast<WORD>(hand.at.y()))
                : 0;
        });
        if (entry.command == SC_CLOSE)
            action->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    }
    menu.exec(globalPosition);
    // Once the menu is gone, with its hold on the keyboard and the pointer, which a
    // move by the window manager needs.
    if (chosen != 0)
        Send(WM_SYSCOMMAND, chosen, place);
}

QString DialogWindow::ShownText() const
{
    struct Shown {
        QRect place;
        QString line;
    };
    std::vector<Shown> shown;
    for (const auto& control : m_controls) {
        const QWidget* widget = control->widget;
        if (!widget->isVisibleTo(m_widget.get()))
            continue;
        const QString name = widget->accessibleName();
        if (control->kind == ControlKind::Edit) {
            const QString text = static_cast<const QLineEdit*>(widget)->text().trimmed();
            shown.push_back({widget->geometry(), name.isEmpty() ? text : name + QStringLiteral(": ") + text});
        } else if (control->kind == ControlKind::Picture && !name.isEmpty()) {
            shown.push_back({widget->geometry(), name});
        }
    }
    std::stable_sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
        return a.place.top() != b.place.top() ? a.place.top() < b.place.top()
                                              : a.place.left() < b.place.left();
    });
    QStringList lines;
    for (const Shown& item : shown)
        lines << item.line;
    return lines.join(QLatin1Char('\n'));
}

LRESULT DialogWindow::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            return Send(WM_CLOSE);
        case SC_MOVE:
            // Chosen with the keyboard (or by an assistive tool), the window is moved
            // with the keyboard; with the pointer, it follows the pointer.
            if (QWindow* handle = m_widget->windowHandle()) {
                if (lParam != 0 || !StartKeyboardMove(*handle))
                    handle->startSystemMove();
            }
            return 0;
        case SC_KEYMENU:
            ShowSystemMenu(m_widget->mapToGlobal(QPoint(0, 0)));
            return 0;
        default:
            return 0;
        }
    case WM_CLOSE:
        return Send(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    case WM_COMMAND:
        // Commands the dialog does not handle go on to the application.
        if (CWinApp* app = AfxGetApp()) {
            LRESULT result = 0;
            app->DispatchToMap(message, wParam, lParam, result);
        }
        return 0;
    case WM_SETICON: {
        HICON icon = reinterpret_cast<HICON>(lParam);
        HICON previous = nullptr;
        if (wParam == ICON_BIG)
            previous = std::exchange(bigIcon, icon);
        else
            previous = std::exchange(smallIcon, icon);
        UpdateWindowIcon();
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_ICONERASEBKGND: {
        auto* dc = reinterpret_cast<HDC>(wParam);
        if (dc && dc->painter)
            dc->painter->fillRect(m_widget->rect(), m_widget->palette().window());
        return 1;
    }
    default:
        return Window::DefaultProc(message, wParam, lParam);
    }
}

DialogWidget::DialogWidget(DialogWindow& window, QWidget* owner)
    : QDialog(owner)
    , m_window(window)
{
}

int DialogWidget::RunUnowned()
{
    QEventLoop loop;
    QEventLoop* outer = std::exchange(m_loop, &loop);
    setResult(0);
    show();
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    m_loop = outer;
    return result();
}

void DialogWidget::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    // Ending the dialog hides it, which ends its loop, as for exec().
    if (!visible && m_loop)
        m_loop->exit();
}

void DialogWidget::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // Enter presses the focused push button, or else the default one.
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && focused->isEnabled()) {
            focused->click();
            return;
        }
        Window* button = m_window.DefaultButton();
        const int id = button && button->widget->isEnabled() ? button->id : IDOK;
        m_window.Send(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
        return;
    }
    if (modifiers == Qt::NoModifier && key == Qt::Key_Escape) {
        m_window.Send(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return;
    }
    if (modifiers == Qt::NoModifier && key == Qt::Key_F1) {
        m_window.Send(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_HELP), BN_CLICKED), 0);
        return;
    }
    const bool menuKey = (modifiers == Qt::AltModifier && key == Qt::Key_Space)
        || (modifiers == Qt::ShiftModifier && key == Qt::Key_F10)
        || (modifiers == Qt::NoModifier && key == Qt::Key_Menu);
    if (menuKey) {
        m_window.Send(WM_SYSCOMMAND, SC_KEYMENU, ' ');
        return;
    }
    if (modifiers == Qt::AltModifier && key == Qt::Key_F4) {
        m_window.Send(WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    // The fields take no focus from the keyboard; Ctrl+C anywhere else copies what the
    // window shows (a field with the focus copies its own selection).
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(m_window.ShownText());
        return;
    }
    QDialog::keyPressEvent(event);
}

void DialogWidget::closeEvent(QCloseEvent* event)
{
    // The close box and the window manager's close come as the system command, whose
    // default handling cancels the dialog.
    event->ignore();
    m_window.Send(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void DialogWidget::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    PaintContext context{&painter, this};
    PaintContext* outer = std::exchange(m_window.paint, &context);
    m_window.Send(WM_PAINT);
    m_window.paint = outer;
}

void DialogWidget::contextMenuEvent(QContextMenuEvent* event) { m_window.ShowSystemMenu(event->globalPos()); }

void DialogWidget::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // A dialog without a minimize box is not minimised. Some window managers offer it
    // all the same (openbox, to every dialog), and minimise its owner with it: the
    // dialog comes back at once, and its owner with it.
    if (event->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized)
        || m_window.CanMinimize())
        return;
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() || !(windowState() & Qt::WindowMinimized))
            return;
        if (QWidget* owner = parentWidget(); owner && owner->isMinimized())
            owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
        setWindowState(windowState() & ~Qt::WindowMinimized);
        activateWindow();
    });
}

}  // namespace selvane::platform
