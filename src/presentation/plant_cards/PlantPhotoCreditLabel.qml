// The attribution pill of a credited photo; only a credit with a source address takes taps.
import QtQuick
import QtQuick.Controls
import Hortana.PlantCards

Item {
    id: root
    objectName: "plantPhotoCreditLabel"

    // {attributionRequired, attributionLine, sourceUrl} (PlantView's credit).
    property var credit: ({})
    readonly property bool shown: credit && credit.attributionRequired === true
    readonly property bool linked: shown && (credit.sourceUrl || "") !== ""

    visible: shown
    implicitWidth: shown ? pill.width : 0
    implicitHeight: shown ? pill.height : 0

    Rectangle {
        id: pill
        objectName: "creditPill"
        anchors.centerIn: parent
        width: Math.min(row.implicitWidth + 20, root.width > 0 ? root.width : Infinity)
        height: row.implicitHeight + 8
        radius: 10
        color: Qt.rgba(0, 0, 0, 0.55)

        Row {
            id: row
            anchors.centerIn: parent
            width: pill.width - 20
            spacing: 4
            Text {
                objectName: "creditText"
                width: Math.min(implicitWidth, row.width - (icon.visible ? icon.width + row.spacing : 0))
                text: root.shown ? root.credit.attributionLine : ""
                textFormat: Text.PlainText
                color: "white"
                font.pointSize: 10.5
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                id: icon
                objectName: "creditLinkIcon"
                visible: root.linked
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Material Icons"
                font.pixelSize: 11
                color: Qt.rgba(1, 1, 1, 0.7)
                text: "open_in_new"
            }
        }

        TapHandler {
            objectName: "creditTap"
            enabled: root.linked
            onTapped: SafeLinks.open(root.credit.sourceUrl)
        }
    }
}
