#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Skarnavoli developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds a release build and starts the reader with the arguments
# given, e.g. ./run.sh --velmirodan or ./run.sh --graph.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
skarnavoli_install_packages
skarnavoli_build "$skarnavoli_root/build/release" -DCMAKE_BUILD_TYPE=Release
exec "$skarnavoli_root/build/release/skarnavoli" "$@"
