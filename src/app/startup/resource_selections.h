// The QML engine's file selection for the app's own resources, made once per address.
#pragma once

class QQmlEngine;

namespace hortana::app {

// An application engine looks for a "+selector" variant of every address a picture, a
// loader or Qt.resolvedUrl() is given (one folder lookup per selector: style, locale,
// platform), and a lookup in the resources walks every resource tree the app registers:
// some 60 us for each picture made, most of a list row's pictures. The resources never
// change while the app runs, so the engine's selector answers each resource address once
// for as long as its selectors stay the same; files and other addresses, and the
// engine's QML files, are selected each time as before. An engine without a file
// selector is left as it is: an application engine makes its own at its first load.
void rememberResourceSelections(QQmlEngine &engine);

} // namespace hortana::app
