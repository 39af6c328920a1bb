// The app's active language and the qsTr() bridge.
#include "app/i18n/localization.h"

#include "app/i18n/locale_format.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QQmlEngine>

namespace hortana::app {

// qsTr("tKEY") in QML lands here: the key is the source text.
class Localization::KeyTranslator final : public QTranslator
{
public:
    explicit KeyTranslator(const Translations &translations)
        : m_translations(translations)
    {
    }

    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        return m_translations.text(QString::fromUtf8(sourceText));
    }

    bool isEmpty() const override { return false; }

private:
    const Translations &m_translations;
};

namespace {
QPointer<Localization> g_instance;
}

Localization::Localization(QString directory, QObject *parent)
    : QObject(parent)
    , m_translations(std::move(directory))
    , m_translator(std::make_unique<KeyTranslator>(m_translations))
{
    // The formatting locale is the system's as the localisation starts; the language the
    // user picks later changes the texts only.
    LocaleFormat::readSystemLocale();
}

Localization::~Localization()
{
    QCoreApplication::removeTranslator(m_translator.get());
}

Localization *Localization::instance()
{
    return g_instance.data();
}

void Localization::setInstance(Localization *localization)
{
    g_instance = localization;
}

bool Localization::setLocale(const QString &locale)
{
    const QString before = m_translations.locale();
    const bool ok = m_translations.load(locale);
    QCoreApplication::removeTranslator(m_translator.get());
    QCoreApplication::installTranslator(m_translator.get());
    if (m_engine)
        m_engine->retranslate();
    if (before != m_translations.locale())
        emit localeChanged();
    return ok;
}

void Localization::attachEngine(QQmlEngine *engine)
{
    m_engine = engine;
}

QString dateText(const QDateTime &when, bool withTime, const QString &language)
{
    if (!when.isValid())
        return {};
    const Localization *active = Localization::instance();
    const QLocale locale(!language.isEmpty() ? language : active ? active->locale() : QStringLiteral("en"));
    QString pattern = locale.dateFormat(QLocale::ShortFormat);
    // Two-digit years read as days or months in other languages: always the full year.
    if (!pattern.contains(u"yyyy"_qs))
        pattern.replace(u"yy"_qs, u"yyyy"_qs);
    const QDateTime local = when.toLocalTime();
    QString text = locale.toString(local.date(), pattern);
    if (withTime)
        text += u' ' + locale.toString(local.time(), QLocale::ShortFormat);
    return text;
}

} // namespace hortana::app
