#include "app/CProgressDlg.h"

#include "controls/CAnimatedPicture.h"
#include "controls/Colours.h"
#include "controls/DialogUnits.h"
#include "controls/DialogUtil.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

CProgressDlg::CProgressDlg(const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_message(text)
{
    setObjectName(QStringLiteral("progressWindow"));
    setAccessibleName(QCoreApplication::translate("CProgressDlg", "Progress"));
    // Shown without a loop of its own, yet the program's other windows take
    // no input while it is up; it stays in the ordinary stacking, so the
    // program's message boxes and other programs' windows may cover it.
    setWindowModality(Qt::ApplicationModal);
    const qm::DialogUnits du(font());
    setFixedSize(du.size(194, 38));

    // The thin border: a frame over the whole window, kept there by a layout.
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("progressBorder"));
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    auto* border = new QVBoxLayout(this);
    border->setContentsMargins(0, 0, 0, 0);
    border->addWidget(frame);

    m_picture = new CAnimatedPicture(this);
    m_picture->setObjectName(QStringLiteral("progressAnimation"));
    m_picture->move(du.point(6, 9));

    m_text = new QLabel(m_message, this);
    m_text->setObjectName(QStringLiteral("progressText"));
    m_text->setGeometry(du.rect(32, 8, 156, 12));

    // The strip under the text.
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("progressStrip"));
    strip->setGeometry(du.rect(32, 24, 156, 4));
    strip->setStyleSheet(qm::gradientSheet(Qt::Horizontal, QColor(30, 100, 210), QColor(214, 239, 255), palette())
        + QStringLiteral(" border: none;"));

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect work = screen->availableGeometry();
        move(work.center() - rect().center());
    }
    m_picture->load(qm::kAnimationResource, QStringLiteral("AVI"));
    m_picture->start();
}

void CProgressDlg::setMessage(const QString& text)
{
    m_message = text;
    m_text->setText(text);
}

namespace qm {

namespace {
class DesktopProgressWindow : public ProgressWindow
{
public:
    DesktopProgressWindow(const QString& text, QWidget* parent) : m_dialog(new CProgressDlg(text, parent)) { }
    // The parent may have taken the dialog with it already.
    ~DesktopProgressWindow() override { delete m_dialog.data(); }
    void setText(const QString& text) override
    {
        if (m_dialog)
            m_dialog->setMessage(text);
    }
    QString text() const override { return m_dialog ? m_dialog->message() : QString(); }
    void paintNow() override
    {
        if (!m_dialog || !m_dialog->isVisible())
            return;
        // What the user waits for stays above the window it waits for (the
        // main window opened after it, say); boxes opened later go above it.
        // A window manager stacks a transient window above its parent when
        // it maps it, so a new parent means a new mapping.
        // The window the user works in: the newest modal one but itself.
        const QWidget* active = QApplication::activeModalWidget();
        QWindow* window = m_dialog->windowHandle();
        if (active && active != m_dialog && active->windowHandle()
            && window->transientParent() != active->windowHandle()) {
            m_dialog->hide();
            window->setTransientParent(active->windowHandle());
            m_dialog->show();
        }
        m_dialog->raise();
        // A window just shown is painted once the server has mapped it.
        QDeadlineTimer deadline(kExposeWaitMs);
        while (window && !window->isExposed() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        m_dialog->repaint();
    }
    void showOnTop() override
    {
        if (!m_dialog)
            return;
        m_dialog->show();
        m_dialog->raise();
        m_dialog->activateWindow();
    }

private:
    static constexpr int kExposeWaitMs = 500;
    // Becomes null by itself when the dialog is destroyed, which keeps the destructor from
    // deleting it twice.
    QPointer<CProgressDlg> m_dialog;
};
} // namespace

void installDesktopProgress()
{
    // The caller owns the returned wrapper, and destroying it closes the window.
    setProgressWindowFactory([](const QString& text, QWidget* parent) -> std::unique_ptr<ProgressWindow> {
        return std::make_unique<DesktopProgressWindow>(text, parent);
    });
}

} // namespace qm
