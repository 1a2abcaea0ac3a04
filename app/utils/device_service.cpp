/*
 * Gets the computer's name through a replaceable lookup and turns every kind of failure into
 * DeviceNameRetrievalException.
 */
#include "utils/device_service.h"

#include <QHostInfo>

#include <exception>

DeviceService::DeviceService()
    : DeviceService(&DeviceService::systemName) {}

DeviceService::DeviceService(NameLookup lookup)
    : m_lookup(std::move(lookup)) {}

QCoro::Task<QString> DeviceService::getName() const {
    QString name;
    try {
        // The lookup runs before the coroutine's first co_return; PrintableError keeps its printed
        // form, other exceptions their what() text.
        name = m_lookup();
    } catch (const PrintableError &error) {
        throw DeviceNameRetrievalException(error.toString());
    } catch (const std::exception &error) {
        throw DeviceNameRetrievalException(QString::fromUtf8(error.what()));
    } catch (...) {
        throw DeviceNameRetrievalException(QStringLiteral("unknown error"));
    }
    if (name.isEmpty())
        throw DeviceNameRetrievalException(QStringLiteral("the computer reports no name"));
    co_return name;
}

QString DeviceService::systemName() {
    QString host = QHostInfo::localHostName();
    const QString domain = QHostInfo::localDomainName();
    // With no domain, or no host, the bare host name comes back; host "pc" with domain "lan" gives
    // "pc.lan".
    if (host.isEmpty() || domain.isEmpty())
        return host;
    return host + u'.' + domain;
}
