#include "MarsTimeSettings.h"

#include "standardtime/Sites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace selvane::marstime {

namespace {

constexpr auto kLandersKey = "MarsTime/landers";
constexpr auto kGeometryKey = "MarsTime/geometry";

QString SiteName(const standardtime::Site& site)
{
    return QString::fromUtf8(site.name.data(), static_cast<qsizetype>(site.name.size()));
}

// The known landers among `names`, in the order of Sites(), each once.
QStringList KnownLanders(const QStringList& names)
{
    QStringList landers;
    for (const standardtime::Site& site : standardtime::Sites()) {
        const QString name = SiteName(site);
        if (names.contains(name))
            landers.append(name);
    }
    return landers;
}

}  // namespace

MarsTimeSettings DefaultMarsTimeSettings()
{
    return {{QStringLiteral("Curiosity"), QStringLiteral("Perseverance")}, {}};
}

QString DefaultMarsTimeSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/selvane/selvane.conf");
}

MarsTimeSettings LoadMarsTimeSettings(const QString& path)
{
    MarsTimeSettings settings = DefaultMarsTimeSettings();
    const QFileInfo file(path);
    if (!file.exists() || !file.isFile() || !file.isReadable())
        return settings;
    // QSettings reads the file on first use, and only then knows whether it could.
    const QSettings stored(path, QSettings::IniFormat);
    const QVariant landers = stored.value(QLatin1String(kLandersKey));
    const QVariant geometry = stored.value(QLatin1String(kGeometryKey));
    if (stored.status() != QSettings::NoError)
        return settings;

    // The landers are one line of names separated by commas, easy to edit by hand (and
    // so read back as a list); an empty line means that none is chosen, and a line that
    // names none of them is not a choice.
    if (landers.typeId() == QMetaType::QString || landers.typeId() == QMetaType::QStringList) {
        QStringList names = landers.typeId() == QMetaType::QString
            ? landers.toString().split(QLatin1Char(','))
            : landers.toStringList();
        for (QString& name : names)
            name = name.trimmed();
        names.removeAll(QString());
        const QStringList known = KnownLanders(names);
        if (names.isEmpty() || !known.isEmpty())
            settings.landers = known;
    }
    if (geometry.typeId() == QMetaType::QByteArray)
        settings.geometry = geometry.toByteArray();
    return settings;
}

bool SaveMarsTimeSettings(const QString& path, const MarsTimeSettings& settings)
{
    const QFileInfo file(path);
    if (!QDir().mkpath(file.absolutePath()) || file.isDir())
        return false;
    if (file.exists()) {
        // A file QSettings cannot read would stay damaged around what it writes: start afresh.
        const QSettings existing(path, QSettings::IniFormat);
        existing.allKeys();
        if (existing.status() != QSettings::NoError && !QFile::remove(path))
            return false;
    }
    QSettings stored(path, QSettings::IniFormat);
    stored.setValue(QLatin1String(kLandersKey), KnownLanders(settings.landers).join(QStringLiteral(", ")));
    stored.setValue(QLatin1String(kGeometryKey), settings.geometry);
    stored.sync();
    return stored.status() == QSettings::NoError;
}

}  // namespace selvane::marstime
