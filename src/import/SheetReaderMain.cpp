// quillmoor-sheet-reader: reads one workbook for the program and sends its
// cells back over standard output (SheetWire.h). It runs under limits that it
// sets itself before it opens the file, so that a damaged workbook can only
// exhaust this process:
//   quillmoor-sheet-reader read FILE SHEET [--address-space-mb N] [--cpu-seconds N]
//   quillmoor-sheet-reader sheets FILE [--address-space-mb N] [--cpu-seconds N]
#include "base/Translations.h"
#include "import/ImportText.h"
#include "import/SheetWire.h"
#include "import/WorkbookReader.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's shadow memory takes more address space than any limit
// allows; in such a build the allocator itself holds the reader to the bound.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=2048:hard_rss_limit_mb=2048";
}
// libfreexl 1.0.6 loses a block of its own on some damaged .xls files.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfreexl.so";
}
#endif

namespace {

bool writeOut(const QByteArray& bytes)
{
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t done = ::write(STDOUT_FILENO, at, std::size_t(left));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        at += done;
        left -= done;
    }
    return true;
}

void setLimit(int resource, rlim_t soft, rlim_t hard)
{
    const rlimit limit { soft, hard };
    ::setrlimit(resource, &limit);
}

void applyLimits(unsigned long long addressSpaceMb, unsigned long long cpuSeconds)
{
    // Whatever happens here ends with this process, and with the program;
    // a program that ended before the request was made is noticed too.
    const pid_t parent = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        std::_Exit(1);
    setLimit(RLIMIT_CORE, 0, 0);
    // The reader writes no files; only its pipe.
    setLimit(RLIMIT_FSIZE, 0, 0);
    if (cpuSeconds > 0)
        setLimit(RLIMIT_CPU, cpuSeconds, cpuSeconds + 1);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    if (addressSpaceMb > 0)
        setLimit(RLIMIT_AS, rlim_t(addressSpaceMb) << 20, rlim_t(addressSpaceMb) << 20);
#else
    (void)addressSpaceMb;
#endif
}

int usage()
{
    std::fputs("usage: quillmoor-sheet-reader read FILE SHEET | sheets FILE [--address-space-mb N] "
               "[--cpu-seconds N]\n",
        stderr);
    return 2;
}

int finish(bool ok, const QString& error)
{
    using namespace qm::sheetwire;
    const bool written = ok ? writeOut(doneFrame()) : writeOut(textFrame(Frame::Error, error));
    return written && ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Its failures reach the user through the program that started it.
    QCoreApplication app(argc, argv);
    qm::installTranslations(app);
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words.append(QString::fromUtf8(argv[i]));
    unsigned long long addressSpaceMb = 2048;
    unsigned long long cpuSeconds = 60;
    QStringList positional;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if ((word == QLatin1String("--address-space-mb") || word == QLatin1String("--cpu-seconds"))
            && i + 1 < words.size()) {
            bool ok = false;
            const qulonglong value = words[++i].toULongLong(&ok);
            if (!ok)
                return usage();
            if (word == QLatin1String("--cpu-seconds"))
                cpuSeconds = value;
            else
                addressSpaceMb = value;
            continue;
        }
        positional.append(word);
    }
    const QString mode = positional.value(0);
    if (!((mode == QLatin1String("read") && positional.size() == 3)
            || (mode == QLatin1String("sheets") && positional.size() == 2)))
        return usage();
    applyLimits(addressSpaceMb, cpuSeconds);
    // A parent that went away closes the pipe: end quietly then.
    std::signal(SIGPIPE, SIG_DFL);

    QString error;
    try {
        if (mode == QLatin1String("sheets")) {
            QStringList names;
            const bool ok = qm::workbook::listSheets(positional[1], &names, &error);
            for (const QString& name : std::as_const(names)) {
                if (!writeOut(qm::sheetwire::textFrame(qm::sheetwire::Frame::SheetName, name)))
                    return 1;
            }
            return finish(ok, error);
        }
        bool pipeOpen = true;
        const bool ok = qm::workbook::readSheet(
            positional[1], positional[2],
            [&](const QStringList& cells) { return pipeOpen = writeOut(qm::sheetwire::rowFrame(cells)); }, &error);
        if (!pipeOpen)
            return 1;
        return finish(ok, error);
    } catch (const std::bad_alloc&) {
        return finish(false, qm::importtext::kNotAWorkbook);
    } catch (const std::exception&) {
        return finish(false, qm::importtext::kNotAWorkbook);
    }
}
