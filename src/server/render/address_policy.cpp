/*
 * Decides whether a rendered page may connect to an address and port. refusalFor() unwraps
 * IPv4-mapped addresses, classifies the result and tests in a fixed order: the server itself is
 * refused first, then a listed endpoint is allowed, and the class together with allowPrivate
 * settles the rest. An empty optional means allowed; a text is the reason for the refusal.
 * schemeRefusal() and portOf() look only at the URL, so the address behind its host still has to
 * go through refusalFor().
 */
#include "server/render/address_policy.h"

namespace kav::server {

namespace {

bool inSubnet(const QHostAddress& address, const char* subnet) {
  return address.isInSubnet(QHostAddress::parseSubnet(QLatin1String(subnet)));
}

QHostAddress unmapped(const QHostAddress& address) {
  if (address.protocol() != QAbstractSocket::IPv6Protocol) return address;
  bool isV4 = false;
  const quint32 v4 = address.toIPv4Address(&isV4);
  return isV4 ? QHostAddress(v4) : address;
}

}  // namespace

AddressClass classifyAddress(const QHostAddress& raw) {
  const QHostAddress address = unmapped(raw);
  // Without this an address that holds nothing would match no range and fall through to public.
  if (address.isNull()) return AddressClass::reserved;
  if (address.protocol() == QAbstractSocket::IPv4Protocol) {
    // Cloud instance metadata services answer on these; they hand out credentials.
    for (const char* metadata : {"169.254.169.254/32", "169.254.170.2/32", "100.100.100.200/32"})
      if (inSubnet(address, metadata)) return AddressClass::metadata;
    if (inSubnet(address, "0.0.0.0/8")) return AddressClass::unspecified;
    if (inSubnet(address, "127.0.0.0/8")) return AddressClass::loopback;
    for (const char* subnet : {"10.0.0.0/8", "172.16.0.0/12", "192.168.0.0/16", "100.64.0.0/10"})
      if (inSubnet(address, subnet)) return AddressClass::privateNetwork;
    if (inSubnet(address, "169.254.0.0/16")) return AddressClass::linkLocal;
    if (inSubnet(address, "224.0.0.0/4")) return AddressClass::multicast;
    for (const char* subnet : {"192.0.0.0/24", "192.0.2.0/24", "198.18.0.0/15", "198.51.100.0/24", "203.0.113.0/24", "240.0.0.0/4"})
      if (inSubnet(address, subnet)) return AddressClass::reserved;
    return AddressClass::publicAddress;
  }
  // Tested before fc00::/7, which contains it; as uniqueLocal it would be opened by allowPrivate.
  if (inSubnet(address, "fd00:ec2::254/128")) return AddressClass::metadata;
  if (address.isEqual(QHostAddress(QHostAddress::AnyIPv6))) return AddressClass::unspecified;
  if (address.isLoopback()) return AddressClass::loopback;
  if (inSubnet(address, "fe80::/10")) return AddressClass::linkLocal;
  if (inSubnet(address, "fc00::/7")) return AddressClass::uniqueLocal;
  if (inSubnet(address, "ff00::/8")) return AddressClass::multicast;
  // Old site-local, IPv4-compatible, documentation, and NAT64 / 6to4 forms that can wrap any IPv4
  // address, private ones included.
  for (const char* subnet : {"fec0::/10", "::/96", "2001:db8::/32", "64:ff9b::/96", "64:ff9b:1::/48", "2002::/16", "100::/64"})
    if (inSubnet(address, subnet)) return AddressClass::reserved;
  return AddressClass::publicAddress;
}

QString addressClassText(AddressClass addressClass) {
  switch (addressClass) {
    case AddressClass::publicAddress: return QStringLiteral("a public address");
    case AddressClass::unspecified: return QStringLiteral("an unspecified address");
    case AddressClass::loopback: return QStringLiteral("a loopback address");
    case AddressClass::privateNetwork: return QStringLiteral("a private network address");
    case AddressClass::linkLocal: return QStringLiteral("a link-local address");
    case AddressClass::uniqueLocal: return QStringLiteral("a unique-local address");
    case AddressClass::metadata: return QStringLiteral("a cloud metadata address");
    case AddressClass::multicast: return QStringLiteral("a multicast address");
    case AddressClass::reserved: return QStringLiteral("a reserved address");
  }
  // The switch has no default, so a compiler can warn when a new class lacks its text.
  return {};
}

std::optional<QString> refusalFor(const QHostAddress& raw, quint16 port, const AddressRules& rules) {
  const QHostAddress address = unmapped(raw);
  const AddressClass addressClass = classifyAddress(address);
  const QHostAddress serverAddress = unmapped(rules.server.address);
  // A server listening on a wildcard address answers on each address of the machine, which cannot
  // be listed here. The port alone then decides: with the server on 8080, port 8080 is refused for
  // any host.
  const bool serverWildcard = serverAddress.isEqual(QHostAddress(QHostAddress::AnyIPv4)) ||
                              serverAddress.isEqual(QHostAddress(QHostAddress::AnyIPv6)) ||
                              serverAddress == QHostAddress(QHostAddress::Any);
  // Stands before the allow list, so listing the server's own endpoint does not open it. Loopback
  // on the server's port is refused even when the server is bound to another address.
  if (port == rules.server.port &&
      (address.isLoopback() || address.isEqual(serverAddress) || addressClass == AddressClass::unspecified || serverWildcard))
    return QStringLiteral("%1 port %2 is this server itself").arg(address.toString()).arg(port);
  for (const Endpoint& allowed : rules.allowedEndpoints)
    if (allowed.port == port && unmapped(allowed.address).isEqual(address)) return std::nullopt;
  if (addressClass == AddressClass::publicAddress) return std::nullopt;
  // The never-useful classes stay refused even on a trusted network.
  const bool neverAllowed = addressClass == AddressClass::metadata || addressClass == AddressClass::unspecified ||
                            addressClass == AddressClass::multicast;
  // With allowPrivate this lets through loopback, private, link-local, unique-local and reserved
  // addresses.
  if (rules.allowPrivate && !neverAllowed) return std::nullopt;
  return QStringLiteral("%1 is %2").arg(address.toString(), addressClassText(addressClass));
}

std::optional<QString> schemeRefusal(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return std::nullopt;
  return QStringLiteral("%1: addresses are not allowed").arg(scheme.isEmpty() ? QStringLiteral("(no scheme)") : scheme);
}

quint16 portOf(const QUrl& url) {
  return static_cast<quint16>(url.port(url.scheme().toLower() == QLatin1String("https") ? 443 : 80));
}

}  // namespace kav::server
