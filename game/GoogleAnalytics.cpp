/*
 * Reports a screen view by building a query URL, sending it through the engine's HTTP service and
 * logging the answer. call_google_analytics joins the endpoint, the tracking identifier and the
 * screen name through hitUrl, which percent-encodes the variable parts. The answer comes back
 * through the request's callback to onHttpRequestCompleted, which logs the status and either the
 * error or a printable dump of the body. The callback uses this node, so the request has to keep
 * it alive.
 */
#include "game/GoogleAnalytics.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Director.h"
#include "engine/services/Services.h"
#include "engine/platform/Log.h"

#ifndef PELLOWIN_ANALYTICS_ENDPOINT
// Used only when the build sets no endpoint; it points at the local machine.
#define PELLOWIN_ANALYTICS_ENDPOINT "http://127.0.0.1:9/collect"
#endif
#ifndef PELLOWIN_TRACKING_ID
#define PELLOWIN_TRACKING_ID "UA-00000000-1"
#endif

namespace {

constexpr const char* kAppName = "Pellowin";
constexpr const char* kAppId = "com.lumora.pellowin";
constexpr const char* kAppVersion = "1.0.0";
constexpr const char* kTag = "POST test1";

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '_' || c == '.' || c == '~';
}

// Works on bytes, not characters: a space becomes %20 and a UTF-8 é becomes %C3%A9. The loop
// variable is unsigned so that c >> 4 stays within 0 to 15 for bytes above 0x7F.
std::string percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (isUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string screenResolution() {
    const engine::Size size = engine::Director::instance().winSize();
    return std::to_string(static_cast<int>(size.width)) + "x" +
           std::to_string(static_cast<int>(size.height));
}

}  // namespace

std::string GoogleAnalytics::printableDump(const std::vector<char>& body, size_t wholeLength) {
    // The answer is the server's, not ours: what is not plain text goes out as \xHH,
    // so a binary answer cannot drive the terminal, and the line stays a line.
    std::string out;
    out.reserve(body.size());
    for (char c : body) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, as \x5C, so a \x in the dump is always an escape and never
        // the server's own text.
        if ((byte >= 0x20 && byte < 0x7f && byte != '\\') || byte == '\t') {
            out += c;
        } else {
            // Room for the backslash, the x, two hex digits and the terminator.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    if (wholeLength > body.size())
        out += " ... (shortened: the first " + std::to_string(body.size()) + " of " +
               std::to_string(wholeLength) + " bytes)";
    return out;
}

engine::Ref<GoogleAnalytics> GoogleAnalytics::create() {
    engine::Ref<GoogleAnalytics> node(new GoogleAnalytics());
    return node->init() ? node : nullptr;
}

GoogleAnalytics::GoogleAnalytics() { setTouchEnabled(true); }

std::string GoogleAnalytics::endpoint() {
    const char* fromEnv = std::getenv("PELLOWIN_ANALYTICS_ENDPOINT");
    // A variable that is set but empty counts as unset.
    return (fromEnv && *fromEnv) ? fromEnv : PELLOWIN_ANALYTICS_ENDPOINT;
}

std::string GoogleAnalytics::trackingId() { return PELLOWIN_TRACKING_ID; }

// The endpoint goes in as it stands and must not carry a query of its own, since the question mark
// is added here. A screen name "Level 1" ends up as cd=Level%201.
std::string GoogleAnalytics::hitUrl(const std::string& endpoint, const std::string& trackingId,
                                    const std::string& screenName) {
    const std::string clientId = std::string(kAppName) + trackingId;
    return endpoint + "?v=1&ul=en-us&t=appview&sr=" + screenResolution() +
           "&an=" + percentEncode(kAppName) + "&a=448166238&tid=" + percentEncode(trackingId) +
           "&aid=" + percentEncode(kAppId) + "&cid=" + percentEncode(clientId) +
           "&_u=.sB&av=" + percentEncode(kAppVersion) + "&_v=ma1b3&cd=" +
           percentEncode(screenName) + "&qt=2500&z=185";
}

void GoogleAnalytics::call_google_analytics(const char* screenName) {
    engine::Ref<engine::HttpRequest> request = engine::makeRef<engine::HttpRequest>();
    // A null name is sent as an empty one; building a std::string from null is undefined.
    request->url = hitUrl(endpoint(), trackingId(), screenName ? screenName : "");
    request->tag = kTag;
    // The callback below captures a bare this, so this reference is what keeps the node alive
    // until it runs.
    request->target = engine::Ref<engine::RefCounted>(this);
    request->onComplete = [this](engine::HttpRequest* req, engine::HttpResponse* response) {
        (void)req;
        onHttpRequestCompleted(req, response);
    };
    engine::http().send(request);
}

void GoogleAnalytics::onHttpRequestCompleted(engine::HttpRequest* /*request*/,
                                             engine::HttpResponse* response) {
    if (!response) return;
    const std::string tag = response->request ? response->request->tag : "";
    if (!tag.empty()) engine::log("%s completed", tag.c_str());
    char statusText[64];
    // snprintf cuts a long tag to fit the buffer instead of writing past it.
    std::snprintf(statusText, sizeof statusText, "HTTP Status Code: %d, tag = %s",
                  static_cast<int>(response->status), tag.c_str());
    engine::log("response code: %d", static_cast<int>(response->status));
    engine::log("response code: %s", statusText);
    // This line depends on the status code alone, while the dump below depends on succeeded.
    if (response->status == 200) engine::log("Success. Thank You");
    if (!response->succeeded) {
        engine::log("response failed");
        engine::log("error buffer: %s", response->error.c_str());
        return;
    }
    std::fputs("Http Test, dump data: ", stdout);
    // Zero bytes have been escaped by now, so fputs does not stop early inside a binary body.
    std::fputs(printableDump(response->body, response->bodyBytes).c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
