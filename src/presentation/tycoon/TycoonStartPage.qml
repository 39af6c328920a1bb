// The tycoon game's page: one game for the page's lifetime, laid out by the scaffold as a
// full-window map with floating controls. The game ends with the page.
import QtQuick
import QtQuick.Controls
import Hortana.Tycoon

Page {
    id: page
    objectName: "tycoonStartPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    padding: 0

    TycoonSession {
        id: session
        objectName: "tycoonSession"
    }

    TycoonScaffold {
        anchors.fill: parent
        session: session
    }
}
