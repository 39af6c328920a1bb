// The pruning coach's links to the pruning school's site: its method page and its tree-warden
// finder, opened in the browser; both are off while the installation names no school.
#pragma once

#include <QObject>
#include <QQmlEngine>

#include <optional>

namespace hortana::presentation {

class PruningGuideLinks final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool available READ available NOTIFY schoolChanged)

public:
    static constexpr auto methodPath = "/oeschbergschnitt/";
    static constexpr auto arboristFinderPath = "/baumwarte-finden/";

    static PruningGuideLinks *create(QQmlEngine *, QJSEngine *engine);
    static PruningGuideLinks &instance();

    // A test scene's school site; none: the installation's again.
    static void useSchoolUrl(std::optional<QString> url);
    // The site without its trailing "/"; empty when there is none.
    [[nodiscard]] static QString schoolUrl();

    [[nodiscard]] bool available() const { return !schoolUrl().isEmpty(); }
    Q_INVOKABLE void openMethodPage() const;
    Q_INVOKABLE void openArboristFinder() const;

signals:
    void schoolChanged();

private:
    PruningGuideLinks() = default;
    void open(const char *path) const;
};

} // namespace hortana::presentation
