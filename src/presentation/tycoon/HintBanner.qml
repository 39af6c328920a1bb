// What to do now, or why the last action was refused: the refused action's key in the
// error colours replaces the phase's hint until the next action; nothing without either.
import QtQuick
import QtQuick.Controls
import Hortana.Shell
import Hortana.Tycoon

Item {
    id: banner
    objectName: "tycoonHintBanner"
    property TycoonSession session
    readonly property bool showsError: session.lastError !== ""
    readonly property string key: showsError ? session.lastError : session.hint
    visible: key !== ""
    height: visible ? box.height : 0

    Rectangle {
        id: box
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, text.implicitWidth + 32)
        height: text.implicitHeight + 16
        radius: 10
        color: banner.showsError ? "#FFDAD6" : AppRoot.theme.softAccent
        opacity: 0.96
        Label {
            id: text
            objectName: banner.showsError ? "tycoonHintError" : "tycoonHintText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, banner.width - 32)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: banner.showsError ? "#410002" : AppRoot.theme.dark ? "white" : "#1B1B1B"
            font.pixelSize: 14
            text: banner.key === "" ? "" : qsTr(banner.key)
        }
    }
}
