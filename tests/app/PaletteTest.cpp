/*
 * Checks by counting pixels that windows wear the program's own colours on a light desktop and
 * none of them on a dark one. Each test first calls startOn, which sets a desktop palette and then
 * lets the program choose its colours, and only then creates windows. Each window is rendered to
 * an image and compared with a fixed set of colours after its pictures have been hidden. Palette
 * and colour choice are global to the process, so the fixture puts both back when a test ends.
 */
#include "FakeGateway.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "app/CBrevantApp.h"
#include "app/CBrevantDlg.h"
#include "app/CLoginDlg.h"
#include "app/CProgressDlg.h"
#include "controls/CAnimatedPicture.h"
#include "controls/CFlatButton.h"
#include "controls/Colours.h"
#include "controls/DialogUtil.h"
#include "messaging/CScheduleDlg.h"
#include "status/CNotificationDlg.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace {

// A dark desktop theme, as a dark GTK or KDE colour scheme hands it to Qt.
QPalette darkPalette()
{
    // The constructor derives a whole palette from one button colour; the calls below then set the
    // roles that matter here one by one.
    QPalette dark(QColor(53, 53, 53));
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, QColor(238, 238, 238));
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::AlternateBase, QColor(45, 45, 45));
    dark.setColor(QPalette::Text, QColor(238, 238, 238));
    dark.setColor(QPalette::Button, QColor(60, 60, 60));
    dark.setColor(QPalette::ButtonText, QColor(238, 238, 238));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(90, 160, 255));
    return dark;
}

// Every colour the program paints with on a light desktop.
const std::set<QRgb> kProgramColours = {
    qRgb(214, 239, 255), // dialogs, tab captions
    qRgb(240, 249, 255), // lists
    qRgb(130, 205, 255), // button faces, strips
    qRgb(104, 129, 145), // frames, hover
    qRgb(50, 50, 240), // button texts, marks
    qRgb(0, 0, 224), // links
    qRgb(30, 100, 210), // strips
};

// How many pixels of window wear the program's own colours; pictures (logos,
// banners, the animation, bitmap buttons) are left out, they are drawings.
int programColouredPixels(QWidget* window)
{
    QList<QWidget*> hidden;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(child);
        const auto* button = qobject_cast<CFlatButton*>(child);
        const auto* logo = qobject_cast<QAbstractButton*>(child);
        const bool picture = (label && !label->pixmap().isNull()) || qobject_cast<CAnimatedPicture*>(child)
            || (button && button->hasBitmap()) || (logo && !logo->icon().isNull());
        // Only children that are visible now are hidden and noted, so the loop that shows them
        // again does not bring up something the window itself keeps hidden.
        if (picture && child->isVisible()) {
            child->hide();
            hidden << child;
        }
    }
    // In this format each pixel is one 32-bit value, which is what lets the loop below read a scan
    // line as an array of QRgb.
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (QWidget* child : std::as_const(hidden))
        child->show();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // The top byte is forced to 0xff because qRgb makes opaque values: the link colour (0, 0,
        // 224) is stored as 0xff0000e0. Only exact matches count, so the blended edges of smoothed
        // text are left out.
        for (int x = 0; x < image.width(); ++x)
            count += kProgramColours.count(line[x] | 0xff000000u) ? 1 : 0;
    }
    return count;
}

class PaletteTest : public ::testing::Test
{
protected:
    PaletteTest() : app(QStringLiteral("palette-test"))
    {
        app.session().endpoint = gateway.endpoint();
        app.session().sessionId = QStringLiteral("S-1");
        gateway.answer("getAccountBalance", QStringLiteral("<dValue>50</dValue><nErrorCode>0</nErrorCode>"));
    }
    ~PaletteTest() override
    {
        QApplication::setPalette(m_desktop);
        qm::setProgramColours(true);
    }
    // The desktop's palette, then start-up's choice of colours.
    void startOn(const QPalette& desktop)
    {
        // The order matters: applyDialogColours judges the palette in force when it is called, and
        // on a light desktop replaces it.
        QApplication::setPalette(desktop);
        qm::applyDialogColours(*qApp);
    }

    TempProfile profile;
    MessageRecorder messages;
    FakeGateway gateway;
    CBrevantApp app;

private:
    // Read while the fixture is being built, before a test can call startOn, so it is the palette
    // the destructor has to restore.
    QPalette m_desktop = QApplication::palette();
};

} // namespace

TEST_F(PaletteTest, ALightDesktopGetsTheProgramsColours)
{
    startOn(QPalette(QColor(239, 239, 239)));
    EXPECT_TRUE(qm::programColours());
    // The window colour is now the program's own, no longer the grey (239, 239, 239) handed in
    // above.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(214, 239, 255));
    CLoginDlg login(app.session(), app);
    login.show();
    // A quarter of the area is a loose bound. It shows that the colours really cover the window,
    // without tying the test to its layout or fonts.
    EXPECT_GT(programColouredPixels(&login), login.width() * login.height() / 4);
    CBrevantDlg main(app.messagingContext());
    main.show();
    main.selectPage(CBrevantDlg::ContactsPage);
    // Lets the events left by the page change run, so that the picture is taken of the settled
    // page.
    QTest::qWait(1);
    EXPECT_GT(programColouredPixels(&main), main.width() * main.height() / 4);
}

TEST_F(PaletteTest, ADarkDesktopKeepsItsPaletteInEveryWindowAndControl)
{
    const QPalette dark = darkPalette();
    startOn(dark);
    EXPECT_FALSE(qm::programColours());
    // The palette has to come through start-up unchanged, in the window and in the entry fields
    // and lists.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), dark.color(QPalette::Window));
    EXPECT_EQ(QApplication::palette().color(QPalette::Base), dark.color(QPalette::Base));

    CBrevantDlg main(app.messagingContext());
    main.show();
    // Each page is brought to the front in turn, because a grab of the window shows only the
    // current one.
    for (int page = 0; page < main.pageCount(); ++page) {
        main.selectPage(page);
        QTest::qWait(1);
        // Zero is a fair demand because none of the colours in darkPalette is in the program's
        // set. A single pixel therefore points to a control that paints with a fixed colour.
        EXPECT_EQ(programColouredPixels(&main), 0) << "page " << page;
    }
    CLoginDlg login(app.session(), app);
    login.show();
    EXPECT_EQ(programColouredPixels(&login), 0);
    CProgressDlg progress(QStringLiteral("Loading Contacts from Database..."));
    progress.show();
    EXPECT_EQ(programColouredPixels(&progress), 0);
    CScheduleDlg schedule;
    schedule.show();
    EXPECT_EQ(programColouredPixels(&schedule), 0);
    CNotificationDlg note(QStringLiteral("Invalid Fax Number"), qm::MB_ICONSTOP);
    note.show();
    EXPECT_EQ(programColouredPixels(&note), 0);
}
