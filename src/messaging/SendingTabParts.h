#pragma once

#include <QPlainTextEdit>
#include <QRect>
#include <QString>

class CFlatButton;
class QLabel;
class QLineEdit;

namespace qm {

// A multi-line box with an input limit that typing and pasting cannot pass;
// text set by the program may, so that the counting sees it.
class CLimitedTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CLimitedTextEdit(QWidget* parent, int limit) : QPlainTextEdit(parent), m_limit(limit) { }
    void setInputLimit(int limit) { m_limit = limit; }
    int inputLimit() const { return m_limit; }

signals:
    // Ctrl+Return: the message is to go, not to get a line break.
    void sendKeyPressed();

protected:
    int room() const;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int m_limit;
};

// The pieces the sending tabs build alike.
namespace tabparts {

// A flat button with its caption (without "&") as accessible name.
CFlatButton* button(QWidget* parent, const QString& caption, const char* name, const QRect& rect);
QLabel* label(QWidget* parent, const QString& text, const QRect& rect);
QLineEdit* readOnlyBox(QWidget* parent, const char* name, const QString& accessible, const QRect& rect);
// "S&end >": Alt+E while the focus is anywhere in the tab; the main window's
// "&Exit" keeps Alt+E everywhere else.
CFlatButton* sendButton(QWidget* tab, const QRect& rect);

} // namespace tabparts

} // namespace qm
