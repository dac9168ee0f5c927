#pragma once

#include "base/UiText.h"

#include <QColor>
#include <QPixmap>
#include <QPushButton>

// The program's owner-drawn button: push-button looks with a gradient face,
// toggles (optionally in a named radio group), and a web-link look.
class CFlatButton : public QPushButton
{
    Q_OBJECT

public:
    // Kinds 0 to 6 are push buttons, 7 to 10 toggles, 11 a web link.
    static constexpr int kPlainKind = 0;
    static constexpr int kPushKind = 1;
    static constexpr int kToggleKind = 7;
    static constexpr int kCheckBoxKind = 9;
    static constexpr int kRadioKind = 10;
    static constexpr int kLinkKind = 11;

    // The colours of the faces, frames, marks and texts are in Colours.h.
    static constexpr QRgb kDefaultTransparent = 0xffff00ff;

    static inline constexpr qm::UiText kBrowserFailedText { "CFlatButton",
        QT_TRANSLATE_NOOP("CFlatButton", "Could not open browser and navigate to selected link") };

    explicit CFlatButton(QWidget* parent = nullptr);
    explicit CFlatButton(const QString& text, QWidget* parent = nullptr);

    // The standard push button: kind 1, frame 2, appearance 1.
    void setStandardLook();

    void setKind(int kind);
    int kind() const { return m_kind; }
    void setFrame(int frame);
    int frame() const { return m_frame; }
    void setAppearance(int appearance);
    int appearance() const { return m_appearance; }

    // Draws the bitmap of resource (a Qt resource path) on the face, leaving
    // out the pixels of the transparent colour. False when it cannot be read.
    bool setBitmap(const QString& resource, QColor transparent = QColor::fromRgb(kDefaultTransparent));
    bool hasBitmap() const { return !m_bitmap.isNull(); }

    // Toggles sharing a group name among their siblings act as radio buttons.
    void setRadioGroup(const QString& name);
    QString radioGroup() const { return m_radioGroup; }

    bool isToggle() const { return m_kind >= kToggleKind && m_kind <= kRadioKind; }
    // A radio mark or a member of a radio group: a radio button to the user.
    bool isRadio() const { return isToggle() && (m_kind == kRadioKind || !m_radioGroup.isEmpty()); }
    // The other members of its radio group among its siblings, itself included, in creation order.
    QList<CFlatButton*> radioGroupMembers() const;
    bool isLink() const { return m_kind == kLinkKind; }
    bool tracksHover() const { return m_kind == 2 || m_kind == 4 || m_kind == 6 || m_kind == 8; }
    bool isHover() const { return m_hover; }

    // The colours of the face from top to bottom in its current state.
    QColor faceTopColor() const;
    QColor faceBottomColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* event) override;
    void checkStateSet() override;

private:
    void onClicked();
    void uncheckGroupMembers();
    void paintFace(class QPainter& painter);
    void paintMark(class QPainter& painter, const QRect& box);
    void paintLabel(class QPainter& painter, QRect area, QColor color);

    int m_kind = kPushKind;
    int m_frame = 2;
    int m_appearance = 1;
    bool m_hover = false;
    QString m_radioGroup;
    QPixmap m_bitmap;
};
