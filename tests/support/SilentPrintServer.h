#pragma once

#include <string>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A print server that takes every connection and never answers: a listening socket on the
// loopback interface that nobody reads from. The kernel completes the connections.
class SilentPrintServer {
public:
    SilentPrintServer() : Socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (Socket >= 0 && ::bind(Socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(Socket, 16) == 0 &&
            ::getsockname(Socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            Port = ntohs(address.sin_port);
    }
    ~SilentPrintServer() { ::close(Socket); }
    SilentPrintServer(const SilentPrintServer&) = delete;
    SilentPrintServer& operator=(const SilentPrintServer&) = delete;

    bool Listening() const { return Port != 0; }

    // The address to put into CUPS_SERVER.
    std::string Address() const { return "127.0.0.1:" + std::to_string(Port); }

    // How many connections were made since the last call.
    int ConnectionsMade()
    {
        ::fcntl(Socket, F_SETFL, O_NONBLOCK);
        int count = 0;
        for (int connection; (connection = ::accept4(Socket, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; ++count)
            ::close(connection);
        return count;
    }

private:
    int Socket;
    int Port = 0;
};
