#pragma once

#include "MarsTimeReadout.h"
#include "ReadoutLabel.h"

#include <QStringList>
#include <QWidget>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace selvane::marstime {

class LanderTable;

// One line of the landers' table: its cells drawn in the table's columns, and read by
// assistive technology as a row of that table, named as one text ("Curiosity, sol
// 5089, 14:02:11, LTST ...").
class LanderRow final : public ReadoutLabel {
    Q_OBJECT

public:
    LanderRow(const LanderTable& table, bool header, QWidget* parent);

    // `news` for a change a person wants to hear of: another lander, a new sol, the
    // Sun's rising or setting.
    void SetCells(const QStringList& cells, const QString& spoken, bool news = false);
    const QStringList& Cells() const { return m_cells; }
    bool IsHeader() const { return m_header; }
    const LanderTable& Table() const { return m_table; }
    // Where cell `column` is drawn, in the row's own coordinates.
    QRect CellRect(int column) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The row took the keyboard focus (from Tab or a click).
    void Focused();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    const LanderTable& m_table;
    const bool m_header;
    QStringList m_cells;
    // Each cell shaped once, when it changes.
    std::vector<ShapedLine> m_shaped;
};

// The chosen landers, one line each under a line of column names: name, sol, mission
// time, LTST, the Sun's elevation, sunrise and sunset in the local Earth time.
class LanderTable final : public QWidget {
    Q_OBJECT

public:
    explicit LanderTable(QWidget* parent = nullptr);

    void Show(const std::vector<LanderReadout>& landers, const QString& zone);
    // Room in the columns for these landers' texts, before any is shown.
    void Reserve(const std::vector<LanderReadout>& landers);

    // The left edge of each column and the table's width, from the texts shown so far:
    // a column widens for a longer text and never narrows, so nothing jumps each second.
    const std::vector<int>& ColumnStarts() const { return m_starts; }
    int TableWidth() const { return m_width; }

    const std::vector<LanderRow*>& Rows() const { return m_rows; }
    // The lander chosen in the table, whose row last had the focus; the first row's
    // until one has, or once that lander has left the table. Nothing without rows.
    const standardtime::Site* Picked() const { return m_picked; }
    bool IsPicked(const LanderRow* row) const;
    // Whether the picked row is marked, while something shows what it picked.
    void MarkPicked(bool mark);
    bool MarksPicked() const { return m_markPicked; }
    LanderRow* Header() const { return m_header; }
    // The note under the rows: what the columns mean, what "≈" means.
    QLabel* Note() const { return m_note; }
    static int ColumnCount();

signals:
    void PickedChanged(const standardtime::Site* site);

protected:
    void changeEvent(QEvent* event) override;

private:
    template <typename Change> void ChangePicked(Change change);
    static QStringList CellsOf(const LanderReadout& lander);
    void Pick(const standardtime::Site* site);
    // Widens the columns for `cells`, but those equal to the ones in `measured`.
    void Widen(const QStringList& cells, bool bold, const QStringList* measured = nullptr);
    void Relayout();

    QVBoxLayout* m_layout;
    LanderRow* m_header;
    QLabel* m_note;
    std::vector<LanderRow*> m_rows;
    // What each row last told of, to tell what is news.
    struct Heard {
        const standardtime::Site* site = nullptr;
        QString sol;
        bool sunUp = false;
    };
    std::vector<Heard> m_heard;
    const standardtime::Site* m_picked = nullptr;
    bool m_markPicked = false;
    std::vector<int> m_widths;
    std::vector<int> m_starts;
    int m_width = 0;
};

}  // namespace selvane::marstime
