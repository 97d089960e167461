// icon-pixels OUT_DIR ICO_FILE SIZE,... [SIZE=PNG_FILE]...: reads the icon file, which
// must hold exactly the square images of the listed sizes, and each PNG file, which
// must be one square image of its size, with the program's own strict readers; writes
// each size as OUT_DIR/SIZE, its premultiplied ARGB pixels as 32-bit little-endian
// words, rows top first. A file that does not read as it must stops the build with a
// line that names it.
#include "platform/qt/Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>
#include <vector>

using namespace selvane;

namespace {

int Fail(const QString& line)
{
    std::fprintf(stderr, "icon-pixels: %s\n", qPrintable(line));
    return 1;
}

bool ReadAll(const QString& path, QByteArray* bytes, QString* why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = file.errorString();
        return false;
    }
    *bytes = file.readAll();
    return true;
}

// The pixels as the program takes them, whatever the byte order of the machine.
QByteArray Pixels(const QImage& image)
{
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(image.width()) * image.height() * 4);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            for (int shift = 0; shift < 32; shift += 8)
                bytes.append(static_cast<char>(line[x] >> shift & 0xFF));
        }
    }
    return bytes;
}

bool ParseSize(const QString& text, int* size)
{
    bool ok = false;
    *size = text.toInt(&ok);
    return ok && *size > 0 && *size <= 1024;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4)
        return Fail(QStringLiteral("usage: icon-pixels OUT_DIR ICO_FILE SIZE,... [SIZE=PNG_FILE]..."));
    const QDir out(args[1]);

    std::vector<std::pair<int, QImage>> images;
    QString why;
    QByteArray bytes;
    std::vector<int> fileSizes;
    for (const QString& text : args[3].split(QLatin1Char(','))) {
        int size = 0;
        if (!ParseSize(text, &size))
            return Fail(QStringLiteral("\"%1\" is not a list of sizes").arg(args[3]));
        fileSizes.push_back(size);
    }
    if (!ReadAll(args[2], &bytes, &why))
        return Fail(QStringLiteral("%1: %2").arg(args[2], why));
    base::Result<std::vector<QImage>> read = platform::ReadIconFile(bytes, fileSizes);
    if (!read)
        return Fail(QStringLiteral("%1: %2").arg(args[2], QString::fromStdString(read.Error())));
    for (std::size_t i = 0; i < fileSizes.size(); ++i)
        images.emplace_back(fileSizes[i], (*read)[i]);

    for (qsizetype i = 4; i < args.size(); ++i) {
        const qsizetype equals = args[i].indexOf(QLatin1Char('='));
        int size = 0;
        if (equals < 0 || !ParseSize(args[i].left(equals), &size))
            return Fail(QStringLiteral("\"%1\" is not SIZE=PNG_FILE").arg(args[i]));
        const QString path = args[i].mid(equals + 1);
        if (!ReadAll(path, &bytes, &why))
            return Fail(QStringLiteral("%1: %2").arg(path, why));
        // The chunks' checksums too: Qt's reader passes over some damage.
        if (const base::Status checked = platform::CheckIconImage(bytes, size); !checked)
            return Fail(QStringLiteral("%1: %2").arg(path, QString::fromStdString(checked.Error())));
        base::Result<QImage> image = platform::ReadIconImage(bytes, size);
        if (!image)
            return Fail(QStringLiteral("%1: %2").arg(path, QString::fromStdString(image.Error())));
        images.emplace_back(size, *std::move(image));
    }

    if (!out.mkpath(QStringLiteral(".")))
        return Fail(QStringLiteral("cannot make %1").arg(out.path()));
    for (const auto& [size, image] : images) {
        QSaveFile file(out.filePath(QString::number(size)));
        if (!file.open(QIODevice::WriteOnly) || file.write(Pixels(image)) < 0 || !file.commit())
            return Fail(QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()));
    }
    return 0;
}
