#include "selvane-date/DateOptions.h"

#include "calendar/MarsDate.h"
#include "platform/RuntimeClock.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace selvane::date;

namespace {

Result<ParsedArguments> Parse(const std::vector<std::string>& arguments)
{
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    return ParseArguments(views);
}

struct ValidRow {
    const char* name;
    std::vector<std::string> arguments;
    DateOptions expected;
};

std::vector<ValidRow> ValidRows()
{
    const std::string first = std::to_string(FirstRepresentableClock());
    const std::string last = std::to_string(LastRepresentableClock());
    return {
        {"no options: now in mode 0", {}, {}},
        {"unix seconds", {"--at", "896626897"}, {.at = 896626897}},
        {"unix seconds after @", {"--at", "@896626897"}, {.at = 896626897}},
        {"negative seconds as the next argument", {"--at", "-1000"}, {.at = -1000}},
        {"negative seconds after @", {"--at=@-1000"}, {.at = -1000}},
        {"-d as date(1) spells it", {"-d", "1998-05-31T15:01:37Z"}, {.at = 896626897}},
        {"-d with its value attached", {"-d@896626897"}, {.at = 896626897}},
        {"-d with a negative value", {"-d", "-1000"}, {.at = -1000}},
        {"--date", {"--date", "896626897"}, {.at = 896626897}},
        // The computer's clock, followed by --watch, as without --at.
        {"now as date(1) reads it", {"--at", "now"}, {}},
        {"now in any case", {"-d", "NOW", "--watch"}, {.watch = true}},
        {"--date=", {"--date=1998-05-31 15:01:37Z"}, {.at = 896626897}},
        {"an option's value that looks like an option", {"--at=-5", "--json"}, {.at = -5, .json = true}},
        {"-u reads a zoneless time as UTC", {"-u", "-d", "1998-05-31T15:01:37"},
            {.at = 896626897, .utc = true}},
        {"--utc after the time still counts", {"--at", "1998-05-31T15:01:37", "--utc"},
            {.at = 896626897, .utc = true}},
        {"short flags clustered with a value last", {"-ud1998-05-31"}, {.at = 896572800, .utc = true}},
        {"first clock with sol 1", {"--at", first}, {.at = FirstRepresentableClock()}},
        {"last clock of the 32-bit sol number", {"--at", last}, {.at = LastRepresentableClock()}},
        {"mode by number", {"--mode", "1"}, {.mode = 1}},
        {"mode extended-day", {"--mode", "extended-day"}, {.mode = 0}},
        {"mode twenty-hours", {"--mode", "twenty-hours"}, {.mode = 1}},
        {"mode slow-second", {"--mode=slow-second"}, {.mode = 2}},
        {"zero ticks", {"--ticks", "0"}, {.ticks = 0}},
        {"minus zero ticks are zero", {"--ticks", "-0"}, {.ticks = 0}},
        {"ten million ticks", {"--ticks", "10000000"}, {.ticks = 10'000'000}},
        {"largest tick count", {"--ticks", std::to_string(kMaxTicks)}, {.ticks = kMaxTicks}},
        {"json with everything", {"--json", "--at", "0", "--mode", "2", "--ticks", "5"},
            {.at = 0, .mode = 2, .json = true, .ticks = 5}},
        {"watch with at and mode", {"--watch", "--at", "896626897", "--mode", "1"},
            {.at = 896626897, .mode = 1, .watch = true}},
        {"watch as JSON Lines", {"--watch", "--json"}, {.json = true, .watch = true}},
        // A long name cut to a beginning no other option shares, as getopt_long reads it.
        {"abbreviated flags", {"--js", "--w", "--u"}, {.json = true, .watch = true, .utc = true}},
        {"abbreviated with =", {"--a=0", "--mo=2"}, {.at = 0, .mode = 2}},
        {"the alias abbreviated", {"--dat", "0"}, {.at = 0}},
        {"abbreviated with the value next", {"--ti", "5"}, {.ticks = 5}},
    };
}

TEST(SelvaneDateArguments, ValidCommandLines)
{
    for (const ValidRow& row : ValidRows()) {
        SCOPED_TRACE(row.name);
        const Result<ParsedArguments> parsed = Parse(row.arguments);
        ASSERT_TRUE(parsed) << parsed.Error();
        ASSERT_EQ(parsed->action, Action::Run) << parsed->text;
        EXPECT_EQ(parsed->options.at, row.expected.at);
        EXPECT_EQ(parsed->options.mode, row.expected.mode);
        EXPECT_EQ(parsed->options.json, row.expected.json);
        EXPECT_EQ(parsed->options.ticks, row.expected.ticks);
        EXPECT_EQ(parsed->options.watch, row.expected.watch);
        EXPECT_EQ(parsed->options.utc, row.expected.utc);
    }
}

struct ErrorRow {
    const char* name;
    std::vector<std::string> arguments;
    std::string named;  // what the message has to point at
};

std::vector<ErrorRow> ErrorRows()
{
    const std::string beforeFirst = std::to_string(FirstRepresentableClock() - 1);
    const std::string afterLast = std::to_string(LastRepresentableClock() + 1);
    return {
        {"unknown option", {"--bogus"}, "unknown option '--bogus'"},
        {"unknown option with a value", {"--bogus=1"}, "unknown option '--bogus'"},
        {"unknown short options", {"-xq"}, "unknown option '-xq'"},
        {"unknown letter among known ones", {"-ux"}, "unknown option '-x' in '-ux'"},
        {"the toolkit's -platform", {"-platform", "xcb"}, "unknown option '-platform'"},
        {"the toolkit's -qmljsdebugger", {"-qmljsdebugger=port:1234"},
            "unknown option '-qmljsdebugger=port:1234'"},
        {"the toolkit's --help-all", {"--help-all"}, "unknown option '--help-all'"},
        {"flag given a value", {"--json=yes"}, "unexpected value after '--json'"},
        {"missing time", {"--at"}, "missing value after '--at'"},
        {"missing time after -d", {"-d"}, "missing value after '-d'"},
        {"missing mode", {"--mode"}, "missing value after '--mode'"},
        {"missing tick count", {"--ticks"}, "missing value after '--ticks'"},
        {"positional argument", {"now"}, "unexpected argument 'now'"},
        {"a lone dash", {"-"}, "unexpected argument '-'"},
        {"positional argument after --", {"--", "--json"}, "unexpected argument '--json'"},
        {"words", {"--at", "yesterday"}, "--at: 'yesterday' is neither Unix seconds nor an ISO 8601"},
        {"the next option taken as the time", {"--at", "--json"}, "--at: '--json' is neither"},
        {"before the first sol", {"--at", beforeFirst}, beforeFirst + " is before the calendar's first sol"},
        {"beyond the last sol number", {"--at", afterLast},
            afterLast + " is beyond the last sol the calendar numbers"},
        {"mode out of range", {"--mode", "3"}, "--mode: '3' is not a clock mode"},
        {"negative mode", {"--mode", "-1"}, "--mode: '-1' is not a clock mode"},
        {"mode name in capitals", {"--mode", "Slow-Second"}, "--mode: 'Slow-Second' is not a clock mode"},
        {"negative ticks", {"--ticks", "-1"}, "--ticks: '-1' is negative"},
        {"hugely negative ticks", {"--ticks", "-99999999999999999999"}, "is negative"},
        {"minus sign alone", {"--ticks", "-"}, "--ticks: '-' is not a whole number"},
        {"ticks in exponent form", {"--ticks", "1e7"}, "--ticks: '1e7' is not a whole number"},
        {"ticks with a plus sign", {"--ticks", "+5"}, "--ticks: '+5' is not a whole number"},
        {"empty ticks", {"--ticks", ""}, "--ticks: '' is not a whole number"},
        {"too many ticks", {"--ticks", std::to_string(kMaxTicks + 1)}, "is more than 1000000000"},
        {"ticks beyond 64 bits", {"--ticks", "99999999999999999999"}, "is more than"},
        {"mode given twice", {"--mode", "1", "--mode", "2"}, "--mode is given more than once"},
        {"time given as -d and --at", {"-d", "1", "--at", "2"}, "--at is given more than once"},
        {"now given twice", {"--at", "now", "-d", "now"}, "--at is given more than once"},
        {"flag given twice", {"--json", "--json"}, "--json is given more than once"},
        {"watch with ticks", {"--watch", "--ticks", "3"}, "--watch and --ticks"},
        {"unknown site", {"--site", "perseverence"},
            "--site: no site 'perseverence'; the closest is 'Perseverance' (--site list shows them all)"},
        {"site and coordinates", {"--site", "spirit", "--longitude", "1"},
            "give either --site or --longitude"},
        {"latitude without a longitude", {"--latitude", "-4.59"}, "--latitude needs a --longitude"},
        {"longitude beyond a turn", {"--longitude", "-360.5"}, "--longitude: '-360.5' is beyond 360 degrees"},
        {"latitude beyond a pole", {"--longitude", "1", "--latitude=90.5N"},
            "--latitude: '90.5N' is beyond 90 degrees"},
        {"longitude with a comma", {"--longitude", "137,4"}, "--longitude: '137,4' is not a longitude"},
        {"missing site", {"--site"}, "missing value after '--site'"},
        {"site and latitude", {"--site", "spirit", "--latitude", "1"}, "give either --site or --longitude"},
        {"a bad latitude is named before its missing longitude", {"--latitude", "95"},
            "--latitude: '95' is beyond 90 degrees"},
        {"an abbreviation two options share", {"--l", "5"},
            "ambiguous option '--l'; it could be '--longitude', '--latitude'"},
        {"--m begins two options", {"--m"}, "ambiguous option '--m'; it could be '--mode', '--missions'"},
        {"no name is the beginning of every option", {"--=5"}, "unknown option '--'"},
        {"longer than the option", {"--jsonx"}, "unknown option '--jsonx'"},
        {"an abbreviation named in full", {"--lon"}, "missing value after '--longitude'"},
        {"an abbreviated flag given a value", {"--js=yes"}, "unexpected value after '--json'"},
        {"given twice, once abbreviated", {"--lat", "1", "--latitude", "2", "--longitude", "3"},
            "--latitude is given more than once"},
        {"site given twice", {"--site", "spirit", "--site", "phoenix"}, "--site is given more than once"},
        {"standard with ticks", {"--standard", "--ticks", "3"}, "--ticks runs the window's clock away"},
        {"a place with ticks", {"--longitude", "5", "--ticks", "3"}, "--ticks runs the window's clock away"},
        {"standard given a value", {"--standard=yes"}, "unexpected value after '--standard'"},
        {"missions with ticks", {"--missions", "--ticks", "3"}, "--ticks runs the window's clock away"},
        {"missions given a value", {"--missions=all"}, "unexpected value after '--missions'"},
        {"control characters stay on the line", {"--at", "1\n2"}, "'1\\x0a2' is neither"},
        {"a bidirectional override is shown, not obeyed", {"--bogus\xE2\x80\xAE"}, "'--bogus\\u202e'"},
        // Before the first sol only the standard time has something to show.
        {"before the first sol without --standard", {"--at", "1850-01-01T00:00Z"},
            "(-3786825600) is before the calendar's first sol"},
        {"the standard time before 1800", {"--standard", "--at", "1799-12-31T23:59:59Z"},
            "(-5364662401) is before 1800, where the standard Mars time begins (the earliest time is "
            "-5364662400)"},
        {"watching from before the first sol", {"--standard", "--watch", "--at", "@-3786825600"},
            "--watch: the clock cannot run from -3786825600, which is before the calendar's first sol, "
            "1873-12-30 "
            "12:59:23 UTC (@-3029569237)"},
    };
}

TEST(SelvaneDateArguments, StandardTimeAndPlaces)
{
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        bool standard;
        const char* site;  // nullptr: none, or bare coordinates
        std::optional<double> east;
        std::optional<double> latitude;
    };
    const Row rows[] = {
        {"nothing asked", {"--json"}, false, nullptr, std::nullopt, std::nullopt},
        {"the standard time alone", {"--standard"}, true, nullptr, std::nullopt, std::nullopt},
        {"a site implies it", {"--site", "PERSEVERANCE"}, true, "Perseverance", 77.4509, 18.4446},
        {"a site with a space, after =", {"--site=viking 1", "--standard"}, true, "Viking 1", 312.05, 22.27},
        {"a longitude implies it", {"--longitude", "137.4417E"}, true, nullptr, 137.4417, std::nullopt},
        {"negative values as the next argument", {"--longitude", "-42.5", "--latitude", "-4.59"}, true,
            nullptr, 317.5, -4.59},
        {"negative values after =", {"--longitude=-42.5", "--latitude=-4.59"}, true, nullptr, 317.5, -4.59},
        {"west and south with watch", {"--watch", "--longitude", "184.702W", "--latitude", "14.640S"}, true,
            nullptr, 175.298, -14.64},
        {"before the first sol with --standard", {"--at", "@-3029569238", "--standard"}, true, nullptr,
            std::nullopt, std::nullopt},
        {"1800 with a site, the --at first", {"--at", "1800-01-01T00:00Z", "--site", "spirit"}, true,
            "Spirit", 175.298, -14.64},
        {"coordinates abbreviated", {"--lat", "18.4", "--lon", "77.5"}, true, nullptr, 77.5, 18.4},
        {"a site abbreviated", {"--si", "curiosity"}, true, "Curiosity", 137.4417, -4.5895},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Result<ParsedArguments> parsed = Parse(row.arguments);
        ASSERT_TRUE(parsed) << parsed.Error();
        ASSERT_EQ(parsed->action, Action::Run) << parsed->text;
        EXPECT_EQ(parsed->options.standard, row.standard);
        ASSERT_EQ(parsed->options.place.has_value(), row.east.has_value());
        if (!row.east)
            continue;
        const StandardPlace& place = *parsed->options.place;
        EXPECT_EQ(place.name.value_or(""), row.site ? row.site : "");
        EXPECT_NEAR(place.eastLongitude, *row.east, 1e-9);
        EXPECT_EQ(place.latitude, row.latitude);
    }
}

TEST(SelvaneDateArguments, TodayIsTheMidnightOfTheComputersClock)
{
    const selvane::runtime::ScopedClock clock([] { return std::int64_t{896626897}; });
    EXPECT_EQ(Parse({"-u", "--date=today"})->options.at, 896572800);
    EXPECT_EQ(Parse({"--at", "today", "--utc"})->options.at, 896572800);
}

TEST(SelvaneDateArguments, MissionsImplyTheStandardTime)
{
    const Result<ParsedArguments> alone = Parse({"--missions"});
    ASSERT_TRUE(alone) << alone.Error();
    ASSERT_EQ(alone->action, Action::Run) << alone->text;
    EXPECT_TRUE(alone->options.missions);
    EXPECT_TRUE(alone->options.standard);
    EXPECT_FALSE(alone->options.place);

    const Result<ParsedArguments> withSite
        = Parse({"--watch", "--missions", "--site", "curiosity", "--json"});
    ASSERT_TRUE(withSite) << withSite.Error();
    ASSERT_EQ(withSite->action, Action::Run) << withSite->text;
    EXPECT_TRUE(withSite->options.missions && withSite->options.watch && withSite->options.json);
    ASSERT_TRUE(withSite->options.place);
    EXPECT_EQ(withSite->options.place->name, "Curiosity");

    EXPECT_FALSE(Parse({"--site", "curiosity"})->options.missions);

    // As the standard time, the clocks reach back before Selvane's calendar.
    const Result<ParsedArguments> early = Parse({"--missions", "--at", "1850-01-01T00:00:00Z"});
    ASSERT_TRUE(early) << early.Error();
    ASSERT_EQ(early->action, Action::Run) << early->text;
    EXPECT_EQ(early->options.at, -3786825600);
}

TEST(SelvaneDateArguments, SiteListPrintsTheTable)
{
    for (const char* name : {"list", "LIST", "List"}) {
        const Result<ParsedArguments> parsed = Parse({"--site", name, "--json"});
        ASSERT_TRUE(parsed) << parsed.Error();
        EXPECT_EQ(parsed->action, Action::SiteList) << name;
        EXPECT_EQ(parsed->text, FormatSiteList()) << name;
    }
    EXPECT_EQ(Parse({"--site", "list", "--help"})->action, Action::Help);
}

TEST(SelvaneDateArguments, ErrorsNameTheProblemOnOneLine)
{
    for (const ErrorRow& row : ErrorRows()) {
        SCOPED_TRACE(row.name);
        const Result<ParsedArguments> parsed = Parse(row.arguments);
        ASSERT_FALSE(parsed) << parsed->text;
        EXPECT_NE(parsed.Error().find(row.named), std::string::npos) << parsed.Error();
        EXPECT_EQ(parsed.Error().find('\n'), std::string::npos) << parsed.Error();
    }
}

// The rules that need the computer's clock: whose fault a refusal is decides the exit
// status, the arguments' (a usage error) or the clock's.
TEST(SelvaneDateArguments, RunRulesTellTheUsersFaultFromTheClocks)
{
    const std::int64_t before = -3786825600;  // 1850-01-01
    const std::int64_t after = 7258118400;    // 2200-01-01
    const std::int64_t inside = 896626897;
    struct Row {
        const char* name;
        DateOptions options;
        std::int64_t now;
        const char* named;  // nullptr: the run can be made
        bool usage;
    };
    const Row rows[] = {
        {"a run from now", {}, inside, nullptr, false},
        {"the clock before the first sol", {}, before, "the computer's clock reads", false},
        {"--at before it, with the standard time", {.at = before, .standard = true}, inside, nullptr, false},
        {"a tick past the last sol number", {.at = LastRepresentableClock(), .ticks = 2}, inside,
            "would carry the sol number past", true},
        {"--at beyond the standard time's era", {.at = after, .standard = true}, inside,
            "is outside 1800 to 2199", true},
        {"the clock beyond it", {.standard = true}, after, "is outside 1800 to 2199", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<RunRefusal> refused = CheckRun(row.options, row.now);
        ASSERT_EQ(refused.has_value(), row.named != nullptr) << (refused ? refused->message : "");
        if (!refused)
            continue;
        EXPECT_NE(refused->message.find(row.named), std::string::npos) << refused->message;
        EXPECT_EQ(refused->usage, row.usage);
    }
}

TEST(SelvaneDateArguments, LongValuesAreCutInTheMessage)
{
    const Result<ParsedArguments> parsed = Parse({"--at", std::string(5000, 'x')});
    ASSERT_FALSE(parsed);
    EXPECT_LT(parsed.Error().size(), 200u) << parsed.Error();
}

TEST(SelvaneDateArguments, HelpAndVersionWinOverOtherOptions)
{
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--mode", "1", "--help"}, {"-h"}, {"--at", "yesterday", "--help"}, {"-V", "--help"}}) {
        SCOPED_TRACE(arguments.front());
        EXPECT_EQ(Parse(arguments)->action, Action::Help);
    }
    for (const char* option : {"--version", "-V", "-v"}) {
        const Result<ParsedArguments> version = Parse({option});
        ASSERT_TRUE(version) << version.Error();
        EXPECT_EQ(version->action, Action::Version) << option;
        EXPECT_EQ(version->text, "selvane-date 0.9.1.0\n");
    }
}

TEST(SelvaneDateArguments, HelpNamesEveryOptionTheFormsOfWhenAndTheStatuses)
{
    const std::string help = Parse({"--help"})->text;
    EXPECT_TRUE(help.starts_with("Usage: selvane-date [OPTION]...\n")) << help;
    for (const char* text : {"-d, --at, --date WHEN", "-u, --utc", "--mode MODE", "--json", "--ticks N",
             "--watch", "-h, --help", "-V, -v, --version", "1998-05-31T15:01:37Z", "19980531T150137Z",
             "1998-151", "1998-W22-7", "+hh:mm", "leap second", "local time (TZ)", "Exit status",
             "130 or 143", "Examples:", "--standard", "--site NAME", "--site list", "--longitude DEG",
             "--latitude DEG", "\"standard\" (with the conjunctions", "\"site\"", "0.0112 sol",
             "1800 to 2199", "one-way light time", "next solar conjunction (least elongation",
             "Selvane's calendar begins (1873-12-30)", "TAI - UTC of 1961 to 1971", "Espenak & Meeus 2006",
             "--missions", "\"missions\"", "(approximate)", "sunrise and sunset", "polar day"}) {
        EXPECT_NE(help.find(text), std::string::npos) << text;
    }
    EXPECT_EQ(help.find("help-all"), std::string::npos);
    EXPECT_EQ(help.find("Displays"), std::string::npos);
    std::size_t start = 0;
    while (start < help.size()) {
        const std::size_t end = help.find('\n', start);
        EXPECT_LT(end - start, 80u) << help.substr(start, end - start);
        start = end + 1;
    }
}

}  // namespace
