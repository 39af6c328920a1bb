// Garden plant QR codes in PDFs as a phone's scanner and a reader see them: the link
// they hold, the error correction a logo needs, the logo's white box, and the QR
// sheet's card with its badges, lines and clickable link.
#include "services/pdf/pdf_fonts.h"
#include "services/pdf/pdf_layout.h"
#include "services/pdf/pdf_plant_qr.h"
#include "ui/pdf/pdf_tools_fixture.h"

#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

namespace pdf = hortana::services::pdf;
using hortana::test::PdfFile;

namespace {

const QString webBase = u"https://hortana.example"_qs;
constexpr int dpi = 300;
constexpr double pxPerPt = dpi / 72.0;

QImage redLogo()
{
    QImage logo(64, 64, QImage::Format_RGB32);
    logo.fill(QColor(0xe5, 0x39, 0x35));
    return logo;
}

bool isDark(QRgb pixel)
{
    return qGray(pixel) < 100;
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

class PdfPlantQrTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(pdf::initializePdfFonts().has_value()); }

    // Garden plant 7 with every text but the ones a case sets.
    static pdf::PlantQrCard card()
    {
        pdf::PlantQrCard card;
        card.label = u"Label"_qs;
        card.gardenPlantId = 7;
        card.idLabel = u"ID"_qs;
        card.plantName = u"Apfel"_qs;
        card.hint = u"Mit dem Handy scannen"_qs;
        card.webBase = webBase;
        return card;
    }

    // The page's lines of text, spaces collapsed.
    static QStringList linesOf(const PdfFile &file)
    {
        QStringList lines;
        for (const QString &line : file.text().split(u'\n')) {
            if (!line.trimmed().isEmpty())
                lines << line.simplified();
        }
        return lines;
    }

    static QByteArray pageWith(const pdf::ElementPtr &element)
    {
        pdf::PdfDocument doc(pdf::PageFormat::a4(), pdf::buildPdfTheme());
        doc.addRun({{element}, {}});
        return doc.toBytes();
    }
};

TEST_F(PdfPlantQrTest, MiniCodesHoldTheLinkWithTheLogoBoxAndErrorCorrectionTheLogoNeeds)
{
    struct Case
    {
        double size;
        bool logo;
        // "https://hortana.example/gp/7" is 28 bytes: version 3 (29 modules) holds it at
        // level M, level H needs version 4 (33 modules).
        int modules;
    };
    const double margin = pdf::PageFormat::a4().margins.left();
    for (const Case c : {Case{80, true, 33}, Case{320, true, 33}, Case{80, false, 29}, Case{320, false, 29}}) {
        SCOPED_TRACE(QStringLiteral("%1 pt, logo %2").arg(c.size).arg(c.logo).toStdString());
        const QByteArray bytes =
            pageWith(pdf::buildPdfPlantQrMini(c.logo ? std::optional(redLogo()) : std::nullopt, 7, c.size, webBase));
        EXPECT_TRUE(bytes.contains("/URI (https://hortana.example/gp/7)"));
        const PdfFile file(bytes);
        const QImage page =
            file.page(1, dpi, QStringLiteral("qr_mini_%1_%2").arg(c.size).arg(c.logo ? u"logo"_qs : u"plain"_qs));
        EXPECT_EQ(file.codes(page), QStringList{u"QR-Code:https://hortana.example/gp/7"_qs});

        // The finder pattern in the top left corner is 7 modules wide.
        const QRect code(int(margin * pxPerPt), int(margin * pxPerPt), int(c.size * pxPerPt), int(c.size * pxPerPt));
        int finder = 0;
        while (isDark(page.pixel(code.left() + 1 + finder, code.top() + 2)))
            ++finder;
        EXPECT_NEAR(code.width() / (finder / 7.0), c.modules, 0.6);

        // The white box: 0.3 of the code's side, centred, nothing of the code inside it.
        const double boxSide = 0.3 * c.size * pxPerPt;
        const QRect inside(QPoint(int(code.center().x() - boxSide / 2 + 2), int(code.center().y() - boxSide / 2 + 2)),
                           QSize(int(boxSide - 4), int(boxSide - 4)));
        int dark = 0;
        QRect red;
        // Its corners are rounded by 0.18 of its side: the code shows there.
        const double straight = boxSide / 2 - 0.18 * boxSide;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const bool corner = std::abs(x - code.center().x()) > straight && std::abs(y - code.center().y()) > straight;
                dark += !corner && isDark(page.pixel(x, y));
                if (isRed(page.pixel(x, y)))
                    red |= QRect(x, y, 1, 1);
            }
        }
        if (c.logo) {
            EXPECT_EQ(dark, 0);
            // The logo fills the box but for a margin of 0.12 of it on each side.
            EXPECT_NEAR(red.width(), boxSide * 0.76, 3);
            EXPECT_NEAR(red.height(), boxSide * 0.76, 3);
            // A module further out the code goes on.
            const QRect around = inside.adjusted(-int(3 * code.width() / c.modules), 0, 0, 0);
            int darkAround = 0;
            for (int y = around.top(); y <= around.bottom(); ++y)
                for (int x = around.left(); x < inside.left(); ++x)
                    darkAround += isDark(page.pixel(x, y));
            EXPECT_GT(darkAround, 0);
        } else {
            EXPECT_GT(dark, 0);
            EXPECT_TRUE(red.isNull());
        }
    }
}

TEST_F(PdfPlantQrTest, TheSheetsCardShowsItsLinesBadgesCodeAndLink)
{
    pdf::PlantQrCard full = card();
    full.logo = redLogo();
    full.displayCode = u"A-Md-2"_qs;
    full.gardenName = u"  Waldgarten Süd  "_qs;
    full.variant = u"Boskoop"_qs;
    const QByteArray bytes = pageWith(pdf::buildPdfPlantQrFullPageCard(full));
    EXPECT_TRUE(bytes.contains("/URI (https://hortana.example/gp/7)"));
    const PdfFile file(bytes);
    EXPECT_EQ(linesOf(file), (QStringList{u"Waldgarten Süd"_qs, u"Apfel"_qs, u"Boskoop"_qs, u"Label: A-Md-2 ID: 7"_qs,
                                          u"https://hortana.example/gp/7"_qs, u"Mit dem Handy scannen"_qs}));
    const QImage page = file.page(1, dpi, u"qr_card"_qs);
    EXPECT_EQ(file.codes(page), QStringList{u"QR-Code:https://hortana.example/gp/7"_qs});
}

TEST_F(PdfPlantQrTest, TheCardDropsWhatItHasNoTextFor)
{
    pdf::PlantQrCard bare = card();
    bare.gardenName = u"   "_qs;
    bare.variant = u""_qs;
    const PdfFile file(pageWith(pdf::buildPdfPlantQrFullPageCard(bare)));
    EXPECT_EQ(linesOf(file), (QStringList{u"Apfel"_qs, u"ID: 7"_qs, u"https://hortana.example/gp/7"_qs,
                                          u"Mit dem Handy scannen"_qs}));
    // Without a logo: level M and no box over the code.
    const QImage page = file.page(1, dpi, u"qr_card_plain"_qs);
    EXPECT_EQ(file.codes(page), QStringList{u"QR-Code:https://hortana.example/gp/7"_qs});
}

} // namespace
