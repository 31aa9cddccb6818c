#!/usr/bin/env bash
# Fails on a misspelling in the comments, docs and scripts (codespell, Debian
# package codespell). tools/codespell-words.txt, one word a line, allows what
# codespell takes for typos but we mean: the names the game keeps as they were
# first written (MaskableGraphicExtenstions, SetMoveParametres, GameInfoHided)
# and words of ours (a box is a crate, lod is level of detail).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
git ls-files -z --cached --others --exclude-standard '*.md' '*.h' '*.cpp' '*.sh' '*.py' '*.cmake' '*CMakeLists.txt' '*.json' '*.6' '*.xml' '*.desktop' \
  ':!:assets/**' ':!:tests/data/**' ':!:fuzz/corpus/**' ':!:third_party/**' | xargs -0 codespell --ignore-words tools/codespell-words.txt
echo "spelling: no misspelling in the comments and docs"
