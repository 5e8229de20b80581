// The update check's control-file parser on any bytes: it accepts or
// refuses with a reason, never crashes, and what it accepts holds up.
#include "UpdateControlFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const TUpdateParse parse = ParseUpdateControlFile(bytes);
    if (parse.Ok) {
        // An accepted offer names a version and an https page; a refusal says why.
        if (parse.Offer.Version.isNull() || parse.Offer.Page.scheme() != QLatin1String("https"))
            std::abort();
        (void)IsNewerVersion(parse.Offer.Version, QVersionNumber({2022, 4, 1, 17}));
    } else if (parse.Error.isEmpty()) {
        std::abort();
    }
    return 0;
}
