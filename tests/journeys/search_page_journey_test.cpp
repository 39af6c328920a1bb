// The plant search page as a gardener meets it: it opens at once and fills its list after,
// says so when the AI search costs more than the balance or no microphone is there, has a
// message for an empty favourites tab, and shows the plants of a name searched with Enter
// at a phone's width as at a desktop's.
#include "journeys/journey_fixture.h"
#include "support/terminal_capture.h"

#include <QQuickItem>

#include <algorithm>

using hortana::test::Journey;

namespace {

class SearchPageJourney : public hortana::test::JourneyTest
{
protected:
};

} // namespace

TEST_F(SearchPageJourney, TheAiSearchBeyondTheBalanceOffersTheWalletAndTheMicrophoneSaysItIsMissing)
{
    // A new account: no Mossbits.
    const OwnAccount account = ownAccount(u"search-ai-balance"_qs);
    Journey journey(env(), u"search-ai-balance"_qs);
    ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    openSearchPage(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"aiSearchBanner"_qs));
    ASSERT_TRUE(journey.expectPopup(u"aiSearchDialog"_qs));
    // No audio device on this machine: the microphone says so.
    ASSERT_TRUE(journey.click(u"aiSearchMic"_qs));
    ASSERT_TRUE(journey.expectSnackBar(u"No microphone can be used here"_qs));
    journey.screenshot(u"microphone"_qs);
    ASSERT_TRUE(journey.type(u"aiSearchQuery"_qs, u"A small tree with edible fruit"_qs));
    ASSERT_TRUE(journey.click(u"aiSearchSubmit"_qs));
    ASSERT_TRUE(journey.expectSnackBar(u"The AI search costs 10 Mossbits, more than your balance holds"_qs));
    journey.screenshot(u"balance"_qs);
    // Tried again, it says so again rather than nothing: the bar dismissed by a tap first.
    ASSERT_TRUE(journey.click(u"snackBarText"_qs));
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] { return journey.reachable(u"snackBarText"_qs) == nullptr; },
                                                  Journey::stepTimeoutMs));
    ASSERT_TRUE(journey.click(u"aiSearchSubmit"_qs));
    ASSERT_TRUE(journey.expectSnackBar(u"The AI search costs 10 Mossbits, more than your balance holds"_qs));
    ASSERT_TRUE(journey.click(u"snackBarAction"_qs));
    ASSERT_TRUE(journey.expectPage(u"gameWalletPage"_qs));
    journey.screenshot(u"wallet"_qs);
    EXPECT_TRUE(journey.ui().openPopupNames().isEmpty()) << journey.ui().openPopupNames().join(u", "_qs).toStdString();
}

TEST_F(SearchPageJourney, OpeningTheSearchPrintsNothingAndTheFavouritesTabWithoutFavouritesSaysSo)
{
    const OwnAccount account = ownAccount(u"search-favourites"_qs);
    Journey journey(env(), u"search-favourites"_qs);
    ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    {
        hortana::test::TerminalCapture terminal;
        openSearchPage(journey);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(journey.expectVisible(u"resultHomeCard"_qs));
        // The catalogue is shared with the other tests, whose plants may lack values the
        // seeded ones have: the lines about those rows are theirs. The home page's feed, still
        // loading behind the search, warns of its item without a date: that line is the feed's.
        QStringList lines = terminal.lines();
        lines.removeIf([](const QString &line) {
            return line.contains(u"NULL detected in required INT field"_qs) || line.contains(u"RSS date unreadable"_qs);
        });
        EXPECT_TRUE(lines.isEmpty()) << lines.join(u'\n').toStdString();
    }
    ASSERT_TRUE(journey.click(u"resultTab2"_qs));
    ASSERT_TRUE(journey.expectVisible(u"No favourite matches here. Swipe a plant's card in the plants tab to make it a favourite."_qs));
    journey.screenshot(u"favourites"_qs);
}

TEST_F(SearchPageJourney, EnterInTheNameFieldShowsTheFoundPlantsAtAPhonesWidth)
{
    Journey journey(env(), u"search-enter-narrow"_qs, {.size = hortana::test::narrowWindow.size});
    ASSERT_TRUE(journey.signIn(env().demoEmail, env().demoPassword));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    openSearchPage(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.type(u"plantNameField"_qs, u"Quince"_qs));
    journey.key(Qt::Key_Return);
    // The plants page, come to rest: its title and the found plant's card.
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] {
        QQuickItem *title = journey.reachable(u"searchTitle"_qs);
        QQuickItem *pages = journey.ui().item(u"searchPages"_qs);
        return title && title->property("text").toString() == u"Plants"_qs && pages
               && !pages->property("contentItem").value<QQuickItem *>()->property("moving").toBool();
    }, Journey::stepTimeoutMs));
    // The results' tour, due on this visit as the form's was skipped on the first.
    if (journey.expectVisible(u"helpTourSkip"_qs, 5000)) {
        ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    }
    ASSERT_TRUE(journey.expectVisible(u"resultHomeCard"_qs));
    EXPECT_TRUE(journey.expectVisible(u"Quince"_qs));
    QString badge;
    EXPECT_TRUE(hortana::test::UiHarness::waitFor([&] {
        QQuickItem *count = journey.reachable(u"searchBottomItem2Badge"_qs);
        badge = count ? count->property("text").toString() : QString();
        return badge == u"1"_qs;
    })) << "the plants badge reads " << badge.toStdString();
    journey.screenshot(u"results"_qs);
}

TEST_F(SearchPageJourney, TheListKeepsItsRowsAcrossDirectionSortingAndGroupingAndEachGroupComesOnce)
{
    Journey journey(env(), u"search-list-options"_qs);
    ASSERT_TRUE(journey.signIn(env().demoEmail, env().demoPassword));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    openSearchPage(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.expectVisible(u"resultHomeCard"_qs));
    // The view slider's second stop: the list.
    QQuickItem *slider = journey.ui().item(u"viewSlider"_qs);
    ASSERT_NE(slider, nullptr);
    const auto stop = [&](int at) { return QPointF(20 + (slider->width() - 40) * at / 3.0, slider->height() / 2); };
    // The list's model. The catalogue is the shared cloud's: plants other tests add meanwhile
    // show there too (with names and growth types of their own, or none), so the journey
    // checks the order of the seeded plants it knows and that the first row, whichever plant
    // it is, shows that plant.
    const auto results = [&]() -> QObject * {
        QQuickItem *list = journey.ui().item(u"widePlantsContent"_qs);
        for (QObject *found : list ? list->findChildren<QObject *>() : QList<QObject *>())
            if (found->inherits("hortana::presentation::SearchResultsModel"))
                return found;
        return nullptr;
    };
    const auto valueAt = [&](int row, const QString &key) {
        QVariantMap plant;
        if (QObject *model = results(); model && row < model->property("count").toInt())
            QMetaObject::invokeMethod(model, "plantAt", Q_RETURN_ARG(QVariantMap, plant), Q_ARG(int, row));
        return plant.value(key).toString();
    };
    const auto nameAt = [&](int row) { return valueAt(row, u"name_common"_qs); };
    const auto rowOf = [&](const QString &name) {
        QObject *model = results();
        for (int row = 0; model && row < model->property("count").toInt(); ++row)
            if (nameAt(row) == name)
                return row;
        return -1;
    };
    const auto firstRows = [&] {
        QStringList names;
        for (int row = 0; row < 3; ++row)
            names << nameAt(row);
        return names.join(u", "_qs).toStdString();
    };
    // The seeded plants in this order, in the model.
    const auto inOrder = [&](const QString &before, const QString &after) {
        return hortana::test::UiHarness::waitFor([&] {
            const int first = rowOf(before);
            return first >= 0 && first < rowOf(after);
        }, Journey::stepTimeoutMs);
    };
    // The first rows show their plants: the first of the first three with a common name shows
    // it as the style writes it (in spikes, or a ground cover's with its arrow). Plants other
    // tests add may have none; where none of the three has one, the list's Latin line is looked for.
    const auto firstRowShown = [&] {
        return hortana::test::UiHarness::waitFor([&] {
            QStringList written;
            for (int row = 0; row < 3 && written.isEmpty(); ++row)
                if (const QString name = nameAt(row); !name.isEmpty())
                    written << name << u"\u2192 "_qs + name << u'<' + name + u'>';
            for (int row = 0; row < 3 && written.isEmpty(); ++row)
                if (const QString latin = valueAt(row, u"name_latin"_qs); !latin.isEmpty())
                    written << latin;
            return std::any_of(written.cbegin(), written.cend(),
                               [&](const QString &text) { return journey.reachable(text) != nullptr; });
        }, Journey::stepTimeoutMs);
    };
    ASSERT_TRUE(journey.clickAt(u"viewSlider"_qs, stop(1)));
    ASSERT_TRUE(inOrder(u"Alfalfa"_qs, u"Zucchini"_qs));
    ASSERT_TRUE(firstRowShown()) << "the list begins with " << firstRows();
    journey.screenshot(u"list"_qs);
    // The rows of a new order show their plants: the direction, then the sorting chosen in the options.
    ASSERT_TRUE(journey.click(u"toggleDirection"_qs));
    ASSERT_TRUE(inOrder(u"Zucchini"_qs, u"Alfalfa"_qs)) << "the list begins with " << firstRows();
    ASSERT_TRUE(firstRowShown()) << "the list begins with " << firstRows();
    journey.screenshot(u"descending"_qs);
    for (const char *sorting : {"tLATINNAME", "tPLANTNAME"}) {
        ASSERT_TRUE(journey.click(u"dropMenuListOptions"_qs));
        ASSERT_TRUE(journey.click(u"menuEntry_sorting"_qs));
        ASSERT_TRUE(journey.expectPopup(u"listOptionsSheet"_qs));
        ASSERT_TRUE(journey.click(u"sheetChoice_"_qs + QString::fromLatin1(sorting)));
    }
    ASSERT_TRUE(inOrder(u"Zucchini"_qs, u"Alfalfa"_qs)) << "the list begins with " << firstRows();
    ASSERT_TRUE(firstRowShown()) << "the list begins with " << firstRows();
    journey.screenshot(u"plant-name"_qs);

    // Grouped by growth type, in the list and in the cards: a header for each group, once.
    ASSERT_TRUE(journey.click(u"toggleGrouping"_qs));
    // Within the annuals, still from Z to A.
    ASSERT_TRUE(inOrder(u"Zucchini"_qs, u"Winter Squash"_qs)) << "the list begins with " << firstRows();
    for (const int at : {1, 0, 2, 3}) {
        SCOPED_TRACE(at);
        ASSERT_TRUE(journey.clickAt(u"viewSlider"_qs, stop(at)));
        ASSERT_TRUE(journey.expectVisible(u"resultGroupHeader"_qs));
        // The home's wide cards have no name line of their own to look for.
        if (at == 0)
            ASSERT_TRUE(journey.expectVisible(u"resultHomeCard"_qs));
        else
            ASSERT_TRUE(firstRowShown()) << "the list begins with " << firstRows();
        journey.screenshot(u"grouped-%1"_qs.arg(at));
    }
    QObject *model = results();
    ASSERT_NE(model, nullptr);
    QStringList headers;
    for (int row = 0; row < model->property("count").toInt(); ++row) {
        QString header;
        ASSERT_TRUE(QMetaObject::invokeMethod(model, "headerAt", Q_RETURN_ARG(QString, header), Q_ARG(int, row)));
        if (!header.isEmpty()) {
            EXPECT_FALSE(headers.contains(header)) << header.toStdString() << " comes again at row " << row;
            headers << header;
        }
    }
    EXPECT_GE(headers.size(), 3) << headers.join(u", "_qs).toStdString();
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
