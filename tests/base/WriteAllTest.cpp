/*
 * Checks WriteAll on real descriptors: a large text through a pipe that a second thread drains
 * while signalling the writing thread, then writes that must fail. Signal handling belongs to the
 * whole process, so each test puts back the disposition it replaced.
 */
#include "base/WriteAll.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

using namespace selvane;

namespace {

class Pipe {
public:
    Pipe() { EXPECT_EQ(::pipe(m_ends), 0); }
    ~Pipe()
    {
        CloseReader();
        CloseWriter();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int Reader() const { return m_ends[0]; }
    int Writer() const { return m_ends[1]; }
    void CloseReader() { Close(m_ends[0]); }
    void CloseWriter() { Close(m_ends[1]); }

private:
    // Takes the member by reference and leaves -1 in it, so the destructor skips an end the test
    // closed earlier, whose number may since belong to another descriptor.
    static void Close(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    int m_ends[2] = {-1, -1};
};

// Empty but needed: SIGUSR1 ends the process by default, and an ignored signal would interrupt no
// write.
void Interrupted(int) { }

// Signals without SA_RESTART cut a write to a full pipe short, or make it fail with
// EINTR before any byte went; either way every byte must arrive, in order.
TEST(WriteAll, WritesEverythingThoughSignalsCutWritesShort)
{
    struct sigaction action = {};
    struct sigaction previous = {};
    action.sa_handler = Interrupted;
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

    // 1 MiB exceeds a pipe's usual capacity, so the writer has to block and wait for the reader.
    std::string text(std::size_t{1} << 20, '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>('a' + i * 7 % 26);
    Pipe pipe;
    const pthread_t writerThread = pthread_self();
    std::atomic<bool> writing = true;
    std::string received;
    std::thread reader([&] {
        char block[16 * 1024];
        for (;;) {
            if (writing)
                pthread_kill(writerThread, SIGUSR1);
            const ssize_t n = ::read(pipe.Reader(), block, sizeof block);
            if (n <= 0)
                break;
            received.append(block, static_cast<std::size_t>(n));
        }
    });
    const bool written = base::WriteAll(pipe.Writer(), text);
    writing = false;
    // Must come before the join: the reader's loop ends only at end of file, which needs the write
    // end closed.
    pipe.CloseWriter();
    reader.join();
    sigaction(SIGUSR1, &previous, nullptr);

    EXPECT_TRUE(written);
    EXPECT_EQ(received.size(), text.size());
    EXPECT_TRUE(received == text);
}

TEST(WriteAll, AFailedWriteIsFalseWithItsErrno)
{
    EXPECT_FALSE(base::WriteAll(-1, "x"));
    EXPECT_EQ(errno, EBADF);

    // By default SIGPIPE would end the process before the write could return EPIPE.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    Pipe pipe;
    pipe.CloseReader();
    EXPECT_FALSE(base::WriteAll(pipe.Writer(), "nobody reads this"));
    EXPECT_EQ(errno, EPIPE);
    std::signal(SIGPIPE, previous);

    EXPECT_TRUE(base::WriteAll(-1, ""));  // nothing to write, so nothing fails
}

}  // namespace
