// The rules a nickname must pass, in their order: present, 3 to 20 ASCII
// letters, digits, ".", "_" or "-", not the reserved "unknown", and free as
// far as the last uniqueness check knows. The onboarding profile and the
// nickname dialog apply the same rules.
#pragma once

#include "domain/core/result.h"

#include <QString>

#include <optional>

namespace hortana::domain {

// The message key of the first rule `value` (trimmed) breaks, or none.
// `checkError` is the answer of the last uniqueness check, when it found
// the nickname taken or could not be made.
[[nodiscard]] std::optional<QString> nicknameRuleError(const QString &value,
                                                       const std::optional<QString> &checkError = std::nullopt);

// Whether `nickname` (trimmed) has the form a uniqueness check can pass: asking for
// shorter or malformed ones would only cost a round trip.
[[nodiscard]] bool nicknameHasCheckableForm(const QString &nickname);

// The uniqueness check's answer as a rule message: taken, not checkable (a check that could
// not be made never counts as free), or none for a free nickname.
[[nodiscard]] std::optional<QString> nicknameCheckError(const Result<bool> &taken);

} // namespace hortana::domain
