// The referral overview for the wallet's referral card and the referral earnings page: a
// fresh referral cubit for the page that makes this (loaded by the card, or at once by the
// earnings page), closed with it; the code's join link to copy or share, the two counters,
// and the milestones in their three sections.
#pragma once

#include "application/rewards/referral_cubit.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::services {
class ShareService;
}

namespace hortana::presentation {

class ReferralModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasOverview READ hasOverview NOTIFY changed)
    // "" while there is no overview or the user has no code.
    Q_PROPERTY(QString code READ code NOTIFY changed)
    Q_PROPERTY(int signupCount READ signupCount NOTIFY changed)
    Q_PROPERTY(int purchaseCount READ purchaseCount NOTIFY changed)
    // The product's web address + "/join/" + the code; "" without a code.
    Q_PROPERTY(QString joinLink READ joinLink NOTIFY changed)
    // Three sections, sign-ups, tiers' first purchases and all purchases, each
    // {titleKey, icon, entries}; an entry {key, titleKey, titleArgs, reward, current,
    // threshold, fraction, awarded}, in the order of the overview's progress.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)

public:
    struct Backend
    {
        std::function<std::shared_ptr<application::ReferralCubit>()> cubit;
        QString webBase;
        std::function<services::ShareService *()> shares;
    };
    // A scene's cubits, web address and share; none: the app's.
    static void install(std::optional<Backend> backend);

    explicit ReferralModel(QObject *parent = nullptr);
    ~ReferralModel() override;

    [[nodiscard]] bool loading() const;
    [[nodiscard]] bool hasOverview() const;
    [[nodiscard]] QString code() const;
    [[nodiscard]] int signupCount() const;
    [[nodiscard]] int purchaseCount() const;
    [[nodiscard]] QString joinLink() const;
    [[nodiscard]] QVariantList sections() const;

    // The title of a milestone: its key and the arguments it is filled with.
    [[nodiscard]] static std::pair<QString, QVariantMap> titleFor(const domain::MilestoneDefinition &definition);

    Q_INVOKABLE void load();
    // Puts the join link, not the bare code, on the clipboard and says so; nothing without a code.
    Q_INVOKABLE void copyLink() const;
    // Hands "tREFERRAL_SHARE_TEXT" with the code and the link to the share; nothing without a code.
    Q_INVOKABLE void share() const;

signals:
    void changed();

private:
    std::shared_ptr<const Backend> m_backend;
    std::shared_ptr<application::ReferralCubit> m_cubit;
};

} // namespace hortana::presentation
