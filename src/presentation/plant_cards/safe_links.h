// Outside addresses for QML, opened only as http(s) through the app's safe opener.
#pragma once

#include <QObject>
#include <QQmlEngine>

namespace hortana::presentation {

class SafeLinks final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit SafeLinks(QObject *parent = nullptr) : QObject(parent) {}

    // Opens a web address; anything else gets "invalid_url" as a floating message.
    // True when it was handed to the browser.
    Q_INVOKABLE bool open(const QString &address);
    // `base` followed by `prefix` and the URI-component-encoded `component`.
    Q_INVOKABLE QString withComponent(const QString &base, const QString &prefix, const QString &component) const;
};

} // namespace hortana::presentation
