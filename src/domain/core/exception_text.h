// The message of a caught exception handed on as an exception_ptr: its what(), or
// "unknown error" for anything that is not a std::exception.
#pragma once

#include <QString>

#include <exception>

namespace hortana::domain {

[[nodiscard]] inline QString exceptionText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &thrown) {
        return QString::fromUtf8(thrown.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace hortana::domain
