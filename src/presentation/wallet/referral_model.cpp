// The referral overview for the card and the earnings page.
#include "presentation/wallet/referral_model.h"

#include "app/i18n/localization.h"
#include "app/platform/url_opener.h"
#include "presentation/core/app_state_access.h"
#include "services/sharing/share_service.h"

#include <QUrl>

namespace hortana::presentation {

namespace {

// Presents a referral cubit's state to the card and the earnings page and builds the join link
// from the code and the web base. The constructor takes the installed backend, or else the app's,
// and keeps it for the model's life, so a later install() reaches only later models. State changes
// pass straight on as changed(), and the getters read the cubit afresh on each call. Constructing
// the model loads nothing: load() has to be called for that.
std::optional<ReferralModel::Backend> &installedBackend()
{
    static std::optional<ReferralModel::Backend> backend;
    return backend;
}

ReferralModel::Backend appBackend()
{
    ReferralModel::Backend backend;
    backend.cubit = [] { return appService<application::ReferralCubit>(); };
    if (app::AppStartup *startup = app::AppStartup::instance())
        backend.webBase = startup->config().webBaseUrl;
    const std::shared_ptr<services::ShareService> shares = appService<services::ShareService>();
    // The lambda holds the shared pointer, so the raw pointer it returns stays valid as long as
    // this function object or a copy of it exists.
    backend.shares = [shares] { return shares.get(); };
    return backend;
}

QString translatedText(const QString &key, const QVariantMap &args)
{
    const app::Localization *localization = app::Localization::instance();
    return localization ? localization->translations().text(key, args) : key;
}

// One heading of the page and the kind of milestone gathered under it.
struct Section
{
    domain::MilestoneKind kind;
    const char *titleKey;
    const char *icon;
};

// The rows' order is the order of the sections. A milestone whose kind has no row here would
// appear in none of them.
constexpr Section Sections[] = {
    {domain::MilestoneKind::signupCount, "tREFERRAL_SECTION_SIGNUPS", "group"},
    {domain::MilestoneKind::tierFirst, "tREFERRAL_SECTION_TIER_FIRST", "workspace_premium"},
    {domain::MilestoneKind::purchasesTotal, "tREFERRAL_SECTION_PURCHASES", "shopping_bag"},
};

} // namespace

void ReferralModel::install(std::optional<Backend> backend)
{
    installedBackend() = std::move(backend);
}

ReferralModel::ReferralModel(QObject *parent)
    : QObject(parent)
    , m_backend(std::make_shared<const Backend>(installedBackend() ? *installedBackend() : appBackend()))
{
    // Both the function and the cubit it returns may be absent; m_cubit then stays null and the
    // getters answer as if nothing were loaded.
    if (m_backend->cubit)
        m_cubit = m_backend->cubit();
    if (m_cubit)
        connect(m_cubit.get(), &application::StateHolder::stateChanged, this, &ReferralModel::changed);
}

ReferralModel::~ReferralModel()
{
    if (m_cubit) {
        // Cut off before close(), so no state change made while closing is passed on by a model
        // being destroyed.
        disconnect(m_cubit.get(), nullptr, this, nullptr);
        m_cubit->close();
    }
}

bool ReferralModel::loading() const
{
    return m_cubit && m_cubit->state().loading;
}

// The getters below reach into the overview only after this is true, which covers both a missing
// cubit and an overview not yet loaded.
bool ReferralModel::hasOverview() const
{
    return m_cubit && m_cubit->state().overview.has_value();
}

QString ReferralModel::code() const
{
    // Trimmed, so a code made of blanks counts as no code and joinLink() stays empty.
    return hasOverview() ? m_cubit->state().overview->referralCode.trimmed() : QString();
}

int ReferralModel::signupCount() const
{
    return hasOverview() ? int(m_cubit->state().overview->signupCount) : 0;
}

int ReferralModel::purchaseCount() const
{
    return hasOverview() ? int(m_cubit->state().overview->purchaseCount) : 0;
}

QString ReferralModel::joinLink() const
{
    const QString referral = code();
    if (referral.isEmpty())
        return {};
    QString base = m_backend->webBase.trimmed();
    // Every trailing slash goes, so a base with or without them gives exactly one slash before
    // "join".
    while (base.endsWith(u'/'))
        base.chop(1);
    // Encoded to stay a single path segment: a code "A/B" ends the link as "A%2FB".
    return base + u"/join/"_qs + QString::fromLatin1(QUrl::toPercentEncoding(referral));
}

std::pair<QString, QVariantMap> ReferralModel::titleFor(const domain::MilestoneDefinition &definition)
{
    switch (definition.kind) {
    case domain::MilestoneKind::signupCount:
        return {u"tREFERRAL_MS_SIGNUP"_qs, {{u"threshold"_qs, definition.threshold}}};
    case domain::MilestoneKind::tierFirst:
        // The tier becomes part of the key: "gold" gives "tREFERRAL_MS_TIER_FIRST_GOLD". Each tier
        // in use therefore needs its own translation.
        return {u"tREFERRAL_MS_TIER_FIRST_"_qs + definition.tier.value_or(QString()).toUpper(), {}};
    case domain::MilestoneKind::purchasesTotal:
        return {u"tREFERRAL_MS_PURCHASES"_qs, {{u"threshold"_qs, definition.threshold}}};
    }
    return {};
}

// Returns every section even when it has no entries, so the page has its headings before an
// overview is loaded.
QVariantList ReferralModel::sections() const
{
    QVariantList list;
    // Built once and then filtered for each section, so all sections show the same progress.
    const QList<domain::MilestoneProgress> progress =
        hasOverview() ? m_cubit->state().overview->buildProgress() : QList<domain::MilestoneProgress>();
    for (const Section &section : Sections) {
        QVariantList entries;
        for (const domain::MilestoneProgress &entry : progress) {
            // Skipping keeps the order buildProgress() gave within each section.
            if (entry.definition.kind != section.kind)
                continue;
            const auto [titleKey, titleArgs] = titleFor(entry.definition);
            entries.append(QVariantMap{{u"key"_qs, entry.definition.key},
                                       {u"titleKey"_qs, titleKey},
                                       {u"titleArgs"_qs, titleArgs},
                                       {u"reward"_qs, entry.definition.reward},
                                       {u"current"_qs, entry.current},
                                       {u"threshold"_qs, entry.definition.threshold},
                                       {u"fraction"_qs, entry.progressFraction()},
                                       {u"awarded"_qs, entry.isClaimed()}});
        }
        list.append(QVariantMap{{u"titleKey"_qs, QString::fromLatin1(section.titleKey)},
                                {u"icon"_qs, QString::fromLatin1(section.icon)},
                                {u"entries"_qs, entries}});
    }
    return list;
}

// The task is not awaited; the outcome reaches the page through changed().
void ReferralModel::load()
{
    if (m_cubit)
        (void)m_cubit->loadOverview();
}

void ReferralModel::copyLink() const
{
    // Without a code there is no link, and the clipboard keeps what it holds.
    const QString link = joinLink();
    if (!link.isEmpty())
        app::copyLink(link, u"tREFERRAL_CODE_COPIED"_qs);
}

void ReferralModel::share() const
{
    const QString link = joinLink();
    if (link.isEmpty())
        return;
    // Code and link are both passed as arguments, so each translation can place them where its
    // sentence needs them.
    const QString text = translatedText(u"tREFERRAL_SHARE_TEXT"_qs, {{u"code"_qs, code()}, {u"link"_qs, link}});
    (void)services::shareOrLog(m_backend->shares, services::ShareRequest{{}, text, {}}, u"Referral share"_qs);
}

} // namespace hortana::presentation
