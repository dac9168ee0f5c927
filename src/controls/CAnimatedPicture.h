#pragma once

#include "controls/GifAnimation.h"

#include <QTimer>
#include <QWidget>

// Plays the program's GIF animations. Frames advance from a timer on the UI
// thread, so drawing and painting never race.
class CAnimatedPicture : public QWidget
{
    Q_OBJECT
public:
    explicit CAnimatedPicture(QWidget* parent = nullptr);
    ~CAnimatedPicture() override;

    // Loads resource number of the given type ("AVI" is the animation set).
    bool load(int resourceNumber, const QString& resourceType);
    bool loadData(const QByteArray& data);
    bool start();
    void stop();

    bool isRunning() const { return m_timer.isActive(); }
    int currentInterval() const { return m_timer.interval(); }
    const qm::GifPlayer& player() const { return m_player; }

    QSize sizeHint() const override;

    static QString resourcePath(int resourceNumber, const QString& resourceType);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void nextFrame();

    qm::GifPlayer m_player;
    QTimer m_timer;
};
