#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace selvane::test_terminal {

// What a terminal shows: the rows the cursor has written on, with the terminal's
// wrapping at its right edge, as far as --watch uses it (text, CR, LF, erase to the
// end of the line and of the screen, cursor up).
class Screen {
public:
    explicit Screen(std::size_t columns)
        : m_columns(columns)
    {
    }

    void Feed(std::string_view bytes)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c == '\r') {
                m_column = 0;
                m_pendingWrap = false;
            } else if (c == '\n') {
                NewRow();
            } else if (c == '\x1b' && bytes.substr(i).starts_with("\x1b[K")) {
                Row().resize(std::min(Row().size(), m_column));
                i += 2;
            } else if (c == '\x1b' && bytes.substr(i).starts_with("\x1b[J")) {
                Row().resize(std::min(Row().size(), m_column));
                for (std::size_t below = m_row + 1; below < m_rows.size(); ++below)
                    m_rows[below].clear();
                i += 2;
            } else if (c == '\x1b' && bytes.substr(i).starts_with("\x1b[")) {
                // Cursor up by n rows: "ESC [ n A".
                std::size_t end = i + 2;
                std::size_t n = 0;
                while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9')
                    n = n * 10 + static_cast<std::size_t>(bytes[end++] - '0');
                if (end < bytes.size() && bytes[end] == 'A')
                    m_row -= std::min(m_row, std::max<std::size_t>(n, 1));
                m_pendingWrap = false;
                i = end;
            } else if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) {
                // The rest of a UTF-8 character goes into its cell.
                const std::size_t cell = m_pendingWrap ? m_column : m_column - 1;
                if (m_column > 0 || m_pendingWrap)
                    Row()[cell] += c;
            } else {
                if (m_pendingWrap)
                    NewRow();
                Row().resize(std::max(Row().size(), m_column + 1), " ");
                Row()[m_column] = std::string(1, c);
                if (++m_column == m_columns) {
                    m_column = m_columns - 1;
                    m_pendingWrap = true;
                }
            }
        }
    }

    // Rows with text on them, and whether the cursor is at the start of an empty row.
    int RowsWithText() const
    {
        return static_cast<int>(
            std::count_if(m_rows.begin(), m_rows.end(), [](const Cells& row) { return !row.empty(); }));
    }
    bool CursorOnCleanLine() const
    {
        return m_column == 0 && !m_pendingWrap && m_row + 1 == m_rows.size() && m_rows.back().empty();
    }
    // The cursor's row and column.
    std::pair<std::size_t, std::size_t> Cursor() const { return {m_row, m_column}; }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (const Cells& cells : m_rows) {
            rows.emplace_back();
            for (const std::string& cell : cells)
                rows.back() += cell;
        }
        return rows;
    }

private:
    using Cells = std::vector<std::string>;  // one character, in UTF-8, a column

    Cells& Row() { return m_rows[m_row]; }
    void NewRow()
    {
        if (++m_row == m_rows.size())
            m_rows.emplace_back();
        m_column = 0;
        m_pendingWrap = false;
    }

    std::size_t m_columns;
    std::size_t m_row = 0;
    std::size_t m_column = 0;
    bool m_pendingWrap = false;
    std::vector<Cells> m_rows{1};
};

}  // namespace selvane::test_terminal
