/*
 * Draws push buttons, check marks, radio marks and web links with one QPushButton subclass, where
 * a kind number decides checkability, cursor, size, painting and accessible role. Clicks from the
 * mouse, the keyboard and assistive technology end in QAbstractButton's click handling, which
 * calls nextCheckState() and then emits clicked(), where a link opens its address. A radio group
 * has no object of its own: its members are found by name among the parent's direct children each
 * time they are needed.
 */
#include "controls/CFlatButton.h"

#include "base/MessageBox.h"
#include "controls/ControlResources.h"
#include "controls/Site.h"
#include "controls/UrlOpener.h"

#include <QAccessibleWidget>
#include <QBitmap>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionButton>

namespace {

constexpr int kMarkSize = 13;
constexpr int kPadding = 4;

// What assistive technology sees of a flat button: a push button, a check
// box, a radio button or a link after its kind, its checked state, and
// actions that all click it, so that they run what a mouse click runs. The
// click comes from the event loop, as Qt's own buttons do it, so that the
// tool's request is answered before a message box opens.
class FlatButtonAccessible : public QAccessibleWidget
{
public:
    explicit FlatButtonAccessible(CFlatButton* button) : QAccessibleWidget(button, roleOf(button)) { }

    static QAccessible::Role roleOf(const CFlatButton* button)
    {
        if (button->isLink())
            return QAccessible::Link;
        // Must come before the toggle test, since a radio button is a toggle as well.
        if (button->isRadio())
            return QAccessible::RadioButton;
        if (button->isToggle())
            return QAccessible::CheckBox;
        return QAccessible::Button;
    }

    CFlatButton* button() const { return static_cast<CFlatButton*>(widget()); }

    // Worked out on each call, because setKind() and setRadioGroup() can change the role after
    // this object was made with an earlier one.
    QAccessible::Role role() const override { return roleOf(button()); }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        // A name found by the base class wins; otherwise the label serves without its mnemonic
        // mark, so "&Open" is read as "Open".
        if (t == QAccessible::Name && text.isEmpty())
            text = QString(button()->text()).remove(QLatin1Char('&'));
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (button()->isToggle()) {
            state.checkable = true;
            state.checked = button()->isChecked();
        }
        state.pressed = button()->isDown();
        state.defaultButton = button()->isDefault();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        // A disabled button offers neither press nor toggle, and doAction() ignores both if they
        // are asked for all the same.
        if (button()->isEnabled())
            names
                = button()->isToggle() ? QStringList { toggleAction(), pressAction() } : QStringList { pressAction() };
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action != pressAction() && action != toggleAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (button()->isEnabled())
            button()->animateClick();
    }
};

// Qt asks with the object's class name and then with those of its base classes, so classes derived
// from CFlatButton get this interface too. Null passes the question on to other factories.
QAccessibleInterface* accessibleFlatButton(const QString& className, QObject* object)
{
    if (className == QLatin1String("CFlatButton") && object && object->isWidgetType())
        return new FlatButtonAccessible(static_cast<CFlatButton*>(object));
    return nullptr;
}

} // namespace

CFlatButton::CFlatButton(QWidget* parent) : CFlatButton(QString(), parent) { }

CFlatButton::CFlatButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    // The static is initialised with the first button, so the factory is installed once for the
    // whole process.
    static const bool installed = [] {
        QAccessible::installFactory(&accessibleFlatButton);
        return true;
    }();
    Q_UNUSED(installed);
    connect(this, &QAbstractButton::clicked, this, &CFlatButton::onClicked);
}

void CFlatButton::setStandardLook()
{
    setKind(kPushKind);
    setFrame(2);
    setAppearance(1);
}

// Kinds out of range are clamped: -1 becomes 0 and 15 becomes 11, a link. Changing from a toggle
// to another sort of button also drops the checked state, as setCheckable(false) clears it;
// changing among kinds 7 to 10 keeps it.
void CFlatButton::setKind(int kind)
{
    m_kind = qBound(0, kind, kLinkKind);
    setCheckable(isToggle());
    // Enter on a focused check mark belongs to the dialog's default button.
    setAutoDefault(!isToggle());
    if (isLink())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    // The new kind may ignore the pointer, and the face would stay lit until the pointer left.
    if (!tracksHover())
        m_hover = false;
    updateGeometry();
    update();
}

void CFlatButton::setFrame(int frame)
{
    m_frame = qBound(0, frame, 3);
    update();
}

void CFlatButton::setAppearance(int appearance)
{
    m_appearance = appearance;
    update();
}

bool CFlatButton::setBitmap(const QString& resource, QColor transparent)
{
    qm::initControlResources();
    QPixmap bitmap(resource);
    // A bitmap that cannot be read leaves the previous one in place.
    if (bitmap.isNull())
        return false;
    bitmap.setMask(bitmap.createMaskFromColor(transparent, Qt::MaskInColor));
    m_bitmap = bitmap;
    updateGeometry();
    update();
    return true;
}

void CFlatButton::setRadioGroup(const QString& name)
{
    m_radioGroup = name;
}

// Appearance 2 turns the gradient upside down: kFaceTop moves to the bottom, and the colour that
// follows the pointer to the top. With other values only the bottom colour changes under the
// pointer.
QColor CFlatButton::faceTopColor() const
{
    const QRgb bottom = m_hover ? kHoverBottom : kFaceBottom;
    return QColor::fromRgb(m_appearance == 2 ? bottom : kFaceTop);
}

QColor CFlatButton::faceBottomColor() const
{
    const QRgb bottom = m_hover ? kHoverBottom : kFaceBottom;
    return QColor::fromRgb(m_appearance == 2 ? kFaceTop : bottom);
}

// A label of 60 by 16 without a bitmap gives a link 68 by 20, a check or radio mark 13 + 4 + 60 +
// 4 = 81 by 20, and the remaining kinds 76 by 24, which are never smaller than 75 by 23. A bitmap
// 16 wide adds 20 to the width, or 16 when there is no text.
QSize CFlatButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const QSize textSize = metrics.size(Qt::TextShowMnemonic, text());
    int width = textSize.width();
    int height = qMax(textSize.height(), metrics.height());
    if (!m_bitmap.isNull()) {
        const QSize bitmapSize = m_bitmap.deviceIndependentSize().toSize();
        width += bitmapSize.width() + (text().isEmpty() ? 0 : kPadding);
        height = qMax(height, bitmapSize.height());
    }
    if (isLink())
        return QSize(width + 2 * kPadding, height + kPadding);
    if (m_kind == kCheckBoxKind || m_kind == kRadioKind)
        return QSize(kMarkSize + kPadding + width + kPadding, qMax(height, kMarkSize) + kPadding);
    return QSize(qMax(width + 4 * kPadding, 75), qMax(height + 2 * kPadding, 23));
}

void CFlatButton::enterEvent(QEnterEvent* event)
{
    if (tracksHover() && !m_hover) {
        m_hover = true;
        update();
    }
    QPushButton::enterEvent(event);
}

void CFlatButton::leaveEvent(QEvent* event)
{
    if (m_hover) {
        m_hover = false;
        update();
    }
    QPushButton::leaveEvent(event);
}

QList<CFlatButton*> CFlatButton::radioGroupMembers() const
{
    // Outside a group the list holds just this button, so callers can always find it there.
    if (!isRadio() || !parentWidget())
        return { const_cast<CFlatButton*>(this) };
    QList<CFlatButton*> members;
    const auto siblings = parentWidget()->findChildren<CFlatButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (CFlatButton* other : siblings) {
        if (other == this || (other->isRadio() && other->m_radioGroup == m_radioGroup))
            members.append(other);
    }
    return members;
}

void CFlatButton::keyPressEvent(QKeyEvent* event)
{
    // The arrows move through a radio group and choose as they go, as with
    // any radio buttons; the choice runs the click's handler.
    int step = 0;
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Down)
        step = 1;
    else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Up)
        step = -1;
    // Arrows from the numeric keypad carry KeypadModifier and still count; with Shift, Ctrl or Alt
    // the key goes to QPushButton.
    if (!isRadio() || step == 0 || event->modifiers() & ~Qt::KeypadModifier) {
        QPushButton::keyPressEvent(event);
        return;
    }
    const QList<CFlatButton*> members = radioGroupMembers();
    const qsizetype count = members.size();
    qsizetype at = members.indexOf(this);
    // Tries each other member at most once, passing over disabled and hidden ones, and never comes
    // back to this button.
    for (qsizetype tried = 1; tried < count; ++tried) {
        // The remainder of a negative number is negative in C++, hence the second count. From
        // member 0 of 4 with step -1, -1 % 4 is -1, plus 4 is 3: the last member.
        CFlatButton* next = members.at(((at + step * tried) % count + count) % count);
        if (!next->isEnabled() || !next->isVisible())
            continue;
        next->setFocus(Qt::TabFocusReason);
        if (!next->isChecked())
            next->click();
        break;
    }
    // Accepted even if no member could take the focus, so that the arrow does not travel on to the
    // parent.
    event->accept();
}

// Push buttons and links pass through here too, but setChecked() does nothing on a button that is
// not checkable.
void CFlatButton::nextCheckState()
{
    // A radio mark, or any member of a radio group, cannot be unchecked by a click.
    if (isRadio())
        setChecked(true);
    else
        setChecked(!isChecked());
    // QAbstractButton holds back checkStateSet() while it handles a click, so the group is updated
    // here; a setChecked() from code reaches it through checkStateSet().
    uncheckGroupMembers();
}

void CFlatButton::checkStateSet()
{
    uncheckGroupMembers();
}

void CFlatButton::uncheckGroupMembers()
{
    // Only a button that has just become checked clears the others. This also ends the recursion:
    // setChecked(false) below calls this method on the other button, which is then unchecked and
    // returns here.
    if (m_radioGroup.isEmpty() || !isChecked() || !parentWidget())
        return;
    const auto siblings = parentWidget()->findChildren<CFlatButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (CFlatButton* other : siblings) {
        if (other != this && other->m_radioGroup == m_radioGroup && other->isChecked())
            other->setChecked(false);
    }
}

void CFlatButton::onClicked()
{
    if (!isLink())
        return;
    // The label itself supplies the address, so changing a link's text changes where it leads.
    if (!qm::openUrl(QUrl(qm::linkAddress(text()), QUrl::TolerantMode)))
        qm::messageBox(kBrowserFailedText, qm::MB_OK | qm::MB_ICONSTOP);
}

void CFlatButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor textColor = isEnabled() ? QColor::fromRgb(isLink() ? kLinkColor : kTextColor)
                                         : palette().color(QPalette::Disabled, QPalette::ButtonText);
    QRect area = rect();
    if (isLink()) {
        paintLabel(painter, area.adjusted(kPadding, 0, -kPadding, 0), textColor);
    } else if (m_kind == kCheckBoxKind || m_kind == kRadioKind) {
        const QRect box(area.x() + 1, area.y() + (area.height() - kMarkSize) / 2, kMarkSize, kMarkSize);
        paintMark(painter, box);
        // QRect::right() is the last pixel inside the box, hence the 1. With area.x() at 0 the box
        // covers pixels 1 to 13 and the label starts at 18.
        area.setLeft(box.right() + 1 + kPadding);
        paintLabel(painter, area, textColor);
    } else {
        paintFace(painter);
        // The label moves with the face, under the same condition that makes paintFace() draw it
        // sunken.
        if (isDown() || (isToggle() && isChecked()))
            area.translate(1, 1);
        paintLabel(painter, area, textColor);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void CFlatButton::paintFace(QPainter& painter)
{
    const bool sunken = isDown() || (isToggle() && isChecked());
    QRect face = rect();
    // The frame is drawn first, and the fill that follows then keeps one pixel in from the edge.
    // Frame 0 gives the whole rectangle to the fill.
    switch (m_frame) {
    case 1:
        painter.setPen(QColor::fromRgb(kHoverBottom));
        // A one-pixel pen covers one pixel more than the rectangle's width and height, so 75 by 23
        // is drawn as 74 by 22 to stay inside the widget.
        painter.drawRect(face.adjusted(0, 0, -1, -1));
        face.adjust(1, 1, -1, -1);
        break;
    case 2: {
        QStyleOptionButton option;
        option.initFrom(this);
        option.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
        if (isToggle() && isChecked())
            option.state |= QStyle::State_On;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
        face.adjust(1, 1, -1, -1);
        break;
    }
    case 3:
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor::fromRgb(sunken ? kTextColor : kHoverBottom));
        painter.setBrush(Qt::NoBrush);
        // The half pixel centres the antialiased pen on whole pixels and keeps the line sharp.
        painter.drawRoundedRect(QRectF(face).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter.setRenderHint(QPainter::Antialiasing, false);
        face.adjust(1, 1, -1, -1);
        break;
    default:
        break;
    }
    // The plain kind takes the palette's button colour and ignores appearance, pointer and pressed
    // state in its fill.
    if (m_kind == kPlainKind) {
        painter.fillRect(face, palette().button());
        return;
    }
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    // Pressed or checked swaps the two ends, whichever way round the appearance has them.
    gradient.setColorAt(0, sunken ? faceBottomColor() : faceTopColor());
    gradient.setColorAt(1, sunken ? faceTopColor() : faceBottomColor());
    painter.fillRect(face, gradient);
}

void CFlatButton::paintMark(QPainter& painter, const QRect& box)
{
    // Saved so that antialiasing and the brush do not carry over to the label and the focus frame.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor::fromRgb(kHoverBottom));
    painter.setBrush(isDown() ? QColor::fromRgb(kFaceBottom) : QColor(Qt::white));
    if (m_kind == kRadioKind) {
        painter.drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgb(kTextColor));
            // Leaves a dot 13 - 7 = 6 across in the middle of the mark.
            painter.drawEllipse(QRectF(box).adjusted(3.5, 3.5, -3.5, -3.5));
        }
    } else {
        painter.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
        if (isChecked()) {
            QPen pen(QColor::fromRgb(kTextColor), 2);
            painter.setPen(pen);
            const QPointF points[] = { { box.left() + 3.0, box.top() + 6.5 }, { box.left() + 5.5, box.top() + 9.5 },
                { box.left() + 10.0, box.top() + 3.5 } };
            painter.drawPolyline(points, 3);
        }
    }
    painter.restore();
}

void CFlatButton::paintLabel(QPainter& painter, QRect area, QColor color)
{
    const bool leftAligned = isLink() || m_kind == kCheckBoxKind || m_kind == kRadioKind;
    int alignment = Qt::AlignVCenter | Qt::TextShowMnemonic | (leftAligned ? Qt::AlignLeft : Qt::AlignHCenter);
    if (!m_bitmap.isNull()) {
        const QSize size = m_bitmap.deviceIndependentSize().toSize();
        // Without text the bitmap is centred, even in the kinds that align to the left.
        if (text().isEmpty()) {
            painter.drawPixmap(
                area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2, m_bitmap);
            return;
        }
        const QFontMetrics metrics = fontMetrics();
        const int total = size.width() + kPadding + metrics.size(Qt::TextShowMnemonic, text()).width();
        // Bitmap and text are centred as one block. In an area 100 wide at 0, a bitmap of 16 and a
        // text of 40 make 60, so the bitmap starts at 20 and the text at 40. When the block is too
        // wide it starts at the left edge.
        const int x = leftAligned ? area.x() : area.x() + qMax(0, (area.width() - total) / 2);
        painter.drawPixmap(x, area.y() + (area.height() - size.height()) / 2, m_bitmap);
        area.setLeft(x + size.width() + kPadding);
        // The area now begins right after the bitmap; centring the text in it would pull the two
        // apart.
        alignment = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic;
    }
    QFont font = painter.font();
    // Set both ways, so that only links are underlined whatever the widget's font says.
    font.setUnderline(isLink());
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(area, alignment, text());
}
