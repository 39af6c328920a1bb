// The community page's state: the newest, best-rated and random public gardens, each row
// filled by its own load once per opening, and the search, started 350 ms after the last
// change of its text, whose older answers never replace a newer one.
#pragma once

#include "domain/community/public_garden_with_user.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::app {
class Scheduler;
}

namespace hortana::presentation {

class CommunityPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Each row: {state: "loading", "loaded" or "error", gardens: card values, errorText}.
    Q_PROPERTY(QVariantMap newest READ newest NOTIFY rowsChanged)
    Q_PROPERTY(QVariantMap bestRated READ bestRated NOTIFY rowsChanged)
    Q_PROPERTY(QVariantMap random READ random NOTIFY rowsChanged)
    // "none" (nothing searched, or an empty text), "loading", "loaded" or "error".
    Q_PROPERTY(QString searchState READ searchState NOTIFY searchChanged)
    Q_PROPERTY(QVariantList searchResults READ searchResults NOTIFY searchChanged)
    Q_PROPERTY(QString searchErrorText READ searchErrorText NOTIFY searchChanged)

public:
    static constexpr int searchDebounceMs = 350;

    using Load = std::function<QCoro::Task<QList<domain::PublicGardenWithUser>>()>;
    struct Sources
    {
        Load newest;
        Load bestRated;
        Load random;
        std::function<QCoro::Task<QList<domain::PublicGardenWithUser>>(QString text)> search;
    };

    explicit CommunityPageModel(QObject *parent = nullptr);
    ~CommunityPageModel() override;
    // A test scene's loads and timers; none: the app's cloud and Qt's timers.
    static void install(std::optional<Sources> sources, std::shared_ptr<app::Scheduler> scheduler = {});

    [[nodiscard]] QVariantMap newest() const { return rowValues(m_rows[0]); }
    [[nodiscard]] QVariantMap bestRated() const { return rowValues(m_rows[1]); }
    [[nodiscard]] QVariantMap random() const { return rowValues(m_rows[2]); }
    [[nodiscard]] QString searchState() const { return m_searchState; }
    [[nodiscard]] QVariantList searchResults() const { return m_searchResults; }
    [[nodiscard]] QString searchErrorText() const { return m_searchErrorText; }

    // Starts the three loads, newest first; later calls do nothing.
    Q_INVOKABLE void open();
    // The search bar's text changed: (re)starts the wait before its search.
    Q_INVOKABLE void changeSearch(const QString &text);

signals:
    void rowsChanged();
    void searchChanged();

private:
    struct Row
    {
        QString state = QStringLiteral("loading");
        QVariantList gardens;
        QString errorText;
    };
    [[nodiscard]] static QVariantMap rowValues(const Row &row);
    void startSearch(const QString &text);

    friend QCoro::Task<> runCommunityRow(QPointer<CommunityPageModel> self, int row, Load load);
    friend QCoro::Task<> runCommunitySearch(QPointer<CommunityPageModel> self, int generation,
                                            std::shared_ptr<const Sources> sources, QString text);

    std::shared_ptr<const Sources> m_sources;
    std::shared_ptr<app::Scheduler> m_scheduler;
    bool m_opened = false;
    Row m_rows[3];
    int m_debounceTicket = 0;
    int m_searchGeneration = 0;
    QString m_searchState = QStringLiteral("none");
    QVariantList m_searchResults;
    QString m_searchErrorText;
};

} // namespace hortana::presentation
