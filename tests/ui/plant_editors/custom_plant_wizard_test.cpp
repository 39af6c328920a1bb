// The custom plant wizard: which names pass as botanical names, and the road of a check
// (already known, not enough Mossbits, no plant found and the charge given back, one run
// at a time); the dialog idle, busy and failed, and the suggestion dialog's follow-ups.
#include "presentation/plant_editors/custom_plant_wizard.h"
#include "presentation/plant_editors/plant_editor_backend.h"
#include "presentation/plant_editors/plant_input_validator.h"
#include "ui/plant_editors/plant_editors_fixture.h"

#include "domain/core/db_failure.h"

#include <QCoroTimer>
#include <QSignalSpy>

using namespace hortana;
using presentation::CustomPlantWizard;
using presentation::PlantEditorBackend;
using presentation::PlantInputValidator;
using test::UiHarness;
using test::editorsui::EditorSceneTest;

// The check judges the text exactly as given: capitals pass, but a double blank fails. Callers
// therefore need normalize() first, which trims the ends, reduces inner blanks to one and lowers
// the case.
TEST(PlantInputValidatorTest, BotanicalNamesPassAndOthersFail)
{
    const std::pair<const char *, bool> cases[] = {
        {"malus domestica", true},
        {"prunus avium var. juliana", true},
        {"Malus domestica", true},
        {"malus", false},                       // one word
        {"ab cd", false},                       // words shorter than three letters
        {"malus × domestica", false},           // not the pattern
        {"malus domestica subsp. ab", false},   // a short last word
        {"barbarea vulgaris", false},           // "bar" inside a word
        {"dichondra repens", false},            // "dich"
        {"youngia japonica", false},            // "you"
        {"", false},
        {"malus  domestica", false},            // two blanks: the wizard normalises first
    };
    // The names are read as UTF-8 because the × takes more than one byte. The name is added to the
    // failure text, since the loop would otherwise not tell which case failed.
    for (const auto &[name, passes] : cases)
        EXPECT_EQ(PlantInputValidator::isLikelyPlantName(QString::fromUtf8(name)), passes) << name;
    EXPECT_EQ(PlantInputValidator::normalize(u"  Malus   Domestica "_qs), u"malus domestica"_qs);
    EXPECT_TRUE(PlantInputValidator::isLikelyPlantName(PlantInputValidator::normalize(u"  Malus   Domestica "_qs)));
}

namespace {

// Replaces the editors' backend with fakes that write down what the wizard asks for. A check runs
// through findLatinName, pay and resolve in that order, with refund when resolve finds nothing,
// and the recorded lists and sums show how far it came.
class CustomPlantWizardTest : public EditorSceneTest
{
protected:
    void SetUp() override
    {
        PlantEditorBackend backend;
        backend.language = [] { return u"de"_qs; };
        // name is taken by value because the coroutine goes on after its caller has returned. The
        // captured fixture is used only before the wait. The wait also keeps the wizard busy long
        // enough for a second press to meet a running check.
        backend.findLatinName = [this](QString name) -> QCoro::Task<domain::Result<domain::Plant>> {
            looked << name;
            // A look-up takes its time, as the catalogue's does.
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
            // Matches on a part of the name, so "malus sylv" already finds Malus sylvestris.
            if (u"malus sylvestris"_qs.contains(name))
                co_return domain::Plant(3, u"Holzapfel"_qs, u"Malus sylvestris"_qs);
            co_return std::unexpected(domain::DBFailure::unexpectedWithMessage(u"none"_qs));
        };
        // Adds the amount even when the balance is too low and never lowers the balance, so
        // charged counts what was asked for, not what was paid.
        backend.pay = [this](qint64 amount) -> QCoro::Task<bool> {
            charged += amount;
            co_return balance >= amount;
        };
        backend.refund = [this](qint64 amount) -> QCoro::Task<> {
            refunded += amount;
            co_return;
        };
        // Hands back the same plant whatever name is asked for; the name and language are kept as
        // "name/de" for the tests to compare.
        backend.resolve = [this](QString name, QString language) -> QCoro::Task<std::optional<domain::Plant>> {
            asked << name + u"/"_qs + language;
            if (!resolverAnswers)
                co_return std::nullopt;
            co_return domain::Plant(0, u"Blauschote"_qs, u"Decaisnea fargesii"_qs);
        };
        backend.error = [this](const QString &message, const QString &) { errors << message; };
        PlantEditorBackend::install(backend);
    }
    // The installed fakes point to this fixture, which is destroyed after the test, so they must
    // be taken out before another test can reach them.
    void TearDown() override { PlantEditorBackend::install(std::nullopt); }

    // A failed assertion ends only this helper and not the calling test, which then goes on with
    // the dialog closed.
    void openDialog(const QString &name)
    {
        QObject *dialog = m_root->findChild<QObject *>(name);
        ASSERT_NE(dialog, nullptr);
        QMetaObject::invokeMethod(dialog, "open");
        ASSERT_TRUE(ui.settlePopups());
    }
    // Relies on check() having set busy before it returns; otherwise the wait could end before the
    // look-up has started. False means the wizard was still busy when the time ran out.
    bool settle(CustomPlantWizard &wizard)
    {
        return UiHarness::waitFor([&wizard] { return !wizard.busy(); }, 3000);
    }

    // Each test gets a new fixture, so these start fresh. A test that needs another balance or a
    // silent resolver sets it before calling check().
    QStringList looked, asked, errors;
    qint64 charged = 0, refunded = 0, balance = 100;
    bool resolverAnswers = true;
};

} // namespace

// The look-up comes before the payment, so a plant that is already known costs nothing. It also
// shows that the wizard normalises the name: "Malus  SYLV" is looked up as "malus sylv".
TEST_F(CustomPlantWizardTest, AKnownNameOffersThePlantAndChargesNothing)
{
    CustomPlantWizard wizard;
    QSignalSpy exists(&wizard, &CustomPlantWizard::alreadyExists);
    wizard.setName(u"Malus  SYLV"_qs);
    wizard.check();
    ASSERT_TRUE(settle(wizard));
    ASSERT_EQ(exists.count(), 1);
    EXPECT_EQ(exists.first().first().toMap().value(u"name_latin"_qs).toString(), u"Malus sylvestris"_qs);
    EXPECT_EQ(looked, QStringList{u"malus sylv"_qs});
    EXPECT_EQ(charged, 0);
}

TEST_F(CustomPlantWizardTest, AWrongNameShowsItsErrorUntilTheNameIsEdited)
{
    CustomPlantWizard wizard;
    wizard.setName(u"malus"_qs);
    wizard.check();
    EXPECT_EQ(wizard.nameError(), u"tINVALID_PLANT_NAME"_qs);
    EXPECT_TRUE(looked.isEmpty());
    // "malus d" would fail as well, but editing just clears the error; the name is judged again at
    // the next check().
    wizard.setName(u"malus d"_qs);
    EXPECT_EQ(wizard.nameError(), u""_qs);
    // An empty name does nothing at all.
    wizard.setName(u"  "_qs);
    wizard.check();
    EXPECT_EQ(wizard.nameError(), u""_qs);
    EXPECT_FALSE(wizard.busy());
}

// The refused payment ends the run: the resolver is not asked, and nothing is refunded because
// nothing was taken. The status line stays empty.
TEST_F(CustomPlantWizardTest, TooFewMossbitsStopWithoutAStatusLine)
{
    balance = 5;
    CustomPlantWizard wizard;
    QSignalSpy resolved(&wizard, &CustomPlantWizard::resolved);
    wizard.setName(u"decaisnea fargesii"_qs);
    wizard.check();
    ASSERT_TRUE(settle(wizard));
    EXPECT_EQ(wizard.message(), u""_qs);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(resolved.count(), 0);
    EXPECT_EQ(refunded, 0);
}

// The payment comes before the resolver is asked, so a run without a plant has to return the same
// 20. The user gets a message key, while the technical text goes to the error hook.
TEST_F(CustomPlantWizardTest, NoPlantFromTheResolverGivesTheChargeBack)
{
    resolverAnswers = false;
    CustomPlantWizard wizard;
    wizard.setName(u"decaisnea fargesii"_qs);
    wizard.check();
    ASSERT_TRUE(settle(wizard));
    EXPECT_EQ(wizard.message(), u"tNO_PLANT_FOUND_IN_WEB"_qs);
    EXPECT_EQ(errors, QStringList{u"❌ Resolver returned null"_qs});
    EXPECT_EQ(asked, QStringList{u"decaisnea fargesii/de"_qs});
    EXPECT_EQ(charged, 20);
    EXPECT_EQ(refunded, 20);
}

TEST_F(CustomPlantWizardTest, ASecondPressWhileCheckingIsIgnoredAndTheResolvedPlantIsHandedOn)
{
    CustomPlantWizard wizard;
    QSignalSpy resolved(&wizard, &CustomPlantWizard::resolved);
    wizard.setName(u"decaisnea fargesii"_qs);
    wizard.check();
    // Arrives while the first run is still waiting in its look-up. Without the busy guard there
    // would be two look-ups and a charge of 40.
    wizard.check();
    ASSERT_TRUE(settle(wizard));
    EXPECT_EQ(looked.size(), 1);
    EXPECT_EQ(charged, 20);
    ASSERT_EQ(resolved.count(), 1);
    EXPECT_EQ(resolved.first().first().toMap().value(u"name_latin"_qs).toString(), u"Decaisnea fargesii"_qs);
    EXPECT_EQ(refunded, 0);
}

TEST_F(CustomPlantWizardTest, TheDialogIdleBusyAndFailed)
{
    resolverAnswers = false;
    ASSERT_TRUE(place("Item { width: 700; height: 500\n"
                      "  AddCustomPlantWizard { id: wizard; initialName: \"Decaisnea fargesii\" } }",
                      700, {760, 560}));
    openDialog(u"addCustomPlantWizard"_qs);
    EXPECT_EQ(read(u"wizardName"_qs, "text").toString(), u"Decaisnea fargesii"_qs);
    shot(u"plant_wizard_idle"_qs);
    ASSERT_TRUE(ui.click(item(u"wizardSearch"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([this] { return item(u"wizardMessage"_qs)->isVisible(); }));
    // The label shows the translated sentence and not its key, so the test looks for a word in it.
    EXPECT_TRUE(text(u"wizardMessage"_qs).contains(u"Mossbits"_qs));
    shot(u"plant_wizard_failed"_qs);
    EXPECT_EQ(refunded, 20);
    ASSERT_TRUE(ui.type(item(u"wizardName"_qs), u"x"_qs));
    EXPECT_FALSE(item(u"wizardNameError"_qs)->isVisible());
}

// Two scenes are used, so the second path starts with a fresh dialog: cancelling must open
// nothing, while asking for the AI must close the suggestion first and then show the wizard.
TEST_F(CustomPlantWizardTest, TheSuggestionDialogOpensItsFollowUpsOnlyAfterClosing)
{
    ASSERT_TRUE(place("Item { id: host; width: 700; height: 500\n"
                      "  SuggestPlantDialog { id: suggest; context: host } }",
                      700, {760, 560}));
    openDialog(u"suggestPlantDialog"_qs);
    shot(u"plant_suggestion_dialog"_qs);
    ASSERT_TRUE(ui.click(item(u"suggestCancel"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(item(u"addCustomPlantWizard"_qs), nullptr);
    EXPECT_EQ(item(u"genericMessageSheet"_qs), nullptr);

    ASSERT_TRUE(place("Item { id: host; width: 700; height: 500\n"
                      "  SuggestPlantDialog { id: suggest; context: host } }",
                      700, {760, 560}));
    openDialog(u"suggestPlantDialog"_qs);
    ASSERT_TRUE(ui.click(item(u"suggestAddWithAi"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    QQuickItem *dialog = item(u"suggestPlantDialog"_qs);
    // A closed dialog may be gone from the scene or merely hidden; both count.
    EXPECT_TRUE(!dialog || !dialog->isVisible());
    // The second look-up settles the case in which the wait gives nothing back although the field
    // is there.
    ASSERT_TRUE(ui.waitForItem(u"wizardName"_qs) || item(u"wizardName"_qs));
    EXPECT_EQ(read(u"wizardName"_qs, "text").toString(), u""_qs);
    shot(u"plant_wizard_from_suggestion"_qs);
}
