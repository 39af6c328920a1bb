// Failures as values: the common failure root, Result<T> and fold.
#pragma once

#include <QString>

#include <expected>
#include <memory>
#include <type_traits>
#include <utility>

namespace hortana::domain {

// Root of every failure family. Families tell their cases apart by type;
// className() is the exact case name, which logs and outbox reasons print.
class Failure
{
public:
    virtual ~Failure() = default;

    [[nodiscard]] virtual QString className() const = 0;

    // Identity unless a family says otherwise (see the notes family).
    [[nodiscard]] virtual bool equals(const Failure &other) const { return this == &other; }

    // Text form: the class name unless a family defines its own.
    [[nodiscard]] virtual QString toString() const { return className(); }

protected:
    Failure() = default;
    Failure(const Failure &) = default;
    Failure &operator=(const Failure &) = default;
};

using FailurePtr = std::shared_ptr<const Failure>;

// The value of an operation that has none.
struct Unit
{
    friend constexpr bool operator==(Unit, Unit) = default;
};
inline constexpr Unit unit{};

template <class T>
using Result = std::expected<T, FailurePtr>;
using UnitResult = Result<Unit>;

// A failed result holding a new failure of type F.
template <class F, class... Args>
[[nodiscard]] std::unexpected<FailurePtr> fail(Args &&...args)
{
    return std::unexpected<FailurePtr>(std::make_shared<const F>(std::forward<Args>(args)...));
}

// A failed result holding an existing failure (passed on unchanged).
[[nodiscard]] inline std::unexpected<FailurePtr> fail(FailurePtr failure)
{
    return std::unexpected<FailurePtr>(std::move(failure));
}

// Handles both sides of a result; both handlers return the same type.
template <class T, class OnFailure, class OnValue>
decltype(auto) fold(const Result<T> &result, OnFailure &&onFailure, OnValue &&onValue)
{
    if (result.has_value())
        return std::forward<OnValue>(onValue)(*result);
    return std::forward<OnFailure>(onFailure)(result.error());
}

template <class T, class OnFailure, class OnValue>
decltype(auto) fold(Result<T> &&result, OnFailure &&onFailure, OnValue &&onValue)
{
    if (result.has_value())
        return std::forward<OnValue>(onValue)(std::move(*result));
    return std::forward<OnFailure>(onFailure)(std::move(result.error()));
}

// The failure as case F, or null when it is another case.
template <class F>
[[nodiscard]] const F *failureAs(const FailurePtr &failure)
{
    return dynamic_cast<const F *>(failure.get());
}

template <class F>
[[nodiscard]] bool isFailure(const FailurePtr &failure)
{
    return failureAs<F>(failure) != nullptr;
}

// Equality as each family defines it (identity for most).
[[nodiscard]] inline bool sameFailure(const FailurePtr &a, const FailurePtr &b)
{
    if (a == b)
        return true;
    return a && b && a->equals(*b);
}

// A failure base that keeps a text chosen by the code that fails.
template <class Base>
class WithMessage : public Base
{
public:
    [[nodiscard]] const QString &message() const { return m_message; }

protected:
    explicit WithMessage(QString message) : m_message(std::move(message)) {}

private:
    QString m_message;
};

// The class name of a failure, "null" for none (for log lines).
[[nodiscard]] inline QString failureName(const FailurePtr &failure)
{
    return failure ? failure->className() : QStringLiteral("null");
}

} // namespace hortana::domain

// Declares a failure case without fields whose class name is its C++ name.
#define HORTANA_FAILURE_CASE(Name, Base)                                                       \
    class Name final : public Base                                                             \
    {                                                                                          \
    public:                                                                                    \
        [[nodiscard]] QString className() const override { return QStringLiteral(#Name); }     \
    };

// Declares a failure case built with a message held by its base.
#define HORTANA_MESSAGE_FAILURE_CASE(Name, Base)                                               \
    class Name final : public Base                                                             \
    {                                                                                          \
    public:                                                                                    \
        explicit Name(QString message) : Base(std::move(message)) {}                           \
        [[nodiscard]] QString className() const override { return QStringLiteral(#Name); }     \
    };
