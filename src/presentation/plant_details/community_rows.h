// The rows of a plant's community list as a list model: a page appended at the end or a
// comment put on top moves no row that is already shown, so the list keeps its place.
#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

class CommunityRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the plant community model")

public:
    enum Role { KindRole = Qt::UserRole + 1, ValueRole };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Rows {kind, value}: rows added only at the end or only at the start are inserted
    // there; any other change resets the model.
    void setRows(const QVariantList &rows);
    [[nodiscard]] const QVariantList &rows() const { return m_rows; }

private:
    QVariantList m_rows;
};

} // namespace hortana::presentation
