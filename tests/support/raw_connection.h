#pragma once
// A raw TCP connection to a service on 127.0.0.1, for requests no well-behaved client would send
// (or would send all at once).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace iw::test {

class RawConnection {
public:
    explicit RawConnection(int port) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        timeval wait{10, 0};   // a bound on a broken test, not a measurement
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(std::uint16_t(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }
    ~RawConnection() { ::close(fd); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // False when not all of it went (the peer closed; no SIGPIPE for it).
    bool send(const std::string& bytes) {
        return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    // What arrives until `end` has come (or the peer closes, or 10 s pass).
    std::string readUntil(const std::string& end) {
        std::string got;
        char buf[512];
        while (got.find(end) == std::string::npos) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, std::size_t(n));
        }
        return got;
    }
    // The status line of the answer, or "" when none came.
    std::string statusLine() {
        const std::string got = readUntil("\r\n");
        return got.substr(0, got.find("\r\n"));
    }
    bool connected = false;

private:
    int fd = -1;
};

}  // namespace iw::test
