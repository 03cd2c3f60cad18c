#!/usr/bin/env bash
# Installs what is missing, builds, checks the C++ sources' format and the
# shell scripts with shellcheck, and runs the whole test suite.  Then the unit
# and widget tests run once more, built with AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer, where any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test

status=0
# Unformatted code or a shellcheck finding fails the run; the tests still
# run, to say what else fails.
scripts/check-format.sh || status=1
scripts/check-shell.sh || status=1
ctest --test-dir build --output-on-failure -j "$(nproc)" || status=1

echo "Sanitizer build (build-asan): unit and widget tests"
started=$SECONDS
# Every finding ends its test program with a failure, with the stack that
# led to it; leaks are looked for when each test program exits.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:report_error_type=1
export LSAN_OPTIONS=detect_leaks=1
werror=OFF
[[ ${CI:-} == true ]] && werror=ON
# -O1: the soak of thousands of games runs in a third of the time it takes
# unoptimised, and next to nothing that the sanitizers watch is optimised away.
# At -O1 with the sanitizers g++ 12 sees uninitialised members inside the
# standard <regex> that are not there; the ordinary build keeps that warning.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1 -Wno-maybe-uninitialized" \
      -DSANITIZE=ON -DWARNINGS_AS_ERRORS=$werror >/dev/null
cmake --build build-asan
ctest --test-dir build-asan -L 'unit|widgets' --output-on-failure -j "$(nproc)" || status=1
echo "Sanitizer build and run: $((SECONDS - started)) s"

exit $status
