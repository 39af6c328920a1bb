// The app's active language: translation tables plus the hook that lets
// QML's qsTr() resolve translation keys.
#pragma once

#include "app/i18n/translations.h"

#include <QDateTime>
#include <QObject>
#include <QTranslator>

class QQmlEngine;

namespace hortana::app {

class Localization final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString locale READ locale NOTIFY localeChanged)

public:
    explicit Localization(QString directory = QStringLiteral(":/i18n"), QObject *parent = nullptr);
    ~Localization() override;

    // The process-wide instance the QML singleton serves (set by start-up).
    static Localization *instance();
    static void setInstance(Localization *localization);

    // Loads `locale` (unsupported ones fall back to English) and installs
    // the translator; when an engine is attached its bindings re-evaluate.
    bool setLocale(const QString &locale);
    void attachEngine(QQmlEngine *engine);

    [[nodiscard]] QString locale() const { return m_translations.locale(); }
    [[nodiscard]] const Translations &translations() const { return m_translations; }

signals:
    void localeChanged();

private:
    class KeyTranslator;

    Translations m_translations;
    std::unique_ptr<KeyTranslator> m_translator;
    QQmlEngine *m_engine = nullptr;
};

// The one way the app writes a date, in the reader's language (`language` empty: the active
// one): the language's short date with the full year ("12/18/2026", "18.12.2026"), and with
// `withTime` its short clock time after it; "" for no date.
[[nodiscard]] QString dateText(const QDateTime &when, bool withTime, const QString &language = {});

} // namespace hortana::app
