#!/usr/bin/env bash
# The layer check refuses an include that goes up a layer and a pair of folders of one layer that
# include each other, naming file and line, and passes a tree that keeps its layers.
set -euo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/low" "$tree/src/high" "$tree/src/left" "$tree/src/right"
cat >"$tree/src/layers.txt" <<'LAYERS'
# lowest first
low: low
side: left right
high: high
LAYERS
printf '#pragma once\n' >"$tree/src/low/Low.h"
printf '#include "low/Low.h"\n#include "left/Left.h"\n' >"$tree/src/high/High.cpp"
printf '#pragma once\n#include "low/Low.h"\n' >"$tree/src/left/Left.h"
printf '#include "left/Left.h"\n' >"$tree/src/right/Right.cpp"

fail() { echo "check-layers-test: $*" >&2; exit 1; }

# A tree that keeps its layers passes, with nothing printed.
out="$("$check" --root "$tree")" || fail "a clean tree was refused: $out"
[ -z "$out" ] || fail "a clean tree printed: $out"

# An include that goes up a layer.
printf '#pragma once\n#include "high/High.h"\n' >"$tree/src/low/Up.h"
if out="$("$check" --root "$tree")"; then fail "an upward include passed"; fi
grep -q '^src/low/Up.h:2: includes "high/High.h": high (high) is above low (low)$' <<<"$out" ||
  fail "the upward include was not named by file and line: $out"
rm "$tree/src/low/Up.h"

# Two folders of one layer that include each other.
printf '#include "right/Right.h"\n' >"$tree/src/left/Left.cpp"
if out="$("$check" --root "$tree")"; then fail "a two-way pair passed"; fi
grep -q 'left and right include each other' <<<"$out" || fail "the pair was not named: $out"
grep -q 'src/left/Left.cpp:1' <<<"$out" || fail "the pair's include line was not named: $out"
grep -q 'src/right/Right.cpp:1' <<<"$out" || fail "the pair's other include line was not named: $out"
rm "$tree/src/left/Left.cpp"

# A source in a folder that no layer lists.
mkdir -p "$tree/src/stray"
printf '#include "low/Low.h"\n' >"$tree/src/stray/Stray.cpp"
if out="$("$check" --root "$tree")"; then fail "a folder outside every layer passed"; fi
grep -q 'src/stray/Stray.cpp: in no layer' <<<"$out" || fail "the stray file was not named: $out"
echo "check-layers-test: all cases behave"
