// The engine's file selection with its answers for resources remembered.
#include "app/startup/resource_selections.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlFileSelector>
#include <QTemporaryDir>

namespace {

QQmlFileSelector *selectorOf(QQmlEngine &engine)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return QQmlFileSelector::get(&engine);
    QT_WARNING_POP
}

// An address as a picture or Qt.resolvedUrl() has it resolved.
QUrl resolved(QQmlEngine &engine, const QString &url)
{
    return engine.rootContext()->resolvedUrl(QUrl(url));
}

// An application engine makes its file selector at its first load.
void loadSomething(QQmlApplicationEngine &engine)
{
    engine.loadData("import QtQml\nQtObject {}\n");
}

} // namespace

// The fixture's resources (tests/CMakeLists.txt): picture.txt with a "+fixture" variant, single.txt without.
TEST(ResourceSelectionsTest, EachAddressGetsTheVariantTheSelectorsChooseNowAskedOnceOrAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"+fixture"_qs));
    for (const QString &name : {u"file.txt"_qs, u"+fixture/file.txt"_qs}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString file = QUrl::fromLocalFile(dir.filePath(u"file.txt"_qs)).toString();
    const QString fileVariant = QUrl::fromLocalFile(dir.filePath(u"+fixture/file.txt"_qs)).toString();

    QQmlApplicationEngine plain;
    QQmlApplicationEngine remembering;
    for (QQmlApplicationEngine *engine : {&plain, &remembering})
        loadSomething(*engine);
    hortana::app::rememberResourceSelections(remembering);
    struct Case
    {
        QStringList selectors;
        QString url;
        QString expected;
    };
    const QStringList fixture{u"fixture"_qs};
    const Case cases[] = {
        {fixture, u"qrc:/resource-selection/picture.txt"_qs, u"qrc:/resource-selection/+fixture/picture.txt"_qs},
        {fixture, u"qrc:/resource-selection/picture.txt"_qs, u"qrc:/resource-selection/+fixture/picture.txt"_qs},
        {fixture, u"qrc:/resource-selection/single.txt"_qs, u"qrc:/resource-selection/single.txt"_qs},
        // A selector dropped after the address was answered: the plain file again.
        {{}, u"qrc:/resource-selection/picture.txt"_qs, u"qrc:/resource-selection/picture.txt"_qs},
        {fixture, u"qrc:/resource-selection/picture.txt"_qs, u"qrc:/resource-selection/+fixture/picture.txt"_qs},
        {fixture, u"qrc:/resource-selection/missing.txt"_qs, u"qrc:/resource-selection/missing.txt"_qs},
        {fixture, file, fileVariant},
        {{}, file, file},
        {fixture, u"https://example.org/picture.txt"_qs, u"https://example.org/picture.txt"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.url + u" with "_qs + c.selectors.join(u',')).toStdString());
        selectorOf(plain)->setExtraSelectors(c.selectors);
        selectorOf(remembering)->setExtraSelectors(c.selectors);
        EXPECT_EQ(resolved(remembering, c.url), QUrl(c.expected));
        EXPECT_EQ(resolved(remembering, c.url), resolved(plain, c.url));
    }
    // A QML file of the resources is selected as the engine loads it.
    selectorOf(remembering)->setExtraSelectors(fixture);
    EXPECT_EQ(remembering.interceptUrl(QUrl(u"qrc:/resource-selection/picture.txt"_qs), QQmlAbstractUrlInterceptor::QmlFile),
              QUrl(u"qrc:/resource-selection/+fixture/picture.txt"_qs));
}

TEST(ResourceSelectionsTest, TheEngineKeepsOneSelectorThatCanStillBeFound)
{
    QQmlApplicationEngine engine;
    // Not loaded yet: no selector, none made.
    hortana::app::rememberResourceSelections(engine);
    EXPECT_TRUE(engine.urlInterceptors().isEmpty());
    loadSomething(engine);
    const QQmlFileSelector *selector = selectorOf(engine);
    ASSERT_NE(selector, nullptr);
    for (int i = 0; i < 2; ++i) {
        hortana::app::rememberResourceSelections(engine);
        EXPECT_EQ(selectorOf(engine), selector);
        EXPECT_EQ(engine.urlInterceptors().size(), 1);
    }

    // A bare engine has no selector and gets none.
    QQmlEngine bare;
    hortana::app::rememberResourceSelections(bare);
    EXPECT_TRUE(bare.urlInterceptors().isEmpty());
}
