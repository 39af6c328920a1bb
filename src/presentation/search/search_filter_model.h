// QML's view of the app's one plant search filter: every search form control reads its
// criterion here and replaces the filter through the filter cubit with a copy in which
// only that criterion differs.
#pragma once

#include "application/search/search_filter_cubit.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

class SearchFilterModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Bumped on every filter the cubit publishes; bindings read it to follow the filter.
    Q_PROPERTY(int revision READ revision NOTIFY filterChanged)
    Q_PROPERTY(QString plantname READ plantname NOTIFY filterChanged)
    Q_PROPERTY(bool onlyFullProfiles READ onlyFullProfiles NOTIFY filterChanged)
    // Whether the filter equals the search defaults.
    Q_PROPERTY(bool isDefault READ isDefault NOTIFY filterChanged)

public:
    explicit SearchFilterModel(QObject *parent = nullptr);

    // The cubit scenes use instead of the app's; null returns to the app's.
    static void install(application::SearchFilterCubit *cubit);
    [[nodiscard]] static application::SearchFilterCubit *appCubit();

    [[nodiscard]] int revision() const { return m_revision; }
    [[nodiscard]] QString plantname() const;
    [[nodiscard]] bool onlyFullProfiles() const;
    [[nodiscard]] bool isDefault() const;
    [[nodiscard]] domain::SearchFilterPlants filter() const;

    // One flag of a flag group: "appearanceList", "blossomColorList", "gardentypeList",
    // "specialtyList", "biomeList"; flags by their name in the filter ("stapleCrop",
    // "leafs", "snack", "coast"). An unknown group or flag reads false.
    Q_INVOKABLE bool flag(const QString &group, const QString &name) const;
    // Publishes the filter with that flag negated and returns its new value.
    Q_INVOKABLE bool toggleFlag(const QString &group, const QString &name);

    // [lower, upper] of a range field ("heightRange", "pHRange", ...); empty when unknown.
    Q_INVOKABLE QVariantList range(const QString &field) const;
    // Publishes the filter with the field replaced by a range of the field's own type.
    Q_INVOKABLE void setRange(const QString &field, double first, double second);

    // A list field ("growrate", "soiltype", "blossom_months", ...) as numbers or texts.
    Q_INVOKABLE QVariantList list(const QString &field) const;
    Q_INVOKABLE void setList(const QString &field, const QVariantList &values);
    // Blossom and fruit slots in one change.
    Q_INVOKABLE void setSeasons(const QVariantList &blossom, const QVariantList &fruit);

    Q_INVOKABLE void setPlantname(const QString &name);
    Q_INVOKABLE void setOnlyFullProfiles(bool only);
    Q_INVOKABLE void resetFilter();

signals:
    // The cubit published a new filter.
    void filterChanged();

private:
    void publish(const domain::SearchFilterPlants &next);

    QPointer<application::SearchFilterCubit> m_cubit;
    std::shared_ptr<application::SearchFilterCubit> m_keepAlive;
    int m_revision = 0;
};

} // namespace hortana::presentation
