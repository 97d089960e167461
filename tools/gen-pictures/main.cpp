// gen-pictures RES_DIR: draws the program's pictures and icon and writes them, with
// the resource file that names them, under RES_DIR. The output depends on nothing but
// this code and the script face, so running it again rewrites the same bytes.

#include "DibWriter.h"
#include "res/Artwork.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <array>
#include <cstdio>
#include <vector>

using namespace selvane;

namespace {

struct PictureResource {
    int id;
    const char* file;  // Relative to the resource folder
};

// The resource numbers do not follow the digits: 8 comes first.
constexpr std::array<PictureResource, 12> Pictures{{
    {129, "bitmaps/digit8.bmp"},
    {130, "bitmaps/digit1.bmp"},
    {131, "bitmaps/digit0.bmp"},
    {132, "bitmaps/digit2.bmp"},
    {133, "bitmaps/digit3.bmp"},
    {134, "bitmaps/digit4.bmp"},
    {135, "bitmaps/digit5.bmp"},
    {136, "bitmaps/digit6.bmp"},
    {137, "bitmaps/digit7.bmp"},
    {138, "bitmaps/digit9.bmp"},
    {139, "bitmaps/colon.bmp"},
    {140, "bitmaps/banner.bmp"},
}};

constexpr const char* IconFile = "icons/selvane.ico";
constexpr std::array<int, 2> IconFileSizes{32, 16};
constexpr std::array<int, 6> ThemeIconSizes{16, 32, 48, 64, 128, 256};

QString ThemeIconFile(int size) { return QStringLiteral("icons/hicolor/%1x%1/apps/selvane.png").arg(size); }

constexpr const char* ScalableIconFile = "icons/hicolor/scalable/apps/selvane.svg";

void Complain(const QString& message) { std::fprintf(stderr, "gen-pictures: %s\n", qPrintable(message)); }

bool WriteFile(const QDir& root, const QString& relative, const QByteArray& bytes)
{
    QString path = root.filePath(relative);
    if (!QDir().mkpath(QFileInfo(path).path())) {
        Complain(QStringLiteral("cannot create the folder of %1").arg(path));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()
        || !file.flush()) {
        Complain(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

QByteArray Bytes(const std::vector<std::uint8_t>& data)
{
    return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}

QByteArray ResourceFile()
{
    QByteArray text;
    QTextStream out(&text);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/selvane\">\n";
    for (const auto& picture : Pictures)
        out << "    <file alias=\"bitmap/" << picture.id << "\">" << picture.file << "</file>\n";
    // The icon is not among them: the build checks its files and embeds its pixels
    // (res/CMakeLists.txt).
    out << "</qresource>\n</RCC>\n";
    out.flush();
    return text;
}

int Run(const QDir& root)
{
    const auto lettering = artwork::LetterTitle(QString::fromLatin1(artwork::TitleFamily));
    if (!lettering) {
        Complain(QString::fromStdString(lettering.Error()));
        return 1;
    }
    const auto banner = artwork::DrawBanner(*lettering);

    std::vector<std::pair<QString, QByteArray>> files;
    for (int digit = 0; digit <= 9; ++digit)
        files.emplace_back(QStringLiteral("bitmaps/digit%1.bmp").arg(digit),
            Bytes(dibwriter::WriteBmp4(artwork::DrawDigit(digit))));
    files.emplace_back(
        QStringLiteral("bitmaps/colon.bmp"), Bytes(dibwriter::WriteBmp4(artwork::DrawColon())));
    files.emplace_back(QStringLiteral("bitmaps/banner.bmp"), Bytes(dibwriter::WriteBmp4(banner)));

    std::vector<dibwriter::IconImage> iconImages;
    iconImages.reserve(IconFileSizes.size());
    for (int size : IconFileSizes)
        iconImages.push_back(artwork::ToIconImage(artwork::DrawPlanet(size)));
    files.emplace_back(QString::fromLatin1(IconFile), Bytes(dibwriter::WriteIco8(iconImages)));

    for (int size : ThemeIconSizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!artwork::DrawPlanet(size).save(&buffer, "PNG")) {
            Complain(QStringLiteral("cannot encode the %1-pixel icon as PNG").arg(size));
            return 1;
        }
        files.emplace_back(ThemeIconFile(size), png);
    }
    files.emplace_back(QString::fromLatin1(ScalableIconFile), artwork::PlanetSvg());
    files.emplace_back(QStringLiteral("pictures.qrc"), ResourceFile());

    for (const auto& [relative, bytes] : files)
        if (!WriteFile(root, relative, bytes))
            return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Fonts need a GUI application, but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    if (argc != 2) {
        std::fprintf(stderr, "usage: gen-pictures RES_DIR\n");
        return 2;
    }
    QDir root(QString::fromLocal8Bit(argv[1]));
    if (!root.exists()) {
        Complain(QStringLiteral("%1 is not a folder").arg(root.path()));
        return 2;
    }
    return Run(root);
}
