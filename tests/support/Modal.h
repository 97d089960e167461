#pragma once

#include "platform/Dialog.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <utility>

namespace selvane::testsupport {

// Runs `dialog` with DoModal; `script` runs inside its modal loop, once the window is
// shown, and should end the dialog. Posted work runs in whichever loop is innermost.
inline INT_PTR RunModal(CDialog& dialog, std::function<void()> script)
{
    QTimer::singleShot(0, qApp, std::move(script));
    return dialog.DoModal();
}

// Runs `work` in the innermost event loop as soon as it is idle again.
inline void Post(std::function<void()> work) { QTimer::singleShot(0, qApp, std::move(work)); }

}  // namespace selvane::testsupport
