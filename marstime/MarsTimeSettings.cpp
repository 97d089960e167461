#include "MarsTimeSettings.h"

#include "IniText.h"
#include "base/Quoting.h"
#include "base/WriteAll.h"
#include "standardtime/Sites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace selvane::marstime {

namespace {

constexpr QByteArrayView kGroup = "MarsTime";
constexpr QByteArrayView kLandersKey = "landers";
constexpr QByteArrayView kGeometryKey = "geometry";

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

// A path inside a message: anyone's bytes, which the terminal would obey.
QString Quoted(const QString& path) { return QString::fromStdString(base::Quoted(path.toStdString(), 200)); }

QString ErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString NeitherReadNorSaved(const QString& what)
{
    return what
        + QStringLiteral(": the Mars Time window's settings are neither read from it nor saved in it");
}

// The bytes of the settings file; nothing when there is none (and `problem` stays
// empty) or when what is there is not read, which `problem` then says. A symbolic link
// is not followed, and a FIFO put in the file's place is not waited on.
std::optional<QByteArray> ReadSettingsFile(const QString& path, QString& problem)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info = {};
    if (::lstat(native.constData(), &info) != 0) {
        if (errno != ENOENT)
            problem = NeitherReadNorSaved(
                QStringLiteral("cannot look at %1 (%2)").arg(Quoted(path), ErrorText(errno)));
        return std::nullopt;
    }
    if (S_ISLNK(info.st_mode)) {
        problem = NeitherReadNorSaved(QStringLiteral("%1 is a symbolic link").arg(Quoted(path)));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = NeitherReadNorSaved(QStringLiteral("%1 is not a file").arg(Quoted(path)));
        return std::nullopt;
    }
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    QByteArray text;
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
            error = EINVAL;
        char buffer[16384];
        while (error == 0) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                error = errno;
            if (n <= 0)
                break;
            text.append(buffer, n);
        }
        ::close(fd);
    }
    if (error != 0) {
        problem
            = NeitherReadNorSaved(QStringLiteral("cannot read %1 (%2)").arg(Quoted(path), ErrorText(error)));
        return std::nullopt;
    }
    return text;
}

// Writes `text` to a new file beside `path` and renames it over `path` once it is
// whole and on the disk, with `mode` (the replaced file's permissions), or else the
// permissions a new file gets. Any failure (a full disk, a crash) leaves what was at
// `path` as it was. The reason when it fails, empty when it wrote.
QString WriteBeside(const QString& path, const QByteArray& text, std::optional<mode_t> mode)
{
    const QFileInfo file(path);
    int fd = -1;
    QByteArray temporary;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = QFile::encodeName(file.absolutePath() + QStringLiteral("/.") + file.fileName()
            + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return ErrorText(errno);
    int error = mode && ::fchmod(fd, *mode) != 0 ? errno : 0;
    if (error == 0 && !base::WriteAll(fd, {text.constData(), static_cast<std::size_t>(text.size())}))
        error = errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return ErrorText(error);
    }
    return {};
}

}  // namespace

MarsTimeSettings DefaultMarsTimeSettings()
{
    return {{QStringLiteral("Curiosity"), QStringLiteral("Perseverance")}, {}};
}

QString DefaultMarsTimeSettingsPath()
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString folder
        = QDir::isAbsolutePath(config) ? config : QDir::homePath() + QStringLiteral("/.config");
    return folder + QStringLiteral("/selvane/selvane.conf");
}

MarsTimeSettings LoadMarsTimeSettings(const QString& path, QString* problem)
{
    MarsTimeSettings settings = DefaultMarsTimeSettings();
    QString why;
    const std::optional<QByteArray> text = ReadSettingsFile(path, why);
    if (!text) {
        if (problem)
            *problem = why;
        return settings;
    }
    const IniText ini(*text);

    // The landers are one line of names separated by commas, easy to edit by hand (and
    // so read back as a list); an empty line means that none is chosen, and a line that
    // names none of them is not a choice.
    if (const std::optional<QByteArray> raw = ini.RawValue(kGroup, kLandersKey)) {
        QStringList names;
        bool strings = true;
        for (const QString& item : UnescapedValue(*raw).items) {
            const std::optional<QString> text = StringOf(item);
            strings = strings && text;
            if (text)
                names += text->split(QLatin1Char(','));
        }
        for (QString& name : names)
            name = name.trimmed();
        names.removeAll(QString());
        const QStringList known = KnownLanders(names);
        if (strings && (names.isEmpty() || !known.isEmpty()))
            settings.landers = known;
    }
    if (const std::optional<QByteArray> raw = ini.RawValue(kGroup, kGeometryKey)) {
        if (const std::optional<QByteArray> geometry = BytesOf(UnescapedValue(*raw)))
            settings.geometry = *geometry;
    }
    return settings;
}

bool SaveMarsTimeSettings(const QString& path, const MarsTimeSettings& settings, QString* problem)
{
    const auto fail = [problem](const QString& why) {
        if (problem)
            *problem = why;
        return false;
    };
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        return fail(QStringLiteral("cannot save the Mars Time window's settings: cannot make the folder %1")
                        .arg(Quoted(folder)));
    }
    QString why;
    const std::optional<QByteArray> text = ReadSettingsFile(path, why);
    if (!text && !why.isEmpty())
        return fail(why);
    // A file without a write permission is one its owner keeps as it is, even from root.
    struct stat info = {};
    const QByteArray native = QFile::encodeName(path);
    int denied = 0;
    if (text && ::access(native.constData(), W_OK) != 0)
        denied = errno;
    else if (text && ::stat(native.constData(), &info) == 0 && (info.st_mode & 0222) == 0)
        denied = EACCES;
    if (denied != 0) {
        return fail(
            QStringLiteral("cannot save the Mars Time window's settings: %1 may not be written (%2), and "
                           "is left as it is")
                .arg(Quoted(path), ErrorText(denied)));
    }

    IniText ini(text.value_or(QByteArray()));
    ini.SetRawValue(kGroup, kGeometryKey, EscapedBytes(settings.geometry));
    ini.SetRawValue(
        kGroup, kLandersKey, EscapedString(KnownLanders(settings.landers).join(QStringLiteral(", "))));
    const QByteArray updated = ini.Text();
    if (text && updated == *text)
        return true;
    std::optional<mode_t> mode;
    if (text && ::stat(native.constData(), &info) == 0)
        mode = info.st_mode & 07777;
    if (const QString error = WriteBeside(path, updated, mode); !error.isEmpty()) {
        return fail(
            QStringLiteral("cannot save the Mars Time window's settings in %1 (%2); it is left as it was")
                .arg(Quoted(path), error));
    }
    return true;
}

}  // namespace selvane::marstime
