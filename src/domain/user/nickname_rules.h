// The rules a nickname must pass, in their order: present, 3 to 20 ASCII
// letters, digits, ".", "_" or "-", not the reserved "unknown", and free as
// far as the last uniqueness check knows. The onboarding profile and the
// nickname dialog apply the same rules.
#pragma once

#include <QString>

#include <optional>

namespace hortana::domain {

// The message key of the first rule `value` (trimmed) breaks, or none.
// `checkError` is the answer of the last uniqueness check, when it found
// the nickname taken or could not be made.
[[nodiscard]] std::optional<QString> nicknameRuleError(const QString &value,
                                                       const std::optional<QString> &checkError = std::nullopt);

} // namespace hortana::domain
