// The market's words for QML.
#include "presentation/market/market_vocabulary_access.h"

#include "app/i18n/locale_format.h"
#include "services/market/market_vocabulary.h"

#include <QJSValue>

namespace hortana::presentation {

// Hands QML the market's categories, colours, photos and icons by forwarding to the market
// vocabulary service, and formats dates itself. The functions are static and keep no state.
QStringList MarketVocabularyAccess::categories()
{
    return services::marketCategories();
}

QColor MarketVocabularyAccess::categoryColor(const QString &category)
{
    return services::marketCategoryColor(category);
}

QString MarketVocabularyAccess::categoryPhoto(const QString &category)
{
    return services::marketCategoryPhoto(category);
}

QColor MarketVocabularyAccess::kindColor(bool isOffer)
{
    return services::marketKindColor(isOffer);
}

QString MarketVocabularyAccess::kindIcon(bool isOffer)
{
    return services::marketKindIcon(isOffer);
}

QString MarketVocabularyAccess::dayText(const QVariant &time)
{
    // A date from QML can arrive wrapped in a QJSValue, so it is unwrapped before toDateTime()
    // reads it.
    QVariant plain = time;
    if (plain.metaType() == QMetaType::fromType<QJSValue>())
        plain = plain.value<QJSValue>().toVariant();
    const QDateTime at = plain.toDateTime();
    if (!at.isValid())
        return {};
    // Local time decides the day: 23:30 UTC on 13 March is written as the 14th at UTC+1.
    return app::LocaleFormat::date(at.toLocalTime(), u"yMd"_qs);
}

} // namespace hortana::presentation
