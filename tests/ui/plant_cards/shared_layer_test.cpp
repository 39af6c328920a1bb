// Soft-shadowed labels share their blurred picture under Xvfb: labels blurred alike show one
// picture, a label that differs in any way gets its own, and a picture nobody shows any more
// is kept for the next label that asks for it, as a card scrolled back into a grid does.
#include "support/ui_harness.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

using hortana::test::UiHarness;

namespace {

class SharedLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ui.loadPage(u"Hortana.PlantCards"_qs, u"OutlinedText"_qs, {{u"text"_qs, u"Apfel"_qs}}, {400, 300}));
    }

    // A soft-shadowed label in the window, as a card's label is.
    std::unique_ptr<QQuickItem> label(const QString &text, double blur = 9, int pixelSize = 20)
    {
        QQmlComponent component(&ui.engine());
        component.setData(QByteArray("import QtQuick\nimport Hortana.PlantCards\n"
                                     "OutlinedText { color: \"white\"; outlineColor: \"black\"; offset: 1.5 }\n"),
                          QUrl());
        auto *made = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{u"text"_qs, text}, {u"blur"_qs, blur}, {u"font.pixelSize"_qs, pixelSize}}));
        EXPECT_NE(made, nullptr) << component.errorString().toStdString();
        made->setParentItem(ui.window()->contentItem());
        return std::unique_ptr<QQuickItem>(made);
    }

    // The picture a label's shadows show, once the label has asked for it.
    static QQuickItem *shadowOf(QQuickItem *label)
    {
        QQuickItem *layer = UiHarness::visualChild(label, u"outlinedTextShadow"_qs);
        if (!layer)
            return nullptr;
        UiHarness::waitFor([layer] { return layer->property("item").value<QQuickItem *>() != nullptr; });
        return layer->property("item").value<QQuickItem *>();
    }

    UiHarness ui;
};

} // namespace

TEST_F(SharedLayerTest, LabelsBlurredAlikeShowOnePictureAndAnyDifferenceGetsItsOwn)
{
    const auto first = label(u"3 P"_qs);
    const auto same = label(u"3 P"_qs);
    QQuickItem *picture = shadowOf(first.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(shadowOf(same.get()), picture);

    struct Case
    {
        const char *what;
        QString text;
        double blur;
        int pixelSize;
    };
    const Case cases[] = {{"another text", u"4 P"_qs, 9, 20}, {"another blur", u"3 P"_qs, 12, 20},
                          {"another size", u"3 P"_qs, 9, 24}};
    for (const Case &c : cases) {
        const auto other = label(c.text, c.blur, c.pixelSize);
        QQuickItem *own = shadowOf(other.get());
        ASSERT_NE(own, nullptr) << c.what;
        EXPECT_NE(own, picture) << c.what;
        EXPECT_EQ(own->property("text").toString(), c.text) << c.what;
        EXPECT_DOUBLE_EQ(own->property("blur").toDouble(), c.blur) << c.what;
    }
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(SharedLayerTest, AChangedLabelMovesToItsNewPictureAndALabelMadeAgainFindsTheKeptOne)
{
    auto shown = label(u"Birne"_qs);
    QQuickItem *birne = shadowOf(shown.get());
    ASSERT_NE(birne, nullptr);
    QPointer<QQuickItem> kept = birne;

    shown->setProperty("text", u"Quitte"_qs);
    QQuickItem *layer = UiHarness::visualChild(shown.get(), u"outlinedTextShadow"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return layer->property("item").value<QQuickItem *>() != birne; }));
    EXPECT_EQ(shadowOf(shown.get())->property("text").toString(), u"Quitte"_qs);

    // Nobody shows "Birne" now, and its label is gone too: the next one asks for the same.
    shown.reset();
    const auto again = label(u"Birne"_qs);
    EXPECT_EQ(shadowOf(again.get()), kept.data());
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(ui.errors(), QStringList());
}
