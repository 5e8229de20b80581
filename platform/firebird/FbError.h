// The error the Firebird engine reports, as the data-access layer's error
// kind: the engine's status text is the message, and the status vector's
// codes are kept so callers can tell one failure from another.
#pragma once

#include "DataTypes.h"

#include <cstdint>
#include <vector>

namespace Firebird {
class IStatus;
}

class EFirebirdError : public EDatabaseError
{
public:
    EFirebirdError(const QString &message, std::vector<intptr_t> engineCodes,
                   std::vector<intptr_t> systemErrors);

    // The error as the engine reported it in a status vector.
    static EFirebirdError FromStatus(Firebird::IStatus *status);

    QString ClassName() const override { return QStringLiteral("EFirebirdError"); }

    // The engine's error codes (isc_...) in the order reported.
    const std::vector<intptr_t> &EngineCodes() const { return m_engineCodes; }
    // Operating-system error numbers the engine passed on (errno values).
    const std::vector<intptr_t> &SystemErrors() const { return m_systemErrors; }
    bool HasEngineCode(intptr_t code) const;

    // The engine could not open a database because its file does not exist.
    bool IsMissingFile() const;

private:
    std::vector<intptr_t> m_engineCodes;
    std::vector<intptr_t> m_systemErrors;
};
