// The filter language on any text: it compiles or is refused with
// EFilterError, and a compiled program evaluates over every record of a
// dataset of every field type. Any other exception, crash or sanitizer
// report is a finding.
#include "FilterProgram.h"
#include "FuzzDataSets.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::unique_ptr<TMemDataSet> ds = makeFuzzDataSet();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    std::unique_ptr<FilterProgram> program;
    try {
        program = std::make_unique<FilterProgram>(*ds, text);
    } catch (const EFilterError &) {
        return 0;
    }
    for (int record = 0; record < ds->StoredRecordCount(); ++record)
        (void)program->Matches(record);
    return 0;
}
