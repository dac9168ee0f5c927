#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <gtest/gtest.h>

namespace {

// The offscreen platform's own screen is 800 x 600, smaller than the main
// window's design; tests get a desktop-sized one, as a user's desktop is.
// Test programs start side by side, some as another user: each writes its own
// file, which the platform has read once the application exists.
QString offscreenConfigPath()
{
    return QDir::temp().filePath(QStringLiteral("qm-offscreen-screen-%1.json").arg(QCoreApplication::applicationPid()));
}

QByteArray offscreenWithDesktopScreen()
{
    const QString path = offscreenConfigPath();
    QSaveFile config(path);
    if (config.open(QIODevice::WriteOnly)) {
        config.write(R"({ "screens": [ { "name": "Desktop", "x": 0, "y": 0, "width": 1920, "height": 1080,
            "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })");
        config.commit();
    }
    return "offscreen:configfile=" + QFile::encodeName(path);
}

} // namespace

// Widget tests need a QApplication; logic tests do not mind one.
int main(int argc, char** argv)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool ownScreen = platform.isEmpty() || platform == "offscreen";
    if (ownScreen)
        qputenv("QT_QPA_PLATFORM", offscreenWithDesktopScreen());
    QApplication app(argc, argv);
    if (ownScreen) {
        QFile::remove(offscreenConfigPath());
        // Child processes that a test starts build their own.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
