// The pruning guide's cards: general notes, the rules for young trees and the rules for old
// trees, fixed German texts held in the program.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

#include <optional>

namespace hortana::presentation {

struct TreeCareCard
{
    QString title;
    // Line breaks as "\n".
    QString text;
    // An asset shown under the text; none of the guide's cards has one yet.
    std::optional<QString> image;
};

class TreeCareGuide final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // "young" gives the 13 young-tree cards, "old" the 8 old-tree cards, anything else (also
    // the empty text) the 4 general cards; a new list at every call.
    [[nodiscard]] static QList<TreeCareCard> cards(const QString &category);

    // The same for QML: maps of "title", "text" and, when there is one, "image".
    Q_INVOKABLE static QVariantList steps(const QString &category);
};

} // namespace hortana::presentation
