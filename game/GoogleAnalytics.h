// GoogleAnalytics.h — one screen-view hit per screen build, fire and forget.
//
// A screen adds one of these as an invisible child and calls call_google_analytics
// once. The hit is a Measurement Protocol (v1) GET; its answer is only logged (and
// the start of its body, as text, dumped to standard output). The request holds
// this node until the answer arrives. Endpoint and tracking identifier are build
// settings; PELLOWIN_ANALYTICS_ENDPOINT in the environment overrides the endpoint.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/net/Http.h"

class GoogleAnalytics : public engine::Layer {
public:
    static engine::Ref<GoogleAnalytics> create();
    GoogleAnalytics();
    const char* className() const override { return "GoogleAnalytics"; }

    void call_google_analytics(const char* screenName);
    void onHttpRequestCompleted(engine::HttpRequest* request, engine::HttpResponse* response);

    // The hit's URL for a screen name, with the given endpoint and identifier.
    static std::string hitUrl(const std::string& endpoint, const std::string& trackingId,
                              const std::string& screenName);
    static std::string endpoint();
    static std::string trackingId();
    // The answer as the dump prints it: plain text as it is, any other byte as \xHH,
    // and a note when the client kept only the first bytes of a longer answer.
    static std::string printableDump(const std::vector<char>& body, size_t wholeLength);
};
