// The desktop file dialog's choice as its callers await it (the drone photo import, the share
// sheet's save, the profile photo): the chosen file once the dialog is accepted, none when it
// is cancelled or goes away first, and the dialog deleted either way.
#include "presentation/shared/file_dialog_choice.h"

#include "support/journey.h"
#include "support/ui_harness.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using hortana::test::UiHarness;

TEST(FileDialogChoiceTest, TheChoiceComesBackOnceTheDialogAnswersAndTheDialogGoes)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"photo.jpg"_qs);
    QFile created(file);
    ASSERT_TRUE(created.open(QIODevice::WriteOnly));
    created.close();

    struct Case
    {
        const char *label;
        std::function<void(QFileDialog &)> answer;
        std::optional<QString> chosen;
    };
    const QList<Case> cases{
        // As a person does: the path typed into the name field, then Enter.
        {"accepted", [&](QFileDialog &dialog) {
             auto *name = dialog.findChild<QLineEdit *>(u"fileNameEdit"_qs);
             ASSERT_NE(name, nullptr);
             EXPECT_TRUE(hortana::test::typeIntoFileDialog(dialog, *name, file));
         }, file},
        {"cancelled", [](QFileDialog &dialog) { dialog.reject(); }, std::nullopt},
        {"gone first", [](QFileDialog &dialog) { delete &dialog; }, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        QPointer<QFileDialog> dialog = new QFileDialog(nullptr, QString(), dir.path());
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setFileMode(QFileDialog::ExistingFile);
        std::optional<std::optional<QString>> outcome;
        [](QFileDialog *d, std::optional<std::optional<QString>> &out) -> QCoro::Task<> {
            out = co_await hortana::presentation::chosenFile(d);
        }(dialog, outcome);
        ASSERT_TRUE(UiHarness::waitFor([&] { return dialog && dialog->isVisible(); }));
        c.answer(*dialog);
        ASSERT_TRUE(UiHarness::waitFor([&] { return outcome.has_value(); })) << "the awaiting caller resumes";
        EXPECT_EQ(*outcome, c.chosen);
        EXPECT_TRUE(UiHarness::waitFor([&] { return dialog.isNull(); })) << "the dialog is deleted";
    }
}
