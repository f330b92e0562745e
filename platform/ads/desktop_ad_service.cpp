/*
 * Answers ad requests with timers: a load request queues its own countdown, a show request sets a
 * single one, and advance() runs them down and reports the outcomes through the base class.
 */
#include "platform/ads/desktop_ad_service.h"

#include "engine/render/app_settings.h"

namespace iw {

namespace {
// Frame times summed in floats fall a hair short of whole seconds; this much counts as done.
constexpr float kSlack = 1e-4f;
}  // namespace

void DesktopAdService::initializeRequested(const std::string&, bool) { completeInitialize(); }

bool DesktopAdService::online() const {
    const AppSettings* settings = world.service<AppSettings>();
    // Without an AppSettings service the connection counts as present.
    return !settings || settings->internetReachability != NetworkReachability::NotReachable;
}

void DesktopAdService::loadRequested(int request, const std::string&) {
    // The outcome is fixed at the request: a connection that returns during the wait does not
    // rescue this load.
    const bool fails = !online();
    pending.push_back({request, fails ? timeoutSeconds : loadSeconds, fails});
}

void DesktopAdService::showRequested(const std::string&) { remaining = showSeconds; }

void DesktopAdService::skip() { completeShow(AdsShowCompletionState::SKIPPED); }

void DesktopAdService::tap() { clickShow(); }

void DesktopAdService::advance() {
    const float dt = world.unscaledDeltaTime();
    for (auto it = pending.begin(); it != pending.end();) {
        it->left -= dt;
        // Loads count down independently, so a 0.5 s load can finish before an older 5 s timeout.
        if (it->left > kSlack) {
            ++it;
            continue;
        }
        if (it->fails)
            failLoad(it->request, AdsLoadError::TIMEOUT, "no internet connection");
        else
            completeLoad(it->request);
        it = pending.erase(it);
    }
    if (showing()) {
        remaining -= dt;
        if (remaining <= kSlack) completeShow(AdsShowCompletionState::COMPLETED);
    }
}

}  // namespace iw
