#pragma once

#include "platform/DialogTemplate.h"
#include "platform/Wnd.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

class QButtonGroup;
class QColor;
class QStyle;
class QIcon;
class QImage;
class QPainter;
class QAbstractButton;
class QEventLoop;
class QWindow;

struct PaintContext {
    QPainter* painter = nullptr;
    QWidget* widget = nullptr;
};

namespace selvane::platform {

enum class ControlKind { Dialog, PushButton, RadioButton, Edit, Label, Picture };

// The window-system side of a window: its Qt widget, its id and style, and the
// wrapper attached to it. Messages from Qt go through Send.
class Window {
public:
    Window(ControlKind kind, int id, DWORD style, Window* parent)
        : kind(kind)
        , id(id)
        , style(style)
        , parent(parent)
    {
    }
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // To the attached wrapper's window procedure, or to the default handling.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The attached wrapper, or one the window keeps for callers that need a CWnd.
    CWnd* Wrapper();

    const ControlKind kind;
    const int id;
    const DWORD style;
    Window* const parent;
    QWidget* widget = nullptr;  // owned by the dialog's widget tree
    CWnd* attached = nullptr;

private:
    std::unique_ptr<CWnd> m_temporary;
};

class PictureWindow final : public Window {
public:
    using Window::Window;
    ~PictureWindow() override;
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HBITMAP picture = nullptr;  // owned: the control releases what it shows
    double scale = 1;           // the dialog's layout scale
};

class DialogWidget;
class RadioGroupWidget;

class DialogWindow final : public Window {
public:
    DialogWindow(const DialogTemplate& dialogTemplate, QWidget* owner);
    ~DialogWindow() override;

    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    Window* FindControl(int id) const;
    Window* ControlOf(const QWidget* widget) const;
    // The radio buttons of the group that starts at control `firstId`, in order.
    const std::vector<Window*>* RadioGroup(int firstId) const;
    QButtonGroup* ButtonGroupOf(const Window* radio) const;
    Window* DefaultButton() const;
    void FocusFirstTabStop();

    // The entries of the window's menu, in order; a separator has command 0.
    struct MenuCommand {
        QString text;
        UINT command = 0;
    };
    std::vector<MenuCommand> SystemMenuCommands() const;
    // Shows the window's menu; the command chosen is sent once the menu has closed,
    // with the pointer's place as its LPARAM when it was chosen with the pointer, 0
    // when with the keyboard, as the window system sends it.
    void ShowSystemMenu(const QPoint& globalPosition);
    CMenu* SystemMenu() { return m_systemMenu.get(); }

    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    PaintContext* paint = nullptr;  // while WM_PAINT is being handled
    QDialog* Dialog() const;
    // Pixels per dialog unit, over the template's own two: the desktop's text size
    // over the template's, at least 1.
    double LayoutScale() const { return m_scale; }
    // Dialog units in pixels at the layout's scale.
    int Px(int units) const;
    // Whether the window may be minimised: the program's own top-level window, or a
    // dialog with a minimize box.
    bool CanMinimize() const { return m_canMinimize; }
    // What the window shows, as Ctrl+C copies it: each field by its name and value, each
    // named picture by its name, a line each, as they stand from top to bottom and left
    // to right.
    QString ShownText() const;

private:
    void CreateControl(const ControlTemplate& control);
    // One control of each class, its widget a child of the dialog's.
    std::unique_ptr<Window> CreateButton(const ControlTemplate& control, const QString& text);
    std::unique_ptr<Window> CreateEdit(const ControlTemplate& control, const QString& text);
    std::unique_ptr<Window> CreatePicture(const ControlTemplate& control);
    std::unique_ptr<Window> CreateLabel(const ControlTemplate& control, const QString& text);
    // The template's position, size, focus, enabled and visible state.
    void PlaceControl(const ControlTemplate& control, Window& window);
    void WidenLongTexts(std::span<const ControlTemplate> controls);
    void GatherRadioGroups(std::span<const ControlTemplate> controls);
    void UpdateWindowIcon();
    void NameEditsByTheirLabels(std::span<const ControlTemplate> controls);

    const char* m_context = "";  // of the template's texts in the catalogue
    double m_scale = 1;
    std::unique_ptr<DialogWidget> m_widget;
    std::vector<std::unique_ptr<Window>> m_controls;
    struct Group {
        int firstId;
        std::vector<Window*> radios;
        QButtonGroup* buttons;
    };
    std::vector<Group> m_groups;
    std::unique_ptr<CMenu> m_systemMenu;
    bool m_canMinimize = false;
};

// The dialog's Qt widget: turns Qt's events into the window's messages.
class DialogWidget final : public QDialog {
public:
    DialogWidget(DialogWindow& window, QWidget* owner);

    DialogWindow& Owner() const { return m_window; }
    // Runs a dialog that nothing else waits on: no modality, so the window manager
    // sees an ordinary top-level window. Returns the dialog's result.
    int RunUnowned();
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    DialogWindow& m_window;
    QEventLoop* m_loop = nullptr;
};

// A picture control: shows its picture pixel for pixel at its own size times `scale`
// (the dialog's layout scale), and on screens that scale, the picture drawn anew for
// the device pixels, pixel for pixel.
class PictureWidget final : public QWidget {
public:
    PictureWidget(PictureWindow& window, double scale, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureWindow& m_window;
    double m_scale;
};

// Holds the radio buttons of one group, so that assistive technology reads them as
// one group. It draws nothing and takes no clicks outside its buttons.
class RadioGroupWidget final : public QWidget {
public:
    using QWidget::QWidget;
};

// A radio button of a dialog. It has a meta-object of its own only so that the
// layer's accessibility factory, not Qt's, reads it.
class RadioButtonWidget final : public QRadioButton {
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;
};

// An edit field of a dialog; a meta-object of its own, as for the radio buttons, so
// that a read-only field is not read as one the user can change.
class EditWidget final : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;
    // Where the text cursor is drawn, in the field's coordinates.
    QRect CursorRect() const { return cursorRect(); }
};

// Makes the dialogs' widgets read by assistive technology as the templates mean them.
void InstallAccessibility();

// What a picture or an icon shows, or null.
const QImage* ImageOf(HBITMAP picture);
// What a picture shows on a screen of `ratio` device pixels per picture pixel: the
// picture itself at 1, else the resource module's drawing of it at that ratio, or
// else the picture scaled; of PictureSizeAt(its size, ratio). Null without a picture.
const QImage* ImageAt(HBITMAP picture, double ratio);
QSize PictureSizeAt(QSize size, double ratio);
const QIcon* IconOf(HICON icon);

// Fusion, with indicators that keep a contrast of at least 3:1 against their
// background under any palette, and that grow with a dialog's layout scale, which
// its window carries in this property.
QStyle* CreateDialogStyle();
inline constexpr char kLayoutScaleProperty[] = "selvaneLayoutScale";
// The contrast of two colours as WCAG defines it, from 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);
// `colour`, or the least mix of it toward black or white that has a contrast of at
// least `ratio` against each of `backgrounds`.
QColor Legible(const QColor& colour, std::initializer_list<QColor> backgrounds, double ratio = 3.0);

// Asks the window manager to move `window` with the keyboard (the arrow keys, Enter to
// end), as it does for its own menu's Move; false where it cannot be asked (not X11).
bool StartKeyboardMove(QWindow& window);

// The dialog window of a CWnd, or null.
DialogWindow* DialogOf(const CWnd* wnd);

// The Qt widget of a window, for tests and the layer's own use.
QWidget* WidgetOf(const CWnd* wnd);

}  // namespace selvane::platform
