#include "app/ProgramOptions.h"

#include "app/CBrevantApp.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <qm_version.h>

namespace qm {
namespace {

// What QGuiApplication and QApplication take from the command line; they
// are Qt's to read, so the parser only steps over them.
const char* const kQtValueOptions[]
    = { "platform", "platformpluginpath", "platformtheme", "plugin", "display", "geometry", "qwindowgeometry", "title",
          "qwindowtitle", "icon", "qwindowicon", "name", "session", "style", "stylesheet", "qmljsdebugger" };
const char* const kQtFlagOptions[] = { "reverse", "testability", "widgetcount", "nograb", "dograb", "sync" };

void addHidden(QCommandLineParser& parser, const QString& name, bool takesValue)
{
    QCommandLineOption option(name);
    if (takesValue)
        option.setValueName(QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
}

} // namespace

DesktopOptions readDesktopOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Qt's own options are single-dash words (-platform, -style).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList { QStringLiteral("h"), QStringLiteral("help") });
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption site(QStringLiteral("site"), QString(), QStringLiteral("HOST[:PORT]"));
    parser.addOptions({ help, version, site });
    for (const char* name : kQtValueOptions)
        addHidden(parser, QLatin1String(name), true);
    for (const char* name : kQtFlagOptions)
        addHidden(parser, QLatin1String(name), false);

    DesktopOptions options;
    if (!parser.parse(arguments)) {
        options.action = DesktopOptions::Action::Usage;
        options.problem = parser.errorText();
        return options;
    }
    if (!parser.positionalArguments().isEmpty()) {
        options.action = DesktopOptions::Action::Usage;
        options.problem = QCoreApplication::translate("qm::ProgramOptions", "unexpected argument: %1")
                              .arg(parser.positionalArguments().constFirst());
        return options;
    }
    if (parser.isSet(help)) {
        options.action = DesktopOptions::Action::Help;
        return options;
    }
    if (parser.isSet(version)) {
        options.action = DesktopOptions::Action::Version;
        return options;
    }
    if (parser.isSet(site)) {
        options.site = parseSite(parser.value(site));
        if (options.site.host.isEmpty()) {
            options.action = DesktopOptions::Action::Usage;
            options.problem = QCoreApplication::translate("qm::ProgramOptions", "--site takes HOST or HOST:PORT");
        }
    }
    return options;
}

QString desktopHelpText()
{
    return QCoreApplication::translate("qm::ProgramOptions",
        "Usage: quillmoor [OPTION]...\n"
        "The Quillmoor Messaging Client: sends SMS, MMS, WAP and fax messages through\n"
        "the Quillmoor gateway to the contacts of the address book.\n"
        "\n"
        "Options:\n"
        "  --site HOST[:PORT]  where the gateway's locator is fetched and the web links\n"
        "                      point (default: $QUILLMOOR_SITE, else www.quillmoor.com)\n"
        "  -h, --help          this text\n"
        "  --version           the program's version and the gateway protocol it speaks\n"
        "\n"
        "Qt's own options, such as -platform and -style, work as in every Qt program.\n");
}

QString versionText(const QString& program)
{
    return program + QLatin1Char(' ') + QLatin1String(QM_VERSION) + QLatin1Char('\n')
        + QCoreApplication::translate("qm::ProgramOptions", "Gateway protocol version %1")
              .arg(CBrevantApp::kProtocolVersion)
        + QLatin1Char('\n');
}

QString usageText(const QString& program, const QString& problem)
{
    return program + QStringLiteral(": ") + problem + QLatin1Char('\n')
        + QCoreApplication::translate("qm::ProgramOptions", "Try '%1 --help' for more information.").arg(program)
        + QLatin1Char('\n');
}

} // namespace qm
