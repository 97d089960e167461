/*
 * Keeps a line as separate parts and drops them one at a time until it fits. Fit only marks parts
 * in `kept` and has Join rebuild the line after each drop, so the stored parts stay as they are
 * and one object can be fitted to several widths.
 */
#include "LineParts.h"

#include "Text.h"

namespace selvane::date {

LineParts& LineParts::Add(std::string separator, std::string text, int rank)
{
    m_parts.push_back({std::move(separator), std::move(text), rank});
    return *this;
}

std::string LineParts::Join(const std::vector<bool>& kept) const
{
    std::string line;
    bool first = true;
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        if (!kept[i])
            continue;
        // A separator belongs to the part after it and goes with it, so no line starts with one.
        if (!first)
            line += m_parts[i].separator;
        line += m_parts[i].text;
        first = false;
    }
    return line;
}

std::string LineParts::Text() const { return Join(std::vector<bool>(m_parts.size(), true)); }

std::string LineParts::Fit(std::size_t columns) const
{
    std::vector<bool> kept(m_parts.size(), true);
    std::string line = Join(kept);
    for (std::size_t left = m_parts.size(); left > 1 && Columns(line) > columns; --left) {
        // The kept part of the lowest rank, the last of them on a tie.
        std::size_t drop = m_parts.size();
        for (std::size_t i = 0; i < m_parts.size(); ++i) {
            // A `drop` equal to the size means that none is chosen yet.
            if (kept[i] && (drop == m_parts.size() || m_parts[i].rank <= m_parts[drop].rank))
                drop = i;
        }
        kept[drop] = false;
        line = Join(kept);
    }
    return CutToColumns(line, columns);
}

}  // namespace selvane::date
