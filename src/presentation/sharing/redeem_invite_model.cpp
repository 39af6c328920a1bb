// The redeem page's state.
#include "presentation/sharing/redeem_invite_model.h"

#include "app/i18n/locale_format.h"
#include "domain/core/db_failure.h"
#include "domain/core/iso_date_time.h"
#include "domain/core/logger.h"
#include "infrastructure/repositories/garden_invite/garden_invite_repo.h"
#include "presentation/sharing/invite_backend.h"
#include "services/sharing/invite_refusal.h"
#include "services/text/locale_format.h"

#include <QTimeZone>

namespace hortana::presentation {

// Looks an invite up by its code, exposes its fields to the page and accepts it. The invite stays
// as raw JSON that the getters read on demand, and changed() covers all the properties. Each
// look-up carries a number that must still be current when its answer arrives. The coroutines are
// static and hold a QPointer and a shared backend, so the model may be destroyed while they wait.
RedeemInviteModel::RedeemInviteModel(QObject *parent) : QObject(parent), m_backend(InviteBackend::current()) {}

QString RedeemInviteModel::text(const char *key) const
{
    // A missing key, a null and a non-string all read as "", so the getters need no checks of
    // their own. contains() comes first because operator[] on a const JSON object must not be
    // given an absent key.
    if (!m_invite || !m_invite->contains(key) || !(*m_invite)[key].is_string())
        return {};
    return QString::fromStdString((*m_invite)[key].get<std::string>());
}

QString RedeemInviteModel::gardenName() const
{
    return text("garden_name");
}

QString RedeemInviteModel::inviterName() const
{
    return text("inviter_name");
}

QString RedeemInviteModel::role() const
{
    return text("role");
}

std::optional<QDateTime> RedeemInviteModel::expiresAt() const
{
    return domain::parseIsoDateTime(text("expires_at"));
}

QString RedeemInviteModel::expiresText() const
{
    const std::optional<QDateTime> end = expiresAt();
    if (!end)
        return {};
    // Formatted in the value's own zone: an end at 23:30 UTC on 1 May shows 1 May, also to a
    // reader at UTC+2, where it is already 2 May.
    return services::LocaleFormat::format(*end, u"yMd"_qs, app::LocaleFormat::formattingLocale(), end->timeZone());
}

bool RedeemInviteModel::expired() const
{
    const std::optional<QDateTime> end = expiresAt();
    const QDateTime now = m_backend->now ? m_backend->now() : QDateTime::currentDateTimeUtc();
    // An invite without a readable end never counts as expired, and one ending exactly now is
    // still valid.
    return end && *end < now;
}

bool RedeemInviteModel::used() const
{
    // An absent "accepted_at" and a null one both mean unused.
    return m_invite && m_invite->contains("accepted_at") && !(*m_invite)["accepted_at"].is_null();
}

void RedeemInviteModel::search(const QString &code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return;
    // Outdates a look-up still running: if number 1 waits while this makes it 2, the answer to 1
    // finds 2 and is dropped.
    ++m_search;
    m_searching = true;
    m_errorKey.clear();
    // The old invite and its code go before the new look-up starts, so accept() has nothing to
    // send in the meantime.
    m_invite.reset();
    m_inviteCode.clear();
    emit changed();
    (void)runSearch(this, m_backend, m_search, trimmed);
}

void RedeemInviteModel::fieldEdited()
{
    // With nothing shown, running or reported there is nothing to clear, so ordinary typing emits
    // no signal.
    if (!m_invite && !m_searching && m_errorKey.isEmpty())
        return;
    // The request itself is not cancelled; the raised number makes its answer count for nothing.
    ++m_search;
    m_searching = false;
    m_errorKey.clear();
    m_invite.reset();
    m_inviteCode.clear();
    emit changed();
}

QCoro::Task<> RedeemInviteModel::runSearch(QPointer<RedeemInviteModel> self,
                                           std::shared_ptr<const InviteBackend> backend, quint64 search, QString code)
{
    std::optional<domain::Json> invite;
    if (backend->cloud) {
        // The repo refers to the cloud client, which the coroutine's own `backend` copy keeps
        // alive across the wait even if the model is gone.
        infrastructure::GardenInviteRepo invites(*backend->cloud);
        invite = co_await invites.findByCode(code);
    }
    // A newer look-up (or an edit of the field) has taken over.
    if (!self || self->m_search != search)
        co_return;
    self->m_searching = false;
    self->m_invite = std::move(invite);
    // Kept beside the invite so that accept() sends the code that found it, not what the field
    // holds by then.
    self->m_inviteCode = self->m_invite ? code : QString();
    if (!self->m_invite)
        self->m_errorKey = u"tINVITE_NOT_FOUND"_qs;
    emit self->changed();
}

void RedeemInviteModel::accept()
{
    // Expiry is read against the clock at this moment, so an invite that ran out while on show is
    // not sent.
    if (!m_invite || m_accepting || expired() || used())
        return;
    m_accepting = true;
    emit changed();
    (void)runAccept(this, m_backend, m_inviteCode);
}

QCoro::Task<> RedeemInviteModel::runAccept(QPointer<RedeemInviteModel> self,
                                           std::shared_ptr<const InviteBackend> backend, QString code)
{
    // Starts as a failure, so that without a cloud the code falls through to the error path below.
    domain::Result<std::pair<qint64, QString>> result =
        domain::fail<domain::UnexpectedWithMessageFailure>(u"no cloud"_qs);
    if (backend->cloud) {
        infrastructure::GardenInviteRepo invites(*backend->cloud);
        result = co_await invites.accept(code);
    }
    if (!self)
        co_return;
    // Cleared for success and failure alike, before the notices go out, so a refused invite can be
    // tried again.
    self->m_accepting = false;
    emit self->changed();
    if (result) {
        emit self->notice(u"tINVITE_ACCEPTED"_qs);
        emit self->accepted(result->first, result->second == u"owner");
        co_return;
    }
    // For this failure type the bare message is passed on, as inviteRefusalKey() picks the notice
    // from the text; other failures give their toString() form.
    const auto *refusal = domain::failureAs<domain::UnexpectedWithMessageFailure>(result.error());
    const QString errorText = refusal ? refusal->message() : result.error()->toString();
    domain::logger.error(u"accept invite failed"_qs, errorText);
    emit self->notice(services::inviteRefusalKey(errorText));
}

} // namespace hortana::presentation
