/*
 * Shows a message in a box of fixed size and returns the id of the button pressed. The style value
 * carries both the icon and the set of buttons, and two masks take them apart. The constructor
 * creates the text and icon widgets before setUpIcon and setUpButtons fill in what depends on the
 * style. run blocks until the box closes, and installNotificationBox registers all this as the
 * message box handler.
 */
#include "status/CNotificationDlg.h"

#include "base/MessageBox.h"
#include "controls/CAnimatedPicture.h"
#include "controls/CFlatButton.h"
#include "controls/DialogUnits.h"
#include "controls/DialogUtil.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// In dialog units, like the left edges below; the box itself is 196 by 192.
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonTop = 172;

struct ButtonPlace
{
    const char* text;
    int result;
    int left;
};

struct ButtonRow
{
    unsigned style;
    QList<ButtonPlace> buttons;
};

// The rows are built on first use and live until the program ends, so the reference stays valid.
// With three buttons the edges run 15 to 65, 73 to 123 and 131 to 181, which leaves 15 units on
// both sides. A new button type needs a row here, as setUpButtons adds nothing for a type it does
// not find.
const QList<ButtonRow>& buttonRows()
{
    static const QList<ButtonRow> rows = {
        { qm::MB_OK, { { "&OK", qm::IDOK, 73 } } },
        { qm::MB_YESNOCANCEL,
            { { "&Yes", qm::IDYES, 15 }, { "&No", qm::IDNO, 73 }, { "&Cancel", qm::IDCANCEL, 131 } } },
        { qm::MB_YESNO, { { "&Yes", qm::IDYES, 37 }, { "&No", qm::IDNO, 103 } } },
    };
    return rows;
}

QStyle::StandardPixmap iconFor(unsigned icon, bool* found)
{
    *found = true;
    switch (icon) {
    case qm::MB_ICONSTOP:
        return QStyle::SP_MessageBoxCritical;
    case qm::MB_ICONQUESTION:
        return QStyle::SP_MessageBoxQuestion;
    case qm::MB_ICONEXCLAMATION:
        return QStyle::SP_MessageBoxWarning;
    case qm::MB_ICONINFORMATION:
        return QStyle::SP_MessageBoxInformation;
    default:
        *found = false;
        // Just a filler, since the function must return some pixmap; setUpIcon ignores it when
        // found is false.
        return QStyle::SP_MessageBoxInformation;
    }
}

// What the icon says, for those who do not see it.
QString iconName(QStyle::StandardPixmap pixmap)
{
    switch (pixmap) {
    case QStyle::SP_MessageBoxCritical:
        return QCoreApplication::translate("CNotificationDlg", "Error");
    case QStyle::SP_MessageBoxQuestion:
        return QCoreApplication::translate("CNotificationDlg", "Question");
    case QStyle::SP_MessageBoxWarning:
        return QCoreApplication::translate("CNotificationDlg", "Warning");
    // Covers the information icon, the one other pixmap iconFor reports as found.
    default:
        return QCoreApplication::translate("CNotificationDlg", "Information");
    }
}

} // namespace

CNotificationDlg::CNotificationDlg(const QString& text, unsigned style, QWidget* parent)
    : QDialog(parent), m_text(text), m_style(style)
{
    setObjectName(QStringLiteral("notificationBox"));
    setWindowTitle(QCoreApplication::translate("CNotificationDlg", "Quillmoor(TM) : Notification"));
    const qm::DialogUnits du(font());
    setFixedSize(du.size(196, 192));

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("notificationIcon"));
    // The position scales with the font, but the size is in pixels to match the 32 by 32 pixmap.
    m_icon->setGeometry(QRect(du.point(7, 7), QSize(32, 32)));

    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("notificationText"));
    m_edit->setAccessibleName(QCoreApplication::translate("CNotificationDlg", "Message"));
    m_edit->setReadOnly(true);
    // The box does not grow with its text, so a long message has to be scrolled.
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // replace() works in place, so it is given a copy of the caller's text.
    m_edit->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_edit->setGeometry(du.rect(34, 7, 155, 134));

    m_picture = new CAnimatedPicture(this);
    m_picture->setObjectName(QStringLiteral("notificationAnimation"));
    m_picture->move(du.point(166, 147));

    qm::setDialogIcons(this);
    setUpIcon();
    setUpButtons();
    m_picture->load(qm::kAnimationResource, QStringLiteral("AVI"));
    m_picture->start();
}

void CNotificationDlg::setUpIcon()
{
    bool found = false;
    // MB_YESNO | MB_ICONQUESTION, for example, gives the question icon here and the Yes and No
    // buttons in setUpButtons.
    const QStyle::StandardPixmap pixmap = iconFor(m_style & qm::MB_ICONMASK, &found);
    if (found) {
        m_icon->setPixmap(style()->standardIcon(pixmap, nullptr, this).pixmap(32, 32));
        m_icon->setAccessibleName(iconName(pixmap));
    }
    m_icon->setVisible(found);
}

void CNotificationDlg::setUpButtons()
{
    const qm::DialogUnits du(font());
    const unsigned type = m_style & qm::MB_TYPEMASK;
    for (const ButtonRow& row : buttonRows()) {
        if (row.style != type)
            continue;
        for (const ButtonPlace& place : row.buttons) {
            auto* button = new CFlatButton(QString::fromLatin1(place.text), this);
            button->setStandardLook();
            button->setObjectName(QStringLiteral("button%1").arg(place.result));
            button->setGeometry(du.rect(place.left, kButtonTop, kButtonWidth, kButtonHeight));
            // Captured by value, because the click comes long after the loop variable is gone.
            const int result = place.result;
            connect(button, &QPushButton::clicked, this, [this, result] {
                // Every button accepts the dialog, No and Cancel included, so m_result is what
                // tells them apart.
                m_result = result;
                accept();
            });
            m_buttons.append(button);
        }
    }
    if (!m_buttons.isEmpty()) {
        // Enter therefore presses the first button, which is Yes in both boxes that ask a
        // question.
        m_buttons.first()->setDefault(true);
        m_buttons.first()->setFocus();
    }
}

QList<QPushButton*> CNotificationDlg::visibleButtons() const
{
    return m_buttons;
}

bool CNotificationDlg::hasIcon() const
{
    // isVisible() would be false until the box itself is on screen; isHidden() already tells what
    // setUpIcon decided.
    return !m_icon->isHidden();
}

int CNotificationDlg::run()
{
    exec();
    // The value of exec() is of no use here, as accept() gives the same one for each button.
    return m_result;
}

namespace qm {

// Has to run before the first message that should appear in this box.
void installNotificationBox()
{
    setMessageBoxHandler([](const QString& text, unsigned style) {
        // activeWindow() is null when no window of the program is active; the box then opens
        // without a parent.
        CNotificationDlg box(text, style, QApplication::activeWindow());
        return box.run();
    });
}

} // namespace qm
