#pragma once

#include "Types.h"

#include <span>
#include <type_traits>

// Message tables: a static table per class that binds window messages and button
// clicks to member functions, chained to the table of the base class. A message no
// table names gets the default handling.
//
// Each entry carries a small function that converts the message's parameters to the
// handler's own; the handler's signature is checked when the table is compiled.
//
//     const MessageMap* CMyDlg::GetThisMessageMap()
//     {
//         static constexpr MessageEntry entries[] = {
//             On::Timer<&CMyDlg::OnTimer>(),
//             On::Command<&CMyDlg::OnApply>(IDC_APPLY),
//         };
//         static constexpr MessageMap map{&CDialog::GetThisMessageMap, entries};
//         return &map;
//     }

class CCmdTarget;

struct MessageEntry {
    UINT message = 0;
    UINT id = 0;    // WM_COMMAND only: the control or command id
    UINT code = 0;  // WM_COMMAND only: the notification code
    LRESULT (*handler)(CCmdTarget& target, WPARAM wParam, LPARAM lParam) = nullptr;
};

struct MessageMap {
    const MessageMap* (*base)() = nullptr;
    std::span<const MessageEntry> entries;
};

// Something that has a message table: windows and the application.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    virtual const MessageMap* GetMessageMap() const { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap();

    // Runs the handler the table chain names for the message; false when none does.
    bool DispatchToMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
};

namespace On {
namespace detail {

template <typename T> struct MemberOf;
template <typename C, typename R, typename... Args> struct MemberOf<R (C::*)(Args...)> {
    using Class = C;
};

template <auto Handler> using ClassOf = typename MemberOf<decltype(Handler)>::Class;

template <auto Handler> ClassOf<Handler>& Self(CCmdTarget& target)
{
    return static_cast<ClassOf<Handler>&>(target);
}

}  // namespace detail

// void OnSysCommand(UINT nID, LPARAM lParam)
template <auto Handler> constexpr MessageEntry SysCommand()
{
    return {WM_SYSCOMMAND, 0, 0, [](CCmdTarget& t, WPARAM w, LPARAM l) -> LRESULT {
                (detail::Self<Handler>(t).*Handler)(static_cast<UINT>(w), l);
                return 0;
            }};
}

// void OnPaint()
template <auto Handler> constexpr MessageEntry Paint()
{
    return {WM_PAINT, 0, 0, [](CCmdTarget& t, WPARAM, LPARAM) -> LRESULT {
                (detail::Self<Handler>(t).*Handler)();
                return 0;
            }};
}

// HCURSOR OnQueryDragIcon()
template <auto Handler> constexpr MessageEntry QueryDragIcon()
{
    return {WM_QUERYDRAGICON, 0, 0, [](CCmdTarget& t, WPARAM, LPARAM) -> LRESULT {
                return reinterpret_cast<LRESULT>((detail::Self<Handler>(t).*Handler)());
            }};
}

// void OnTimer(UINT_PTR nIDEvent)
template <auto Handler> constexpr MessageEntry Timer()
{
    return {WM_TIMER, 0, 0, [](CCmdTarget& t, WPARAM w, LPARAM) -> LRESULT {
                (detail::Self<Handler>(t).*Handler)(static_cast<UINT_PTR>(w));
                return 0;
            }};
}

// void OnCommand(): a command, or a button's notification (BN_CLICKED by default).
template <auto Handler> constexpr MessageEntry Command(UINT id, UINT code = BN_CLICKED)
{
    return {WM_COMMAND, id, code, [](CCmdTarget& t, WPARAM, LPARAM) -> LRESULT {
                (detail::Self<Handler>(t).*Handler)();
                return 0;
            }};
}

}  // namespace On
