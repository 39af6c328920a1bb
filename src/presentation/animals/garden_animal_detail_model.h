// The garden animal page's state and figures: the kept group it shows (with its catalogue
// animal read again in the app's language), whether an edit was saved, the first note photo
// of the group, and every text of its header and cards. Loads that fail leave the page as it
// is; a failed update is logged and keeps the old record.
#pragma once

#include "domain/animal/garden_animal.h"
#include "domain/core/result.h"
#include "domain/note/note.h"
#include "domain/note/notes_filter.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>

namespace hortana::presentation {

// What the page talks to: the app's repositories, router and log by default, a test's instead.
struct GardenAnimalDetailBackend
{
    std::function<QCoro::Task<domain::Result<domain::Animal>>(qint64 animalId)> loadAnimal;
    std::function<QCoro::Task<domain::UnitResult>(domain::GardenAnimal record)> update;
    std::function<QCoro::Task<domain::Result<QList<domain::Note>>>(domain::NotesFilter filter)> loadNotes;
    // Opens the note editor for a new note of the garden and the group; done when it closes.
    std::function<QCoro::Task<>(std::optional<QString> gardenId, qint64 gardenAnimalId)> editNewNote;
    std::function<void(const QString &line)> error;
};

[[nodiscard]] const GardenAnimalDetailBackend &gardenAnimalDetailBackend();
// A test scene's backend; none: the app's again.
void installGardenAnimalDetailBackend(std::optional<GardenAnimalDetailBackend> backend);

namespace animalpage {

// A whole number without decimals, else with one ("7.5"), for the group's amounts and hours.
[[nodiscard]] QString oneDecimal(double value);
// The group's amount of a product with " l" or " kg"; "" without an amount.
[[nodiscard]] QString productAmountText(const domain::GardenAnimal &record, const domain::AnimalProduct &product);
[[nodiscard]] double productMoney(const domain::GardenAnimal &record, const domain::AnimalProduct &product);
// (own labour, else the animal's) × count.
[[nodiscard]] double groupLaborMinutes(const domain::GardenAnimal &record);

} // namespace animalpage

class GardenAnimalDetailModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The GardenAnimal value the page opens with; setting it starts both loads.
    Q_PROPERTY(QVariant gardenAnimal READ gardenAnimal WRITE setGardenAnimal NOTIFY recordChanged)
    Q_PROPERTY(QVariant animal READ animal NOTIFY recordChanged)
    Q_PROPERTY(bool hasAnimal READ hasAnimal NOTIFY recordChanged)
    Q_PROPERTY(bool hasId READ hasId NOTIFY recordChanged)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY recordChanged)
    Q_PROPERTY(qint64 gardenId READ gardenId NOTIFY recordChanged)
    Q_PROPERTY(QString title READ title NOTIFY recordChanged)
    // True once an edit was saved; the page's result.
    Q_PROPERTY(bool changed READ changed NOTIFY recordChanged)
    // The first photo of the first note of the group with photos ("" for none), shown
    // through its signed address, else the animal's card picture.
    Q_PROPERTY(QString headerPhotoId READ headerPhotoId NOTIFY photoChanged)
    Q_PROPERTY(QString imageCard READ imageCard NOTIFY recordChanged)
    // {type, text}, in the animal's product order.
    Q_PROPERTY(QVariantList productBadges READ productBadges NOTIFY recordChanged)
    // {labelKey, value}.
    Q_PROPERTY(QVariantList descriptionRows READ descriptionRows NOTIFY recordChanged)
    // {labelKey, value, bold, color ("" for the text colour)}.
    Q_PROPERTY(QVariantList economyRows READ economyRows NOTIFY recordChanged)
    // {label, amount, money ("" when none)}.
    Q_PROPERTY(QVariantList productRows READ productRows NOTIFY recordChanged)
    // {name, value}, in the map's order.
    Q_PROPERTY(QVariantList customRows READ customRows NOTIFY recordChanged)
    Q_PROPERTY(double kcalPerYear READ kcalPerYear NOTIFY recordChanged)
    Q_PROPERTY(double carbsPerYear READ carbsPerYear NOTIFY recordChanged)
    Q_PROPERTY(double fatPerYear READ fatPerYear NOTIFY recordChanged)
    Q_PROPERTY(double proteinPerYear READ proteinPerYear NOTIFY recordChanged)

public:
    explicit GardenAnimalDetailModel(QObject *parent = nullptr);

    [[nodiscard]] QVariant gardenAnimal() const { return QVariant::fromValue(m_record); }
    void setGardenAnimal(const QVariant &record);
    [[nodiscard]] const domain::GardenAnimal &record() const { return m_record; }
    [[nodiscard]] QVariant animal() const;
    [[nodiscard]] bool hasAnimal() const { return m_record.animal.has_value(); }
    [[nodiscard]] bool hasId() const { return m_record.id.has_value(); }
    [[nodiscard]] bool canEdit() const { return hasAnimal() && m_record.gardenId.has_value(); }
    [[nodiscard]] qint64 gardenId() const { return m_record.gardenId.value_or(0); }
    [[nodiscard]] QString title() const { return m_record.displayName(); }
    [[nodiscard]] bool changed() const { return m_changed; }
    [[nodiscard]] QString headerPhotoId() const { return m_headerPhotoId; }
    [[nodiscard]] QString imageCard() const;
    [[nodiscard]] QVariantList productBadges() const;
    [[nodiscard]] QVariantList descriptionRows() const;
    [[nodiscard]] QVariantList economyRows() const;
    [[nodiscard]] QVariantList productRows() const;
    [[nodiscard]] QVariantList customRows() const;
    [[nodiscard]] double kcalPerYear() const { return m_record.totalKcalPerYear(); }
    [[nodiscard]] double carbsPerYear() const { return m_record.totalCarbsGramPerYear(); }
    [[nodiscard]] double fatPerYear() const { return m_record.totalFatGramPerYear(); }
    [[nodiscard]] double proteinPerYear() const { return m_record.totalProteinGramPerYear(); }

    // Stores the record the edit dialog built (a GardenAnimal value); saved, it becomes the
    // page's record and the changed flag is set.
    Q_INVOKABLE void saveEdit(const QVariant &record);
    // Opens the note editor for a new note of the group and looks for the note photo again
    // once it closes; nothing for a group never stored.
    Q_INVOKABLE void addNote();
    Q_INVOKABLE void loadNotePhoto();

signals:
    void recordChanged();
    void photoChanged();
    // An update finished (saved or not).
    void editFinished(bool saved);

private:
    friend QCoro::Task<> loadLocalizedAnimal(QPointer<GardenAnimalDetailModel> self, qint64 animalId);
    friend QCoro::Task<> loadHeaderPhoto(QPointer<GardenAnimalDetailModel> self, qint64 gardenAnimalId);
    friend QCoro::Task<> storeEdit(QPointer<GardenAnimalDetailModel> self, domain::GardenAnimal record);
    friend QCoro::Task<> openNoteEditor(QPointer<GardenAnimalDetailModel> self, std::optional<QString> gardenId,
                                        qint64 gardenAnimalId);

    domain::GardenAnimal m_record;
    bool m_started = false;
    bool m_changed = false;
    QString m_headerPhotoId;
};

} // namespace hortana::presentation
