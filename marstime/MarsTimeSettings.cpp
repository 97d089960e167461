#include "MarsTimeSettings.h"

#include "mars/Sites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

constexpr auto kLandersKey = "MarsTime/landers";
constexpr auto kGeometryKey = "MarsTime/geometry";

QString SiteName(const mars::Site& site)
{
    return QString::fromUtf8(site.name.data(), static_cast<qsizetype>(site.name.size()));
}

// The known landers among `names`, in the order of Sites(), each once.
QStringList KnownLanders(const QStringList& names)
{
    QStringList landers;
    for (const mars::Site& site : mars::Sites()) {
        const QString name = SiteName(site);
        if (names.contains(name))
            landers.append(name);
    }
    return landers;
}

}  // namespace

MarsTimeSettings DefaultMarsTimeSettings() { return {{QStringLiteral("Curiosity"), QStringLiteral("Perseverance")}, {}}; }

QString DefaultMarsTimeSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/selvane/selvane.conf");
}

MarsTimeSettings LoadMarsTimeSettings(const QString& path)
{
    MarsTimeSettings settings = DefaultMarsTimeSettings();
    // QSettings reads a file it cannot parse as far as it can; a file that is not an
    // ordinary readable one, or one it calls damaged, gives nothing at all.
    const QFileInfo file(path);
    if (!file.exists() || !file.isFile() || !file.isReadable())
        return settings;
    const QSettings stored(path, QSettings::IniFormat);
    if (stored.status() != QSettings::NoError)
        return settings;

    // The landers are one line of names separated by commas, easy to edit by hand; an
    // empty line means that none is chosen.
    const QVariant landers = stored.value(QLatin1String(kLandersKey));
    if (landers.isValid() && (landers.typeId() == QMetaType::QString || landers.typeId() == QMetaType::QStringList)) {
        QStringList names = landers.typeId() == QMetaType::QString ? landers.toString().split(QLatin1Char(','))
                                                                    : landers.toStringList();
        for (QString& name : names)
            name = name.trimmed();
        settings.landers = KnownLanders(names);
    }
    const QVariant geometry = stored.value(QLatin1String(kGeometryKey));
    if (geometry.typeId() == QMetaType::QByteArray)
        settings.geometry = geometry.toByteArray();
    return settings;
}

bool SaveMarsTimeSettings(const QString& path, const MarsTimeSettings& settings)
{
    const QFileInfo file(path);
    if (!QDir().mkpath(file.absolutePath()))
        return false;
    {
        // A file QSettings cannot read, it would not write either: start afresh.
        const QSettings existing(path, QSettings::IniFormat);
        if (existing.status() == QSettings::FormatError && !QFile::remove(path))
            return false;
    }
    QSettings stored(path, QSettings::IniFormat);
    stored.setValue(QLatin1String(kLandersKey), KnownLanders(settings.landers).join(QStringLiteral(", ")));
    stored.setValue(QLatin1String(kGeometryKey), settings.geometry);
    stored.sync();
    return stored.status() == QSettings::NoError;
}
