// Garden view rows, rebuilt with every garden state.
#include "presentation/search_results/garden_filter_result_model.h"

#include "app/navigation/snack_bar_helper.h"
#include "services/statistics/garden_type_translations.h"

#include <QDate>

namespace hortana::presentation {

namespace {

// Flattens the gardens' matching plants into one list of header, card and divider rows. The
// constructor subscribes to the garden state, and each new state runs rebuild(), which puts rows,
// status and plant count together in locals and swaps them in within one model reset. data() then
// only reads the stored rows. The backend is copied when a model is made, so install() has no
// effect on models that already exist.
std::optional<GardenFilterResultModel::Backend> &installedGardenResultBackend()
{
    static std::optional<GardenFilterResultModel::Backend> backend;
    return backend;
}

} // namespace

GardenFilterResultModel::GardenFilterResultModel(QObject *parent) : QAbstractListModel(parent)
{
    if (installedGardenResultBackend()) {
        m_backend = *installedGardenResultBackend();
    } else {
        m_backend.gardens = appGardenBloc();
        m_backend.currentYear = [] { return QDate::currentDate().year(); };
    }
    if (m_backend.gardens.onState)
        m_backend.gardens.onState(this, [this] { rebuild(); });
    // The gardens may be loaded already; without this first build the list would stay empty until
    // their next state.
    rebuild();
}

void GardenFilterResultModel::install(std::optional<Backend> backend)
{
    installedGardenResultBackend() = std::move(backend);
}

QVariantList GardenFilterResultModel::chips(const domain::GardenPlant &plant, int currentYear)
{
    const domain::GardenPlant::Fields &f = plant.fields();
    QVariantList chips;
    if (f.variant && !f.variant->isEmpty())
        chips.append(QVariantMap{{u"text"_qs, *f.variant}, {u"family"_qs, u"blue"_qs}});
    // A joined record's own age first, then the germination year.
    std::optional<qint64> age = plant.isWithPlant() ? plant.gpAge() : std::nullopt;
    // The year difference is used only where the record gave no age of its own: germinated in 2018
    // and seen in 2024, the chip shows 6.
    if (!age && f.germYear)
        age = currentYear - *f.germYear;
    if (age)
        chips.append(QVariantMap{{u"text"_qs, app::translated(u"tAGE"_qs) + u": "_qs + QString::number(*age)},
                                 {u"family"_qs, u"green"_qs}});
    // No chip without a known area; otherwise one decimal, so 12.34 shows as 12.3.
    if (const std::optional<double> area = plant.occupiedSpace())
        chips.append(QVariantMap{
            {u"text"_qs, app::translated(u"tAREA"_qs) + u": "_qs + QString::number(*area, 'f', 1) + u" m²"_qs},
            {u"family"_qs, u"orange"_qs}});
    return chips;
}

void GardenFilterResultModel::rebuild()
{
    // The starting values are also the result for a state that is neither loaded nor loading: no
    // rows, status "none".
    QList<Row> rows;
    QString status = u"none"_qs;
    int plantCount = 0;
    if (m_backend.gardens.state) {
        // This copy has to outlive the loop, because `loaded` and the plant lists found through it
        // point into it.
        const application::GardenState state = m_backend.gardens.state();
        if (const auto *loaded = std::get_if<application::GardenListLoaded>(&state)) {
            const int year = m_backend.currentYear ? m_backend.currentYear() : QDate::currentDate().year();
            for (const domain::Garden &garden : loaded->gardens) {
                const auto found = loaded->searchFilteredGardenPlants.constFind(garden.id().value_or(-1));
                // A garden without matches adds nothing, not even a header. That is what lets
                // empty rows mean "nomatch" further down.
                if (found == loaded->searchFilteredGardenPlants.cend() || found->isEmpty())
                    continue;
                const qsizetype n = found->size();
                Row header;
                header.kind = u"header"_qs;
                header.icon = services::getIconForGardenType(garden.fields().gardenType);
                header.title = garden.name();
                header.subtitle = QString::number(n) + u' '
                                  + app::translated(n == 1 ? u"tPLANT"_qs : u"tPLANTS"_qs) + u' '
                                  + app::translated(u"found"_qs);
                rows.append(header);
                for (const domain::GardenPlant &plant : *found) {
                    Row card;
                    card.kind = u"card"_qs;
                    card.title = plant.plant().name_common();
                    card.subtitle = plant.plant().name_latin();
                    const QStringList images = plant.plant().image_card_url();
                    card.imageUrl = images.isEmpty() ? QString() : images.first();
                    card.chips = chips(plant, year);
                    // 0 stands for a record without an id; header and divider rows carry 0 as
                    // well.
                    card.gardenPlantId = plant.fields().id.value_or(0);
                    rows.append(card);
                }
                // The last garden gets a divider too, so n matches make n + 2 rows: gardens with 3
                // and 1 matches give 5 + 3 = 8 rows and a plantCount of 4.
                rows.append(Row{.kind = u"divider"_qs});
                plantCount += int(n);
            }
            status = rows.isEmpty() ? u"nomatch"_qs : u"loaded"_qs;
        } else if (std::holds_alternative<application::NewGardenLoading>(state)) {
            // The rows stay empty here, so a list shown before is cleared while the gardens load.
            status = u"loading"_qs;
        }
    }
    // Rows, status and count change together between begin and end, so a view that reads again
    // after the reset finds them in agreement.
    beginResetModel();
    m_rows = std::move(rows);
    m_status = status;
    m_plantCount = plantCount;
    endResetModel();
    // A model reset does not notify the properties; `status`, `count` and `plantCount` are read
    // again only through this signal.
    emit rowsChanged();
}

int GardenFilterResultModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, and Qt expects 0 rows below a valid parent.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant GardenFilterResultModel::data(const QModelIndex &index, int role) const
{
    // isValid() already rules out negative rows; the second test catches an index kept from before
    // a reset to fewer rows.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case KindRole: return row.kind;
    case IconRole: return row.icon;
    case TitleRole: return row.title;
    case SubtitleRole: return row.subtitle;
    case ImageUrlRole: return row.imageUrl;
    case ChipsRole: return row.chips;
    case GardenPlantIdRole: return row.gardenPlantId;
    default: return {};
    }
}

QHash<int, QByteArray> GardenFilterResultModel::roleNames() const
{
    return {{KindRole, "kind"},         {IconRole, "icon"},   {TitleRole, "title"},
            {SubtitleRole, "subtitle"}, {ImageUrlRole, "imageUrl"}, {ChipsRole, "chips"},
            {GardenPlantIdRole, "gardenPlantId"}};
}

} // namespace hortana::presentation
