// The counts the navigation's badges show (unread messages, new market entries,
// new comments, achievements to claim); a state holder drives them.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <memory>

namespace hortana::application {
class AchievementsBadgeCubit;
struct UserState;
template <class State>
class Cubit;
} // namespace hortana::application

namespace hortana::presentation {

class BadgeCounts final : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Badges)
    QML_SINGLETON
    Q_PROPERTY(int messages READ messages WRITE setMessages NOTIFY countsChanged)
    Q_PROPERTY(int market READ market WRITE setMarket NOTIFY countsChanged)
    Q_PROPERTY(int comments READ comments WRITE setComments NOTIFY countsChanged)
    Q_PROPERTY(int achievements READ achievements WRITE setAchievements NOTIFY countsChanged)

public:
    static BadgeCounts &instance();
    static BadgeCounts *create(QQmlEngine *, QJSEngine *engine);

    [[nodiscard]] int messages() const { return m_messages; }
    [[nodiscard]] int market() const { return m_market; }
    [[nodiscard]] int comments() const { return m_comments; }
    [[nodiscard]] int achievements() const { return m_achievements; }
    void setMessages(int count) { set(m_messages, count); }
    void setMarket(int count) { set(m_market, count); }
    void setComments(int count) { set(m_comments, count); }
    void setAchievements(int count) { set(m_achievements, count); }

    // The achievements badge follows `badge` (the app's, or a scene's own) and asks it again
    // whenever the signed-in user changes (sign-in, sign-out); nullptr stops following.
    void followAchievements(std::shared_ptr<application::AchievementsBadgeCubit> badge,
                            const application::Cubit<application::UserState> *users = nullptr);

    // The count of `name` ("messages", "market", "comments", "achievements"); 0 for others.
    Q_INVOKABLE int count(const QString &name) const;
    // Opening the messages clears their badge at once, before anything loads.
    Q_INVOKABLE void clearMessages() { setMessages(0); }
    // Every badge's text: the number up to 99, "99+" from 100.
    Q_INVOKABLE static QString countText(int count);

signals:
    void countsChanged();
    // The messages badge was cleared by the user (a state holder may follow).
    void messagesCleared();

private:
    // Not default-constructible from outside: QML would build an instance of its own
    // instead of asking create() for the shared one.
    BadgeCounts() = default;
    void set(int &field, int value);
    void readAchievements();

    std::weak_ptr<application::AchievementsBadgeCubit> m_achievementsBadge;
    QMetaObject::Connection m_achievementsConnection;
    QMetaObject::Connection m_usersConnection;
    QString m_userId;

    int m_messages = 0;
    int m_market = 0;
    int m_comments = 0;
    int m_achievements = 0;
};

} // namespace hortana::presentation
