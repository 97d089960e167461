#include "platform/Wnd.h"
#include "platform/qt/Pictures.h"
#include "platform/qt/Window.h"
#include "res/ResourceIds.h"
#include "res/Resources.h"

#include <QIcon>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>

using namespace selvane;

namespace {

const std::string kResources = std::string(SELVANE_SOURCE_DIR) + "/res/";

std::vector<std::uint8_t> ReadFile(const std::string& relative)
{
    std::ifstream in(kResources + relative, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

QByteArray ReadBytes(const std::string& relative)
{
    const auto bytes = ReadFile(relative);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The files of the resource file, by alias.
std::map<std::string, std::string> ResourceFiles()
{
    auto bytes = ReadFile("pictures.qrc");
    std::string text(bytes.begin(), bytes.end());
    std::map<std::string, std::string> files;
    std::regex entry(R"re(<file alias="([^"]+)">([^<]+)</file>)re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it)
        files[(*it)[1]] = (*it)[2];
    return files;
}

// A committed picture as Qt reads it: palette indices, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    int storedBitsPerPixel = 0;  // As the info header gives it
    std::vector<std::uint32_t> palette;
    std::vector<std::uint8_t> indices;

    std::uint8_t Index(int x, int y) const { return indices[static_cast<std::size_t>(y) * width + x]; }
};

std::optional<Picture> LoadPicture(int resource)
{
    auto files = ResourceFiles();
    auto file = files.find("bitmap/" + std::to_string(resource));
    if (file == files.end()) {
        ADD_FAILURE() << "pictures.qrc names no bitmap " << resource;
        return std::nullopt;
    }
    const QByteArray bytes = ReadBytes(file->second);
    QImageReader reader(QString::fromStdString(kResources + file->second), "bmp");
    const QImage image = reader.read();
    if (image.format() != QImage::Format_Indexed8 || bytes.size() < 30) {
        ADD_FAILURE() << file->second << ": " << reader.errorString().toStdString();
        return std::nullopt;
    }
    Picture picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.storedBitsPerPixel
        = static_cast<std::uint8_t>(bytes[28]) | static_cast<std::uint8_t>(bytes[29]) << 8;
    for (QRgb colour : image.colorTable())
        picture.palette.push_back(colour);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            picture.indices.push_back(static_cast<std::uint8_t>(image.pixelIndex(x, y)));
    return picture;
}

constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kDarkRed = 1;
constexpr std::uint8_t kRed = 9;

constexpr std::array<std::uint32_t, 16> kStandardPalette{
    0xFF000000,
    0xFF800000,
    0xFF008000,
    0xFF808000,
    0xFF000080,
    0xFF800080,
    0xFF008080,
    0xFFC0C0C0,
    0xFF808080,
    0xFFFF0000,
    0xFF00FF00,
    0xFFFFFF00,
    0xFF0000FF,
    0xFFFF00FF,
    0xFF00FFFF,
    0xFFFFFFFF,
};

std::set<std::uint8_t> IndicesUsed(const Picture& image)
{
    return {image.indices.begin(), image.indices.end()};
}

bool Lit(const Picture& image, int x, int y) { return image.Index(x, y) == kRed; }

struct Box {
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
};

Box InkBox(const Picture& image, std::uint8_t ink)
{
    Box box;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.Index(x, y) != ink)
                continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

std::set<int> LitRowsInColumn(const Picture& image, int x, int fromRow, int toRow)
{
    std::set<int> rows;
    for (int y = fromRow; y <= toRow; ++y)
        if (Lit(image, x, y))
            rows.insert(y);
    return rows;
}

std::set<int> Range(int from, int to)
{
    std::set<int> values;
    for (int v = from; v <= to; ++v)
        values.insert(v);
    return values;
}

// Groups of lit pixels touching by side or corner.
int LitGroups(const Picture& image)
{
    std::vector<bool> seen(image.indices.size(), false);
    int groups = 0;
    for (int start = 0; start < static_cast<int>(seen.size()); ++start) {
        if (seen[start] || image.indices[start] != kRed)
            continue;
        ++groups;
        std::vector<int> stack{start};
        seen[start] = true;
        while (!stack.empty()) {
            int at = stack.back();
            stack.pop_back();
            int x = at % image.width, y = at / image.width;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height)
                        continue;
                    int next = ny * image.width + nx;
                    if (!seen[next] && image.indices[next] == kRed) {
                        seen[next] = true;
                        stack.push_back(next);
                    }
                }
            }
        }
    }
    return groups;
}

enum Segment { Top, UpperRight, LowerRight, Bottom, LowerLeft, UpperLeft, Middle, SegmentCount };

// The middle of each bar.
constexpr std::array<std::array<int, 2>, SegmentCount> kSegmentCentres{{
    {22, 5},
    {39, 19},
    {39, 47},
    {22, 62},
    {6, 47},
    {6, 19},
    {22, 33},
}};

struct DigitRow {
    const char* name;
    int resource;
    int digit;
    // Lit segments in the order top, upper right, lower right, bottom, lower left, upper left, middle.
    const char* segments;
};

constexpr DigitRow kDigits[] = {
    {"129 is the 8", 129, 8, "1111111"},
    {"130 is the 1", 130, 1, "0110000"},
    {"131 is the 0", 131, 0, "1111110"},
    {"132 is the 2", 132, 2, "1101101"},
    {"133 is the 3", 133, 3, "1111001"},
    {"134 is the 4", 134, 4, "0110011"},
    {"135 is the 5", 135, 5, "1011011"},
    {"136 is the 6 with its top bar", 136, 6, "1011111"},
    {"137 is the 7 of three segments", 137, 7, "1110000"},
    {"138 is the 9 with its bottom bar", 138, 9, "1111011"},
};

TEST(CommittedPictures, DigitsAndColonAreRedOnBlackWithTheStandardPalette)
{
    struct Row {
        const char* name;
        int resource;
        int width;
    };
    std::vector<Row> rows;
    for (const auto& digit : kDigits)
        rows.push_back({digit.name, digit.resource, 46});
    rows.push_back({"139 is the colon", 139, 30});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto image = LoadPicture(row.resource);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, row.width);
        EXPECT_EQ(image->height, 68);
        EXPECT_EQ(image->storedBitsPerPixel, 4);
        EXPECT_TRUE(std::equal(
            kStandardPalette.begin(), kStandardPalette.end(), image->palette.begin(), image->palette.end()));
        EXPECT_EQ(IndicesUsed(*image), (std::set<std::uint8_t>{kBlack, kRed}));
    }
}

TEST(CommittedPictures, EachDigitLightsItsSegments)
{
    for (const auto& row : kDigits) {
        SCOPED_TRACE(row.name);
        auto image = LoadPicture(row.resource);
        ASSERT_TRUE(image);
        std::string lit;
        for (auto [x, y] : kSegmentCentres)
            lit += Lit(*image, x, y) ? '1' : '0';
        EXPECT_EQ(lit, row.segments);
    }
}

TEST(CommittedPictures, BarsAreFivePixelsThickInTheirPlaces)
{
    for (const auto& row : kDigits) {
        SCOPED_TRACE(row.name);
        auto image = LoadPicture(row.resource);
        ASSERT_TRUE(image);
        auto expected = [&](Segment segment, int from, int to) {
            return row.segments[segment] == '1' ? Range(from, to) : std::set<int>{};
        };
        // Down the middle column: top bar, middle bar, bottom bar.
        EXPECT_EQ(LitRowsInColumn(*image, 22, 0, 19), expected(Top, 3, 7));
        EXPECT_EQ(LitRowsInColumn(*image, 22, 20, 45), expected(Middle, 31, 35));
        EXPECT_EQ(LitRowsInColumn(*image, 22, 46, 67), expected(Bottom, 60, 64));
        // Across the upper and lower halves: left and right bars.
        for (auto [y, left, right] : {std::array{19, int(UpperLeft), int(UpperRight)},
                 std::array{47, int(LowerLeft), int(LowerRight)}}) {
            std::set<int> columns;
            for (int x = 0; x < image->width; ++x)
                if (Lit(*image, x, y))
                    columns.insert(x);
            std::set<int> want = expected(Segment(left), 4, 8);
            want.merge(expected(Segment(right), 37, 41));
            EXPECT_EQ(columns, want) << "row " << y;
        }
    }
}

TEST(CommittedPictures, FigureKeepsItsMarginsAndItsBarsApart)
{
    for (int resource : {129, 131}) {
        SCOPED_TRACE(resource);
        auto image = LoadPicture(resource);
        ASSERT_TRUE(image);
        Box box = InkBox(*image, kRed);
        EXPECT_EQ(box.left, 4);
        EXPECT_EQ(box.right, 41);
        EXPECT_EQ(box.top, 3);
        EXPECT_EQ(box.bottom, 64);
        // Bevelled ends leave the figure's corners dark.
        EXPECT_FALSE(Lit(*image, 4, 3));
        EXPECT_FALSE(Lit(*image, 41, 64));
    }
    auto eight = LoadPicture(129);
    ASSERT_TRUE(eight);
    EXPECT_EQ(LitGroups(*eight), 7) << "every bar stands apart from its neighbours";
}

TEST(CommittedPictures, ColonHasTwoCentredDiscs)
{
    auto colon = LoadPicture(139);
    ASSERT_TRUE(colon);
    std::set<int> rows, columns;
    for (int y = 0; y < colon->height; ++y) {
        for (int x = 0; x < colon->width; ++x) {
            if (Lit(*colon, x, y)) {
                rows.insert(y);
                columns.insert(x);
            }
        }
    }
    std::set<int> want = Range(19, 28);
    want.merge(Range(40, 49));
    EXPECT_EQ(rows, want);
    EXPECT_EQ(columns, Range(10, 19));
    EXPECT_EQ(LitGroups(*colon), 2);
}

TEST(CommittedPictures, BannerIsRedLetteringCentredOnDarkRed)
{
    auto banner = LoadPicture(140);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->width, 320);
    EXPECT_EQ(banner->height, 60);
    EXPECT_EQ(banner->storedBitsPerPixel, 4);
    EXPECT_EQ(banner->palette.at(kDarkRed), 0xFF800000);
    EXPECT_EQ(banner->palette.at(kRed), 0xFFFF0000);
    EXPECT_EQ(IndicesUsed(*banner), (std::set<std::uint8_t>{kDarkRed, kRed}));

    Box box = InkBox(*banner, kRed);
    EXPECT_LE(std::abs(box.left - (banner->width - 1 - box.right)), 1);
    EXPECT_LE(std::abs(box.top - (banner->height - 1 - box.bottom)), 1);
    EXPECT_GE(box.right - box.left, banner->width / 2) << "the title fills the banner";
    EXPECT_GE(box.bottom - box.top, banner->height / 2);
}

TEST(CommittedPictures, IconIsAnOrangeDiscInTwoSizes)
{
    const std::string file = "icons/selvane.ico";
    const auto bytes = ReadFile(file);
    QImageReader reader(QString::fromStdString(kResources + file), "ico");
    ASSERT_EQ(reader.imageCount(), 2);
    for (int i = 0; i < 2; ++i) {
        if (i > 0)
            reader.jumpToNextImage();
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        int size = i == 0 ? 32 : 16;
        SCOPED_TRACE(size);
        EXPECT_EQ(image.width(), size);
        EXPECT_EQ(image.height(), size);
        // 256 colours: the directory entry gives 8 bits per pixel.
        const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
        ASSERT_GT(bytes.size(), entry + 8);
        EXPECT_EQ(bytes[entry + 6] | bytes[entry + 7] << 8, 8);
        for (auto [x, y] : {std::array{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_EQ(qAlpha(image.pixel(x, y)), 0) << "corner " << x << ", " << y;
        // The middle quarter, averaged over the markings, is opaque and orange: red
        // leading, green between red and blue (a hue of about 10 to 40 degrees).
        int r = 0, g = 0, b = 0, count = 0;
        for (int y = size * 3 / 8; y < size * 5 / 8; ++y) {
            for (int x = size * 3 / 8; x < size * 5 / 8; ++x, ++count) {
                std::uint32_t pixel = image.pixel(x, y);
                EXPECT_EQ(pixel >> 24, 0xFFu) << x << ", " << y;
                r += static_cast<int>(pixel >> 16 & 0xFF);
                g += static_cast<int>(pixel >> 8 & 0xFF);
                b += static_cast<int>(pixel & 0xFF);
            }
        }
        r /= count, g /= count, b /= count;
        EXPECT_GE(r, 150);
        EXPECT_GT(g, b);
        double hue = 60.0 * (g - b) / (r - b);
        EXPECT_GE(hue, 10) << r << ", " << g << ", " << b;
        EXPECT_LE(hue, 40) << r << ", " << g << ", " << b;
    }
}

std::uint32_t BigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16
        | std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

TEST(CommittedPictures, ThemeIconsArePngsWithAlphaAtTheirSize)
{
    const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        auto bytes = ReadFile(
            "icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/selvane.png");
        ASSERT_GE(bytes.size(), 33u);
        EXPECT_TRUE(std::equal(signature.begin(), signature.end(), bytes.begin()));
        EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
        EXPECT_EQ(BigEndian32(bytes, 16), std::uint32_t(size));
        EXPECT_EQ(BigEndian32(bytes, 20), std::uint32_t(size));
        EXPECT_EQ(bytes[24], 8) << "bits per channel";
        EXPECT_EQ(bytes[25], 6) << "colour type: RGBA";
    }
}

// The program's own module, read as the program reads it at start-up: every picture
// at its size and the icon in every installed size.
TEST(CommittedPictures, TheProgramReadsEachPictureAtItsSizeAndTheIconInEveryInstalledSize)
{
    const struct {
        int id;
        QSize size;
    } rows[] = {
        {IDB_DIGIT_8, {46, 68}},
        {IDB_DIGIT_1, {46, 68}},
        {IDB_DIGIT_0, {46, 68}},
        {IDB_DIGIT_2, {46, 68}},
        {IDB_DIGIT_3, {46, 68}},
        {IDB_DIGIT_4, {46, 68}},
        {IDB_DIGIT_5, {46, 68}},
        {IDB_DIGIT_6, {46, 68}},
        {IDB_DIGIT_7, {46, 68}},
        {IDB_DIGIT_9, {46, 68}},
        {IDB_COLON, {30, 68}},
        {IDB_BANNER, {320, 60}},
    };
    const ResourceModule previous = AfxGetResourceModule();
    AfxSetResourceModule(SelvaneResources());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        HBITMAP picture = LoadBitmap(row.id);
        ASSERT_NE(platform::ImageOf(picture), nullptr);
        EXPECT_EQ(platform::ImageOf(picture)->size(), row.size);
        DeleteObject(picture);
    }
    // The icon in every size at once, each pixel as the committed file decodes: the
    // icon file's for the two sizes the window draws, the theme icon's for the others.
    HICON loaded = LoadIcon(IDR_MAINFRAME);
    const QIcon* icon = platform::IconOf(loaded);
    ASSERT_NE(icon, nullptr);
    QList<QSize> sizes = icon->availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    constexpr int kIconFileSizes[] = {32, 16};
    const base::Result<std::vector<QImage>> file
        = platform::ReadIconFile(ReadBytes("icons/selvane.ico"), kIconFileSizes);
    ASSERT_TRUE(file) << file.Error();
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        QImage decoded;
        if (size.width() <= 32) {
            decoded = (*file)[size.width() == 32 ? 0 : 1];
        } else {
            const std::string theme = "icons/hicolor/" + std::to_string(size.width()) + "x"
                + std::to_string(size.width()) + "/apps/selvane.png";
            base::Result<QImage> png = platform::ReadIconImage(ReadBytes(theme), size.width());
            ASSERT_TRUE(png) << png.Error();
            decoded = *png;
        }
        EXPECT_EQ(icon->pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), decoded);
    }
    AfxSetResourceModule(previous);
}

// Every prefix of a real picture is a damaged picture: each must be refused with a
// reason, although Qt's reader alone takes most of them.
TEST(CommittedPictures, EveryTruncationIsRefused)
{
    constexpr int kIconSizes[] = {32, 16};
    for (const char* file : {"bitmaps/digit8.bmp", "icons/selvane.ico"}) {
        SCOPED_TRACE(file);
        const QByteArray bytes = ReadBytes(file);
        ASSERT_FALSE(bytes.isEmpty());
        const bool icon = std::string(file).ends_with(".ico");
        for (qsizetype length = 0; length < bytes.size(); ++length) {
            const QByteArray prefix = bytes.left(length);
            // Empty for a prefix that reads, as for a refusal without its reason.
            const auto fault = [](const auto& read) { return read ? std::string() : read.Error(); };
            const std::string why = icon ? fault(platform::ReadIconFile(prefix, kIconSizes))
                                         : fault(platform::ReadPicture(prefix, QSize(46, 68)));
            ASSERT_FALSE(why.empty()) << "length " << length;
        }
    }
}

}  // namespace
