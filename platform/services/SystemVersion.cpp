/*
 * Produces the system's version text from Qt's product and kernel versions, unless a test
 * installed its own service. HostVersion asks Qt on each call, and SystemVersionText does the
 * choosing.
 */
#include "SystemVersion.h"

#include "ReplaceableService.h"

#include <QRegularExpression>
#include <QSysInfo>

namespace {

class HostVersion : public SystemVersionService
{
public:
    QString CurrentVersion() override
    {
        return SystemVersionText(QSysInfo::productVersion(), QSysInfo::kernelVersion());
    }
};

ReplaceableService<SystemVersionService, HostVersion> g_systemVersion;

} // namespace

QString SystemVersionText(const QString &productVersion, const QString &kernelVersion)
{
    // Each part is one to nine digits.
    static const QRegularExpression dotted(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9})*$"));
    static const QRegularExpression kernel(QStringLiteral("^([0-9]{1,9})\\.([0-9]{1,9})"));
    const QString product = productVersion.trimmed();
    // A product "22.04" is returned as it is; a product with letters falls through to the kernel.
    if (dotted.match(product).hasMatch())
        return product;
    const QRegularExpressionMatch m = kernel.match(kernelVersion.trimmed());
    if (m.hasMatch())
        return m.captured(1) + QLatin1Char('.') + m.captured(2);
    return QString();
}

SystemVersionService &SystemVersion()
{
    return g_systemVersion.InForce();
}

SystemVersionService *SetSystemVersion(SystemVersionService *service)
{
    return g_systemVersion.Install(service);
}
