// Driving the "plant-photo" function batch by batch.
#include "presentation/admin_photos/plant_photo_fetch_model.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_function_error.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/admin_photos/admin_photo_backend.h"
#include "services/admin/photo_tools.h"

#include <QPointer>

#include <cmath>

namespace hortana::presentation {

namespace {

using Json = nlohmann::ordered_json;

// Reads one member as display text: strings come back unquoted, and other values as their JSON
// text, so the number 7 gives "7". A missing or null member, or a value that is no object, gives
// the fallback instead.
QString field(const Json &object, const char *key, const QString &fallback = u"?"_qs)
{
    // The order of the tests matters: indexing a const JSON object needs a key that exists, so
    // contains must have answered first.
    if (!object.is_object() || !object.contains(key) || object[key].is_null())
        return fallback;
    const Json &value = object[key];
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}

// Cuts toward zero, so 2.9 counts as 2. Anything that is not a number counts as 0 and leaves the
// sum it is added to unchanged.
int wholePart(const Json &value)
{
    return value.is_number() ? int(std::trunc(value.get<double>())) : 0;
}

} // namespace

// The loop of one run; it ends early when the page goes.
class PlantPhotoFetchRun final
{
public:
    // Expects a living model whose m_running is already set. Batches are strictly sequential: each
    // request needs the next_after_id of the answer before it. After every co_await the model may
    // be gone, so self has to be tested again before it is used.
    static QCoro::Task<> run(QPointer<PlantPhotoFetchModel> self)
    {
        const auto cloud = AdminPhotoBackend::current().cloud;
        // Both settings are read once, so all batches of a run use the same ones. The setters also
        // refuse changes while m_running is set.
        const bool testRun = self->m_testRun;
        const QString licence = self->m_licenceMode;
        // A test run starts at 0 every time, while a real run continues at the stored place.
        qint64 afterId = testRun ? 0 : self->m_resumeId;
        // The stop flag is looked at only between batches. The pointer comes first because a
        // closed page leaves no flag to read.
        while (self && !self->m_stopRequested) {
            const Json body{{"batch", true},
                            {"limit", services::photoFetchBatchSize(licence)},
                            {"after_id", afterId},
                            {"license_filter", licence.toStdString()},
                            {"dry_run", testRun}};
            Json answer;
            QString abort;
            try {
                // Thrown so that a missing cloud takes the same path as a failed call, with a log
                // entry, an abort text and the normal end of the run.
                if (!cloud)
                    throw std::runtime_error("no cloud");
                auto call = cloud->invokeFunction(u"plant-photo"_qs, body);
                answer = (co_await std::move(call)).data;
            } catch (const infrastructure::CloudFunctionError &error) {
                // The handlers touch only local values and leave the message in abort, because the
                // model may have been destroyed during the wait. It is shown after the test of
                // self below.
                const QString details = QString::fromStdString(error.details().dump());
                domain::trackLog(u"error"_qs, u"plant-photo batch FunctionException: "_qs + details);
                abort = u"Abbruch bei ID %1 (%2). Erneut \"Jetzt holen\" setzt hier fort."_qs.arg(afterId).arg(details);
            } catch (const std::exception &error) {
                const QString text = QString::fromUtf8(error.what());
                domain::trackLog(u"error"_qs, u"plant-photo batch failed: "_qs + text);
                // The ID named is the one the failed batch was asked to start after. If the batch
                // after 120 fails, the text says 120, and that batch is not counted in the totals.
                abort = u"Abbruch bei ID %1: %2. Erneut \"Jetzt holen\" setzt hier fort."_qs.arg(afterId).arg(text);
            }
            if (!self)
                co_return;
            // Leaves by break rather than co_return, so that the common end below still clears
            // m_running. Otherwise run() would refuse to start again.
            if (!abort.isEmpty()) {
                services::pushNewest(self->m_errors, abort);
                emit self->changed();
                break;
            }
            // Applied before looking for a next batch, so that the last answer, which names no
            // next ID, is counted too.
            apply(*self, answer);
            emit self->changed();
            // A missing, null or non-numeric next_after_id means that the catalogue is finished,
            // as does an answer that is no object.
            const bool more = answer.is_object() && answer.contains("next_after_id")
                && answer["next_after_id"].is_number();
            if (!more) {
                // A real run that reached the end goes back to 0, so the next one starts over. A
                // test run leaves the stored place alone.
                if (!testRun)
                    self->m_resumeId = 0;
                break;
            }
            afterId = answer["next_after_id"].get<qint64>();
            // A test run walks the catalogue without moving the place a real run resumes at.
            if (!testRun)
                self->m_resumeId = afterId;
        }
        // The loop also ends when the page goes, so self may be null here.
        if (!self)
            co_return;
        self->m_running = false;
        emit self->changed();
        // Counts again after every ending with the page still open, be it completion, stop or
        // abort, as stored pictures may have lowered the number.
        self->loadMissingCount();
    }

private:
    // Adds one batch to the figures of the run. Each part of the answer is optional, and a missing
    // one leaves its figures as they are.
    static void apply(PlantPhotoFetchModel &model, const Json &answer)
    {
        if (!answer.is_object())
            return;
        if (answer.contains("processed"))
            model.m_processed += wholePart(answer["processed"]);
        if (answer.contains("summary") && answer["summary"].is_object())
            for (const auto &[key, value] : answer["summary"].items()) {
                const QString name = QString::fromStdString(key);
                // A key seen for the first time starts from 0, since an invalid QVariant converts
                // to 0. With "ok" at 3 and a batch reporting 2, the total becomes 5.
                model.m_totals.insert(name, model.m_totals.value(name).toInt() + wholePart(value));
            }
        if (!answer.contains("results") || !answer["results"].is_array())
            return;
        for (const Json &result : answer["results"]) {
            // The empty fallback replaces the usual "?", so a result without a status matches
            // neither branch and is passed over.
            const QString status = field(result, "status", {});
            if (status == u"ok"_qs || status == u"found"_qs) {
                const bool credits = field(result, "target", {}) == u"credits_only"_qs;
                services::pushNewest(model.m_examples, field(result, "latin") + u"  •  "_qs + field(result, "license")
                                                           + u"  •  "_qs + field(result, "provider")
                                                           + (credits ? u"  (Credits)"_qs : QString()));
            } else if (status == u"error"_qs) {
                // Falls back twice: the Latin name, then the plant ID, then "?".
                const QString who = field(result, "latin", field(result, "plant_id"));
                services::pushNewest(model.m_errors, who + u": "_qs + field(result, "error"));
            }
        }
    }
};

PlantPhotoFetchModel::PlantPhotoFetchModel(QObject *parent) : QObject(parent) {}

void PlantPhotoFetchModel::setTestRun(bool value)
{
    // Refused during a run, because the end of the loop must treat the stored place according to
    // the mode the run began with.
    if (m_running || value == m_testRun)
        return;
    m_testRun = value;
    emit changed();
}

void PlantPhotoFetchModel::setLicenceMode(const QString &mode)
{
    // Modes other than the two known ones are ignored without a signal.
    if (m_running || mode == m_licenceMode || (mode != u"public"_qs && mode != u"all"_qs))
        return;
    m_licenceMode = mode;
    emit changed();
}

QString PlantPhotoFetchModel::errorHeading() const
{
    // Takes the number from the summed totals and not from the length of m_errors, which holds
    // only the newest entries.
    return services::photoFetchErrorHeading(m_totals.value(u"error"_qs).toInt());
}

void PlantPhotoFetchModel::restart()
{
    m_resumeId = 0;
    emit changed();
}

void PlantPhotoFetchModel::loadMissingCount()
{
    // The lambda captures nothing and gets the pointer as a parameter. Parameters are copied into
    // the coroutine's frame, whereas captures would vanish with the temporary lambda at the first
    // suspension.
    [](QPointer<PlantPhotoFetchModel> self) -> QCoro::Task<> {
        const auto cloud = AdminPhotoBackend::current().cloud;
        try {
            if (!cloud)
                throw std::runtime_error("no cloud");
            // Counts plants whose image_card is null or empty, leaving out those without a Latin
            // name.
            auto reading = cloud->execute(infrastructure::CloudQuery::from(u"plants"_qs)
                                              .select(u"id"_qs)
                                              .orFilter(u"image_card.is.null,image_card.eq."_qs)
                                              .notFilter(u"name_latin"_qs, u"is"_qs, u"null"_qs));
            const Json rows = co_await std::move(reading);
            // An answer that is no array, like a failure, keeps the earlier count, which is -1
            // before the first success.
            if (self && rows.is_array()) {
                self->m_missingCount = int(rows.size());
                emit self->changed();
            }
        } catch (const std::exception &error) {
            domain::logger.debug(u"Loading missing-photo count failed: "_qs + QString::fromUtf8(error.what()));
        }
    }(this);
}

void PlantPhotoFetchModel::run()
{
    // Keeps a second loop from running beside the first and mixing its figures into the same
    // totals.
    if (m_running)
        return;
    m_running = true;
    // A stop left over from the previous run would end the new loop before its first batch.
    m_stopRequested = false;
    m_processed = 0;
    m_totals.clear();
    m_examples.clear();
    m_errors.clear();
    emit changed();
    // The returned task is not kept; the coroutine goes on by itself and watches the model through
    // its QPointer.
    PlantPhotoFetchRun::run(this);
}

} // namespace hortana::presentation
