#include "controls/CAnimatedPicture.h"
#include "controls/GifAnimation.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace {

// A hand-made GIF89a: 4x2 screen, a two-colour global table, and one frame
// per entry, each with its own graphic control extension.
struct FrameSpec
{
    int left, top, width, height;
    int delay;
    int disposal;
    int colour; // 0 or 1, the whole frame in one colour
};

void putWord(QByteArray& d, int v)
{
    d.append(char(v & 0xff));
    d.append(char((v >> 8) & 0xff));
}

QByteArray lzwSolid(int pixels, int colour)
{
    // Minimum code size 2: clear = 4, end = 5. Sending a clear before every
    // pixel keeps the code size at 3 bits, so the stream needs no table.
    QByteArray out;
    unsigned bits = 0;
    int count = 0;
    auto put = [&](unsigned code) {
        bits |= code << count;
        count += 3;
        while (count >= 8) {
            out.append(char(bits & 0xff));
            bits >>= 8;
            count -= 8;
        }
    };
    for (int i = 0; i < pixels; ++i) {
        put(4);
        put(unsigned(colour));
    }
    put(5);
    if (count > 0)
        out.append(char(bits & 0xff));
    return out;
}

QByteArray makeGif(const QList<FrameSpec>& frames)
{
    QByteArray d("GIF89a");
    putWord(d, 4);
    putWord(d, 2);
    d.append(char(0x80)); // global table of 2 colours
    d.append(char(0));
    d.append(char(0));
    d.append(QByteArray::fromHex("ff0000" "0000ff")); // red, blue
    for (const FrameSpec& f : frames) {
        d.append(QByteArray::fromHex("21f904"));
        d.append(char(f.disposal << 2));
        putWord(d, f.delay);
        d.append(char(0));
        d.append(char(0));
        d.append(char(0x2c));
        putWord(d, f.left);
        putWord(d, f.top);
        putWord(d, f.width);
        putWord(d, f.height);
        d.append(char(0));
        d.append(char(2)); // LZW minimum code size
        const QByteArray data = lzwSolid(f.width * f.height, f.colour);
        d.append(char(data.size()));
        d.append(data);
        d.append(char(0));
    }
    d.append(char(0x3b));
    return d;
}

const QColor kBackground(214, 239, 255);

} // namespace

TEST(GifTiming, ShortDelaysPlayAtOneHundredMilliseconds)
{
    struct Case
    {
        int delay;
        int ms;
    };
    for (const Case& c : { Case { 0, 100 }, Case { 3, 100 }, Case { 4, 100 }, Case { 5, 50 }, Case { 12, 120 } })
        EXPECT_EQ(qm::frameDelayMs(c.delay), c.ms) << c.delay;
}

TEST(GifSplit, CutsOneStandaloneImagePerFrame)
{
    const QByteArray gif = makeGif({ { 0, 0, 4, 2, 7, 2, 0 }, { 1, 1, 2, 1, 0, 3, 1 } });
    const qm::GifSplit split = qm::splitGif(gif);
    ASSERT_TRUE(split.ok);
    EXPECT_EQ(split.screenSize, QSize(4, 2));
    ASSERT_EQ(split.images.size(), 2);
    EXPECT_EQ(split.delays, (QList<int> { 7, 0 }));
    EXPECT_EQ(split.disposals, (QList<int> { 2, 3 }));
    EXPECT_EQ(split.areas[1], QRect(1, 1, 2, 1));
    for (const QByteArray& image : split.images) {
        EXPECT_TRUE(image.startsWith("GIF89a"));
        EXPECT_TRUE(image.endsWith(char(0x3b)));
        EXPECT_FALSE(QImage::fromData(image, "GIF").isNull());
    }
}

TEST(GifSplit, DamagedDataIsRefusedWithoutReadingPastTheEnd)
{
    const QByteArray gif = makeGif({ { 0, 0, 4, 2, 7, 2, 0 }, { 0, 0, 4, 2, 7, 2, 1 } });
    // Every cut inside the first image must fail cleanly (ASan watches the reads).
    for (qsizetype length = 0; length < gif.size() - 20; ++length) {
        const qm::GifSplit split = qm::splitGif(gif.left(length));
        if (length < 30) {
            EXPECT_FALSE(split.ok) << length;
        }
    }
    EXPECT_FALSE(qm::splitGif("GIF90a-not-a-gif").ok);
}

TEST(GifPlayer, DisposalAndEndOfLoopFill)
{
    // Frame 1 paints everything red and is restored to background (2); frame 2
    // paints a blue patch and restores what was under it (3); frame 3 paints
    // red and leaves it (0).
    const QByteArray gif
        = makeGif({ { 0, 0, 4, 2, 0, 2, 0 }, { 1, 1, 2, 1, 5, 3, 1 }, { 0, 0, 1, 1, 10, 0, 0 } });
    qm::GifPlayer player;
    ASSERT_TRUE(player.load(gif, kBackground));
    ASSERT_EQ(player.frameCount(), 3);
    const QColor red(255, 0, 0), blue(0, 0, 255);

    EXPECT_EQ(player.drawCurrent(), 100);
    EXPECT_EQ(player.canvas().pixelColor(3, 1), red);
    player.advance();
    EXPECT_EQ(player.canvas().pixelColor(3, 1), kBackground);

    EXPECT_EQ(player.drawCurrent(), 50);
    EXPECT_EQ(player.canvas().pixelColor(1, 1), blue);
    player.advance();
    EXPECT_EQ(player.canvas().pixelColor(1, 1), kBackground); // restored to what was under it

    EXPECT_EQ(player.drawCurrent(), 100);
    EXPECT_EQ(player.canvas().pixelColor(0, 0), red);
    player.advance(); // past the last frame: whole canvas back to background
    EXPECT_EQ(player.currentFrame(), 0);
    EXPECT_EQ(player.canvas().pixelColor(0, 0), kBackground);
}

TEST(GifPlayer, SingleImageAndStillPicturesAreOneFrame)
{
    qm::GifPlayer player;
    ASSERT_TRUE(player.load(makeGif({ { 0, 0, 4, 2, 10, 0, 1 } }), kBackground));
    EXPECT_EQ(player.frameCount(), 1);

    QImage png(5, 3, QImage::Format_RGB32);
    png.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(png.save(&buffer, "PNG"));
    ASSERT_TRUE(player.load(bytes, kBackground));
    EXPECT_EQ(player.frameCount(), 1);
    EXPECT_EQ(player.size(), QSize(5, 3));

    EXPECT_FALSE(player.load("not a picture", kBackground));
    EXPECT_EQ(player.frameCount(), 0);
}

TEST(AnimatedPicture, ProgramAnimationLoadsAndLoops)
{
    CAnimatedPicture picture;
    ASSERT_TRUE(picture.load(203, "AVI"));
    EXPECT_EQ(picture.player().size(), QSize(32, 24));
    EXPECT_GE(picture.player().frameCount(), 2);
    for (const qm::GifFrame& frame : picture.player().frames())
        EXPECT_FALSE(frame.picture.isNull());
    ASSERT_TRUE(picture.start());
    EXPECT_TRUE(picture.isRunning());
    EXPECT_EQ(picture.currentInterval(), qm::frameDelayMs(picture.player().frames()[0].delay));
    picture.stop();
    EXPECT_FALSE(picture.isRunning());
}

TEST(AnimatedPicture, MissingResourceLeavesThePictureEmpty)
{
    CAnimatedPicture picture;
    EXPECT_FALSE(picture.load(999, "AVI"));
    EXPECT_FALSE(picture.start());
    EXPECT_FALSE(picture.isRunning());
}
