// QML access to translations: I18n.t("tKEY", {name: value}) and I18n.format().
#pragma once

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

public:
    explicit I18n(app::Localization *localization, QObject *parent = nullptr);
    static I18n *create(QQmlEngine *engine, QJSEngine *);

    [[nodiscard]] QString locale() const;
    void setLocale(const QString &locale);

    // The text for `key` with its arguments filled. Use qsTr() inside a
    // binding (it re-evaluates when the language changes) and format() for
    // the arguments: I18n.format(qsTr("tKEY"), {count: n}).
    Q_INVOKABLE QString t(const QString &key, const QVariantMap &namedArgs = {}) const;
    Q_INVOKABLE QString format(const QString &text, const QVariantMap &namedArgs,
                               const QStringList &args = {}) const;

signals:
    void localeChanged();

private:
    app::Localization *m_localization;
};

} // namespace hortana::presentation
