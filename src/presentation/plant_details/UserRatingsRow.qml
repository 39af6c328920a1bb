// A plant's user ratings as three rating icons in one evenly spaced row, read-only.
import QtQuick
import QtQuick.Layouts
import Hortana.PlantDetails

RowLayout {
    id: root
    objectName: "userRatingsRow"

    // The catalogue plant's map form; its three user-rating fields are shown.
    property var plant: ({})

    spacing: 0
    Item { Layout.fillWidth: true }
    RatingIcon { category: "edibility"; value: root.plant ? root.plant.edibility_rating_user : undefined }
    Item { Layout.fillWidth: true }
    RatingIcon { category: "medicinal"; value: root.plant ? root.plant.medicine_rating_user : undefined }
    Item { Layout.fillWidth: true }
    RatingIcon { category: "other_use"; value: root.plant ? root.plant.otheruse_rating_user : undefined }
    Item { Layout.fillWidth: true }
}
