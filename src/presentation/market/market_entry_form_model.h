// The market entry form: a new entry or an edited one, its fields, their checks, and the
// save: the postal code's point found when the place is new or changed (or has none), the
// row inserted or updated. An edit keeps the entry's photos; an administrator's edit of
// another user's entry keeps its author and country.
#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace hortana::presentation {

class MarketEntryFormModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap initialEntry READ initialEntry WRITE setInitialEntry NOTIFY initialEntryChanged)
    Q_PROPERTY(bool isNew READ isNew NOTIFY initialEntryChanged)
    Q_PROPERTY(QString title MEMBER m_title NOTIFY fieldsChanged)
    Q_PROPERTY(QString description MEMBER m_description NOTIFY fieldsChanged)
    Q_PROPERTY(QString postalCode MEMBER m_postalCode NOTIFY fieldsChanged)
    Q_PROPERTY(bool isOffer MEMBER m_isOffer NOTIFY fieldsChanged)
    Q_PROPERTY(QString category MEMBER m_category NOTIFY fieldsChanged)
    // A local day at midnight, or null.
    Q_PROPERTY(QVariant availableUntil READ availableUntil WRITE setAvailableUntil NOTIFY fieldsChanged)
    // The date box's text: the day in local time, "yMd" of the formatting locale; empty: none.
    Q_PROPERTY(QString availableUntilText READ availableUntilText NOTIFY fieldsChanged)
    // The translation keys of the fields' messages after a submit, "" where a field is fine.
    Q_PROPERTY(QString titleError READ titleError NOTIFY errorsChanged)
    Q_PROPERTY(QString descriptionError READ descriptionError NOTIFY errorsChanged)
    Q_PROPERTY(QString postalCodeError READ postalCodeError NOTIFY errorsChanged)
    Q_PROPERTY(QString categoryError READ categoryError NOTIFY errorsChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    // The date picker's range: today to 1 January of the year five years on.
    Q_PROPERTY(QDate firstDay READ firstDay CONSTANT)
    Q_PROPERTY(QDate lastDay READ lastDay CONSTANT)

public:
    explicit MarketEntryFormModel(QObject *parent = nullptr);

    [[nodiscard]] QVariantMap initialEntry() const { return m_initial; }
    void setInitialEntry(const QVariantMap &entry);
    [[nodiscard]] bool isNew() const;
    [[nodiscard]] QVariant availableUntil() const;
    void setAvailableUntil(const QVariant &day);
    [[nodiscard]] QString availableUntilText() const;
    [[nodiscard]] QString titleError() const { return m_titleError; }
    [[nodiscard]] QString descriptionError() const { return m_descriptionError; }
    [[nodiscard]] QString postalCodeError() const { return m_postalCodeError; }
    [[nodiscard]] QString categoryError() const { return m_categoryError; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] static QDate firstDay();
    [[nodiscard]] static QDate lastDay();

    // Checks the fields and, when they pass, saves; false when a field is wrong or a save
    // runs already. Answers with submitted(updated) or failed(message).
    Q_INVOKABLE bool submit();
    // The day the picker opens on: the set date, else today.
    [[nodiscard]] Q_INVOKABLE QDate pickerStart() const;

    // Whether the postal code's point is looked up again on saving.
    [[nodiscard]] static bool needsLookup(bool isNew, const QString &postalCode, const QString &initialPostalCode,
                                          const QString &countryCode, const QString &initialCountryCode,
                                          double latitude, double longitude);

signals:
    void initialEntryChanged();
    void fieldsChanged();
    void errorsChanged();
    void savingChanged();
    void submitted(bool updated);
    // "tENTRY_SUBMIT_FAILED" translated, ": " and the cause.
    void failed(const QString &message);

private:
    void setSaving(bool saving);
    friend QCoro::Task<> saveEntry(QPointer<MarketEntryFormModel> self);

    QVariantMap m_initial;
    QString m_title;
    QString m_description;
    QString m_postalCode;
    bool m_isOffer = true;
    QString m_category;
    std::optional<QDateTime> m_availableUntil;
    QString m_titleError;
    QString m_descriptionError;
    QString m_postalCodeError;
    QString m_categoryError;
    bool m_saving = false;
    QDateTime m_openedAt = QDateTime::currentDateTime();
};

} // namespace hortana::presentation
