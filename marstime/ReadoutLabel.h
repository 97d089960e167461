#pragma once

#include <QLabel>

// A value of the Mars Time window: a text that changes every second, so it is not
// selectable; it takes the keyboard focus, shows it, and Ctrl+C copies what a screen
// reader reads for it ("MTC 14:02:11"), its accessible name.
class ReadoutLabel : public QLabel {
    Q_OBJECT

public:
    explicit ReadoutLabel(QWidget* parent = nullptr);

    // Shows `value`, read as `spoken`; nothing happens when neither has changed.
    void Show(const QString& value, const QString& spoken);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
