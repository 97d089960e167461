#include "ReadoutLabel.h"

#include <QAccessible>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextLine>
#include <cmath>

namespace selvane::marstime {

namespace {

constexpr int kMargin = 2;

}  // namespace

ReadoutLabel::ReadoutLabel(QWidget* parent, Telling telling)
    : QLabel(parent)
    , m_telling(telling)
{
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // It paints all of itself, what lies under it included (PaintUnder).
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool ReadoutLabel::ShapedLine::Set(const QString& text, const QFont& font)
{
    if (m_shaped && text == m_text)
        return false;
    m_text = text;
    Reshape(font);
    return true;
}

void ReadoutLabel::ShapedLine::Reshape(const QFont& font)
{
    m_shaped = true;
    m_layout->clearLayout();
    m_layout->setText(m_text);
    m_layout->setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    m_layout->beginLayout();
    QTextLine line = m_layout->createLine();
    if (line.isValid())
        line.setPosition({0, 0});
    m_layout->endLayout();
    m_width = line.isValid() ? static_cast<int>(std::lround(line.horizontalAdvance())) : 0;
}

void ReadoutLabel::ShapedLine::Draw(QPainter& painter, QPointF baseline) const
{
    if (m_layout->lineCount() == 0)
        return;
    const QTextLine line = m_layout->lineAt(0);
    line.draw(&painter, baseline - QPointF(0, line.ascent()));
}

void ReadoutLabel::Show(const QString& value, const QString& spoken, bool news)
{
    // QLabel's own text would ask the window for a new layout at every change; the
    // value is drawn here instead, and the layout asked only when it needs more room.
    if (m_value.Set(value, font())) {
        if (m_value.Width() > m_width) {
            m_width = m_value.Width();
            updateGeometry();
        }
        update();
    }
    if (spoken == m_spoken)
        return;
    m_spoken = spoken;
    // Not QWidget's accessible name, whose every change is an event.
    if (news || hasFocus() || m_telling == Telling::AtEveryChange) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

QSize ReadoutLabel::sizeHint() const { return {m_width + 2 * kMargin, fontMetrics().height() + 2 * kMargin}; }

void ReadoutLabel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    PaintUnder(painter, event->rect());
    painter.setPen(palette().color(QPalette::WindowText));
    m_value.Draw(painter, QPointF(kMargin, kMargin + fontMetrics().ascent()));
    PaintFocus(painter, rect());
}

std::vector<QRect> ReadoutLabel::UnderKey() const
{
    std::vector<QRect> key{geometry()};
    for (const QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        key.push_back(widget->isWindow() ? widget->rect() : widget->geometry());
        if (widget->isWindow())
            break;
    }
    return key;
}

void ReadoutLabel::PaintUnder(QPainter& painter, const QRect& area)
{
    const double ratio = devicePixelRatioF();
    std::vector<QRect> key = UnderKey();
    if (m_under.isNull() || key != m_underKey || m_underPalette != palette().cacheKey()
        || m_under.devicePixelRatio() != ratio) {
        // The widgets under the readout, from the window down, each without its
        // children, as the window paints them.
        std::vector<QWidget*> under;
        for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
            under.push_back(widget);
            if (widget->isWindow())
                break;
        }
        QPixmap pixmap(size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter onto(&pixmap);
        for (auto widget = under.rbegin(); widget != under.rend(); ++widget) {
            const QRect here(mapTo(*widget, QPoint(0, 0)), size());
            (*widget)->render(&onto, QPoint(0, 0), QRegion(here),
                (*widget)->isWindow() ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
        }
        onto.end();
        m_under = std::move(pixmap);
        m_underKey = std::move(key);
        m_underPalette = palette().cacheKey();
    }
    painter.drawPixmap(area, m_under, QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
}

void ReadoutLabel::PaintFocus(QPainter& painter, const QRect& area)
{
    if (!hasFocus())
        return;
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = area;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void ReadoutLabel::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(m_spoken);
        return;
    }
    QLabel::keyPressEvent(event);
}

void ReadoutLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_value.Reshape(font());
        m_width = m_value.Width();
        updateGeometry();
    }
}

}  // namespace selvane::marstime
