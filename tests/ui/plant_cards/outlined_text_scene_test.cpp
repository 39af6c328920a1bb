// Outlined labels under Xvfb: a label draws the shadows of its outline only where the outline
// shows, sharp as copies of the text or soft from one blurred picture, and a label without an
// outline makes none and looks as a plain text drawn in its place; a tooltip shows on hover.
#include "support/ui_harness.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using hortana::test::UiHarness;

namespace {

// Builds outlined labels from QML snippets in a live window and checks them by counting the named
// shadow items below a label or by comparing grabbed pixels with a reference drawn lower in the
// same window. One table of outlines feeds both the counting test and the test that changes a
// label's outline in place. SetUp has to load a page first, since make() hangs its items on that
// window's content item. The tooltip test moves the pointer over a label and reads the attached
// tooltip back.
struct Outline
{
    const char *what;
    // This text is pasted into QML and is also split by hand at semicolons and colons in the
    // change test, so it must stay a row of plain pairs without a semicolon inside a value.
    const char *properties; // the label's outline
    int copies;             // sharp shadows, each a copy of the text
    int pictures;           // soft shadows, each drawn from the blurred picture
};
// A blur turns the four copies into four pictures, and singleShadow cuts four copies to one. A
// transparent colour or an opacity of 0 gives no shadows, even with an offset or a blur set. The
// order counts too: the change test enters each row from the one before it.
const Outline outlines[] = {
    {"a sharp outline", "outlineColor: \"black\"; offset: 1.5", 4, 0},
    {"one sharp shadow", "outlineColor: \"black\"; offset: 1.5; singleShadow: true", 1, 0},
    {"a soft outline", "outlineColor: \"black\"; offset: 1.5; blur: 9", 0, 4},
    {"a transparent outline", "outlineColor: \"transparent\"; offset: 0", 0, 0},
    {"a soft transparent outline", "outlineColor: \"transparent\"; offset: 1.5; blur: 9", 0, 0},
    {"an outline at opacity 0", "outlineColor: \"black\"; offset: 1.5; outlineOpacity: 0", 0, 0},
};

class OutlinedTextSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The page's own label gets an empty text, so it puts no glyphs into the pictures grabbed
        // later.
        ASSERT_TRUE(ui.loadPage(u"Hortana.PlantCards"_qs, u"OutlinedText"_qs, {{u"text"_qs, u""_qs}}, {400, 200}));
    }

    // The caller owns the returned item. setParentItem sets just the visual parent, so the item
    // leaves the scene when the pointer goes out of scope. On a QML error the failure is recorded
    // here and null is returned, which callers must assert on before use.
    std::unique_ptr<QQuickItem> make(const QByteArray &qml)
    {
        QQmlComponent component(&ui.engine());
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Hortana.PlantCards\n" + qml + "\n", QUrl());
        auto *made = qobject_cast<QQuickItem *>(component.create());
        // An ASSERT cannot stand here, because it returns without a value and this method has to
        // return one.
        EXPECT_NE(made, nullptr) << component.errorString().toStdString();
        if (made)
            made->setParentItem(ui.window()->contentItem());
        return std::unique_ptr<QQuickItem>(made);
    }

    // Walks the visual tree below root to its full depth; root itself is not counted.
    static int named(QQuickItem *root, const QString &objectName)
    {
        int n = 0;
        for (QQuickItem *child : root->childItems())
            n += (child->objectName() == objectName ? 1 : 0) + named(child, objectName);
        return n;
    }

    UiHarness ui;
};

} // namespace

TEST_F(OutlinedTextSceneTest, ALabelDrawsTheShadowsOfItsOutlineOnlyWhereTheOutlineShows)
{
    for (const Outline &outline : outlines) {
        const auto label = make(QByteArray("OutlinedText { x: 20; y: 20; text: \"Apfelbaum\"; color: \"white\"; "
                                           "font.pixelSize: 24; ") + outline.properties + " }");
        ASSERT_NE(label, nullptr) << outline.what;
        EXPECT_EQ(named(label.get(), u"outlinedTextCopy"_qs), outline.copies) << outline.what;
        EXPECT_EQ(named(label.get(), u"outlinedTextShadowPicture"_qs), outline.pictures) << outline.what;
    }
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(OutlinedTextSceneTest, ALabelWhoseOutlineChangesDrawsTheShadowsOfItsNewOutlineAsANewLabelWould)
{
    // One label given each outline in turn, from none and back; beside it, a label made with it.
    const auto label = make("OutlinedText { x: 20; y: 20; text: \"Apfelbaum\"; color: \"white\"; font.pixelSize: 24; "
                            "outlineColor: \"transparent\"; offset: 1.5 }");
    ASSERT_NE(label, nullptr);
    // Until a soft shadow's shared picture is there, its places draw nothing.
    const auto settled = [](QQuickItem *item) {
        // A label without this layer counts as settled, or the wait would run out for outlines
        // that have no soft shadow.
        QQuickItem *layer = UiHarness::visualChild(item, u"outlinedTextShadow"_qs);
        return !layer || layer->property("item").value<QQuickItem *>() != nullptr;
    };
    // The second round enters the first row from the last one, a change the first round does not
    // make.
    for (int round = 0; round < 2; ++round) {
        for (const Outline &outline : outlines) {
            // These three are reset because not every row names them: singleShadow left true by
            // the second row would cut the soft outline's four shadows to one. Colour and offset
            // stand in every row and need no reset.
            label->setProperty("blur", 0);
            label->setProperty("singleShadow", false);
            label->setProperty("outlineOpacity", 1);
            // The outline's properties as the table gives them ("name: value; ...").
            for (const QString &pair : QString::fromLatin1(outline.properties).split(u';', Qt::SkipEmptyParts)) {
                const QString name = pair.section(u':', 0, 0).trimmed();
                // The part after the first colon, without blanks and quotes: the pair
                // outlineColor: "black" gives the name outlineColor and the value black. Numbers
                // and colours stay strings and are converted when the property is written.
                QString value = pair.section(u':', 1).trimmed();
                value.remove(u'"');
                label->setProperty(name.toLatin1(), value == u"true"_qs ? QVariant(true) : QVariant(value));
            }
            // The reference has the same x and lies 80 lower, so the two labels differ in nothing
            // but their row.
            const auto fresh = make(QByteArray("OutlinedText { x: 20; y: 100; text: \"Apfelbaum\"; color: \"white\"; "
                                               "font.pixelSize: 24; ") + outline.properties + " }");
            ASSERT_NE(fresh, nullptr) << outline.what;
            EXPECT_EQ(named(label.get(), u"outlinedTextCopy"_qs), outline.copies) << outline.what;
            EXPECT_EQ(named(label.get(), u"outlinedTextShadowPicture"_qs), outline.pictures) << outline.what;
            ASSERT_TRUE(UiHarness::waitFor([&] { return settled(label.get()) && settled(fresh.get()); })) << outline.what;
            UiHarness::waitForFrames(ui.window(), 2);
            const QImage window = ui.window()->grabWindow();
            // The box starts 10 left of and above the label and is 20 larger each way, so shadows
            // that reach past the text are compared too. Item units serve as image pixels here,
            // which holds at a device pixel ratio of 1.
            const QRect drawn(10, 10, int(std::ceil(label->width())) + 20, int(std::ceil(label->height())) + 20);
            int differing = 0;
            // Row 10 + y of the label is held against row 90 + y of the reference, which is the
            // same 80 lower, at the same x.
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x)
                    differing += window.pixel(drawn.left() + x, drawn.top() + y) != window.pixel(drawn.left() + x, 90 + y);
            }
            EXPECT_EQ(differing, 0) << outline.what << " in round " << round;
        }
    }
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(OutlinedTextSceneTest, ALabelWithoutAnOutlineLooksAsItsTextDrawnAlone)
{
    // The same text beside it as a plain Text in a layer of its own, as the label draws it.
    const auto label = make("OutlinedText { x: 20; y: 20; text: \"Apfelbaum\"; color: \"darkgreen\"; "
                            "font.pixelSize: 24; outlineColor: \"transparent\"; offset: 0 }");
    const auto plain = make("Item { x: 20; y: 100; width: t.implicitWidth; height: t.implicitHeight; "
                            "layer.enabled: true; layer.smooth: true; "
                            "Text { id: t; anchors.fill: parent; text: \"Apfelbaum\"; color: \"darkgreen\"; "
                            "font.pixelSize: 24; textFormat: Text.PlainText } }");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(plain, nullptr);
    // With unequal sizes the pixel loop would compare boxes that do not cover the same thing.
    ASSERT_EQ(label->size(), plain->size());
    const QImage window = ui.window()->grabWindow();
    const QRect drawn(20, 20, int(std::ceil(label->width())), int(std::ceil(label->height())));
    int differing = 0;
    // Guards the comparison below: two blank areas would also differ in 0 pixels. The corner pixel
    // serves as background, since both labels start at x 20.
    int inked = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = window.pixel(drawn.left() + x, drawn.top() + y);
            const QRgb b = window.pixel(drawn.left() + x, 100 + y);
            differing += a != b ? 1 : 0;
            inked += a != window.pixel(0, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 50) << "the text is drawn";
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(OutlinedTextSceneTest, ALabelShowsItsTooltipOnHoverAndALabelWithoutOneWatchesNoPointer)
{
    // Counts QObject children, not child items, since a handler need not be an item. The class
    // name is matched by its start because the engine adds a suffix to the names of QML types.
    const auto handlers = [](QQuickItem *label) {
        int n = 0;
        for (QObject *child : label->children())
            n += QByteArray(child->metaObject()->className()).startsWith("HoverToolTip") ? 1 : 0;
        return n;
    };
    // A card's labels have no tooltip of their own: they make no handler.
    const auto bare = make("OutlinedText { x: 20; y: 120; text: \"Apfelbaum\"; font.pixelSize: 24 }");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(handlers(bare.get()), 0);

    const struct
    {
        const char *what;
        const char *tooltip; // in the label's own text, or given once it is made
        bool later;
    } cases[] = {{"a tooltip of its own", "Ein Obstbaum", false}, {"a tooltip given later", "Ein Obstbaum", true}};
    for (const auto &c : cases) {
        const auto label = make(QByteArray("OutlinedText { x: 20; y: 20; text: \"Apfelbaum\"; font.pixelSize: 24")
                                + (c.later ? "" : QByteArray("; tooltip: \"") + c.tooltip + "\"") + " }");
        ASSERT_NE(label, nullptr) << c.what;
        if (c.later)
            label->setProperty("tooltip", QString::fromUtf8(c.tooltip));
        EXPECT_EQ(handlers(label.get()), 1) << c.what;
        // The pointer is first parked in a far corner, so that the next move enters the label from
        // outside.
        QTest::mouseMove(ui.window(), QPoint(380, 190));
        QTest::mouseMove(ui.window(), label->mapToScene(QPointF(label->width() / 2, label->height() / 2)).toPoint());
        // Read anew at each call, as the tooltip may not exist until it is first shown. The
        // label's context is passed along because the attached name ToolTip has to be resolved
        // through it.
        const auto tip = [&] {
            return QQmlProperty::read(label.get(), u"ToolTip.toolTip"_qs, qmlContext(label.get())).value<QObject *>();
        };
        // A popup reports opened once its enter transition has ended, so this waits for the
        // finished tooltip.
        EXPECT_TRUE(UiHarness::waitFor([&] { return tip() && tip()->property("opened").toBool(); })) << c.what;
        ASSERT_NE(tip(), nullptr) << c.what;
        EXPECT_EQ(tip()->property("text").toString(), QString::fromUtf8(c.tooltip)) << c.what;
        QTest::mouseMove(ui.window(), QPoint(380, 190));
        // The attached tooltip is one instance shared within the engine, so it has to be gone
        // before the next case hovers its own label.
        EXPECT_TRUE(UiHarness::waitFor([&] {
            return !QQmlProperty::read(label.get(), u"ToolTip.visible"_qs, qmlContext(label.get())).toBool();
        }, 5000)) << c.what;
    }
    EXPECT_EQ(ui.errors(), QStringList());
}
