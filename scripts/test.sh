#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite through CTest, inside the private test session
# of scripts/test-env.sh (own HOME, X server, session bus with an unlocked keyring, sound server).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh dev
exec bash scripts/test-env.sh ctest --preset dev --no-tests=error "$@"
