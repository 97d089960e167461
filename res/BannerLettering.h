#pragma once

#include "tools/gen-pictures/Artwork.h"

// The banner's lettering, from which the committed banner was made (BannerLettering.cpp,
// written by gen-pictures).
extern const artwork::Lettering kBannerLettering;
