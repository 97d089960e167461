/*
 * Tries to letter the title first; only when that fails does it register, read and scale the
 * embedded bitmap.
 */
#include "Banner.h"

#include "ResourceIds.h"
#include "Resources.h"
#include "res/Artwork.h"

#include <QImageReader>

QImage DrawBannerFor(double ratio, const QString& family)
{
    if (const auto lettering = selvane::artwork::LetterTitle(family))
        return selvane::artwork::DrawBannerAt(*lettering, ratio);
    SelvaneResources();  // registers the embedded pictures
    // With IDB_BANNER at 140 this opens :/selvane/bitmap/140, which has no suffix to tell the
    // format.
    const QImage committed
        = QImageReader(QStringLiteral(":/selvane/bitmap/%1").arg(IDB_BANNER), "bmp").read();
    return selvane::artwork::ScaleBannerAt(committed, ratio);
}
