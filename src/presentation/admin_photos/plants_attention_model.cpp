// Reading the plants needing attention and the pending photo submissions.
#include "presentation/admin_photos/plants_attention_model.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/models/plant/plant_model.h"
#include "presentation/admin_photos/admin_photo_backend.h"
#include "presentation/shared/plant_variant.h"
#include "services/admin/photo_tools.h"

#include <QPointer>

namespace hortana::presentation {

PlantsAttentionModel::PlantsAttentionModel(QObject *parent) : QObject(parent) {}

void PlantsAttentionModel::load(const QString &languageCode)
{
    m_loading = true;
    m_error.clear();
    // Emptied at once, so rows in the previous language are not shown while the new ones load.
    // After a failure the list therefore stays empty.
    m_plants.clear();
    emit changed();
    // The model and the language travel as parameters, which live in the coroutine's frame.
    // Captures of this temporary lambda would not outlast the first suspension.
    [](QPointer<PlantsAttentionModel> self, QString language) -> QCoro::Task<> {
        const auto cloud = AdminPhotoBackend::current().cloud;
        QVariantList plants;
        QString error;
        try {
            if (!cloud)
                throw std::runtime_error("no cloud");
            auto reading = cloud->execute(infrastructure::CloudQuery::rpc(
                u"get_plants_needing_attention"_qs, nlohmann::ordered_json{{"lang_code", language.toStdString()}}));
            const nlohmann::ordered_json answer = co_await std::move(reading);
            // An answer that is no array is read as an empty list and sets no error. The
            // conditional yields a value of its own, which the loop keeps alive while it runs.
            for (const auto &row : answer.is_array() ? answer : nlohmann::ordered_json::array()) {
                // Each row has its own try, so one that cannot be converted costs only itself.
                // With ten rows and a bad third one, nine are listed.
                try {
                    const domain::Plant plant = infrastructure::PlantModel::fromMap(row).toDomain();
                    // Plants without a common name are titled with their Latin one.
                    const QString title = plant.name_common().isEmpty() ? plant.name_latin() : plant.name_common();
                    plants << QVariantMap{{u"id"_qs, plant.plantId()},
                                          {u"title"_qs, title},
                                          {u"subtitle"_qs, services::plantAttentionSubtitle(plant)},
                                          {u"plant"_qs, plantToVariant(plant)}};
                } catch (const std::exception &bad) {
                    // The ID is taken from the raw row, since the conversion that would have
                    // supplied it has just failed. It is written as JSON, so a number 42 appears
                    // as 42 and a missing one as "?".
                    const QString id = row.is_object() && row.contains("id") ? QString::fromStdString(row["id"].dump())
                                                                             : u"?"_qs;
                    domain::logger.error(u"attention: row skipped (id="_qs + id + u"): "_qs + QString::fromUtf8(bad.what()));
                }
            }
        } catch (const std::exception &failure) {
            error = QString::fromUtf8(failure.what());
            domain::logger.error(u"PlantsAttentionPage load failed"_qs, error);
        }
        // The page may have closed during the wait, so this test must come before any member is
        // touched.
        if (!self)
            co_return;
        self->m_loading = false;
        self->m_error = error;
        self->m_plants = plants;
        emit self->changed();
    }(this, languageCode);
}

PhotoSuggestionCount::PhotoSuggestionCount(QObject *parent) : QObject(parent) {}

QString PhotoSuggestionCount::badge() const
{
    return services::pendingBadgeText(m_count);
}

void PhotoSuggestionCount::load()
{
    [](QPointer<PhotoSuggestionCount> self) -> QCoro::Task<> {
        const auto cloud = AdminPhotoBackend::current().cloud;
        try {
            if (!cloud)
                throw std::runtime_error("no cloud");
            // Fetches only the IDs of the pending submissions; the count is the number of rows
            // returned.
            auto reading = cloud->execute(infrastructure::CloudQuery::from(u"plant_image_submissions"_qs)
                                              .select(u"id"_qs)
                                              .eq(u"status"_qs, u"pending"_qs));
            const nlohmann::ordered_json rows = co_await std::move(reading);
            // Signals only a real change, so repeated loads with the same result do not refresh
            // the badge. An answer that is no array leaves the count alone.
            if (self && rows.is_array() && int(rows.size()) != self->m_count) {
                self->m_count = int(rows.size());
                emit self->countChanged();
            }
        } catch (const std::exception &failure) {
            // A failure is only logged at debug level, because this model has no error property to
            // show it in.
            domain::logger.debug(u"Loading pending photo-suggestion count failed: "_qs + QString::fromUtf8(failure.what()));
        }
    }(this);
}

} // namespace hortana::presentation
