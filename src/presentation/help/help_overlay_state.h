// QML's side of the help tours: a page's first-visit check and closing, the steps of a
// tour in the active language, and the configure dialog's flags.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

// Built in the language of the moment: each call translates anew.
[[nodiscard]] QVariantList helpTourStepValues(const QString &tourName);

class HelpOverlayState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString tour READ tour WRITE setTour NOTIFY tourChanged)
    Q_PROPERTY(bool show READ show NOTIFY showChanged)
    // Whether the tour's page is on screen; a hidden page's tour waits and gives way.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // Whether the check has been answered: from then on the tour shows, waits or stays away.
    Q_PROPERTY(bool answered READ answered NOTIFY answeredChanged)

public:
    explicit HelpOverlayState(QObject *parent = nullptr);
    ~HelpOverlayState() override;

    [[nodiscard]] QString tour() const { return m_tour; }
    void setTour(const QString &tour);
    [[nodiscard]] bool show() const { return m_show; }
    [[nodiscard]] bool active() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] bool answered() const { return m_answered; }

    // Asks once whether the tour is still to show; the answer arrives later.
    Q_INVOKABLE void check();
    // The tour was finished or skipped: it is marked done, then hidden.
    Q_INVOKABLE void close();
    Q_INVOKABLE QVariantList steps() const { return helpTourStepValues(m_tour); }

signals:
    void tourChanged();
    void showChanged();
    void activeChanged();
    void answeredChanged();

private:
    friend QCoro::Task<> runHelpCheck(QPointer<HelpOverlayState> self, QString tour);
    friend QCoro::Task<> runHelpClose(QPointer<HelpOverlayState> self, QString tour);

    // One tour at a time, and one a visit: a page and a pane of it that both have a tour due
    // show the first that answers; once it is closed, the other waits for the next visit
    // (a new wrapper), so that the user does not skip two tours in a row.
    void showWhenFree();
    // Every tour whose wrapper is alive when one is closed: theirs come on a later visit.
    static void spendTheOthers(const HelpOverlayState *closed);
    void setShown(bool shown);
    static void showNextWaiting();

    QString m_tour;
    bool m_show = false;
    // Found due and not yet done: shown when active and no other tour is on screen.
    bool m_due = false;
    bool m_active = true;
    bool m_checked = false;
    bool m_checkWanted = false;
    bool m_answered = false;
    // A tour closed while this wrapper lived: this one shows no more on this visit.
    bool m_spent = false;
};

class HelpTours : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QVariantList steps(const QString &tourName) const { return helpTourStepValues(tourName); }
    Q_INVOKABLE QStringList names() const;
};

// The configure dialog's map from tour to done flag, in enumeration order.
class OnboardingConfig : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // [{name, done}] in enumeration order; empty until loaded.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)

public:
    using QObject::QObject;

    [[nodiscard]] QVariantList entries() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void flip(int index);
    Q_INVOKABLE void setAll(bool done);
    // Writes every flag in order; saved() when done.
    Q_INVOKABLE void save();

signals:
    void entriesChanged();
    void saved();

private:
    friend QCoro::Task<> runOnboardingSave(QPointer<OnboardingConfig> self, QList<std::pair<QString, bool>> flags);

    QList<std::pair<QString, bool>> m_flags;
};

} // namespace hortana::presentation
