#include "import/SheetWire.h"

#include <cstring>

namespace qm::sheetwire {

namespace {

void appendU32(QByteArray& out, std::uint32_t value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void appendText(QByteArray& out, const QString& text)
{
    QByteArray bytes = text.toUtf8();
    // A cell beyond the bound is cut rather than lost; no contact field holds
    // more than a few dozen characters anyway.
    if (bytes.size() > qsizetype(kMaxTextBytes))
        bytes.truncate(kMaxTextBytes);
    appendU32(out, std::uint32_t(bytes.size()));
    out.append(bytes);
}

} // namespace

QByteArray rowFrame(const QStringList& cells)
{
    QByteArray out;
    out.append(char(Frame::Row));
    const qsizetype count = std::min<qsizetype>(cells.size(), kMaxCellsPerRow);
    appendU32(out, std::uint32_t(count));
    for (qsizetype i = 0; i < count; ++i)
        appendText(out, cells[i]);
    return out;
}

QByteArray textFrame(Frame kind, const QString& text)
{
    QByteArray out;
    out.append(char(kind));
    appendText(out, text);
    return out;
}

QByteArray doneFrame()
{
    return QByteArray(1, char(Frame::Done));
}

bool FrameReader::takeU32(qsizetype& at, std::uint32_t* value) const
{
    if (m_buffer.size() - at < qsizetype(sizeof *value))
        return false;
    std::memcpy(value, m_buffer.constData() + at, sizeof *value);
    at += sizeof *value;
    return true;
}

bool FrameReader::takeText(qsizetype& at, QString* text) const
{
    std::uint32_t size = 0;
    if (!takeU32(at, &size) || m_buffer.size() - at < qsizetype(size))
        return false;
    if (text)
        *text = QString::fromUtf8(m_buffer.constData() + at, qsizetype(size));
    at += size;
    return true;
}

FrameReader::Next FrameReader::next(QStringList* cells, QString* text)
{
    if (m_start == m_buffer.size())
        return m_finished ? Next::Done : Next::NeedMore;
    if (m_finished)
        return Next::Broken;

    qsizetype at = m_start;
    const Frame kind = Frame(m_buffer[at++]);
    Next result = Next::Broken;
    // A length is checked against its bound before anything waits for the
    // bytes it announces, so that a broken length cannot make us buffer more.
    auto bounded = [&](qsizetype from) {
        std::uint32_t size = 0;
        qsizetype peek = from;
        return !takeU32(peek, &size) || size <= kMaxTextBytes;
    };
    // A frame that grows beyond any real row is a reader gone wrong.
    auto waitOrBreak = [&] { return m_buffer.size() - m_start > kMaxFrameBytes ? Next::Broken : Next::NeedMore; };
    switch (kind) {
    case Frame::Row: {
        std::uint32_t count = 0;
        if (!takeU32(at, &count))
            return Next::NeedMore;
        if (count > kMaxCellsPerRow)
            return Next::Broken;
        // Walk the lengths first: the cells are decoded once, when all came.
        qsizetype end = at;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t size = 0;
            if (!takeU32(end, &size))
                return waitOrBreak();
            if (size > kMaxTextBytes)
                return Next::Broken;
            if (m_buffer.size() - end < qsizetype(size))
                return waitOrBreak();
            end += size;
        }
        cells->clear();
        cells->reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            QString cell;
            takeText(at, &cell);
            cells->append(std::move(cell));
        }
        result = Next::Row;
        break;
    }
    case Frame::SheetName:
    case Frame::Error:
        if (!bounded(at))
            return Next::Broken;
        if (!takeText(at, text))
            return Next::NeedMore;
        result = kind == Frame::Error ? Next::Error : Next::SheetName;
        break;
    case Frame::Done:
        result = Next::Done;
        break;
    default:
        return Next::Broken;
    }
    m_start = at;
    if (result == Next::Error || result == Next::Done)
        m_finished = true;
    // Drop what was read once it is most of the buffer.
    if (m_start > (1 << 16) && m_start * 2 > m_buffer.size()) {
        m_buffer.remove(0, m_start);
        m_start = 0;
    }
    return result;
}

} // namespace qm::sheetwire
