#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// What the sheet reader process sends back over its pipe: frames of a kind
// byte and a payload, in the machine's byte order (both ends are the same
// build on the same machine). Texts are UTF-8 with a 32-bit length.
//
//   'R' row:        u32 cell count, then per cell a text
//   'N' sheet name: a text
//   'E' error:      a text; the last frame
//   'D' done:       no payload; the last frame
//
// The reading end trusts nothing: a frame beyond the bounds below, or bytes
// after the last frame, mean that the reader process went wrong.
namespace qm::sheetwire {

inline constexpr std::uint32_t kMaxCellsPerRow = 1u << 16;
inline constexpr std::uint32_t kMaxTextBytes = 1u << 20;
inline constexpr qsizetype kMaxFrameBytes = qsizetype(64) << 20;

enum class Frame : char { Row = 'R', SheetName = 'N', Error = 'E', Done = 'D' };

// The writing end, used by the reader process.
QByteArray rowFrame(const QStringList& cells);
QByteArray textFrame(Frame kind, const QString& text);
QByteArray doneFrame();

// The reading end: feed it bytes as they come, take frames as they complete.
class FrameReader
{
public:
    enum class Next { NeedMore, Row, SheetName, Error, Done, Broken };

    void feed(const char* bytes, qsizetype size) { m_buffer.append(bytes, size); }
    // The next complete frame; Row fills cells, SheetName and Error fill text.
    // After Error, Done or Broken every call gives Broken if more bytes came.
    Next next(QStringList* cells, QString* text);
    bool finished() const { return m_finished; }

private:
    bool takeU32(qsizetype& at, std::uint32_t* value) const;
    bool takeText(qsizetype& at, QString* text) const;

    QByteArray m_buffer;
    qsizetype m_start = 0;
    bool m_finished = false;
};

} // namespace qm::sheetwire
