// The plant's action sheet: the card design, share, buy online, the encyclopedia, the photo
// gallery, add to a garden and the favourite; Escape or "cancel" closes it.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Shapes
import Hortana.Core
import Hortana.PlantCards
import Hortana.PlantDetails

Drawer {
    id: sheet
    objectName: "detailsPageBottomSheet"
    edge: Qt.BottomEdge
    width: parent ? parent.width : 400
    height: Math.min(content.implicitHeight + 40, parent ? parent.height : 800)

    property var plant: ({})
    // Read once when the sheet is made.
    readonly property bool isAdmin: PlantDetailsActions.isAdmin()
    // Set by a page that can upload the plant's photos (for administrators).
    property bool photoUpload: false
    signal shareRequested()
    signal addToGardenRequested()
    signal adminUploadChosen()

    PlantView { id: view; plant: sheet.plant }
    readonly property bool favorite: { PlantFavorites.revision; return PlantFavorites.isFavorite(view.values.plantId || 0) }

    // Top corners as ellipses 50 wide and 30 high.
    background: Shape {
        id: shape
        ShapePath {
            fillColor: sheet.Material.dialogColor
            strokeColor: "transparent"
            startX: 0; startY: 30
            PathArc { x: 50; y: 0; radiusX: 50; radiusY: 30 }
            PathLine { x: shape.width - 50; y: 0 }
            PathArc { x: shape.width; y: 30; radiusX: 50; radiusY: 30 }
            PathLine { x: shape.width; y: shape.height }
            PathLine { x: 0; y: shape.height }
            PathLine { x: 0; y: 30 }
        }
    }

    Shortcut { sequence: "Escape"; onActivated: sheet.close() }

    component Entry: ItemDelegate {
        property string glyph
        Layout.fillWidth: true
        font.capitalization: Font.MixedCase
        contentItem: RowLayout {
            spacing: 16
            Label { font.family: "Material Icons"; font.pixelSize: 22; text: parent.parent.glyph }
            Label { Layout.fillWidth: true; text: parent.parent.text; elide: Text.ElideRight }
        }
    }

    Flickable {
        anchors.fill: parent
        anchors.topMargin: 24
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ColumnLayout {
            id: content
            width: parent.width
            spacing: 0
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 8
                Label { text: qsTr("tDESIGN"); font.pixelSize: 18; font.bold: true }
                ComboBox {
                    id: designs
                    objectName: "sheetDesignChoice"
                    model: CardDesigns.designs
                    textRole: "name"
                    valueRole: "value"
                    implicitContentWidthPolicy: ComboBox.WidestText
                    currentIndex: CardDesigns.activeDesign
                    // The sheet stays open; the card behind it changes at once.
                    onActivated: index => CardDesigns.changeActiveDesign(index)
                }
            }
            Entry {
                objectName: "sheetShare"
                glyph: "qr_code"
                text: qsTr("tSHARE_PLANT")
                onClicked: { sheet.close(); sheet.shareRequested() }
            }
            Entry {
                objectName: "sheetBuyOnline"
                glyph: "shopping_cart"
                text: qsTr("tBUY_ONLINE")
                onClicked: SafeLinks.open(PlantLinks.shopSearch(view.values.nameLatin || ""))
            }
            Entry {
                objectName: "sheetWiki"
                glyph: "shopping_cart"
                text: qsTr("tMORE_WIKI")
                onClicked: SafeLinks.open(PlantLinks.encyclopediaArticle(view.values.nameLatin || ""))
            }
            Entry {
                objectName: "sheetGallery"
                glyph: "photo_library"
                text: qsTr("tSHOW_PLANT_PHOTOGALLERY")
                onClicked: {
                    CardDesigns.changeActiveDesign(CardDesigns.PhotoBlossomF)
                    Log.debug("ui", "[DEBUG] Changed to photo design for " + (view.values.nameLatin || ""))
                    sheet.close()
                }
            }
            Entry {
                objectName: "sheetAddToGarden"
                glyph: "nature"
                text: qsTr("tADDTOGARDEN")
                onClicked: {
                    Log.debug("ui", "[DEBUG] Opening AddGardenBottomSheet for " + (view.values.nameLatin || ""))
                    sheet.close()
                    sheet.addToGardenRequested()
                }
            }
            // The administrators' entries, once their feature is in the app.
            ComponentSlot {
                objectName: "sheetAdminEntries"
                Layout.fillWidth: true
                active: sheet.isAdmin
                typeName: "PlantAdminSheetEntries"
                modules: ["PlantEditors"]
                properties: ({ plant: sheet.plant })
            }
            Entry {
                objectName: "adminUploadEntry"
                visible: sheet.photoUpload
                glyph: "add_photo_alternate"
                text: qsTr("tADMIN_UPLOAD_PLANT_IMAGES")
                onClicked: { sheet.close(); sheet.adminUploadChosen() }
            }
            Entry {
                objectName: "sheetFavorite"
                glyph: sheet.favorite ? "favorite" : "favorite_border"
                text: qsTr(sheet.favorite ? "tREMOVEFAVORITE" : "tADDFAVORITE")
                font.pixelSize: 18
                font.bold: true
                onClicked: { PlantFavorites.toggle(sheet.plant); sheet.close() }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 2; color: Qt.rgba(0, 0, 0, 0.12) }
            Button {
                objectName: "sheetCancel"
                Layout.fillWidth: true
                Layout.margins: 8
                flat: true
                text: qsTr("tCANCEL")
                onClicked: sheet.close()
            }
        }
    }
}
