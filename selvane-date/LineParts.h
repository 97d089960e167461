#pragma once

#include <string>
#include <vector>

namespace selvane::date {

// A line for people, built from parts that can be left out so that it fits a
// terminal's width: the least important parts go first, and what is left is cut only
// when one part alone is still too wide.
class LineParts {
public:
    // Appends `text`, written after `separator` unless nothing stands before it. Parts
    // of a lower `rank` are left out before those of a higher one; of two with the same
    // rank, the later one goes first.
    LineParts& Add(std::string separator, std::string text, int rank);

    // The whole line.
    std::string Text() const;

    // The line in at most `columns` characters.
    std::string Fit(std::size_t columns) const;

private:
    struct Part {
        std::string separator;
        std::string text;
        int rank = 0;
    };

    std::string Join(const std::vector<bool>& kept) const;

    std::vector<Part> m_parts;
};

}  // namespace selvane::date
