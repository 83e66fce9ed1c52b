#!/usr/bin/env bash
# Checks that every tracked C++ file of a checkout (this one, or ROOT) is as
# clang-format lays it out by the checkout's .clang-format: prints each
# difference and exits non-zero when there is one.
#
#   scripts/check-format.sh [ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cxx' | xargs -0 --no-run-if-empty clang-format --dry-run --Werror
