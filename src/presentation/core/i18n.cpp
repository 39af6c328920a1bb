// QML access to translations.
#include "presentation/core/i18n.h"

#include "app/i18n/localization.h"
#include "presentation/core/language_bound.h"

namespace hortana::presentation {

I18n::I18n(app::Localization *localization, QObject *parent)
    : QObject(parent)
    , m_localization(localization)
{
    if (m_localization)
        connect(m_localization, &app::Localization::localeChanged, this, &I18n::localeChanged);
}

I18n *I18n::create(QQmlEngine *engine, QJSEngine *)
{
    auto *localization = app::Localization::instance();
    if (localization)
        localization->attachEngine(engine);
    auto *i18n = new I18n(localization);
    i18n->m_t = languageBoundMethod(engine, i18n, u"text"_qs);
    return i18n;
}

QString I18n::locale() const
{
    return m_localization ? m_localization->locale() : QString::fromLatin1(app::Translations::fallbackLocale);
}

void I18n::setLocale(const QString &locale)
{
    if (m_localization)
        m_localization->setLocale(locale);
}

QString I18n::text(const QString &key, const QVariantMap &namedArgs) const
{
    if (!m_localization)
        return key;
    return m_localization->translations().text(key, namedArgs);
}

QString I18n::format(const QString &text, const QVariantMap &namedArgs, const QStringList &args) const
{
    return app::Translations::format(text, namedArgs, args);
}

} // namespace hortana::presentation
