#pragma once

#include "platform/ResourceModule.h"

// The program's own resources: its two dialog templates, its string table and the
// pictures and icon embedded in the executable.
const ResourceModule& SelvaneResources();
