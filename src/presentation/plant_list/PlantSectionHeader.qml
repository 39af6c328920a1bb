// The header of a collapsible plant section: its title, its figures and the arrow; a
// divider closes a collapsed section.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Item {
    id: header
    objectName: "plantSectionHeader_" + sectionKey

    property string sectionKey
    property string title
    property string figures
    property bool expanded: false
    property bool closesSection: false
    // The extra sections put a smaller gap before the arrow and size it by the title.
    property bool extra: false
    property int titleSize: 16
    property int spacingUnit: 24
    signal toggled()

    implicitHeight: headerRow.implicitHeight + spacingUnit / 2 + (closesSection ? 1 : 0)

    TapHandler { onTapped: header.toggled() }

    RowLayout {
        id: headerRow
        y: header.spacingUnit / 4
        x: header.spacingUnit / 2
        width: header.width - header.spacingUnit
        spacing: 0
        Label {
            objectName: "sectionTitle"
            Layout.fillWidth: true
            text: header.title
            font.pixelSize: header.titleSize
            font.bold: true
            elide: Text.ElideRight
        }
        Label {
            objectName: "sectionFigures"
            text: header.figures
            font.pixelSize: header.titleSize
            font.bold: true
        }
        Item { implicitWidth: header.extra ? 6 : 8 }
        Label {
            objectName: "sectionArrow"
            text: header.expanded ? "expand_less" : "expand_more"
            font.family: "Material Icons"
            font.pixelSize: header.extra ? header.titleSize + 4 : 20
        }
    }
    Rectangle {
        visible: header.closesSection
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: header.Material.dividerColor
    }
}
