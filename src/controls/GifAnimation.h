#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>

// A GIF cut into stand-alone frames, and the canvas they are played on.
// Splitting and playing live apart from any widget so that the rules
// (frame delays, disposal, background fill at the end of the loop) can be
// checked step by step without a clock.
namespace qm {

struct GifFrame
{
    QImage picture;
    QRect area; // offset and size inside the logical screen
    int delay = 0; // hundredths of a second, as stored
    int disposal = 0;
};

struct GifSplit
{
    QSize screenSize;
    QList<QByteArray> images; // one stand-alone single-image GIF each
    QList<int> delays;
    QList<int> disposals;
    QList<QRect> areas;
    bool ok = false;
};

// True when data starts with "GIF87a" or "GIF89a".
bool isGif(const QByteArray& data);

// Walks the blocks of a GIF and cuts one single-image GIF per image. A
// truncated or malformed file gives ok == false.
GifSplit splitGif(const QByteArray& data);

// How long a frame stays: delays below 5 hundredths play at 100 ms.
int frameDelayMs(int delay);

class GifPlayer
{
public:
    // Loads a GIF (several frames) or any picture Qt can read (one frame).
    bool load(const QByteArray& data, const QColor& background);
    void clear();

    int frameCount() const { return int(m_frames.size()); }
    const QList<GifFrame>& frames() const { return m_frames; }
    QSize size() const { return m_canvas.size(); }
    const QImage& canvas() const { return m_canvas; }
    int currentFrame() const { return m_current; }

    // Draws the current frame and returns how long it stays, in ms.
    int drawCurrent();
    // Disposes of the current frame and moves to the next one; after the
    // last frame the whole canvas is filled with the background.
    void advance();

private:
    QList<GifFrame> m_frames;
    QImage m_canvas;
    QImage m_saved; // area under a frame with disposal 3
    QColor m_background;
    int m_current = 0;
};

} // namespace qm
