#pragma once

#include "CString.h"
#include "MessageMap.h"
#include "Types.h"

#include <memory>
#include <vector>

namespace selvane::platform {
class Window;  // the window-system side of a CWnd, hidden behind the layer
}
using HWND = selvane::platform::Window*;

class CMenu;

// A window, or a wrapper attached to one. Messages reach WindowProc, which runs
// the handler that the message tables name or else the window's default handling.
class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap();

    HWND GetSafeHwnd() const { return m_hWnd; }
    BOOL Attach(HWND window);
    HWND Detach();

    // Sends a message and returns once it has been handled.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default handling of the message being handled.
    LRESULT Default();
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Timers: WM_TIMER with `id` about every `elapse` ms. The timer procedure must be null.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void (*timerProc)(HWND, UINT, UINT_PTR, DWORD));
    BOOL KillTimer(UINT_PTR id);

    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;

    void SetWindowText(LPCTSTR text);
    void GetWindowText(CString& text) const;
    CString GetWindowText() const;

    // The system menu, or null for a window that has none.
    CMenu* GetSystemMenu(BOOL revert);

    HICON SetIcon(HICON icon, BOOL bigIcon);
    HICON GetIcon(BOOL bigIcon) const;

    BOOL IsIconic() const;
    void GetClientRect(RECT* rect) const;

    // What assistive technologies read for this window.
    void SetAccessibleName(LPCTSTR name);
    void SetAccessibleDescription(LPCTSTR description);
    // The name of the radio group that starts at control `firstId` of this dialog.
    void SetRadioGroupAccessibleName(int firstId, LPCTSTR name);

    // Handlers whose default is the window's default handling.
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);

    HWND m_hWnd = nullptr;

private:
    struct Current {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    Current m_current{};
};

// A menu: the items that AppendMenu added, in order.
class CMenu {
public:
    struct Item {
        UINT flags = MF_STRING;
        UINT id = 0;
        CString text;
    };

    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
    int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
    const std::vector<Item>& Items() const { return m_items; }

private:
    std::vector<Item> m_items;
};

// Wrappers of the controls, attached by the data exchange.
class CStatic : public CWnd {
public:
    // Shows `picture` from now on and returns the one shown before. The control owns
    // the picture it shows; the returned one belongs to the caller, who deletes it.
    HBITMAP SetBitmap(HBITMAP picture);
    HBITMAP GetBitmap() const;
};

class CEdit : public CWnd { };

class CButton : public CWnd { };

// Pictures and icons from the program's resources.
HBITMAP LoadBitmap(UINT id);
BOOL DeleteObject(HBITMAP picture);
HICON LoadIcon(UINT id);

// The resource number a picture was loaded from, or 0.
int GetBitmapResourceId(HBITMAP picture);
// How many pictures exist: loaded and not yet deleted.
int GetLivePictureCount();

int GetSystemMetrics(int index);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);

// Painting: valid only while the window handles WM_PAINT.
class CPaintDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() = default;
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

private:
    HDC m_hDC = nullptr;
    CWnd* m_pWnd;
};
