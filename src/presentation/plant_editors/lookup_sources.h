// The outside reference pages the plant editor offers for a Latin name: the encyclopedia
// article in the app's language, a web search and the plant database's page. The hosts
// are settings of the installation.
#pragma once

#include <QObject>
#include <QQmlEngine>

#include <optional>

namespace hortana::presentation {

class LookupSources final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Hosts
    {
        // The encyclopedia's domain; its edition of a language is "<language>." before it.
        QString encyclopedia = QStringLiteral("wikipedia.org");
        QString search = QStringLiteral("www.ecosia.org");
        QString plantDatabase = QStringLiteral("pfaf.org");
    };

    explicit LookupSources(QObject *parent = nullptr) : QObject(parent) {}

    // Tests set their own; without, the installation's settings ("lookup/..." keys).
    static void setHosts(std::optional<Hosts> hosts);
    [[nodiscard]] static Hosts hosts();

    // Every run of white space becomes "_", then the name is encoded as one URI component.
    Q_INVOKABLE static QString encyclopediaArticle(const QString &latinName, const QString &language);
    // The name encoded as one URI component ("%20" for a blank).
    Q_INVOKABLE static QString webSearch(const QString &latinName);
    // The words encoded and joined with "+", so no character of a name adds a parameter.
    Q_INVOKABLE static QString plantDatabasePage(const QString &latinName);
    Q_INVOKABLE static QString plantDatabaseHost();
    // Opens an address in the system's browser; a failure shows its own short message.
    Q_INVOKABLE static void open(const QString &address);
    // The app's language with deprecated subtags replaced (iw → he).
    Q_INVOKABLE static QString appLanguage();
};

} // namespace hortana::presentation
