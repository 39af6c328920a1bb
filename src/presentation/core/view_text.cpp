// The shared text and view rules, for QML.
#include "presentation/core/view_text.h"

#include "app/i18n/localization.h"
#include "app/startup/app_startup.h"
#include "presentation/core/language_bound.h"
#include "services/text/emoji_assets.h"
#include "services/text/expandable_text.h"
#include "services/view/view_helpers.h"

namespace hortana::presentation {

// Hands QML's calls on to the text and view services and turns their results into values QML can
// read, such as maps, strings and colours. The object keeps no state beyond m_relativeTime, a
// callable that create stores before QML gets the singleton. Calling it ends in relativeTimeText,
// which joins the current translations and clock to the shared formatting rule.
ViewText *ViewText::create(QQmlEngine *, QJSEngine *engine)
{
    auto *view = new ViewText();
    // The method is named by a string, so renaming relativeTimeText means changing it here too.
    view->m_relativeTime = languageFollowingMethod(engine, view, u"relativeTimeText"_qs);
    return view;
}

QVariantMap ViewText::expandableForm(const QString &text, int maxChars, bool expanded) const
{
    const auto form = services::ExpandableText::form(text, maxChars, expanded);
    return {{QStringLiteral("shown"), form.shown}, {QStringLiteral("expandable"), form.expandable}};
}

QString ViewText::highlightKeywords(const QString &text, const QStringList &keywords) const
{
    return services::ExpandableText::highlightKeywords(text, keywords);
}

QString ViewText::emojiRichText(const QString &text, int pixelSize) const
{
    return services::EmojiAssets::richText(text, pixelSize);
}

QString ViewText::stripEmoji(const QString &text) const
{
    return services::stripEmoji(text);
}

QString ViewText::relativeTimeText(const QDateTime &timestamp) const
{
    auto *localization = app::Localization::instance();
    const auto lookup = [localization](const QString &key, const QVariantMap &args) {
        // Without a localization the key itself is returned, so the text stays visible though
        // untranslated.
        return localization ? localization->translations().text(key, args) : key;
    };
    return services::formatRelativeTime(timestamp, QDateTime::currentDateTimeUtc(), lookup);
}

QColor ViewText::colorFromName(const QString &word) const
{
    // Only a null word becomes "no value"; an empty but non-null one is passed on as a word.
    // fromRgba keeps the alpha that the plain QRgb constructor would drop.
    return QColor::fromRgba(services::getColorFromName(word.isNull() ? std::nullopt : std::optional(word)));
}

double ViewText::progressFraction(double value, double maxValue) const
{
    return services::progressFraction(value, maxValue);
}

int ViewText::progressColorBand(double fraction) const
{
    return services::progressColorBand(fraction);
}

QString ViewText::placeholderAvatarHost()
{
    const app::AppStartup *startup = app::AppStartup::instance();
    // Before the startup object exists this gives a null string, which reads as no host. The
    // property is CONSTANT, so bindings are not told of a later value.
    return startup ? startup->config().placeholderAvatarHost : QString();
}

QString ViewText::avatarKind(const QString &address, const QString &initialsServiceHost) const
{
    switch (services::avatarPictureKind(address, initialsServiceHost)) {
    case services::AvatarPictureKind::web:
        return QStringLiteral("web");
    case services::AvatarPictureKind::asset:
        return QStringLiteral("asset");
    case services::AvatarPictureKind::fallback:
        break;
    }
    return QStringLiteral("fallback");
}

bool ViewText::isOnline(const QDateTime &lastSeen) const
{
    // The service takes a missing time as nullopt, so an invalid date is turned into that first.
    return services::isOnline(lastSeen.isValid() ? std::optional(lastSeen) : std::nullopt,
                              QDateTime::currentDateTimeUtc());
}

} // namespace hortana::presentation
