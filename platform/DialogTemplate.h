#pragma once

#include "Types.h"

#include <span>

// A dialog template as data: the fields of a DIALOG or DIALOGEX resource that the
// layer uses. Positions and sizes are in dialog units.

enum class ControlClass {
    Button,  // push buttons and radio buttons, by style
    Edit,
    Static,  // text labels and pictures, by style
};

struct ControlTemplate {
    int id = IDC_STATIC;
    ControlClass controlClass = ControlClass::Static;
    const char* text = "";  // Windows-1252
    int picture = 0;        // resource number of an SS_BITMAP control's picture
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
};

struct DialogFont {
    const char* face = "MS Shell Dlg";
    int pointSize = 8;
    int weight = 0;
    bool italic = false;
    int charset = 1;
};

struct DialogTemplate {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    const char* caption = "";
    DialogFont font;
    std::span<const ControlTemplate> controls;
    // The catalogue's context of the caption's and the controls' texts.
    const char* context = "";
};
