// The admins' picture tools against the local cloud: a plant's storage overview, the
// review of submitted photos (presets, choices across reloads, approval into a category
// folder and column, the raw fallback), the plants needing attention (read again only after
// the editor saved), and, on a cloud of their own, the badge of pending suggestions, the
// plant photo batches of the stand-in function (also with its picture source down) and the
// animal card pictures fetched from a loopback picture server.
#include "app/router/app_router.h"
#include "functions/plant_photo_function.h"
#include "infrastructure/cloud/supabase_cloud_service.h"
#include "integration/cloud_client/cloud_client_fixture.h"
#include "presentation/admin_photos/admin_photo_backend.h"
#include "presentation/admin_photos/animal_photo_fetch_model.h"
#include "presentation/admin_photos/plant_image_review_model.h"
#include "presentation/admin_photos/plant_photo_fetch_model.h"
#include "presentation/admin_photos/plants_attention_model.h"
#include "presentation/core/navigation_destinations.h"
#include "services/images/image_compression_helper.h"
#include "support/picture_server.h"
#include "support/qml_scenes.h"
#include "support/ui_harness.h"
#include "ui/home/home_fixture.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QQmlProperty>

#include <QCoroNetworkReply>

using namespace hortana;
using presentation::AdminPhotoBackend;
using test::UiHarness;

namespace {

// Stands in for the clock on every backend built here, so the file name of an approval is known in
// advance: plant 7 approved as image_fruit gives 7_image_fruit_1766300000123.jpg. Two approvals of
// one plant into the same category would get the same name, so a test may approve only one per
// category.
constexpr qint64 approvalMs = 1766300000123;

// Encodes a plain green picture in memory. One flat colour at a given size gives the same content
// each time, so only the size makes a difference between two of these pictures.
QByteArray jpeg(QSize size = {64, 48})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x2e, 0x7d, 0x32));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// Starts from the current backend and replaces only the members a test must control, so the others
// keep their normal behaviour. The list behind waits is held as a bare pointer and must outlive
// the installed backend; without it the requested delays are dropped.
AdminPhotoBackend backendFor(std::shared_ptr<infrastructure::CloudService> cloud, QString userId,
                             QList<int> *waits = nullptr)
{
    AdminPhotoBackend backend = AdminPhotoBackend::current();
    backend.cloud = std::move(cloud);
    backend.nowMs = [] { return approvalMs; };
    backend.userId = [userId] { return userId; };
    backend.compress = [](const QString &path) { return services::ImageCompressionHelper().compressUserPhoto(path); };
    // Waits are recorded, not waited for.
    backend.wait = [waits](int ms) -> QCoro::Task<> {
        // Nothing is awaited in here, so the delay is noted and the task is already complete when
        // the caller gets it. Retries and pauses therefore follow each other at once.
        if (waits)
            waits->append(ms);
        co_return;
    };
    return backend;
}

// Upsert lets an upload to an existing path replace the object instead of failing. The type is
// only a label: the empty placeholders and the text that is no photo are uploaded as image/jpeg
// too.
infrastructure::StorageFileOptions jpegOptions()
{
    infrastructure::StorageFileOptions options;
    options.contentType = u"image/jpeg"_qs;
    options.upsert = true;
    return options;
}

// Each test gets a client signed in as an admin and a backend that works through it. Test data
// carries the tag in its names, and rows are looked up by id, so that other data in the same cloud
// does not disturb the expectations.
class AdminPhotoToolsCloudTest : public test::CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        admin = client();
        // The user has to exist before the role can be set, because the update finds the row by
        // the id that signing in returns.
        const test::TestUser user = signedInUser(*admin, u"photo-admin"_qs);
        adminId = user.id;
        sql(u"UPDATE users SET role = 'admin' WHERE id = '%1'"_qs.arg(adminId));
        // Reduced to at most 12 lower-case characters without hyphens, so it fits into Latin
        // names, storage paths and SQL literals alike.
        tag = freshTag().toLower().remove(u'-').left(12);
        shared = admin;
        // Has to come after the sign-in, since the backend takes a copy of the admin's id, and
        // before a test creates a model or page that asks for the backend.
        AdminPhotoBackend::install(backendFor(shared, adminId));
    }
    // The backend is installed through a static call and shares ownership of the client, so
    // without this reset it would carry over into the next test.
    void TearDown() override { AdminPhotoBackend::install(std::nullopt); }

    // The Latin name goes into the statement unescaped and must not contain a quote. The fixed
    // common name is what the attention list later shows as the row's title.
    qint64 newPlant(const QString &latin)
    {
        return sqlValue(u"INSERT INTO plants (name_latin, name_common) VALUES ('%1', 'Testpflanze') RETURNING id"_qs.arg(latin))
            .toLongLong();
    }
    // Builds the path as plant id, folder, file, for example 7/image_fruit/a.jpg, and waits for
    // the upload, so the object is there before the next step reads the folder.
    void store(qint64 plant, const QString &name, const QByteArray &bytes = jpeg())
    {
        QCoro::waitFor(admin->uploadBinary(u"plant-images"_qs, QString::number(plant) + u'/' + name, bytes, jpegOptions()));
    }

    std::shared_ptr<infrastructure::SupabaseCloudService> admin;
    // The same client as admin, held by the interface type that the backend takes.
    std::shared_ptr<infrastructure::CloudService> shared;
    // Expected again in reviewed_by once this user has approved a submission.
    QString adminId;
    QString tag;
};

// The review's rows, by submission id.
QVariantMap candidate(const presentation::PlantImageReviewModel &review, qint64 id)
{
    for (const QVariant &row : review.candidates())
        if (row.toMap().value(u"id"_qs).toLongLong() == id)
            return row.toMap();
    // An empty map means that the submission is not listed. The tests wait for exactly this to see
    // that an approval or rejection has gone through.
    return {};
}

// Relies on load() raising the loading flag before it returns; otherwise the wait would end at
// once on the old rows. True only says that loading ended, so callers check error() as well.
bool loaded(presentation::PlantImageReviewModel &review)
{
    review.load();
    return UiHarness::waitFor([&] { return !review.loading(); });
}

} // namespace

TEST_F(AdminPhotoToolsCloudTest, StorageOverviewCountsFoldersAndPictures)
{
    const qint64 plant = newPlant(u"Ficus "_qs + tag);
    store(plant, u"image_fruit/a.jpg"_qs);
    store(plant, u"image_fruit/b.jpg"_qs);
    // A folder holding nothing but its placeholder still counts as a folder, while the placeholder
    // is no picture. With image_fruit's two files that makes 2 folders and 2 pictures.
    store(plant, u"image_leaf/.emptyFolderPlaceholder"_qs, "");
    // With a placeholder as its only object, this plant has to end in the message that there are
    // no pictures, not in a summary of one empty folder.
    const qint64 emptyPlant = newPlant(u"Vacuus "_qs + tag);
    store(emptyPlant, u"image_bark/.emptyFolderPlaceholder"_qs, "");

    UiHarness ui;
    // The empty Latin name is deliberate: the path line then has to start with the general word
    // Pflanze, as checked below.
    ASSERT_TRUE(ui.loadPopup(u"Hortana.AdminPhotos"_qs, u"PlantStorageOverviewSheet"_qs,
                             {{u"plantId"_qs, plant}, {u"nameLatin"_qs, u""_qs}}, {640, 800}))
        << ui.errors().join(u'\n').toStdString();
    QObject *sheet = ui.object(u"plantStorageOverviewSheet"_qs);
    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_TRUE(UiHarness::waitFor([&] {
        QQuickItem *summary = test::homeui::findVisible(ui, u"storageOverviewSummary"_qs);
        return summary && summary->isVisible();
    })) << [&] {
        // This lambda runs only when the assertion fails, because the streamed message is not
        // evaluated otherwise. A passing run therefore leaves no failure screenshot.
        ui.screenshot(u"admin_storage_overview_failed"_qs);
        QQuickItem *message = test::homeui::findVisible(ui, u"storageOverviewMessage"_qs);
        return (message ? message->property("text").toString() : u"no message"_qs).toStdString()
            + ui.errors().join(u'\n').toStdString();
    }();
    EXPECT_EQ(test::homeui::findVisible(ui, u"storageOverviewSummary"_qs)->property("text").toString(), u"2 Ordner · 2 Bild(er)"_qs);
    EXPECT_EQ(test::homeui::findVisible(ui, u"storageOverviewPath"_qs)->property("text").toString(),
              u"Pflanze · plant-images/%1/"_qs.arg(plant));
    QQuickItem *leafPill = test::homeui::findVisible(ui, u"storageFolderCount_image_leaf"_qs);
    ASSERT_TRUE(leafPill);
    EXPECT_FALSE(leafPill->property("filled").toBool()) << "an empty folder's pill is neutral";
    EXPECT_TRUE(test::homeui::findVisible(ui, u"storageFolderCount_image_fruit"_qs)->property("filled").toBool());
    ASSERT_TRUE(ui.click(test::homeui::findVisible(ui, u"storageFolder_image_fruit"_qs)));
    ui.waitUntilStill();
    ui.screenshot(u"admin_storage_overview"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();

    UiHarness empty;
    ASSERT_TRUE(empty.loadPopup(u"Hortana.AdminPhotos"_qs, u"PlantStorageOverviewSheet"_qs,
                                {{u"plantId"_qs, emptyPlant}, {u"nameLatin"_qs, u"Vacuus "_qs + tag}}, {640, 800}));
    QMetaObject::invokeMethod(empty.object(u"plantStorageOverviewSheet"_qs), "open");
    ASSERT_TRUE(UiHarness::waitFor([&] {
        QQuickItem *message = test::homeui::findVisible(empty, u"storageOverviewMessage"_qs);
        return message && message->isVisible();
    }));
    EXPECT_EQ(test::homeui::findVisible(empty, u"storageOverviewMessage"_qs)->property("text").toString(),
              u"Keine Bilder im Storage für diese Pflanze."_qs);
}

TEST_F(AdminPhotoToolsCloudTest, ReviewPresetsKeepsChoicesAndFilesApprovedPhotos)
{
    const qint64 plant = newPlant(u"Malus "_qs + tag);
    // The name sorts behind that of the approved file, which starts with the digits of the plant
    // id. The column is later expected in that order, and without the placeholder stored next to
    // it.
    store(plant, u"image_fruit/zz_old.jpg"_qs);
    store(plant, u"image_fruit/.emptyFolderPlaceholder"_qs, "");
    auto submitter = client();
    const test::TestUser user = signedInUser(*submitter, u"photo-submitter"_qs);
    // Uploads the photo as the submitter, into a folder named by the user's id, then inserts the
    // submission that points to it. A null QString becomes SQL NULL, meaning no suggestion; any
    // other text goes in as it is, so it must not contain a quote.
    const auto submit = [&](const QString &name, const QString &suggested, const QByteArray &bytes) {
        const QString path = user.id + u'/' + tag + name;
        QCoro::waitFor(submitter->uploadBinary(u"note-photo"_qs, path, bytes, jpegOptions()));
        return sqlValue(u"INSERT INTO plant_image_submissions (user_id, plant_id, source_path, suggested_category) "
                        "VALUES ('%1', %2, '%3', %4) RETURNING id"_qs
                            .arg(user.id).arg(plant).arg(path)
                            .arg(suggested.isNull() ? u"NULL"_qs : u"'"_qs + suggested + u"'"_qs))
            .toLongLong();
    };
    // Larger than the 1024 px limit, so that the recompression has something to shrink and the
    // stored file can be compared by size.
    const QByteArray fruitPhoto = jpeg({1600, 1200});
    const qint64 fruit = submit(u"-fruit.jpg"_qs, u"image_fruit"_qs, fruitPhoto);
    const qint64 leaf = submit(u"-leaf.jpg"_qs, u"image_leaf"_qs, jpeg());
    const qint64 shortLeaf = submit(u"-short.jpg"_qs, u"leaf"_qs, jpeg());
    // Covers two cases at once: no suggested category, and bytes that no image decoder accepts.
    const qint64 none = submit(u"-none.jpg"_qs, QString(), "not a photo at all");
    const qint64 injected = submit(u"-inject.jpg"_qs, u"name; drop"_qs, jpeg());

    presentation::PlantImageReviewModel review;
    QStringList notices;
    // The texts serve the check of the approval message and also explain a failure when a wait
    // runs out.
    QObject::connect(&review, &presentation::PlantImageReviewModel::notice, &review,
                     [&](const QString &text) { notices << text; });
    ASSERT_TRUE(loaded(review));
    ASSERT_TRUE(review.error().isEmpty()) << review.error().toStdString();
    // Only a suggestion that is a full category name is taken over. The short form leaf, a missing
    // suggestion and arbitrary text all fall back to image_user.
    const struct
    {
        qint64 id;
        QString preset;
    } presets[] = {{fruit, u"image_fruit"_qs}, {leaf, u"image_leaf"_qs}, {shortLeaf, u"image_user"_qs},
                   {none, u"image_user"_qs},   {injected, u"image_user"_qs}};
    for (const auto &p : presets)
        EXPECT_EQ(candidate(review, p.id).value(u"chosen"_qs).toString(), p.preset) << p.id;
    EXPECT_TRUE(candidate(review, fruit).value(u"source_url"_qs).toString().contains(u"token="_qs))
        << "the private note photo is shown through a signed address";

    // A changed choice survives a reload; a text that is no category is not taken.
    review.choose(shortLeaf, u"image_bark"_qs);
    review.choose(injected, u"name; drop"_qs);
    // A fresh preset would give image_user for both rows. So image_bark on the first can only come
    // from the remembered choice, and image_user on the second shows that the bad text was never
    // remembered.
    ASSERT_TRUE(loaded(review));
    EXPECT_EQ(candidate(review, shortLeaf).value(u"chosen"_qs).toString(), u"image_bark"_qs);
    EXPECT_EQ(candidate(review, injected).value(u"chosen"_qs).toString(), u"image_user"_qs);

    // The fruit photo, recompressed, into the fruit folder; the column names the whole folder.
    review.approve(fruit);
    // The row leaving the list marks the end of the approval, so the column, the stored file and
    // the submission are read only after this.
    ASSERT_TRUE(UiHarness::waitFor([&] { return candidate(review, fruit).isEmpty(); }, 30000)) << notices.join(u'\n').toStdString();
    const QString fruitFile = u"%1_image_fruit_%2.jpg"_qs.arg(plant).arg(approvalMs);
    // The column holds the file names of the folder joined by commas, so the picture that was
    // there before stays listed beside the new one.
    EXPECT_EQ(sqlValue(u"SELECT image_fruit FROM plants WHERE id = %1"_qs.arg(plant)), fruitFile + u",zz_old.jpg"_qs);
    const QByteArray storedFruit =
        QCoro::waitFor(admin->download(u"plant-images"_qs, u"%1/image_fruit/%2"_qs.arg(plant).arg(fruitFile)));
    EXPECT_LT(storedFruit.size(), fruitPhoto.size()) << "recompressed to 1024 px";
    // Joining with || gives NULL as soon as one part is NULL, so this single comparison also fails
    // if the category, the file name or the reviewer was left unset.
    EXPECT_EQ(sqlValue(u"SELECT status || ' ' || image_category || ' ' || target_filename || ' ' || reviewed_by "
                       "FROM plant_image_submissions WHERE id = %1"_qs.arg(fruit)),
              u"approved image_fruit "_qs + fruitFile + u' ' + adminId);
    EXPECT_TRUE(notices.contains(u"Freigegeben: Malus "_qs + tag + u" · image_fruit"_qs)) << notices.join(u'\n').toStdString();

    // A photo that does not decode is filed as it came, here as the user picture.
    review.approve(none);
    ASSERT_TRUE(UiHarness::waitFor([&] { return candidate(review, none).isEmpty(); }, 30000)) << notices.join(u'\n').toStdString();
    // The time stamp is the same as in the fruit approval; only the category keeps the two names
    // apart.
    const QString userFile = u"%1_image_user_%2.jpg"_qs.arg(plant).arg(approvalMs);
    EXPECT_EQ(sqlValue(u"SELECT image_user FROM plants WHERE id = %1"_qs.arg(plant)), userFile);
    EXPECT_EQ(QCoro::waitFor(admin->download(u"plant-images"_qs, u"%1/image_user/%2"_qs.arg(plant).arg(userFile))),
              QByteArray("not a photo at all"));

    // Rejected: only the submission changes.
    review.reject(leaf);
    ASSERT_TRUE(UiHarness::waitFor([&] { return candidate(review, leaf).isEmpty(); }));
    EXPECT_EQ(sqlValue(u"SELECT status FROM plant_image_submissions WHERE id = %1"_qs.arg(leaf)), u"rejected"_qs);
    // The coalesce turns an untouched NULL column into a visible word, so it cannot be mistaken
    // for an empty text.
    EXPECT_EQ(sqlValue(u"SELECT coalesce(image_leaf, 'none') FROM plants WHERE id = %1"_qs.arg(plant)), u"none"_qs);

    // The review card of a remaining submission.
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.AdminPhotos"_qs, u"PlantImageReviewPage"_qs, {}, {480, 900}))
        << ui.errors().join(u'\n').toStdString();
    // Two submissions of this test are still undecided, the short leaf and the one with the odd
    // category, so the page has at least one card to show.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !ui.items(u"plantImageReviewCard"_qs).isEmpty(); }));
    ui.waitUntilStill();
    ui.screenshot(u"admin_plant_image_review"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(AdminPhotoToolsCloudTest, AttentionListsWhatEachPlantMisses)
{
    // Has names but none of the judged values, so all five gaps must be named, in the fixed order
    // from height to frost hardiness.
    const qint64 bare = newPlant(u"Nudus "_qs + tag);
    // Everything but the height is filled in, so exactly one gap remains and the plant still
    // belongs in the list. The common name is an empty text rather than NULL, which must also make
    // the title fall back to the Latin name.
    const qint64 frost = sqlValue(u"INSERT INTO plants (name_latin, name_common, climatezone, overall_rating_zd, growsize, "
                                  "frostresistance_max) VALUES ('Gelidus %1', '', 'M', 3, 2, 7) RETURNING id"_qs.arg(tag))
                             .toLongLong();
    presentation::PlantsAttentionModel attention;
    attention.load(u"de"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return !attention.loading(); }, 30000));
    ASSERT_TRUE(attention.error().isEmpty()) << attention.error().toStdString();
    // Keyed by id because the list covers the whole catalogue, where the position of the two new
    // plants is not known.
    QHash<qint64, QVariantMap> rows;
    for (const QVariant &row : attention.plants())
        rows.insert(row.toMap().value(u"id"_qs).toLongLong(), row.toMap());
    ASSERT_TRUE(rows.contains(bare) && rows.contains(frost));
    EXPECT_EQ(rows[bare].value(u"subtitle"_qs).toString(),
              u"Nudus "_qs + tag + u"  ·  fehlt: Höhe, Klimazone, Bewertung, Wuchsgröße, Frosthärte"_qs);
    EXPECT_EQ(rows[bare].value(u"title"_qs).toString(), u"Testpflanze"_qs);
    EXPECT_EQ(rows[frost].value(u"subtitle"_qs).toString(), u"Gelidus "_qs + tag + u"  ·  fehlt: Höhe"_qs);
    EXPECT_EQ(rows[frost].value(u"title"_qs).toString(), u"Gelidus "_qs + tag) << "no common name: the Latin one";
}

TEST_F(AdminPhotoToolsCloudTest, AttentionReloadsOnlyAfterTheEditorSaved)
{
    const qint64 plant = newPlant(u"Editus "_qs + tag);
    app::AppRouter router{app::AuthGuard([] { return true; })};
    presentation::NavigationDestinations::useRouter(&router);
    // Declared after the router and before the harness, so on leaving the test the pages go first,
    // then the registered pointer is cleared, and only then is the router destroyed. Moving it
    // above the router would leave a dangling pointer for a moment.
    const auto forgetRouter = qScopeGuard([] { presentation::NavigationDestinations::useRouter(nullptr); });
    router.replaceAll({{u"GameRoute"_qs, {}}});
    test::QmlScenes scenes;
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(scenes.module(u"AttentionScene"_qs,
                                          u"import Hortana.Shell\nRouterView { anchors.fill: parent; router: AppRoot.router }\n"_qs),
                            u"AttentionScene"_qs, {}, {480, 900}))
        << ui.errors().join(u'\n').toStdString();
    ASSERT_TRUE(router.pushPage(u"qrc:/qt/qml/Hortana/AdminPhotos/PlantsAttentionPage.qml"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.object(u"plantsAttentionPage"_qs) != nullptr; }));
    auto *attention = qobject_cast<presentation::PlantsAttentionModel *>(
        ui.object(u"plantsAttentionPage"_qs)->property("attention").value<QObject *>());
    ASSERT_TRUE(attention);
    // Counts the change signals sent while a load is running. The expected 0 and 1 hold only if a
    // load signals once in that state and the page's first load has done so before this connection
    // is made.
    int loads = 0;
    QObject::connect(attention, &presentation::PlantsAttentionModel::changed, attention, [&] {
        if (attention->loading())
            ++loads;
    });
    // Gives -1 while the plant is not listed. The index is looked up anew on each use, since a
    // reload may move the row.
    const auto rowIndex = [&] {
        const QVariantList rows = attention->plants();
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].toMap().value(u"id"_qs).toLongLong() == plant)
                return i;
        return -1;
    };
    ASSERT_TRUE(UiHarness::waitFor([&] { return !attention->loading() && rowIndex() >= 0; }, 30000))
        << attention->error().toStdString();
    // Scrolls first, because a list view creates items only around its visible part and the row
    // could not be found or clicked otherwise. The second argument 0 puts the row at the top. Null
    // means that the row was missing, the click failed or the editor did not open.
    const auto openEditor = [&]() -> QQuickItem * {
        QMetaObject::invokeMethod(ui.item(u"plantsAttentionList"_qs), "positionViewAtIndex", Q_ARG(int, rowIndex()),
                                  Q_ARG(int, 0));
        ui.waitUntilStill();
        QQuickItem *row = test::homeui::findVisible(ui, u"plantsAttentionRow_"_qs + QString::number(plant));
        if (!row || !ui.click(row))
            return nullptr;
        if (!UiHarness::waitFor([&] { return ui.item(u"editAIPlantPage"_qs) != nullptr; }))
            return nullptr;
        return ui.item(u"editAIPlantPage"_qs);
    };
    // The order of the three conditions matters: the page is popped only after the running
    // transition has ended, and the result is true only once the editor item is really gone.
    const auto backToTheList = [&] {
        return UiHarness::waitFor([&] { return !ui.item(u"routerStack"_qs)->property("busy").toBool(); })
            && router.popPage()
            && UiHarness::waitFor([&] { return ui.item(u"editAIPlantPage"_qs) == nullptr; });
    };

    // Left without saving: the list stays as it was.
    QQuickItem *editor = openEditor();
    ASSERT_TRUE(editor) << ui.errors().join(u'\n').toStdString();
    EXPECT_EQ(editor->property("plant").toMap().value(u"id"_qs).toLongLong(), plant);
    ASSERT_TRUE(backToTheList());
    // Gives a wrongly started reload the time to show up before the counter is checked.
    ui.waitUntilStill();
    EXPECT_EQ(loads, 0) << "leaving the editor unsaved reloads nothing";

    // Closed with a saved plant: the list is read again.
    editor = openEditor();
    ASSERT_TRUE(editor);
    // The plant is handed back unchanged. The reload must follow from the editor reporting a saved
    // plant, not from a difference in its data.
    const QVariant saved = editor->property("plant");
    QMetaObject::invokeMethod(editor, "finishWith", Q_ARG(QVariant, saved));
    ASSERT_TRUE(backToTheList());
    EXPECT_TRUE(UiHarness::waitFor([&] { return loads == 1 && !attention->loading(); }, 30000)) << loads;
    // Nothing was filled in, so the plant still misses values and has to be listed after the
    // reload too.
    EXPECT_GE(rowIndex(), 0);
}

namespace {

// The photo batches walk the whole catalogue and store pictures: a cloud of their own.
class PhotoFetchCloudTest : public test::OwnCloudTest
{
protected:
    void SetUp() override
    {
        OwnCloudTest::SetUp();
        admin = client();
        adminId = signedInUser(*admin, u"fetch-admin"_qs).id;
        sql(u"UPDATE users SET role = 'admin' WHERE id = '%1'"_qs.arg(adminId));
        // Here the delays are recorded in this fixture's own list. TearDown removes the backend
        // before the fixture and its list are destroyed.
        AdminPhotoBackend::install(backendFor(admin, adminId, &waits));
    }
    void TearDown() override { AdminPhotoBackend::install(std::nullopt); }

    std::shared_ptr<infrastructure::SupabaseCloudService> admin;
    QString adminId;
    // Every delay in milliseconds that the backend was asked for, in order. A fixture object
    // serves one test, so the list starts empty.
    QList<int> waits;
};

// Must follow run(), which has to raise the running flag at once, or this would return before the
// work began. False means that the run was still going after 60 seconds.
bool finished(presentation::PlantPhotoFetchModel &fetch)
{
    return UiHarness::waitFor([&] { return !fetch.running(); }, 60000);
}

} // namespace

TEST_F(PhotoFetchCloudTest, BatchesResumeWhereARealRunStopped)
{
    // Gives every existing plant a card, so that just the 60 inserted below lack one and all
    // counts can be exact.
    sql(u"UPDATE plants SET image_card = 'seeded.jpg' WHERE image_card IS NULL OR image_card = ''"_qs);
    // Filled in insertion order with ascending ids, so ids[11] is the twelfth plant, the last one
    // of a first batch of 12.
    QList<qint64> ids;
    for (int i = 1; i <= 60; ++i)
        ids << sqlValue(u"INSERT INTO plants (name_latin) VALUES ('Fetchus %1') RETURNING id"_qs.arg(i)).toLongLong();

    presentation::PlantPhotoFetchModel fetch;
    fetch.loadMissingCount();
    ASSERT_TRUE(UiHarness::waitFor([&] { return fetch.missingCount() == 60; })) << fetch.missingCount();

    // A real run of all licences, stopped during its first batch: 12 plants, resumes after them.
    fetch.setLicenceMode(u"all"_qs);
    fetch.setTestRun(false);
    fetch.run();
    // Stopping does not cut into a batch: the one already begun is completed, which is why 12
    // plants and not 0 are processed, and the resume id names the last of them.
    fetch.stop();
    ASSERT_TRUE(finished(fetch));
    EXPECT_EQ(fetch.processed(), 12);
    EXPECT_EQ(fetch.resumeId(), ids[11]);
    EXPECT_GT(fetch.totals().value(u"ok"_qs).toInt(), 0) << "some public-domain pictures stored";
    // Counts the plants whose column names a file of their own. Finds marked (Credits) are
    // included in the ok total but leave no such name, so they are subtracted.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM plants WHERE image_card LIKE id || '_image_card_%.jpg'"_qs).toInt(),
              fetch.totals().value(u"ok"_qs).toInt() - fetch.examples().filter(u"(Credits)"_qs).size());

    // A test run of public pictures starts at the beginning, 40 at a time, and leaves the resume id.
    fetch.setLicenceMode(u"public"_qs);
    fetch.setTestRun(true);
    fetch.run();
    fetch.stop();
    ASSERT_TRUE(finished(fetch));
    // The counter belongs to one run: 40, not 12 + 40.
    EXPECT_EQ(fetch.processed(), 40);
    EXPECT_EQ(fetch.resumeId(), ids[11]);

    // The real run goes on after the stored id up to the last plant, then starts over.
    fetch.setTestRun(false);
    fetch.run();
    ASSERT_TRUE(finished(fetch));
    // 60 plants less the 12 before the resume id leave 48, taken as 40 and 8. The resume id 0
    // stands for the beginning of the catalogue.
    EXPECT_EQ(fetch.processed(), 48);
    EXPECT_EQ(fetch.resumeId(), 0);
    EXPECT_TRUE(fetch.errors().isEmpty()) << fetch.errors().join(u'\n').toStdString();

    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.AdminPhotos"_qs, u"PlantPhotoFetchPage"_qs, {}, {560, 1000}))
        << ui.errors().join(u'\n').toStdString();
    ASSERT_TRUE(ui.click(u"plantPhotoFetchAll"_qs));
    ASSERT_TRUE(ui.click(u"plantPhotoFetchStart"_qs));
    QObject *model = ui.object(u"plantPhotoFetchModel"_qs);
    // The page has a model of its own. Asking for processed plants as well keeps the wait from
    // ending in the moment before the run has started.
    ASSERT_TRUE(UiHarness::waitFor([&] { return model->property("processed").toInt() > 0 && !model->property("running").toBool(); },
                                   60000));
    ui.waitUntilStill();
    ui.screenshot(u"admin_plant_photo_fetch"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(PhotoFetchCloudTest, AnimalPicturesAreCheckedRetriedAndStored)
{
    const QByteArray png = test::PictureServer::png(Qt::darkGreen, {16, 12});
    // This picture is the answer for paths without a route of their own, such as hen.png below.
    test::PictureServer server(png);
    // Refuses two requests, asking for a pause of 2 seconds each time, and delivers on the third.
    server.setRoute(u"slow.png"_qs, {"image/png", png, 2, "2"});
    // Refuses 10 requests without naming a pause. That is more than the five tries an animal gets,
    // so this one has to end as an error.
    server.setRoute(u"busy.png"_qs, {"image/png", png, 10, {}});
    server.setRoute(u"page.jpg"_qs, {"image/jpeg", "<!doctype html><p>Not a picture</p>"});
    // Starts as a real PNG and is padded with 11 MiB of zeros, so it is the size and not the type
    // that sets it apart from the good picture.
    QByteArray huge = png;
    huge.append(QByteArray(11 * 1024 * 1024, '\0'));
    server.setRoute(u"huge.png"_qs, {"image/png", huge});
    // Named a JPEG by its server, but the bytes are a PNG.
    server.setRoute(u"labelled.jpg"_qs, {"image/jpeg", png});
    // No seeded animal reaches outside during the run.
    sql(u"UPDATE animals SET image_card = NULL"_qs);
    // Both texts are passed to one arg call, which replaces them in a single pass, so a percent
    // sign in an address would not be taken for a placeholder. A null card becomes SQL NULL.
    const auto animal = [&](const QString &name, const QString &card) {
        return sqlValue(u"INSERT INTO animals (name_common, image_card) VALUES ('%1', %2) RETURNING id"_qs
                            .arg(name, card.isNull() ? u"NULL"_qs : u"'"_qs + card + u"'"_qs))
            .toLongLong();
    };
    const qint64 good = animal(u"Huhn"_qs, server.url(u"hen.png"_qs));
    const qint64 slow = animal(u"Ziege"_qs, server.url(u"slow.png"_qs));
    const qint64 busy = animal(u"Schaf"_qs, server.url(u"busy.png"_qs));
    const qint64 page = animal(u"Ente"_qs, server.url(u"page.jpg"_qs));
    const qint64 big = animal(u"Kuh"_qs, server.url(u"huge.png"_qs));
    // An address that already points into the storage bucket is recognised by its form and skipped
    // without a request.
    const qint64 stored = animal(u"Gans"_qs, u"https://cloud.example/storage/v1/object/public/animal-images/1/card.jpg"_qs);
    // A local file is no valid source; the animal must end as an error instead of having a file of
    // this machine read.
    const qint64 local = animal(u"Esel"_qs, u"file:///etc/hostname"_qs);
    // Without a name the list has to show the id, as in #12, and without a card there is nothing
    // to fetch.
    const qint64 missing = animal(u""_qs, QString());
    const qint64 labelled = animal(u"Taube"_qs, server.url(u"labelled.jpg"_qs));
    // An earlier card of the same name is replaced.
    const QByteArray earlier = test::PictureServer::png(Qt::red, {4, 4});
    infrastructure::StorageFileOptions earlierOptions;
    earlierOptions.contentType = u"image/png"_qs;
    QCoro::waitFor(admin->uploadBinary(u"animal-images"_qs, u"%1/card.png"_qs.arg(good), earlier, earlierOptions));

    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.AdminPhotos"_qs, u"AnimalPhotoFetchPage"_qs, {}, {560, 1000}))
        << ui.errors().join(u'\n').toStdString();
    auto *fetch = qobject_cast<presentation::AnimalPhotoFetchModel *>(ui.object(u"animalPhotoFetchModel"_qs));
    ASSERT_TRUE(fetch);
    ASSERT_TRUE(UiHarness::waitFor([&] { return fetch->loaded(); }));
    ASSERT_TRUE(ui.click(u"animalPhotoFetchAll"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !fetch->running() && fetch->finished() > 0; }, 60000));
    QHash<qint64, QVariantMap> rows;
    for (const QVariant &row : fetch->animals())
        rows.insert(row.toMap().value(u"id"_qs).toLongLong(), row.toMap());
    // Joins status and message into one text, so a failed comparison shows both.
    const auto shows = [&](qint64 id) {
        return (rows[id].value(u"status"_qs).toString() + u' ' + rows[id].value(u"message"_qs).toString()).toStdString();
    };
    // The tiny picture is well below one kilobyte, hence the 0; done is what shows that it was
    // stored.
    EXPECT_EQ(shows(good), "done 0 KB");
    EXPECT_EQ(shows(slow), "done 0 KB");
    EXPECT_EQ(shows(busy), "error HTTP 429");
    EXPECT_EQ(rows[page].value(u"status"_qs), u"error"_qs) << shows(page);
    EXPECT_EQ(rows[big].value(u"status"_qs), u"error"_qs) << shows(big);
    EXPECT_EQ(shows(stored), "skipped Bereits im Storage");
    EXPECT_EQ(rows[local].value(u"status"_qs), u"error"_qs) << shows(local);
    EXPECT_EQ(shows(missing), "skipped Kein Bild");
    EXPECT_EQ(rows[missing].value(u"name"_qs), u"#"_qs + QString::number(missing));
    EXPECT_EQ(shows(labelled), "done 0 KB");
    // Two refusals and the successful third request.
    EXPECT_EQ(server.requestsOf(u"slow.png"_qs), 3);
    EXPECT_EQ(server.requestsOf(u"busy.png"_qs), 5) << "the first try and four retries";
    // A web page in place of a picture is final: asking again would bring the same answer, so
    // there is no retry.
    EXPECT_EQ(server.requestsOf(u"page.jpg"_qs), 1);
    EXPECT_EQ(waits.count(2000), 2) << "retry-after 2 waits 2000 ms, twice";
    // Without a pause named by the server, the delay grows with the square of the try: 800 times
    // 1, 4, 9 and 16. Only busy.png gets there, so each value occurs once.
    for (const int backoff : {800, 3200, 7200, 12800})
        EXPECT_EQ(waits.count(backoff), 1) << backoff;
    // The pause also follows skipped and failed animals, so its count equals the length of the
    // whole list, seeded animals included.
    EXPECT_EQ(waits.count(400), fetch->animals().size()) << "400 ms after every animal";

    // Stored under the animal's id with the picture's own type, and the animal points there: its
    // public address answers with the new bytes, typed and cached as uploaded, and the earlier
    // card is gone.
    for (const qint64 id : {good, labelled}) {
        const QString address = sqlValue(u"SELECT image_card FROM animals WHERE id = %1"_qs.arg(id));
        EXPECT_EQ(address, admin->publicUrl(u"animal-images"_qs, u"%1/card.png"_qs.arg(id))) << id;
        // A plain network manager carries no session, so the picture has to be readable without
        // signing in.
        QNetworkAccessManager network;
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(address)));
        QCoro::waitFor(qCoro(reply).waitForFinished());
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200) << id;
        EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toString(), u"image/png"_qs) << id;
        EXPECT_EQ(reply->rawHeader("Cache-Control"), "max-age=3600") << id;
        EXPECT_EQ(reply->readAll(), png) << id;
        reply->deleteLater();
        const auto listed = QCoro::waitFor(admin->listObjects(u"animal-images"_qs, QString::number(id)));
        // Exactly one object per animal: for the first one the new card took the place of the
        // earlier one instead of being stored beside it.
        ASSERT_TRUE(listed.is_array() && listed.size() == 1) << listed.dump();
        EXPECT_EQ(listed[0].value("name", std::string()), "card.png") << id;
        EXPECT_EQ(listed[0]["metadata"].value("mimetype", std::string()), "image/png") << id;
    }
    // A failed fetch leaves the animal's original address in place, so it can be tried again
    // later.
    EXPECT_EQ(sqlValue(u"SELECT image_card FROM animals WHERE id = %1"_qs.arg(page)), server.url(u"page.jpg"_qs));
    ui.waitUntilStill();
    ui.screenshot(u"admin_animal_photo_fetch"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(PhotoFetchCloudTest, TheSuggestionsBadgeCountsPendingSubmissionsUpTo99)
{
    const QString submitter = signedInUser(*client(), u"badge-submitter"_qs).id;
    const qint64 plant = sqlValue(u"INSERT INTO plants (name_latin) VALUES ('Insignis') RETURNING id"_qs).toLongLong();
    // Becomes part of the source path, so repeated calls, which number their rows from 1 again, do
    // not produce equal paths.
    int batch = 0;
    // Inserts the rows as pending and, for another status, then changes the newest pending ones.
    // Ordering by descending id with the same count as limit picks just the rows inserted a moment
    // before.
    const auto submit = [&](int count, const QString &status) {
        ++batch;
        sql(u"INSERT INTO plant_image_submissions (user_id, plant_id, source_path, status) "
            "SELECT '%1', %2, '%1/badge-%4-' || n || '.jpg', 'pending' FROM generate_series(1, %3) AS n"_qs
                .arg(submitter).arg(plant).arg(count).arg(batch));
        if (status != u"pending"_qs)
            sql(u"UPDATE plant_image_submissions SET status = '%1' WHERE id IN "
                "(SELECT id FROM plant_image_submissions WHERE status = 'pending' ORDER BY id DESC LIMIT %2)"_qs
                    .arg(status).arg(count));
    };
    // The badge counts the submissions of all users, so leftovers would falsify the exact numbers
    // below.
    sql(u"DELETE FROM plant_image_submissions"_qs);
    submit(3, u"approved"_qs);

    test::QmlScenes scenes;
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(scenes.module(u"BadgeScene"_qs, u"import QtQuick\nimport Hortana.AdminPhotos\n"
                                                            "Item { PhotoSuggestionsButton { anchors.centerIn: parent } }\n"_qs),
                            u"BadgeScene"_qs, {}, {320, 120}))
        << ui.errors().join(u'\n').toStdString();
    QObject *pending = ui.object(u"photoSuggestionCount"_qs);
    QQuickItem *badge = ui.item(u"photoSuggestionsBadge"_qs);
    ASSERT_TRUE(pending && badge);
    // Rows inserted by SQL do not reach the model by themselves, so each step asks for a new count
    // and waits until the expected number arrives.
    const auto recounted = [&](int expected) {
        QMetaObject::invokeMethod(pending, "load");
        return UiHarness::waitFor([&] { return pending->property("count").toInt() == expected; }, 30000);
    };
    // Counted at creation; reviewed submissions are not waiting.
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.window()->isExposed(); }));
    ui.waitUntilStill();
    EXPECT_EQ(pending->property("count").toInt(), 0);
    EXPECT_FALSE(badge->isVisible()) << "nothing pending: no badge";

    // The two sides of the limit: 99 is still shown as a number, while from 100 on the text stays
    // at 99+ although the model's count remains exact.
    const struct
    {
        int pending;
        QString shown;
    } cases[] = {{99, u"99"_qs}, {100, u"99+"_qs}};
    int inserted = 0;
    for (const auto &c : cases) {
        // Only the difference is added: 99 rows in the first round, then a single one to reach
        // 100.
        submit(c.pending - inserted, u"pending"_qs);
        inserted = c.pending;
        ASSERT_TRUE(recounted(c.pending)) << pending->property("count").toInt();
        EXPECT_TRUE(badge->isVisible()) << c.pending;
        EXPECT_EQ(ui.item(u"photoSuggestionsBadgeText"_qs)->property("text").toString(), c.shown) << c.pending;
    }
    ui.waitUntilStill();
    ui.screenshot(u"admin_photo_suggestions_badge"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

namespace {

// The function's picture file is not there: every public-domain find fails its row.
class PlantPhotoSourceDownTest : public PhotoFetchCloudTest
{
protected:
    // Runs once before the first test of this suite and takes the place of the inherited set-up,
    // so the cloud already has the unusable picture path when SetUp signs in the admin.
    static void SetUpTestSuite()
    {
        startCloud({u"--plant-photo"_qs, QDir::tempPath() + u"/hortana-no-such-folder/plant_photo.jpg"_qs});
    }
};

} // namespace

TEST_F(PlantPhotoSourceDownTest, ThirtyFailedPlantsShowTheNewest25UnderTheirCount)
{
    sql(u"UPDATE plants SET image_card = 'seeded.jpg' WHERE image_card IS NULL OR image_card = ''"_qs);
    // Names the stand-in finds a public-domain picture for, so a real run tries to store each.
    QStringList names;
    // Tries Failus 1, Failus 2 and so on, keeping only the names that fit, so the numbers may have
    // gaps. The loop ends by the amount found, not by the number tried.
    for (int i = 1; names.size() < 30; ++i)
        if (const QString name = u"Failus %1"_qs.arg(i);
            cloud::standInPictureFor(name) == cloud::StandInPicture::publicDomain)
            names << name;
    // Inserted in list order, so the ids ascend with the names and the batch fails them in the
    // same order.
    for (const QString &name : names)
        sql(u"INSERT INTO plants (name_latin) VALUES ('%1')"_qs.arg(name));

    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.AdminPhotos"_qs, u"PlantPhotoFetchPage"_qs, {}, {560, 1400}))
        << ui.errors().join(u'\n').toStdString();
    auto *fetch = qobject_cast<presentation::PlantPhotoFetchModel *>(ui.object(u"plantPhotoFetchModel"_qs));
    ASSERT_TRUE(fetch);
    ASSERT_TRUE(UiHarness::waitFor([&] { return fetch->missingCount() == 30; })) << fetch->missingCount();
    // The page starts with the test run switched on; the click turns it off, so that the pictures
    // are really to be stored.
    ASSERT_TRUE(ui.click(u"plantPhotoFetchTestRun"_qs));
    ASSERT_FALSE(fetch->testRun());
    ASSERT_TRUE(ui.click(u"plantPhotoFetchStart"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return fetch->processed() == 30 && !fetch->running(); }, 60000))
        << fetch->processed();

    // Every failure is counted, even though only the latest 25 texts are kept for display.
    EXPECT_EQ(fetch->totals().value(u"error"_qs).toInt(), 30);
    EXPECT_EQ(fetch->totals().value(u"ok"_qs).toInt(), 0);
    EXPECT_EQ(ui.item(u"plantPhotoFetchErrorHeading"_qs)->property("text").toString(), u"Fehler (letzte 25 von 30)"_qs);
    // Newest first: the last plant of the batch on top, the first five gone.
    QStringList expected;
    // Runs from index 29 down to 5, which makes 25 lines; the names at 0 to 4 are the oldest
    // errors and have dropped out. The signed index type suits counting down.
    for (qsizetype i = names.size() - 1; i >= 5; --i)
        expected << names[i] + u": picture source unavailable"_qs;
    EXPECT_EQ(ui.item(u"plantPhotoFetchErrors"_qs)->property("text").toString().split(u'\n'), expected);
    EXPECT_TRUE(ui.item(u"plantPhotoFetchErrors"_qs)->isVisible());
    // The short batch was the last: nothing to resume, and no plant or object was written.
    EXPECT_EQ(fetch->resumeId(), 0);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM plants WHERE name_latin LIKE 'Failus %' AND image_card IS NOT NULL"_qs),
              u"0"_qs);
    // Looks for card objects of any plant, so a picture uploaded before its row failed would be
    // noticed as well.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM storage.objects WHERE bucket_id = 'plant-images'"
                       " AND name LIKE '%/image_card/%'"_qs),
              u"0"_qs);
    ui.waitUntilStill();
    ui.screenshot(u"admin_plant_photo_fetch_errors"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
