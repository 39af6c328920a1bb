// The app's active language: translation tables plus the hook that lets
// QML's qsTr() resolve translation keys.
#pragma once

#include "app/i18n/translations.h"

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

} // namespace hortana::app
