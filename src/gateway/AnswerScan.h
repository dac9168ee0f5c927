#pragma once

#include <QByteArray>
#include <QList>
#include <cstddef>

// Follows the decoded XML of an answer as it arrives, block by block, with
// blocks split anywhere: the nesting depth, which gSOAP's own limit misses
// for the elements it skips, and the start tags of the envelope, the body
// and the body's first child, whose name and namespace the caller checks.
class AnswerScan
{
public:
    // A start tag near the root longer than this is no SOAP envelope.
    static constexpr qsizetype kMaxTagBytes = 64 * 1024;

    explicit AnswerScan(int depthLimit = 0) : m_limit(depthLimit) { }

    void setDepthLimit(int limit) { m_limit = limit; }
    void reset();
    // False once the depth passed the limit; the rest is not looked at.
    bool feed(const char* data, std::size_t length);
    bool exceeded() const { return m_exceeded; }

    // The body's first child as namespace URI and local name; both empty
    // when there is none, or its prefix is declared nowhere.
    struct Element
    {
        QByteArray namespaceUri;
        QByteArray localName;
    };
    Element answerElement() const;

private:
    enum State { Text, AfterLt, OpenTag, DoubleQuoted, SingleQuoted, AfterBang, Comment, CData, Markup, CloseTag };

    void openElement(char first);
    void closeStartTag();
    void capture(const char* data, std::size_t length);
    char before(const char* data, std::size_t at, std::size_t back) const;

    int m_limit = 0;
    int m_depth = 0;
    State m_state = Text;
    bool m_exceeded = false;
    bool m_slashBeforeGt = false;
    char m_tail[2] = {}; // the last two bytes of the blocks before
    // Start tags of depth 1, 2 and 3 as written, without "<" and ">".
    QByteArray m_tags[3];
    QByteArray* m_capture = nullptr;
    bool m_answerSeen = false;
    bool m_tagTooLong = false;
};
