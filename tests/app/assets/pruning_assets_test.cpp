// The pruning coach's tables against what the app ships: every drawing they name is packed
// and well-formed, every drawing packed is named, and every key has an English and a German
// text.
#include "domain/pruning/pruning_step_tables.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace hortana::domain;

namespace pruning_assets_cases {

QJsonObject packedTexts(const char *locale)
{
    QFile file(u":/i18n/"_qs + QLatin1String(locale) + u".json"_qs);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QList<QList<PruningStepDef>> allTables()
{
    return {simpleTreeSteps(PruningMode::young), simpleTreeSteps(PruningMode::old), appleYoungSteps(), appleOldSteps(),
            appleYoungSummerSteps(), appleOldSummerSteps(), photoOnlySteps()};
}

} // namespace pruning_assets_cases

using namespace pruning_assets_cases;

TEST(PruningAssetsTest, EveryDrawingIsPackedAndEveryKeyHasEnglishAndGermanText)
{
    const QJsonObject english = packedTexts("en");
    const QJsonObject german = packedTexts("de");
    ASSERT_FALSE(english.isEmpty());
    ASSERT_FALSE(german.isEmpty());

    QSet<QString> keys;
    QSet<QString> drawings;
    for (const QList<PruningStepDef> &table : allTables()) {
        for (const PruningStepDef &step : table) {
            keys << step.titleKey << step.introKey;
            if (step.detailKey)
                keys << *step.detailKey;
            for (const PruningCheck &check : step.checks)
                keys << check.labelKey;
            if (step.illustration)
                drawings << *step.illustration;
        }
    }
    EXPECT_GT(keys.size(), 150);
    for (const QString &key : keys) {
        EXPECT_FALSE(english.value(key).toString().trimmed().isEmpty()) << "no English text: " << key.toStdString();
        EXPECT_FALSE(german.value(key).toString().trimmed().isEmpty()) << "no German text: " << key.toStdString();
    }

    EXPECT_EQ(drawings.size(), 24);
    for (const QString &drawing : drawings) {
        // An asset path is packed under the resource root: "assets/x.svg" is ":/assets/x.svg".
        QFile file(u":/"_qs + drawing);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "not packed: " << drawing.toStdString();
        QXmlStreamReader svg(&file);
        ASSERT_TRUE(svg.readNextStartElement()) << drawing.toStdString();
        EXPECT_EQ(svg.name(), u"svg") << drawing.toStdString();
        while (!svg.atEnd())
            svg.readNext();
        EXPECT_FALSE(svg.hasError()) << drawing.toStdString() << ": " << svg.errorString().toStdString();
    }
    // No drawing is packed that no step shows.
    const QStringList packed = QDir(u":/assets/svg/pruning"_qs).entryList(QDir::Files);
    for (const QString &name : packed)
        EXPECT_TRUE(drawings.contains(u"assets/svg/pruning/"_qs + name)) << "unused drawing: " << name.toStdString();
    EXPECT_EQ(packed.size(), drawings.size());
}
