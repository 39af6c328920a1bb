// QML's view of the result view options (view type, grid columns, sorting, direction,
// grouping, card design) and the operations of the options menu and the result toolbar,
// with the toolbar's usage events.
#pragma once

#include "application/search/result_cubit.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <nlohmann/json.hpp>

#include <functional>

namespace hortana::presentation {

class ResultOptionsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Value names: "GridView", "HEIGHT", "DESC", "LAYER", "PhotoFruit".
    Q_PROPERTY(QString viewType READ viewType NOTIFY optionsChanged)
    // 1 to 4.
    Q_PROPERTY(int columns READ columns NOTIFY optionsChanged)
    Q_PROPERTY(QString sorting READ sorting NOTIFY optionsChanged)
    Q_PROPERTY(QString direction READ direction NOTIFY optionsChanged)
    Q_PROPERTY(QString grouping READ grouping NOTIFY optionsChanged)
    Q_PROPERTY(QString design READ design NOTIFY optionsChanged)
    // The toolbar slider's stop 0..3: the columns in the grid, else the list style.
    Q_PROPERTY(int sliderPosition READ sliderPosition NOTIFY optionsChanged)

public:
    using Track = std::function<void(const QString &, const nlohmann::ordered_json &)>;

    explicit ResultOptionsModel(QObject *parent = nullptr);

    // The options and usage events scenes use instead of the app's; null returns to the app's.
    static void install(application::ResultCubit *cubit, Track track);

    [[nodiscard]] QString viewType() const;
    [[nodiscard]] int columns() const;
    [[nodiscard]] QString sorting() const;
    [[nodiscard]] QString direction() const;
    [[nodiscard]] QString grouping() const;
    [[nodiscard]] QString design() const;
    [[nodiscard]] int sliderPosition() const;

    // The menu's sheets: no usage event.
    Q_INVOKABLE void setViewType(const QString &name);
    // Sets the columns (1 to 3), then shows the grid with them.
    Q_INVOKABLE void chooseGrid(int columns);
    Q_INVOKABLE void setSorting(const QString &name);
    Q_INVOKABLE void setDirection(const QString &name);
    Q_INVOKABLE void setGrouping(const QString &name);
    Q_INVOKABLE void setDesign(const QString &name);

    // The toolbar: each sends its usage event after the change.
    Q_INVOKABLE void toggleView();
    Q_INVOKABLE void toggleDesign();
    // A long press: back one design, no event.
    Q_INVOKABLE void toggleDesignReverse();
    Q_INVOKABLE void toggleGrouping();
    Q_INVOKABLE void toggleSorting();
    Q_INVOKABLE void toggleDirection();
    Q_INVOKABLE void moveSlider(int stop);

    // "SortingOption.HEIGHT" and the like.
    [[nodiscard]] static QString text(application::SortingOption value);
    [[nodiscard]] static QString text(application::GroupingOption value);
    [[nodiscard]] static QString text(application::SortingDirection value);
    [[nodiscard]] static QString text(application::Design value);

signals:
    void optionsChanged();

private:
    [[nodiscard]] application::ResultState state() const;
    void track(const QString &event, const nlohmann::ordered_json &metadata = nlohmann::ordered_json::object());

    QPointer<application::ResultCubit> m_cubit;
    std::shared_ptr<application::ResultCubit> m_keepAlive;
    Track m_track;
};

} // namespace hortana::presentation
