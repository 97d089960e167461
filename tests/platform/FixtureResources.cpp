/*
 * Supplies the dialogs, strings and pictures that the platform tests run on, built as constant
 * tables in place of a compiled resource file. Module() bundles two lookup functions and the
 * picture table, and ScopedResourceModule installs such a bundle for the length of a scope. A
 * dialog or string asked for by id goes through the lookup functions, which answer unknown ids
 * with an empty result.
 */
#include "FixtureResources.h"

namespace selvane::fixture {
namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;

// The order matters: a group runs from one WS_GROUP control to the next. Group A thus spans the
// note field and the OK button, and the label's WS_GROUP ends group B.
constexpr ControlTemplate kFixtureControls[] = {
    {IDC_A_FIRST, ControlClass::Button, "First", 0, 10, 10, 60, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {IDC_A_SECOND, ControlClass::Button, "Second", 0, 10, 22, 60, 10, kRadio | WS_TABSTOP},
    {IDC_A_NOTE, ControlClass::Edit, "", 0, 80, 22, 50, 12, kChild | WS_BORDER},
    {IDC_A_THIRD, ControlClass::Button, "Third", 0, 10, 34, 60, 10, kRadio | WS_TABSTOP},
    {IDOK, ControlClass::Button, "OK", 0, 140, 130, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDC_B_LEFT, ControlClass::Button, "Left", 0, 10, 50, 50, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {IDC_B_RIGHT, ControlClass::Button, "Right", 0, 70, 50, 50, 10, kRadio | WS_TABSTOP},
    {IDC_LABEL, ControlClass::Static, "&Count:", 0, 10, 70, 30, 8, kChild | SS_LEFT | WS_GROUP},
    {IDC_COUNT, ControlClass::Edit, "", 0, 45, 68, 40, 12, kChild | WS_BORDER | ES_RIGHT | WS_TABSTOP},
    {IDC_TITLE, ControlClass::Edit, "", 0, 10, 85, 100, 12, kChild | ES_CENTER | ES_READONLY},
    {IDC_NAME, ControlClass::Edit, "", 0, 10, 100, 100, 12, kChild | WS_BORDER | WS_TABSTOP},
    {IDC_PICTURE, ControlClass::Static, "", IDB_DIGIT, 120, 60, 10, 10, kChild | SS_BITMAP},
    {IDC_APPLY, ControlClass::Button, "&Apply", 0, 80, 130, 50, 14, kChild | WS_TABSTOP},
    {IDCANCEL, ControlClass::Button, "Cancel", 0, 20, 130, 50, 14, kChild | WS_TABSTOP},
};

constexpr DialogTemplate kFixture{
    .cx = 200,
    .cy = 150,
    .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    .caption = "Fixture",
    .font = {"MS Sans Serif", 8},
    .controls = kFixtureControls,
};

// None of the controls that the fixture dialog exchanges is here, so its exchange returns at once
// on this template.
constexpr ControlTemplate kSmallControls[] = {
    {IDOK, ControlClass::Button, "OK", 0, 5, 20, 30, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDCANCEL, ControlClass::Button, "Cancel", 0, 45, 20, 30, 14, kChild | WS_TABSTOP},
};

constexpr DialogTemplate kSmall{
    .cx = 80,
    .cy = 40,
    .style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
    .caption = "Small",
    .font = {"MS Sans Serif", 8},
    .controls = kSmallControls,
};

const DialogTemplate* Dialog(int id)
{
    switch (id) {
    case IDD_FIXTURE:
        return &kFixture;
    case IDD_SMALL:
        return &kSmall;
    default:
        return nullptr;
    }
}

// The view points at a string literal and stays valid after the call. Any other id, such as 4242
// in the tests, makes LoadString fail.
std::optional<std::string_view> String(UINT id)
{
    if (id == IDS_ENTRY)
        return "&Fixture entry...";
    return std::nullopt;
}

// IDB_NARROW differs from the others in width, 30 against 46.
constexpr PictureResource kPictures[] = {
    {IDB_DIGIT, SELVANE_FIXTURE_BITMAPS "/digit8.bmp", 46, 68},
    {IDB_OTHER, SELVANE_FIXTURE_BITMAPS "/digit1.bmp", 46, 68},
    {IDB_NARROW, SELVANE_FIXTURE_BITMAPS "/colon.bmp", 30, 68},
};

}  // namespace

const ResourceModule& Module()
{
    // Static, so that the returned reference stays valid; the last, empty member leaves the module
    // without icons.
    static const ResourceModule module{&Dialog, &String, kPictures, {}};
    return module;
}

// The current module is fetched in the initializer list, before the body replaces it.
ScopedResourceModule::ScopedResourceModule(const ResourceModule& module)
    : m_previous(AfxGetResourceModule())
{
    AfxSetResourceModule(module);
}

// Scopes that overlap must end in reverse order, or an earlier module would be put back too soon.
ScopedResourceModule::~ScopedResourceModule() { AfxSetResourceModule(m_previous); }

}  // namespace selvane::fixture
