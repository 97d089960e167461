#pragma once

#include <QLabel>
#include <QPixmap>
#include <QTextLayout>
#include <memory>
#include <vector>

namespace selvane::marstime {

// A value of the Mars Time window: a text that changes every second, so it is not
// selectable; it takes the keyboard focus, shows it, and Ctrl+C copies what a screen
// reader reads for it ("MTC 14:02:11"), its accessible name. Its width only grows, to
// the widest text it has shown, so that a new second moves nothing else in the window.
//
// Assistive technology asks for the name when it needs it (MarsTimeAccessible). Of a
// change it is told only where a person would want to hear it: a readout that ticks,
// only while it has the focus; the others, which change seldom (the Mars Year, the
// season), at every change.
//
// A new second repaints the readout alone: it keeps what lies under it (its group's
// frame), drawn once, and paints over it, so that the group and the window under it
// are not painted again each second; each text is shaped once, when it changes.
class ReadoutLabel : public QLabel {
    Q_OBJECT

public:
    enum class Telling { WhileFocused, AtEveryChange };

    explicit ReadoutLabel(QWidget* parent = nullptr, Telling telling = Telling::WhileFocused);

    // Shows `value`, read as `spoken`; nothing happens when neither has changed. A
    // change that is `news` is told as if the readout did not tick (a new sol).
    void Show(const QString& value, const QString& spoken, bool news = false);
    const QString& Value() const { return m_value.Text(); }
    // What a screen reader reads, and Ctrl+C copies.
    const QString& Spoken() const { return m_spoken; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // A line of text shaped when it changes, drawn from its glyphs as often as asked.
    class ShapedLine {
    public:
        // False when the text is the one shaped already.
        bool Set(const QString& text, const QFont& font);
        void Reshape(const QFont& font);
        const QString& Text() const { return m_text; }
        // In whole pixels, as QFontMetrics::horizontalAdvance gives it.
        int Width() const { return m_width; }
        // With its baseline at `baseline`.
        void Draw(QPainter& painter, QPointF baseline) const;

    private:
        QString m_text;
        std::unique_ptr<QTextLayout> m_layout = std::make_unique<QTextLayout>();
        int m_width = 0;
        bool m_shaped = false;
    };

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    // What lies under the readout, in the part of it to be painted.
    void PaintUnder(QPainter& painter, const QRect& area);
    // The keyboard focus, drawn over what the label shows.
    void PaintFocus(QPainter& painter, const QRect& area);

private:
    // Where the readout and each widget under it stand, and how they are drawn: what
    // lies under the readout is drawn again when any of it changes.
    std::vector<QRect> UnderKey() const;

    const Telling m_telling;
    ShapedLine m_value;
    QString m_spoken;
    int m_width = 0;
    QPixmap m_under;
    std::vector<QRect> m_underKey;
    qint64 m_underPalette = 0;
};

}  // namespace selvane::marstime
