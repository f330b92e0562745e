/*
 * Turns the ad service's enum values into fixed strings for log lines, with one switch for each
 * enum. None of the switches has a default label, so a compiler that warns about unhandled
 * enumerators can point out a value added without a name.
 */
#include "game/frontend/ad_service.h"

namespace iw {

// The result is a string literal, so it stays valid for the whole run and the caller must not free
// it.
const char* errorName(AdsInitializationError error) {
    switch (error) {
        case AdsInitializationError::UNKNOWN: return "UNKNOWN";
        case AdsInitializationError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case AdsInitializationError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        case AdsInitializationError::AD_BLOCKER_DETECTED: return "AD_BLOCKER_DETECTED";
    }
    // Reached only by a value that matches no enumerator; without it, control would run off the
    // end of a non-void function.
    return "UNKNOWN";
}

const char* errorName(AdsLoadError error) {
    switch (error) {
        case AdsLoadError::INITIALIZE_FAILED: return "INITIALIZE_FAILED";
        case AdsLoadError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case AdsLoadError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        case AdsLoadError::NO_FILL: return "NO_FILL";
        case AdsLoadError::TIMEOUT: return "TIMEOUT";
        case AdsLoadError::UNKNOWN: return "UNKNOWN";
    }
    return "UNKNOWN";
}

const char* errorName(AdsShowError error) {
    switch (error) {
        case AdsShowError::NOT_INITIALIZED: return "NOT_INITIALIZED";
        case AdsShowError::NOT_READY: return "NOT_READY";
        case AdsShowError::VIDEO_PLAYER_ERROR: return "VIDEO_PLAYER_ERROR";
        case AdsShowError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        case AdsShowError::NO_CONNECTION: return "NO_CONNECTION";
        case AdsShowError::ALREADY_SHOWING: return "ALREADY_SHOWING";
        case AdsShowError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case AdsShowError::UNKNOWN: return "UNKNOWN";
    }
    return "UNKNOWN";
}

const char* stateName(AdsShowCompletionState state) {
    switch (state) {
        case AdsShowCompletionState::SKIPPED: return "SKIPPED";
        case AdsShowCompletionState::COMPLETED: return "COMPLETED";
        case AdsShowCompletionState::UNKNOWN: return "UNKNOWN";
    }
    // A cast of 3 matches no case and ends here, giving the same text as the enumerator with value
    // 2.
    return "UNKNOWN";
}

}  // namespace iw
