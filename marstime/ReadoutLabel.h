#pragma once

#include <QLabel>

namespace selvane::marstime {

// A value of the Mars Time window: a text that changes every second, so it is not
// selectable; it takes the keyboard focus, shows it, and Ctrl+C copies what a screen
// reader reads for it ("MTC 14:02:11"), its accessible name. Its width only grows, to
// the widest text it has shown, so that a new second moves nothing else in the window.
class ReadoutLabel : public QLabel {
    Q_OBJECT

public:
    explicit ReadoutLabel(QWidget* parent = nullptr);

    // Shows `value`, read as `spoken`; nothing happens when neither has changed.
    void Show(const QString& value, const QString& spoken);
    const QString& Value() const { return m_value; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The keyboard focus, drawn over what the label shows.
    void PaintFocus(QPainter& painter, const QRect& area);

private:
    QString m_value;
    int m_width = 0;
};

}  // namespace selvane::marstime
