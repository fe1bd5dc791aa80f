// HTTP GET for the Internet lobby, over libcurl: one transfer per call, safe to run on any thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

struct HttpLimits {
    long connectMs = 10050;           // connection established within
    long stallMs = 10000;             // no byte received for this long fails the transfer
    long totalMs = 60000;             // the whole transfer within
    std::size_t maxBody = 256 * 1024; // a longer answer fails
};

struct HttpAnswer {
    bool ok = false;   // a 2xx status and a body within the limit
    long status = 0;   // the HTTP status, 0 when none arrived
    std::string body;  // the answer text when ok
    std::string error; // why not ok
};

// Prepares the HTTP library; called once at start, before any thread asks.
void httpStartup();

// GETs an http or https URL: no redirects, certificate checks on, no signals. A set cancel flag
// ends the transfer within a progress step.
HttpAnswer httpGet(const std::string& url, const HttpLimits& limits = {}, const std::atomic<bool>* cancel = nullptr);

// A web address the game may hand to the HTTP library or the browser: http or https, with a host,
// at most 2 KB, without blanks or control bytes.
bool isWebAddress(std::string_view url);
// The host of a web address ("" when it is none).
std::string webAddressHost(std::string_view url);

} // namespace plat
