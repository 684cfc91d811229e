#pragma once

#include "server/server_options.h"

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace kav::server {

enum class AddressClass { publicAddress, unspecified, loopback, privateNetwork, linkLocal, uniqueLocal, metadata, multicast, reserved };

// IPv4-mapped IPv6 addresses are judged as the IPv4 address they carry.
AddressClass classifyAddress(const QHostAddress& address);
// "a loopback address", "a private network address", …
QString addressClassText(AddressClass addressClass);

// Where a rendered page may connect.
struct AddressRules {
  bool allowPrivate = false;
  QList<Endpoint> allowedEndpoints;
  // The server itself: never reachable from a page, also not with allowPrivate.
  Endpoint server;
};

// Why a connection to address:port is refused, or nothing when it is allowed.
std::optional<QString> refusalFor(const QHostAddress& address, quint16 port, const AddressRules& rules);
// Only http and https reach the network; nothing when the scheme is fine.
std::optional<QString> schemeRefusal(const QUrl& url);
// The port a URL connects to.
quint16 portOf(const QUrl& url);

}  // namespace kav::server
