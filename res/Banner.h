#pragma once

#include <QImage>
#include <QString>

// The title banner for a screen of `ratio` device pixels per picture pixel: the title
// set in `family` with the generator's artwork when fontconfig has that face, else the
// committed banner smoothly scaled. Never another face.
QImage DrawBannerFor(double ratio, const QString& family);
