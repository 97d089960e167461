#pragma once

// Resource numbers of the program: dialog templates, controls, pictures, icon,
// strings and system-menu commands.

// Dialog templates.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_SELVANE_DIALOG = 102;

// Strings.
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDS_MARSTIME = 103;

// Icon.
inline constexpr int IDR_MAINFRAME = 128;

// Pictures. The numbers are not in digit order: 8 comes first.
inline constexpr int IDB_DIGIT_8 = 129;
inline constexpr int IDB_DIGIT_1 = 130;
inline constexpr int IDB_DIGIT_0 = 131;
inline constexpr int IDB_DIGIT_2 = 132;
inline constexpr int IDB_DIGIT_3 = 133;
inline constexpr int IDB_DIGIT_4 = 134;
inline constexpr int IDB_DIGIT_5 = 135;
inline constexpr int IDB_DIGIT_6 = 136;
inline constexpr int IDB_DIGIT_7 = 137;
inline constexpr int IDB_DIGIT_9 = 138;
inline constexpr int IDB_COLON = 139;
inline constexpr int IDB_BANNER = 140;

// Controls of the main window.
inline constexpr int IDC_SOL = 1002;
inline constexpr int IDC_MONTH = 1003;
inline constexpr int IDC_YEAR = 1004;
inline constexpr int IDC_WEEKSOL = 1005;
inline constexpr int IDC_DIGIT1 = 1006;
inline constexpr int IDC_DIGIT2 = 1007;
inline constexpr int IDC_DIGIT3 = 1008;
inline constexpr int IDC_DIGIT4 = 1009;
inline constexpr int IDC_DIGIT5 = 1010;
inline constexpr int IDC_DIGIT6 = 1011;
inline constexpr int IDC_MARS_SOL_DATE = 1012;
inline constexpr int IDC_MODE_EXTENDED_DAY = 1016;
inline constexpr int IDC_MODE_TWENTY_HOURS = 1017;
inline constexpr int IDC_MODE_SLOW_SECOND = 1018;

// Controls of the About box.
inline constexpr int IDC_CREDIT1 = 1013;
inline constexpr int IDC_CREDIT2 = 1014;
inline constexpr int IDC_CREDIT3 = 1015;

// System-menu commands of the main window.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;
inline constexpr unsigned IDM_MARSTIME = 0x0020;
