#!/usr/bin/env bash
# Set-up, then start the program (a new database is made on first start).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec ./build/qelvo "$@"
