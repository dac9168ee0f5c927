/*
 * Cuts a GIF into single-image GIFs and plays them on one canvas. splitGif() walks the blocks and
 * records each image's bytes, area, delay and disposal; GifPlayer::load() has Qt decode the pieces
 * into frames and fills a canvas with the background. Playing alternates drawCurrent(), which
 * paints a frame and returns its time, with advance(), which disposes of that frame and steps on.
 * The order matters, because drawCurrent() saves the pixels that advance() may put back.
 */
#include "controls/GifAnimation.h"

#include <QPainter>

namespace qm {

namespace {

constexpr int kHeaderSize = 6;
constexpr int kScreenDescriptorSize = 7;
constexpr int kImageDescriptorSize = 10;
constexpr unsigned char kExtensionIntroducer = 0x21;
constexpr unsigned char kImageSeparator = 0x2C;
constexpr unsigned char kTrailer = 0x3B;
constexpr unsigned char kGraphicControlLabel = 0xF9;

// Reads a little-endian 16-bit number: bytes 0x2C 0x01 give 300. The caller must make sure that at
// + 1 is inside the data.
int word(const QByteArray& d, qsizetype at)
{
    return static_cast<unsigned char>(d[at]) | (static_cast<unsigned char>(d[at + 1]) << 8);
}

// The top bit tells whether a table is present and the low three bits its size: 0x87 gives 3 * 256
// = 768 bytes, 0x07 gives 0.
int colourTableSize(unsigned char packed)
{
    return (packed & 0x80) ? 3 * (1 << ((packed & 0x07) + 1)) : 0;
}

// Skips a chain of data sub-blocks; returns the index after the terminator
// or -1 when the data end first.
qsizetype skipSubBlocks(const QByteArray& d, qsizetype at)
{
    while (at < d.size()) {
        const int length = static_cast<unsigned char>(d[at]);
        ++at;
        if (length == 0)
            return at;
        // A length running past the end leaves the loop and yields -1, so a cut-off block is never
        // taken as whole.
        at += length;
    }
    return -1;
}

} // namespace

bool isGif(const QByteArray& data)
{
    return data.startsWith("GIF87a") || data.startsWith("GIF89a");
}

GifSplit splitGif(const QByteArray& data)
{
    GifSplit split;
    if (!isGif(data) || data.size() < kHeaderSize + kScreenDescriptorSize)
        return split;
    split.screenSize = QSize(word(data, 6), word(data, 8));
    const qsizetype globalTableEnd
        = kHeaderSize + kScreenDescriptorSize + colourTableSize(static_cast<unsigned char>(data[10]));
    if (globalTableEnd > data.size())
        return split;
    // Header, screen descriptor and global colour table are copied in front of every cut-out,
    // since an image without its own table needs the global one.
    const QByteArray head = data.left(globalTableEnd);

    QByteArray pendingControl; // graphic control extension of the next image
    qsizetype at = globalTableEnd;
    while (at < data.size()) {
        const auto block = static_cast<unsigned char>(data[at]);
        if (block == kTrailer) {
            split.ok = true;
            return split;
        }
        if (block == kExtensionIntroducer) {
            if (at + 2 > data.size())
                return split;
            const auto label = static_cast<unsigned char>(data[at + 1]);
            const qsizetype end = skipSubBlocks(data, at + 2);
            if (end < 0)
                return split;
            // Only the graphic control is kept, for the next image; other extensions are skipped.
            if (label == kGraphicControlLabel)
                pendingControl = data.mid(at, end - at);
            at = end;
            continue;
        }
        // An unknown block, or one cut off partway, returns with ok still false, even if earlier
        // images were collected.
        if (block != kImageSeparator || at + kImageDescriptorSize > data.size())
            return split;
        const qsizetype tableEnd
            = at + kImageDescriptorSize + colourTableSize(static_cast<unsigned char>(data[at + 9]));
        // The image data start with the LZW code size byte.
        const qsizetype end = tableEnd < data.size() ? skipSubBlocks(data, tableEnd + 1) : -1;
        if (end < 0)
            return split;

        int delay = 0;
        int disposal = 0;
        // A complete graphic control is 8 bytes: two of introducer and label, a length, the packed
        // flags at 3, the delay at 4 and 5, the transparent index and a terminator. Flags of 0x09
        // give disposal 2.
        if (pendingControl.size() >= 8) {
            disposal = (static_cast<unsigned char>(pendingControl[3]) >> 2) & 0x07;
            delay = word(pendingControl, 4);
        }
        split.areas.append(QRect(word(data, at + 1), word(data, at + 3), word(data, at + 5), word(data, at + 7)));
        split.delays.append(delay);
        split.disposals.append(disposal);
        // Each cut-out is its own screen, the frame at its top left, so the
        // decoder hands back exactly the frame and the offset stays ours.
        QByteArray image = head + pendingControl + data.mid(at, end - at) + char(kTrailer);
        const qsizetype descriptor = head.size() + pendingControl.size();
        // Width and height from the image descriptor replace the screen size, and the offset is
        // zeroed. A 20x10 frame at (5, 7) becomes a 20x10 GIF at (0, 0), while areas keeps (5, 7).
        image.replace(6, 4, data.mid(at + 5, 4));
        image.replace(descriptor + 1, 4, QByteArray(4, '\0'));
        split.images.append(image);
        // A graphic control applies to one image only, so the next one must not inherit it.
        pendingControl.clear();
        at = end;
    }
    // No trailer: keep what was whole, like a lenient decoder.
    split.ok = !split.images.isEmpty();
    return split;
}

int frameDelayMs(int delay)
{
    // A stored delay of 4 plays for 100 ms, but 5 plays for 50 ms.
    return delay < 5 ? 100 : delay * 10;
}

void GifPlayer::clear()
{
    m_frames.clear();
    m_canvas = QImage();
    m_saved = QImage();
    m_current = 0;
}

bool GifPlayer::load(const QByteArray& data, const QColor& background)
{
    // Clearing first means that a failed load leaves no frames of the previous picture behind.
    clear();
    m_background = background;
    QSize size;
    if (isGif(data)) {
        const GifSplit split = splitGif(data);
        if (!split.ok)
            return false;
        size = split.screenSize;
        if (split.images.size() == 1) {
            // One image: the whole file is one still picture.
            GifFrame frame;
            frame.picture = QImage::fromData(data, "GIF");
            frame.area = QRect(QPoint(0, 0), frame.picture.size());
            m_frames.append(frame);
        } else {
            for (qsizetype i = 0; i < split.images.size(); ++i) {
                GifFrame frame;
                frame.picture = QImage::fromData(split.images[i], "GIF");
                frame.area = QRect(split.areas[i].topLeft(), frame.picture.size());
                frame.delay = split.delays[i];
                frame.disposal = split.disposals[i];
                m_frames.append(frame);
            }
        }
    } else {
        GifFrame frame;
        frame.picture = QImage::fromData(data);
        if (frame.picture.isNull())
            return false;
        frame.area = QRect(QPoint(0, 0), frame.picture.size());
        size = frame.picture.size();
        m_frames.append(frame);
    }
    // A screen size with a zero side would give no canvas, so the first picture's size stands in.
    if (size.isEmpty() && !m_frames.isEmpty())
        size = m_frames.first().picture.size();
    m_canvas = QImage(size, QImage::Format_ARGB32_Premultiplied);
    m_canvas.fill(m_background);
    // A GIF with a trailer but no image passes splitGif() and is turned down here.
    return !m_frames.isEmpty();
}

int GifPlayer::drawCurrent()
{
    if (m_frames.isEmpty())
        return 0;
    const GifFrame& frame = m_frames[m_current];
    // Disposal 3 restores what was there before the frame, so the area is copied before drawing
    // over it.
    if (frame.disposal == 3)
        m_saved = m_canvas.copy(frame.area);
    QPainter painter(&m_canvas);
    painter.drawImage(frame.area.topLeft(), frame.picture);
    return frameDelayMs(frame.delay);
}

void GifPlayer::advance()
{
    if (m_frames.isEmpty())
        return;
    const GifFrame& frame = m_frames[m_current];
    {
        QPainter painter(&m_canvas);
        // Source mode replaces pixels instead of blending, so transparent parts of the background
        // or the saved area really erase the frame.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        if (frame.disposal == 2)
            painter.fillRect(frame.area, m_background);
        else if (frame.disposal == 3 && !m_saved.isNull())
            painter.drawImage(frame.area.topLeft(), m_saved);
    }
    // Starting over on a clean background keeps the last frame's remains out of the next loop. A
    // single frame wraps on each call.
    if (++m_current >= m_frames.size()) {
        m_current = 0;
        m_canvas.fill(m_background);
    }
}

} // namespace qm
