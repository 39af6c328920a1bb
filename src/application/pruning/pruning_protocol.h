// The protocol of a finished pruning coach run: its title, its Markdown text and the
// photos that go with the note.
#pragma once

#include "application/pruning/pruning_coach_state.h"
#include "domain/core/text_lookup.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace hortana::application {

// The text of "tPRUNE_CUT_SUMMER" or "tPRUNE_CUT_WINTER".
[[nodiscard]] QString pruningCutText(domain::PruningCutType cutType, const domain::TextLookup &texts);

// The protocol title by mode; fruit trees add `separator` and their cut.
[[nodiscard]] QString pruningProtocolTitle(const PruningCoachState &state, const domain::TextLookup &texts,
                                           const QString &separator);

// One answer as the protocol writes it; "—" for none and for an empty tag set.
[[nodiscard]] QString renderPruningAnswer(const std::optional<domain::PruningAnswer> &answer,
                                          const domain::TextLookup &texts);

// Heading, the local date of `now` as dd.MM.yyyy and a section per step with checks:
// skipped, not answered, or one line per check. Every line ends with a line feed.
[[nodiscard]] QString buildPruningProtocolMarkdown(const PruningCoachState &state, const domain::TextLookup &texts,
                                                   const QDateTime &now);

// The note's photo and the further photos: the first photo, and the rest only when
// there are at least two.
struct PruningProtocolPhotos
{
    std::optional<QString> photo;
    QStringList furtherPhotos;

    bool operator==(const PruningProtocolPhotos &) const = default;
};
[[nodiscard]] PruningProtocolPhotos pruningProtocolPhotos(const QStringList &orderedPhotos);

} // namespace hortana::application
