// QML's view of the interest options: labels, the options in order, and the list edits of
// the interests editor and its selection dialog.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

namespace hortana::presentation {

class InterestChoices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit InterestChoices(QObject *parent = nullptr) : QObject(parent) {}

    // The translated label of a stored key, or the key itself.
    [[nodiscard]] Q_INVOKABLE static QString label(const QString &key);
    // The ten options in their order: {key, label}.
    [[nodiscard]] Q_INVOKABLE static QVariantList options();
    [[nodiscard]] Q_INVOKABLE static QStringList without(const QStringList &keys, const QString &key);
    // A chosen key leaves the list; another one joins it at the end.
    [[nodiscard]] Q_INVOKABLE static QStringList toggled(const QStringList &keys, const QString &key);
};

} // namespace hortana::presentation
