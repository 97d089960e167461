#include "DialogTest.h"

#include <QImage>
#include <QLabel>

namespace {

using namespace fixture;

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
    fixture::ScopedResourceModule resources;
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

}  // namespace
