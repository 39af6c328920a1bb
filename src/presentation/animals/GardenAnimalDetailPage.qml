// One group of animals kept in a garden: a photo header with its products, the description,
// food self-sufficiency and economics, products and custom-category cards, and the actions
// details, add note and edit. Above 700 pixels two columns (4 : 5) each scroll on their own,
// at 700 or less one column. Every way back (the arrow, Escape, Alt+Left) ends the page with
// whether an edit was saved; the opener reloads its list then.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Statistics
import Hortana.Animals

Page {
    id: page
    objectName: "gardenAnimalDetailPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath
    property QtObject routeEntry: null
    // The GardenAnimal value with its joined animal, and the opener's token.
    property var gardenAnimal
    property int token: 0
    readonly property alias model: detail
    readonly property bool wide: width > 700
    property bool finished: false

    // The page ended, with the changed flag (also without a router, in a scene).
    signal closedWith(bool changed)

    GardenAnimalDetailModel {
        id: detail
        gardenAnimal: page.gardenAnimal
    }

    Binding {
        target: page.routeEntry
        property: "leaveVetoed"
        value: true
        when: page.routeEntry !== null
    }
    Connections {
        target: page.routeEntry
        function onLeaveRequested() { page.close() }
    }

    function close() {
        if (finished)
            return
        finished = true
        const changed = detail.changed
        page.closedWith(changed)
        AnimalFlows.finish(page.token, changed)
        if (page.routeEntry && AppRoot.router)
            AppRoot.router.popEntry(page.routeEntry, changed)
    }
    function edit() {
        if (!detail.canEdit)
            return
        AnimalFlows.showAddGardenAnimalDialog(detail.animal, page, detail.gardenId, detail.gardenAnimal, record => {
            if (record)
                detail.saveEdit(record)
        })
    }

    header: ToolBar {
        Material.background: AppRoot.theme ? AppRoot.theme.strongAccent : page.Material.primary
        Material.foreground: "white"
        RowLayout {
            anchors.fill: parent
            spacing: 0
            ToolButton {
                objectName: "gardenAnimalBack"
                text: "arrow_back"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                onClicked: page.close()
            }
            Label {
                objectName: "gardenAnimalTitle"
                Layout.fillWidth: true
                text: detail.title
                font.pixelSize: 20
                elide: Text.ElideRight
            }
            ToolButton {
                objectName: "gardenAnimalDetails"
                visible: detail.hasAnimal
                text: "info_outline"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                ToolTip.visible: hovered
                ToolTip.text: qsTr("tDETAILS")
                onClicked: AnimalFlows.openAnimalDetail(page, detail.animal)
            }
            ToolButton {
                objectName: "gardenAnimalAddNote"
                enabled: detail.hasId
                text: "note_add"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                ToolTip.visible: hovered
                ToolTip.text: qsTr("tADD_NOTE")
                onClicked: detail.addNote()
            }
            ToolButton {
                objectName: "gardenAnimalEdit"
                text: "edit"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                ToolTip.visible: hovered
                ToolTip.text: qsTr("tEDIT")
                onClicked: page.edit()
            }
        }
    }

    Keys.onEscapePressed: page.close()

    // Wide: the header and the self-sufficiency card at the left, the rest at the right.
    RowLayout {
        objectName: "gardenAnimalTwoColumns"
        anchors.fill: parent
        visible: page.wide
        spacing: 0
        CardColumn {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 4
            cards: page.wide ? [headerCard, economyCard] : []
        }
        CardColumn {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 5
            cards: page.wide ? [descriptionCard, productsCard, customCard] : []
        }
    }
    CardColumn {
        objectName: "gardenAnimalOneColumn"
        anchors.fill: parent
        visible: !page.wide
        cards: page.wide ? [] : [headerCard, descriptionCard, economyCard, productsCard, customCard]
    }

    // A scrolling column of the given card components.
    component CardColumn: Flickable {
        id: scroller
        property var cards: []
        contentHeight: cardList.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: cardList
            x: 12
            y: 12
            width: scroller.width - 24
            spacing: 12
            Repeater {
                model: scroller.cards
                Loader {
                    required property var modelData
                    width: cardList.width
                    visible: !!item && item.shown
                    sourceComponent: modelData
                }
            }
        }
    }

    // A titled card with an optional faded note and label-value rows.
    component RowsCard: Pane {
        id: rowsCard
        property string titleKey
        property string noteKey
        property var rows: []
        property bool shown: true
        default property alias extra: extraContent.data
        width: parent ? parent.width : implicitWidth
        padding: 16
        Material.elevation: 1
        background: Rectangle { radius: 12; color: rowsCard.Material.dialogColor }
        Column {
            width: parent.width
            spacing: 6
            Label {
                text: qsTr(rowsCard.titleKey)
                font.bold: true
                font.pixelSize: 16
                width: parent.width
                wrapMode: Text.WordWrap
            }
            Label {
                visible: rowsCard.noteKey !== ""
                text: rowsCard.noteKey !== "" ? qsTr(rowsCard.noteKey) : ""
                font.pixelSize: 11
                font.italic: true
                opacity: 0.6
                width: parent.width
                wrapMode: Text.WordWrap
            }
            Repeater {
                model: rowsCard.rows
                RowLayout {
                    required property var modelData
                    objectName: "gardenAnimalRow_" + modelData.labelKey
                    width: parent.width
                    Label {
                        Layout.fillWidth: true
                        text: qsTr(modelData.labelKey)
                        wrapMode: Text.WordWrap
                    }
                    Label {
                        objectName: "gardenAnimalValue_" + modelData.labelKey
                        text: modelData.value
                        font.weight: modelData.bold ? Font.Bold : Font.DemiBold
                        color: modelData.color !== "" ? modelData.color : rowsCard.Material.foreground
                        horizontalAlignment: Text.AlignRight
                    }
                }
            }
            Column {
                id: extraContent
                width: parent.width
                spacing: 6
            }
        }
    }

    Component {
        id: headerCard
        Item {
            objectName: "gardenAnimalHeader"
            readonly property bool shown: detail.hasAnimal
            width: parent ? parent.width : 0
            height: detail.hasAnimal ? Math.min(width * 10 / 16, 0.4 * (Window.window ? Window.window.height : 800)) : 0
            NotePhotoImage {
                objectName: "gardenAnimalNotePhoto"
                anchors.fill: parent
                visible: detail.headerPhotoId !== ""
                photoId: detail.headerPhotoId
                topLeftRadius: 12
                topRightRadius: 12
                bottomLeftRadius: 12
                bottomRightRadius: 12
            }
            AnimalImage {
                objectName: "gardenAnimalCardPhoto"
                anchors.fill: parent
                visible: detail.headerPhotoId === ""
                imageUrl: detail.imageCard
                cacheKey: "animal_card_" + detail.imageCard
                radius: 12
                iconSize: 64
                placeholderColor: "#EEEEEE"
            }
            Flow {
                objectName: "gardenAnimalProductBadges"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 8
                spacing: 6
                Repeater {
                    model: detail.productBadges
                    AnimalProductBadge {
                        required property var modelData
                        productType: modelData.type
                        text: modelData.text
                    }
                }
            }
        }
    }
    Component {
        id: descriptionCard
        RowsCard {
            objectName: "gardenAnimalDescriptionCard"
            titleKey: "tDESCRIPTION"
            rows: detail.descriptionRows
        }
    }
    Component {
        id: economyCard
        RowsCard {
            objectName: "gardenAnimalEconomyCard"
            titleKey: "tFOOD_SELF_SUFFICIENCY"
            noteKey: "tVALUES_PER_YEAR_NOTE"
            rows: detail.economyRows
            NutrientBars {
                objectName: "gardenAnimalNutrientBars"
                width: parent.width
                calories: detail.kcalPerYear
                carbohydrates: detail.carbsPerYear
                fat: detail.fatPerYear
                protein: detail.proteinPerYear
            }
        }
    }
    Component {
        id: productsCard
        RowsCard {
            id: products
            objectName: "gardenAnimalProductsCard"
            shown: detail.productRows.length > 0
            titleKey: "tPRODUCTS"
            noteKey: "tAMOUNTS_REVENUE_PER_YEAR"
            Repeater {
                model: detail.productRows
                RowLayout {
                    required property var modelData
                    objectName: "gardenAnimalProductRow"
                    width: parent.width
                    Label {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 4
                        text: modelData.label
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "gardenAnimalProductAmount"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 3
                        text: modelData.amount
                        horizontalAlignment: Text.AlignRight
                    }
                    Label {
                        objectName: "gardenAnimalProductMoney"
                        visible: modelData.money !== ""
                        text: modelData.money
                        font.bold: true
                        color: "#388E3C"
                    }
                }
            }
        }
    }
    Component {
        id: customCard
        RowsCard {
            objectName: "gardenAnimalCustomCard"
            shown: detail.customRows.length > 0
            titleKey: "tCUSTOM_CATEGORIES"
            Repeater {
                model: detail.customRows
                RowLayout {
                    required property var modelData
                    objectName: "gardenAnimalCustomRow"
                    width: parent.width
                    Label {
                        Layout.fillWidth: true
                        text: modelData.name
                        wrapMode: Text.WordWrap
                    }
                    Label {
                        text: modelData.value
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }
}
