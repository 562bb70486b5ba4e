// A print server on the loopback interface for the tests of the FONT library: it answers the two
// IPP questions the library asks (CUPS-Get-Default, CUPS-Get-Printers) from a list of printers,
// or, when told to be silent, accepts every connection and never answers, like a server whose
// network is gone. It serves until it is destroyed; the library is pointed at it through
// CUPS_SERVER.
#pragma once

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fonttest {

struct FakePrinter {
    std::string name;
    std::string deviceUri;
};

class FakePrintServer {
public:
    // Both modes accept and read; Silent merely skips the answering, so the client sees a live
    // connection and runs into its own timeout.
    enum class Mode { Answer, Silent };

    // `defaultPrinter` empty: the server has no default destination.
    FakePrintServer(Mode mode, std::vector<FakePrinter> printers = {}, std::string defaultPrinter = {})
        : mode_(mode), printers_(std::move(printers)), default_(std::move(defaultPrinter)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays 0 in the bind, so the system picks a free one and getsockname reads it
        // back; test runs side by side do not collide.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        // On any failure port_ stays 0 and no thread is started, so ok() is false and the
        // destructor has at most the listening socket to close.
        if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(listen_, 16) != 0 || ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~FakePrintServer() {
        // The order matters: the flag ends the loop, the join waits for serve() to hand over its
        // open descriptors, and only then may they be closed here.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (int fd : clients_) ::close(fd);
        if (listen_ >= 0) ::close(listen_);
    }
    FakePrintServer(const FakePrintServer&) = delete;
    FakePrintServer& operator=(const FakePrintServer&) = delete;

    bool ok() const { return port_ != 0; }
    // For CUPS_SERVER.
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    // The IPP operations asked so far.
    std::vector<int> operations() {
        std::lock_guard<std::mutex> l(mutex_);
        return operations_;
    }
    int connections() const { return connections_; }

private:
    struct Client {
        int fd;
        std::string in;
        bool continued = false;  // "100 Continue" sent for the request under way
    };

    void serve() {
        std::vector<Client> clients;
        while (!stop_) {
            // Rebuilt each round so that fds[0] is the listening socket and fds[i] belongs to
            // clients[i - 1].
            std::vector<pollfd> fds{{listen_, POLLIN, 0}};
            for (const auto& c : clients) fds.push_back({c.fd, POLLIN, 0});
            // The 50 ms limit lets the loop notice stop_ when nothing arrives; a timeout or an
            // interrupted poll just goes round again.
            if (::poll(fds.data(), fds.size(), 50) <= 0) continue;
            if (fds[0].revents & POLLIN) {
                const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) {
                    clients.push_back({fd, {}, false});
                    ++connections_;
                }
            }
            for (std::size_t i = 1; i < fds.size(); ++i) {
                // A hang-up or error is read too, so that read() reports it and the descriptor
                // gets closed; left in place it would wake every poll at once.
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                Client& c = clients[i - 1];
                char buf[4096];
                const ssize_t n = ::read(c.fd, buf, sizeof buf);
                if (n <= 0) {
                    ::close(c.fd);
                    // Only marked here, as erasing at once would shift the clients against fds in
                    // the middle of the loop.
                    c.fd = -1;
                    continue;
                }
                c.in.append(buf, static_cast<std::size_t>(n));
                if (mode_ == Mode::Answer) answerWhatIsComplete(c);
            }
            // The silent server keeps its connections open: the client only ever waits.
            const auto closed =
                std::remove_if(clients.begin(), clients.end(), [](const Client& c) { return c.fd < 0; });
            clients.erase(closed, clients.end());
        }
        for (const auto& c : clients) clients_.push_back(c.fd);
    }

    static std::string lower(std::string s) {
        for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    }

    // Answers every request of the connection that has arrived whole (headers and body).
    void answerWhatIsComplete(Client& c) {
        // One read can bring more than one request, so this goes on until what is left is
        // incomplete.
        for (;;) {
            const std::size_t headerEnd = c.in.find("\r\n\r\n");
            if (headerEnd == std::string::npos) return;
            const std::string headers = lower(c.in.substr(0, headerEnd));
            std::size_t length = 0;
            // 15 is the length of "content-length:"; stoul skips the blank after it and stops at
            // the line end. Without the header the length stays 0.
            if (const std::size_t at = headers.find("content-length:"); at != std::string::npos)
                length = std::stoul(headers.substr(at + 15));
            // A client that sent Expect may hold its body back until this goes out, so it must
            // come before the wait for the body.
            if (headers.find("expect: 100-continue") != std::string::npos && !c.continued) {
                send(c.fd, "HTTP/1.1 100 Continue\r\n\r\n");
            }
            // The 4 is the CR LF CR LF that ends the headers: with headerEnd 100 and a length of
            // 50, 154 bytes have to be there.
            if (c.in.size() < headerEnd + 4 + length) {
                // Keeps the next read from sending a second 100 Continue for the same request.
                c.continued = true;
                return;
            }
            const std::string body = c.in.substr(headerEnd + 4, length);
            c.in.erase(0, headerEnd + 4 + length);
            c.continued = false;
            // A real server refuses an HTTP/1.1 request without its host.
            if (headers.find("\r\nhost:") == std::string::npos) {
                send(c.fd, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
                continue;
            }
            send(c.fd, response(body));
        }
    }

    struct Buffer {
        std::string bytes;
        std::size_t at = 0;
    };
    static ssize_t readBuffer(void* ctx, ipp_uchar_t* out, size_t n) {
        auto* b = static_cast<Buffer*>(ctx);
        const std::size_t k = std::min(n, b->bytes.size() - b->at);
        std::memcpy(out, b->bytes.data() + b->at, k);
        b->at += k;
        return static_cast<ssize_t>(k);
    }
    static ssize_t writeBuffer(void* ctx, ipp_uchar_t* in, size_t n) {
        static_cast<Buffer*>(ctx)->bytes.append(reinterpret_cast<const char*>(in), n);
        return static_cast<ssize_t>(n);
    }

    std::string response(const std::string& body) {
        Buffer in{body};
        ipp_t* request = ippNew();
        ippReadIO(&in, &FakePrintServer::readBuffer, 1, nullptr, request);
        const int op = ippGetOperation(request);
        {
            std::lock_guard<std::mutex> l(mutex_);
            operations_.push_back(op);
        }
        // The response takes over the request's id and version, so the request may be deleted only
        // afterwards.
        ipp_t* r = ippNewResponse(request);
        ippDelete(request);
        std::vector<const FakePrinter*> listed;
        if (op == IPP_OP_CUPS_GET_DEFAULT) {
            for (const auto& p : printers_)
                if (p.name == default_) listed.push_back(&p);
        } else if (op == IPP_OP_CUPS_GET_PRINTERS) {
            for (const auto& p : printers_) listed.push_back(&p);
        }
        // Covers a default that matches no printer, a server without printers and any other
        // operation, since none of them fills `listed`.
        if (listed.empty()) ippSetStatusCode(r, IPP_STATUS_ERROR_NOT_FOUND);
        for (std::size_t i = 0; i < listed.size(); ++i) {
            // Without the separator the attributes of two printers would run together in one
            // group; it goes between printers, not after the last.
            if (i > 0) ippAddSeparator(r);
            ippAddString(r, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, listed[i]->name.c_str());
            ippAddString(r, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, listed[i]->deviceUri.c_str());
        }
        Buffer out;
        ippWriteIO(&out, &FakePrintServer::writeBuffer, 1, nullptr, r);
        ippDelete(r);
        return "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " +
               std::to_string(out.bytes.size()) + "\r\n\r\n" + out.bytes;
    }

    static void send(int fd, const std::string& s) {
        std::size_t done = 0;
        while (done < s.size()) {
            // A send may take only part of the bytes, hence the loop. With MSG_NOSIGNAL a client
            // that has hung up gives an error here instead of a SIGPIPE, which would end the test
            // program.
            const ssize_t n = ::send(fd, s.data() + done, s.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }

    // The mode, the printers and the default are set by the constructor and not changed
    // afterwards, so the serving thread reads them without the lock.
    Mode mode_;
    std::vector<FakePrinter> printers_;
    std::string default_;
    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::vector<int> clients_;
    std::mutex mutex_;
    std::vector<int> operations_;
};

}  // namespace fonttest
