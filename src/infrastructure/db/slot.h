// A companion slot: absent, present with a value, or present and null.
#pragma once

#include <optional>
#include <utility>

namespace hortana::infrastructure::db {

template<class T>
class Slot {
public:
    Slot() = default;
    // Present with a value.
    Slot(T value) : m_present(true), m_value(std::move(value)) {} // NOLINT: implicit like an assignment
    // Present with a value or, for std::nullopt, present and null.
    Slot(std::optional<T> value) : m_present(true), m_value(std::move(value)) {} // NOLINT
    Slot(std::nullopt_t) : m_present(true) {} // NOLINT

    [[nodiscard]] static Slot absent() { return {}; }
    [[nodiscard]] static Slot null() { return Slot(std::nullopt); }

    [[nodiscard]] bool present() const noexcept { return m_present; }
    [[nodiscard]] bool isNull() const noexcept { return m_present && !m_value; }
    [[nodiscard]] const T &value() const { return *m_value; }

    bool operator==(const Slot &) const = default;

private:
    bool m_present = false;
    std::optional<T> m_value;
};

} // namespace hortana::infrastructure::db
