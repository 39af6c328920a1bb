// The design duel's local highscores as the highscore page lists them: rank, score and
// the line with the date and the field's size, read once when asked.
#pragma once

#include "infrastructure/repositories/design_duel/design_duell_highscore_repo.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <optional>

namespace hortana::presentation {

class DesignDuellHighscoreModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // {rank, score, detail}, highest score first.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)

public:
    // A scene's preferences store; none: the app's.
    static void install(std::optional<infrastructure::DesignDuellHighscoreRepo::StoreOpener> openStore);
    // The repo over the installed store or the app's preferences; none before they are open.
    [[nodiscard]] static std::optional<infrastructure::DesignDuellHighscoreRepo> repo();
    // "07.03.2025 18:05  ·  3×3".
    [[nodiscard]] static QString detailLine(const infrastructure::DesignDuellHighscoreEntry &entry);

    explicit DesignDuellHighscoreModel(QObject *parent = nullptr);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QVariantList entries() const { return m_entries; }

    Q_INVOKABLE void load();

signals:
    void changed();

private:
    bool m_loading = true;
    QVariantList m_entries;
};

} // namespace hortana::presentation
