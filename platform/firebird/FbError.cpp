/*
 * Turns an engine status into EFirebirdError. The status vector is walked once to collect engine
 * codes and system error numbers, the engine's formatted text becomes the message, and the lookups
 * search those kept codes.
 */
#include "FbError.h"

#include "FbApi.h"

#include <algorithm>
#include <cerrno>

EFirebirdError::EFirebirdError(const QString &message, std::vector<intptr_t> engineCodes,
                               std::vector<intptr_t> systemErrors)
    : EDatabaseError(message),
      m_engineCodes(std::move(engineCodes)),
      m_systemErrors(std::move(systemErrors))
{
}

EFirebirdError EFirebirdError::FromStatus(Firebird::IStatus *status)
{
    std::vector<intptr_t> codes;
    std::vector<intptr_t> system;
    const intptr_t *v = status->getErrors();
    // The vector is a run of tag/value pairs that ends at isc_arg_end. A cstring argument takes
    // three slots (tag, length, pointer), so it skips ahead on its own instead of taking the
    // shared step of two.
    while (v && *v != isc_arg_end) {
        switch (*v) {
        case isc_arg_cstring: // length and pointer
            v += 3;
            continue;
        case isc_arg_gds:
            codes.push_back(v[1]);
            break;
        case isc_arg_unix:
        case isc_arg_win32:
            system.push_back(v[1]);
            break;
        default:
            break;
        }
        v += 2;
    }

    char text[2048];
    const unsigned n = fb::Util()->formatStatus(text, sizeof text, status);
    // The length is capped at one below the buffer size, so the text read never runs past the
    // array.
    QString message = QString::fromUtf8(text, int(std::min<unsigned>(n, sizeof text - 1)));
    if (message.isEmpty())
        message = QStringLiteral("Firebird error");
    return EFirebirdError(message, std::move(codes), std::move(system));
}

bool EFirebirdError::HasEngineCode(intptr_t code) const
{
    return std::find(m_engineCodes.begin(), m_engineCodes.end(), code) != m_engineCodes.end();
}

bool EFirebirdError::IsMissingFile() const
{
    if (!HasEngineCode(isc_io_error))
        return false;
    return std::find(m_systemErrors.begin(), m_systemErrors.end(), intptr_t(ENOENT))
           != m_systemErrors.end();
}
