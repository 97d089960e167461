#include "DateReport.h"

#include "platform/Ansi.h"

#include <cmath>
#include <cstdio>

namespace selvane_date {
namespace {

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendJsonString(std::string& out, const CString& text)
{
    out += '"';
    for (const char byte : text.View()) {
        // The program's texts are Windows-1252; JSON is UTF-8.
        const char32_t c = ansi::ToUnicode(static_cast<unsigned char>(byte));
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                AppendUtf8(out, c);
            }
        }
    }
    out += '"';
}

class JsonObject {
public:
    void Add(const char* name, std::int64_t value) { Key(name) += std::to_string(value); }
    void Add(const char* name, bool value) { Key(name) += value ? "true" : "false"; }
    void Add(const char* name, const CString& value) { AppendJsonString(Key(name), value); }

    // Seventeen significant digits read back as the same double.
    void Add(const char* name, double value)
    {
        if (!std::isfinite(value)) {
            Key(name) += "null";
            return;
        }
        char number[32];
        std::snprintf(number, sizeof number, "%.17g", value);
        Key(name) += number;
    }

    std::string Close() { return m_text + '}'; }

private:
    std::string& Key(const char* name)
    {
        m_text += m_text.size() == 1 ? "\"" : ",\"";
        m_text += name;
        m_text += "\":";
        return m_text;
    }

    std::string m_text = "{";
};

}  // namespace

TickRun RunTicks(CMarsClock& clock, int mode, std::int64_t t, std::int64_t ticks)
{
    clock.StartClock(mode, t);
    for (std::int64_t i = 0; i < ticks; ++i)
        clock.Tick();
    return {ticks, clock.m_bSolEnd != FALSE, clock.Period()};
}

std::string FormatLine(const CCalendarRecord& record)
{
    // The sol-change text names itself; the numeric one needs the label.
    const std::string_view text = record.m_strMarsSolDate.View();
    const char* label = text.starts_with("Mars Sol Date") ? "" : "Mars Sol Date ";
    char time[48];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", record.m_nHours, record.m_nMinutes, record.m_nSeconds);

    std::string line;
    line += record.m_strWeeksol.View();
    line += ' ';
    line += std::to_string(record.m_nSol);
    line += ' ';
    line += record.m_strMonth.View();
    line += ' ';
    line += std::to_string(record.m_nYear);
    line += ", ";
    line += label;
    line += text;
    line += ", ";
    line += time;
    return line;
}

std::string FormatJson(const CCalendarRecord& record, std::int64_t t, const std::optional<TickRun>& run)
{
    JsonObject json;
    json.Add("clock", t);
    json.Add("mode", std::int64_t{record.m_nMode});
    json.Add("mars_sol_date", record.m_dMarsSolDate);
    json.Add("mars_sol_date_text", record.m_strMarsSolDate);
    json.Add("sol_number", std::int64_t{record.m_nSolNumber});
    json.Add("year", std::int64_t{record.m_nYear});
    json.Add("month", std::int64_t{record.m_nMonth});
    json.Add("month_name", record.m_strMonth);
    json.Add("sol", std::int64_t{record.m_nSol});
    json.Add("weeksol", std::int64_t{record.m_nWeeksol});
    json.Add("weeksol_name", record.m_strWeeksol);
    json.Add("hours", std::int64_t{record.m_nHours});
    json.Add("minutes", std::int64_t{record.m_nMinutes});
    json.Add("seconds", std::int64_t{record.m_nSeconds});
    if (run) {
        json.Add("ticks", run->ticks);
        json.Add("sol_end", run->solEnd);
        json.Add("period_ms", std::int64_t{run->periodMs});
    }
    return json.Close();
}

std::string Report(const DateOptions& options, std::int64_t now)
{
    const std::int64_t t = options.at.value_or(now);
    CMarsClock clock;
    std::optional<TickRun> run;
    if (options.ticks)
        run = RunTicks(clock, options.mode, t, *options.ticks);
    else
        clock.StartClock(options.mode, t);
    return (options.json ? FormatJson(clock, t, run) : FormatLine(clock)) + '\n';
}

}  // namespace selvane_date
