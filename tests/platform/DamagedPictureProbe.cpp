#include "FixtureResources.h"
#include "platform/WinApp.h"
#include "tests/support/Modal.h"

#include <cstdio>
#include <string>

// A program on the layer whose pictures and icon lie in the folder its command line
// names: the fixture's dialog, which shows picture IDB_DIGIT and not IDB_OTHER or
// IDB_NARROW at first, and an icon it never loads. It says so once its window shows.
namespace {

std::string g_folder;
std::string g_paths[5];

const char* Path(int index, const char* name)
{
    g_paths[index] = g_folder + "/" + name;
    return g_paths[index].c_str();
}

}  // namespace

class CProbeApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CDialog dialog(selvane::fixture::IDD_FIXTURE);
        selvane::testsupport::RunModal(dialog, [&] {
            std::puts("window shown");
            dialog.EndDialog(IDCANCEL);
        });
        return FALSE;
    }
};

CProbeApp theApp;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: damaged_picture_probe FOLDER\n", stderr);
        return 2;
    }
    g_folder = argv[1];
    const PictureResource pictures[] = {
        {selvane::fixture::IDB_DIGIT, Path(0, "digit8.bmp"), 46, 68},
        {selvane::fixture::IDB_OTHER, Path(1, "digit1.bmp"), 46, 68},
        {selvane::fixture::IDB_NARROW, Path(2, "colon.bmp"), 30, 68},
    };
    const IconImageResource images[] = {{32, Path(3, "icon32")}, {48, Path(4, "icon48")}};
    const IconResource icons[] = {{128, images}};
    ResourceModule module = selvane::fixture::Module();
    module.pictures = pictures;
    module.icons = icons;
    AfxSetResourceModule(module);
    return AfxWinMain(1, argv);
}
