// The symbol of a palette entry, a drag feedback or a placed element: the image, over its
// lower edge the category box (while the categories switch is on), and the label.
// `element` is a description as the canvas gives it: hasPlant, iconPath, label, category,
// diameter (metres, or undefined) and speciesWidth.
import QtQuick
import QtQuick.Controls

Item {
    id: root
    objectName: "elementIcon"

    property var element: null
    property bool isFeedback: false
    // Edge of the image in pixels; 0 means 40.
    property real size: 0
    property bool showEditBadge: false
    // The page's categories switch; the palettes leave it off.
    property bool showCategories: false
    property bool hideLabel: false

    signal infoTapped()

    readonly property bool valid: !!element && !!element.iconPath
    // A garden plant with a diameter is drawn at 50 px a metre whatever the canvas's scale.
    readonly property real edge: !valid ? 0
        : element.hasPlant && element.diameter !== undefined && element.diameter !== null ? element.diameter * 50
        : size > 0 ? size : 40
    readonly property bool categoryShown: valid && showCategories && !!element.category

    implicitWidth: valid ? Math.max(edge, hideLabel ? 0 : 60) : 0
    implicitHeight: valid ? column.height : 0
    width: implicitWidth
    height: implicitHeight

    Column {
        id: column
        visible: root.valid
        anchors.horizontalCenter: parent.horizontalCenter
        opacity: root.isFeedback ? 0.5 : 1
        spacing: 4
        Image {
            objectName: "elementImage"
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.edge
            height: root.edge
            source: root.valid ? "qrc:/" + root.element.iconPath : ""
            sourceSize.width: Math.min(256, Math.max(1, root.edge))
            fillMode: Image.PreserveAspectFit
            smooth: true
            Rectangle {
                objectName: "categoryBox"
                visible: root.categoryShown
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.bottom
                width: categoryRow.width + 8
                height: categoryRow.height + 4
                color: "white"
                Row {
                    id: categoryRow
                    anchors.centerIn: parent
                    spacing: 4
                    Label {
                        text: root.valid ? root.element.category : ""
                        font.pointSize: 10
                        font.weight: Font.DemiBold
                        color: "black"
                    }
                    Label {
                        objectName: "categoryInfo"
                        text: "info"
                        font.family: "Material Icons"
                        font.pixelSize: 12
                        color: "black"
                        anchors.verticalCenter: parent.verticalCenter
                        TapHandler { onTapped: root.infoTapped() }
                    }
                }
            }
        }
        Label {
            objectName: "elementLabel"
            visible: !root.hideLabel
            anchors.horizontalCenter: parent.horizontalCenter
            width: 60
            text: root.valid ? root.element.label : ""
            font.pointSize: 10
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
    Label {
        objectName: "editBadge"
        visible: root.showEditBadge && root.valid
        anchors.right: parent.right
        anchors.top: parent.top
        text: "edit"
        font.family: "Material Icons"
        font.pixelSize: 16
        color: "#616161"
    }
}
