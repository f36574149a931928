#pragma once
// The device's address on its local network, found without sending anything: a UDP socket
// "connected" to an outside address only picks the outgoing interface, whose address the
// socket then reports.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The IPv4 address of the interface that would carry packets to `towardIPv4`:`port`;
// none (and the reason in `error`) when there is no route or the address is not IPv4.
std::optional<std::string> LocalAddressToward(const std::string& towardIPv4, uint16_t port, std::string& error);

}  // namespace platform
