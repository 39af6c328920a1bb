// Fetching animal card pictures into storage.
#include "presentation/admin_photos/animal_photo_fetch_model.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/admin_photos/admin_photo_backend.h"
#include "services/admin/photo_tools.h"

#include <QPointer>

#include <cmath>

namespace hortana::presentation {

namespace {

using Json = nlohmann::ordered_json;

// The application, its version and where to reach whoever runs it, as picture hosts ask.
QByteArray userAgent()
{
    const QByteArray site = qEnvironmentVariableIsSet("HORTANA_SITE_URL") ? qgetenv("HORTANA_SITE_URL")
                                                                           : QByteArray("https://hortana.example");
    const QByteArray contact = qEnvironmentVariableIsSet("HORTANA_CONTACT_EMAIL") ? qgetenv("HORTANA_CONTACT_EMAIL")
                                                                                   : QByteArray("support@hortana.example");
    return "Hortana/1.8 (" + site + "; " + contact + ")";
}

} // namespace

// The coroutines behind AnimalPhotoFetchModel, which befriends this class so that they can reach
// its entries and flags. runAll() walks the list and hands each id to processOne(), which
// downloads through getWithRetry(); the model's retry() calls processOne() directly. Nothing is
// stored here: progress goes back through the model's set().
class AnimalPhotoFetchRun final
{
public:
    // Rate-limited answers are asked again up to four times.
    static QCoro::Task<PictureAnswer> getWithRetry(AdminPhotoBackend backend, QString address)
    {
        PictureAnswer answer = co_await backend.get(address, userAgent());
        // Only status 429 is asked again. When the retries are used up, the last 429 is returned
        // like any other answer, and processOne() shows it as "HTTP 429".
        for (int retry = 1; answer.status == 429 && retry <= services::rateLimitRetries; ++retry) {
            // The delay depends on the number of the retry and on the server's "retry-after"
            // value, which is an empty array when the header is missing.
            co_await backend.wait(services::rateLimitDelayMs(retry, answer.headers.value("retry-after")));
            answer = co_await backend.get(address, userAgent());
        }
        co_return answer;
    }

    // Takes one animal from "running" to its final status. Errors thrown inside end in the catch
    // below and become the row's message, so one bad picture does not stop a bulk run. The work
    // does not need the model: if it is destroyed meanwhile, the upload and the database update
    // still go on.
    static QCoro::Task<> processOne(QPointer<AnimalPhotoFetchModel> self, qint64 id)
    {
        self->set(id, u"running"_qs, {});
        const AdminPhotoBackend backend = AdminPhotoBackend::current();
        QString status = u"done"_qs;
        QString message;
        try {
            if (!backend.cloud)
                throw std::runtime_error("no cloud");
            // The address is read anew instead of being kept from load(), so a change made since
            // the list was loaded counts.
            auto reading = backend.cloud->execute(
                infrastructure::CloudQuery::from(u"animals"_qs).select(u"image_card"_qs).eq(u"id"_qs, id).single());
            const Json row = co_await std::move(reading);
            // A null or non-text column must not reach get<std::string>(), which would throw; it
            // counts as no address and the row is skipped.
            const QString address = row.is_object() && row.contains("image_card") && row["image_card"].is_string()
                ? QString::fromStdString(row["image_card"].get<std::string>()).trimmed()
                : QString();
            if (address.isEmpty()) {
                status = u"skipped"_qs;
                message = u"Kein Bild"_qs;
            } else if (address.contains(u"/animal-images/"_qs)) {
                // An address with this path part counts as already copied, so it is not downloaded
                // onto itself.
                status = u"skipped"_qs;
                message = u"Bereits im Storage"_qs;
            } else if (!services::isFetchableAddress(address)) {
                // Decided before any request is sent. As an error, not a skip, it stays out of
                // finished().
                status = u"error"_qs;
                message = u"Nur http- und https-Adressen"_qs;
            } else {
                const PictureAnswer answer = co_await getWithRetry(backend, address);
                // Only the body of a 200 answer is examined. For other answers the check stays
                // empty, and the branches below report the real cause first: `failure` must come
                // before the status, or a lost connection would read "HTTP 0".
                const services::AnimalPictureCheck check =
                    answer.status == 200 ? services::checkAnimalPicture(answer.body) : services::AnimalPictureCheck{};
                if (!answer.failure.isEmpty()) {
                    status = u"error"_qs;
                    message = answer.failure;
                } else if (answer.status != 200) {
                    status = u"error"_qs;
                    message = u"HTTP "_qs + QString::number(answer.status);
                } else if (!check.error.isEmpty()) {
                    status = u"error"_qs;
                    message = check.error;
                } else {
                    // The extension comes from the check of the bytes, not from the address:
                    // animal 12 with extension "png" is stored as "12/card.png".
                    const QString path = QString::number(id) + u"/card."_qs + check.extension;
                    infrastructure::StorageFileOptions options;
                    options.contentType = check.contentType;
                    options.cacheControl = u"3600"_qs;
                    // Running the same animal again replaces its stored file instead of failing on
                    // an existing one.
                    options.upsert = true;
                    auto upload = backend.cloud->uploadBinary(u"animal-images"_qs, path, answer.body, options);
                    // The upload must succeed before the animal is pointed at the copy. If it
                    // throws, `image_card` still holds the outside address and retry() can start
                    // over.
                    co_await std::move(upload);
                    const QString stored = backend.cloud->publicUrl(u"animal-images"_qs, path);
                    auto point = backend.cloud->execute(infrastructure::CloudQuery::from(u"animals"_qs)
                                                            .update(Json{{"image_card", stored.toStdString()}})
                                                            .eq(u"id"_qs, id));
                    co_await std::move(point);
                    // The size is rounded to whole kilobytes: 1536 bytes are 1.5 and show as "2
                    // KB".
                    message = QString::number(std::lround(answer.body.size() / 1024.0)) + u" KB"_qs;
                }
            }
        } catch (const std::exception &error) {
            const QString text = QString::fromUtf8(error.what());
            domain::logger.error(u"AnimalPhotoFetch: failed for %1"_qs.arg(id), text);
            status = u"error"_qs;
            message = text;
        }
        if (self)
            self->set(id, status, message);
    }

    static QCoro::Task<> runAll(QPointer<AnimalPhotoFetchModel> self)
    {
        // The ids are copied first because load() can replace `m_entries` while this loop waits,
        // which would break an iteration over the list itself.
        QList<qint64> ids;
        for (const auto &entry : self->m_entries)
            ids << entry.id;
        const AdminPhotoBackend backend = AdminPhotoBackend::current();
        for (const qint64 id : ids) {
            // The model can be destroyed during either wait of the loop, so it is checked again
            // after each one before it is touched.
            if (!self)
                co_return;
            co_await processOne(self, id);
            if (!self)
                co_return;
            // The pause follows skipped rows and the last row too, so `running` stays on for 400
            // ms after the final status.
            co_await backend.wait(AnimalPhotoFetchModel::pauseMs);
        }
        if (!self)
            co_return;
        self->m_running = false;
        emit self->changed();
    }
};

AnimalPhotoFetchModel::AnimalPhotoFetchModel(QObject *parent) : QObject(parent) {}

QVariantList AnimalPhotoFetchModel::animals() const
{
    QVariantList list;
    for (const Entry &entry : m_entries)
        list << QVariantMap{{u"id"_qs, entry.id}, {u"name"_qs, entry.name}, {u"status"_qs, entry.status},
                            {u"message"_qs, entry.message}};
    return list;
}

// Rows in error do not count: ten animals with two errors end at 8.
int AnimalPhotoFetchModel::finished() const
{
    return int(std::count_if(m_entries.cbegin(), m_entries.cend(), [](const Entry &entry) {
        return entry.status == u"done"_qs || entry.status == u"skipped"_qs;
    }));
}

// An id that is no longer in the list changes no entry, so a late result after a reload does no
// harm; the signal goes out either way.
void AnimalPhotoFetchModel::set(qint64 id, const QString &status, const QString &message)
{
    for (Entry &entry : m_entries)
        if (entry.id == id) {
            entry.status = status;
            entry.message = message;
        }
    emit changed();
}

void AnimalPhotoFetchModel::load()
{
    // The lambda captures nothing and takes the model as a parameter, because parameters are
    // copied into the coroutine while captures would vanish with the temporary lambda at the first
    // wait.
    [](QPointer<AnimalPhotoFetchModel> self) -> QCoro::Task<> {
        const auto cloud = AdminPhotoBackend::current().cloud;
        QList<Entry> entries;
        try {
            if (!cloud)
                throw std::runtime_error("no cloud");
            auto reading = cloud->execute(infrastructure::CloudQuery::from(u"animals"_qs)
                                              .select(u"id, name_common, image_card"_qs)
                                              .order(u"id"_qs, false));
            const Json rows = co_await std::move(reading);
            for (const Json &row : rows) {
                Entry entry;
                entry.id = row.value("id", qint64(0));
                const QString name = row.contains("name_common") && row["name_common"].is_string()
                    ? QString::fromStdString(row["name_common"].get<std::string>())
                    : QString();
                // An animal without a common name is listed by its id, such as "#17".
                entry.name = name.isEmpty() ? u"#"_qs + QString::number(entry.id) : name;
                entries << entry;
            }
        } catch (const std::exception &error) {
            domain::logger.error(u"AnimalPhotoFetch: load list failed"_qs, QString::fromUtf8(error.what()));
            // A failure halfway through drops the rows already read: the list is shown whole or
            // empty, and `loaded` is set in both cases.
            entries.clear();
        }
        if (!self)
            co_return;
        // The new entries all start as "pending", so earlier results and messages are gone after a
        // reload.
        self->m_entries = entries;
        self->m_loaded = true;
        emit self->changed();
    }(this);
}

void AnimalPhotoFetchModel::runAll()
{
    if (m_running || m_entries.isEmpty())
        return;
    // Set before the coroutine starts, so that a second call, or retry(), returns at once while
    // the bulk run goes.
    m_running = true;
    emit changed();
    AnimalPhotoFetchRun::runAll(this);
}

void AnimalPhotoFetchModel::retry(qint64 id)
{
    if (m_running)
        return;
    // A single retry does not set `running`; only the row's own status shows it.
    AnimalPhotoFetchRun::processOne(this, id);
}

} // namespace hortana::presentation
