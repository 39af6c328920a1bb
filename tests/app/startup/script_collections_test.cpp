// How soon the engine collects its JavaScript heap with and without the spaced collections.
#include "app/startup/script_collections.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>

namespace {

// Makes the first string, at which an engine whose allowance was just given collects once
// and sets its limit from it, as an engine does early in its life.
void settle(QQmlEngine &engine)
{
    engine.evaluate(u"'settled'.repeat(4)"_qs);
}

// An object only the engine held, dropped before `megabytes` of strings' text are made and
// dropped: whether a collection found it on the way.
bool collectedWhileMakingStrings(QQmlEngine &engine, int megabytes)
{
    auto *object = new QObject;
    QJSEngine::setObjectOwnership(object, QJSEngine::JavaScriptOwnership);
    const QPointer<QObject> dropped(object);
    engine.newQObject(object);
    // 1024 characters of 2 bytes each, 512 strings a megabyte.
    engine.evaluate(u"(function (n) { let length = 0; for (let i = 0; i < n; ++i) length += ('x' + i).repeat(1024 / (('x' + i).length)).length; return length })(%1)"_qs
                        .arg(megabytes * 512));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dropped.isNull();
}

} // namespace

TEST(ScriptCollectionsTest, AnEngineGivenTheAllowanceCollectsLaterButStillCollects)
{
    QQmlEngine plain;
    settle(plain);
    EXPECT_TRUE(collectedWhileMakingStrings(plain, 1)) << "the engine's own pacing collects within 1 MB";

    QQmlEngine spaced;
    hortana::app::spaceScriptCollections(spaced);
    settle(spaced);
    EXPECT_FALSE(collectedWhileMakingStrings(spaced, 1)) << "1 MB of strings is well inside the allowance";

    EXPECT_TRUE(collectedWhileMakingStrings(spaced, 6)) << "past the allowance the engine collects as before";
}
