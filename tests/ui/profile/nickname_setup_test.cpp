// The nickname dialog: which records it is opened for, which texts start a uniqueness check,
// and that it answers only a nickname every rule lets through (a cancel answers none).
#include "domain/core/db_failure.h"
#include "presentation/profile/nickname_setup_model.h"
#include "presentation/profile/own_profile_model.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using hortana::domain::CustomUser;
using hortana::presentation::NicknameSetupModel;
using hortana::presentation::OwnProfileModel;
using hortana::test::UiHarness;

namespace {

// Tests when a nickname is asked for and what the dialog does with the one typed. The fixture
// replaces the uniqueness check by a coroutine that notes each nickname in `checked` and answers
// by its text, so a test sees both whether a check ran and how the dialog takes its result. Dialog
// tests open it through open(), type, press a button and then watch the `answered` signal and the
// error line. The prompt test needs no dialog and calls the rule directly.
class NicknameSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NicknameSetupModel::install([this](QString nickname) -> QCoro::Task<hortana::domain::Result<bool>> {
            checked << nickname;
            // Two words steer the fake: "broken" makes the check fail, "taken" yields true, which
            // means in use. Anything else is free.
            if (nickname == u"broken")
                co_return std::unexpected(hortana::domain::DBFailure::unexpectedWithMessage(u"offline"_qs));
            co_return nickname == u"taken";
        });
    }
    // The installed lambda holds `this`, so it is removed before `checked` is destroyed.
    void TearDown() override { NicknameSetupModel::install(std::nullopt); }

    // The dialog opened at a phone's width, its `answered` signal watched.
    QObject *open(UiHarness &ui)
    {
        // Null stands for three failures: the popup did not load, the dialog was not found, or it
        // never reported itself open. Callers assert on it before going on.
        if (!ui.loadPopup(u"Hortana.Profile"_qs, u"NicknameSetupDialog"_qs, {}, {390, 844}))
            return nullptr;
        QObject *dialog = ui.object(u"nicknameSetupDialog"_qs);
        if (!dialog)
            return nullptr;
        QMetaObject::invokeMethod(dialog, "open");
        if (!UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }))
            return nullptr;
        return dialog;
    }

    QString shownError(UiHarness &ui) const
    {
        QQuickItem *error = ui.item(u"nicknameSetupError"_qs);
        // Empty both when the error item is missing and when it is hidden, so an old text left in
        // a hidden label does not count as an error.
        return error && error->isVisible() ? error->property("text").toString() : QString();
    }

    // The nicknames whose check really started, in order; a text stopped by an earlier rule does
    // not appear.
    QStringList checked;
};

} // namespace

TEST(NicknamePromptTest, OnlyAMissingBlankOrExactlyUnknownNicknameIsAskedFor)
{
    struct Case
    {
        std::optional<QString> nickname;
        bool asked;
    };
    // Blanks around the text are ignored but case counts: " unknown " is asked for again,
    // "Unknown" is left alone. The dialog is stricter and refuses the word in any case, so the two
    // rules must not be merged.
    const Case cases[] = {{std::nullopt, true}, {u""_qs, true},      {u"   "_qs, true},       {u"unknown"_qs, true},
                          {u" unknown "_qs, true}, {u"Unknown"_qs, false}, {u"UNKNOWN"_qs, false}, {u"beet"_qs, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nickname.value_or(u"(none)"_qs).toStdString());
        CustomUser user;
        user.id = u"u1"_qs;
        user.nickname = c.nickname;
        EXPECT_EQ(OwnProfileModel::needsNickname(user), c.asked);
    }
}

TEST_F(NicknameSetupTest, TwoSignsStartNoCheckThreeDoAndTheRulesShowWhileTyping)
{
    UiHarness ui;
    QObject *dialog = open(ui);
    ASSERT_NE(dialog, nullptr) << ui.errors().join(u'\n').toStdString();
    // Two signs are below the minimum of three. The length rule shows its message at once, without
    // Save and without asking the check.
    ASSERT_TRUE(ui.type(ui.item(u"nicknameSetupField"_qs), u"be"_qs));
    EXPECT_TRUE(checked.isEmpty()) << "too short to be worth asking";
    EXPECT_EQ(shownError(ui), u"3 to 20 letters, digits, dots, hyphens or underscores");
    ASSERT_TRUE(ui.type(ui.item(u"nicknameSetupField"_qs), u"e"_qs));
    // The second typing adds to the first, making "bee". Comparing the whole list also proves that
    // there was just one check and none for "be".
    EXPECT_TRUE(UiHarness::waitFor([&] { return checked == QStringList{u"bee"_qs}; })) << checked.join(u',').toStdString();
    EXPECT_TRUE(UiHarness::waitFor([&] { return shownError(ui).isEmpty(); }));
    ui.screenshot(u"nickname-setup-390"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(NicknameSetupTest, SaveAnswersOnlyANicknameThatPassesEveryRule)
{
    struct Case
    {
        const char *typed;
        const char *error; // shown after Save; "" when the dialog answers
    };
    // The first three texts are refused by the rules themselves, "taken" and "broken" by the
    // result of the check. The last one passes once the blanks around it are cut off.
    const Case cases[] = {
        {"", "Please enter a nickname"},
        {"unknown", "This nickname is reserved"},
        {"UnKnown", "This nickname is reserved"},
        {"taken", "This nickname is already taken"},
        {"broken", "The nickname could not be checked"},
        {"  beet_42  ", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        UiHarness ui;
        QObject *dialog = open(ui);
        ASSERT_NE(dialog, nullptr) << ui.errors().join(u'\n').toStdString();
        // The dialog is a QML object without a C++ class here, so its signal is named by the
        // string form.
        QSignalSpy answered(dialog, SIGNAL(answered(QString)));
        // For the empty case the field is never touched, so Save meets a dialog just opened.
        if (*c.typed) {
            ASSERT_TRUE(ui.type(ui.item(u"nicknameSetupField"_qs), QString::fromLatin1(c.typed)));
        }
        ASSERT_TRUE(ui.click(u"nicknameSetupSave"_qs));
        const QString error = QString::fromLatin1(c.error);
        if (error.isEmpty()) {
            ASSERT_TRUE(UiHarness::waitFor([&] { return answered.size() == 1; }));
            // The answer is the trimmed nickname, not the text as typed.
            EXPECT_EQ(answered.at(0).at(0).toString(), u"beet_42");
            EXPECT_TRUE(UiHarness::waitFor([&] { return ui.openPopupNames().isEmpty(); }));
        } else {
            // The check answers asynchronously, so the error is waited for first. Only then does
            // the missing answer mean a refusal and not a check still running.
            EXPECT_TRUE(UiHarness::waitFor([&] { return shownError(ui) == error; })) << shownError(ui).toStdString();
            EXPECT_EQ(answered.size(), 0);
            EXPECT_TRUE(dialog->property("opened").toBool()) << "a refused nickname keeps the dialog open";
            if (QString::fromLatin1(c.typed) == u"taken")
                ui.screenshot(u"nickname-setup-taken"_qs);
        }
    }
}

TEST_F(NicknameSetupTest, CancelAnswersNoNicknameAndAClickOutsideKeepsTheDialog)
{
    UiHarness ui;
    QObject *dialog = open(ui);
    ASSERT_NE(dialog, nullptr) << ui.errors().join(u'\n').toStdString();
    QSignalSpy answered(dialog, SIGNAL(answered(QString)));
    // A point in the window's corner, outside the dialog. Popups are settled before the next
    // check, so a closing animation started by the click would have finished and been noticed.
    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_TRUE(dialog->property("opened").toBool());
    ASSERT_TRUE(ui.click(u"nicknameSetupCancel"_qs));
    // A cancel answers too, once and with an empty string. Whoever opened the dialog always gets a
    // reply to these buttons and tells a cancel by the missing text.
    ASSERT_TRUE(UiHarness::waitFor([&] { return answered.size() == 1; }));
    EXPECT_EQ(answered.at(0).at(0).toString(), QString());
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.openPopupNames().isEmpty(); }));
}
