// A file picker that answers from a script: each pick takes the next answer (a file, a
// cancel, or a failure) and records the filter it was asked with.
#pragma once

#include "services/photos/file_picker.h"

#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <stdexcept>
#include <variant>

namespace hortana::test {

class ScriptedFilePicker final : public services::FilePicker
{
public:
    struct Fail
    {
    };
    using Answer = std::variant<std::monostate, services::PickedFile, Fail>;

    void pickPath(const QString &path) { m_answers << Answer(services::PickedFile{path, QFileInfo(path).fileName()}); }
    void cancel() { m_answers << Answer(std::monostate()); }
    void fail() { m_answers << Answer(Fail()); }

    [[nodiscard]] const QStringList &filters() const { return m_filters; }
    [[nodiscard]] bool exhausted() const { return m_answers.isEmpty(); }

    QCoro::Task<std::optional<services::PickedFile>> pickFile(QString nameFilter) override
    {
        m_filters << nameFilter;
        if (m_answers.isEmpty())
            co_return std::nullopt;
        const Answer answer = m_answers.takeFirst();
        if (std::holds_alternative<Fail>(answer))
            throw std::runtime_error("the picker broke");
        if (const auto *file = std::get_if<services::PickedFile>(&answer))
            co_return *file;
        co_return std::nullopt;
    }

private:
    QList<Answer> m_answers;
    QStringList m_filters;
};

} // namespace hortana::test
