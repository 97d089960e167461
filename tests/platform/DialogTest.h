#pragma once

#include "FixtureDlg.h"
#include "platform/TimerService.h"
#include "platform/qt/Window.h"
#include "tests/support/Modal.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// A fixture dialog on virtual time, run modally by Run().
class DialogTest : public ::testing::Test {
public:
    QWidget* Widget(int id) const { return selvane::platform::WidgetOf(dlg.GetDlgItem(id)); }
    QAbstractButton* Button(int id) const { return qobject_cast<QAbstractButton*>(Widget(id)); }
    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(Widget(id)); }
    QWidget* Window() const { return selvane::platform::WidgetOf(&dlg); }

    // Runs the dialog with `script` inside its modal loop; a script that leaves the
    // dialog open has it cancelled after. An ended dialog is hidden at once but keeps
    // its window until its loop returns.
    INT_PTR Run(const std::function<void()>& script) { return RunDialog(dlg, script); }

    static INT_PTR RunDialog(CDialog& dialog, const std::function<void()>& script)
    {
        return selvane::testsupport::RunModal(dialog, [&] {
            script();
            if (QWidget* window = selvane::platform::WidgetOf(&dialog); window && window->isVisible())
                dialog.EndDialog(IDCANCEL);
        });
    }

    selvane::fixture::ScopedResourceModule resources;
    VirtualTimerService timers;
    ScopedTimerService useTimers{timers};
    CFixtureDlg dlg;
};
