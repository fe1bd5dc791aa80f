/*
 * Fetches one web address per call into memory with libcurl, and checks addresses with libcurl's
 * own URL parser. httpGet refuses a bad address first, then sets up a handle whose two callbacks
 * share a Transfer on its stack: collect gathers the body up to the limit and progress watches the
 * cancel flag. Transport failures are judged before the HTTP status, and the body is handed over
 * only on success.
 */
#include "platform/http.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace plat {
namespace {

constexpr std::size_t kMaxAddressLength = 2048;

struct Transfer {
    std::string body;
    std::size_t maxBody = 0;
    bool tooLong = false;
    const std::atomic<bool>* cancel = nullptr;
};

// A chunk that would pass maxBody is refused whole: with a limit of 262144, a body of 262000 and a
// chunk of 200 end the transfer. tooLong lets httpGet tell this from other write errors.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    std::size_t n = size * count;
    if (t.body.size() + n > t.maxBody) {
        t.tooLong = true;
        return 0; // a short count makes curl end the transfer with a write error
    }
    t.body.append(data, n);
    return n;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& t = *static_cast<Transfer*>(user);
    // A value other than 0 makes curl abort the transfer; without a flag it runs on.
    return t.cancel && t.cancel->load() ? 1 : 0;
}

using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;
using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

} // namespace

void httpStartup() {
    // httpGet calls this again for each transfer; the flag makes curl's global start happen once,
    // even when threads arrive together.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isWebAddress(std::string_view url) {
    if (url.empty() || url.size() > kMaxAddressLength) return false;
    for (unsigned char c : url)
        if (c <= 32 || c == 127) return false;
    UrlHandle u(curl_url(), curl_url_cleanup);
    if (!u || curl_url_set(u.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) return false;
    char* scheme = nullptr;
    char* host = nullptr;
    bool ok = curl_url_get(u.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
              curl_url_get(u.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host;
    if (ok) ok = std::string_view(scheme) == "http" || std::string_view(scheme) == "https";
    curl_free(scheme);
    curl_free(host);
    return ok;
}

std::string webAddressHost(std::string_view url) {
    if (!isWebAddress(url)) return {};
    UrlHandle u(curl_url(), curl_url_cleanup);
    char* host = nullptr;
    std::string out;
    if (u && curl_url_set(u.get(), CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK &&
        curl_url_get(u.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK)
        out = host;
    curl_free(host);
    return out;
}

HttpAnswer httpGet(const std::string& url, const HttpLimits& limits, const std::atomic<bool>* cancel) {
    HttpAnswer answer;
    if (!isWebAddress(url)) {
        answer.error = "not a web address";
        return answer;
    }
    httpStartup();
    EasyHandle easy(curl_easy_init(), curl_easy_cleanup);
    if (!easy) {
        answer.error = "no transfer handle";
        return answer;
    }
    Transfer t;
    t.maxBody = limits.maxBody;
    t.cancel = cancel;
    CURL* h = easy.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, limits.connectMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, limits.totalMs);
    // A read that stalls: less than one byte a second for stallMs.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // curl counts this time in whole seconds, so it is rounded up: 10000 ms gives 10, 10001 ms
    // gives 11. Rounding down would turn 500 ms into 0, which switches the check off.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, (limits.stallMs + 999) / 1000);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
    // curl calls the progress function only when this is 0, so cancelling depends on it.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    CURLcode rc = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &answer.status);
    if (rc != CURLE_OK) {
        answer.error = t.tooLong ? "answer too long" : curl_easy_strerror(rc);
        return answer;
    }
    // Redirects are not followed, so a 302 ends here as "status 302".
    if (answer.status < 200 || answer.status > 299) {
        answer.error = "status " + std::to_string(answer.status);
        return answer;
    }
    answer.ok = true;
    answer.body = std::move(t.body);
    return answer;
}

} // namespace plat
