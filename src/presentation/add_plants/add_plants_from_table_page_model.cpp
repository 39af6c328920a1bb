// The add-from-table page's state.
#include "presentation/add_plants/add_plants_from_table_page_model.h"

#include "domain/core/logger.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace hortana::presentation {

// The base class loads the catalogue and holds the preview; this class adds the field's text and
// the table parser, which exists only once catalogueLoaded() has run. Text arrives through
// setText(), and check() turns it into preview entries and one message.
AddPlantsFromTablePageModel::AddPlantsFromTablePageModel(QObject *parent)
    : PlantBatchPage(parent)
{
}

void AddPlantsFromTablePageModel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}

void AddPlantsFromTablePageModel::pasteFromClipboard()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    const QString pasted = data && data->hasText() ? data->text() : QString();
    // One test covers a missing clipboard, one without text and an empty text. Text of blanks only
    // passes here and replaces the field; check() trims it and then reports no input.
    if (pasted.isEmpty()) {
        say(translated(u"tCLIPBOARD_EMPTY"_qs), app::SnackBar::Tone::plain, messageMs);
        return;
    }
    setText(pasted);
}

void AddPlantsFromTablePageModel::check()
{
    // Without the catalogue there are no plants to match names against, so the field is left as it
    // is.
    if (!m_parser) {
        say(translated(u"tPLANTS_STILL_LOADING"_qs), app::SnackBar::Tone::plain, messageMs);
        return;
    }
    const QString table = m_text.trimmed();
    if (table.isEmpty()) {
        say(translated(u"tNO_INPUT"_qs), app::SnackBar::Tone::warning, messageMs);
        return;
    }
    services::TableParseResult result = m_parser->parse(table, gardenId());
    // A table with only unknown names goes on from here: the message lists them, and the empty
    // entry list replaces the earlier preview.
    if (result.entries.isEmpty() && result.unknownNames.isEmpty()) {
        say(translated(u"tNO_VALID_PLANTS_FOUND"_qs), app::SnackBar::Tone::warning, messageMs);
        return;
    }
    say(summary(result, m_backend.texts), app::SnackBar::Tone::plain, messageMs);
    setPreview(std::move(result.entries));
}

QString AddPlantsFromTablePageModel::summary(const services::TableParseResult &result, const domain::TextLookup &texts)
{
    QStringList parts{u"✅ "_qs + QString::number(result.entryCount) + u' ' + texts(u"tRECOGNIZED"_qs, {})};
    if (!result.unknownNames.isEmpty()) {
        // With 7 unknown names the message counts 7, lists the first 5 and ends in "…"; with
        // exactly 5 it lists them all and adds no "…".
        const QStringList listed = result.unknownNames.mid(0, listedUnknownNames);
        parts.append(u"❌ "_qs + QString::number(result.unknownNames.size()) + u' '
                     + texts(u"tNOT_FOUND_PLURAL"_qs, {}) + u": "_qs + listed.join(u", "_qs)
                     + (result.unknownNames.size() > listedUnknownNames ? u"…"_qs : QString()));
    }
    if (result.truncated) {
        parts.append(u"⚠️ "_qs
                     + texts(u"tTRUNCATED_TO_MAX"_qs, {}).replace(u"{max}"_qs, QString::number(services::PlantTableParser::maxRows)));
    }
    return parts.join(u" · "_qs);
}

void AddPlantsFromTablePageModel::catalogueLoaded(QList<domain::Plant> catalogue)
{
    // The base class calls this before it clears the loading flag, so a page that reacts to
    // loadingChanged finds the parser in place.
    m_parser.emplace(std::move(catalogue));
}

void AddPlantsFromTablePageModel::catalogueFailed(const QString &failure)
{
    domain::logger.warning(u"Plant cache load failed: "_qs + failure);
}

} // namespace hortana::presentation
