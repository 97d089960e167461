#include "DialogTest.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

namespace {

using namespace selvane::fixture;

QImage FileImage(const char* name)
{
    return QImage(QStringLiteral(SELVANE_FIXTURE_BITMAPS "/") + name).convertToFormat(QImage::Format_RGB32);
}

TEST_F(DialogTest, APictureControlShowsItsPictureAtThePicturesSizeAndHandsBackTheOneBefore)
{
    const int before = GetLivePictureCount();
    Run([&] {
        QWidget* picture = Widget(IDC_PICTURE);
        // The template gives 10 x 10 units; the control takes its picture's size.
        EXPECT_EQ(picture->geometry(), QRect(240, 120, 46, 68));
        EXPECT_EQ(GetBitmapResourceId(dlg.m_picture.GetBitmap()), IDB_DIGIT);
        EXPECT_EQ(GetLivePictureCount(), before + 1);
        EXPECT_EQ(picture->grab().toImage().convertToFormat(QImage::Format_RGB32), FileImage("digit8.bmp"));

        const struct {
            int load;
            int handedBack;
            QSize size;
            const char* file;
        } rows[] = {
            {IDB_NARROW, IDB_DIGIT, {30, 68}, "colon.bmp"},
            {IDB_OTHER, IDB_NARROW, {46, 68}, "digit1.bmp"},
            {IDB_OTHER, IDB_OTHER, {46, 68}, "digit1.bmp"},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(row.file);
            HBITMAP shownBefore = dlg.m_picture.GetBitmap();
            HBITMAP handedBack = dlg.m_picture.SetBitmap(LoadBitmap(row.load));
            EXPECT_EQ(handedBack, shownBefore);
            EXPECT_EQ(GetBitmapResourceId(handedBack), row.handedBack);
            EXPECT_EQ(GetLivePictureCount(), before + 2);
            EXPECT_TRUE(DeleteObject(handedBack));
            EXPECT_EQ(GetLivePictureCount(), before + 1);
            EXPECT_EQ(picture->size(), row.size);
            EXPECT_EQ(picture->grab().toImage().convertToFormat(QImage::Format_RGB32), FileImage(row.file));
        }

        // The message itself, as the control's wrapper sends it.
        HBITMAP digit = LoadBitmap(IDB_DIGIT);
        auto* handedBack = reinterpret_cast<HBITMAP>(
            dlg.m_picture.SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(digit)));
        EXPECT_EQ(GetBitmapResourceId(handedBack), IDB_OTHER);
        DeleteObject(handedBack);
        // An image of another type is not a bitmap: nothing changes.
        EXPECT_EQ(dlg.m_picture.SendMessage(STM_SETIMAGE, 1, reinterpret_cast<LPARAM>(digit)), 0);
        EXPECT_EQ(dlg.m_picture.GetBitmap(), digit);
        EXPECT_EQ(GetLivePictureCount(), before + 1);
    });
    // The picture the control showed went with it.
    EXPECT_EQ(GetLivePictureCount(), before);
}

TEST(Pictures, WithoutAControlOrAResourceNothingIsShownOrLeaked)
{
    selvane::fixture::ScopedResourceModule resources;
    const int before = GetLivePictureCount();
    CStatic unattached;
    HBITMAP picture = LoadBitmap(IDB_DIGIT);
    EXPECT_EQ(unattached.SetBitmap(picture), picture);
    EXPECT_EQ(unattached.GetBitmap(), nullptr);
    EXPECT_TRUE(DeleteObject(picture));

    EXPECT_EQ(LoadBitmap(4242), nullptr);
    EXPECT_FALSE(DeleteObject(nullptr));
    EXPECT_EQ(GetBitmapResourceId(nullptr), 0);
    EXPECT_EQ(GetLivePictureCount(), before);

    // Every load is a picture of its own.
    HBITMAP first = LoadBitmap(IDB_DIGIT);
    HBITMAP second = LoadBitmap(IDB_DIGIT);
    EXPECT_NE(first, second);
    DeleteObject(first);
    DeleteObject(second);
    EXPECT_EQ(GetLivePictureCount(), before);
}

void Put32(QByteArray& bytes, int at, int value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// The probe reads three pictures and an icon from a folder, as the program reads its
// own; one damaged file, even one that no window would show for a while, must end it
// before its window shows, with one line.
TEST(Pictures, ADamagedPictureOrIconEndsTheProgramBeforeItsWindowShows)
{
    const struct {
        const char* name;
        const char* file;                         // the file damaged, in the probe's folder
        std::function<void(QByteArray&)> damage;  // none: the file is removed
        const char* line;                         // how the line on stderr begins; empty: the window shows
    } rows[] = {
        {"all intact", nullptr, nullptr, ""},
        {"a picture not shown at first, cut short", "digit1.bmp", [](QByteArray& b) { b.truncate(1000); },
            "selvane: damaged picture resource 902: 1000 bytes, not the 1750 its header gives\n"},
        {"the picture shown, a row short", "digit8.bmp", [](QByteArray& b) { Put32(b, 22, 67); },
            "selvane: damaged picture resource 901: 46 x 67 pixels, not 46 x 68\n"},
        {"a picture missing", "colon.bmp", nullptr,
            "selvane: damaged picture resource 903: cannot be read\n"},
        // The icon's files were checked when the program was built; what is read of
        // them is their length.
        {"an icon image cut short", "icon48", [](QByteArray& b) { b.chop(1); },
            "selvane: damaged icon resource 128: the 48-pixel image: 9215 bytes, not 9216\n"},
        {"an icon image too long", "icon32", [](QByteArray& b) { b.append("x"); },
            "selvane: damaged icon resource 128: the 32-pixel image: 4097 bytes, not 4096\n"},
        {"an icon image missing", "icon48", nullptr, "selvane: damaged icon resource 128: cannot be read\n"},
    };
    const std::pair<QString, QString> committed[] = {
        {"digit8.bmp", SELVANE_FIXTURE_BITMAPS "/digit8.bmp"},
        {"digit1.bmp", SELVANE_FIXTURE_BITMAPS "/digit1.bmp"},
        {"colon.bmp", SELVANE_FIXTURE_BITMAPS "/colon.bmp"},
        {"icon32", SELVANE_FIXTURE_ICON_PIXELS "/32"},
        {"icon48", SELVANE_FIXTURE_ICON_PIXELS "/48"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        for (const auto& [name, source] : committed)
            ASSERT_TRUE(QFile::copy(source, folder.filePath(name))) << name.toStdString();
        if (row.file) {
            const QString path = folder.filePath(QString::fromLatin1(row.file));
            if (row.damage) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                QByteArray bytes = file.readAll();
                row.damage(bytes);
                ASSERT_TRUE(file.resize(0));
                ASSERT_TRUE(file.seek(0));
                ASSERT_EQ(file.write(bytes), bytes.size());
            } else {
                ASSERT_TRUE(QFile::remove(path));
            }
        }

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_RUNTIME_DIR", folder.path());
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(SELVANE_DAMAGED_PICTURE_PROBE), {folder.path()});
        ASSERT_TRUE(probe.waitForFinished(20'000)) << "did not end";
        const std::string out = probe.readAllStandardOutput().toStdString();
        const std::string err = probe.readAllStandardError().toStdString();
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << "crashed";
        if (*row.line == '\0') {
            EXPECT_EQ(probe.exitCode(), 0);
            EXPECT_EQ(out, "window shown\n");
            EXPECT_EQ(err, "");
        } else {
            EXPECT_EQ(probe.exitCode(), 1);
            EXPECT_EQ(out, "") << "the window showed";
            EXPECT_TRUE(err.starts_with(row.line)) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            EXPECT_TRUE(err.ends_with('\n')) << err;
        }
    }
}

}  // namespace
