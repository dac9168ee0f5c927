#pragma once

#include <QString>
#include <QStringList>

// The whole content of a file as code-page text. False when the file is
// empty, cannot be read whole or is being written by another opener; never
// shows a message.
bool readFileText(const QString& path, QString& text);

// Creates or truncates path and writes text's code-page bytes. False, with
// the file left created and empty, when text is empty; false without
// touching the file when text holds a character the code page cannot hold;
// false on any file error or when another opener holds the file.
bool writeFileText(const QString& path, const QString& text);

// A saved SMS message and the recipients it was written for, one ".tpl" file
// per template: contacts, "{|/SEP/|}", message, nothing else.
class MessageTemplate
{
public:
    QString name;
    QString contacts; // the tab's recipient list text, possibly empty
    QString message; // the composed text (a Unicode message in its "%%UNICODE%%" form)

    // The file of a template in folder.
    static QString filePath(const QString& folder, const QString& name);
    // The template names in folder (files "*.tpl", not folders), sorted.
    static QStringList list(const QString& folder);

    // The file content of contacts and message.
    static QString content(const QString& contacts, const QString& message);
    // Cuts content into contacts and message, each trimmed; false unless it
    // holds exactly one separator.
    static bool parse(const QString& content, QString& contacts, QString& message);

    // Creates folder if needed and writes the file, replacing a template of
    // the same name; false when it could not be written.
    bool save(const QString& folder) const;
    // Reads the template name from folder; false when the file cannot be
    // read, is empty or is not two parts.
    bool load(const QString& folder, const QString& templateName);
};
