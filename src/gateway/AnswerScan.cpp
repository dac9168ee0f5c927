#include "gateway/AnswerScan.h"

#include <cstring>
#include <utility>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

QByteArrayView localPart(QByteArrayView name)
{
    const qsizetype colon = name.indexOf(':');
    return colon < 0 ? name : name.sliced(colon + 1);
}

void appendUtf8(QByteArray& out, char32_t code)
{
    const char32_t ucs4[] = { code };
    out += QString::fromUcs4(ucs4, 1).toUtf8();
}

// An attribute value with its character and entity references resolved.
QByteArray attributeValue(QByteArrayView raw)
{
    if (!raw.contains('&'))
        return raw.toByteArray();
    QByteArray out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const qsizetype semicolon = raw.at(i) == '&' ? raw.indexOf(';', i) : -1;
        if (semicolon < 0) {
            out += raw.at(i);
            continue;
        }
        const QByteArrayView name = raw.sliced(i + 1, semicolon - i - 1);
        bool ok = false;
        if (name.startsWith("#x"))
            appendUtf8(out, char32_t(name.sliced(2).toUInt(&ok, 16)));
        else if (name.startsWith('#'))
            appendUtf8(out, char32_t(name.sliced(1).toUInt(&ok, 10)));
        else if ((ok = name == "amp"))
            out += '&';
        else if ((ok = name == "lt"))
            out += '<';
        else if ((ok = name == "gt"))
            out += '>';
        else if ((ok = name == "quot"))
            out += '"';
        else if ((ok = name == "apos"))
            out += '\'';
        if (!ok)
            out += raw.sliced(i, semicolon - i + 1);
        i = semicolon;
    }
    return out;
}

// The element name of a start tag and the namespaces it declares, the
// default one under an empty prefix.
struct StartTag
{
    QByteArrayView name;
    QList<std::pair<QByteArray, QByteArray>> namespaces;
};

StartTag parseStartTag(QByteArrayView tag)
{
    StartTag parsed;
    qsizetype at = 0;
    while (at < tag.size() && !isSpace(tag.at(at)) && tag.at(at) != '/')
        ++at;
    parsed.name = tag.first(at);
    while (at < tag.size()) {
        while (at < tag.size() && (isSpace(tag.at(at)) || tag.at(at) == '/'))
            ++at;
        const qsizetype nameStart = at;
        while (at < tag.size() && !isSpace(tag.at(at)) && tag.at(at) != '=')
            ++at;
        const QByteArrayView name = tag.sliced(nameStart, at - nameStart);
        while (at < tag.size() && isSpace(tag.at(at)))
            ++at;
        if (at >= tag.size() || tag.at(at) != '=')
            break;
        ++at;
        while (at < tag.size() && isSpace(tag.at(at)))
            ++at;
        if (at >= tag.size() || (tag.at(at) != '"' && tag.at(at) != '\''))
            break;
        const qsizetype close = tag.indexOf(tag.at(at), at + 1);
        if (close < 0)
            break;
        const QByteArrayView value = tag.sliced(at + 1, close - at - 1);
        at = close + 1;
        if (name == "xmlns")
            parsed.namespaces.append({ QByteArray(), attributeValue(value) });
        else if (name.startsWith("xmlns:"))
            parsed.namespaces.append({ name.sliced(6).toByteArray(), attributeValue(value) });
    }
    return parsed;
}

} // namespace

void AnswerScan::reset()
{
    m_depth = 0;
    m_state = Text;
    m_exceeded = false;
    m_slashBeforeGt = false;
    m_tail[0] = m_tail[1] = 0;
    for (QByteArray& tag : m_tags)
        tag.clear();
    m_capture = nullptr;
    m_answerSeen = false;
    m_tagTooLong = false;
}

char AnswerScan::before(const char* data, std::size_t at, std::size_t back) const
{
    return at >= back ? data[at - back] : m_tail[2 - (back - at)];
}

void AnswerScan::capture(const char* data, std::size_t length)
{
    if (!m_capture)
        return;
    if (m_capture->size() + qsizetype(length) > kMaxTagBytes) {
        m_tagTooLong = true;
        m_capture = nullptr;
        return;
    }
    m_capture->append(data, qsizetype(length));
}

void AnswerScan::openElement(char first)
{
    if (++m_depth > m_limit) {
        m_exceeded = true;
        return;
    }
    m_capture = nullptr;
    // The envelope, then each of its children (a header, the body), then
    // the first element inside the body: the answer.
    if (m_depth <= 2 && !m_answerSeen) {
        m_tags[m_depth - 1].clear();
        m_capture = &m_tags[m_depth - 1];
    } else if (m_depth == 3 && !m_answerSeen && localPart(parseStartTag(m_tags[1]).name) == "Body") {
        m_answerSeen = true;
        m_capture = &m_tags[2];
    }
    capture(&first, 1);
}

void AnswerScan::closeStartTag()
{
    if (m_slashBeforeGt)
        --m_depth;
    m_capture = nullptr;
    m_state = Text;
}

bool AnswerScan::feed(const char* data, std::size_t length)
{
    // Moves i past the next c and says whether there was one; else to the end.
    const auto skipPast = [data, length](std::size_t& i, char c) {
        const void* found = std::memchr(data + i, c, length - i);
        i = found ? std::size_t(static_cast<const char*>(found) - data) + 1 : length;
        return found != nullptr;
    };
    std::size_t i = 0;
    while (i < length && !m_exceeded) {
        switch (m_state) {
        case Text:
            if (skipPast(i, '<'))
                m_state = AfterLt;
            break;
        case AfterLt: {
            const char c = data[i++];
            if (c == '/') {
                --m_depth;
                m_state = CloseTag;
            } else if (c == '?') {
                m_state = Markup;
            } else if (c == '!') {
                m_state = AfterBang;
            } else {
                m_state = OpenTag;
                m_slashBeforeGt = false;
                openElement(c);
            }
            break;
        }
        case OpenTag: {
            std::size_t end = i;
            while (end < length && data[end] != '>' && data[end] != '"' && data[end] != '\'')
                ++end;
            if (end > i)
                m_slashBeforeGt = data[end - 1] == '/';
            capture(data + i, end - i);
            if (end == length) {
                i = length;
                break;
            }
            const char c = data[end];
            i = end + 1;
            if (c == '>') {
                closeStartTag();
            } else {
                capture(&c, 1);
                m_slashBeforeGt = false;
                m_state = c == '"' ? DoubleQuoted : SingleQuoted;
            }
            break;
        }
        case DoubleQuoted:
        case SingleQuoted: {
            const std::size_t start = i;
            const bool closed = skipPast(i, m_state == DoubleQuoted ? '"' : '\'');
            capture(data + start, i - start);
            if (closed)
                m_state = OpenTag;
            break;
        }
        case AfterBang: {
            const char c = data[i++];
            m_state = c == '-' ? Comment : c == '[' ? CData : Markup;
            break;
        }
        case Comment:
        case CData: {
            // "-->" ends a comment, "]]>" a CDATA section.
            const char mark = m_state == Comment ? '-' : ']';
            if (skipPast(i, '>') && before(data, i - 1, 1) == mark && before(data, i - 1, 2) == mark)
                m_state = Text;
            break;
        }
        case Markup:
        case CloseTag:
            if (skipPast(i, '>'))
                m_state = Text;
            break;
        }
    }
    if (length >= 2) {
        m_tail[0] = data[length - 2];
        m_tail[1] = data[length - 1];
    } else if (length == 1) {
        m_tail[0] = m_tail[1];
        m_tail[1] = data[0];
    }
    return !m_exceeded;
}

AnswerScan::Element AnswerScan::answerElement() const
{
    if (!m_answerSeen || m_tagTooLong)
        return {};
    const StartTag answer = parseStartTag(m_tags[2]);
    const qsizetype colon = answer.name.indexOf(':');
    const QByteArrayView prefix = colon < 0 ? QByteArrayView() : answer.name.first(colon);
    // The nearest declaration of the prefix wins: the answer's own, the body's, the envelope's.
    for (int depth = 2; depth >= 0; --depth) {
        const StartTag tag = depth == 2 ? answer : parseStartTag(m_tags[depth]);
        for (auto it = tag.namespaces.crbegin(); it != tag.namespaces.crend(); ++it) {
            if (it->first == prefix)
                return { it->second, localPart(answer.name).toByteArray() };
        }
    }
    return {};
}
