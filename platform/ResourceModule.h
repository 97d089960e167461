#pragma once

#include "DialogTemplate.h"

#include <optional>
#include <string_view>

// Where the program's resources come from: dialog templates, strings, and the
// locations of pictures and icons (files in the executable's embedded resources).
// The application installs its module at start-up; tests install small ones.
struct ResourceModule {
    const DialogTemplate* (*dialog)(int id) = nullptr;
    std::optional<std::string_view> (*string)(UINT id) = nullptr;
    const char* (*bitmapPath)(int id) = nullptr;  // nullptr when there is no such picture
    const char* (*iconPath)(int id) = nullptr;
};

void AfxSetResourceModule(const ResourceModule& module);
const ResourceModule& AfxGetResourceModule();

const DialogTemplate* FindDialogTemplate(int id);
