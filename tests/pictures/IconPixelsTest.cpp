/*
 * Runs the icon-pixels program as a child process on copies of the committed icon files, one table
 * row at a time. Each row starts from intact copies in its own temporary folder, then damages or
 * removes at most one of them. The program's exit code, standard error and output files are then
 * compared with what the row expects.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// The build's check of the committed icon (tools/icon-pixels): a damaged file stops
// the build with one line that names it and says what is wrong; intact files give
// each size's pixels.
namespace {

const QString kIcons = QStringLiteral(SELVANE_SOURCE_DIR "/res/icons");

TEST(IconPixels, ADamagedIconFileStopsTheBuildWithALineAndIntactOnesGiveEverySize)
{
    // A row whose `says` ends in a newline fixes the whole message; the others fix only its
    // beginning. An icon's directory takes 6 bytes and 16 more per image, so a cut at 30 falls
    // within the second entry, bytes 22 to 37.
    const struct {
        const char* name;
        const char* file;                         // the file damaged; none: all intact
        std::function<void(QByteArray&)> damage;  // none: the file is removed
        const char* says;                         // what the line says after the file's name
    } rows[] = {
        {"all intact", nullptr, nullptr, ""},
        {"the icon file cut short", "icon.ico", [](QByteArray& b) { b.chop(1); }, "image 2: "},
        // Qt's readers warn about these; the line must stay alone.
        {"the icon file cut inside its directory", "icon.ico", [](QByteArray& b) { b.truncate(30); },
            "image 1: "},
        {"a larger image cut short", "icon48.png", [](QByteArray& b) { b.truncate(300); },
            "the 48-pixel image: "},
        {"a larger image with a damaged byte", "icon48.png",
            [](QByteArray& b) { b[1500] = static_cast<char>(~b[1500]); },
            "the 48-pixel image: a damaged chunk at byte "},
        {"a larger image with bytes after its end", "icon48.png", [](QByteArray& b) { b.append("x"); },
            "the 48-pixel image: 1 byte after its end\n"},
        {"a larger image of another size", "icon48.png",
            [](QByteArray& b) {
                // This picture is intact, so only its dimensions can be refused. A failed ASSERT
                // here leaves the lambda, not the test.
                QFile other(kIcons + QStringLiteral("/hicolor/64x64/apps/selvane.png"));
                ASSERT_TRUE(other.open(QIODevice::ReadOnly));
                b = other.readAll();
            },
            "the 48-pixel image is 64 x 64 pixels\n"},
        {"a larger image missing", "icon48.png", nullptr, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Deleted at the end of each pass, so neither damage nor written pixels carry over to the
        // next row.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::copy(kIcons + QStringLiteral("/selvane.ico"), folder.filePath("icon.ico")));
        ASSERT_TRUE(QFile::copy(
            kIcons + QStringLiteral("/hicolor/48x48/apps/selvane.png"), folder.filePath("icon48.png")));
        const QString damaged = row.file ? folder.filePath(QString::fromLatin1(row.file)) : QString();
        if (row.file && row.damage) {
            // Closed at the end of this block, which flushes the new bytes before the program
            // reads them.
            QFile file(damaged);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            row.damage(bytes);
            // Emptied first, or shorter bytes would leave the old tail behind them.
            ASSERT_TRUE(file.resize(0));
            ASSERT_TRUE(file.seek(0));
            ASSERT_EQ(file.write(bytes), bytes.size());
        } else if (row.file) {
            ASSERT_TRUE(QFile::remove(damaged));
        }

        QProcess tool;
        const QString out = folder.filePath("pixels");
        tool.start(QStringLiteral(SELVANE_ICON_PIXELS),
            {out, folder.filePath("icon.ico"), QStringLiteral("32,16"),
                QStringLiteral("48=") + folder.filePath("icon48.png")});
        // Also false when the program could not be started.
        ASSERT_TRUE(tool.waitForFinished(20'000)) << "did not end";
        const std::string err = tool.readAllStandardError().toStdString();
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit) << "crashed";
        if (!row.file) {
            EXPECT_EQ(tool.exitCode(), 0) << err;
            EXPECT_EQ(err, "");
            // Four bytes a pixel: 1024 for size 16, 9216 for 48. A missing file has size 0 and
            // fails too.
            for (int size : {16, 32, 48})
                EXPECT_EQ(QFile(out + QStringLiteral("/%1").arg(size)).size(), size * size * 4) << size;
            continue;
        }
        EXPECT_EQ(tool.exitCode(), 1);
        // The program must name the path exactly as it was passed.
        const std::string begins = "icon-pixels: " + damaged.toStdString() + ": " + row.says;
        EXPECT_TRUE(err.starts_with(begins)) << err;
        // With the check for a final newline, this proves the message is a single line.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_TRUE(err.ends_with('\n')) << err;
        EXPECT_FALSE(QFile::exists(out + QStringLiteral("/16"))) << "pixels written for a damaged icon";
    }
}

}  // namespace
