// The operating system's version number as text ("12", "22.04", "6.1"),
// read where the original read the Windows CurrentVersion registry value.
// Tests replace the service (FakeServices.h).
#pragma once

#include <QString>

class SystemVersionService
{
public:
    virtual ~SystemVersionService() = default;
    // The version text; empty when the system tells nothing usable.
    virtual QString CurrentVersion() = 0;
};

// The service in force: the running system's unless a test installed its own.
SystemVersionService &SystemVersion();
// Installs a service (not owned); nullptr restores the default. Returns the previous one.
SystemVersionService *SetSystemVersion(SystemVersionService *service);

// The product version when it is a dotted number ("12", "22.04"), else the
// kernel's major.minor ("6.1" of "6.1.0-18-amd64"), else empty.
QString SystemVersionText(const QString &productVersion, const QString &kernelVersion);
