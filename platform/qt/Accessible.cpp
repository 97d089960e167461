#include "Window.h"

#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QMenu>

namespace platform {

namespace {

// A picture without a name is decoration, and assistive technology does not see it.
// A named one speaks for the silent pictures beside it, as the first digit of the
// clock speaks for the whole clock.
bool IsSilentPicture(const QWidget* widget)
{
    return dynamic_cast<const PictureWidget*>(widget) && widget->accessibleName().isEmpty();
}

bool SameRow(const QRect& a, const QRect& b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }

// The children that assistive technology reads: those Qt's own interface lists,
// without the silent pictures.
QWidgetList ReadableChildren(const QWidget* parent)
{
    QWidgetList children;
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || qobject_cast<QMenu*>(child) || qobject_cast<QFocusFrame*>(child))
            continue;
        if (!IsSilentPicture(child))
            children.push_back(child);
    }
    return children;
}

class DialogAccessible final : public QAccessibleWidget {
public:
    explicit DialogAccessible(QWidget* dialog)
        : QAccessibleWidget(dialog, QAccessible::Dialog)
    {
    }

    int childCount() const override { return static_cast<int>(ReadableChildren(widget()).size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList children = ReadableChildren(widget());
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        return static_cast<int>(ReadableChildren(widget()).indexOf(qobject_cast<QWidget*>(child->object())));
    }
};

// A named picture reads as a static text: its name is what it shows, and its
// place covers the silent pictures on its row.
class PictureAccessible final : public QAccessibleWidget {
public:
    explicit PictureAccessible(QWidget* picture)
        : QAccessibleWidget(picture, QAccessible::StaticText)
    {
    }

    QAccessible::Role role() const override
    {
        return IsSilentPicture(widget()) ? QAccessible::Graphic : QAccessible::StaticText;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        if (IsSilentPicture(widget()))
            state.invisible = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return widget()->accessibleName();
        return QAccessibleWidget::text(kind);
    }

    QRect rect() const override
    {
        const QWidget* self = widget();
        const QWidget* parent = self->parentWidget();
        if (!parent || IsSilentPicture(self))
            return QAccessibleWidget::rect();
        QRect area = self->geometry();
        for (QObject* object : parent->children()) {
            auto* sibling = qobject_cast<QWidget*>(object);
            if (sibling && sibling->isVisibleTo(parent) && IsSilentPicture(sibling)
                && SameRow(sibling->geometry(), self->geometry()))
                area |= sibling->geometry();
        }
        return QRect(parent->mapToGlobal(area.topLeft()), area.size());
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    // The layer's widgets have no meta-objects of their own, so they come by the
    // names of their Qt bases.
    if (className == QLatin1String("QDialog")) {
        if (auto* dialog = dynamic_cast<DialogWidget*>(object))
            return new DialogAccessible(dialog);
    } else if (className == QLatin1String("QWidget")) {
        if (auto* picture = dynamic_cast<PictureWidget*>(object))
            return new PictureAccessible(picture);
        if (auto* group = dynamic_cast<RadioGroupWidget*>(object))
            return new QAccessibleWidget(group, QAccessible::Grouping);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibility() { QAccessible::installFactory(&Factory); }

}  // namespace platform
