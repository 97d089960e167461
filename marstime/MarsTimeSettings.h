#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace selvane::marstime {

// What the Mars Time window remembers between runs, in the user's XDG config folder.
struct MarsTimeSettings {
    QStringList landers;  // chosen landers, named as standardtime::Sites() names them, in that order
    QByteArray geometry;  // QWidget::saveGeometry; empty for the default size and place
};

// Curiosity and Perseverance, the default size and place.
MarsTimeSettings DefaultMarsTimeSettings();

// $XDG_CONFIG_HOME/selvane/selvane.conf (~/.config when the variable is not set).
QString DefaultMarsTimeSettingsPath();

// The settings in the file at `path`. A missing, unreadable or damaged file gives the
// defaults, and so does a value that is not of its kind; names of landers that are not
// known are dropped.
MarsTimeSettings LoadMarsTimeSettings(const QString& path);

// Writes `settings` to `path`, replacing a damaged file; false when it could not.
bool SaveMarsTimeSettings(const QString& path, const MarsTimeSettings& settings);

}  // namespace selvane::marstime
