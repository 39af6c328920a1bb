// Plant identification in the started app on a local cloud of its own: the species chosen on a
// result card, once added to a garden through the add-to-garden sheet, gets every photo of the
// identification offered to its image collection, while a cultivar of it added meanwhile, or
// the species added after the screen closed, gets none; and a species the catalogue lacks when
// it is named reaches the waiting card by the catalogue's own refresh.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "support/app_run.h"
#include "support/ui_harness.h"
#include "ui_cloud/garden_in_app.h"

#include "app/router/app_router.h"
#include "app/startup/app_startup.h"
#include "application/garden/garden_bloc.h"
#include "domain/repositories/plant_repository.h"
#include "presentation/add_plants/plant_identifier_screen_model.h"
#include "presentation/add_plants/result_card_state.h"
#include "presentation/discover/image_picker_devices.h"
#include "presentation/shared/plant_variant.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QUrl>

namespace app = hortana::app;
namespace application = hortana::application;
namespace domain = hortana::domain;
using hortana::presentation::ImagePickerDevices;
using hortana::presentation::PlantIdentifierScreenModel;
using hortana::presentation::ResultCardState;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

namespace {

class PlantIdentificationAppTest : public hortana::test::OwnCloudTest
{
protected:
    void SetUp() override
    {
        OwnCloudTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        ImagePickerDevices::setCameraPresent(false);
        const auto seeder = client();
        user = signedInUser(*seeder, u"identify-app"_qs, Json::object());
        run = hortana::test::AppRun::startSignedIn(env(), dir.filePath(u"app"_qs), user.email, user.password);
        ASSERT_TRUE(run->reaches(u"HomeRoute"_qs)) << run->top().toStdString();
        gardens = run->startup->services().get<application::GardenBloc>();
        garden = hortana::test::firstGarden(*gardens, *run->ui, u"Bestimmungsgarten"_qs);
        ASSERT_TRUE(garden && garden->id());
    }
    void TearDown() override
    {
        run.reset();
        ImagePickerDevices::setCameraPresent(std::nullopt);
    }

    // The identification screen with `count` photos picked, the second one showing leaves.
    void openWithPhotos(int count, const QString &marker = {})
    {
        ASSERT_TRUE(run->startup->router().navigate(u"PlantIdentifierScreenForTrippleRoute"_qs, {}));
        UiHarness &ui = *run->ui;
        ASSERT_TRUE(UiHarness::waitFor([&] {
            QQuickItem *page = ui.item(u"plantIdentifierScreen"_qs);
            return page && page->isVisible() && !ui.item(u"routerStack"_qs)->property("busy").toBool();
        }));
        QQuickItem *page = ui.item(u"plantIdentifierScreen"_qs);
        model = page->property("model").value<PlantIdentifierScreenModel *>();
        ASSERT_NE(model, nullptr);
        QVariantList urls;
        for (int i = 0; i < count; ++i) {
            QImage image(1400, 1000, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(40 + 60 * i, 170, 170));
            if (!marker.isEmpty())
                image.setText(u"Description"_qs, u"hortana-fixture:"_qs + marker);
            const QString path = dir.filePath(u"plant_%1_%2.jpg"_qs.arg(marker).arg(i));
            ASSERT_TRUE(image.save(path, "JPEG", 90));
            urls.append(QUrl::fromLocalFile(path));
        }
        QObject *picker = page->property("picker").value<QObject *>();
        QMetaObject::invokeMethod(picker, "galleryChosen", Q_ARG(QVariant, QVariant(urls)));
        ASSERT_EQ(model->count(), count);
        if (count > 1)
            model->setOrgan(1, u"leaf"_qs);
    }
    // Identifies and waits for the first card to have its catalogue plant.
    ResultCardState *identifyAndFindFirst(int timeoutMs = 60000)
    {
        UiHarness &ui = *run->ui;
        EXPECT_TRUE(ui.click(u"identifyButton"_qs));
        ResultCardState *card = nullptr;
        const bool found = UiHarness::waitFor(
            [&] {
                QQuickItem *first = ui.items(u"resultCard"_qs).value(0);
                card = first ? first->property("cardModel").value<ResultCardState *>() : nullptr;
                return card && card->found();
            },
            timeoutMs);
        EXPECT_TRUE(found) << (card ? card->attempts() : -1) << " lookups by the card";
        return found ? card : nullptr;
    }
    // The first card's "Add plant to garden", then the sheet's garden and the form's "Add".
    void addThroughTheSheet()
    {
        UiHarness &ui = *run->ui;
        QQuickItem *add = UiHarness::visualChild(ui.items(u"resultCard"_qs).value(0), u"resultAddButton"_qs);
        ASSERT_NE(add, nullptr);
        ASSERT_TRUE(ui.click(add));
        ASSERT_TRUE(ui.waitForPopup(u"newAddGardenBottomSheet"_qs));
        ASSERT_TRUE(ui.settlePopups());
        ASSERT_TRUE(UiHarness::waitFor([&] { return statsui::findItem(ui, u"addToGardenRow"_qs) != nullptr; }));
        ASSERT_TRUE(ui.click(statsui::findItem(ui, u"addToGardenRow"_qs)));
        ASSERT_TRUE(ui.waitForPopup(u"plantDetailsDialog"_qs));
        ASSERT_TRUE(ui.settlePopups());
        ui.screenshot(u"add_plants/identify_add_form"_qs);
        ASSERT_TRUE(ui.click(statsui::findItem(ui, u"plantDetailsSave"_qs)));
    }
    [[nodiscard]] QString submissions(const QString &what) const
    {
        return sqlValue(u"SELECT %1 FROM public.plant_image_submissions WHERE user_id = '%2'"_qs.arg(what, user.id));
    }
    // The cloud's garden plants of the garden whose plant has that id.
    [[nodiscard]] int cloudPlantings(qint64 plantId) const
    {
        return sqlValue(u"SELECT count(*) FROM public.\"gardenPlants\" WHERE garden_id = %1 AND plant_id = %2"_qs
                            .arg(*garden->id())
                            .arg(plantId))
            .toInt();
    }
    // A garden plant of the garden for `plant`, added the way every page adds one.
    void addDirectly(const domain::Plant &plant)
    {
        domain::GardenPlant::Fields fields;
        fields.gardenId = *garden->id();
        fields.plant = plant;
        fields.addedOn = QDateTime::currentDateTime();
        fields.lastEditOn = fields.addedOn;
        gardens->add(application::AddGardenPlantEvent{domain::GardenPlant(fields)});
    }

    QTemporaryDir dir;
    hortana::test::TestUser user;
    std::unique_ptr<hortana::test::AppRun> run;
    std::shared_ptr<application::GardenBloc> gardens;
    std::optional<domain::Garden> garden;
    PlantIdentifierScreenModel *model = nullptr;
};

} // namespace

TEST_F(PlantIdentificationAppTest, TheChosenSpeciesAddedToAGardenGetsEachPhotoOfferedButACultivarOfItDoesNot)
{
    openWithPhotos(3);
    if (HasFatalFailure())
        return;
    ResultCardState *card = identifyAndFindFirst();
    ASSERT_NE(card, nullptr);
    const domain::Plant species = *hortana::presentation::plantFromVariant(card->plant());
    run->ui->screenshot(u"add_plants/identify_results_app"_qs);

    addThroughTheSheet();
    if (HasFatalFailure())
        return;
    // Armed when the sheet opened, the offer goes out once the garden bloc reports the plant
    // added, which a quick cloud does before this line: the submissions below are what counts.
    EXPECT_EQ(model->selectedName(), species.name_latin());
    EXPECT_TRUE(UiHarness::waitFor([&] { return submissions(u"count(*)"_qs) == u"3"; }, 90000))
        << submissions(u"count(*)"_qs).toStdString() << " submissions";
    EXPECT_EQ(submissions(u"string_agg(organ, ',' ORDER BY organ)"_qs), u"flower,flower,leaf"_qs);
    EXPECT_EQ(submissions(u"count(DISTINCT plant_id)"_qs), u"1"_qs);
    EXPECT_EQ(submissions(u"min(plant_id)"_qs).toLongLong(), species.plantId());
    EXPECT_FALSE(model->contributionArmed()) << "one contribution per add";

    // Chosen again: a cultivar whose name merely contains the species is added first, which
    // is no match; the species added after it is.
    run->ui->settlePopups();
    QQuickItem *add = UiHarness::visualChild(run->ui->items(u"resultCard"_qs).value(0), u"resultAddButton"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return add->isEnabled(); }));
    model->addPlant(species.name_latin());
    ASSERT_TRUE(UiHarness::waitFor([&] { return model->contributionArmed() && !model->adding(); }));
    run->ui->key(Qt::Key_Escape);
    run->ui->settlePopups();
    domain::PlantArgs cultivarArgs;
    const domain::Plant cultivar(species.plantId(), species.name_common(), species.name_latin() + u" Boskoop"_qs, cultivarArgs);
    addDirectly(cultivar);
    ASSERT_TRUE(UiHarness::waitFor([&] { return cloudPlantings(species.plantId()) == 2; }, 60000));
    EXPECT_TRUE(model->contributionArmed()) << "still waiting for the species itself";
    EXPECT_EQ(submissions(u"count(*)"_qs), u"3"_qs);
    addDirectly(species);
    EXPECT_TRUE(UiHarness::waitFor([&] { return submissions(u"count(*)"_qs) == u"6"; }, 90000))
        << submissions(u"count(*)"_qs).toStdString() << " submissions";
    EXPECT_TRUE(run->ui->errors().isEmpty()) << run->ui->errors().join(u'\n').toStdString();
}

TEST_F(PlantIdentificationAppTest, ClosingTheScreenBeforeTheSpeciesIsAddedOffersNoPhoto)
{
    openWithPhotos(2);
    if (HasFatalFailure())
        return;
    ResultCardState *card = identifyAndFindFirst();
    ASSERT_NE(card, nullptr);
    const domain::Plant species = *hortana::presentation::plantFromVariant(card->plant());
    model->addPlant(species.name_latin());
    ASSERT_TRUE(UiHarness::waitFor([&] { return model->contributionArmed() && !model->adding(); }));
    run->ui->key(Qt::Key_Escape);
    run->ui->settlePopups();
    const QPointer<PlantIdentifierScreenModel> screen = model;
    ASSERT_TRUE(run->ui->click(u"identifierBack"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return screen.isNull(); })) << "the screen and its subscription are gone";

    addDirectly(species);
    ASSERT_TRUE(UiHarness::waitFor([&] { return cloudPlantings(species.plantId()) == 1; }, 60000));
    // The garden plant's note would come before its submission: there is none.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM public.notes WHERE user_id = '%1'"_qs.arg(user.id)), u"0"_qs);
    EXPECT_EQ(submissions(u"count(*)"_qs), u"0"_qs);
}

TEST_F(PlantIdentificationAppTest, ASpeciesTheCatalogueLacksReachesItsWaitingCardThroughTheCatalogueRefresh)
{
    openWithPhotos(1, u"arriving"_qs);
    if (HasFatalFailure())
        return;
    UiHarness &ui = *run->ui;
    ASSERT_TRUE(ui.click(u"identifyButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.items(u"resultCard"_qs).size() == 1; }, 60000));
    ResultCardState *card = ui.items(u"resultCard"_qs).first()->property("cardModel").value<ResultCardState *>();
    ASSERT_NE(card, nullptr);
    const QString species = card->scientificName();
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM plants WHERE name_latin = '%1'"_qs.arg(species)), u"0"_qs)
        << "the cloud's catalogue lacks it when it is named";
    EXPECT_FALSE(card->found());
    ui.screenshot(u"add_plants/identify_arriving_waiting"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return card->found(); }, 80000)) << card->attempts() << " lookups";
    EXPECT_LT(card->attempts(), ResultCardState::maxAttempts);
    EXPECT_EQ(card->plant().toMap().value(u"name_latin"_qs), species);
    EXPECT_TRUE(UiHarness::visualChild(ui.items(u"resultCard"_qs).first(), u"resultAddButton"_qs)->isVisible());
    ui.screenshot(u"add_plants/identify_arriving_found"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
