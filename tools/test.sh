#!/usr/bin/env bash
# Runs every test: installs missing packages, builds the release preset from scratch and runs its
# tests, then does the same for the asan preset (AddressSanitizer + UndefinedBehaviorSanitizer).
#   bash tools/test.sh           both builds (what CI runs)
#   bash tools/test.sh --quick   release build only, for a fast check while developing
# Exits non-zero if a build or any test fails.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

quick=0
for arg in "$@"; do
    case "$arg" in
        --quick) quick=1 ;;
        -h | --help)
            sed -n '2,6s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"
            exit 0
            ;;
        *)
            echo "test.sh: unknown argument '$arg' (use --quick or --help)" >&2
            exit 2
            ;;
    esac
done

bash tools/install-deps.sh

# IRONWING_JOBS caps the build and test jobs when the machine is shared.
jobs=${IRONWING_JOBS:-$(nproc)}
# A hung test fails on its own instead of eating the whole CI budget.
test_timeout=${IRONWING_TEST_TIMEOUT:-300}

# The front-end tests open a real window; without a display they get a private Xvfb server.
display_wrap=()
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    display_wrap=(xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp")
fi

summaries=()
total_passed=0
total_failed=0

# LeakSanitizer stops with a fatal error where ptrace is not allowed (some containers and sandboxes),
# which would fail every test. Build a program with a known leak and see whether it gets reported.
lsan_works() {
    local dir
    dir=$(mktemp -d)
    cat >"$dir/probe.cpp" <<'EOF'
#include <cstdlib>
void* volatile sink;
int main() {
    sink = std::malloc(64);
    sink = nullptr;
    return 0;
}
EOF
    local out rc=0
    if ! "${CXX:-c++}" -fsanitize=address -g -O0 -o "$dir/probe" "$dir/probe.cpp" 2>/dev/null; then
        rm -rf -- "$dir"
        return 1
    fi
    out=$(ASAN_OPTIONS=detect_leaks=1 "$dir/probe" 2>&1) || rc=$?
    rm -rf -- "$dir"
    [[ $rc -ne 0 ]] && grep -q "detected memory leaks" <<<"$out"
}

# Configures and builds one preset from an empty build directory. Returns non-zero on failure.
build_preset() {
    local preset=$1 start=$SECONDS
    echo "=== $preset: configure and build from scratch (-j $jobs)"
    rm -rf -- "build/$preset"
    cmake --preset "$preset" || return 1
    cmake --build --preset "$preset" -j "$jobs" || return 1
    echo "=== $preset: built in $((SECONDS - start)) s"
}

# Runs the tests of one built preset, keeps ctest's summary line. Returns ctest's status.
test_preset() {
    local preset=$1 start=$SECONDS rc=0 log="build/$1/ctest.log"
    echo "=== $preset: tests (-j $jobs, ${test_timeout} s per test)"
    "${display_wrap[@]}" ctest --preset "$preset" --output-on-failure --no-tests=error \
        --timeout "$test_timeout" -j "$jobs" 2>&1 | tee "$log" || rc=${PIPESTATUS[0]}
    local line
    line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
    if [[ -n "$line" ]]; then
        local failed all
        failed=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$line")
        all=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
        total_passed=$((total_passed + all - failed))
        total_failed=$((total_failed + failed))
        summaries+=("$preset: $line")
    else
        summaries+=("$preset: ctest printed no summary (exit status $rc)")
    fi
    echo "=== $preset: tests took $((SECONDS - start)) s"
    return "$rc"
}

finish() {
    echo "=== summary"
    local s
    for s in "${summaries[@]}"; do
        echo "$s"
    done
    echo "total: $total_passed passed, $total_failed failed"
    exit "$1"
}

status=0

if ! build_preset release; then
    summaries+=("release: build failed")
    finish 1
fi
test_preset release || status=1

if ((quick)); then
    summaries+=("asan: skipped (--quick)")
    finish "$status"
fi

if lsan_works; then
    detect_leaks=1
else
    # Leak checking is unavailable in this environment (ptrace is restricted); the other ASan and
    # UBSan checks still run.
    detect_leaks=0
    echo "=== asan: LeakSanitizer does not work here; running with detect_leaks=0"
fi
# Stop at the first error so a test fails where the fault is; user-set options come last and win.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=${detect_leaks}${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

if ! build_preset asan; then
    summaries+=("asan: build failed")
    finish 1
fi
test_preset asan || status=1

finish "$status"
