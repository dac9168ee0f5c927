// quillmoor-gatewayd: a local stand-in for the Quillmoor gateway and its web
// site, for demos and tests. Listens on 127.0.0.1 only.
#include "GatewaySimulator.h"

#include <QRandomGenerator>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Written by the signal handler and read through the pointer main passes to run. A volatile
// sig_atomic_t can be stored to from a handler without the main flow seeing a half-written value.
volatile std::sig_atomic_t g_stop = 0;

// Just sets the flag, because few library calls may be made inside a signal handler. Both SIGTERM
// and SIGINT lead here, and a second signal merely stores 1 again.
void onSignal(int)
{
    g_stop = 1;
}

const char* const kHint = "Try 'quillmoor-gatewayd --help' for more information.\n";

void usage(std::FILE* out)
{
    std::fputs("usage: quillmoor-gatewayd [options]\n"
               "  --port P                  listen on 127.0.0.1:P (0 picks a free port; default 8090)\n"
               "  --password PW             the demo account's password (else $QUILLMOOR_GATEWAYD_PASSWORD,\n"
               "                            else a random one, printed at start)\n"
               "  --protocol-version N      what getVersion reports (default 103)\n"
               "  --client-version V        the client version the locator names (default 2.24)\n"
               "  --idle-timeout S          sessions expire after S idle seconds (default 900)\n"
               "  --balance D               the account's opening balance (default 25.00)\n"
               "  --max-file-size N         the locator's fax limit in bytes\n"
               "  --max-file-size-mobile N  the locator's media limit in bytes\n"
               "  --error OP=CODE           OP answers with nErrorCode CODE\n"
               "  --fault OP                OP answers with a SOAP fault\n"
               "  --delay OP=S              OP answers after S seconds\n"
               "  --malformed OP            OP answers with a body that is not XML\n"
               "  --status TEXT             getStatus answers TEXT for every known receipt, control\n"
               "                            characters sent raw\n",
        out);
}

// Splits at the first '=', so "send=5" gives op "send" and value 5. A missing '=' or an empty name
// fails before op is touched; "send=" and "send=5x" fail in toInt, after op has been set, so use
// the outputs only when this returns true.
bool splitAssignment(const char* text, QByteArray& op, int& value)
{
    const QByteArray assignment(text);
    const qsizetype equals = assignment.indexOf('=');
    if (equals <= 0)
        return false;
    bool ok = false;
    op = assignment.left(equals);
    value = assignment.mid(equals + 1).toInt(&ok);
    return ok;
}

// Draws from the operating system's generator. The alphabet leaves out look-alikes such as l, 1, O
// and 0, since the password is read off the terminal.
QByteArray randomPassword()
{
    static const char kAlphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QByteArray password;
    // The -1 drops the string's terminating NUL, and bounded excludes its upper limit, so the
    // index stays within the 56 characters, 0 to 55.
    for (int i = 0; i < 12; ++i)
        password += kAlphabet[QRandomGenerator::system()->bounded(int(sizeof kAlphabet - 1))];
    return password;
}

} // namespace

int main(int argc, char** argv)
{
    qm::SimulatorOptions options;
    bool passwordGiven = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto needs = [&](const char* name) {
            if (std::strcmp(arg, name) != 0)
                return false;
            if (!value) {
                std::fprintf(stderr, "quillmoor-gatewayd: %s needs a value\n", name);
                std::fputs(kHint, stderr);
                std::exit(2);
            }
            ++i;
            return true;
        };
        QByteArray op;
        int number = 0;
        if (std::strcmp(arg, "--help") == 0) {
            usage(stdout);
            return 0;
        } else if (needs("--port")) {
            options.port = std::atoi(value);
        } else if (needs("--password")) {
            options.password = value;
            passwordGiven = true;
        } else if (needs("--protocol-version")) {
            options.protocolVersion = std::atoi(value);
        } else if (needs("--client-version")) {
            options.clientVersion = value;
        } else if (needs("--idle-timeout")) {
            options.idleTimeoutSeconds = std::atoi(value);
        } else if (needs("--balance")) {
            options.balance = std::atof(value);
        } else if (needs("--max-file-size")) {
            options.maxFileSize = std::atoi(value);
        } else if (needs("--max-file-size-mobile")) {
            options.maxFileSizeMobile = std::atoi(value);
        } else if (needs("--error") && splitAssignment(value, op, number)) {
            options.errorCodes.insert(op, number);
        } else if (needs("--delay") && splitAssignment(value, op, number)) {
            options.delays.insert(op, number);
        } else if (needs("--fault")) {
            options.faults.insert(value, true);
        } else if (needs("--malformed")) {
            options.malformed.insert(value, true);
        } else if (needs("--status")) {
            options.statusText = value;
        } else {
            std::fprintf(stderr, "quillmoor-gatewayd: unknown or malformed option %s\n", arg);
            std::fputs(kHint, stderr);
            return 2;
        }
    }
    if (!passwordGiven) {
        options.password = qgetenv("QUILLMOOR_GATEWAYD_PASSWORD");
        passwordGiven = !options.password.isEmpty();
    }
    // A chosen password is not echoed; only a generated one must be shown.
    if (passwordGiven) {
        std::printf("quillmoor-gatewayd: demo account user \"demo\", password as given\n");
    } else {
        options.password = randomPassword();
        std::printf("quillmoor-gatewayd: demo account user \"demo\", password \"%s\"\n", options.password.constData());
    }

    struct sigaction action
    {
    };
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    qm::GatewaySimulator simulator(std::move(options));
    return simulator.run(&g_stop);
}
