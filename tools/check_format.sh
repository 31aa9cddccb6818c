#!/usr/bin/env bash
# Fails when a tracked C++ file differs from the style in .clang-format
# (`clang-format -i FILE` mends one). Vendored code in third_party/ keeps its own style.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
git ls-files -z '*.cpp' '*.h' ':!:third_party/' | xargs -0 clang-format --dry-run -Werror
echo "format: every C++ file matches .clang-format"
