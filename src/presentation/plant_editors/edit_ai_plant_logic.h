// The state of the editor of a catalogue plant added with AI help: the plant's stored
// values as editable texts, numbers, flags, code sets and phase lists, read from one plant
// by init and written back, from that same plant, by save through the plant catalogue.
// The editor's screen and dialogs read and write these properties; the state never
// rebuilds a screen itself.
#pragma once

#include "domain/plant/plant.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace hortana::presentation {

class EditAIPlantLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Set once init has read a plant.
    Q_PROPERTY(bool initialised READ initialised NOTIFY changed)
    // The signed-in user's role is exactly "admin" (read at init).
    Q_PROPERTY(bool isAdmin MEMBER m_isAdmin NOTIFY changed)
    // "unknown" without a signed-in user or nickname.
    Q_PROPERTY(QString currentUserName MEMBER m_currentUserName NOTIFY changed)
    // The texts of the editor's fields.
    Q_PROPERTY(QString common MEMBER m_common NOTIFY changed)
    Q_PROPERTY(QString family MEMBER m_family NOTIFY changed)
    Q_PROPERTY(QString category MEMBER m_category NOTIFY changed)
    Q_PROPERTY(QString growtype MEMBER m_growtype NOTIFY changed)
    Q_PROPERTY(QString region MEMBER m_region NOTIFY changed)
    Q_PROPERTY(QString roottype MEMBER m_roottype NOTIFY changed)
    Q_PROPERTY(QString nitrogenbinder MEMBER m_nitrogenbinder NOTIFY changed)
    Q_PROPERTY(QString selffertilization MEMBER m_selffertilization NOTIFY changed)
    Q_PROPERTY(QString pollination MEMBER m_pollination NOTIFY changed)
    Q_PROPERTY(QString blossomColor MEMBER m_blossomColor NOTIFY changed)
    Q_PROPERTY(QString height MEMBER m_height NOTIFY changed)
    Q_PROPERTY(QString width MEMBER m_width NOTIFY changed)
    Q_PROPERTY(QString latin MEMBER m_latin NOTIFY changed)
    Q_PROPERTY(QString soiltype MEMBER m_soiltype NOTIFY changed)
    Q_PROPERTY(QString limeStoneTolerant MEMBER m_limeStoneTolerant NOTIFY changed)
    Q_PROPERTY(QString nutFruit MEMBER m_nutFruit NOTIFY changed)
    Q_PROPERTY(int sunlover MEMBER m_sunlover NOTIFY changed)
    Q_PROPERTY(int shadowtolerance MEMBER m_shadowtolerance NOTIFY changed)
    Q_PROPERTY(int soilfertility MEMBER m_soilfertility NOTIFY changed)
    Q_PROPERTY(int growrate MEMBER m_growrate NOTIFY changed)
    Q_PROPERTY(int ageMax MEMBER m_ageMax NOTIFY changed)
    Q_PROPERTY(int fruitsAfterYears MEMBER m_fruitsAfterYears NOTIFY changed)
    Q_PROPERTY(int moisttoleranceMin MEMBER m_moisttoleranceMin NOTIFY changed)
    Q_PROPERTY(int moisttoleranceMax MEMBER m_moisttoleranceMax NOTIFY changed)
    Q_PROPERTY(int frostresistanceMin MEMBER m_frostresistanceMin NOTIFY changed)
    Q_PROPERTY(int frostresistanceMax MEMBER m_frostresistanceMax NOTIFY changed)
    Q_PROPERTY(double phvalueMin MEMBER m_phvalueMin NOTIFY changed)
    Q_PROPERTY(double phvalueMax MEMBER m_phvalueMax NOTIFY changed)
    Q_PROPERTY(int nectar MEMBER m_nectar NOTIFY changed)
    Q_PROPERTY(int pollen MEMBER m_pollen NOTIFY changed)
    Q_PROPERTY(bool edibleRaw MEMBER m_edibleRaw NOTIFY changed)
    Q_PROPERTY(int poisonParts MEMBER m_poisonParts NOTIFY changed)
    Q_PROPERTY(int edibilityRating MEMBER m_edibilityRating NOTIFY changed)
    Q_PROPERTY(int medicineRating MEMBER m_medicineRating NOTIFY changed)
    Q_PROPERTY(int otheruseRating MEMBER m_otheruseRating NOTIFY changed)
    Q_PROPERTY(int overallRating MEMBER m_overallRating NOTIFY changed)
    Q_PROPERTY(bool lopping MEMBER m_lopping NOTIFY changed)
    // "S" (public) or "USER+AI"; `readPermissionChanged` is set once the box was used.
    Q_PROPERTY(QString readPermission READ readPermission WRITE setReadPermission NOTIFY changed)
    // Season phases 0..9.
    Q_PROPERTY(QList<int> blossomMonths MEMBER m_blossomMonths NOTIFY changed)
    Q_PROPERTY(QList<int> harvestMonths MEMBER m_harvestMonths NOTIFY changed)
    // Code sets: edible parts and uses, medicinal and other uses.
    Q_PROPERTY(QStringList edibleParts MEMBER m_edibleParts NOTIFY changed)
    Q_PROPERTY(QStringList edibleUse MEMBER m_edibleUse NOTIFY changed)
    Q_PROPERTY(QStringList medicineUse MEMBER m_medicineUse NOTIFY changed)
    Q_PROPERTY(QStringList otherUses MEMBER m_otherUses NOTIFY changed)
    // The 26 free texts by record key.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY changed)
    // Trait keys (evergreen, hedge, nitrogenbinding, ...).
    Q_PROPERTY(QStringList traits MEMBER m_traits NOTIFY changed)
    // The habitat flags {forest, steppe, montan, openland, wetland, edge, urban, culture, coast}.
    Q_PROPERTY(QVariantMap biomes READ biomes WRITE setBiomes NOTIFY changed)
    Q_PROPERTY(double climateMin MEMBER m_climateMin NOTIFY changed)
    Q_PROPERTY(double climateMax MEMBER m_climateMax NOTIFY changed)
    // The edible set the usage icons show: "Raw" by the flag, the uses and the parts.
    Q_PROPERTY(QStringList edibleSelection READ edibleSelection NOTIFY changed)
    // Why the last save failed: "tPLANT_ALREADY_EXISTS_TITLE" for a new plant whose name
    // the catalogue holds, "tNO_INTERNET" offline, else "tERROR_OCCURRED"; "" after a success.
    Q_PROPERTY(QString saveError MEMBER m_saveError NOTIFY changed)
    // A save started from QML runs.
    Q_PROPERTY(bool saving READ saving NOTIFY changed)

public:
    explicit EditAIPlantLogic(QObject *parent = nullptr);

    void init(const domain::Plant &plant);
    // The plant as its map form (as routes and QML carry it); false for no plant.
    Q_INVOKABLE bool init(const QVariantMap &plantMap);
    [[nodiscard]] const std::optional<domain::Plant> &plant() const { return m_plant; }
    [[nodiscard]] bool initialised() const { return m_plant.has_value(); }

    // Flips `code` in the set named `set` ("medicineUse" or "otherUses").
    Q_INVOKABLE void toggleCode(const QString &set, const QString &code);
    // "Raw" flips the raw flag; a use code flips in the uses, any other in the parts.
    Q_INVOKABLE void toggleEdible(const QString &code);
    Q_INVOKABLE void setText(const QString &key, const QString &text);
    Q_INVOKABLE QString text(const QString &key) const;
    // Releases the free texts; the page calls it when it closes.
    Q_INVOKABLE void disposeAll();

    // The plant the state stands for now, built on the plant given to init.
    [[nodiscard]] domain::Plant updatedPlant() const;
    // Writes the plant; the stored plant, or none after a failure (logged).
    QCoro::Task<std::optional<domain::Plant>> save();
    // Starts a save unless one runs (then false: the press is ignored); saveFinished tells
    // the stored plant's map, or an empty map after a failure.
    Q_INVOKABLE bool startSave();
    [[nodiscard]] bool saving() const { return m_saving; }
    // The end of a save started by startSave.
    void finishSave(const QVariantMap &plant);

    [[nodiscard]] QString readPermission() const { return m_readPermission; }
    void setReadPermission(const QString &value);
    [[nodiscard]] QVariantMap texts() const { return m_texts; }
    [[nodiscard]] QVariantMap biomes() const;
    void setBiomes(const QVariantMap &flags);
    [[nodiscard]] QStringList edibleSelection() const;

    // The edible codes that are uses; "Raw" is the flag, the rest are parts.
    [[nodiscard]] static const QStringList &edibleUseCodes();

signals:
    void changed();
    void saveFinished(const QVariantMap &plant);

private:
    std::optional<domain::Plant> m_plant;
    QString m_storedPermission;
    bool m_permissionBoxUsed = false;
    QString m_saveError;
    bool m_saving = false;

    QString m_currentUserName;
    bool m_isAdmin = false;
    QString m_common, m_family, m_category, m_growtype, m_region, m_roottype, m_nitrogenbinder;
    QString m_selffertilization, m_pollination, m_blossomColor, m_height, m_width;
    QString m_latin;
    QString m_soiltype = u"LMST"_qs;
    QString m_limeStoneTolerant;
    QString m_nutFruit = u"/"_qs;
    int m_sunlover = 1;
    int m_shadowtolerance = 1;
    int m_soilfertility = 3;
    int m_growrate = 1;
    int m_ageMax = 111;
    int m_fruitsAfterYears = 11;
    int m_moisttoleranceMin = 2;
    int m_moisttoleranceMax = 9;
    int m_frostresistanceMin = 1;
    int m_frostresistanceMax = 13;
    double m_phvalueMin = 6;
    double m_phvalueMax = 7;
    int m_nectar = 0;
    int m_pollen = 0;
    bool m_edibleRaw = false;
    int m_poisonParts = 0;
    int m_edibilityRating = 0;
    int m_medicineRating = 0;
    int m_otheruseRating = 0;
    int m_overallRating = 0;
    bool m_lopping = false;
    QString m_readPermission = u"USER+AI"_qs;
    QList<int> m_blossomMonths, m_harvestMonths;
    QStringList m_edibleParts, m_edibleUse, m_medicineUse, m_otherUses;
    QVariantMap m_texts;
    QStringList m_traits;
    bool m_forest = false, m_steppe = false, m_montan = false, m_openland = false, m_wetland = false;
    bool m_edge = false, m_urban = false, m_culture = false, m_coast = false;
    double m_climateMin = 1;
    double m_climateMax = 5;
};

} // namespace hortana::presentation
