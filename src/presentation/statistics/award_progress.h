// The rules of the award progress bar and tiles, and the back-fill of a garden's stored
// award list from what its plants have earned.
#pragma once

// appTexts(): the active language's texts, for the award descriptions.
#include "presentation/core/app_state_access.h"

#include "domain/core/text_lookup.h"
#include "domain/garden/garden.h"
#include "domain/note/note.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QQmlEngine>

#include <optional>

namespace hortana::presentation {

class AwardProgress : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The bar is full at nine awards although sixteen exist.
    Q_INVOKABLE static double fraction(int unlocked) { return unlocked < 9 ? unlocked / 9.0 : 1.0; }
    Q_INVOKABLE static bool goldLook(int unlocked) { return unlocked >= 7; }
    Q_INVOKABLE static QColor fillColor(int unlocked);
    Q_INVOKABLE static QString motivationKey(int unlocked);
    Q_INVOKABLE static QString icon(const QString &awardId);
    Q_INVOKABLE static QString titleKey(const QString &awardId);
};

// Replaces a garden's stored awards when they differ from the earned ones, once per set
// of plant ids in the life of the process.
class GardenAwardsBackfill final
{
public:
    // The non-null plant ids ascending, joined with ",".
    [[nodiscard]] static QString signatureFor(const domain::Garden &garden);
    // True when the garden is worth a look: an id, more than 3 plants and a signature not
    // yet evaluated.
    [[nodiscard]] static bool due(const domain::Garden &garden);
    // The list to store, or none. `notes` absent means the notes are not loaded: nothing
    // is recorded and the garden stays due.
    [[nodiscard]] static std::optional<QStringList> run(const domain::Garden &garden,
                                                        const std::optional<QList<domain::Note>> &notes,
                                                        const domain::TextLookup &texts);
    // Forgets every recorded signature (a new process in tests).
    static void reset();

private:
    static QHash<qint64, QString> &lastSignatures();
};

// The achieved award ids of the garden, in table order.
[[nodiscard]] QStringList earnedAwards(const domain::Garden &garden, const QList<domain::Note> &notes,
                                       const domain::TextLookup &texts);
// Same size and every id of `a` in `b`.
[[nodiscard]] bool sameAwards(const QStringList &a, const QStringList &b);

} // namespace hortana::presentation
