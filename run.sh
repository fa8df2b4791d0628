#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the reader with the arguments
# given, e.g. ./run.sh --velmirodan or ./run.sh --graph.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
skarnavoli_install_packages
skarnavoli_build "$skarnavoli_root/build/release" -DCMAKE_BUILD_TYPE=Release
exec "$skarnavoli_root/build/release/skarnavoli" "$@"
