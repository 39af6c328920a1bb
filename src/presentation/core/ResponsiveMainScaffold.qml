// The frame of every top-level page: app bar, body and floating button, with
// the main navigation as a bottom bar (narrow) or a stacked side rail (wide).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core

Page {
    id: scaffold
    objectName: "responsiveMainScaffold"

    property int selectedIndex: 0
    // The page content; it fills the space beside the rail.
    property Item body: null
    property Item appBar: null
    property Component floatingActionButton: null
    // A floating button that draws its own margins (a fan of options) sets 0.
    property real floatingActionButtonMargin: 16
    property var sectionDestinations: []
    property int selectedSectionIndex: -1
    property Component bottomBar: null
    property bool keepBottomBarOnWide: false

    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property int formFactor: RailModeController.formFactor(windowWidth)
    readonly property bool wide: formFactor > 0
    readonly property bool railExtended: formFactor >= 2 && RailModeController.extended

    header: appBar
    onBodyChanged: placeBody()
    Component.onCompleted: placeBody()
    function placeBody() {
        if (!body)
            return
        body.parent = bodyArea
        body.anchors.fill = bodyArea
    }

    footer: Loader {
        objectName: "scaffoldFooter"
        active: !scaffold.wide || (scaffold.bottomBar !== null && scaffold.keepBottomBarOnWide)
        visible: active
        sourceComponent: scaffold.bottomBar !== null ? scaffold.bottomBar : mainBottomNav
    }

    Component {
        id: mainBottomNav
        MainBottomNav { selectedIndex: scaffold.selectedIndex }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0
        StackedRail {
            visible: scaffold.wide
            Layout.fillHeight: true
            selectedIndex: scaffold.selectedIndex
            sectionDestinations: scaffold.sectionDestinations
            selectedSectionIndex: scaffold.selectedSectionIndex
            extended: scaffold.railExtended
            showToggle: scaffold.formFactor >= 2
        }
        Rectangle {
            visible: scaffold.wide
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: Qt.rgba(0, 0, 0, 0.12)
        }
        Item {
            id: bodyArea
            objectName: "scaffoldBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
        }
    }

    Loader {
        objectName: "scaffoldFab"
        active: scaffold.floatingActionButton !== null
        sourceComponent: scaffold.floatingActionButton
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: scaffold.floatingActionButtonMargin
    }
}
