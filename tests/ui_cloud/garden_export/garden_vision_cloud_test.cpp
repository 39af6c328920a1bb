// The report's vision section reading the garden's row from the local cloud as its owner:
// none gives the hint, a stored row its figures, and one section asks the cloud once.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "ui/pdf/pdf_tools_fixture.h"

#include "services/export/garden_vision_section.h"
#include "services/pdf/pdf_fonts.h"

using namespace hortana;

namespace {

// Builds the report's vision section for a garden in the cloud, prints it into a PDF and compares
// the text read back from that PDF. SetUp signs in the owner and loads the PDF fonts; newGarden()
// inserts a garden for that account, and the tests add a vision row or leave it out.
// printedTwice() builds one section twice around a counting loader, so its result tells both what
// is printed and whether the second build asked again.
class GardenVisionCloudTest : public test::CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        cloud = client();
        user = signedInUser(*cloud, u"vision"_qs);
        // The fonts have to be loaded before a document is made; if that fails, the test body is
        // skipped.
        ASSERT_TRUE(services::pdf::initializePdfFonts().has_value());
    }
    qint64 newGarden(const QString &name)
    {
        return sqlValue(u"INSERT INTO gardens (user_id, name) VALUES ('%1', '%2') RETURNING id"_qs.arg(user.id, name))
            .toLongLong();
    }
    // The section's text and how often it asked the cloud.
    std::pair<QString, int> printedTwice(qint64 gardenId)
    {
        // The empty deleter leaves ownership with the fixture's unique_ptr; a normal one would
        // delete the service a second time. The pointer may therefore not outlive the fixture.
        std::shared_ptr<infrastructure::CloudService> shared(cloud.get(), [](auto *) {});
        const services::VisionRowLoader rows = services::cloudVisionRows(shared);
        int queries = 0;
        // The text lookup hands each key back unchanged, so no translations need to be loaded.
        services::GardenVisionSection section([](const QString &key, const QVariantMap &) { return key; },
                                              [&](qint64 id) {
                                                  // Counts calls of the loader before passing them on
                                                  // to the cloud, so a build answered from what the
                                                  // section already holds adds nothing.
                                                  ++queries;
                                                  return rows(id);
                                              });
        domain::Garden::Fields g;
        // Only the id is set: it is what the loader is asked with.
        g.id = gardenId;
        const services::pdf::ExportContext context{domain::Garden(g),
                                                   services::ExportConfig::forProfile(services::ExportProfile::custom)};
        // Both builds use the same section object. The first gives the printed elements, the
        // second serves just the count.
        const services::pdf::SectionOutput first = test::awaitTask(section.build(context));
        (void)test::awaitTask(section.build(context));
        services::pdf::PdfDocument document(services::pdf::PageFormat::a4(), services::pdf::buildPdfTheme());
        document.addRun({first.elements, {}});
        // simplified() turns line breaks and runs of spaces into single spaces, so the expected
        // texts do not depend on where the PDF wraps a line.
        return {test::PdfFile(document.toBytes()).text().simplified(), queries};
    }

    std::unique_ptr<infrastructure::SupabaseCloudService> cloud;
    test::TestUser user;
};

TEST_F(GardenVisionCloudTest, AGardenWithoutRowShowsTheHint)
{
    const auto [text, queries] = printedTwice(newGarden(u"ohne Vision "_qs + freshTag()));
    EXPECT_TRUE(text.startsWith(u"Garten-Vision Du hast für diesen Garten noch keine Vision angelegt."_qs))
        << text.toStdString();
    // Two builds, one query: the answer that there is no row is remembered as well.
    EXPECT_EQ(queries, 1);
}

TEST_F(GardenVisionCloudTest, AStoredRowIsPrintedAndASecondBuildAsksNoMore)
{
    const qint64 garden = newGarden(u"mit Vision "_qs + freshTag());
    // Braces write a PostgreSQL array, so '{Obstbäume,Bienen}' holds two elements. The column name
    // character stands in quotes because it is also an SQL type name.
    sql(u"INSERT INTO garden_vision (user_id, garden_id, vision, existing_elements, desired_elements, "
        u"weight_self_sufficiency, weight_autarky, weight_creativity, weight_wellness, weight_therapy, weight_events, "
        u"weight_sales, weight_movement, weight_learning, visibility, \"character\", style, time_now, time_future) "
        u"VALUES ('%1', %2, 'Ein Garten für Enkel', '{Teich}', '{Obstbäume,Bienen}', 5, NULL, 3, NULL, NULL, NULL, "
        u"NULL, NULL, NULL, 2, NULL, NULL, 0, 6)"_qs.arg(user.id).arg(garden));
    const auto [text, queries] = printedTwice(garden);
    // The fragments are searched one by one, whatever lies between them. The stored weight 5 reads
    // "Selbstversorgung (5)", the visibility 2 reads "2/7", and the two desired elements follow
    // each other.
    for (const QString &shown : {u"Garten-Vision Ein Garten für Enkel"_qs, u"Bestehende Elemente Teich"_qs,
                                 u"Wunsch-Elemente Obstbäume Bienen"_qs, u"Selbstversorgung (5)"_qs,
                                 u"Kreativität (3)"_qs, u"Sichtbarkeit privat ↔ öffentlich 2/7"_qs,
                                 u"Aktuell: 0 h/Woche"_qs, u"Künftig: 6 h/Woche"_qs})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " not in " << text.toStdString();
    // Its weight is NULL in the row, and a weight without a value leaves no entry.
    EXPECT_FALSE(text.contains(u"Autarkie"_qs));
    EXPECT_EQ(queries, 1);
}

TEST_F(GardenVisionCloudTest, ABlankRowShowsOnlyTheTitle)
{
    const qint64 garden = newGarden(u"leere Vision "_qs + freshTag());
    // A row exists, so the hint for a missing one does not apply, but the vision is two spaces,
    // the weights are NULL and both times are 0.
    sql(u"INSERT INTO garden_vision (user_id, garden_id, vision, weight_self_sufficiency, weight_autarky, "
        u"weight_creativity, weight_wellness, weight_therapy, weight_events, weight_sales, weight_movement, "
        u"weight_learning, visibility, \"character\", style, time_now, time_future) "
        u"VALUES ('%1', %2, '  ', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0)"_qs
            .arg(user.id)
            .arg(garden));
    // Equality, not a search: blanks count as no vision, and hours of 0 and 0 print nothing, while
    // 0 beside 6 in the test above is shown.
    EXPECT_EQ(printedTwice(garden).first, u"Garten-Vision"_qs);
}

} // namespace
