#include "When.h"

#include "LocalTime.h"
#include "base/Ascii.h"
#include "base/FloorDivision.h"
#include "base/Gregorian.h"
#include "base/Integers.h"
#include "base/Quoting.h"
#include "calendar/MarsDate.h"
#include "platform/RuntimeClock.h"
#include "platform/Translation.h"
#include "standardtime/StandardTime.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>

namespace selvane::when {
namespace {

// The messages' context in the window's catalogue; selvane-date's gettext catalogue
// has one for all and passes it by.
std::string Tr(const char* message, std::initializer_list<std::string_view> arguments = {})
{
    return base::Filled(runtime::Translated("When", message), arguments);
}

// A message after the text it is about: the join is the language's own.
std::string Prefixed(std::string_view subject, std::string_view message)
{
    // Translators: a message after what it is about. %1 is an option ("--at",
    // "--latitude") or the user's text in quotes ('1998-05-31T25:00'); %2 is a message
    // translated on its own, starting in lower case. French puts a no-break space
    // before the colon.
    return Tr(TRANSLATABLE("When", "%1: %2"), {subject, message});
}

using base::IntegerText;
using base::ParsedInteger;
using base::ParseInteger;
using base::Quoted;

constexpr std::int64_t kSecondsPerDay = 86400;

using base::FloorDiv;
using base::FloorMod;

using base::DaysFromCivil;
using base::DaysInMonth;
using base::IsLeapYear;

constexpr int DaysInYear(int year) { return IsLeapYear(year) ? 366 : 365; }

// ISO weekday, 1 (Monday) - 7 (Sunday); 1970-01-01 was a Thursday.
constexpr int IsoWeekday(std::int64_t days) { return static_cast<int>(FloorMod(days + 3, 7)) + 1; }

// Week 1 of an ISO year is the one with its first Thursday; a year has 53 weeks when
// it begins on a Thursday, or on a Wednesday in a leap year.
constexpr int WeeksInYear(int year)
{
    const int first = IsoWeekday(DaysFromCivil(year, 1, 1));
    return first == 4 || (first == 3 && IsLeapYear(year)) ? 53 : 52;
}

constexpr std::int64_t DaysFromWeekDate(int year, int week, int weekday)
{
    const std::int64_t january4 = DaysFromCivil(year, 1, 4);
    return january4 - (IsoWeekday(january4) - 1) + std::int64_t{week - 1} * 7 + (weekday - 1);
}

static_assert(DaysFromWeekDate(1998, 22, 7) == DaysFromCivil(1998, 5, 31));
static_assert(DaysFromWeekDate(2009, 1, 1) == DaysFromCivil(2008, 12, 29));

// The whole seconds in the decimal fraction 0.`digits` of `unit` seconds, floored
// exactly: the fraction is multiplied by `unit` digit by digit from its last, as on
// paper, so that no digit is lost however many there are (a fraction of an hour with
// eleven 7s after ,000 is just over a second).
std::int64_t FractionSeconds(std::string_view digits, std::int64_t unit)
{
    std::int64_t carry = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it)
        carry = ((*it - '0') * unit + carry) / 10;
    return carry;
}

enum class Form {
    Unknown,  // an hour alone fits either
    Basic,
    Extended,
};

// What the text says, before any time zone is applied.
struct Reading {
    std::int64_t days = 0;     // since 1970-01-01
    std::int64_t seconds = 0;  // of the day, 0 - 86400 (24:00:00)
    bool hasTime = false;
    bool leapSecond = false;    // second 60 was written; `seconds` holds second 59
    std::optional<int> offset;  // seconds east of UTC
};

// Reads the ISO 8601 forms by hand, one part after the other, so that each refusal
// can say which part is wrong. A step that fails gives the whole line: the text,
// quoted, and what is wrong with it.
class IsoReader {
public:
    explicit IsoReader(std::string_view text)
        : m_text(text)
    {
    }

    Result<Reading> Read()
    {
        if (Status date = ReadDate(); !date)
            return date.AsFailure();
        if (AtEnd())
            return m_reading;
        const char separator = Peek();
        if (separator == 'T' || separator == 't' || separator == ' ') {
            ++m_pos;
            if (AtEnd())
                return Refuse(separator == ' '
                        ? Tr(TRANSLATABLE("When", "a time of day must follow the space"))
                        : Tr(TRANSLATABLE("When", "a time of day must follow the 'T'")));
            if (Status time = ReadTime(); !time)
                return time.AsFailure();
            if (Status zone = ReadZone(); !zone)
                return zone.AsFailure();
            if (!AtEnd())
                return Refuse(
                    Tr(TRANSLATABLE("When", "unexpected %1 after the time zone"), {Quoted(Rest())}));
            return m_reading;
        }
        if (separator == 'Z' || separator == 'z' || separator == '+' || separator == '-')
            return Refuse(Tr(
                TRANSLATABLE("When", "a time zone needs a time of day before it, as in 1998-05-31T00:00Z")));
        return Refuse(Tr(TRANSLATABLE("When", "unexpected %1 after the date"), {Quoted(Rest())}));
    }

private:
    Failure Refuse(std::string_view problem) const { return {Prefixed(Quoted(m_text), problem)}; }

    bool AtEnd() const { return m_pos >= m_text.size(); }
    char Peek(std::size_t ahead = 0) const
    {
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0';
    }
    std::string_view Rest() const { return m_text.substr(m_pos); }

    std::size_t DigitRun() const
    {
        std::size_t n = 0;
        while (Peek(n) >= '0' && Peek(n) <= '9')
            ++n;
        return n;
    }

    int Number(std::size_t digits)
    {
        int value = 0;
        for (std::size_t i = 0; i < digits; ++i)
            value = value * 10 + (m_text[m_pos++] - '0');
        return value;
    }

    Status ReadDate()
    {
        const std::size_t run = DigitRun();
        if (Peek(run) == '-' && run > 0) {
            if (run != 4)
                return Refuse(Tr(TRANSLATABLE("When", "the year needs four digits")));
            m_form = Form::Extended;
            const int year = Number(4);
            ++m_pos;
            return Peek() == 'W' ? ReadExtendedWeekDate(year) : ReadExtendedMonthOrDay(year);
        }
        m_form = Form::Basic;
        return ReadBasicDate(run);
    }

    // After "YYYY-": "Www-D".
    Status ReadExtendedWeekDate(int year)
    {
        ++m_pos;
        if (DigitRun() != 2)
            return Refuse(Tr(TRANSLATABLE("When", "the week needs two digits, as in 1998-W22-7")));
        const int week = Number(2);
        if (Peek() != '-')
            return Refuse(Tr(TRANSLATABLE("When", "a week date needs its weekday, as in 1998-W22-7")));
        ++m_pos;
        if (DigitRun() != 1)
            return Refuse(Tr(TRANSLATABLE("When", "the weekday needs one digit, 1 (Monday) to 7 (Sunday)")));
        return WeekDate(year, week, Number(1));
    }

    // After "YYYY-": "MM-DD" or the day of the year, "DDD".
    Status ReadExtendedMonthOrDay(int year)
    {
        const std::size_t next = DigitRun();
        if (next == 3)
            return OrdinalDate(year, Number(3));
        if (next != 2)
            return Refuse(Tr(TRANSLATABLE(
                "When", "after the year come two digits of the month or three of the day of the year")));
        const int month = Number(2);
        if (Peek() != '-')
            return Refuse(Tr(TRANSLATABLE("When", "a month needs its day, as in 1998-05-31")));
        ++m_pos;
        if (DigitRun() != 2)
            return Refuse(Tr(TRANSLATABLE("When", "the day needs two digits")));
        return CalendarDate(year, month, Number(2));
    }

    // "YYYYMMDD", "YYYYDDD" or "YYYYWwwD", which begins with `run` digits; a text that
    // does not begin like a date at all is refused as neither seconds nor a date.
    Status ReadBasicDate(std::size_t run)
    {
        if (run == 4 && Peek(4) == 'W') {
            const int year = Number(4);
            ++m_pos;
            if (DigitRun() != 3)
                return Refuse(Tr(TRANSLATABLE(
                    "When", "a week date in the basic form has three digits after the W, as in 1998W227")));
            const int week = Number(2);
            return WeekDate(year, week, Number(1));
        }
        const char after = Peek(run);
        const bool dateEnds = after == '\0' || after == 'T' || after == 't' || after == ' ';
        if (run == 8 && dateEnds) {
            const int year = Number(4);
            const int month = Number(2);
            return CalendarDate(year, month, Number(2));
        }
        if (run == 7 && dateEnds) {
            const int year = Number(4);
            return OrdinalDate(year, Number(3));
        }
        if (run > 0 && dateEnds)
            return Refuse(Tr(TRANSLATABLE(
                "When", "a date in the basic form has eight digits (19980531) or seven (1998151)")));
        if (run == 2 && after == ':')
            return Refuse(
                Tr(TRANSLATABLE("When", "a time of day needs a date before it, as in 1998-05-31T15:01:37Z")));
        // Not the beginning of a date at all: the line says what the text could have been.
        return Failure{Tr(
            TRANSLATABLE("When", "%1 is neither Unix seconds nor an ISO 8601 date-time"), {Quoted(m_text)})};
    }

    Status CalendarDate(int year, int month, int day)
    {
        if (month < 1 || month > 12)
            return Refuse(Tr(TRANSLATABLE("When", "month %1 is out of range"), {IntegerText(month)}));
        const int length = DaysInMonth(year, month);
        if (day < 1 || day > length) {
            // Translators: %1 is the day; %2-%3 the year and the month, as "2025-02";
            // %4 their number of days. The line follows the user's text and ": ".
            return Refuse(Tr(TRANSLATABLE("When", "day %1 is out of range: %2-%3 has %4 days"),
                {IntegerText(day), IntegerText(year), base::TwoDigits(month), IntegerText(length)}));
        }
        m_reading.days = DaysFromCivil(year, month, day);
        return {};
    }

    Status OrdinalDate(int year, int day)
    {
        if (day < 1 || day > DaysInYear(year)) {
            // Translators: %1 is the day of the year; %2 the year; %3 its number of days.
            return Refuse(Tr(TRANSLATABLE("When", "day %1 is out of range: %2 has %3 days"),
                {IntegerText(day), IntegerText(year), IntegerText(DaysInYear(year))}));
        }
        m_reading.days = DaysFromCivil(year, 1, 1) + day - 1;
        return {};
    }

    Status WeekDate(int year, int week, int weekday)
    {
        if (week < 1 || week > WeeksInYear(year)) {
            // Translators: %1 is the ISO week; %2 the year; %3 its number of weeks.
            return Refuse(Tr(TRANSLATABLE("When", "week %1 is out of range: %2 has %3 weeks"),
                {IntegerText(week), IntegerText(year), IntegerText(WeeksInYear(year))}));
        }
        if (weekday < 1 || weekday > 7)
            return Refuse(Tr(TRANSLATABLE("When", "weekday %1 is out of range: 1 is Monday, 7 Sunday"),
                {IntegerText(weekday)}));
        m_reading.days = DaysFromWeekDate(year, week, weekday);
        return {};
    }

    // The hour, minute and second as written; `count` of them were.
    struct TimeParts {
        int values[3] = {0, 0, 0};
        int count = 0;
    };

    Status ReadTime()
    {
        const Result<TimeParts> parts = ReadTimeParts();
        if (!parts)
            return parts.AsFailure();
        // The fraction's digits, kept as text: a fraction of an hour or a minute is
        // floored to a whole second exactly from all of them (see FractionSeconds).
        const Result<std::string_view> fraction = ReadFraction();
        if (!fraction)
            return fraction.AsFailure();
        return SetTime(*parts, *fraction);
    }

    // "hh", "hh:mm", "hh:mm:ss" after an extended date, "hh", "hhmm", "hhmmss" after
    // a basic one.
    Result<TimeParts> ReadTimeParts()
    {
        const std::size_t run = DigitRun();
        if (run < 2)
            return Refuse(Tr(TRANSLATABLE("When", "the hour needs two digits")));
        Form form = Form::Unknown;
        if (run == 2 && Peek(2) == ':')
            form = Form::Extended;
        else if (run > 2)
            form = Form::Basic;
        if (form == Form::Basic && run != 4 && run != 6)
            return Refuse(Tr(
                TRANSLATABLE("When", "a time in the basic form has two, four or six digits, as in 150137")));
        if (form != Form::Unknown && form != m_form)
            return Refuse(
                Tr(TRANSLATABLE("When", "the date and the time mix the basic and the extended form")));

        TimeParts parts;
        parts.values[0] = Number(2);
        parts.count = 1;
        if (form == Form::Basic) {
            for (; parts.count < static_cast<int>(run / 2); ++parts.count)
                parts.values[parts.count] = Number(2);
            return parts;
        }
        for (; parts.count < 3 && Peek() == ':'; ++parts.count) {
            ++m_pos;
            if (DigitRun() != 2)
                return Refuse(parts.count == 1 ? Tr(TRANSLATABLE("When", "the minute needs two digits"))
                                               : Tr(TRANSLATABLE("When", "the second needs two digits")));
            parts.values[parts.count] = Number(2);
        }
        return parts;
    }

    // The digits after a decimal sign ('.' or ','), if one follows the last part;
    // empty if none does.
    Result<std::string_view> ReadFraction()
    {
        if (Peek() != '.' && Peek() != ',')
            return std::string_view();
        const char sign = Peek();
        ++m_pos;
        const std::size_t digits = DigitRun();
        if (digits == 0)
            return Refuse(Tr(
                TRANSLATABLE("When", "the decimal sign '%1' needs digits after it"), {std::string(1, sign)}));
        const std::string_view fraction = m_text.substr(m_pos, digits);
        m_pos += digits;
        if (Peek() == '.' || Peek() == ',')
            return Refuse(Tr(TRANSLATABLE("When", "the time has more than one fraction")));
        if (Peek() == ':')
            return Refuse(Tr(TRANSLATABLE("When", "only the last part of the time may have a fraction")));
        return fraction;
    }

    // The time of day from its parts, each checked against its range.
    Status SetTime(const TimeParts& parts, std::string_view fraction)
    {
        const int hour = parts.values[0];
        const int minute = parts.values[1];
        const int second = parts.values[2];
        const bool fractionIsZero = fraction.find_first_not_of('0') == std::string_view::npos;
        if (hour > 24)
            return Refuse(Tr(TRANSLATABLE("When", "hour %1 is out of range"), {IntegerText(hour)}));
        if (minute > 59)
            return Refuse(Tr(TRANSLATABLE("When", "minute %1 is out of range"), {IntegerText(minute)}));
        if (second > 60)
            return Refuse(Tr(TRANSLATABLE("When", "second %1 is out of range"), {IntegerText(second)}));
        if (hour == 24 && (minute != 0 || second != 0 || !fractionIsZero))
            return Refuse(Tr(TRANSLATABLE("When", "hour 24 is only 24:00:00, the end of the day")));

        constexpr std::int64_t kUnits[] = {3600, 60, 1};
        m_reading.hasTime = true;
        m_reading.leapSecond = second == 60;
        m_reading.seconds = std::int64_t{hour} * 3600 + std::int64_t{minute} * 60
            + (m_reading.leapSecond ? 59 : second) + FractionSeconds(fraction, kUnits[parts.count - 1]);
        return {};
    }

    Status ReadZone()
    {
        if (AtEnd())
            return {};
        const char sign = Peek();
        if (sign == 'Z' || sign == 'z') {
            ++m_pos;
            m_reading.offset = 0;
            return {};
        }
        if (sign != '+' && sign != '-')
            return Refuse(Tr(TRANSLATABLE("When", "unexpected %1 after the time"), {Quoted(Rest())}));

        std::size_t length = 1;
        while (Peek(length) == ':' || (Peek(length) >= '0' && Peek(length) <= '9'))
            ++length;
        const std::string offsetText(m_text.substr(m_pos, length));
        ++m_pos;
        const std::size_t run = DigitRun();
        int hours = 0;
        int minutes = 0;
        if (run == 2) {
            hours = Number(2);
            if (Peek() == ':') {
                ++m_pos;
                if (DigitRun() != 2)
                    // Translators: %1 is the offset as the user wrote it, as "+2:0".
                    return Refuse(
                        Tr(TRANSLATABLE("When", "the offset %1 needs two minute digits"), {offsetText}));
                minutes = Number(2);
            }
        } else if (run == 4) {
            hours = Number(2);
            minutes = Number(2);
        } else if (run == 1 || (run == 3 && Peek(run) == ':')) {
            return Refuse(Tr(TRANSLATABLE("When", "the offset %1 needs two hour digits"), {offsetText}));
        } else {
            return Refuse(
                Tr(TRANSLATABLE("When", "the offset %1 is not +hh, +hhmm or +hh:mm"), {Quoted(offsetText)}));
        }
        if (hours > 23 || minutes > 59)
            return Refuse(
                Tr(TRANSLATABLE("When", "the offset %1 is out of range (at most 23:59)"), {offsetText}));
        m_reading.offset = (sign == '-' ? -1 : 1) * (hours * 3600 + minutes * 60);
        return {};
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    Form m_form = Form::Unknown;
    Reading m_reading;
};

// The date of the computer's clock, read as a date alone is.
Reading Today(Zoneless zoneless)
{
    const std::int64_t now = runtime::CurrentTime();
    Reading reading;
    reading.days = FloorDiv(zoneless == Zoneless::Utc ? now : LocalReading(now), kSecondsPerDay);
    return reading;
}

Failure Refused(std::string error) { return {std::move(error)}; }

// Whether `reach` has `t`, or why not, as CheckInsideCalendar says it.
Status CheckInReach(std::int64_t t, Reach reach)
{
    const auto earliest = static_cast<std::int64_t>(standardtime::kFittedEraStart);
    if (reach == Reach::StandardTime && t >= earliest && t < FirstRepresentableClock())
        return {};
    if (reach == Reach::StandardTime && t < earliest) {
        // Translators: %1 is the first second of 1800 in Unix seconds, "-5364662400".
        // The line follows "... is " or "..., which is ".
        return Failure{Tr(TRANSLATABLE("When",
                              "before 1800, where the standard Mars time begins (the earliest time is %1)"),
            {IntegerText(earliest)})};
    }
    return CheckInsideCalendar(t);
}

// `t` when `reach` has it; otherwise a refusal naming it as `text` says it.
Result<std::int64_t> InReach(std::int64_t t, Reach reach, std::string_view text = {})
{
    const Status inside = CheckInReach(t, reach);
    if (inside)
        return t;
    if (text.empty())
        // Translators: %1 is a moment in Unix seconds; %2 says where it lies:
        // "before the calendar's first sol, ...", "beyond the last sol the calendar
        // numbers, ..." or "before 1800, where ...", each translated on its own.
        return Refused(Tr(TRANSLATABLE("When", "%1 is %2"), {IntegerText(t), inside.Error()}));
    return Refused(
        // Translators: %1 is the user's text in quotes; %2 the same moment in Unix
        // seconds; %3 says where it lies, as in "%1 is %2" above.
        Tr(TRANSLATABLE("When", "%1 (%2) is %3"), {Quoted(text), IntegerText(t), inside.Error()}));
}

}  // namespace

bool NamesNow(std::string_view text) { return base::EqualsIgnoringAsciiCase(text, "now"); }

Result<std::int64_t> ParseWhen(std::string_view text, Zoneless zoneless, Reach reach)
{
    const bool marked = text.starts_with('@');
    const ParsedInteger number = ParseInteger(marked ? text.substr(1) : text);
    if (number.overflow)
        return Refused(Tr(TRANSLATABLE("When", "%1 is out of range"), {Quoted(text)}));
    if (number.value)
        return InReach(*number.value, reach);
    if (marked)
        return Refused(Tr(TRANSLATABLE("When", "%1 is not a number of seconds after '@'"), {Quoted(text)}));

    if (NamesNow(text))
        return InReach(runtime::CurrentTime(), reach);
    const Result<Reading> reading
        = base::EqualsIgnoringAsciiCase(text, "today") ? Today(zoneless) : IsoReader(text).Read();
    if (!reading)
        return reading.AsFailure();

    const std::int64_t wall = reading->days * kSecondsPerDay + reading->seconds;
    std::int64_t t = wall;
    if (reading->offset) {
        t = wall - *reading->offset;
    } else if (zoneless == Zoneless::LocalTime) {
        const LocalMoment local = FromLocalTime(wall);
        if (local.t) {
            t = *local.t;
        } else if (!reading->hasTime && local.jump) {
            // A day whose midnight is skipped begins when the clocks jump.
            t = *local.jump;
        } else {
            return Refused(
                Tr(TRANSLATABLE("When",
                       "%1 does not exist in the local time zone (the clocks skip it); add Z or an offset"),
                    {Quoted(text)}));
        }
    }
    if (reading->leapSecond) {
        ++t;
        if (FloorMod(t, kSecondsPerDay) != 0)
            return Refused(
                Tr(TRANSLATABLE("When", "%1: second 60 is a leap second, which comes only at 23:59:60 UTC"),
                    {Quoted(text)}));
    }
    return InReach(t, reach, text);
}

}  // namespace selvane::when
