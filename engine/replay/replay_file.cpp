/*
 * Turns a replay into a compact file image and back. Encoding writes the fields to a flat body,
 * deflates it with zlib and puts a 12-byte header in front. Decoding checks the header before it
 * allocates, inflates in one call, then parses the body, checking counts and ranges as it goes.
 * Parse failures travel as a Bad exception inside and leave as an error text in the result.
 * encodeBody and decodeBody must agree field by field, since the body carries no field names.
 */
#include "engine/replay/replay_file.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <zlib.h>

namespace iw {
namespace {

constexpr char kMagic[4] = {'I', 'W', 'R', 'P'};
// 4 bytes of magic, 2 of version, 2 reserved, 4 of uncompressed body size; the zlib stream
// follows.
constexpr std::size_t kPrefixBytes = 12;

// ---- writing: little-endian fixed widths, LEB128 varints, zigzag for signed values

class Writer {
public:
    void u8(std::uint8_t v) { out.push_back(char(v)); }
    // Shifting bytes out lowest first gives the same file whatever the machine's byte order.
    void fixed(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
    }
    // Seven bits a byte, lowest first, with the top bit meaning more follow: 300 becomes 0xAC
    // 0x02.
    void varint(std::uint64_t v) {
        while (v >= 0x80) {
            out.push_back(char((v & 0x7f) | 0x80));
            v >>= 7;
        }
        out.push_back(char(v));
    }
    // Zigzag keeps small negatives short: 0, -1, 1, -2 become 0, 1, 2, 3. The left shift is done
    // unsigned so a large value cannot overflow; v >> 63 is all ones for a negative and flips the
    // bits.
    void signedVarint(std::int64_t v) { varint((std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63)); }
    void f32(float v) { fixed(std::bit_cast<std::uint32_t>(v), 4); }
    void f64(double v) { fixed(std::bit_cast<std::uint64_t>(v), 8); }
    void text(std::string_view s) {
        varint(s.size());
        out.append(s);
    }
    std::string out;
};

// ---- reading: every read checks what is left and throws a Bad with what was being read

struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A cursor over a view it does not own: the bytes must outlive the reader. Text is returned as a
// copy, so a decoded replay does not depend on them.
class Reader {
public:
    explicit Reader(std::string_view in) : in(in) {}
    std::uint8_t u8(const char* what) {
        need(1, what);
        return std::uint8_t(in[at++]);
    }
    std::uint64_t fixed(int bytes, const char* what) {
        need(std::size_t(bytes), what);
        std::uint64_t v = 0;
        // The inner cast to an unsigned byte keeps a char of 0x80 or more from sign-extending over
        // the higher bytes.
        for (int i = 0; i < bytes; ++i) v |= std::uint64_t(std::uint8_t(in[at++])) << (8 * i);
        return v;
    }
    std::uint64_t varint(const char* what) {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = u8(what);
            // The tenth byte has room for one bit of the 64. Anything above 1 would overflow or
            // run on to an eleventh byte, so it falls through to the throw.
            if (shift == 63 && b > 1) break;
            v |= std::uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        throw Bad(std::string("a malformed number in ") + what);
    }
    std::int64_t signedVarint(const char* what) {
        const std::uint64_t v = varint(what);
        // Undoes the zigzag: 5 has its low bit set, so 2 is flipped to -3.
        return std::int64_t(v >> 1) ^ -std::int64_t(v & 1);
    }
    std::int32_t int32(const char* what) {
        const std::int64_t v = signedVarint(what);
        if (v < INT32_MIN || v > INT32_MAX) throw Bad(std::string("an out-of-range ") + what);
        return std::int32_t(v);
    }
    float f32(const char* what) {
        const float v = std::bit_cast<float>(std::uint32_t(fixed(4, what)));
        // NaN fails every comparison, so range checks of the form `x > limit` depend on its being
        // refused here.
        if (!std::isfinite(v)) throw Bad(std::string("a non-finite ") + what);
        return v;
    }
    double f64(const char* what) {
        const double v = std::bit_cast<double>(fixed(8, what));
        if (!std::isfinite(v)) throw Bad(std::string("a non-finite ") + what);
        return v;
    }
    std::string text(std::size_t most, const char* what) {
        const std::uint64_t n = varint(what);
        // Compared as 64 bits before the narrowing cast, and before the copy is made.
        if (n > most) throw Bad(std::string(what) + " of " + std::to_string(n) + " bytes (at most " +
                                std::to_string(most) + ")");
        need(std::size_t(n), what);
        std::string s(in.substr(at, std::size_t(n)));
        at += std::size_t(n);
        return s;
    }
    std::size_t left() const { return in.size() - at; }

private:
    void need(std::size_t n, const char* what) const {
        // `at` never passes the end, so left() cannot wrap; adding n to `at` instead could.
        if (left() < n) throw Bad(std::string("the body ends inside ") + what);
    }
    std::string_view in;
    std::size_t at = 0;
};

// Grouped by payload, an x and a y. Stick belongs here for that reason, though decodeBody gives it
// a tighter limit.
bool pointerEvent(ReplayEventType t) {
    return t == ReplayEventType::PointerPress || t == ReplayEventType::PointerMove ||
           t == ReplayEventType::PointerRelease || t == ReplayEventType::Stick;
}

// The order of writes is the format. A change here needs the same change in decodeBody and a new
// kReplayFormatVersion, or older files would be misread instead of refused. Values are not checked
// here, so they must already lie within decodeBody's limits.
std::string encodeBody(const Replay& r) {
    Writer w;
    w.text(r.build);
    w.text(r.scene);
    w.fixed(r.seed, 8);
    w.f32(r.frameTime);
    w.signedVarint(r.controlScheme);
    w.f64(r.clockTime);
    w.signedVarint(r.clockFrame);
    w.f32(r.timeScale);
    w.varint(r.saved.size());
    for (const auto& [key, value] : r.saved) {
        w.text(key);
        w.signedVarint(value);
    }
    w.varint(r.events.size());
    std::uint32_t frame = 0;
    for (const ReplayEvent& e : r.events) {
        // Frames 3, 3, 10 are stored as 3, 0, 7; the first gap counts from 0.
        w.varint(e.frame - frame);   // events are in frame order: the gap is never negative
        frame = e.frame;
        // The kind decides which fields follow; one without a branch below has no payload. Gap and
        // kind make the two-byte minimum that decodeBody uses to judge the event count.
        w.u8(std::uint8_t(e.type));
        if (e.type == ReplayEventType::KeyDown || e.type == ReplayEventType::KeyUp) {
            w.u8(e.key);
        } else if (pointerEvent(e.type)) {
            w.f32(e.x);
            w.f32(e.y);
        } else if (e.type == ReplayEventType::Text) {
            w.text(e.text);
        } else if (e.type == ReplayEventType::Pad) {
            w.u8(e.key);
            w.varint(e.pad);
            w.u8(e.button);
            w.f32(e.x);
            w.f32(e.y);
        }
    }
    w.varint(r.hashes.size());
    for (std::uint64_t h : r.hashes) w.fixed(h, 8);
    w.varint(r.frames);
    w.u8(std::uint8_t(r.outcome));
    w.signedVarint(r.finalScore);
    w.fixed(r.finalHash, 8);
    return w.out;
}

// Throws Bad at the first field that is cut short or out of range, so a returned replay has passed
// every check. `keyCount` is the number of known keys; key codes must be below it.
Replay decodeBody(std::string_view body, std::size_t keyCount) {
    namespace caps = replay_caps;
    Reader in(body);
    Replay r;
    r.build = in.text(caps::kNameBytes, "the build identity");
    r.scene = in.text(caps::kNameBytes, "the scene name");
    if (r.scene.empty()) throw Bad("no scene name");
    r.seed = in.fixed(8, "the seed");
    r.frameTime = in.f32("frame time");
    if (!(r.frameTime > 0.0f && r.frameTime <= 1.0f / 3.0f))
        throw Bad("a frame time of " + std::to_string(r.frameTime) + " s (it must be above 0 and at most 1/3 s)");
    r.controlScheme = in.int32("control scheme");
    r.clockTime = in.f64("clock time");
    if (r.clockTime < 0) throw Bad("a negative clock time");
    r.clockFrame = in.signedVarint("the start frame");
    if (r.clockFrame < 0 || r.clockFrame > (std::int64_t(1) << 40)) throw Bad("an out-of-range start frame");
    r.timeScale = in.f32("time scale");
    if (r.timeScale < 0 || r.timeScale > 100) throw Bad("a time scale out of range");
    const std::uint64_t savedCount = in.varint("the saved values");
    if (savedCount > caps::kSavedValues)
        throw Bad(std::to_string(savedCount) + " saved values (at most " + std::to_string(caps::kSavedValues) + ")");
    for (std::uint64_t i = 0; i < savedCount; ++i) {
        std::string key = in.text(caps::kNameBytes, "a saved key");
        const std::int32_t value = in.int32("a saved value");
        r.saved.emplace_back(std::move(key), value);
    }

    const std::uint64_t eventCount = in.varint("the input");
    if (eventCount > caps::kEvents)
        throw Bad(std::to_string(eventCount) + " input events (at most " + std::to_string(caps::kEvents) + ")");
    // Each event takes at least two bytes: a count past what is left is a lie, not a reason to reserve.
    if (eventCount > in.left() / 2) throw Bad("more input events than the body can hold");
    r.events.reserve(std::size_t(eventCount));
    std::uint64_t frame = 0, sameFrame = 0;
    for (std::uint64_t i = 0; i < eventCount; ++i) {
        const std::uint64_t gap = in.varint("an input event's frame");
        // The gap is tested alone first so that a huge one cannot wrap the sum back under the cap.
        if (gap > caps::kFrames + 1 || frame + gap > caps::kFrames + 1) throw Bad("an input event past the frame cap");
        // Events at frames 5, 5, 5, 6 count 1, 2, 3, 1.
        sameFrame = gap == 0 && i > 0 ? sameFrame + 1 : 1;
        frame += gap;
        // Frames never go down, so this can fail just for a first event with gap 0.
        if (frame == 0) throw Bad("an input event before frame 1");
        if (sameFrame > caps::kEventsPerFrame)
            throw Bad("more than " + std::to_string(caps::kEventsPerFrame) + " input events before frame " +
                      std::to_string(frame));
        ReplayEvent e;
        e.frame = std::uint32_t(frame);
        const std::uint8_t type = in.u8("an input event");
        // Checked before the cast to the enum. A kind added after Pad is refused until this bound
        // moves with it.
        if (type < 1 || type > std::uint8_t(ReplayEventType::Pad))
            throw Bad("an input event of unknown kind " + std::to_string(type));
        e.type = ReplayEventType(type);
        if (e.type == ReplayEventType::KeyDown || e.type == ReplayEventType::KeyUp) {
            e.key = in.u8("a key");
            if (e.key >= keyCount) throw Bad("an unknown key " + std::to_string(e.key));
        } else if (pointerEvent(e.type)) {
            e.x = in.f32("a pointer position");
            e.y = in.f32("a pointer position");
            // Stick axes run from -1 to 1; pointer coordinates may go as far as kPointerReach
            // either side of 0.
            const float limit = e.type == ReplayEventType::Stick ? 1.0f : caps::kPointerReach;
            if (std::abs(e.x) > limit || std::abs(e.y) > limit) throw Bad("a pointer or stick position out of range");
        } else if (e.type == ReplayEventType::Text) {
            e.text = in.text(caps::kTextBytes, "typed text");
        } else if (e.type == ReplayEventType::Pad) {
            // A pad event carries all five fields whichever change it reports, so all of them are
            // read and checked.
            e.key = in.u8("a pad change");
            if (e.key > std::uint8_t(ReplayPadChange::Stick)) throw Bad("a pad change of unknown kind " + std::to_string(e.key));
            const std::uint64_t pad = in.varint("a pad id");
            if (pad >= caps::kPadIds) throw Bad("a pad id out of range " + std::to_string(pad));
            e.pad = std::uint32_t(pad);
            e.button = in.u8("a pad button");
            if (e.button >= caps::kPadButtons) throw Bad("an unknown pad button " + std::to_string(e.button));
            e.x = in.f32("a pad stick");
            e.y = in.f32("a pad stick");
            // Written so that NaN fails too.
            if (!(std::abs(e.x) <= 1.0f) || !(std::abs(e.y) <= 1.0f)) throw Bad("a pad stick out of range");
        }
        r.events.push_back(std::move(e));
    }

    const std::uint64_t hashCount = in.varint("the state hashes");
    // The frame count comes later in the body, so this looser bound protects the reserve until the
    // exact match below.
    if (hashCount > caps::kFrames / kReplayHashEvery) throw Bad("more state hashes than the frame cap allows");
    r.hashes.reserve(std::size_t(hashCount));
    for (std::uint64_t i = 0; i < hashCount; ++i) r.hashes.push_back(in.fixed(8, "a state hash"));

    const std::uint64_t frames = in.varint("the frame count");
    if (frames > caps::kFrames)
        throw Bad(std::to_string(frames) + " frames (at most " + std::to_string(caps::kFrames) + ")");
    r.frames = std::uint32_t(frames);
    // One hash for each full interval and none for a partial last one: were the interval 60, 150
    // frames would need exactly 2.
    if (hashCount != frames / kReplayHashEvery)
        throw Bad(std::to_string(hashCount) + " state hashes for " + std::to_string(frames) + " frames");
    // Input may be stamped one frame past the last: a 600-frame replay accepts events up to frame
    // 601. Checking the last event is enough because they are in order.
    if (!r.events.empty() && r.events.back().frame > r.frames + 1)
        throw Bad("input for frame " + std::to_string(r.events.back().frame) + " of a " + std::to_string(r.frames) +
                  "-frame replay");
    const std::uint8_t outcome = in.u8("the outcome");
    if (outcome > std::uint8_t(ReplayOutcome::Defeat)) throw Bad("an unknown outcome " + std::to_string(outcome));
    r.outcome = ReplayOutcome(outcome);
    r.finalScore = in.int32("the final score");
    r.finalHash = in.fixed(8, "the final state hash");
    if (in.left() != 0) throw Bad(std::to_string(in.left()) + " stray bytes after the final state hash");
    return r;
}

}  // namespace

// Any value without a name of its own also reads as "unfinished".
const char* replayOutcomeName(ReplayOutcome outcome) {
    switch (outcome) {
        case ReplayOutcome::Victory: return "victory";
        case ReplayOutcome::Defeat: return "defeat";
        case ReplayOutcome::Unfinished: break;
    }
    return "unfinished";
}

// The first match wins if a key is repeated. A missing key gives 0, the same as a stored 0.
std::int32_t Replay::savedAt(std::string_view key) const {
    for (const auto& [k, v] : saved)
        if (k == key) return v;
    return 0;
}

std::string encodeReplay(const Replay& replay) {
    const std::string body = encodeBody(replay);
    // The worst-case size goes in as the buffer's capacity; compress2 replaces it with the size
    // used, and the resize below trims to that.
    uLongf packed = compressBound(uLong(body.size()));
    std::string out(kPrefixBytes + packed, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data() + kPrefixBytes), &packed,
                  reinterpret_cast<const Bytef*>(body.data()), uLong(body.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("replay: compression failed");
    out.resize(kPrefixBytes + packed);
    std::memcpy(out.data(), kMagic, 4);
    Writer prefix;
    prefix.fixed(kReplayFormatVersion, 2);
    prefix.fixed(0, 2);
    prefix.fixed(body.size(), 4);
    std::memcpy(out.data() + 4, prefix.out.data(), 8);
    return out;
}

// Failures in the data come back as `error` with no replay set. The checks run from cheapest to
// dearest, and the size limits come before the body is allocated.
ReplayRead decodeReplay(std::string_view bytes, std::size_t keyCount) {
    namespace caps = replay_caps;
    ReplayRead result;
    if (bytes.empty()) {
        result.error = "the file is empty";
        return result;
    }
    if (bytes.size() > caps::kFileBytes) {
        result.error = "the file is " + std::to_string(bytes.size()) + " bytes; a replay is at most " +
                       std::to_string(caps::kFileBytes) + " bytes";
        return result;
    }
    if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
        result.error = "not an ironwing replay (it does not start with \"IWRP\")";
        return result;
    }
    if (bytes.size() < kPrefixBytes) {
        result.error = "truncated: the file ends inside its header (" + std::to_string(bytes.size()) + " bytes)";
        return result;
    }
    // Outside the try below, but it cannot throw Bad: the length check above guarantees these
    // eight bytes.
    Reader prefix(bytes.substr(4, 8));
    const auto version = std::uint16_t(prefix.fixed(2, "the version"));
    // Read just to step over it; its value is ignored.
    prefix.fixed(2, "the reserved field");
    const auto bodySize = std::size_t(prefix.fixed(4, "the body size"));
    if (version != kReplayFormatVersion) {
        result.error = "replay format version " + std::to_string(version) + "; this game reads version " +
                       std::to_string(kReplayFormatVersion);
        return result;
    }
    if (bodySize > caps::kBodyBytes) {
        result.error = "the body would inflate to " + std::to_string(bodySize) + " bytes; a replay is at most " +
                       std::to_string(caps::kBodyBytes);
        return result;
    }
    // zlib inflates at most about 1032 to 1: a larger claim cannot be true, and is not allocated.
    if (bodySize > (bytes.size() - kPrefixBytes) * 1032 + 64) {
        result.error = "damaged: the header's body size does not fit the compressed body";
        return result;
    }
    // One spare byte tells a body longer than announced from one that fits exactly.
    std::string body(bodySize + 1, '\0');
    // Zeroed because inflateInit reads the allocator fields, where null selects zlib's own.
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        result.error = "cannot inflate: zlib is out of memory";
        return result;
    }
    // zlib's input pointer is not const by default, but inflate does not write through it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + kPrefixBytes));
    z.avail_in = uInt(bytes.size() - kPrefixBytes);
    z.next_out = reinterpret_cast<Bytef*>(body.data());
    z.avail_out = uInt(body.size());
    // All input and the full output buffer are present, so one Z_FINISH call either reaches the
    // stream's end or shows what is wrong.
    const int status = inflate(&z, Z_FINISH);
    const std::size_t produced = body.size() - z.avail_out;
    const std::size_t consumed = bytes.size() - kPrefixBytes - z.avail_in;
    const std::string why = z.msg ? z.msg : "";
    // Released before the checks below, so their early returns need no cleanup; the counts and
    // message are already copied out.
    inflateEnd(&z);
    // Z_BUF_ERROR means out of input or out of room, and a full buffer tells which. For an
    // announced 100 bytes the buffer holds 101: a 150-byte body fills it and stops here. This test
    // must precede the truncation test, which takes the same status.
    if (status == Z_BUF_ERROR && produced == body.size()) {
        result.error = "damaged: the body is longer than its header says";
        return result;
    }
    if (status == Z_BUF_ERROR || (status == Z_OK && z.avail_in == 0)) {
        result.error = "truncated: the compressed body ends early (after " + std::to_string(bytes.size()) + " bytes)";
        return result;
    }
    if (status != Z_STREAM_END) {
        result.error = "damaged: the compressed body does not inflate (" + (why.empty() ? std::string(zError(status)) : why) + ")";
        return result;
    }
    // Catches a body that ended early, or one exactly a byte too long, which fits the spare byte
    // and still ends normally.
    if (produced != bodySize) {
        result.error = "damaged: the body inflates to " + std::to_string(produced) + " bytes, not the " +
                       std::to_string(bodySize) + " its header says";
        return result;
    }
    // inflate stops at the end of its stream and leaves anything after it unread.
    if (consumed != bytes.size() - kPrefixBytes) {
        result.error = "damaged: " + std::to_string(bytes.size() - kPrefixBytes - consumed) +
                       " stray bytes after the compressed body";
        return result;
    }
    // Drops the spare byte, which decodeBody would otherwise report as stray.
    body.resize(bodySize);
    try {
        result.replay = decodeBody(body, keyCount);
    } catch (const Bad& bad) {
        result.error = std::string("damaged: ") + bad.what();
    }
    return result;
}

ReplayRead readReplayFile(const std::filesystem::path& path, std::size_t keyCount) {
    ReplayRead result;
    std::error_code ec;
    // Some platforms let a directory be opened as a stream, so it is ruled out first. With `ec` a
    // failed lookup does not throw; it counts as no directory and goes on to the open.
    if (std::filesystem::is_directory(path, ec)) {
        result.error = path.string() + ": is a directory, not a replay";
        return result;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        result.error = path.string() + ": cannot be opened";
        return result;
    }
    // Reads one byte past the cap at most, so an oversized file is told without taking it all in.
    std::string bytes(replay_caps::kFileBytes + 1, '\0');
    file.read(bytes.data(), std::streamsize(bytes.size()));
    // A file shorter than the buffer sets the stream's fail bit, so the count read is used, not
    // the stream's state.
    bytes.resize(std::size_t(file.gcount()));
    if (bytes.size() > replay_caps::kFileBytes) {
        // Asked just for the message; if the lookup fails, the text says "over" the cap instead.
        const auto size = std::filesystem::file_size(path, ec);
        result.error = path.string() + ": the file is " + (ec ? std::string("over ") + std::to_string(replay_caps::kFileBytes) : std::to_string(size)) +
                       " bytes; a replay is at most " + std::to_string(replay_caps::kFileBytes) + " bytes";
        return result;
    }
    result = decodeReplay(bytes, keyCount);
    if (!result.replay) result.error = path.string() + ": " + result.error;
    return result;
}

}  // namespace iw
