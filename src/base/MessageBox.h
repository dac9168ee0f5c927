#pragma once

#include <QString>

#include <functional>

// The message-box styles and results of the whole program. Every message
// goes through messageBox(), which hands it to the one installed handler
// (the notification box in the desktop program, a recorder in tests).
namespace qm {

enum MessageStyle : unsigned {
    MB_OK = 0x00,
    MB_YESNOCANCEL = 0x03,
    MB_YESNO = 0x04,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_TYPEMASK = 0x0f,
    MB_ICONMASK = 0xf0,
};

enum MessageResult : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};

using MessageBoxHandler = std::function<int(const QString& text, unsigned style)>;

// Installs the handler and returns the one it replaces.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

// Shows a message and returns the button the user chose (IDOK when no handler
// is installed: the text then goes to stderr so that nothing is lost).
int messageBox(const QString& text, unsigned style = MB_OK);

} // namespace qm
