// One workbook reader (.xlsx, .ods or .xls, by QM_FUZZ_EXTENSION) as the
// sheet reader process runs it: the sheet list, then every cell of the sheet.
// What the libraries get wrong lands in tests/import/fixtures/damaged/, where
// the suite checks that the program survives it through the reader process.
#include "import/WorkbookReader.h"

#include <QFile>
#include <cstdint>
#include <dlfcn.h>
#include <iconv.h>
#include <unistd.h>

#if defined(QM_FUZZ_UNCHECKED_ICONV)
// libfreexl 1.0.6 hands iconv an input length beyond its stack buffer on
// many damaged .xls files (damaged/freexl-iconv-underflow-*.xls); the
// sanitizer's iconv wrapper reports that at once, so this fuzzer could find
// nothing else. Ours wins over the wrapper and calls the C library directly;
// the sheet reader process is what keeps the program safe from the fault.
extern "C" size_t iconv(iconv_t cd, char** in, size_t* inLeft, char** out, size_t* outLeft)
{
    using Iconv = size_t (*)(iconv_t, char**, size_t*, char**, size_t*);
    static const auto real = reinterpret_cast<Iconv>(::dlsym(RTLD_NEXT, "iconv"));
    return real(cd, in, inLeft, out, outLeft);
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One file per process, gone with it.
    static const struct Scratch
    {
        QString path = QStringLiteral("/tmp/qm-fuzz-%1" QM_FUZZ_EXTENSION).arg(::getpid());
        ~Scratch() { QFile::remove(path); }
    } scratch;
    const QString& path = scratch.path;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QString error;
    QStringList names;
    qm::workbook::listSheets(path, &names, &error);
    qsizetype cells = 0;
    qm::workbook::readSheet(
        path, names.value(0, QStringLiteral("Contacts")),
        [&](const QStringList& row) {
            cells += row.size();
            return cells < 4'000'000;
        },
        &error);
    return 0;
}
