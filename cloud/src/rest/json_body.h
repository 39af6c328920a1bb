// A request's JSON body, checked once and kept as the text it came as.
// PostgreSQL reads that text itself, so every number keeps the digits it was
// sent with (a double would round 12345678901234567890123, and re-encoding
// turns 1.10 into 1.1). What the REST layer needs of the body is its shape and
// the keys of its objects, which one pass over the text finds without
// building a tree.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace hortana::cloud {

class JsonBody final
{
public:
    enum class Shape { Object, Array, Other };

    // Throws RestError (400, PGRST102) when `text` is not exactly one JSON
    // value (RFC 8259, UTF-8), or nests deeper than `maxDepth`. Only blanks:
    // an empty object, as a body left out.
    [[nodiscard]] static JsonBody parse(const QByteArray &text);
    // An object of named strings (procedure arguments from a query string).
    [[nodiscard]] static JsonBody objectOf(const QList<QPair<QString, QString>> &members);

    [[nodiscard]] Shape shape() const { return m_shape; }
    [[nodiscard]] bool isObject() const { return m_shape == Shape::Object; }
    // An array whose items are all objects (none counts).
    [[nodiscard]] bool isArrayOfObjects() const { return m_shape == Shape::Array && m_allObjects; }
    // Members of an object; items of an array.
    [[nodiscard]] qsizetype size() const { return m_size; }
    // An object's keys, or the keys of an array's objects, each once, in the
    // order first met.
    [[nodiscard]] const QStringList &keys() const { return m_keys; }
    [[nodiscard]] const QByteArray &text() const { return m_text; }

    // An object as an array of that one object; an array as it is.
    [[nodiscard]] JsonBody asRows() const;

    static constexpr int maxDepth = 512;

private:
    Shape m_shape = Shape::Other;
    bool m_allObjects = true;
    qsizetype m_size = 0;
    QStringList m_keys;
    QByteArray m_text;
};

} // namespace hortana::cloud
