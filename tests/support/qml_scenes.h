// Small QML scenes a test writes out as files of a temporary folder, for
// components that are tried out together.
#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace hortana::test {

class QmlScenes final
{
public:
    // Writes `name`.qml with `body` (QtQuick, QtQuick.Controls, Hortana.Core and Hortana.Social imported)
    // and answers the module text for UiHarness::loadPage.
    QString module(const QString &name, const QString &body)
    {
        QFile file(m_dir.filePath(name + QStringLiteral(".qml")));
        if (file.open(QIODevice::WriteOnly))
            file.write((QStringLiteral("import QtQuick\nimport QtQuick.Controls\nimport Hortana.Core\nimport Hortana.Social\n") + body).toUtf8());
        return QStringLiteral("Hortana.Core\nimport \"%1\"").arg(QUrl::fromLocalFile(m_dir.path()).toString());
    }

private:
    QTemporaryDir m_dir;
};

} // namespace hortana::test
