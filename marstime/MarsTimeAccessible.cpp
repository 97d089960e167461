#include "MarsTimeAccessible.h"

#include "DayNightMap.h"
#include "LanderTable.h"
#include "MarsTimeWindow.h"
#include "OrbitView.h"
#include "ReadoutLabel.h"
#include "SunPathView.h"

#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <vector>

namespace selvane::marstime {

namespace {

// The Mars Time window is a frame of its own, as the main window is a dialog.
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }
};

// The map, the orbits and the Sun's path are pictures, read by their names and their
// descriptions of what they show.
class MapAccessible final : public QAccessibleWidget {
public:
    explicit MapAccessible(QWidget* map)
        : QAccessibleWidget(map, QAccessible::Graphic)
    {
    }
};

// A readout's name is what it shows at the moment it is asked for; the readout itself
// says when it changes (ReadoutLabel::Show).
class ReadoutAccessible : public QAccessibleWidget {
public:
    explicit ReadoutAccessible(ReadoutLabel* readout, QAccessible::Role role = QAccessible::StaticText)
        : QAccessibleWidget(readout, role)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return Readout()->Spoken();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

protected:
    ReadoutLabel* Readout() const { return static_cast<ReadoutLabel*>(widget()); }
};

// The children that assistive technology reads, as Qt's own interface lists them,
// without the captions that the readouts' names repeat.
QWidgetList ReadChildren(const QWidget* parent)
{
    QWidgetList children;
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || qobject_cast<QMenu*>(child) || qobject_cast<QFocusFrame*>(child)
            || child->property(kCaptionProperty).toBool())
            continue;
        children.push_back(child);
    }
    return children;
}

// A group of readouts, "Earth", "Mars", "Selvane", named by its title.
class ReadoutGroupAccessible final : public QAccessibleWidget {
public:
    explicit ReadoutGroupAccessible(QGroupBox* box)
        : QAccessibleWidget(box, QAccessible::Grouping)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<QGroupBox*>(widget())->title();
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return static_cast<int>(ReadChildren(widget()).size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList children = ReadChildren(widget());
        return index >= 0 && index < children.size()
            ? QAccessible::queryAccessibleInterface(children.at(index))
            : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        return static_cast<int>(ReadChildren(widget()).indexOf(qobject_cast<QWidget*>(child->object())));
    }
};

// Deletes the interfaces an owner made for parts that are not objects of their own.
void DeleteInterfaces(std::vector<QAccessible::Id>& ids)
{
    for (const QAccessible::Id id : ids) {
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
    }
    ids.clear();
}

QAccessibleInterface* TableOf(const LanderRow* row)
{
    return row->parentWidget() ? QAccessible::queryAccessibleInterface(row->parentWidget()) : nullptr;
}

// A cell of the landers' table: one of the header's column names, or a lander's value.
class CellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(LanderRow* row, int column)
        : m_row(row)
        , m_column(column)
    {
    }

    bool isValid() const override { return !m_row.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_row ? m_row->window()->windowHandle() : nullptr; }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface && m_row && !m_row->IsHeader())
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    QAccessibleInterface* parent() const override
    {
        return m_row ? QAccessible::queryAccessibleInterface(m_row.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name || !m_row || m_column >= m_row->Cells().size())
            return {};
        return m_row->Cells().at(m_column);
    }
    void setText(QAccessible::Text, const QString&) override { }

    QRect rect() const override
    {
        if (!m_row)
            return {};
        const QRect cell = m_row->CellRect(m_column);
        return {m_row->mapToGlobal(cell.topLeft()), cell.size()};
    }

    QAccessible::Role role() const override
    {
        return m_row && m_row->IsHeader() ? QAccessible::ColumnHeader : QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        if (!m_row || !m_row->isVisible())
            state.invisible = true;
        return state;
    }

    // As a cell of the table.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        const auto* table = m_row ? qobject_cast<const LanderTable*>(m_row->parentWidget()) : nullptr;
        QAccessibleInterface* header
            = table ? QAccessible::queryAccessibleInterface(table->Header()) : nullptr;
        QAccessibleInterface* cell = header ? header->child(m_column) : nullptr;
        return cell ? QList<QAccessibleInterface*>{cell} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override
    {
        const auto* table = m_row ? qobject_cast<const LanderTable*>(m_row->parentWidget()) : nullptr;
        if (!table)
            return -1;
        const std::vector<LanderRow*>& rows = table->Rows();
        const auto found = std::find(rows.begin(), rows.end(), m_row.data());
        return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
    }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return m_row ? TableOf(m_row.data()) : nullptr; }

private:
    QPointer<LanderRow> m_row;
    const int m_column;
};

// A line of the landers' table: a row, named by the whole line, of cells.
class RowAccessible final : public ReadoutAccessible {
public:
    explicit RowAccessible(LanderRow* row)
        : ReadoutAccessible(row, QAccessible::Row)
    {
    }
    ~RowAccessible() override { DeleteInterfaces(m_cells); }
    RowAccessible(const RowAccessible&) = delete;
    RowAccessible& operator=(const RowAccessible&) = delete;

    // The row whose lander the Sun's path shows, while it is shown, is the selected one.
    QAccessible::State state() const override
    {
        QAccessible::State state = ReadoutAccessible::state();
        const auto* row = static_cast<const LanderRow*>(widget());
        if (!row->IsHeader()) {
            state.selectable = true;
            state.selected = row->Table().MarksPicked() && row->Table().IsPicked(row);
        }
        return state;
    }

    int childCount() const override { return LanderTable::ColumnCount(); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        m_cells.resize(static_cast<std::size_t>(childCount()), 0);
        QAccessible::Id& id = m_cells[static_cast<std::size_t>(index)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(
                new CellAccessible(static_cast<LanderRow*>(widget()), index));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
        const auto found = std::find(m_cells.begin(), m_cells.end(), id);
        return found == m_cells.end() ? -1 : static_cast<int>(found - m_cells.begin());
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int column = 0; column < childCount(); ++column) {
            QAccessibleInterface* cell = child(column);
            if (cell && cell->rect().contains(x, y))
                return cell;
        }
        return nullptr;
    }

private:
    mutable std::vector<QAccessible::Id> m_cells;
};

// The landers' table: the header's row, a row for each lander, and the note under
// them, which is the table's summary.
class TableAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TableAccessible(LanderTable* table)
        : QAccessibleWidget(table, QAccessible::Table)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        // Named as the group it stands in.
        if (kind == QAccessible::Name) {
            if (const auto* box = qobject_cast<const QGroupBox*>(widget()->parentWidget()))
                return box->title();
        }
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return static_cast<int>(Parts().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList parts = Parts();
        return index >= 0 && index < parts.size() ? QAccessible::queryAccessibleInterface(parts.at(index))
                                                  : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        return static_cast<int>(Parts().indexOf(qobject_cast<QWidget*>(child->object())));
    }

    // As a table.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override
    {
        return QAccessible::queryAccessibleInterface(Table()->Note());
    }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount())
            return nullptr;
        QAccessibleInterface* line
            = QAccessible::queryAccessibleInterface(Table()->Rows()[static_cast<std::size_t>(row)]);
        return line ? line->child(column) : nullptr;
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override
    {
        const QStringList& names = Table()->Header()->Cells();
        return column >= 0 && column < names.size() ? names.at(column) : QString();
    }
    QString rowDescription(int row) const override
    {
        if (row < 0 || row >= rowCount())
            return {};
        const QStringList& cells = Table()->Rows()[static_cast<std::size_t>(row)]->Cells();
        return cells.isEmpty() ? QString() : cells.front();
    }
    int columnCount() const override { return LanderTable::ColumnCount(); }
    int rowCount() const override { return static_cast<int>(Table()->Rows().size()); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override { }

private:
    LanderTable* Table() const { return static_cast<LanderTable*>(widget()); }

    // In the order they are read: the header, the landers, the note.
    QWidgetList Parts() const
    {
        QWidgetList parts{Table()->Header()};
        for (LanderRow* row : Table()->Rows())
            parts.push_back(row);
        parts.push_back(Table()->Note());
        return parts;
    }
};

// A lander of the list to tick: a check box, so that a reader says "not checked" of
// those that are not (Qt's reading of a list's item tells only of a tick that is there).
class ChoiceItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ChoiceItemAccessible(QListWidget* list, int row)
        : m_list(list)
        , m_row(row)
    {
    }

    bool isValid() const override { return m_list && Item(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QAccessibleInterface* parent() const override
    {
        return m_list ? QAccessible::queryAccessibleInterface(m_list.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override
    {
        const QListWidgetItem* item = Item();
        return kind == QAccessible::Name && item ? item->text() : QString();
    }
    void setText(QAccessible::Text, const QString&) override { }

    QRect rect() const override
    {
        const QListWidgetItem* item = Item();
        if (!item)
            return {};
        const QRect area = m_list->visualItemRect(item);
        return {m_list->viewport()->mapToGlobal(area.topLeft()), area.size()};
    }

    QAccessible::Role role() const override { return QAccessible::CheckBox; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const QListWidgetItem* item = Item();
        if (!item)
            return state;
        state.checkable = true;
        state.checked = item->checkState() == Qt::Checked;
        state.focusable = true;
        state.selectable = true;
        state.selected = item->isSelected();
        state.focused = m_list->hasFocus() && m_list->currentItem() == item;
        if (!m_list->isVisible() || !m_list->viewport()->rect().intersects(m_list->visualItemRect(item)))
            state.invisible = true;
        return state;
    }

    // Its one action ticks it, or takes the tick away, as Space does.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override
    {
        if (QListWidgetItem* item = Item(); item && name == toggleAction())
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        return name == toggleAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
    }

private:
    QListWidgetItem* Item() const { return m_list ? m_list->item(m_row) : nullptr; }

    QPointer<QListWidget> m_list;
    const int m_row;
};

// The list of landers: its items, in order, and nothing of the scroll bars around them.
// Qt's list view sends its focus and selection events with an item's row, which is
// the item's index here.
class ChoiceAccessible final : public QAccessibleWidget {
public:
    explicit ChoiceAccessible(QListWidget* list)
        : QAccessibleWidget(list, QAccessible::List)
    {
    }
    ~ChoiceAccessible() override { DeleteInterfaces(m_items); }
    ChoiceAccessible(const ChoiceAccessible&) = delete;
    ChoiceAccessible& operator=(const ChoiceAccessible&) = delete;

    int childCount() const override { return List()->count(); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (m_items.size() < static_cast<std::size_t>(childCount()))
            m_items.resize(static_cast<std::size_t>(childCount()), 0);
        QAccessible::Id& id = m_items[static_cast<std::size_t>(index)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new ChoiceItemAccessible(List(), index));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
        const auto found = std::find(m_items.begin(), m_items.end(), id);
        return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint local = List()->viewport()->mapFromGlobal(QPoint(x, y));
        const QListWidgetItem* item = List()->itemAt(local);
        return item ? child(List()->row(item)) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        return List()->hasFocus() && List()->currentRow() >= 0 ? child(List()->currentRow()) : nullptr;
    }

private:
    QListWidget* List() const { return static_cast<QListWidget*>(widget()); }

    mutable std::vector<QAccessible::Id> m_items;
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String(MarsTimeWindow::staticMetaObject.className()))
        return new WindowAccessible(widget);
    if (className == QLatin1String(DayNightMap::staticMetaObject.className())
        || className == QLatin1String(OrbitView::staticMetaObject.className())
        || className == QLatin1String(SunPathView::staticMetaObject.className()))
        return new MapAccessible(widget);
    if (className == QLatin1String(LanderRow::staticMetaObject.className()))
        return new RowAccessible(static_cast<LanderRow*>(widget));
    if (className == QLatin1String(ReadoutLabel::staticMetaObject.className()))
        return new ReadoutAccessible(static_cast<ReadoutLabel*>(widget));
    if (className == QLatin1String(LanderTable::staticMetaObject.className()))
        return new TableAccessible(static_cast<LanderTable*>(widget));
    if (className == QLatin1String("QGroupBox") && widget->property(kReadoutGroupProperty).toBool())
        return new ReadoutGroupAccessible(static_cast<QGroupBox*>(widget));
    if (className == QLatin1String("QListWidget") && widget->property(kLanderChoiceProperty).toBool())
        return new ChoiceAccessible(static_cast<QListWidget*>(widget));
    return nullptr;
}

}  // namespace

void MarkForReading(QWidget& widget, const char* property)
{
    widget.setProperty(property, true);
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void InstallMarsTimeAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

}  // namespace selvane::marstime
