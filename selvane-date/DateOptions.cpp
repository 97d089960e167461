#include "DateOptions.h"

#include "DateReport.h"
#include "PlaceOptions.h"
#include "Text.h"
#include "Translate.h"
#include "calendar/MarsDate.h"

#include <array>

namespace selvane::date {
namespace {

// What the command line gave. The table's binders write each option's value into it:
// a flag or a value read at once into the options, the rest kept as written until the
// rules in ParseArguments read them, once every option is known (-u, the place).
struct CommandLine : DateOptions {
    std::optional<std::string_view> when;
    std::optional<std::string_view> fileName;
    std::optional<std::string_view> site;
    std::optional<std::string_view> longitude;
    std::optional<std::string_view> latitude;
};

// Takes an option's value (empty for an option without one), or says what is wrong with it.
using Binder = Status (*)(CommandLine& line, std::string_view value);

// An option without a value, which turns `flag` on.
template <bool DateOptions::*flag> Status SetFlag(CommandLine& line, std::string_view)
{
    line.*flag = true;
    return {};
}

// An option whose value is kept as written, for a rule to read once all are known.
template <std::optional<std::string_view> CommandLine::*text>
Status KeepText(CommandLine& line, std::string_view value)
{
    line.*text = value;
    return {};
}

// An option whose value `parse` reads at once into `member`.
template <auto member, auto parse> Status ParseInto(CommandLine& line, std::string_view value)
{
    auto parsed = parse(value);
    if (!parsed)
        return parsed.AsFailure();
    line.*member = *std::move(parsed);
    return {};
}

Status Nothing(CommandLine&, std::string_view) { return {}; }

// One option. A new option is one more row: its names, its value's name when it takes
// one, its line of help, and where its value goes.
struct OptionRow {
    std::string_view shortNames;  // letters after a single '-', each on its own
    std::string_view longName;    // the name that messages use
    std::string_view alias;       // a second long name, or empty
    std::string_view valueName;   // empty for an option without a value
    std::string_view help;
    Binder take;
    // Help and Version print their text instead of running, whatever else is given.
    Action action = Action::Run;
};

constexpr OptionRow kOptions[] = {
    {"d", "at", "date", "WHEN", TR_NOOP("the moment to show instead of now (the forms of WHEN are below)"),
        KeepText<&CommandLine::when>},
    {"f", "file", "", "FILE",
        TR_NOOP("read one WHEN a line from FILE (- for standard input) and show each moment in turn, with "
                "every other option applying to each; a line that is not a WHEN gets its error with its line "
                "number, and the status is then 1"),
        KeepText<&CommandLine::fileName>},
    {"u", "utc", "", "", TR_NOOP("read a WHEN without a zone as UTC instead of local time"),
        SetFlag<&DateOptions::utc>},
    {"", "mode", "", "MODE",
        TR_NOOP(
            "how the sol is divided: 0 or extended-day (24 hours of 60 minutes, then a short hour 24; the "
            "default), 1 or twenty-hours (hours of 74 minutes, then a short hour 19), 2 or slow-second "
            "(86400 slow seconds)"),
        ParseInto<&DateOptions::mode, ParseMode>},
    {"", "json", "", "",
        TR_NOOP(
            "print one JSON object on one line instead of the line for people; with --watch, one object per "
            "tick (JSON Lines)"),
        SetFlag<&DateOptions::json>},
    {"", "ticks", "", "N",
        TR_NOOP(
            "run the clock N ticks (0 to 1000000000) from that moment, as the window's timer would, and show "
            "where it stands"),
        ParseInto<&DateOptions::ticks, ParseTicks>},
    {"", "watch", "", "",
        TR_NOOP(
            "keep the clock running at its own tick periods until Ctrl-C or SIGTERM: redrawn in place on a "
            "terminal, one line per tick otherwise"),
        SetFlag<&DateOptions::watch>},
    {"", "standard", "", "",
        TR_NOOP(
            "also show the standard Mars time that mission teams use (Allison & McEwen 2000, NASA's Mars24): "
            "MTC, the standard Mars Sol Date, the Mars Year and Ls with the northern season; and Earth and "
            "Mars: their distance, the light time, the solar elongation and the next conjunction and "
            "opposition"),
        SetFlag<&DateOptions::standard>},
    {"", "missions", "", "",
        TR_NOOP(
            "also show each lander's mission clock: its sol and mission time, its local true solar time "
            "and the Sun's elevation, one line per lander in the order of --site list; implies --standard"),
        SetFlag<&DateOptions::missions>},
    {"", "site", "", "NAME",
        TR_NOOP(
            "a landing site (perseverance, curiosity, viking 1, ...; case does not matter) for the standard "
            "time's local times and Sun; implies --standard; --site list shows the known sites"),
        KeepText<&CommandLine::site>},
    {"", "longitude", "", "DEG",
        TR_NOOP(
            "a place by its longitude in degrees, east positive (137.4417, 137.4417E, 222.5583W or -42.5), "
            "for the local mean and true solar time (LMST, LTST); implies --standard"),
        KeepText<&CommandLine::longitude>},
    {"", "latitude", "", "DEG",
        TR_NOOP("with --longitude, the place's planetocentric latitude in degrees (-4.59, 4.59S or "
                "18.4446N), for the Sun's elevation and azimuth"),
        KeepText<&CommandLine::latitude>},
    {"h", "help", "", "", TR_NOOP("show this help and exit"), Nothing, Action::Help},
    {"Vv", "version", "", "", TR_NOOP("show the version and exit"), Nothing, Action::Version},
};

constexpr std::size_t kOptionCount = std::size(kOptions);

std::string Dashed(std::string_view name) { return "--" + std::string(name); }

// A long option found by the name given: its row, and its name in full for messages.
struct LongName {
    const OptionRow* row;
    std::string_view name;
};

// The long option that `name` names: the option of that name or alias, or else the one
// option whose names begin with it, as getopt_long reads an abbreviation ("--lon",
// "--lat"). A beginning that more than one option shares is refused, naming them.
Result<LongName> FindLong(std::string_view name)
{
    std::vector<LongName> begun;
    for (const OptionRow& row : kOptions) {
        for (const std::string_view full : {row.longName, row.alias}) {
            if (full.empty())
                continue;
            if (name == full)
                return LongName{&row, full};
            if (!name.empty() && full.starts_with(name) && (begun.empty() || begun.back().row != &row))
                begun.push_back({&row, full});
        }
    }
    if (begun.size() == 1)
        return begun.front();
    if (begun.empty())
        // Translators: %1 is the option as the user wrote it, in quotes: '--bogus'.
        return Failure{Tr("unknown option %1", {Quoted(Dashed(name))})};
    std::string candidates;
    for (const LongName& candidate : begun)
        candidates += (candidates.empty() ? "" : ", ") + Quoted(Dashed(candidate.name));
    // Translators: %1 is the option as the user wrote it, in quotes: '--l'; %2 the
    // options it could be, in quotes: '--longitude', '--latitude'.
    return Failure{Tr("ambiguous option %1; it could be %2", {Quoted(Dashed(name)), candidates})};
}

// Compares single bytes and minds the case, so "V" and "v" both have to be listed for --version to
// answer to either. If two rows shared a letter, the earlier one would win.
const OptionRow* FindShort(char letter)
{
    for (const OptionRow& row : kOptions) {
        if (row.shortNames.find(letter) != std::string_view::npos)
            return &row;
    }
    return nullptr;
}

// Words of `text` after `indent` spaces, broken before column 80; a column is a
// character, however many bytes of UTF-8 it takes.
void AppendWrapped(std::string& out, std::string_view text, std::size_t column, std::size_t indent)
{
    constexpr std::size_t kWidth = 79;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        // The extra 1 is the space before the word. At column 70 an eight-letter word fits (70 + 1
        // + 8 = 79) and a nine-letter one moves to the next line. A word at the start of a line is
        // written however long it is, since a break there would gain nothing.
        if (column > indent && column + 1 + Columns(word) > kWidth) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
        } else if (column > indent) {
            out += ' ';
            ++column;
        }
        out += word;
        column += Columns(word);
        // With no space left the whole rest is removed, which ends the loop; otherwise the word
        // goes together with its one space.
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    }
    out += '\n';
}

std::string HelpText()
{
    std::string help = Tr("Usage: selvane-date [OPTION]...\n"
                          "Shows the Martian date and time of sol from the calendar and clock of the\n"
                          "Selvane window, for now or for the moment given.\n");
    help += '\n';
    constexpr std::size_t kHelpColumn = 26;
    for (const OptionRow& row : kOptions) {
        std::string names = "  ";
        for (const char letter : row.shortNames) {
            names += '-';
            names += letter;
            names += ", ";
        }
        if (row.shortNames.empty())
            names += "    ";
        names += "--";
        names += row.longName;
        if (!row.alias.empty()) {
            names += ", --";
            names += row.alias;
        }
        if (!row.valueName.empty()) {
            names += ' ';
            names += row.valueName;
        }
        help += names;
        std::size_t column = names.size();
        if (column + 2 > kHelpColumn) {
            help += '\n';
            column = 0;
        }
        help.append(kHelpColumn - column, ' ');
        AppendWrapped(help, Tr(row.help.data()), kHelpColumn, kHelpColumn);
    }
    help += '\n';
    help += Tr("A long option may be cut to a beginning that no other option shares: --lon\n"
               "is --longitude, --lat is --latitude.\n");
    help += '\n';
    // Translators: keep the examples in the first column as they are, and the lines
    // within 79 columns.
    help += Tr("WHEN is Unix seconds, an ISO 8601 date with or without a time of day, now or\n"
               "today:\n"
               "  896626897, @896626897, @-1000   seconds since 1970-01-01 00:00:00 UTC; a\n"
               "                                  number alone is always seconds\n"
               "  1998-05-31T15:01:37Z            date and time, 'T' or one space between\n"
               "  1998-05-31 17:01:37+02:00       zone Z, z, +hh:mm, +hhmm or +hh (or -)\n"
               "  19980531T150137Z                the basic form, without '-' and ':'\n"
               "  1998-151T15:01Z                 an ordinal date; the seconds may be left\n"
               "                                  out, or the minutes and seconds\n"
               "  1998-W22-7T15Z                  a week date (weekday 1 is Monday)\n"
               "  1998-05-31T15:01:37.5Z          one fraction, '.' or ',', on the last\n"
               "                                  part, dropped toward the past: 15:30.9\n"
               "                                  is 15:30:54\n"
               "  1998-05-31                      a date alone: the midnight it begins with\n"
               "  now                             the moment the command runs, as without\n"
               "                                  --at (any case, as date -d reads it)\n"
               "  today                           the midnight that began today, as a date\n"
               "                                  alone\n");
    help += '\n';
    help += Tr("A time without a zone is local time (TZ), or UTC with -u. A local time that\n"
               "the clocks skip (a change to summer time) is refused; one that they show\n"
               "twice is the earlier; a day whose midnight is skipped begins at the jump.\n"
               "24:00:00 is the end of the day. 23:59:60 UTC, a leap second, is read as the\n"
               "second after it: the computer's clock counts no leap seconds. The calendar\n"
               "covers Unix seconds %1 to %2.\n",
        {IntegerText(FirstRepresentableClock()), IntegerText(LastRepresentableClock())});
    help += '\n';
    help += Tr("Output: the sol, month and year, the Mars Sol Date and the time of sol, then\n"
               "the Unix seconds used; --json gives the same as one object, the seconds as\n"
               "\"clock\".\n");
    help += '\n';
    help += Tr("With --standard (or a place) a second line gives the standard Mars time of\n"
               "Allison & McEwen as NASA's Mars24 computes it: Coordinated Mars Time (MTC),\n"
               "the standard Mars Sol Date (Selvane's own runs about 0.0112 sol behind it),\n"
               "the Mars Year (Mars Year 1 began on 1955-04-11) and the solar longitude Ls\n"
               "with the season of the northern hemisphere. A third line gives Earth and\n"
               "Mars: their distance (AU and km), the one-way light time, the solar\n"
               "elongation (the Sun-Earth-Mars angle), Mars's distance from the Sun and the\n"
               "UTC dates of the next solar conjunction (least elongation, Mars behind the\n"
               "Sun) and opposition (greatest elongation). With a place a fourth line gives\n"
               "its local mean and true solar time and the Sun's elevation and azimuth\n"
               "(clockwise from north), and the sunrise and sunset of its local sol (LMST\n"
               "midnight to midnight; \"polar day\" or \"polar night\" when there are none),\n"
               "with a lander's sol and mission time at its own site. --json adds the objects\n"
               "\"standard\" (with the conjunctions and oppositions before and after the\n"
               "moment) and \"site\"; the degree sign is written \"deg\" when the locale is\n"
               "not UTF-8. The standard time is computed for 1800 to 2199, the era its\n"
               "equations are fitted to; before Selvane's calendar begins (1873-12-30) it\n"
               "comes alone, under a line that says so, and the JSON has null for Selvane's\n"
               "fields. TT - UTC is the leap-second table from 1972 on, the official\n"
               "TAI - UTC of 1961 to 1971 (its offsets and rates) before, and Delta T\n"
               "(Espenak & Meeus 2006, UTC taken as UT1) before 1961.\n");
    help += '\n';
    help += Tr("--missions adds a line for each lander: its sol and mission time, its LTST and\n"
               "the Sun's elevation, and the date of its last contact once its mission has\n"
               "ended. Spirit, Opportunity, Phoenix, Curiosity, InSight and Perseverance follow\n"
               "their teams' published clocks; the others are worked out here as their teams\n"
               "told time (the Vikings' Lander Local Time in Earth hours, to 24:39:35;\n"
               "Pathfinder's LTST; LMST for Zhurong, whose clock is not published) and marked\n"
               "\"(approximate)\": near a local midnight they can be a sol off the mission's\n"
               "own count. Before its first sol a lander shows \"before Sol 0\" (\"before\n"
               "Sol 1\" when it counts from 1).\n"
               "--json adds the array \"missions\" (\"sol\", \"mission_time\" and\n"
               "\"mission_hours\" are null before the first sol, \"ended\" while the mission\n"
               "goes on).\n");
    help += '\n';
    help += Tr("With --file each line is a WHEN, and each gives its line or JSON object in\n"
               "turn; a line that is not one gives its error on standard error with its\n"
               "line number (and with --json an object with \"line\" and \"error\"), and\n"
               "the rest are still shown.\n");
    help += '\n';
    help += Tr("Exit status: 0 done; 1 a failure while running (the output, the computer's\n"
               "clock, a line of --file refused); 2 a usage error; 130 or 143 when --watch\n"
               "is ended by SIGINT or SIGTERM.\n");
    help += '\n';
    help += Tr("Examples:\n");
    help += "  selvane-date --at 1998-05-31T15:01:37Z --mode twenty-hours\n"
            "  selvane-date --watch --mode slow-second\n"
            "  selvane-date --standard --site perseverance\n"
            "  selvane-date --missions\n"
            "  selvane-date --watch --missions --at 2026-12-22T00:00:00Z\n"
            "  selvane-date --json --longitude 184.702W --latitude 14.640S\n"
            "  selvane-date --json --standard -f dates.txt\n";
    return help;
}

// Setting bit 0x20 turns an ASCII capital into its small letter ('L' 0x4C becomes 'l' 0x6C) and
// leaves a small one alone, so "List" and "LIST" match too, whatever the locale. The length is
// tested first, which keeps the four indexes in range.
bool IsSiteList(std::string_view name)
{
    return name.size() == 4 && (name[0] | 0x20) == 'l' && (name[1] | 0x20) == 'i' && (name[2] | 0x20) == 's'
        && (name[3] | 0x20) == 't';
}

}  // namespace

Result<int> ParseMode(std::string_view text)
{
    for (const ClockModeDefinition& mode : kClockModes) {
        if (text == mode.name || text == IntegerText(mode.mode))
            return mode.mode;
    }
    // Translators: %1 is the user's text in quotes; the names in parentheses are the
    // option's values, kept as they are.
    return Failure{Tr("--mode: %1 is not a clock mode (0, 1, 2, extended-day, twenty-hours or slow-second)",
        {Quoted(text)})};
}

// The order of the tests picks the message. A number too large for the integer type has no usable
// value, so its sign is read from the text: a huge negative one is "negative", not "more than" the
// limit. Text that is no number at all is sorted out next, and the upper limit comes last.
Result<std::int64_t> ParseTicks(std::string_view text)
{
    const ParsedInteger n = ParseInteger(text);
    if ((n.value && *n.value < 0) || (n.overflow && text.starts_with('-')))
        return Failure{Tr("--ticks: %1 is negative", {Quoted(text)})};
    if (!n.value && !n.overflow)
        return Failure{Tr("--ticks: %1 is not a whole number of ticks", {Quoted(text)})};
    // Past the test above, either the number overflowed or it has a value, so the value is read
    // only when there is one. 1000000000 itself is accepted and 1000000001 is not.
    if (n.overflow || *n.value > kMaxTicks)
        // Translators: %1 is the user's text in quotes; %2 is the largest number of
        // ticks, 1000000000.
        return Failure{Tr("--ticks: %1 is more than %2", {Quoted(text), IntegerText(kMaxTicks)})};
    return *n.value;
}

namespace {

// One option as the command line gave it, with its value (empty for a flag).
struct Given {
    // Never null: an option that is not in the table ends the reading before a Given is made.
    const OptionRow* row;
    // A view into the caller's arguments, which must outlive it.
    std::string_view value;
};

// The long option at arguments[i] ("--name", "--name=value" or "--name value", which
// moves i on to the value), added to `given`.
Status ReadLongOption(
    const std::vector<std::string_view>& arguments, std::size_t& i, std::vector<Given>& given)
{
    const std::string_view argument = arguments[i];
    const std::size_t equals = argument.find('=');
    const Result<LongName> found
        = FindLong(argument.substr(2, equals == std::string_view::npos ? equals : equals - 2));
    if (!found)
        return found.AsFailure();
    const OptionRow* row = found->row;
    const std::string_view name = found->name;
    std::string_view value;
    if (row->valueName.empty()) {
        if (equals != std::string_view::npos)
            return Failure{Tr("unexpected value after %1", {Quoted(Dashed(name))})};
    } else if (equals != std::string_view::npos) {
        value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
        value = arguments[++i];
    } else {
        return Failure{Tr("missing value after %1", {Quoted(Dashed(name))})};
    }
    given.push_back({row, value});
    return {};
}

// The cluster of short options at arguments[i] ("-uV", "-mvalue", "-m value", which
// moves i on to the value), added to `given`.
Status ReadShortOptions(
    const std::vector<std::string_view>& arguments, std::size_t& i, std::vector<Given>& given)
{
    const std::string_view argument = arguments[i];
    for (std::size_t letter = 1; letter < argument.size(); ++letter) {
        const OptionRow* row = FindShort(argument[letter]);
        // When the first letter is unknown the message shows the whole word, since it may not have
        // been meant as a cluster at all. From the second letter on, it names both the letter and
        // the word: for "-uz" that is "-z" in "-uz".
        if (row == nullptr && letter == 1)
            return Failure{Tr("unknown option %1", {Quoted(argument)})};
        if (row == nullptr)
            return Failure{Tr(
                "unknown option %1 in %2", {Quoted(std::string{'-', argument[letter]}), Quoted(argument)})};
        // Flags let the loop go on to the next letter. An option with a value ends the cluster,
        // because the rest of the word, or else the next word, is that value: "-ud 5" is -u and
        // then -d with 5, while "-du" is -d with the value "u".
        if (row->valueName.empty()) {
            given.push_back({row, {}});
            continue;
        }
        if (letter + 1 < argument.size())
            given.push_back({row, argument.substr(letter + 1)});
        else if (i + 1 < arguments.size())
            given.push_back({row, arguments[++i]});
        else
            return Failure{Tr("missing value after %1", {Quoted(std::string{'-', argument[letter]})})};
        break;
    }
    return {};
}

// The options in the order given, each with its value.
Status ReadOptions(const std::vector<std::string_view>& arguments, std::vector<Given>& given)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // The command takes no plain words, so one is refused both before and after "--", and so
        // is a lone "-". Values never reach this test, since the two readers step over them.
        if (optionsEnded || argument == "-" || !argument.starts_with('-'))
            return Failure{Tr("unexpected argument %1", {Quoted(argument)})};
        Status read;
        if (argument == "--")
            optionsEnded = true;
        else if (argument.starts_with("--"))
            read = ReadLongOption(arguments, i, given);
        else
            read = ReadShortOptions(arguments, i, given);
        // The first error ends the reading, so an unknown option is reported even when --help is
        // also given.
        if (!read)
            return read;
    }
    return {};
}

// What the command does: the help wins over the version wherever each stands, and
// either over a run. An option of a run given twice is an error.
Result<ParsedArguments> ChooseAction(const std::vector<Given>& given)
{
    // One counter per row, not per name: "--at 5 --date 6" counts as --at given twice.
    std::array<int, kOptionCount> counts{};
    ParsedArguments result;
    result.action = Action::Run;
    for (const Given& option : given) {
        const auto index = static_cast<std::size_t>(option.row - kOptions);
        // Repeating --help or --version does no harm and is let through. A repeated option of a
        // run is refused even beside --help, because this test comes before any text is chosen.
        if (++counts[index] > 1 && option.row->action == Action::Run)
            // Translators: %1 is an option's long name, as "--mode".
            return Failure{Tr("%1 is given more than once", {Dashed(option.row->longName)})};
        // Help always takes over, while the other actions only replace a Run. "-V -h" goes from
        // Version to Help, "-h -V" stays at Help, and a --json after -V leaves Version in place.
        if (option.row->action == Action::Help || result.action == Action::Run)
            result.action = option.row->action;
    }
    if (result.action == Action::Help)
        result.text = HelpText();
    else if (result.action == Action::Version)
        result.text = std::string("selvane-date ") + SELVANE_VERSION + "\n";
    return result;
}

}  // namespace

// The rules, in the order their errors are reported: the words of the command line,
// options given twice, the help or the version, each value on its own, then the options
// against each other; the rules that need the computer's clock follow in CheckRun.
Result<ParsedArguments> ParseArguments(const std::vector<std::string_view>& arguments)
{
    std::vector<Given> given;
    if (Status read = ReadOptions(arguments, given); !read)
        return read.AsFailure();
    Result<ParsedArguments> chosen = ChooseAction(given);
    if (!chosen || chosen->action != Action::Run)
        return chosen;
    ParsedArguments result = *std::move(chosen);

    CommandLine line;
    for (const Given& option : given) {
        if (Status taken = option.row->take(line, option.value); !taken)
            return taken.AsFailure();
    }
    DateOptions& options = line;
    if (line.fileName)
        options.file = std::string(*line.fileName);

    // The moment, read once -u is known. The standard time reaches back before Selvane's
    // calendar; its date does not. "now" is the computer's clock, which --watch then
    // follows as it does without --at.
    const bool placeGiven = line.site || line.longitude || line.latitude;
    if (line.when && !NamesNow(*line.when)) {
        const auto when = ParseWhen(*line.when, options.utc ? Zoneless::Utc : Zoneless::LocalTime,
            options.standard || options.missions || placeGiven ? Reach::StandardTime : Reach::Calendar);
        if (!when)
            return Failure{Prefixed("--at", when.Error())};
        options.at = *when;
    }
    if (options.watch && options.ticks)
        return Failure{Tr("--watch and --ticks cannot be used together")};
    if (options.file && line.when)
        return Failure{Tr("--at and --file cannot be used together")};
    if (options.file && options.watch)
        return Failure{Tr("--watch and --file cannot be used together")};
    if (options.watch && options.at && *options.at < FirstRepresentableClock()) {
        // Translators: %1 is the moment in Unix seconds, as "-3471292800"; %2 is
        // "before the calendar's first sol, ...", translated on its own.
        return Failure{Tr("--watch: the clock cannot run from %1, which is %2",
            {IntegerText(*options.at), CheckInsideCalendar(*options.at).Error()})};
    }

    // "--site list" asks for the table instead of a run, whatever place is given besides.
    if (line.site && IsSiteList(*line.site)) {
        result.action = Action::SiteList;
        result.text = FormatSiteList();
        return result;
    }

    // The place, and the standard time that a place or the landers bring with them. A bad
    // latitude is named before its missing longitude: a user who adds the longitude
    // should not meet that error next.
    if (line.site && (line.longitude || line.latitude))
        return Failure{Tr("--site brings its own coordinates; give either --site or --longitude")};
    const Result<std::optional<StandardPlace>> place
        = ResolvePlace({.site = line.site, .longitude = line.longitude, .latitude = line.latitude});
    if (!place)
        return place.AsFailure();
    if (line.latitude && !line.longitude)
        return Failure{Tr("--latitude needs a --longitude")};
    options.place = *place;
    options.standard = options.standard || options.place.has_value() || options.missions;
    if (options.standard && options.ticks)
        return Failure{Tr("--ticks runs the window's clock away from the moment that the standard time is "
                          "shown for; use one or the other")};
    result.options = options;
    return result;
}

std::optional<RunRefusal> CheckRun(const DateOptions& options, std::int64_t now)
{
    if (!options.at) {
        if (const Status clock = CheckClockInsideCalendar(now); !clock)
            return RunRefusal{clock.Error(), false};
    }
    if (const Status ticks = CheckTicks(options, now); !ticks)
        return RunRefusal{ticks.Error(), true};
    // The standard time's era is the user's to keep to with --at, the clock's without.
    if (const Status standard = CheckStandardTime(options, now); !standard)
        return RunRefusal{standard.Error(), options.at.has_value()};
    return std::nullopt;
}

}  // namespace selvane::date
