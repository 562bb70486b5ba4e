#include "fontctl/default_printer.h"

#include <cups/cups.h>
#include <poll.h>
#include <strings.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fontctl {
namespace {

using Clock = std::chrono::steady_clock;

// The first "Default" line of an lpoptions file: "Default name[/instance] [options]".
std::string defaultOfOptionsFile(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string keyword, name;
        if (!(words >> keyword) || strcasecmp(keyword.c_str(), "Default") != 0) continue;
        if (!(words >> name)) continue;
        return name.substr(0, name.find('/'));
    }
    return {};
}

// One conversation with the print server, given up when its time has run out.
class ServerQuestion {
public:
    enum class Answer { Found, NotFound, NoAnswer };

    ServerQuestion() : deadline_(Clock::now() + std::chrono::milliseconds(kServerTimeoutMs)) {
        http_ =
            httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kServerTimeoutMs, nullptr);
        // CUPS asks the callback each time a wait runs out; it gives up once the time is over.
        if (http_) httpSetTimeout(http_, 0.05, &ServerQuestion::goOn, this);
    }
    ~ServerQuestion() {
        if (http_) httpClose(http_);
    }
    ServerQuestion(const ServerQuestion&) = delete;
    ServerQuestion& operator=(const ServerQuestion&) = delete;

    // The server's default destination.
    Answer defaultDestination(std::string& name, std::string& uri) {
        ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
        requestNameAndUri(request);
        return firstOf(ask(request), nullptr, name, uri);
    }

    // The destination of that name among the server's printers and classes.
    Answer destination(const std::string& wanted, std::string& name, std::string& uri) {
        ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
        requestNameAndUri(request);
        return firstOf(ask(request), wanted.c_str(), name, uri);
    }

private:
    static int goOn(http_t*, void* self) { return Clock::now() < static_cast<ServerQuestion*>(self)->deadline_; }

    static void requestNameAndUri(ipp_t* request) {
        static const char* const attributes[] = {"printer-name", "device-uri"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, attributes);
    }

    // Takes the request; nothing when the server did not answer in time. The request is sent
    // as cupsSendRequest sends it, but without asking for "100 Continue", whose wait CUPS fixes
    // at a whole second; and the wait for the answer is ours, bounded by the time left.
    ipp_t* ask(ipp_t* request) {
        const bool sent = http_ && Clock::now() < deadline_ && send(request);
        ippDelete(request);
        if (!sent || !answerArrives()) return nullptr;
        return cupsGetResponse(http_, "/");
    }

    bool send(ipp_t* request) {
        httpClearFields(http_);
        httpSetLength(http_, ippLength(request));
        httpSetField(http_, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
        if (httpPost(http_, "/") != 0) return false;
        ippSetState(request, IPP_STATE_IDLE);
        for (;;) {
            const ipp_state_t state = ippWrite(http_, request);
            if (state == IPP_STATE_DATA) break;
            if (state == IPP_STATE_ERROR) return false;
        }
        return httpFlushWrite(http_) >= 0;
    }

    bool answerArrives() {
        if (httpGetReady(http_)) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{httpGetFd(http_), POLLIN, 0};
        int r;
        do r = ::poll(&p, 1, static_cast<int>(left));
        while (r < 0 && errno == EINTR);
        return r > 0;
    }

    // The first destination of the response (of that name, when one is wanted).
    static Answer firstOf(ipp_t* response, const char* wanted, std::string& name, std::string& uri) {
        if (!response) return Answer::NoAnswer;
        const ipp_status_t status = ippGetStatusCode(response);
        Answer answer = status == IPP_STATUS_ERROR_NOT_FOUND ? Answer::NotFound : Answer::NoAnswer;
        if (status <= IPP_STATUS_OK_EVENTS_COMPLETE) {
            answer = Answer::NotFound;
            std::string n, u;
            auto take = [&] {
                if (n.empty() || (wanted && strcasecmp(n.c_str(), wanted) != 0)) return false;
                name = n;
                uri = u;
                return true;
            };
            for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
                const char* attribute = ippGetName(a);
                if (!attribute) {  // the end of one destination's group
                    if (take()) break;
                    n.clear();
                    u.clear();
                    continue;
                }
                if (ippGetGroupTag(a) != IPP_TAG_PRINTER) continue;
                const char* value = ippGetString(a, 0, nullptr);
                if (!value) continue;
                if (std::string_view(attribute) == "printer-name") n = value;
                if (std::string_view(attribute) == "device-uri") u = value;
            }
            if (!name.empty() || take()) answer = Answer::Found;
        }
        ippDelete(response);
        return answer;
    }

    Clock::time_point deadline_;
    http_t* http_ = nullptr;
};

}  // namespace

std::string UserDefaultName() {
    const char* env = std::getenv("LPDEST");
    if (!env) {
        env = std::getenv("PRINTER");
        if (env && std::string_view(env) == "lp") env = nullptr;
    }
    if (env) return env;
    if (const char* home = std::getenv("HOME"); home && *home) {
        std::string name = defaultOfOptionsFile(std::string(home) + "/.cups/lpoptions");
        if (!name.empty()) return name;
    }
    const char* root = std::getenv("CUPS_SERVERROOT");
    return defaultOfOptionsFile(std::string(root && *root ? root : "/etc/cups") + "/lpoptions");
}

std::optional<std::string> DefaultPrinterLine() {
    using Answer = ServerQuestion::Answer;
    const std::string named = UserDefaultName();
    ServerQuestion server;
    std::string name, uri;
    const Answer answer = named.empty() ? server.defaultDestination(name, uri) : server.destination(named, name, uri);
    switch (answer) {
        case Answer::Found:
            return name + ",CUPS," + (uri.empty() ? std::string("cups:") : uri);
        case Answer::NotFound:
            // A printer the user named that does not exist is no printer; a server without a
            // default has none to offer, just as one without printers.
            if (!named.empty()) return std::nullopt;
            return kPrintToFileLine;
        case Answer::NoAnswer:
            break;
    }
    return kPrintToFileLine;
}

bool PrinterExists(const std::string& wanted) {
    ServerQuestion server;
    std::string name, uri;
    return server.destination(wanted, name, uri) == ServerQuestion::Answer::Found;
}

}  // namespace fontctl
