#include "Sites.h"

#include "base/Ascii.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace selvane::standardtime {
namespace {

// Each coordinate is the one its source publishes, turned east-positive where the
// source gives it west (east = 360 - west).
constexpr Site kSites[] = {
    // Mars24's list of landers (NASA GISS): 312.05 E, 22.27 N; the 1976 radio tracking
    // (Science 193, 803) gives the same areocentric latitude.
    {"Viking 1", "Chryse Planitia", 312.05, 22.27},
    // NASA NSSDC Photo Gallery, Viking 2 Lander image 22A166: 47.57 N, 225.74 W.
    {"Viking 2", "Utopia Planitia", 134.26, 47.57},
    // Golombek et al. 1997, Science 278, 1743: 19.13 N, 33.22 W.
    {"Pathfinder", "Ares Vallis", 326.78, 19.13},
    // The second worked example of the Mars24 algorithm page: 184.702 W, 14.640 S.
    {"Spirit", "Gusev crater", 175.298, -14.640},
    // Squyres et al. 2004, Science 306, 1698: 1.95 S, 354.47 E.
    {"Opportunity", "Meridiani Planum", 354.47, -1.95},
    // Smith et al. 2009, Science 325, 58: 68.22 N, 234.25 E.
    {"Phoenix", "Vastitas Borealis", 234.25, 68.22},
    // Bradbury Landing, Vasavada et al. 2014, J. Geophys. Res. Planets 119, 1134:
    // 4.5895 S, 137.4417 E.
    {"Curiosity", "Gale crater", 137.4417, -4.5895},
    // Golombek et al. 2020, Earth and Space Science 7, e2020EA001248: 4.502 N, 135.623 E.
    {"InSight", "Elysium Planitia", 135.623, 4.502},
    // Octavia E. Butler Landing, NASA/JPL Mars 2020 mission: 18.4446 N, 77.4509 E.
    {"Perseverance", "Jezero crater", 77.4509, 18.4446},
    // Liu et al. 2022, Nature Astronomy 6, 65: 109.925 E, 25.066 N.
    {"Zhurong", "Utopia Planitia", 109.925, 25.066},
};

// Lower case ASCII letters and digits only: what a name is compared by.
std::string Key(std::string_view name)
{
    std::string key;
    for (const char c : name) {
        const char lower = base::AsciiLower(c);
        if ((lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80)
            key += lower;
    }
    return key;
}

// Levenshtein distance: insertions, deletions and substitutions of one byte each.
std::size_t EditDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::span<const Site> Sites() { return kSites; }

const Site* FindSite(std::string_view name)
{
    const std::string key = Key(name);
    if (key.empty())
        return nullptr;
    for (const Site& site : kSites) {
        if (Key(site.name) == key)
            return &site;
    }
    return nullptr;
}

const Site& ClosestSite(std::string_view name)
{
    const std::string key = Key(name);
    const Site* closest = &kSites[0];
    std::size_t best = SIZE_MAX;
    for (const Site& site : kSites) {
        std::size_t distance = EditDistance(key, Key(site.name));
        // A user may know the place rather than the mission: "jezero", "gale crater".
        distance = std::min(distance, EditDistance(key, Key(site.region)));
        const std::string_view region = site.region;
        distance = std::min(distance, EditDistance(key, Key(region.substr(0, region.find(' ')))));
        if (distance < best) {
            best = distance;
            closest = &site;
        }
    }
    return *closest;
}

}  // namespace selvane::standardtime
