#include "Batch.h"

#include "DateReport.h"
#include "Text.h"
#include "Translate.h"
#include "base/WriteAll.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace selvane::date {
namespace {

// Output is written once this much has gathered, so that a long input does not keep
// its reports in memory. Half of a pipe's usual 64 KiB: a block that filled the pipe
// would stop the program at every write until the reader had taken all of it, and the
// two would take turns instead of running side by side (a third slower, measured).
constexpr std::size_t kOutputBlock = std::size_t{32} * 1024;
constexpr std::size_t kInputBlock = std::size_t{64} * 1024;

class Batch {
public:
    Batch(const DateOptions& options, std::int64_t now, int out, int err)
        : m_options(options)
        , m_now(now)
        , m_out(out)
        , m_err(err)
        , m_zoneless(options.utc ? Zoneless::Utc : Zoneless::LocalTime)
        , m_reach(options.standard ? Reach::StandardTime : Reach::Calendar)
        , m_style(options.standard && !options.json ? CurrentDegreeStyle() : DegreeStyle::Ascii)
    {
        m_output.reserve(kOutputBlock + 4096);
    }

    // One line, without its line end; `tooLong` when it was cut at kLongestWhenLine.
    bool Line(std::string_view text, bool tooLong)
    {
        ++m_line;
        if (tooLong) {
            // Translators: %1 is the start of the line, in quotes; %2 the longest line
            // read, in bytes.
            return Refuse(Tr("%1 is longer than %2 bytes, which no WHEN is",
                {Quoted(text), IntegerText(kLongestWhenLine)}));
        }
        const Result<std::int64_t> when = ParseWhen(text, m_zoneless, m_reach);
        if (!when)
            return Refuse(when.Error());
        m_options.at = *when;
        if (const std::optional<RunRefusal> refused = CheckRun(m_options, m_now))
            return Refuse(refused->message);
        m_output += Report(m_options, m_now, m_style);
        return m_output.size() < kOutputBlock || Flush();
    }

    // Writes what has gathered; false, with the line to print, when it cannot.
    bool Flush()
    {
        if (!m_output.empty() && !base::WriteAll(m_out, m_output)) {
            m_failure = Tr("cannot write the output: %1", {std::strerror(errno)});
            return false;
        }
        m_output.clear();
        return true;
    }

    bool Refused() const { return m_refused; }
    const std::string& Failure() const { return m_failure; }

private:
    bool Refuse(const std::string& error)
    {
        m_refused = true;
        if (m_options.json) {
            JsonObject json;
            json.Add("line", m_line);
            json.Add("error", error);
            m_output += json.Text();
            m_output += '\n';
        }
        // What came before goes out first, so that a terminal shows both in order.
        if (!Flush())
            return false;
        // Translators: %1 is the line's number in the file; %2 why it is refused, a
        // message translated on its own. French puts a no-break space before the colon.
        const std::string line = "selvane-date: " + Tr("line %1: %2", {IntegerText(m_line), error}) + '\n';
        [[maybe_unused]] const bool written = base::WriteAll(m_err, line);
        return true;
    }

    DateOptions m_options;
    std::int64_t m_now;
    int m_out;
    int m_err;
    Zoneless m_zoneless;
    Reach m_reach;
    DegreeStyle m_style;
    std::int64_t m_line = 0;
    bool m_refused = false;
    std::string m_output;
    std::string m_failure;
};

}  // namespace

BatchResult RunBatch(
    const DateOptions& options, std::int64_t now, int in, int out, int err, std::string_view name)
{
    Batch batch(options, now, out, err);
    std::string pending;  // the start of a line that the last block did not end
    bool tooLong = false;
    std::string block(kInputBlock, '\0');
    const auto failed = [&](std::string error) {
        batch.Flush();
        return BatchResult{1, std::move(error)};
    };
    while (true) {
        // Whatever is ready goes out before the input is waited for.
        if (!batch.Flush())
            return {1, batch.Failure()};
        const ssize_t n = ::read(in, block.data(), block.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            // Translators: %1 is the file's name, in quotes; %2 the system's reason.
            return failed(Tr("--file: cannot read %1: %2", {Quoted(name), std::strerror(errno)}));
        if (n == 0)
            break;
        std::string_view rest(block.data(), static_cast<std::size_t>(n));
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            const std::string_view part = rest.substr(0, end);
            if (!tooLong) {
                const std::size_t room = kLongestWhenLine - pending.size();
                tooLong = part.size() > room;
                pending.append(part.substr(0, room));
            }
            if (end == std::string_view::npos)
                break;
            rest.remove_prefix(end + 1);
            if (!batch.Line(pending, tooLong))
                return {1, batch.Failure()};
            pending.clear();
            tooLong = false;
        }
    }
    // A last line without its line end is a line all the same.
    if ((!pending.empty() || tooLong) && !batch.Line(pending, tooLong))
        return {1, batch.Failure()};
    if (!batch.Flush())
        return {1, batch.Failure()};
    return {batch.Refused() ? 1 : 0, {}};
}

}  // namespace selvane::date
