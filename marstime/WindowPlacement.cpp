#include "WindowPlacement.h"

#include <algorithm>

namespace selvane::marstime {

QRect FitWithin(const QRect& frame, const QRect& available)
{
    QRect fitted(frame.topLeft(), frame.size().boundedTo(available.size()));
    fitted.moveLeft(std::clamp(fitted.left(), available.left(), available.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), available.top(), available.bottom() - fitted.height() + 1));
    return fitted;
}

QRect FirstPlace(const QSize& size, const QMargins& margins, const QRect& ownerFrame, const QRect& available)
{
    QRect frame(QPoint(), size.grownBy(margins));
    frame.moveCenter(ownerFrame.center());
    return FitWithin(frame, available).marginsRemoved(margins);
}

QRect KeptOnScreen(
    const QRect& geometry, const QMargins& margins, const QList<QRect>& screens, const QRect& fallback)
{
    const QRect frame = geometry.marginsAdded(margins);
    QRect best = fallback;
    qint64 bestArea = 0;
    for (const QRect& screen : screens) {
        if (screen.contains(frame))
            return geometry;
        const QRect common = screen.intersected(frame);
        const qint64 area = qint64{common.width()} * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return FitWithin(frame, best).marginsRemoved(margins);
}

}  // namespace selvane::marstime
