#!/usr/bin/env bash
# Configures and builds the given preset (default: dev) after making sure the packages are there.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
