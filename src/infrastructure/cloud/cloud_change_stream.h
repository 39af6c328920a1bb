// A live change stream of one cloud table: its current rows after subscribing
// and after every change, and its errors, whose texts callers search
// ("Failed host lookup", "code: 1006", "channelError", "Token has expired").
#pragma once

#include "infrastructure/cloud/filter_value.h"

#include <nlohmann/json.hpp>

#include <QList>
#include <QStringList>
#include <QObject>

namespace hortana::infrastructure {

// The one filter a change stream may carry: a column equal to a value or in a list.
struct ChangeStreamFilter
{
    enum class Op { Eq, In };

    QString column;
    Op op = Op::Eq;
    QList<FilterValue> values;

    [[nodiscard]] static ChangeStreamFilter eq(const QString &column, const FilterValue &value);
    [[nodiscard]] static ChangeStreamFilter in(const QString &column, const QList<FilterValue> &values);
    // As the realtime service reads it: "column=eq.value", "column=in.(1,"a b")".
    [[nodiscard]] QString text() const;
};

// Deleting the stream ends its subscription. After an error the stream stays
// silent; a caller that wants more subscribes again.
class CloudChangeStream : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    // A JSON array of the table's current rows (maps), as the caller may read them.
    void rowsChanged(const nlohmann::ordered_json &rows);
    void failed(const QString &error);
};

} // namespace hortana::infrastructure
