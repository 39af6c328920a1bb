// Small steps several account pages share: the session check after the
// verification mail, the product's web site, the legal documents and the
// pages pushed outside the route table.
#pragma once

#include <QObject>
#include <QQmlEngine>

namespace hortana::presentation {

class AccountActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)

public:
    using QObject::QObject;

    [[nodiscard]] bool checking() const { return m_checking; }

    // The session check with `email` and `password` (signs in when there is no session).
    Q_INVOKABLE void checkSessionAndProceed(const QString &email, const QString &password);
    // The product's web site in the browser.
    Q_INVOKABLE void openWebsite() const;
    // A mail to the support mailbox, subject "Support-Anfrage"; "tEMAIL_OPEN_FAILED" when no mail program opens.
    Q_INVOKABLE void contactSupport() const;
    // A legal document above the current page, named by its title key
    // ("tTERMS_TITLE", "tDISCLAIMER_TITLE", "tPRIVACY_TITLE"), as the legal links carry it.
    Q_INVOKABLE void openLegal(const QString &titleKey) const;
    // The verification page for the test account of the settings; false without one.
    Q_INVOKABLE bool openTestVerification() const;
    // A route of the table above, or in place of, the current page; closing the top page.
    Q_INVOKABLE void openRoute(const QString &name, const QVariantMap &args = {}) const;
    Q_INVOKABLE void replaceWithRoute(const QString &name, const QVariantMap &args = {}) const;
    Q_INVOKABLE void popPage() const;
    // A page of this module above, or in place of, the top route.
    Q_INVOKABLE void pushPage(const QString &type, const QVariantMap &properties = {}) const;
    Q_INVOKABLE void replaceWithPage(const QString &type, const QVariantMap &properties = {}) const;

signals:
    void checkingChanged();

private:
    bool m_checking = false;
};

} // namespace hortana::presentation
