// The community garden popup in a real scene, for records made here: the contact button by
// the owner's nickname, the owner line with and without postal code, the vision only for a
// garden that has one, and the panels' message when the full plants cannot be looked up.
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include "domain/community/public_garden_with_user.h"
#include "domain/garden/garden_plant.h"
#include "presentation/community/community_garden_popup_model.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using hortana::domain::GardenPlant;
using hortana::domain::PublicGardenWithUser;
using hortana::presentation::CommunityGardenPopupModel;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

namespace {

// One garden record together with what the popup has to show for it. The two flags for the vision
// and the failing plants serve both as input and as expectation.
struct PopupCase
{
    const char *name;
    // No value and an empty string are different cases: the first hides the contact button, the
    // second keeps it with an empty name.
    std::optional<QString> nickname;
    std::optional<QString> postalCode;
    bool withVision;
    bool plantsFail;
    // Expected.
    bool contactShown;
    // Compared only when the button is expected to show.
    QString contactText;
    // The spaces between the parts stay when a part is missing: without nickname and postal code
    // "from" is followed by two spaces, and with both empty the line reads "from", two spaces,
    // "in" and one more space.
    QString ownerLine;
};

} // namespace

TEST(CommunityGardenPopupTest, ContactOwnerLineVisionAndPanelsFollowTheRecord)
{
    // The first two rows stand on either side of the length limit: 15 characters are still shown
    // on the button, 16 turn into "User". The owner line keeps the long nickname in full.
    const PopupCase cases[] = {
        {"a 15-character nickname stays", u"fifteen_letters"_qs, u"10115"_qs, true, false, true,
         u"fifteen_letters contact"_qs, u"from fifteen_letters in 10115"_qs},
        {"a 16-character nickname says User", u"sixteen_letters!"_qs, std::nullopt, false, false, true,
         u"User contact"_qs, u"from sixteen_letters! "_qs},
        {"no nickname, no button", std::nullopt, std::nullopt, false, true, false, QString(), u"from  "_qs},
        {"an empty nickname and postal code still count", u""_qs, u""_qs, false, false, true, u" contact"_qs,
         u"from  in "_qs},
    };
    for (const PopupCase &c : cases) {
        SCOPED_TRACE(c.name);
        CommunityGardenPopupModel::Sources sources;
        // The exception is thrown inside a coroutine, so it reaches the model when the task is
        // awaited and not at the call. The flag is copied into the lambda, which therefore does
        // not depend on the loop's case.
        sources.fullPlants = [fail = c.plantsFail](QList<GardenPlant> light) -> QCoro::Task<QList<GardenPlant>> {
            if (fail)
                throw std::runtime_error("catalogue not readable");
            co_return light;
        };
        // Installed before the popup is loaded, so that its model works with this case's plants
        // and not with those of the case before.
        CommunityGardenPopupModel::install(sources);
        PublicGardenWithUser garden;
        garden.id = 31;
        garden.name = u"Kräutergarten"_qs;
        garden.ownerNickname = c.nickname;
        garden.postalCode = c.postalCode;
        if (c.withVision)
            garden.rawPublicVision = {{"vision", "Ein Ort zum Lernen"}, {"weight_learning", 5}};

        UiHarness ui;
        ASSERT_TRUE(ui.loadPopup(u"Hortana.Community"_qs, u"CommunityGardenPopup"_qs,
                                 {{u"garden"_qs, QVariant::fromValue(garden)}}, {700, 800}))
            << ui.errors().join(u'\n').toStdString();
        QObject *popup = ui.object(u"communityGardenPopup"_qs);
        // The popup is known here just as a QObject, so its open method is called by name. Its
        // items are read after it has settled, as visibility can still change while it opens.
        QMetaObject::invokeMethod(popup, "open");
        ASSERT_TRUE(ui.settlePopups());
        QQuickItem *contact = statsui::findItem(ui, u"popupContact"_qs);
        ASSERT_TRUE(contact);
        EXPECT_EQ(contact->isVisible(), c.contactShown);
        if (c.contactShown) {
            EXPECT_EQ(contact->property("text").toString(), c.contactText);
        }
        EXPECT_EQ(statsui::findItem(ui, u"popupOwnerLine"_qs)->property("text").toString(), c.ownerLine);
        EXPECT_EQ(statsui::findItem(ui, u"popupVision"_qs)->isVisible(), c.withVision);
        EXPECT_EQ(statsui::findItem(ui, u"popupChartLink"_qs)->isVisible(), c.withVision);

        QObject *model = popup->property("model").value<QObject *>();
        const QString panels = c.plantsFail ? u"error"_qs : u"loaded"_qs;
        // The plants arrive asynchronously. Reading the error message before the state is final
        // could find it hidden although the lookup is about to fail.
        ASSERT_TRUE(ui.waitFor([&] { return model->property("panelsState") == panels; }));
        EXPECT_EQ(statsui::findItem(ui, u"popupPanelsError"_qs)->isVisible(), c.plantsFail);
        // Commas are replaced as well as spaces, so "no nickname, no button" gives
        // popup_no_nickname__no_button.
        ui.screenshot(u"community/popup_"_qs + QString::fromLatin1(c.name).replace(u' ', u'_').replace(u',', u'_'));
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
    // The sources are installed for the class and not for one popup, so they are taken back for
    // the tests that run after this one.
    CommunityGardenPopupModel::install(std::nullopt);
}
