// The legal notice under the sign-in buttons: each of its links opens its document in the app,
// signed out, with the link's name as the page's title, and the back arrow returns to sign-in.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;

namespace {

class LegalPagesJourney : public hortana::test::JourneyTest
{
protected:
    // Where in the notice's text the link `key` lies (in the text's own coordinates), found as a
    // reader's eye finds it; none when the text has no such link.
    static std::optional<QPointF> linkPoint(Journey &journey, const QString &key)
    {
        QQuickItem *text = journey.ui().item(u"legalNoticeText"_qs);
        if (!text)
            return std::nullopt;
        for (qreal y = 2; y < text->height(); y += 4) {
            for (qreal x = 2; x < text->width(); x += 4) {
                QString link;
                QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x), Q_ARG(qreal, y));
                if (link == key)
                    return QPointF(x, y);
            }
        }
        return std::nullopt;
    }
};

} // namespace

TEST_F(LegalPagesJourney, TermsDisclaimerAndPrivacyOpenTheirPagesFromTheSignInPage)
{
    Journey journey(env(), u"legal"_qs);
    ASSERT_TRUE(journey.expectPage(u"signInPage"_qs));
    struct Case
    {
        const char *key;
        const char *title;
        const char *firstLine;
    };
    for (const Case &c : {Case{"tTERMS_TITLE", "Terms of use", "Hortana helps you plan"},
                          Case{"tDISCLAIMER_TITLE", "Disclaimer", "The plant information in Hortana"},
                          Case{"tPRIVACY_TITLE", "Privacy statement", "This statement says which data"}}) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(journey.expectVisible(u"legalNoticeText"_qs));
        const std::optional<QPointF> at = linkPoint(journey, QString::fromLatin1(c.key));
        ASSERT_TRUE(at) << "the notice links " << c.key;
        ASSERT_TRUE(journey.clickAt(u"legalNoticeText"_qs, *at));
        ASSERT_TRUE(journey.expectPage(u"legalMarkdownScreen"_qs));
        EXPECT_EQ(journey.ui().item(u"legalTitle"_qs)->property("text").toString(), QString::fromUtf8(c.title));
        ASSERT_TRUE(journey.expectVisible(u"legalText"_qs));
        EXPECT_TRUE(journey.ui().item(u"legalText"_qs)->property("text").toString().contains(QString::fromUtf8(c.firstLine)));
        journey.screenshot(QString::fromLatin1(c.key));
        ASSERT_TRUE(journey.click(u"legalBack"_qs));
        ASSERT_TRUE(journey.expectPage(u"signInPage"_qs));
    }
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
