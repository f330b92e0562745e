// Fuzzes the replay reader: any bytes either decode or give an error, never a crash, a hang or a
// read out of bounds; what decodes writes back to bytes that decode to the same replay.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/replay/replay_file.h"

namespace {
// The engine's key count is not linked here; any bound exercises the check.
constexpr std::size_t kKeys = 13;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const iw::ReplayRead read = iw::decodeReplay(std::string_view(reinterpret_cast<const char*>(data), size), kKeys);
    if (!read.replay) {
        if (read.error.empty()) std::abort();   // a refusal always says why
        return 0;
    }
    const iw::ReplayRead again = iw::decodeReplay(iw::encodeReplay(*read.replay), kKeys);
    if (!again.replay || again.replay->events != read.replay->events || again.replay->hashes != read.replay->hashes ||
        again.replay->saved != read.replay->saved || again.replay->finalHash != read.replay->finalHash)
        std::abort();
    return 0;
}
