// Widening the string allowance between the engine's collections.
#include "app/startup/script_collections.h"

#include <QQmlEngine>
#include <QtQml/private/qv4engine_p.h>
#include <QtQml/private/qv4mm_p.h>

namespace hortana::app {

namespace {

constexpr std::size_t stringAllowance = 4 * 1024 * 1024;
constexpr char allowanceGiven[] = "hortanaScriptCollectionsSpaced";

} // namespace

void spaceScriptCollections(QQmlEngine &engine)
{
    if (engine.property(allowanceGiven).toBool())
        return;
    engine.setProperty(allowanceGiven, true);
    // Held by no string: a collection frees only what strings hold, so the allowance stays.
    engine.handle()->memoryManager->unmanagedHeapSize += stringAllowance;
}

} // namespace hortana::app
