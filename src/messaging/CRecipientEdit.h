#pragma once

#include <QPlainTextEdit>

// The Contacts box of a sending tab: read-only but selectable; after its own
// handling of the Delete key it tells the tab, which removes the selected
// entries.
class CRecipientEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CRecipientEdit(QWidget* parent = nullptr);

signals:
    void deletePressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
