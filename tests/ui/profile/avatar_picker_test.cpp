// The avatars a user may pick by use, the own picture's tile by use and balance, and the
// picker sheet: the avatar in use marked (a bought picture marks none), a tile that cannot
// be paid for opening nothing.
#include "domain/user/available_avatars.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/user_photo_picker.h"
#include "presentation/profile/own_profile_model.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

using hortana::domain::getAvailableAvatars;
using hortana::presentation::OwnProfileModel;
using hortana::presentation::UserPhotoPicker;
using hortana::test::UiHarness;

namespace {

// Checks the avatar offer from the rules up to the sheet. The first two tests call the functions
// that turn minutes of use and a balance into a list of avatars and the own picture's tile; the
// other two feed such results into the sheet and operate it with the mouse. withArguments() stands
// in for the translations, so a text shows its key and the values passed to it. Each sheet gets
// its own harness and must report itself open before it is measured or clicked.
QString withArguments(const QString &key, const QVariantMap &args)
{
    QString text = key;
    // QVariantMap iterates in key order, so the result is stable: "current=999" comes before
    // "required=1000" however the map was filled.
    for (auto it = args.begin(); it != args.end(); ++it)
        text += u" "_qs + it.key() + u"="_qs + it.value().toString();
    return text;
}

// Shapes the domain's avatars as the maps the sheet takes. The name doubles as the label, since no
// translation is needed here.
QVariantList optionsFor(qint64 minutes)
{
    QVariantList options;
    for (const auto &option : getAvailableAvatars(minutes))
        options.append(QVariantMap{{u"name"_qs, option.name}, {u"label"_qs, option.name}, {u"picture"_qs, option.picture}});
    return options;
}

} // namespace

TEST(AvatarOptionsTest, TheBaseAvatarsComeFirstThenEveryRankReached)
{
    struct Case
    {
        qint64 minutes;
        int count;
        const char *last;
    };
    // Four base avatars are there from the start and each rank adds one at its threshold: 59
    // minutes still give 4, 60 give 5, 180 give 7. At 50 hours the list is complete with 4 + 16 =
    // 20, and more use adds nothing.
    const Case cases[] = {{0, 4, "Architect"},  {59, 4, "Architect"},    {60, 5, "GREENHORN"}, {179, 6, "NEWBIE"},
                          {180, 7, "EXPLORER"}, {50 * 60, 20, "LEGEND"}, {90 * 60, 20, "LEGEND"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minutes);
        const auto options = getAvailableAvatars(c.minutes);
        ASSERT_EQ(options.size(), c.count);
        EXPECT_EQ(options.front().picture, u"assets/icons/avatar_orchadist.jpg");
        EXPECT_EQ(options.back().name, QString::fromLatin1(c.last));
    }
    // Index 6 is the seventh and last entry at 180 minutes, the rank just reached.
    EXPECT_EQ(getAvailableAvatars(180).at(6).picture, u"assets/avatars/explorer.jpg");
    EXPECT_EQ(getAvailableAvatars(0).at(2).name, u"Herbal Witch");
}

TEST(AvatarOptionsTest, TheOwnPictureOpensFrom180MinutesAndIsPaidFrom1000)
{
    struct Case
    {
        qint64 minutes;
        qint64 balance;
        const char *state;
        const char *text;
    };
    // Use is judged before money: 179 minutes stay locked even with a balance of 5000. From 180 on
    // the balance decides, 999 being one short and 1000 just enough. Long use does not waive the
    // price, as the last row shows.
    const Case cases[] = {
        {179, 5000, "locked", "tCUSTOM_AVATAR_LOCKED"},
        {180, 999, "needMore", "tCUSTOM_AVATAR_NEED_MORE current=999 required=1000"},
        {180, 1000, "open", "tCUSTOM_AVATAR_COST price=1000"},
        {50 * 60, 0, "needMore", "tCUSTOM_AVATAR_NEED_MORE current=0 required=1000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minutes);
        const QVariantMap tile = OwnProfileModel::customAvatarTile(c.minutes, c.balance, withArguments);
        EXPECT_EQ(tile.value(u"state"_qs).toString(), QString::fromLatin1(c.state));
        EXPECT_EQ(tile.value(u"text"_qs).toString(), QString::fromLatin1(c.text));
    }
}

TEST(AvatarOptionsTest, TheSheetMarksTheAvatarInUseAndATileThatCannotBePaidOpensNothing)
{
    int picks = 0;
    // The first callback counts how often a picture is asked for and returns none; the second
    // hands the path back unchanged. Both stay installed across the loop, so `picks` counts over
    // all sizes and cases.
    UserPhotoPicker::install(UserPhotoPicker::Backend{
        [&]() -> QCoro::Task<std::optional<QString>> {
            ++picks;
            co_return std::nullopt;
        },
        [](const QString &path) { return std::optional<QString>(path); }});
    struct Case
    {
        QString selected;
        QString marked; // "" when no cell is marked
    };
    // A built-in picture marks its own cell. A bought one is none of the options, so no cell may
    // be marked, not even a default.
    const Case cases[] = {{u"assets/avatars/legend.jpg"_qs, u"avatarOption_LEGEND"_qs},
                          {u"https://cloud.example/storage/v1/object/public/user-avatars/u1/a.jpg"_qs, QString()}};
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.selected.toStdString());
            UiHarness ui;
            // 50 hours unlock all 20 avatars, and a balance of 999 leaves the own picture one
            // short of its price. Its tile is thus past the lock and held back by the money alone.
            ASSERT_TRUE(ui.loadPopup(u"Hortana.Profile"_qs, u"AvatarPickerSheet"_qs,
                                     {{u"options"_qs, optionsFor(50 * 60)},
                                      {u"selected"_qs, c.selected},
                                      {u"ownPicture"_qs, OwnProfileModel::customAvatarTile(
                                                            50 * 60, 999, hortana::presentation::appTexts())}},
                                     size))
                << ui.errors().join(u'\n').toStdString();
            QObject *sheet = ui.object(u"avatarPickerSheet"_qs);
            ASSERT_NE(sheet, nullptr);
            QMetaObject::invokeMethod(sheet, "open");
            ASSERT_TRUE(UiHarness::waitFor([&] { return sheet->property("opened").toBool(); }));
            // The sheet opens at 60 % of the window: 506.4 of 844 and 480 of 800, with one pixel
            // allowed for rounding.
            EXPECT_NEAR(sheet->property("height").toReal(), size.height() * 0.6, 1);
            ASSERT_EQ(ui.items(u"avatarOptionRing"_qs).size(), 20);
            int marked = 0;
            // The mark is recognised by size: the ring around the avatar in use is wider than 70,
            // the others are not. Counting them also catches a second mark.
            for (QQuickItem *ring : ui.items(u"avatarOptionRing"_qs))
                marked += ring->width() > 70 ? 1 : 0;
            EXPECT_EQ(marked, c.marked.isEmpty() ? 0 : 1);
            if (!c.marked.isEmpty()) {
                EXPECT_TRUE(ui.item(c.marked)->property("current").toBool());
            }
            // The tile is disabled and still clicked afterwards. The click's own result is
            // dropped, because the count of picks below is what decides.
            EXPECT_FALSE(ui.item(u"avatarOwnPicture"_qs)->isEnabled());
            (void)ui.click(u"avatarOwnPicture"_qs);
            EXPECT_EQ(picks, 0) << "a picture that cannot be paid for is not asked for";
            if (!c.marked.isEmpty())
                ui.screenshot(u"avatar-sheet-%1"_qs.arg(size.width()));
            EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
        }
    }
    UserPhotoPicker::install(std::nullopt);
}

TEST(AvatarOptionsTest, TheSheetIsDraggedByItsHandleBetween40And90PercentOfTheWindow)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPopup(u"Hortana.Profile"_qs, u"AvatarPickerSheet"_qs, {{u"options"_qs, optionsFor(0)}}, {390, 844}))
        << ui.errors().join(u'\n').toStdString();
    QObject *sheet = ui.object(u"avatarPickerSheet"_qs);
    ASSERT_NE(sheet, nullptr);
    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_TRUE(UiHarness::waitFor([&] { return sheet->property("opened").toBool(); }));
    // Pulled far up, then far down: it stops at 90 % and at 40 %.
    for (const auto &[pull, share] : {std::pair{-600, 0.9}, std::pair{800, 0.4}}) {
        // Both pulls overshoot on purpose. From the opening 506 px, 600 up would make 1106, but
        // the sheet stops at 0.9 * 844 = 759.6. From there 800 down would go below zero, but it
        // stops at 0.4 * 844 = 337.6.
        SCOPED_TRACE(pull);
        QQuickItem *handle = ui.item(u"avatarSheetHandle"_qs);
        ASSERT_NE(handle, nullptr);
        // Worked out anew in each round, because the handle has moved along with the sheet's upper
        // edge.
        const QPoint from = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
        QTest::mousePress(ui.window(), Qt::LeftButton, Qt::NoModifier, from, UiHarness::newTapDelay());
        // Ten small moves instead of one jump, 60 px each on the way up and 80 px on the way down,
        // so the sheet sees a real drag.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(ui.window(), from + QPoint(0, pull * step / 10), 16);
        QTest::mouseRelease(ui.window(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, pull), 16);
        // The share is waited for, as the sheet may still be settling after the release; the
        // height is measured once it has arrived.
        EXPECT_TRUE(UiHarness::waitFor([&] { return qAbs(sheet->property("share").toReal() - share) < 0.001; }))
            << sheet->property("share").toReal();
        EXPECT_NEAR(sheet->property("height").toReal(), 844 * share, 1);
    }
    ui.screenshot(u"avatar-sheet-dragged-down"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
