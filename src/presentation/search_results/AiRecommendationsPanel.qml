// The place after the catalogue results where the AI search's recommendations go; it
// takes no room until that search is part of the app.
import QtQuick

Item {
    objectName: "aiRecommendationsPanel"
    width: ListView.view ? ListView.view.width : (GridView.view ? GridView.view.width : 0)
    implicitHeight: 0
}
