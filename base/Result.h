#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

// What the program's parsers and checks give back: a value, or one line naming what is
// wrong. The line is UTF-8 text without the program's name, as it follows "NAME: " on
// standard error; the Qt side makes it from its QString where it finds the fault.
namespace selvane::base {

// The line of a result that has no value. It converts to every Result, so a function
// returns Failure{"..."} whatever its value's type, and passes on another's with
// AsFailure().
struct Failure {
    std::string line;
};

namespace detail {

// Reading the value of a failure, or the line of a value, is a fault of the code
// that reads it; going on with a made-up value would hide it.
[[noreturn]] inline void MisusedResult(const char* what, const std::string& line)
{
    std::fprintf(stderr, "Result: %s%s%s\n", what, line.empty() ? "" : ": ", line.c_str());
    std::abort();
}

// What makes a value of a Result<T>: whatever makes a T, but another Result or a
// Failure.
template <class U, class Self>
inline constexpr bool kIsResultOrFailure
    = std::is_same_v<std::remove_cvref_t<U>, Self> || std::is_same_v<std::remove_cvref_t<U>, Failure>;
template <class T, class U, class Self>
inline constexpr bool kMakesValue = !kIsResultOrFailure<U, Self> && std::is_constructible_v<T, U>;

}  // namespace detail

template <class T> class [[nodiscard]] Result {
public:
    // Implicit, as std::optional's, so that a parser returns its value, or a Failure,
    // as it is.
    template <class U = T, std::enable_if_t<detail::kMakesValue<T, U, Result>, int> = 0>
    explicit(!std::is_convertible_v<U&&, T>) Result(U&& value)
        : m_state(std::in_place_index<0>, std::forward<U>(value))
    {
    }
    Result(Failure failure)
        : m_state(std::in_place_index<1>, std::move(failure))
    {
    }

    bool HasValue() const { return m_state.index() == 0; }
    explicit operator bool() const { return HasValue(); }

    const T& Value() const&
    {
        Expect();
        return *std::get_if<0>(&m_state);
    }
    T& Value() &
    {
        Expect();
        return *std::get_if<0>(&m_state);
    }
    T&& Value() &&
    {
        Expect();
        return std::move(*std::get_if<0>(&m_state));
    }
    const T& operator*() const& { return Value(); }
    T&& operator*() && { return std::move(*this).Value(); }
    const T* operator->() const { return &Value(); }

    T ValueOr(T fallback) const& { return HasValue() ? Value() : std::move(fallback); }

    // What is wrong; only a result without a value has it.
    const std::string& Error() const
    {
        const Failure* failure = std::get_if<1>(&m_state);
        if (failure == nullptr)
            detail::MisusedResult("the error of a value", {});
        return failure->line;
    }
    Failure AsFailure() const { return Failure{Error()}; }

private:
    void Expect() const
    {
        if (const Failure* failure = std::get_if<1>(&m_state))
            detail::MisusedResult("the value of a failure", failure->line);
    }

    std::variant<T, Failure> m_state;
};

// A check that gives nothing back: done, or what is wrong.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure)
        : m_failure(std::move(failure))
    {
    }

    bool HasValue() const { return !m_failure; }
    explicit operator bool() const { return HasValue(); }

    const std::string& Error() const
    {
        if (!m_failure)
            detail::MisusedResult("the error of a check that passed", {});
        return m_failure->line;
    }
    Failure AsFailure() const { return Failure{Error()}; }

private:
    std::optional<Failure> m_failure;
};

using Status = Result<void>;

}  // namespace selvane::base
