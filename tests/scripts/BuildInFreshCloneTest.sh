#!/usr/bin/env bash
# Runs scripts/build.sh as the README's "Building by hand" does, in a copy of
# the checkout made as a fresh clone would be (the files git knows of, and
# new ones it does not ignore; no build folder), and checks that it made
# what it was asked for.
#   BuildInFreshCloneTest.sh SOURCE FLAVOUR TARGET OUTPUT
# OUTPUT: the file the target makes, relative to build/FLAVOUR.
set -euo pipefail
source=$1 flavour=$2 target=$3 output=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/plavion-fresh-clone.XXXXXX")
trap 'rm -rf "$work"' EXIT
clone="$work/checkout"
mkdir "$clone"

if git -C "$source" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  # A file deleted but not yet committed is listed and left out.
  git -C "$source" ls-files -z --cached --others --exclude-standard \
    | (cd "$source" && tar -cf - --null --no-recursion --ignore-failed-read -T - 2> /dev/null) \
    | tar -xf - -C "$clone"
else
  tar -C "$source" -cf - --exclude=./build --exclude=./.git . | tar -xf - -C "$clone"
fi
if [ -e "$clone/build" ]; then
  echo "FAIL: the copy has a build folder already"
  exit 1
fi

if ! "$clone/scripts/build.sh" "$flavour" "$target" > "$work/build.log" 2>&1; then
  echo "FAIL: scripts/build.sh $flavour $target in a fresh clone:"
  cat "$work/build.log"
  exit 1
fi
if [ ! -s "$clone/build/$flavour/$output" ]; then
  echo "FAIL: scripts/build.sh $flavour $target succeeded without making build/$flavour/$output"
  exit 1
fi
echo "scripts/build.sh $flavour $target: built in a fresh clone"
