#!/usr/bin/env bash
# One entry point for building, running and testing the toolset.
#
#   ./build.sh korvex     build everything and start korvex in examples/
#   ./build.sh test       build everything and run every test
#   ./build.sh sanitize   the same tests, built with AddressSanitizer and
#                         UndefinedBehaviorSanitizer (in build-sanitize/)
#   ./build.sh uart       build everything and run dorlink on the serial
#                         driver of a virtual machine (tests/uart)
#   ./build.sh build      build only
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)

./scripts/install-deps

jobs=$(nproc 2>/dev/null || echo 2)

configure_and_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

case "${1:-build}" in
  build)
    configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ;;
  korvex)
    configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cd examples
    exec "$top/build/assembler/korvex"
    ;;
  test)
    configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ctest --test-dir build --output-on-failure -j "$jobs"
    ;;
  sanitize)
    configure_and_build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKORVEX_SANITIZE=ON
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
    ;;
  uart)
    configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    exec tests/uart/run build
    ;;
  *)
    echo "usage: $0 [build|korvex|test|sanitize|uart]" >&2
    exit 2
    ;;
esac
