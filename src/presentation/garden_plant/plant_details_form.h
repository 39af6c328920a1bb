// The add-plant modal's form for one opening: the texts of its fields, its choices and
// flags, the automatic age and crown width, the presets, the input filters, the
// validation errors and the save that sends one garden plant per duplicate.
#pragma once

#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"
#include "domain/plant/unknown_plant.h"
#include "presentation/garden_plant/garden_plant_assembly.h"
#include "presentation/garden_plant/garden_plant_backend.h"
#include "presentation/garden_plant/garden_plant_handle.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

// What an opening of the modal is given.
struct PlantDetailsOpening
{
    // Chooses the branch of open(): true loads existingPlant with its stored values and ignores
    // all presets, false sets up a new plant.
    bool alterExistingPlant = false;
    // open() takes the garden as it is; the check for an id is made in openWith().
    domain::Garden garden{domain::Garden::Fields{}};
    // The placeholder gives the form a plant to read, for instance for plantName(), before the
    // first opening.
    domain::Plant plant = domain::unknownPlant();
    // Used only without an existingPlant, whose own count goes first.
    qint64 copies = 1;
    // Required in edit mode. For a new plant it is an optional model that supplies age, width,
    // hedge length, copies and the planted state, but not layer, status or variety.
    std::optional<domain::GardenPlant> existingPlant;
    // 0 means not given: the age then comes from existingPlant or from half the species' maximum
    // age.
    qint64 presetGpAge = 0;
    // 0 means not given; any other value sets the hedge length and marks the new plant as a hedge.
    double presetHedge = 0.0;
    // Used only for a new plant without an existingPlant. The form keeps the opposite, as
    // plantationOptional.
    bool presetIsPlanted = true;
    domain::PlantStatus presetStatus = domain::PlantStatus::planted;
    QString presetVariety;
    // 0 means not given: the width is then the existing plant's diameter or the growth model's
    // estimate for the age.
    double presetWidth = 0.0;
    bool showQuestionText = true;
    bool futureModeActive = false;
};

// One object serves many openings: open() or openWith() resets the state, the *Edited() methods
// take typed input, and save() validates and sends. Age and crown width are coupled by two flags
// of which at most one is on, and m_suppressAutoUpdate keeps the form's own writes from being
// taken for typing. Results leave by the signals built() and closeWith(), not by return value.
class PlantDetailsForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString variantText READ variantText WRITE set_variantText NOTIFY changed)
    Q_PROPERTY(QString ageText READ ageText WRITE set_ageText NOTIFY changed)
    Q_PROPERTY(QString widthText READ widthText WRITE set_widthText NOTIFY changed)
    Q_PROPERTY(QString hedgeLengthText READ hedgeLengthText WRITE set_hedgeLengthText NOTIFY changed)
    Q_PROPERTY(QString futureEventText READ futureEventText WRITE set_futureEventText NOTIFY changed)
    Q_PROPERTY(QString heightText READ heightText WRITE set_heightText NOTIFY changed)
    Q_PROPERTY(QString maxHeightText READ maxHeightText WRITE set_maxHeightText NOTIFY changed)
    Q_PROPERTY(QString maxWidthText READ maxWidthText WRITE set_maxWidthText NOTIFY changed)
    Q_PROPERTY(QString trunkDiameterText READ trunkDiameterText WRITE set_trunkDiameterText NOTIFY changed)
    Q_PROPERTY(QString realYieldText READ realYieldText WRITE set_realYieldText NOTIFY changed)
    Q_PROPERTY(QString harvestPriceText READ harvestPriceText WRITE set_harvestPriceText NOTIFY changed)
    Q_PROPERTY(QString bhdText READ bhdText WRITE set_bhdText NOTIFY changed)
    Q_PROPERTY(QString copiesText READ copiesText WRITE set_copiesText NOTIFY changed)
    Q_PROPERTY(QString duplicatesText READ duplicatesText WRITE set_duplicatesText NOTIFY changed)
    Q_PROPERTY(bool opened READ opened NOTIFY changed)
    Q_PROPERTY(bool editMode READ editMode NOTIFY changed)
    Q_PROPERTY(bool showQuestionText READ showQuestionText NOTIFY changed)
    Q_PROPERTY(bool futureModeActive READ futureModeActive NOTIFY changed)
    Q_PROPERTY(QString plantName READ plantName NOTIFY changed)
    // Layer letter and status name.
    Q_PROPERTY(QString selectedLayer READ selectedLayer WRITE setSelectedLayer NOTIFY changed)
    Q_PROPERTY(QString selectedStatus READ selectedStatus WRITE setSelectedStatus NOTIFY changed)
    Q_PROPERTY(bool isHedgeState READ isHedgeState WRITE setIsHedgeState NOTIFY changed)
    Q_PROPERTY(bool plantationOptional READ plantationOptional WRITE setPlantationOptional NOTIFY changed)
    Q_PROPERTY(bool sublayerPossible READ sublayerPossible WRITE setSublayerPossible NOTIFY changed)
    Q_PROPERTY(bool presetFromBhd READ presetFromBhd WRITE setPresetFromBhd NOTIFY changed)
    Q_PROPERTY(bool presetExistingStock READ presetExistingStock NOTIFY changed)
    Q_PROPERTY(bool presetPurchased READ presetPurchased WRITE setPresetPurchased NOTIFY changed)
    Q_PROPERTY(bool autoWidthEnabled READ autoWidthEnabled NOTIFY changed)
    Q_PROPERTY(bool autoAgeEnabled READ autoAgeEnabled WRITE setAutoAgeEnabled NOTIFY changed)
    Q_PROPERTY(bool suppressAutoUpdate READ suppressAutoUpdate NOTIFY changed)
    // Error keys; empty when clear.
    Q_PROPERTY(QString ageError READ ageError NOTIFY changed)
    Q_PROPERTY(QString widthError READ widthError NOTIFY changed)
    Q_PROPERTY(QString copiesError READ copiesError NOTIFY changed)
    Q_PROPERTY(QString quantityError READ quantityError NOTIFY changed)
    Q_PROPERTY(QString nicknameError READ nicknameError NOTIFY changed)
    Q_PROPERTY(QString bhdError READ bhdError NOTIFY changed)
    // {key, value} per custom category.
    Q_PROPERTY(QVariantList moreInfoEntries READ moreInfoEntryList NOTIFY entriesChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    // Takes the current backend, so this must be installed before the form is created. The form is
    // usable only after open() or openWith().
    explicit PlantDetailsForm(QObject *parent = nullptr);

    // The six statuses and ten layers in the order the choice lists show them.
    Q_INVOKABLE static QStringList statusNames();
    // The strings are the ones setSelectedLayer() accepts.
    Q_INVOKABLE static QStringList layerLetters();

    // Sets the form up for one opening; throws std::invalid_argument in edit mode without a plant.
    void open(PlantDetailsOpening opening);
    // The same from QML options (see PlantDetailsModal); false with a message when it cannot open.
    Q_INVOKABLE bool openWith(const QVariantMap &options);
    // A text key, meaningful right after openWith() has returned false. It has no change signal,
    // so it must be called, not bound.
    [[nodiscard]] Q_INVOKABLE QString openFailure() const { return m_openFailure; }

    // Changes typed by the user; each field's filter first.
    Q_INVOKABLE void ageEdited(const QString &text);
    // May rewrite the age, or end the automatic width, depending on which direction is on.
    Q_INVOKABLE void widthEdited(const QString &text);
    // A positive number rewrites both age and width; zero or less sets bhdError.
    Q_INVOKABLE void bhdEdited(const QString &text);
    // Sets nicknameError from 30 characters on, but does not shorten the text.
    Q_INVOKABLE void variantEdited(const QString &text);
    // Keeps up to four digits (anything else empties it) and clamps to 1..1000.
    Q_INVOKABLE void hedgeLengthEdited(const QString &text);
    // Digits only.
    Q_INVOKABLE void copiesEdited(const QString &text);
    // Takes any number of digits; the limit of 1 to 4 is enforced by validate().
    Q_INVOKABLE void duplicatesEdited(const QString &text);

    // Adds an empty row at the end, to be filled through setMoreInfoKey() and setMoreInfoValue().
    Q_INVOKABLE void addMoreInfoEntry();
    Q_INVOKABLE void removeMoreInfoEntry(int index);
    // These two change a row without entriesChanged(), so a bound moreInfoEntries keeps its old
    // list until a row is added or removed or the form is opened again.
    Q_INVOKABLE void setMoreInfoKey(int index, const QString &key);
    Q_INVOKABLE void setMoreInfoValue(int index, const QString &value);

    // Sets the six errors from the texts; true when the form may be saved.
    Q_INVOKABLE bool validate();
    // Saves: `closeWith` follows with the last plant built, or nothing stays open.
    Q_INVOKABLE void save();

    // A copy of the state to build a plant from, with at least one copy. It does not validate;
    // save() calls validate() first.
    [[nodiscard]] plantform::FormSnapshot snapshot() const;
    [[nodiscard]] const QList<plantform::MoreInfoEntry> &entries() const { return m_entries; }
    // Empty from each opening until a save has finished with at least one plant.
    [[nodiscard]] const std::optional<domain::GardenPlant> &lastBuilt() const { return m_lastBuilt; }
    // Whether the caller takes every saved plant itself (no snack bar after an edit).
    void setHasOnSave(bool value) { m_hasOnSave = value; }

    // The field texts.
    [[nodiscard]] QString variantText() const { return m_variantText; }
    // This and the other text setters only store and notify. They apply no filter and start no
    // automatic update; typed input goes through the *Edited() methods instead.
    void set_variantText(const QString &value) { setText(m_variantText, value); }
    [[nodiscard]] QString ageText() const { return m_ageText; }
    void set_ageText(const QString &value) { setText(m_ageText, value); }
    [[nodiscard]] QString widthText() const { return m_widthText; }
    void set_widthText(const QString &value) { setText(m_widthText, value); }
    [[nodiscard]] QString hedgeLengthText() const { return m_hedgeLengthText; }
    void set_hedgeLengthText(const QString &value) { setText(m_hedgeLengthText, value); }
    [[nodiscard]] QString futureEventText() const { return m_futureEventText; }
    void set_futureEventText(const QString &value) { setText(m_futureEventText, value); }
    [[nodiscard]] QString heightText() const { return m_heightText; }
    void set_heightText(const QString &value) { setText(m_heightText, value); }
    [[nodiscard]] QString maxHeightText() const { return m_maxHeightText; }
    void set_maxHeightText(const QString &value) { setText(m_maxHeightText, value); }
    [[nodiscard]] QString maxWidthText() const { return m_maxWidthText; }
    void set_maxWidthText(const QString &value) { setText(m_maxWidthText, value); }
    [[nodiscard]] QString trunkDiameterText() const { return m_trunkDiameterText; }
    void set_trunkDiameterText(const QString &value) { setText(m_trunkDiameterText, value); }
    [[nodiscard]] QString realYieldText() const { return m_realYieldText; }
    void set_realYieldText(const QString &value) { setText(m_realYieldText, value); }
    [[nodiscard]] QString harvestPriceText() const { return m_harvestPriceText; }
    void set_harvestPriceText(const QString &value) { setText(m_harvestPriceText, value); }
    [[nodiscard]] QString bhdText() const { return m_bhdText; }
    void set_bhdText(const QString &value) { setText(m_bhdText, value); }
    [[nodiscard]] QString copiesText() const { return m_copiesText; }
    void set_copiesText(const QString &value) { setText(m_copiesText, value); }
    [[nodiscard]] QString duplicatesText() const { return m_duplicatesText; }
    void set_duplicatesText(const QString &value) { setText(m_duplicatesText, value); }

    [[nodiscard]] bool opened() const { return m_opened; }
    [[nodiscard]] bool editMode() const { return m_opening.alterExistingPlant; }
    // The question belongs to editing: for a new plant this is false whatever the opening says.
    [[nodiscard]] bool showQuestionText() const { return editMode() && m_opening.showQuestionText; }
    [[nodiscard]] bool futureModeActive() const { return m_opening.futureModeActive; }
    [[nodiscard]] QString plantName() const { return m_opening.plant.name_common(); }
    [[nodiscard]] QString selectedLayer() const;
    void setSelectedLayer(const QString &letter);
    [[nodiscard]] QString selectedStatus() const;
    void setSelectedStatus(const QString &name);
    [[nodiscard]] bool isHedgeState() const { return m_isHedgeState; }
    void setIsHedgeState(bool value);
    [[nodiscard]] bool plantationOptional() const { return m_plantationOptional; }
    void setPlantationOptional(bool value);
    [[nodiscard]] bool sublayerPossible() const { return m_sublayerPossible; }
    void setSublayerPossible(bool value);
    [[nodiscard]] bool presetFromBhd() const { return m_presetFromBhd; }
    void setPresetFromBhd(bool value);
    // The opposite of presetPurchased, so exactly one of the two choices is on; it has no setter
    // of its own.
    [[nodiscard]] bool presetExistingStock() const { return !m_presetPurchased; }
    [[nodiscard]] bool presetPurchased() const { return m_presetPurchased; }
    // Overwrites the age and the status, and the width too while the automatic width is on.
    void setPresetPurchased(bool value);
    [[nodiscard]] bool autoWidthEnabled() const { return m_autoWidthEnabled; }
    [[nodiscard]] bool autoAgeEnabled() const { return m_autoAgeEnabled; }
    // Also sets autoWidthEnabled to the opposite; there is no separate setter for that one.
    void setAutoAgeEnabled(bool value);
    [[nodiscard]] bool suppressAutoUpdate() const { return m_suppressAutoUpdate; }
    [[nodiscard]] QString ageError() const { return m_ageError; }
    [[nodiscard]] QString widthError() const { return m_widthError; }
    [[nodiscard]] QString copiesError() const { return m_copiesError; }
    [[nodiscard]] QString quantityError() const { return m_quantityError; }
    [[nodiscard]] QString nicknameError() const { return m_nicknameError; }
    [[nodiscard]] QString bhdError() const { return m_bhdError; }
    [[nodiscard]] QVariantList moreInfoEntryList() const;
    [[nodiscard]] bool saving() const { return m_saving; }

signals:
    // Announces every property except moreInfoEntries and saving, so one emission makes all
    // bindings on the others read again. Setters therefore emit only on a real change where they
    // can tell.
    void changed();
    // Separate from changed(), so that typing in a text field does not rebuild the rows of the
    // custom categories.
    void entriesChanged();
    void savingChanged();
    // Every garden plant the save builds (the caller's onSave).
    void built(hortana::presentation::GardenPlantHandle *gardenPlant);
    // The save ended with at least one plant: the dialog closes with the last.
    void closeWith(hortana::presentation::GardenPlantHandle *gardenPlant);

private:
    // Does nothing when the backend has no debug hook.
    void log(const QString &line) const;
    void setText(QString &field, const QString &value);
    // Writes the age or width text as the form itself, which triggers nothing.
    void writeOwn(QString &field, const QString &value);
    // Recomputes the width from the age text after a preset has changed it; does nothing while the
    // automatic width is off or the age is not a positive whole number.
    void updateWidthFromAge();
    // The modelled crown width of the opening's plant, as text with two decimals.
    [[nodiscard]] QString widthAtAgeText(qint64 age) const;
    // A friend because it reads and sets private state, such as m_saving and m_lastBuilt, and can
    // outlive the form.
    friend QCoro::Task<> saveForm(QPointer<PlantDetailsForm> self);

    // A copy, not a reference; its hooks may be unset and are tested before each call.
    GardenPlantBackend m_backend;
    QString m_variantText;
    QString m_ageText;
    QString m_widthText;
    QString m_hedgeLengthText;
    QString m_futureEventText;
    QString m_heightText;
    QString m_maxHeightText;
    QString m_maxWidthText;
    QString m_trunkDiameterText;
    QString m_realYieldText;
    QString m_harvestPriceText;
    // Never stored with the plant: it only serves to estimate age and width.
    QString m_bhdText;
    QString m_copiesText;
    // Empty after opening, which counts as one plant.
    QString m_duplicatesText;
    // Kept whole after open(), since the save needs the garden, the catalogue plant and the
    // existing plant again.
    PlantDetailsOpening m_opening;
    bool m_opened = false;
    QString m_openFailure;
    domain::PlantLayer m_layer = domain::PlantLayer::A;
    domain::PlantStatus m_status = domain::PlantStatus::planted;
    bool m_isHedgeState = false;
    bool m_plantationOptional = false;
    bool m_sublayerPossible = false;
    bool m_presetFromBhd = false;
    bool m_presetPurchased = false;
    // At most one of this and m_autoAgeEnabled is true. Code that sets one to true must set the
    // other to false.
    bool m_autoWidthEnabled = true;
    bool m_autoAgeEnabled = false;
    // True only while writeOwn() emits its change; edits arriving then are stored but compute
    // nothing.
    bool m_suppressAutoUpdate = false;
    QString m_ageError;
    QString m_widthError;
    QString m_copiesError;
    QString m_quantityError;
    QString m_nicknameError;
    QString m_bhdError;
    QList<plantform::MoreInfoEntry> m_entries;
    // Up from the start of a save until its loop ends; save() returns at once while it is set.
    bool m_saving = false;
    // Set anew by openWith() but not reset by open(), so a caller using open() directly sets it
    // through setHasOnSave().
    bool m_hasOnSave = false;
    std::optional<domain::GardenPlant> m_lastBuilt;
};

} // namespace hortana::presentation
