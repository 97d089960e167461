/*
 * Turns the command line into a ParsedArguments that tells the caller to run, to show help or
 * version text, or to report an error; nothing is printed here and the process is not ended.
 * ParseArguments lets Qt split the options, then passes the values to ParseWhen, ParseMode and
 * ParseTicks. Each of these returns either a value or a one-line message that starts with its
 * option's name. The first problem found ends the parsing, so the order of the checks decides
 * which message the user sees.
 */
#include "DateOptions.h"

#include "calendar/MarsDate.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QRegularExpression>
#include <charconv>

namespace selvane_date {
namespace {

// Floor division: times before 1970 with a fraction must move toward the past too.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    // C++ division truncates toward zero, so a remainder with operands of opposite sign means the
    // quotient is one too high: -1500 / 1000 gives -1 and is corrected to -2.
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// A user's text inside an error message: quoted, on one line, and not too long.
std::string Quoted(std::string_view text)
{
    constexpr std::size_t kLongest = 40;
    std::string quoted = "'";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The limit counts bytes of the input, so escapes can make the quoted text longer than 40
        // characters.
        if (i == kLongest) {
            quoted += "...";
            break;
        }
        // Where char is signed, bytes from 0x80 up would be negative and be taken for control
        // characters; unsigned, they pass through and UTF-8 text stays readable.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            static constexpr char kHex[] = "0123456789abcdef";
            // A newline comes out as \x0a, which keeps the message on one line.
            quoted += "\\x";
            quoted += kHex[c >> 4];
            quoted += kHex[c & 0xF];
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "'";
}

// The parser's own messages ("Unknown option 'x'.") in the style of ours, on one line.
std::string FromParserError(const QString& error)
{
    std::string text = error.toStdString();
    // The example above becomes "unknown option 'x'", ready to follow a prefix like our own
    // messages.
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    if (!text.empty() && text.front() >= 'A' && text.front() <= 'Z')
        text.front() = static_cast<char>(text.front() - 'A' + 'a');
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    }
    return text;
}

// ASCII digits only, and at least one; signs and spaces fail.
bool IsDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A whole number with an optional minus sign; nothing on overflow or any other text.
std::optional<std::int64_t> ToInteger(std::string_view text, bool& overflow)
{
    overflow = false;
    // The digits are checked before the conversion, so `overflow` is set only for a well-formed
    // number that does not fit in 64 bits. A lone minus sign leaves no digits and is refused here.
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (!IsDigits(digits))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        overflow = true;
        return std::nullopt;
    }
    // The whole text must be consumed, not just a leading number.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Seconds since 1970 for an ISO 8601 date-time that names its zone. Sets `error` whenever it
// returns nothing.
std::optional<std::int64_t> FromIsoDateTime(std::string_view text, std::string& error)
{
    QString iso = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Qt rounds a fraction of a second to milliseconds, which can carry into the next
    // second; cutting the digits off keeps the time at or before the one written.
    static const QRegularExpression fraction(
        QStringLiteral("^(.*[0-9]{2}:[0-9]{2}:[0-9]{2})[.,][0-9]+(.*)$"));
    // Joins what stands before and after the fraction, so the zone survives: 15:01:37.9996Z
    // becomes 15:01:37Z rather than rounding up to 15:01:38Z.
    if (const auto match = fraction.match(iso); match.hasMatch())
        iso = match.captured(1) + match.captured(2);

    const QDateTime dateTime = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!dateTime.isValid()) {
        error = "--at: " + Quoted(text) + " is neither Unix seconds nor an ISO 8601 date-time";
        return std::nullopt;
    }
    // Qt reads a text without a zone as local time, which would make the answer depend on the
    // machine's settings, so it is refused.
    if (dateTime.timeSpec() == Qt::LocalTime) {
        error = "--at: " + Quoted(text) + " has no time zone; add Z or an offset such as +02:00";
        return std::nullopt;
    }
    return FloorDiv(dateTime.toMSecsSinceEpoch(), 1000);
}

}  // namespace

// An empty result means `t` lies in the calendar's range, both ends included; otherwise it is the
// message, without an option name.
std::string OutOfCalendar(std::int64_t t)
{
    if (t < FirstRepresentableClock()) {
        return std::to_string(t) + " is before the calendar's first sol (the earliest time is "
            + std::to_string(FirstRepresentableClock()) + ")";
    }
    if (t > LastRepresentableClock()) {
        return std::to_string(t) + " is beyond the last 32-bit sol number (the latest time is "
            + std::to_string(LastRepresentableClock()) + ")";
    }
    return {};
}

// Tries `text` as a number first and as a date-time only if that fails, so 19980531 means seconds,
// not a day. A leading '@' allows only the number. `value` is set only once all checks have
// passed.
ParsedValue<std::int64_t> ParseWhen(std::string_view text)
{
    ParsedValue<std::int64_t> result;
    const bool marked = text.starts_with('@');
    const std::string_view number = marked ? text.substr(1) : text;
    bool overflow = false;
    std::optional<std::int64_t> t = ToInteger(number, overflow);
    // Must come before the date attempt: a number too large for 64 bits also yields no value, and
    // would otherwise be reported as a malformed date.
    if (overflow) {
        result.error = "--at: " + Quoted(text) + " is out of range";
        return result;
    }
    if (!t && marked) {
        result.error = "--at: " + Quoted(text) + " is not a number of seconds after '@'";
        return result;
    }
    if (!t) {
        t = FromIsoDateTime(text, result.error);
        if (!t)
            return result;
    }
    // Both notations meet here, so a date outside the calendar is refused just like a number.
    if (const std::string problem = OutOfCalendar(*t); !problem.empty()) {
        result.error = "--at: " + problem;
        return result;
    }
    result.value = t;
    return result;
}

// Accepts the number or the name of a mode, matched exactly and with regard to case.
ParsedValue<int> ParseMode(std::string_view text)
{
    struct Name {
        std::string_view number;
        std::string_view name;
        ClockMode mode;
    };
    static constexpr Name kModes[] = {
        {"0", "extended-day", ModeExtendedDay},
        {"1", "twenty-hours", ModeTwentyHours},
        {"2", "slow-second", ModeSlowSecond},
    };
    for (const Name& mode : kModes) {
        if (text == mode.number || text == mode.name)
            return {mode.mode, {}};
    }
    return {std::nullopt,
        "--mode: " + Quoted(text)
            + " is not a clock mode (0, 1, 2, extended-day, twenty-hours or slow-second)"};
}

ParsedValue<std::int64_t> ParseTicks(std::string_view text)
{
    bool overflow = false;
    const std::optional<std::int64_t> n = ToInteger(text, overflow);
    // Catches negative numbers of any size, even those that overflow, and also "-0". Text such as
    // "-x" is no number and falls through to the next message.
    const bool negative = text.starts_with('-') && (n || overflow);
    if (negative)
        return {std::nullopt, "--ticks: " + Quoted(text) + " is negative"};
    if (!n && !overflow)
        return {std::nullopt, "--ticks: " + Quoted(text) + " is not a whole number of ticks"};
    // On overflow `n` is empty, so that test has to come first. The limit itself is accepted.
    if (overflow || *n > kMaxTicks)
        return {std::nullopt, "--ticks: " + Quoted(text) + " is more than " + std::to_string(kMaxTicks)};
    return {n, {}};
}

// Checks in this order: syntax, help, version, stray arguments, repeated options, values, and
// combinations. Help therefore wins over a bad value, as in --help --mode 9. The first element of
// `arguments` must be the program's name, which Qt skips.
ParsedArguments ParseArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Shows the Martian date and time of sol, from the calendar and clock of the Selvane window."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption atOption(QStringLiteral("at"),
        QStringLiteral("The moment to convert instead of now: Unix seconds (896626897 or @896626897) or an "
                       "ISO 8601 date-time with a zone (1998-05-31T15:01:37Z, ...+02:00)."),
        QStringLiteral("when"));
    const QCommandLineOption modeOption(QStringLiteral("mode"),
        QStringLiteral("How the sol is divided: 0 or extended-day (24:39:35.244), 1 or twenty-hours "
                       "(20 hours of 74 minutes), 2 or slow-second. Default 0."),
        QStringLiteral("mode"));
    const QCommandLineOption jsonOption(QStringLiteral("json"),
        QStringLiteral("Print one JSON object on one line instead of the line for people."));
    const QCommandLineOption ticksOption(QStringLiteral("ticks"),
        QStringLiteral("Run the clock for n ticks from that moment and show where it stands."),
        QStringLiteral("n"));
    const QCommandLineOption watchOption(
        QStringLiteral("watch"), QStringLiteral("Keep the clock running in the terminal until Ctrl-C."));
    parser.addOptions({atOption, modeOption, jsonOption, ticksOption, watchOption});

    ParsedArguments result;
    // Returns a copy of `result` marked as an error; options parsed before the failure may still
    // be filled in.
    const auto fail = [&result](std::string error) {
        result.action = Action::Error;
        result.text = std::move(error);
        return result;
    };

    // Unlike process(), parse() neither prints nor exits, which leaves the reaction to the caller.
    if (!parser.parse(arguments))
        return fail(FromParserError(parser.errorText()));
    // addHelpOption also registers --help-all, which the returned option does not cover, so it is
    // asked for by name.
    if (parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"))) {
        result.action = Action::Help;
        result.text = parser.helpText().toStdString();
        return result;
    }
    if (parser.isSet(versionOption)) {
        result.action = Action::Version;
        result.text = std::string("selvane-date ") + SELVANE_VERSION + "\n";
        return result;
    }
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
        return fail("unexpected argument " + Quoted(extra.first().toStdString()));
    // Qt's value() gives the last occurrence, so a repeated option would silently override the
    // earlier one. optionNames() lists each occurrence, which makes the repetition countable.
    for (const QCommandLineOption* option :
        {&atOption, &modeOption, &jsonOption, &ticksOption, &watchOption}) {
        const QString name = option->names().first();
        if (parser.optionNames().count(name) > 1)
            return fail("--" + name.toStdString() + " is given more than once");
    }

    // Options that are not given keep the defaults of DateOptions.
    DateOptions& options = result.options;
    if (parser.isSet(atOption)) {
        const auto when = ParseWhen(parser.value(atOption).toStdString());
        if (!when.value)
            return fail(when.error);
        options.at = when.value;
    }
    if (parser.isSet(modeOption)) {
        const auto mode = ParseMode(parser.value(modeOption).toStdString());
        if (!mode.value)
            return fail(mode.error);
        options.mode = *mode.value;
    }
    if (parser.isSet(ticksOption)) {
        const auto ticks = ParseTicks(parser.value(ticksOption).toStdString());
        if (!ticks.value)
            return fail(ticks.error);
        options.ticks = ticks.value;
    }
    options.json = parser.isSet(jsonOption);
    options.watch = parser.isSet(watchOption);
    // This tests whether a tick count was given, not its size, so --ticks 0 conflicts with --watch
    // too. --ticks and --json may be combined.
    if (options.watch && options.ticks)
        return fail("--watch and --ticks cannot be used together");
    if (options.watch && options.json)
        return fail("--watch and --json cannot be used together");

    result.action = Action::Run;
    return result;
}

}  // namespace selvane_date
