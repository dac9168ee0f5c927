#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// Reads workbooks in a process of their own, the sheet reader
// (quillmoor-sheet-reader, installed beside the programs), so that a damaged
// file can cost that process its memory or its life and never this one.
//
// The reader is started with posix_spawn and exec, not a bare fork: this
// process runs Qt and worker threads whose locks a forked copy would inherit
// held, and the limit on address space only means something for a process
// that starts small. The reader sets its own limits before it opens the file.
namespace qm::sheetprocess {

struct Limits
{
    // The reader's address space (RLIMIT_AS) and processor time (RLIMIT_CPU).
    std::uint64_t addressSpaceBytes = std::uint64_t(2) << 30;
    int cpuSeconds = 60;
    // How long this process waits for it in all.
    int wallSeconds = 180;
};

struct Options
{
    Limits limits;
    // Called about ten times a second while the reader works, so that a
    // window can show that it is alive.
    std::function<void()> waiting;
};

// Called with every row of the sheet, row 1 first; false stops the read as
// too large.
using RowSink = std::function<bool(const QStringList& cells)>;

// False with the error text when the workbook or the sheet cannot be read:
// the library's own text where it gave one, "The file is damaged or not a
// workbook." when the reader died, hit a limit or sent nonsense.
bool readSheet(
    const QString& path, const QString& sheetName, const RowSink& sink, QString* error, const Options& options = {});

// The names of the workbook's sheets, in workbook order.
bool listSheets(const QString& path, QStringList* names, QString* error, const Options& options = {});

// Where the reader program is: beside the running executable unless set
// (tests and benchmarks that live elsewhere set it).
QString readerProgram();
void setReaderProgram(const QString& path);

inline const char* const kReaderName = "quillmoor-sheet-reader";

} // namespace qm::sheetprocess
