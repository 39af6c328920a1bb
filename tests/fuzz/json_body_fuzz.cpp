// Write bodies from the outside: the one-pass check of the REST layer accepts
// every document nlohmann reads within its depth limit, with the same shape
// and the same keys, keeps the text as sent, and refuses only with a RestError.
#include "fuzz_checks.h"

#include "rest/json_body.h"
#include "rest/rest_error.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QStringList>

#include <optional>

using namespace hortana::cloud;
using Json = nlohmann::ordered_json;

namespace {

int depthOf(const Json &value)
{
    int deepest = 0;
    if (value.is_structured()) {
        for (const Json &item : value)
            deepest = std::max(deepest, depthOf(item));
        return deepest + 1;
    }
    return 0;
}

void addKeys(const Json &object, QStringList &keys)
{
    for (const auto &[key, item] : object.items()) {
        const QString name = QString::fromStdString(key);
        if (!keys.contains(name))
            keys << name;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    std::optional<JsonBody> body;
    try {
        body = JsonBody::parse(text);
    } catch (const RestError &error) {
        FUZZ_CHECK(error.status() == 400, "a refused body is not a 400");
    }
    if (body) {
        FUZZ_CHECK(body->text() == text || text.trimmed().isEmpty(), "the body's text changed");
        const JsonBody rows = body->asRows();
        FUZZ_CHECK(!body->isObject() || rows.isArrayOfObjects(), "an object as rows is not an array of objects");
    }

    // nlohmann stops reading at a zero byte and takes what came before it, so
    // it is no judge of such texts (they are no JSON, and both refuse them).
    if (text.contains('\0'))
        return 0;
    const Json parsed = Json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    if (parsed.is_discarded() || depthOf(parsed) >= JsonBody::maxDepth)
        return 0;
    FUZZ_CHECK(body.has_value(), "refused a body nlohmann reads");
    FUZZ_CHECK(body->isObject() == parsed.is_object(), "an object's shape differs");
    FUZZ_CHECK((body->shape() == JsonBody::Shape::Array) == parsed.is_array(), "an array's shape differs");
    FUZZ_CHECK(body->size() == (parsed.is_structured() ? qsizetype(parsed.size()) : 0) || parsed.is_object(),
               "an array's item count differs");
    QStringList keys;
    bool allObjects = true;
    if (parsed.is_object()) {
        addKeys(parsed, keys);
    } else if (parsed.is_array()) {
        for (const Json &item : parsed) {
            if (item.is_object())
                addKeys(item, keys);
            else
                allObjects = false;
        }
        FUZZ_CHECK(body->isArrayOfObjects() == allObjects, "the array's rows are judged otherwise");
    }
    if (parsed.is_object() || allObjects)
        FUZZ_CHECK(body->keys() == keys, "the keys of the rows differ");
    return 0;
}
