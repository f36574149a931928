/*
 * Finds the local IPv4 address used toward a destination by connecting a datagram socket and
 * reading back the address the system bound it to.
 */
#include "platform/services/LocalAddress.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

std::optional<std::string> LocalAddressToward(const std::string& towardIPv4, uint16_t port, std::string& error) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    // Only dotted IPv4 text gives 1, so host names and IPv6 addresses end here, before a socket is
    // opened.
    if (inet_pton(AF_INET, towardIPv4.c_str(), &to.sin_addr) != 1) {
        error = "not an IPv4 address: " + towardIPv4;
        return std::nullopt;
    }
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("cannot open a UDP socket: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::optional<std::string> out;
    sockaddr_in local{};
    socklen_t len = sizeof local;
    char text[INET_ADDRSTRLEN] = {};
    // Order matters: the socket has no specific local address to report until connect has chosen
    // one.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        error = "no route to " + towardIPv4 + ": " + std::strerror(errno);
    } else if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) != 0 ||
               !inet_ntop(AF_INET, &local.sin_addr, text, sizeof text)) {
        error = std::string("cannot read the socket's address: ") + std::strerror(errno);
    } else {
        out = text;
    }
    // Success and failure both reach this close; the messages above have already read errno, which
    // close could change.
    close(fd);
    return out;
}

}  // namespace platform
