// The add-from-table page: a pasted or typed table read into the preview, with one
// message of what it recognised, which names it did not know and whether it was cut.
#pragma once

#include "presentation/add_plants/plant_batch_page.h"
#include "services/add_plants/plant_table_parser.h"

#include <optional>

namespace hortana::presentation {

class AddPlantsFromTablePageModel : public PlantBatchPage
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    // How long each of this page's messages shows.
    static constexpr int messageMs = 5000;
    // Unknown names the summary lists before "…".
    static constexpr int listedUnknownNames = 5;

    explicit AddPlantsFromTablePageModel(QObject *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);

    // The clipboard's plain text replaces the field's; an empty clipboard changes nothing.
    Q_INVOKABLE void pasteFromClipboard();
    // Reads the table into the preview and sums up what it found.
    Q_INVOKABLE void check();

    // "✅ 3 recognised · ❌ 2 not found: A, B · ⚠️ cut to 30 rows".
    [[nodiscard]] static QString summary(const services::TableParseResult &result, const domain::TextLookup &texts);

signals:
    void textChanged();

protected:
    void catalogueLoaded(QList<domain::Plant> catalogue) override;
    void catalogueFailed(const QString &failure) override;

private:
    QString m_text;
    std::optional<services::PlantTableParser> m_parser;
};

} // namespace hortana::presentation
