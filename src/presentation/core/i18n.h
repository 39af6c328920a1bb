// QML access to translations: I18n.t("tKEY", {name: value}) and I18n.format().
#pragma once

#include <QJSValue>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace hortana::app {
class Localization;
}

namespace hortana::presentation {

class I18n final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString locale READ locale WRITE setLocale NOTIFY localeChanged)
    // I18n.t("tKEY", {name: value}): the text for `key` with its arguments
    // filled. A function held in a property, so that a binding calling it
    // depends on the language and re-evaluates when it changes, as qsTr() does.
    Q_PROPERTY(QJSValue t READ t NOTIFY localeChanged)

public:
    explicit I18n(app::Localization *localization, QObject *parent = nullptr);
    static I18n *create(QQmlEngine *engine, QJSEngine *);

    [[nodiscard]] QString locale() const;
    void setLocale(const QString &locale);

    [[nodiscard]] QJSValue t() const { return m_t; }
    // What t() calls; a binding that calls this directly does not follow a language switch.
    Q_INVOKABLE QString text(const QString &key, const QVariantMap &namedArgs = {}) const;
    Q_INVOKABLE QString format(const QString &text, const QVariantMap &namedArgs,
                               const QStringList &args = {}) const;

signals:
    void localeChanged();

private:
    app::Localization *m_localization;
    QJSValue m_t;
};

} // namespace hortana::presentation
