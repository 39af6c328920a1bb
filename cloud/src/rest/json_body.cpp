// One pass over a JSON text: checked as RFC 8259 says (strings in UTF-8), the
// shape and the keys of its rows noted on the way. Iterative, so a hostile
// nesting cannot exhaust a worker's stack.
#include "rest/json_body.h"

#include "rest/rest_error.h"

#include <nlohmann/json.hpp>

#include <QSet>

#include <cstring>
#include <vector>

namespace hortana::cloud {

namespace {

[[noreturn]] void invalidJson()
{
    throw RestError(400, u"PGRST102"_qs, u"Empty or invalid json"_qs);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void appendUtf8(QByteArray &out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

class Scanner
{
public:
    Scanner(const char *begin, const char *end)
        : m_p(begin)
        , m_end(end)
    {
    }

    void blanks()
    {
        while (m_p < m_end && isBlank(*m_p))
            ++m_p;
    }
    [[nodiscard]] bool atEnd() const { return m_p == m_end; }
    [[nodiscard]] char peek() const { return m_p < m_end ? *m_p : '\0'; }
    void take(char expected)
    {
        if (peek() != expected)
            invalidJson();
        ++m_p;
    }

    // A string at the cursor. `decoded` (when given) receives its content
    // with the escapes resolved, else the string is only checked.
    void string(QByteArray *decoded)
    {
        take('"');
        const char *run = m_p;
        while (true) {
            if (m_p >= m_end)
                invalidJson();
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                if (decoded)
                    decoded->append(run, m_p - run);
                ++m_p;
                return;
            }
            if (c < 0x20)
                invalidJson();
            if (c == '\\') {
                if (decoded)
                    decoded->append(run, m_p - run);
                escape(decoded);
                run = m_p;
            } else if (c < 0x80) {
                ++m_p;
            } else {
                utf8Sequence();
            }
        }
    }

    void number()
    {
        if (peek() == '-')
            ++m_p;
        if (peek() == '0') {
            ++m_p;
        } else if (peek() >= '1' && peek() <= '9') {
            digits();
        } else {
            invalidJson();
        }
        if (peek() == '.') {
            ++m_p;
            if (!isDigit(peek()))
                invalidJson();
            digits();
        }
        if (peek() == 'e' || peek() == 'E') {
            ++m_p;
            if (peek() == '+' || peek() == '-')
                ++m_p;
            if (!isDigit(peek()))
                invalidJson();
            digits();
        }
    }

    void literal(const char *word, qsizetype length)
    {
        if (m_end - m_p < length || std::memcmp(m_p, word, size_t(length)) != 0)
            invalidJson();
        m_p += length;
    }

private:
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    void digits()
    {
        while (isDigit(peek()))
            ++m_p;
    }

    // One multi-byte UTF-8 character: no overlong form, no surrogate, at most U+10FFFF.
    void utf8Sequence()
    {
        const auto lead = static_cast<unsigned char>(*m_p);
        int continuation = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuation = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuation = 2;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuation = 3;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            invalidJson();
        }
        if (m_end - m_p <= continuation)
            invalidJson();
        for (int i = 1; i <= continuation; ++i) {
            const auto c = static_cast<unsigned char>(m_p[i]);
            if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF))
                invalidJson();
        }
        m_p += continuation + 1;
    }

    char32_t hexUnit()
    {
        if (m_end - m_p < 4)
            invalidJson();
        char32_t unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexDigit(m_p[i]);
            if (digit < 0)
                invalidJson();
            unit = unit * 16 + char32_t(digit);
        }
        m_p += 4;
        return unit;
    }

    // At a backslash: one escape, a surrogate pair as one.
    void escape(QByteArray *decoded)
    {
        ++m_p;
        if (m_p >= m_end)
            invalidJson();
        const char c = *m_p++;
        char plain = 0;
        switch (c) {
        case '"': plain = '"'; break;
        case '\\': plain = '\\'; break;
        case '/': plain = '/'; break;
        case 'b': plain = '\b'; break;
        case 'f': plain = '\f'; break;
        case 'n': plain = '\n'; break;
        case 'r': plain = '\r'; break;
        case 't': plain = '\t'; break;
        case 'u': {
            char32_t code = hexUnit();
            if (code >= 0xDC00 && code <= 0xDFFF)
                invalidJson();
            if (code >= 0xD800 && code <= 0xDBFF) {
                if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u')
                    invalidJson();
                m_p += 2;
                const char32_t second = hexUnit();
                if (second < 0xDC00 || second > 0xDFFF)
                    invalidJson();
                code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
            }
            if (decoded)
                appendUtf8(*decoded, code);
            return;
        }
        default:
            invalidJson();
        }
        if (decoded)
            *decoded += plain;
    }

    const char *m_p;
    const char *m_end;
};

} // namespace

JsonBody JsonBody::parse(const QByteArray &text)
{
    JsonBody body;
    Scanner scan(text.constData(), text.constData() + text.size());
    scan.blanks();
    if (scan.atEnd()) {
        body.m_shape = Shape::Object;
        body.m_text = QByteArrayLiteral("{}");
        return body;
    }
    body.m_shape = scan.peek() == '{' ? Shape::Object : scan.peek() == '[' ? Shape::Array : Shape::Other;
    body.m_text = text;
    const bool rowsInArray = body.m_shape == Shape::Array;

    // The containers open at the cursor: true for an object.
    std::vector<bool> open;
    open.reserve(16);
    // The rows: the top object, or the objects right inside a top array.
    const auto inRow = [&] {
        return open.size() == (rowsInArray ? 2u : 1u) && open.back() && open.front() == !rowsInArray;
    };
    QSet<QByteArray> seen;
    std::vector<QByteArray> rawKeys;   // body.m_keys as UTF-8
    QByteArray key;
    size_t keyInRow = 0;   // rows mostly repeat the keys of the first in its order
    const auto noteKey = [&] {
        if (keyInRow < rawKeys.size() && rawKeys[keyInRow] == key) {
            ++keyInRow;
            return;
        }
        if (!seen.contains(key)) {
            seen.insert(key);
            rawKeys.push_back(key);
            body.m_keys << QString::fromUtf8(key);
        }
        keyInRow = rawKeys.size();
    };
    // At a key (after "{" or ","): the key and its colon.
    const auto member = [&] {
        scan.blanks();
        if (inRow()) {
            key.resize(0);
            scan.string(&key);
            noteKey();
        } else {
            scan.string(nullptr);
        }
        scan.blanks();
        scan.take(':');
    };

    while (true) {
        // A value at the cursor.
        scan.blanks();
        const bool item = rowsInArray && open.size() == 1;
        if (item) {
            ++body.m_size;
            if (scan.peek() != '{')
                body.m_allObjects = false;
        }
        bool ended = true;   // false: a container opened and its first member or item follows
        switch (scan.peek()) {
        case '{':
        case '[': {
            const bool object = scan.peek() == '{';
            if (qsizetype(open.size()) >= maxDepth)
                invalidJson();
            scan.take(scan.peek());
            open.push_back(object);
            if (item)
                keyInRow = 0;
            scan.blanks();
            if (scan.peek() == (object ? '}' : ']')) {
                scan.take(scan.peek());
                open.pop_back();
            } else {
                if (object)
                    member();
                ended = false;
            }
            break;
        }
        case '"':
            scan.string(nullptr);
            break;
        case 't':
            scan.literal("true", 4);
            break;
        case 'f':
            scan.literal("false", 5);
            break;
        case 'n':
            scan.literal("null", 4);
            break;
        default:
            scan.number();
            break;
        }
        if (!ended)
            continue;
        // After a value: close what ends here, then go on at the next item or member.
        while (true) {
            scan.blanks();
            if (open.empty()) {
                if (!scan.atEnd())
                    invalidJson();
                if (body.m_shape == Shape::Object)
                    body.m_size = body.m_keys.size();
                return body;
            }
            const bool object = open.back();
            if (scan.peek() == ',') {
                scan.take(',');
                if (object)
                    member();
                break;
            }
            scan.take(object ? '}' : ']');
            open.pop_back();
        }
    }
}

JsonBody JsonBody::objectOf(const QList<QPair<QString, QString>> &members)
{
    nlohmann::json object = nlohmann::json::object();
    for (const auto &[name, value] : members)
        object[name.toStdString()] = value.toStdString();
    return parse(QByteArray::fromStdString(object.dump()));
}

JsonBody JsonBody::asRows() const
{
    if (m_shape != Shape::Object)
        return *this;
    JsonBody rows = *this;
    rows.m_shape = Shape::Array;
    rows.m_allObjects = true;
    rows.m_size = 1;
    rows.m_text = '[' + m_text + ']';
    return rows;
}

} // namespace hortana::cloud
