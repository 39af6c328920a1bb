// The plants of the user's own gardens that match the search filter, garden by garden:
// a header with the garden type's icon, name and count, one card per plant, a divider.
#pragma once

#include "presentation/core/app_state_access.h"

#include <QAbstractListModel>
#include <QQmlEngine>

#include <functional>
#include <optional>

namespace hortana::presentation {

class GardenFilterResultModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // "loaded" (rows to show), "nomatch" (loaded, no garden has a match), "loading" or "none".
    Q_PROPERTY(QString status READ status NOTIFY rowsChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY rowsChanged)
    // The matching plants over all gardens.
    Q_PROPERTY(int plantCount READ plantCount NOTIFY rowsChanged)

public:
    enum Role {
        KindRole = Qt::UserRole + 1, // "header", "card" or "divider"
        IconRole,
        TitleRole,
        SubtitleRole,
        ImageUrlRole,
        ChipsRole,
        GardenPlantIdRole,
    };

    struct Backend
    {
        GardenBlocAccess gardens;
        std::function<int()> currentYear;
    };

    explicit GardenFilterResultModel(QObject *parent = nullptr);

    static void install(std::optional<Backend> backend);

    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] int plantCount() const { return m_plantCount; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // A garden plant's chips: {text, family} with family "blue", "green" or "orange".
    [[nodiscard]] static QVariantList chips(const domain::GardenPlant &plant, int currentYear);

signals:
    void rowsChanged();

private:
    struct Row
    {
        QString kind;
        QString icon;
        QString title;
        QString subtitle;
        QString imageUrl;
        QVariantList chips;
        qint64 gardenPlantId = 0;
    };
    void rebuild();

    Backend m_backend;
    QList<Row> m_rows;
    QString m_status = u"none"_qs;
    int m_plantCount = 0;
};

} // namespace hortana::presentation
