// The values of a garden being created or edited, as the wizard's steps and the edit
// dialog's form change them, and how they go back into a garden.
#pragma once

#include "domain/garden/garden.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace hortana::presentation {

class GardenForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the wizard and the edit dialog")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(qint64 size READ size WRITE setSize NOTIFY changed)
    // Stored names: "open", "private", ...
    Q_PROPERTY(QString gardenType READ gardenType WRITE setGardenType NOTIFY changed)
    Q_PROPERTY(int hardinessZone READ hardinessZone WRITE setHardinessZone NOTIFY changed)
    // "L", "M", "S", "T"; "" for none.
    Q_PROPERTY(QString soilType READ soilType WRITE setSoilType NOTIFY changed)
    Q_PROPERTY(int soilFertility READ soilFertility WRITE setSoilFertility NOTIFY changed)
    Q_PROPERTY(double phValue READ phValue WRITE setPhValue NOTIFY changed)
    Q_PROPERTY(QStringList soilConditions READ soilConditions WRITE setSoilConditions NOTIFY changed)
    // Biome letters in the order they were chosen.
    Q_PROPERTY(QStringList landscapeTypes READ landscapeTypes NOTIFY changed)
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY changed)
    Q_PROPERTY(QString publicVisibility READ publicVisibility WRITE setPublicVisibility NOTIFY changed)
    Q_PROPERTY(bool isPrivate READ isPrivate NOTIFY changed)
    Q_PROPERTY(QString countryCode READ countryCode NOTIFY changed)
    // The name of the country picked here; empty until one is picked.
    Q_PROPERTY(QString pickedCountryName READ pickedCountryName NOTIFY changed)
    Q_PROPERTY(bool showOwner READ showOwner WRITE setShowOwner NOTIFY changed)
    Q_PROPERTY(QStringList tags READ tags NOTIFY changed)
    // The boundary as the boundary editor reads it: {"paths": rings of point objects}, or null.
    Q_PROPERTY(QVariant geoData READ geoDataVariant NOTIFY changed)

public:
    static constexpr int descriptionLimit = 500;

    // The wizard's start: the values of `wizardStartGarden`.
    explicit GardenForm(QObject *parent = nullptr);

    // The edit dialog's copies of `garden`, a garden without zone, soil type, fertility or
    // pH or lists showing 7, M, 5, 6.0 and empty lists.
    void editGarden(const domain::Garden &garden);

    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &name);
    [[nodiscard]] qint64 size() const { return m_size.value_or(0); }
    void setSize(qint64 size);
    [[nodiscard]] QString gardenType() const;
    void setGardenType(const QString &name);
    [[nodiscard]] int hardinessZone() const { return int(m_zone); }
    // A slider's value; its whole-number part is kept.
    void setHardinessZone(int zone);
    [[nodiscard]] QString soilType() const;
    void setSoilType(const QString &code);
    [[nodiscard]] int soilFertility() const { return int(m_fertility); }
    void setSoilFertility(int level);
    [[nodiscard]] double phValue() const { return m_ph; }
    void setPhValue(double ph);
    [[nodiscard]] QStringList soilConditions() const;
    void setSoilConditions(const QStringList &codes);
    [[nodiscard]] QStringList landscapeTypes() const;
    [[nodiscard]] bool isActive() const { return m_active; }
    void setIsActive(bool active);
    [[nodiscard]] QString publicVisibility() const { return m_visibility; }
    void setPublicVisibility(const QString &code);
    [[nodiscard]] bool isPrivate() const { return m_visibility == u"private"; }
    [[nodiscard]] QString countryCode() const { return m_countryCode; }
    [[nodiscard]] QString pickedCountryName() const { return m_pickedCountryName; }
    [[nodiscard]] bool showOwner() const { return m_showOwner; }
    void setShowOwner(bool show);
    [[nodiscard]] QStringList tags() const { return m_tags; }
    [[nodiscard]] QVariant geoDataVariant() const;

    // Adds or removes one biome.
    Q_INVOKABLE void toggleLandscape(const QString &code);
    // The tag field's text, trimmed, joins the tags unless listed already; gives whether
    // the field is to be cleared (not for a text of spaces, which is ignored).
    Q_INVOKABLE bool addTag(const QString &text);
    Q_INVOKABLE void removeTag(const QString &tag);
    // What the user typed into the postal-code field replaces the stored code, even when empty.
    Q_INVOKABLE void typePostalCode(const QString &text);
    // The same for the description; gives the text cut to 500 characters for the field.
    Q_INVOKABLE QString typeDescription(const QString &text);
    // The boundary editor's report {"paths", "size"}: the boundary becomes {"paths": ...}
    // and the size the reported one (0 when it has none).
    Q_INVOKABLE void applyBoundary(const QVariantMap &report);

    [[nodiscard]] const std::optional<QString> &postalCode() const { return m_postalCode; }
    [[nodiscard]] const std::optional<QString> &publicDescription() const { return m_description; }
    [[nodiscard]] const std::optional<domain::Json> &geoData() const { return m_geoData; }

    // The items every creation and edit writes, the name and size aside.
    [[nodiscard]] domain::Garden::Changes changes() const;

public slots:
    // The country picker's answer.
    void pickCountry(const QString &code, const QString &name);

signals:
    void changed();

private:
    QString m_name;
    std::optional<qint64> m_size;
    domain::GardenType m_type = domain::GardenType::open;
    qint64 m_zone = 6;
    std::optional<domain::SoilType> m_soilType = domain::SoilType::M;
    qint64 m_fertility = 4;
    double m_ph = 6.0;
    QList<domain::SoilConditions> m_conditions;
    QList<domain::Ecosystem> m_landscapes;
    bool m_active = true;
    QString m_visibility = u"private"_qs;
    std::optional<QString> m_postalCode;
    QString m_countryCode = u"DE"_qs;
    QString m_pickedCountryName;
    bool m_showOwner = true;
    std::optional<QString> m_description;
    QStringList m_tags;
    std::optional<domain::Json> m_geoData;
};

} // namespace hortana::presentation
