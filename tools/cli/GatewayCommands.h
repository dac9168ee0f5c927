#pragma once

#include <QString>
#include <QStringList>

class CBrevantApp;

namespace cli {

// Where the locator is fetched: --site, else QUILLMOOR_SITE, else the
// operator's site (an empty host).
struct SiteOption
{
    QString host;
    int port = 0;
};

// "HOST" or "HOST:PORT" with a port from 1 to 65535; false otherwise.
bool parseSite(const QString& text, SiteOption& site);

// True for the words that start a gateway command.
bool isGatewayCommand(const QString& word);
// The command help of the gateway commands: of one, or all when empty.
QString gatewayCommandHelp(const QString& command);

// Runs balance, status or send-sms: locate, log in, the command, log out.
// words start with the command word.
int runGatewayCommand(CBrevantApp& app, const QString& contactsFolder, const SiteOption& site, QStringList words);

} // namespace cli
