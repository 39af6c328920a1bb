// One plant of a plant section: status emoji, (in the extra sections) the position mark,
// the name text, the age and the area; a tap opens the garden plant's page.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Item {
    id: row
    objectName: "plantSectionRow_" + sectionKey

    property string sectionKey
    property string emoji
    property string geo
    property string text
    property string ageText
    property string areaText
    property bool evergreen: false
    property bool hedge: false
    property bool extra: false
    property bool closesSection: false
    property int titleSize: 16
    property int spacingUnit: 24
    signal tapped()

    readonly property color nameColor: evergreen && !extra ? "#2E7D32" : Material.foreground

    implicitHeight: line.implicitHeight + spacingUnit / 4 + (closesSection ? 1 : 0)

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: row.spacingUnit / 2
        anchors.rightMargin: row.spacingUnit / 2
        radius: 8
        color: rowTap.pressed ? Qt.rgba(0, 0, 0, 0.08) : "transparent"
    }
    TapHandler {
        id: rowTap
        onTapped: row.tapped()
    }

    RowLayout {
        id: line
        y: row.spacingUnit / 8
        x: row.spacingUnit
        width: row.width - 2 * row.spacingUnit
        spacing: 4
        readonly property real unit: (width - spacing * (row.extra ? 4 : 3)) / (row.extra ? 11 : 10)
        Label {
            Layout.preferredWidth: line.unit
            horizontalAlignment: Text.AlignHCenter
            text: row.emoji
            font.pixelSize: row.titleSize
        }
        Label {
            visible: row.extra
            Layout.preferredWidth: line.unit
            horizontalAlignment: Text.AlignHCenter
            text: row.geo
            font.pixelSize: row.titleSize
        }
        Item {
            Layout.preferredWidth: line.unit * 5
            implicitHeight: nameLabel.implicitHeight + 2
            Label {
                id: nameLabel
                objectName: "plantRowText"
                width: parent.width
                text: row.text
                font.pixelSize: row.titleSize
                font.bold: true
                color: row.nameColor
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            // A hedge is underlined by a 2 px line, green for evergreens.
            Rectangle {
                objectName: "hedgeUnderline"
                visible: row.hedge && !row.extra
                anchors.top: nameLabel.bottom
                width: Math.min(nameLabel.contentWidth, nameLabel.width)
                height: 2
                color: row.evergreen ? "#2E7D32" : "black"
            }
        }
        Label {
            objectName: "plantRowAge"
            Layout.preferredWidth: line.unit * 2
            horizontalAlignment: Text.AlignHCenter
            text: row.ageText
            font.pixelSize: row.titleSize
            font.bold: true
            elide: Text.ElideRight
        }
        Label {
            objectName: "plantRowArea"
            Layout.preferredWidth: line.unit * 2
            horizontalAlignment: Text.AlignHCenter
            text: row.areaText
            font.pixelSize: row.titleSize
            font.bold: true
            elide: Text.ElideRight
        }
    }
    Rectangle {
        visible: row.closesSection
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: row.Material.dividerColor
    }
}
