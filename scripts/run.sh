#!/usr/bin/env bash
# Sets up, builds and starts Kavendum.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh dev
exec build/bin/kavendum "$@"
