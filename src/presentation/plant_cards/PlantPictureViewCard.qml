// The card area of the photo designs: the plant's gallery in the space it is given.
import QtQuick
import Hortana.PlantCards

PlantImages {
    objectName: "plantPictureViewCard"
}
