#pragma once

#include "platform/ResourceModule.h"

// A small resource module for tests of dialogs: two templates, one string and three
// pictures, with numbers of its own. Install it with ScopedResourceModule.
namespace selvane::fixture {

// The full fixture, 200 x 150 units (400 x 300 pixels), with a system menu.
inline constexpr int IDD_FIXTURE = 900;
// OK and Cancel only, 80 x 40 units, no system menu: a second dialog to run over the first.
inline constexpr int IDD_SMALL = 901;
// No module has it.
inline constexpr int IDD_MISSING = 999;

// Controls of IDD_FIXTURE, in template order. Group A spans 1101 to IDOK and holds the
// three radio buttons around the edit field 1103; group B spans 1201 to the label 1301.
inline constexpr int IDC_A_FIRST = 1101;   // radio, WS_GROUP
inline constexpr int IDC_A_SECOND = 1102;  // radio
inline constexpr int IDC_A_NOTE = 1103;    // edit field inside group A's span
inline constexpr int IDC_A_THIRD = 1104;   // radio
// IDOK: the default push button, still inside group A's span
inline constexpr int IDC_B_LEFT = 1201;   // radio, WS_GROUP
inline constexpr int IDC_B_RIGHT = 1202;  // radio
inline constexpr int IDC_LABEL = 1301;    // text label "&Count:", WS_GROUP
inline constexpr int IDC_COUNT = 1302;    // edit, WS_BORDER, ES_RIGHT, tab stop
inline constexpr int IDC_TITLE = 1303;    // edit, no border, ES_CENTER, read-only
inline constexpr int IDC_NAME = 1304;     // edit, WS_BORDER, left-aligned, tab stop
inline constexpr int IDC_PICTURE = 1305;  // SS_BITMAP, 10 x 10 units, shows IDB_DIGIT
inline constexpr int IDC_APPLY = 1306;    // push button "&Apply"
// IDCANCEL: push button "Cancel"

// Pictures: the program's own bitmap files under numbers of the fixture.
inline constexpr int IDB_DIGIT = 901;   // 46 x 68
inline constexpr int IDB_OTHER = 902;   // 46 x 68
inline constexpr int IDB_NARROW = 903;  // 30 x 68

inline constexpr unsigned IDS_ENTRY = 101;  // "&Fixture entry..."

const ResourceModule& Module();

// Installs `module` for the life of the object; the previous module comes back after.
class ScopedResourceModule {
public:
    explicit ScopedResourceModule(const ResourceModule& module = Module());
    ~ScopedResourceModule();
    ScopedResourceModule(const ScopedResourceModule&) = delete;
    ScopedResourceModule& operator=(const ScopedResourceModule&) = delete;

private:
    ResourceModule m_previous;
};

}  // namespace selvane::fixture
