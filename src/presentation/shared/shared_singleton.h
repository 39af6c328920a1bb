// The QML face of a process-wide object: every engine gets the one instance
// that C++ fills, and no engine takes ownership of it.
#pragma once

#include <QJSEngine>

namespace hortana::presentation {

template <class T>
T *sharedSingleton(QJSEngine *engine)
{
    T *shared = &T::instance();
    engine->setObjectOwnership(shared, QJSEngine::CppOwnership);
    return shared;
}

} // namespace hortana::presentation
