#include "Resources.h"

#include "Banner.h"
#include "ResourceIds.h"
#include "platform/Translation.h"
#include "res/Artwork.h"

// Registers the embedded pictures (generated from pictures.qrc); calling it also
// keeps the linker from dropping them.
int qInitResources_pictures();

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The main calendar window. Template order is the tab order and the z-order, and
// delimits the radio group: it runs from 1016 to the label "Sol", the next control
// with WS_GROUP.
constexpr ControlTemplate kMainControls[] = {
    //: The length of the sol; keep the point before the milliseconds, as every
    //: number in the window has one (54379.525, 39.0°).
    {IDC_MODE_EXTENDED_DAY, ControlClass::Button, TRANSLATABLE("CSelvaneDlg", "Sol = 24:39:35.244"), 0, 24,
        114, 71, 10, kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {IDC_MODE_TWENTY_HOURS, ControlClass::Button, TRANSLATABLE("CSelvaneDlg", "Sol = 20 hours of 74 min."), 0,
        24, 126, 90, 10, kChild | BS_AUTORADIOBUTTON | WS_TABSTOP},
    {IDC_MODE_SLOW_SECOND, ControlClass::Button, TRANSLATABLE("CSelvaneDlg", "Slow Martian second"), 0, 24,
        138, 77, 10, kChild | BS_AUTORADIOBUTTON | WS_TABSTOP},
    //: The button that ends the program. It keeps its size in every language: at
    //: most about 15 letters.
    {IDOK, ControlClass::Button, TRANSLATABLE("CSelvaneDlg", "Back to Earth"), 0, 128, 137, 50, 12,
        kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDC_DIGIT6, ControlClass::Static, "", IDB_DIGIT_8, 155, 79, 23, 34, kChild | SS_BITMAP},
    {IDC_DIGIT1, ControlClass::Static, "", IDB_DIGIT_8, 10, 79, 23, 34, kChild | SS_BITMAP},
    {IDC_DIGIT4, ControlClass::Static, "", IDB_DIGIT_8, 94, 79, 23, 34, kChild | SS_BITMAP},
    {IDC_DIGIT2, ControlClass::Static, "", IDB_DIGIT_8, 33, 79, 23, 34, kChild | SS_BITMAP},
    {IDC_STATIC, ControlClass::Static, "", IDB_COLON, 56, 79, 15, 34, kChild | SS_BITMAP},
    {IDC_DIGIT3, ControlClass::Static, "", IDB_DIGIT_8, 71, 79, 23, 34, kChild | SS_BITMAP},
    {IDC_DIGIT5, ControlClass::Static, "", IDB_DIGIT_8, 132, 79, 23, 34, kChild | SS_BITMAP},
    {IDC_STATIC, ControlClass::Static, "", IDB_COLON, 117, 79, 15, 34, kChild | SS_BITMAP},
    {IDC_STATIC, ControlClass::Static, TRANSLATABLE("CSelvaneDlg", "Sol"), 0, 10, 51, 11, 8,
        kChild | SS_LEFT | WS_GROUP},
    {IDC_STATIC, ControlClass::Static, TRANSLATABLE("CSelvaneDlg", "Month"), 0, 34, 51, 21, 8,
        kChild | SS_LEFT | WS_GROUP},
    {IDC_STATIC, ControlClass::Static, TRANSLATABLE("CSelvaneDlg", "Year"), 0, 98, 51, 16, 8,
        kChild | SS_LEFT | WS_GROUP},
    {IDC_STATIC, ControlClass::Static, TRANSLATABLE("CSelvaneDlg", "Weeksol"), 0, 130, 51, 29, 8,
        kChild | SS_LEFT | WS_GROUP},
    {IDC_SOL, ControlClass::Edit, "", 0, 10, 61, 18, 14,
        kChild | WS_BORDER | ES_NUMBER | ES_READONLY | ES_RIGHT},
    {IDC_MONTH, ControlClass::Edit, "", 0, 34, 61, 58, 14, kChild | WS_BORDER | ES_READONLY | ES_LEFT},
    {IDC_YEAR, ControlClass::Edit, "", 0, 98, 61, 26, 14,
        kChild | WS_BORDER | ES_NUMBER | ES_READONLY | ES_RIGHT},
    {IDC_WEEKSOL, ControlClass::Edit, "", 0, 130, 61, 48, 14, kChild | WS_BORDER | ES_READONLY | ES_LEFT},
    {IDC_STATIC, ControlClass::Static, "", IDB_BANNER, 15, 5, 160, 30, kChild | SS_BITMAP},
    {IDC_MARS_SOL_DATE, ControlClass::Edit, "", 0, 64, 39, 114, 12,
        kChild | ES_NUMBER | ES_READONLY | ES_AUTOHSCROLL | ES_LEFT},
    //: "Mars Sol Date" is the calendar's proper name: it stays in English.
    {IDC_STATIC, ControlClass::Static, TRANSLATABLE("CSelvaneDlg", "Mars Sol Date:"), 0, 10, 39, 49, 8,
        kChild | SS_LEFT | WS_GROUP},
};

constexpr DialogTemplate kMainDialog{
    .x = 0,
    .y = 0,
    .cx = 189,
    .cy = 156,
    .style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    .exStyle = WS_EX_APPWINDOW,
    // The program's title as it has always been released, words in brackets included:
    // a name, not a reminder to check something. As a name it is not translated.
    .caption = "Selvane v0.91 (to be checked)",
    .font = {"Arial Unicode MS", 10, 0, false, 1},
    .controls = kMainControls,
    .context = "CSelvaneDlg",
};

constexpr ControlTemplate kAboutControls[] = {
    {IDOK, ControlClass::Button, TRANSLATABLE("CAboutDlg", "OK"), 0, 57, 71, 43, 16,
        kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {IDC_CREDIT1, ControlClass::Edit, "", 0, 7, 7, 144, 14, kChild | ES_CENTER | ES_READONLY},
    {IDC_CREDIT2, ControlClass::Edit, "", 0, 7, 28, 144, 14, kChild | ES_CENTER | ES_READONLY},
    {IDC_CREDIT3, ControlClass::Edit, "", 0, 7, 49, 144, 14, kChild | ES_CENTER | ES_READONLY},
};

constexpr DialogTemplate kAboutDialog{
    .x = 0,
    .y = 0,
    .cx = 158,
    .cy = 94,
    .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    .exStyle = 0,
    .caption = TRANSLATABLE("CAboutDlg", "About Selvane v0.91"),
    .font = {"MS Sans Serif", 10, 0, false, 1},
    .controls = kAboutControls,
    .context = "CAboutDlg",
};

const DialogTemplate* Dialog(int id)
{
    switch (id) {
    case IDD_ABOUTBOX:
        return &kAboutDialog;
    case IDD_SELVANE_DIALOG:
        return &kMainDialog;
    default:
        return nullptr;
    }
}

std::optional<std::string_view> String(UINT id)
{
    if (id == IDS_ABOUTBOX)
        return TRANSLATABLE("StringTable", "&About Selvane...");
    // T, since the menu's Move has the M.
    if (id == IDS_MARSTIME)
        return TRANSLATABLE("StringTable", "Mars &Time...");
    return std::nullopt;
}

// The digits, the colon and the banner, each at two pixels per dialog unit of its
// control.
constexpr PictureResource kPictures[] = {
    {IDB_DIGIT_8, ":/selvane/bitmap/129", 46, 68},
    {IDB_DIGIT_1, ":/selvane/bitmap/130", 46, 68},
    {IDB_DIGIT_0, ":/selvane/bitmap/131", 46, 68},
    {IDB_DIGIT_2, ":/selvane/bitmap/132", 46, 68},
    {IDB_DIGIT_3, ":/selvane/bitmap/133", 46, 68},
    {IDB_DIGIT_4, ":/selvane/bitmap/134", 46, 68},
    {IDB_DIGIT_5, ":/selvane/bitmap/135", 46, 68},
    {IDB_DIGIT_6, ":/selvane/bitmap/136", 46, 68},
    {IDB_DIGIT_7, ":/selvane/bitmap/137", 46, 68},
    {IDB_DIGIT_9, ":/selvane/bitmap/138", 46, 68},
    {IDB_COLON, ":/selvane/bitmap/139", 30, 68},
    {IDB_BANNER, ":/selvane/bitmap/140", 320, 60},
};

// The two sizes the window draws come from the icon file, the larger ones from the
// installed theme icons, for panels, task switchers and screens that scale; all six
// are given to the window manager.
constexpr IconImageResource kIconImages[] = {
    {16, ":/selvane/icon/128/16"},
    {32, ":/selvane/icon/128/32"},
    {48, ":/selvane/icon/128/48"},
    {64, ":/selvane/icon/128/64"},
    {128, ":/selvane/icon/128/128"},
    {256, ":/selvane/icon/128/256"},
};
constexpr IconResource kIcons[] = {
    {IDR_MAINFRAME, kIconImages},
};

// The pictures drawn again, from the artwork the committed ones were made from.
bool DrawPicture(int id, double ratio, DrawnPicture* out)
{
    constexpr int kDigitOfPicture[] = {8, 1, 0, 2, 3, 4, 5, 6, 7, 9};  // from IDB_DIGIT_8 on
    QImage image;
    if (id >= IDB_DIGIT_8 && id <= IDB_DIGIT_9)
        image = selvane::artwork::DrawDigitAt(kDigitOfPicture[id - IDB_DIGIT_8], ratio);
    else if (id == IDB_COLON)
        image = selvane::artwork::DrawColonAt(ratio);
    else if (id == IDB_BANNER)
        image = DrawBannerFor(ratio, QString::fromLatin1(selvane::artwork::TitleFamily));
    else
        return false;
    image.convertTo(QImage::Format_ARGB32);
    out->width = image.width();
    out->height = image.height();
    out->pixels.resize(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::copy(
            line, line + image.width(), out->pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width());
    }
    return true;
}

}  // namespace

const ResourceModule& SelvaneResources()
{
    static const ResourceModule module = [] {
        qInitResources_pictures();
        return ResourceModule{
            &Dialog, &String, kPictures, kIcons, &DrawPicture, ":/selvane/translations/selvane"};
    }();
    return module;
}
