#include "LanderTable.h"

#include <QAccessible>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace selvane::marstime {

namespace {

constexpr int kColumns = 7;
constexpr int kGap = 18;
constexpr int kPadding = 4;

QFont HeaderFont(const QFont& font)
{
    QFont bold = font;
    bold.setBold(true);
    return bold;
}

// The note under the table, its lines as wide as the table's. Its height follows from
// the table alone, not from the width the layout gives it, so that the window's layout
// has a fixed minimum and the map, not the table, gives way when room is short.
class NoteLabel final : public QLabel {
public:
    NoteLabel(const LanderTable& table, QWidget* parent)
        : QLabel(parent)
        , m_table(table)
    {
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override
    {
        const int width = m_table.TableWidth() + 2 * kPadding;
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    const LanderTable& m_table;
};

}  // namespace

LanderRow::LanderRow(const LanderTable& table, bool header, QWidget* parent)
    : ReadoutLabel(parent)
    , m_table(table)
    , m_header(header)
{
    if (header) {
        setFont(HeaderFont(font()));
        setFocusPolicy(Qt::NoFocus);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void LanderRow::SetCells(const QStringList& cells, const QString& spoken, bool news)
{
    Show(QString(), spoken, news);
    if (cells == m_cells)
        return;
    m_cells = cells;
    m_shaped.resize(static_cast<std::size_t>(cells.size()));
    // Only the cells that changed are painted again: in a second, the mission time,
    // the LTST and perhaps the Sun.
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (m_shaped[static_cast<std::size_t>(i)].Set(cells[i], font()))
            update(CellRect(static_cast<int>(i)).adjusted(-kPadding, 0, kPadding, 0));
    }
}

QSize LanderRow::sizeHint() const
{
    return {m_table.TableWidth() + 2 * kPadding, fontMetrics().height() + 2 * kPadding};
}

QRect LanderRow::CellRect(int column) const
{
    const std::vector<int>& starts = m_table.ColumnStarts();
    if (column < 0 || column >= static_cast<int>(starts.size()))
        return {};
    const auto index = static_cast<std::size_t>(column);
    const int right = index + 1 < starts.size() ? starts[index + 1] - kGap : m_table.TableWidth();
    return {kPadding + starts[index], 0, right - starts[index], height()};
}

void LanderRow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    PaintUnder(painter, event->rect());
    const QRect line(0, 0, std::min(width(), m_table.TableWidth() + 2 * kPadding), height());
    if (m_table.MarksPicked() && m_table.IsPicked(this)) {
        QColor picked = palette().color(QPalette::Highlight);
        picked.setAlpha(60);
        painter.fillRect(line, picked);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    const std::vector<int>& starts = m_table.ColumnStarts();
    const QFontMetrics metrics(font());
    for (std::size_t i = 0; i < m_shaped.size() && i < starts.size(); ++i)
        m_shaped[i].Draw(painter, QPointF(kPadding + starts[i], kPadding + metrics.ascent()));
    PaintFocus(painter, line);
}

void LanderRow::focusInEvent(QFocusEvent* event)
{
    ReadoutLabel::focusInEvent(event);
    emit Focused();
}

void LanderRow::changeEvent(QEvent* event)
{
    ReadoutLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        for (ShapedLine& cell : m_shaped)
            cell.Reshape(font());
    }
}

LanderTable::LanderTable(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_header(new LanderRow(*this, true, this))
    , m_note(new NoteLabel(*this, this))
    , m_widths(kColumns, 0)
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    const QStringList names
        = {tr("Lander"), tr("Sol"), tr("Mission time"), tr("LTST"), tr("Sun"), tr("Sunrise"), tr("Sunset")};
    Widen(names, true);
    // Room for the widest of each column's usual texts from the start.
    Widen({QStringLiteral("Perseverance"), QStringLiteral("\u224800000"), QStringLiteral("00:00:00"),
              QStringLiteral("00:00:00"), tr("%1\u00b0 down").arg(QStringLiteral("00.0")),
              QStringLiteral("30 Sep 00:00"), QStringLiteral("30 Sep 00:00")},
        false);
    m_header->SetCells(names, names.join(QStringLiteral(", ")));
    m_layout->addWidget(m_header);
    m_layout->addWidget(m_note);
    Relayout();
}

QStringList LanderTable::CellsOf(const LanderReadout& lander)
{
    return QStringList{
        lander.ended.isEmpty() ? lander.name : tr("%1 (ended %2)").arg(lander.name, lander.ended),
        lander.approximate ? QStringLiteral("\u2248") + lander.sol : lander.sol, lander.missionTime,
        lander.ltst, lander.sun, lander.sunrise, lander.sunset};
}

void LanderTable::Reserve(const std::vector<LanderReadout>& landers)
{
    for (const LanderReadout& lander : landers)
        Widen(CellsOf(lander), false);
    Relayout();
}

void LanderTable::Show(const std::vector<LanderReadout>& landers, const QString& zone)
{
    const std::size_t rowsBefore = m_rows.size();
    const QString noteBefore = m_note->text();
    bool widened = false;
    const auto cellsOf = &LanderTable::CellsOf;
    for (std::size_t i = 0; i < landers.size(); ++i) {
        const int before = m_width;
        // Only what changed since the row last showed it is measured again.
        Widen(cellsOf(landers[i]), false, i < m_rows.size() ? &m_rows[i]->Cells() : nullptr);
        widened = widened || m_width != before;
    }
    while (m_rows.size() > landers.size()) {
        delete m_rows.back();
        m_rows.pop_back();
    }
    while (m_rows.size() < landers.size()) {
        auto* row = new LanderRow(*this, false, this);
        m_layout->insertWidget(static_cast<int>(m_rows.size()) + 1, row);
        // At once, not from the event loop as a layout shows a new widget, so that the
        // window can grow by the room the row takes before it is drawn.
        row->show();
        // The rows follow one another in the tab order, after the header's place.
        if (!m_rows.empty())
            setTabOrder(m_rows.back(), row);
        const std::size_t index = m_rows.size();
        connect(row, &LanderRow::Focused, this, [this, index] {
            if (index < m_heard.size())
                Pick(m_heard[index].site);
        });
        m_rows.push_back(row);
    }
    bool approximate = false;
    m_heard.resize(landers.size());
    for (std::size_t i = 0; i < landers.size(); ++i) {
        const LanderReadout& lander = landers[i];
        Heard& heard = m_heard[i];
        const bool news = heard.site != lander.site || heard.sol != lander.sol || heard.sunUp != lander.sunUp;
        heard = {lander.site, lander.sol, lander.sunUp};
        m_rows[i]->SetCells(cellsOf(lander), lander.spoken, news);
        approximate = approximate || lander.approximate;
    }
    const auto stays = std::find_if(landers.begin(), landers.end(),
        [this](const LanderReadout& lander) { return lander.site == m_picked; });
    if (stays == landers.end())
        Pick(landers.empty() ? nullptr : landers.front().site);
    QString note = landers.empty()
        ? tr("No lander is chosen.")
        : tr("Sunrise and sunset of each lander's local sol, in local time (%1).").arg(zone);
    if (approximate)
        note += QLatin1Char(' ')
            + tr("\u2248 approximate: not read from the mission's own clock but worked out here (the "
                 "Vikings' Lander Local Time runs in Earth hours, to 24:39:35); near local midnight it can "
                 "be one sol off the mission's own count.");
    if (note != m_note->text())
        m_note->setText(note);
    if (widened)
        Relayout();
    // The room the table asks for is cached in each layout above it until it says it
    // changed; it says so to each at once, so that the window's size hint is current
    // before the event loop has run.
    if (widened || rowsBefore != m_rows.size() || noteBefore != m_note->text()) {
        for (QWidget* widget = this; widget && !widget->isWindow(); widget = widget->parentWidget())
            widget->updateGeometry();
    }
}

int LanderTable::ColumnCount() { return kColumns; }

bool LanderTable::IsPicked(const LanderRow* row) const
{
    const auto found = std::find(m_rows.begin(), m_rows.end(), row);
    const auto index = static_cast<std::size_t>(found - m_rows.begin());
    return m_picked && found != m_rows.end() && index < m_heard.size() && m_heard[index].site == m_picked;
}

void LanderTable::MarkPicked(bool mark)
{
    if (mark == m_markPicked)
        return;
    ChangePicked([&] { m_markPicked = mark; });
}

void LanderTable::Pick(const standardtime::Site* site)
{
    if (site == m_picked)
        return;
    ChangePicked([&] { m_picked = site; });
    emit PickedChanged(site);
}

// The marked row is the selected one to a screen reader too: each row whose mark the
// change turns on or off is drawn again and says so.
template <typename Change> void LanderTable::ChangePicked(Change change)
{
    std::vector<bool> before;
    for (const LanderRow* row : m_rows)
        before.push_back(m_markPicked && IsPicked(row));
    change();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if ((m_markPicked && IsPicked(m_rows[i])) == before[i])
            continue;
        m_rows[i]->update();
        if (QAccessible::isActive()) {
            QAccessible::State changed;
            changed.selected = true;
            QAccessibleStateChangeEvent event(m_rows[i], changed);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void LanderTable::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Widen never narrows a column, so the old font's widths must be cleared before the texts
        // are measured again.
        std::fill(m_widths.begin(), m_widths.end(), 0);
        Widen(m_header->Cells(), true);
        for (const LanderRow* row : m_rows)
            Widen(row->Cells(), false);
        Relayout();
    }
}

void LanderTable::Widen(const QStringList& cells, bool bold, const QStringList* measured)
{
    const QFontMetrics metrics(bold ? HeaderFont(font()) : font());
    for (int i = 0; i < cells.size() && i < kColumns; ++i) {
        if (measured && i < measured->size() && measured->at(i) == cells[i])
            continue;
        int& width = m_widths[static_cast<std::size_t>(i)];
        width = std::max(width, metrics.horizontalAdvance(cells[i]));
    }
    m_starts.clear();
    int x = 0;
    for (const int width : m_widths) {
        m_starts.push_back(x);
        x += width + kGap;
    }
    m_width = x - kGap;
}

void LanderTable::Relayout()
{
    m_note->setMaximumWidth(m_width + 2 * kPadding);
    m_note->updateGeometry();
    m_header->updateGeometry();
    for (LanderRow* row : m_rows) {
        row->updateGeometry();
        row->update();
    }
    m_header->update();
}

}  // namespace selvane::marstime
