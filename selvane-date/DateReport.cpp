/*
 * Turns a moment on the Mars calendar clock into one line of text or a JSON object, and checks
 * beforehand whether the options can be met. The checks and the report fall back to the same `now`
 * when no moment is given, so they agree only if the caller passes each the same value. Report
 * starts the clock, runs the ticks if asked, then hands the clock itself to the formatters as the
 * calendar record. Standard-time members or lines come after the calendar's, and a moment before
 * the calendar begins takes a path of its own that starts no clock.
 */
#include "DateReport.h"

#include "StandardReport.h"
#include "Text.h"
#include "Translate.h"
#include "base/Integers.h"
#include "calendar/MarsDate.h"
#include "platform/Ansi.h"
#include "standardtime/StandardTime.h"

#include <climits>
#include <cmath>

namespace selvane::date {
namespace {

// The program's texts are Windows-1252; the terminal and JSON take UTF-8.
void AppendText(std::string& out, const CString& text)
{
    // The cast comes first because plain char may be signed: byte 0xE9 would otherwise arrive as
    // -23 instead of 233, which becomes the two UTF-8 bytes C3 A9.
    for (const char byte : text.View())
        AppendUtf8(out, ansi::ToUnicode(static_cast<unsigned char>(byte)));
}

std::string Utf8(const CString& text)
{
    std::string out;
    AppendText(out, text);
    return out;
}

std::string TimeText(const CCalendarRecord& record)
{
    std::string time;
    base::AppendTwoDigits(time, record.m_nHours);
    time += ':';
    base::AppendTwoDigits(time, record.m_nMinutes);
    time += ':';
    base::AppendTwoDigits(time, record.m_nSeconds);
    return time;
}

}  // namespace

// The clock is the caller's and stays at the moment it reached, so Report can read the calendar
// from it afterwards. The returned count may be smaller than `ticks` when the run stops early;
// CheckTicks relies on that.
TickRun RunTicks(CMarsClock& clock, int mode, std::int64_t t, std::int64_t ticks)
{
    clock.StartClock(mode, t);
    const std::int64_t run = clock.RunOnCount(ticks);
    // Read after the run, so both values describe the clock as the last tick left it.
    return {run, clock.m_bSolEnd != FALSE, clock.Period()};
}

Status CheckTicks(const DateOptions& options, std::int64_t now)
{
    if (!options.ticks)
        return {};
    // The clock reads the Mars Sol Date again as it runs, which moves the changes of sol
    // by a tick now and then: only the run itself knows where the last one falls.
    CMarsClock clock;
    // This clock is a throwaway: Report starts another from the same moment and repeats the run.
    const std::int64_t left = RunTicks(clock, options.mode, options.at.value_or(now), *options.ticks).ticks;
    if (left == *options.ticks)
        return {};
    // If 10 ticks were asked for and 5 ran, the message names tick 6 as the one that fails and 5
    // as the most; the count that ran also picks the plural form.
    return Failure{TrPlural(
        "--ticks: tick %1 would carry the sol number past %2; from that moment the clock can "
        "run at most %3 tick",
        "--ticks: tick %1 would carry the sol number past %2; from that moment the clock can run at most %3 "
        "ticks",
        static_cast<unsigned long>(left), {IntegerText(left + 1), IntegerText(INT_MAX), IntegerText(left)})};
}

Status CheckStandardTime(const DateOptions& options, std::int64_t now)
{
    const std::int64_t t = options.at.value_or(now);
    // Without the standard time there is no era to respect, so the moment passes whatever its
    // value.
    if (!options.standard || standardtime::WithinFittedEra(static_cast<double>(t)))
        return {};
    // Translators: %1 is the moment in Unix seconds; %2 and %3 are the first and the
    // last second of the years 1800 to 2199, as "-5364662400" and "7258118399".
    return Failure{
        Tr("--standard: %1 is outside 1800 to 2199 (Unix seconds %2 to %3), the years the standard "
           "Mars time's equations are fitted to",
            {IntegerText(t), IntegerText(static_cast<std::int64_t>(standardtime::kFittedEraStart)),
                IntegerText(static_cast<std::int64_t>(standardtime::kFittedEraEnd) - 1)})};
}

LineParts DateLineParts(const CCalendarRecord& record)
{
    // The order in which the parts are left out, first to last.
    enum Rank { kMarsSolDate, kWeeksol, kDate, kTime };

    std::string date = IntegerText(record.m_nSol) + ' ';
    AppendText(date, record.m_strMonth);
    date += ' ' + IntegerText(record.m_nYear);
    // The sol-change text names itself; the numeric one needs the label.
    const std::string_view text = record.m_strMarsSolDate.View();
    std::string marsSolDate = text.starts_with("Mars Sol Date") ? "" : "Mars Sol Date ";
    AppendText(marsSolDate, record.m_strMarsSolDate);

    LineParts line;
    // Parts are added in reading order, while the rank separately sets which goes first when room
    // is short: the Mars Sol Date is dropped first and the time last.
    line.Add("", Utf8(record.m_strWeeksol), kWeeksol);
    line.Add(" ", std::move(date), kDate);
    line.Add(", ", std::move(marsSolDate), kMarsSolDate);
    line.Add(", ", TimeText(record), kTime);
    return line;
}

std::string FormatLine(const CCalendarRecord& record) { return DateLineParts(record).Text(); }

namespace {

// The calendar's members of the JSON object after "clock" and "mode", in their order:
// `add(name, value)` for each.
template <class Add> void CalendarMembers(const CCalendarRecord& record, Add add)
{
    add("mars_sol_date", record.m_dMarsSolDate);
    add("mars_sol_date_text", Utf8(record.m_strMarsSolDate));
    add("sol_number", record.m_nSolNumber);
    add("year", record.m_nYear);
    add("month", record.m_nMonth);
    add("month_name", Utf8(record.m_strMonth));
    add("sol", record.m_nSol);
    add("weeksol", record.m_nWeeksol);
    add("weeksol_name", Utf8(record.m_strWeeksol));
    add("hours", record.m_nHours);
    add("minutes", record.m_nMinutes);
    add("seconds", record.m_nSeconds);
}

}  // namespace

JsonObject CalendarJson(const CCalendarRecord& record, std::int64_t t, const std::optional<TickRun>& run)
{
    JsonObject json;
    json.Add("clock", t);
    json.Add("mode", record.m_nMode);
    CalendarMembers(record, [&json](std::string_view name, const auto& value) { json.Add(name, value); });
    // These members exist only when ticks were asked for, and give the count that really ran.
    if (run) {
        json.Add("ticks", run->ticks);
        json.AddBool("sol_end", run->solEnd);
        json.Add("period_ms", std::int64_t{run->periodMs});
    }
    return json;
}

std::string BeforeCalendarLine(std::int64_t t)
{
    return "Selvane's calendar begins later (" + UtcText(FirstRepresentableClock()) + ") (@" + IntegerText(t)
        + ")";
}

JsonObject BeforeCalendarJson(std::int64_t t, int mode)
{
    JsonObject json;
    json.Add("clock", t);
    json.Add("mode", mode);
    // The empty record only serves to walk the list of names; its values are ignored, so both JSON
    // forms keep the same calendar keys in the same order.
    CalendarMembers(CCalendarRecord{}, [&json](std::string_view name, const auto&) { json.AddNull(name); });
    return json;
}

std::string Report(const DateOptions& options, std::int64_t now, DegreeStyle style)
{
    // Ticks move the calendar but not `t`: "clock", the number after "@" and the standard time all
    // stay at the starting moment.
    const std::int64_t t = options.at.value_or(now);
    // Only the standard time reaches before the first sol (ParseWhen's Reach).
    if (options.standard && t < FirstRepresentableClock()) {
        const auto seconds = static_cast<double>(t);
        if (options.json) {
            JsonObject json = BeforeCalendarJson(t, options.mode);
            AddStandardMembers(json, seconds, options.place, options.missions);
            return std::move(json).Text() + '\n';
        }
        return BeforeCalendarLine(t) + '\n' + StandardLines(seconds, options.place, style, options.missions);
    }
    CMarsClock clock;
    std::optional<TickRun> run;
    if (options.ticks)
        run = RunTicks(clock, options.mode, t, *options.ticks);
    else
        clock.StartClock(options.mode, t);
    if (options.json) {
        JsonObject json = CalendarJson(clock, t, run);
        if (options.standard)
            AddStandardMembers(json, static_cast<double>(t), options.place, options.missions);
        return std::move(json).Text() + '\n';
    }
    // Gives "(@1000)" without ticks, "(@1000 + 1 tick)" or "(@1000 + 5 ticks)" with them.
    std::string line = FormatLine(clock) + " (@" + IntegerText(t);
    if (run)
        line += " + " + IntegerText(run->ticks) + (run->ticks == 1 ? " tick" : " ticks");
    line += ")\n";
    if (options.standard)
        line += StandardLines(static_cast<double>(t), options.place, style, options.missions);
    return line;
}

}  // namespace selvane::date
