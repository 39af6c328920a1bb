// The report's garden vision section.
#include "services/export/garden_vision_section.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_query.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/repositories/vision/garden_vision_repo.h"
#include "services/export/report_style.h"
#include "services/export/report_text.h"

#include <QPainter>

#include <cmath>
#include <stdexcept>

namespace hortana::services {

using namespace pdf;

namespace {

const QColor visionGreen(0x38, 0x8E, 0x3C);
const QColor barTrack(0xEE, 0xEE, 0xEE);
const QColor dotOff(0xE0, 0xE0, 0xE0);


// A column's number, whole when `whole`; missing or null: 0. Another value fails the section.
template <class Number>
Number numberOf(const domain::Json &row, const char *column, bool whole)
{
    const auto it = row.find(column);
    if (it == row.end() || it->is_null())
        return 0;
    // The check is on the JSON type, not the value: with `whole`, 3 passes while 3.0 and "3"
    // throw. The message names the column, for example "garden_vision.time_now is no whole
    // number".
    if (whole ? !it->is_number_integer() : !it->is_number())
        throw std::invalid_argument(std::string("garden_vision.") + column + (whole ? " is no whole number" : " is no number"));
    return it->get<Number>();
}

QString textOf(const domain::Json &row, const char *column)
{
    const auto it = row.find(column);
    if (it == row.end() || it->is_null())
        return {};
    // A value of another type is shown as its JSON text, so 12 gives "12" and true gives "true";
    // unlike numberOf, nothing is thrown for a wrong type.
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
}

// Tolerant of odd data: a missing column, null or anything but an array gives an empty list, and
// entries that are not strings are passed over, so ["Teich", 3, null] gives one text.
QStringList textsOf(const domain::Json &row, const char *column)
{
    QStringList texts;
    const auto it = row.find(column);
    if (it == row.end() || !it->is_array())
        return texts;
    for (const domain::Json &value : *it)
        if (value.is_string())
            texts.append(QString::fromStdString(value.get<std::string>()));
    return texts;
}

ElementPtr roundedBar(double width, double height, QColor color)
{
    // The painter function captures copies, so it does not depend on this call's arguments still
    // existing when the canvas is drawn.
    return canvas(QSizeF(width, height), [width, height, color](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(QRectF(0, 0, width, height), 2, 2);
    });
}

ElementPtr chipRow(const QStringList &texts, QColor fill)
{
    QList<ElementPtr> chips;
    for (const QString &label : texts) {
        BoxStyle chip;
        chip.padding = QMarginsF(6, 2, 6, 2);
        chip.fill = fill;
        chip.radius = 10;
        chips.append(box(text(label, reportText(9)), chip));
    }
    return wrap(chips, 4, 4);
}

ElementPtr weightBar(const QString &label, double value)
{
    // Weights are drawn against 5: a 3 fills 0.6 of the track, 84 of its 140 points, and anything
    // above 5 fills it completely. The label prints the value rounded but not clamped, so 2.5
    // reads "(3)" over a half-filled bar.
    const double fraction = std::clamp(value / 5.0, 0.0, 1.0);
    QList<StackItem> track{{roundedBar(140, 5, barTrack)}};
    if (fraction > 0)
        track.append({roundedBar(140 * fraction, 5, visionGreen)});
    return box(column({text(label + u"  ("_qs + QString::number(std::lround(value)) + u')', reportText(9)), spacer(1),
                       stack(track)}),
               BoxStyle{.width = 140.0});
}

ElementPtr scaleRow(const QString &label, const QString &hint, qint64 value)
{
    // Both the dots and the text use the held value: 9 lights the seventh dot and reads "7/7",
    // while a negative number lights none and reads "0/7".
    const qint64 held = std::clamp<qint64>(value, 0, 7);
    const ElementPtr dots = canvas(QSizeF(70, 7), [held](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        // Seven dots spread evenly over 70 points: the first at the left end, the last at the right.
        const double step = (70.0 - 7.0) / 6.0;
        for (int n = 1; n <= 7; ++n) {
            // Only the dot at the value is green, not those before it, because the scale marks a
            // place between two opposites and not an amount.
            painter.setBrush(n == held ? visionGreen : dotOff);
            painter.drawEllipse(QRectF((n - 1) * step, 0, 7, 7));
        }
    });
    // The fixed widths of label and hint make the dots of all scale rows start at the same place.
    const QList<RowItem> items{{box(text(label, reportText(9)), BoxStyle{.width = 90.0})},
                               {box(text(hint, reportText(8, false, reportGrey)), BoxStyle{.width = 100.0})},
                               {spacer(0, 6)},
                               {dots},
                               {spacer(0, 6)},
                               {text(QString::number(held) + u"/7"_qs, reportText(9, true))}};
    return box(row(items, 0, CrossAlign::center), BoxStyle{.padding = QMarginsF(0, 3, 0, 3)});
}

} // namespace

// The loader holds the client weakly, so keeping the loader does not keep the client alive.
VisionRowLoader cloudVisionRows(std::weak_ptr<infrastructure::CloudService> cloud)
{
    return [cloud](qint64 gardenId) -> QCoro::Task<std::optional<domain::Json>> {
        // The shared pointer is a local of the coroutine and so holds the client until the fetch
        // has finished; the repository below works on a reference to it. A client already gone
        // throws, and loadVisionData turns that into "no row".
        const std::shared_ptr<infrastructure::CloudService> client = cloud.lock();
        if (!client)
            throw std::runtime_error("no cloud client");
        infrastructure::GardenVisionRepo visions(*client);
        co_return co_await visions.fetchRow(gardenId);
    };
}

GardenVisionSection::GardenVisionSection(domain::TextLookup texts, VisionRowLoader loader)
    : m_texts(std::move(texts))
    , m_loader(std::move(loader))
{
}

QString GardenVisionSection::tr(const char *key, const QString &fallback) const
{
    return safeTr(m_texts, QString::fromLatin1(key), fallback);
}

QCoro::Task<std::optional<domain::Json>> GardenVisionSection::loadVisionData(std::optional<qint64> gardenId)
{
    // Returned as copies: QCoro's task moves from any lvalue it is handed in a
    // co_return, which would empty the kept row for the next call.
    if (m_loaded)
        co_return std::optional<domain::Json>(m_row);
    // Set before anything can fail or suspend, so a missing id, a missing row or a failed read
    // also counts as the one load and is not repeated. Later calls do not look at their
    // `gardenId`, so one section object serves one garden.
    m_loaded = true;
    if (!gardenId || !m_loader)
        co_return std::nullopt;
    try {
        std::optional<domain::Json> row = co_await m_loader(*gardenId);
        // Only an object is kept, because elements looks the columns up by name; any other JSON
        // counts as no row.
        if (row && row->is_object())
            m_row = std::move(row);
    } catch (const std::exception &error) {
        // A failed read ends here: m_row stays empty and elements draws the hint box instead of
        // failing the report.
        domain::logger.debug(u"Garden-vision Supabase load failed: "_qs + QString::fromUtf8(error.what()));
    }
    co_return std::optional<domain::Json>(m_row);
}

QList<ElementPtr> GardenVisionSection::elements(const std::optional<domain::Json> &row) const
{
    const QString title = tr("tEXPORT_SECTION_GARDEN_VISION", u"Garten-Vision"_qs);
    if (!row)
        return {text(title, reportText(14, true)), spacer(6),
                amberHintBox(tr("tNO_VISION_HINT", u"Du hast für diesen Garten noch keine Vision angelegt. Öffne den "
                                                   u"Garten und beschreibe ihn unter \"Garten-Vision\"."_qs))};
    QList<ElementPtr> out{text(title, reportText(18, true)), spacer(8)};

    // Trimmed first, so a text of blanks alone draws no empty green box.
    const QString vision = textOf(*row, "vision").trimmed();
    if (!vision.isEmpty()) {
        TextStyle italic = reportText(11);
        italic.italic = true;
        out << box(text(vision, italic), BoxStyle{.padding = QMarginsF(8, 8, 8, 8),
                                                  .fill = QColor(0xE8, 0xF5, 0xE9),
                                                  .radius = 6,
                                                  .expand = true})
            << spacer(12);
    }
    const QStringList existing = textsOf(*row, "existing_elements");
    if (!existing.isEmpty())
        out << text(tr("tDD_EXISTING_ELEMENTS_CHIPS_LABEL", u"Bestehende Elemente"_qs), reportText(11, true))
            << chipRow(existing, QColor(0xF5, 0xF5, 0xF5)) << spacer(8);
    const QStringList desired = textsOf(*row, "desired_elements");
    if (!desired.isEmpty())
        out << text(tr("tDD_DESIRED_ELEMENTS_CHIPS_LABEL", u"Wunsch-Elemente"_qs), reportText(11, true))
            << chipRow(desired, QColor(0xC8, 0xE6, 0xC9)) << spacer(12);

    // The order here is the order of the bars. The labels are fixed German texts that do not go
    // through tr, unlike the headings.
    static const QList<std::pair<const char *, QString>> weights = {
        {"weight_self_sufficiency", u"Selbstversorgung"_qs}, {"weight_autarky", u"Autarkie"_qs},
        {"weight_creativity", u"Kreativität"_qs},            {"weight_wellness", u"Wellness"_qs},
        {"weight_therapy", u"Therapie"_qs},                  {"weight_events", u"Events"_qs},
        {"weight_sales", u"Verkauf"_qs},                     {"weight_movement", u"Bewegung"_qs},
        {"weight_learning", u"Lernen"_qs},
    };
    QList<ElementPtr> bars;
    // A weight that is missing, null, 0 or negative gets no bar, and with no bars the heading goes
    // too. A value that is no number throws out of elements and build, since only the loading has
    // a catch.
    for (const auto &[column, label] : weights)
        if (const double value = numberOf<double>(*row, column, false); value > 0)
            bars.append(weightBar(label, value));
    if (!bars.isEmpty())
        out << text(tr("tVISION_WEIGHTS", u"Gewichtungen (1–5)"_qs), reportText(11, true)) << spacer(3)
            << wrap(bars, 16, 4) << spacer(12);

    static const QList<std::tuple<const char *, QString, QString>> scales = {
        {"visibility", u"Sichtbarkeit"_qs, u"privat ↔ öffentlich"_qs},
        {"character", u"Charakter"_qs, u"wild ↔ gepflegt"_qs},
        {"style", u"Stil"_qs, u"natürlich ↔ formal"_qs},
    };
    QList<ElementPtr> scaleRows;
    // 0 stands for missing here, as numberOf returns it for an absent or null column, so such a
    // scale gets no row.
    for (const auto &[column, label, hint] : scales)
        if (const qint64 value = numberOf<qint64>(*row, column, true); value != 0)
            scaleRows.append(scaleRow(label, hint, value));
    if (!scaleRows.isEmpty())
        out << text(tr("tVISION_SCALES", u"Skalen"_qs), reportText(11, true)) << spacer(3) << scaleRows << spacer(12);

    const qint64 now = numberOf<qint64>(*row, "time_now", true);
    const qint64 future = numberOf<qint64>(*row, "time_future", true);
    // One positive number is enough to show both: 0 now and 5 later prints "0 h/Woche" beside "5
    // h/Woche".
    if (now > 0 || future > 0) {
        const auto pair = [](const QString &label, qint64 hours) {
            // The pdf:: is needed because the parameter `row` hides the layout function of that
            // name.
            return pdf::row({{text(label + u':', reportText(10))},
                        {spacer(0, 3)},
                        {text(QString::number(hours) + u" h/Woche"_qs, reportText(10, true))}});
        };
        out << text(tr("tVISION_TIME", u"Zeit, die ich investieren möchte"_qs), reportText(11, true)) << spacer(3)
            << wrap(QList<ElementPtr>{pair(u"Aktuell"_qs, now), pair(u"Künftig"_qs, future)}, 16, 0);
    }
    return out;
}

QCoro::Task<SectionOutput> GardenVisionSection::build(const ExportContext &context)
{
    const std::optional<domain::Json> row = co_await loadVisionData(context.garden.id());
    co_return SectionOutput{elements(row), {}};
}

} // namespace hortana::services
