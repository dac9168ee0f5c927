#include "app/CProgressDlg.h"

#include "controls/CAnimatedPicture.h"
#include "controls/DialogUnits.h"
#include "controls/DialogUtil.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScreen>

CProgressDlg::CProgressDlg(const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_message(text)
{
    setObjectName(QStringLiteral("progressWindow"));
    setAccessibleName(QStringLiteral("Progress"));
    setModal(false);
    const qm::DialogUnits du(font());
    setFixedSize(du.size(194, 38));

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(rect());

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
    strip->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1e64d2, stop:1 #d6efff); border: none;"));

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
    void showOnTop() override
    {
        if (!m_dialog)
            return;
        m_dialog->show();
        m_dialog->raise();
        m_dialog->activateWindow();
    }

private:
    QPointer<CProgressDlg> m_dialog;
};
} // namespace

void installDesktopProgress()
{
    setProgressWindowFactory([](const QString& text, QWidget* parent) -> std::unique_ptr<ProgressWindow> {
        return std::make_unique<DesktopProgressWindow>(text, parent);
    });
}

} // namespace qm
