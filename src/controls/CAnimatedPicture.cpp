/*
 * Plays a GIF with a single-shot timer that is armed anew for each frame, using the delay that
 * drawing the frame returned. Loading stops playback and fills the player; start() draws the
 * current frame, and nextFrame() then advances, draws and rearms. Painting only copies the
 * player's canvas to the widget.
 */
#include "controls/CAnimatedPicture.h"

#include <QFile>
#include <QPainter>

CAnimatedPicture::CAnimatedPicture(QWidget* parent) : QWidget(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CAnimatedPicture::nextFrame);
}

CAnimatedPicture::~CAnimatedPicture()
{
    stop();
}

QString CAnimatedPicture::resourcePath(int resourceNumber, const QString& resourceType)
{
    // Number 7 of type "AVI" gives ":/animation/7.gif"; number 7 of type "GIF" would give
    // ":/GIF/7".
    if (resourceType == QLatin1String("AVI"))
        return QStringLiteral(":/animation/%1.gif").arg(resourceNumber);
    return QStringLiteral(":/%1/%2").arg(resourceType).arg(resourceNumber);
}

bool CAnimatedPicture::load(int resourceNumber, const QString& resourceType)
{
    QFile file(resourcePath(resourceNumber, resourceType));
    if (!file.open(QIODevice::ReadOnly)) {
        stop();
        m_player.clear();
        update();
        return false;
    }
    return loadData(file.readAll());
}

bool CAnimatedPicture::loadData(const QByteArray& data)
{
    stop();
    const bool loaded = m_player.load(data, palette().color(QPalette::Button));
    // Data that fails to load leaves the former fixed size in force.
    if (loaded)
        setFixedSize(m_player.size());
    updateGeometry();
    update();
    return loaded;
}

bool CAnimatedPicture::start()
{
    if (m_player.frameCount() == 0)
        return false;
    m_timer.stop();
    const int delay = m_player.drawCurrent();
    update();
    // A single frame needs no timer, so isRunning() stays false although start() returns true.
    if (m_player.frameCount() > 1)
        m_timer.start(delay);
    return true;
}

void CAnimatedPicture::stop()
{
    m_timer.stop();
}

void CAnimatedPicture::nextFrame()
{
    m_player.advance();
    m_timer.start(m_player.drawCurrent());
    update();
}

QSize CAnimatedPicture::sizeHint() const
{
    return m_player.size().isEmpty() ? QSize(32, 24) : m_player.size();
}

void CAnimatedPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_player.canvas().isNull())
        painter.drawImage(0, 0, m_player.canvas());
}
