#!/usr/bin/env bash
# The framework's modules compiled from copies (cmake/PlavionFrameworkCopies.cmake),
# in an existing build folder of a small project over a module of its own:
#   1. a file of the module updated as a package update does it (the new file
#      renamed into place, with the older time it was built at) configures
#      again, and what is built from its copy is built again;
#   2. a changed file whose framework text no longer holds what the change
#      replaces stops the configure, saying so;
#   3. a change taken out again leaves the framework's own file compiled.
#   FrameworkCopiesTest.sh SOURCE
set -euo pipefail
source=$1

work=$(mktemp -d "${TMPDIR:-/tmp}/plavion-framework-copies.XXXXXX")
trap 'rm -rf "$work"' EXIT
module="$work/modules/fake_module"
mkdir -p "$module/sub" "$work/project"

fail() { echo "FAIL: $*"; exit 1; }

# As a package update does: written beside, given the time the package was
# built at, renamed over the old one.
update() {
  local file=$1 text=$2
  printf '%s\n' "$text" > "$file.dpkg-new"
  touch -d '2001-01-01' "$file.dpkg-new"
  mv "$file.dpkg-new" "$file"
}

cat > "$module/fake_module.cpp" <<'EOF'
#include "sub/part.h"
#include "sub/changed.h"
int fake() { return part() + changed(); }
EOF
printf '%s\n' 'inline int part() { return 1; }' > "$module/sub/part.h"
printf '%s\n' 'inline int changed() { return 10; }' > "$module/sub/changed.h"
touch -d '2001-01-01' "$module/fake_module.cpp" "$module/sub/part.h" "$module/sub/changed.h"

write_project() {
  local changes=$1
  cat > "$work/project/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(framework_copies CXX)
list(APPEND CMAKE_MODULE_PATH "$source/cmake")
include(PlavionFrameworkCopies)
add_library(fake_module INTERFACE)
set_property(TARGET fake_module PROPERTY INTERFACE_SOURCES "$module/fake_module.cpp")
set(ten "return 10;")
set(twenty "return 20;")
$changes
add_library(user STATIC)
target_link_libraries(user PRIVATE fake_module)
EOF
}

copy="$work/build/juce-modules/fake_module"
write_project 'plavion_copy_framework_module(fake_module changed.h)
plavion_change_framework_file(fake_module sub/changed.h "" ten twenty)'
cmake -S "$work/project" -B "$work/build" -G Ninja > "$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "the first configure"; }
ninja -C "$work/build" > "$work/build.log" 2>&1 || { cat "$work/build.log"; fail "the first build"; }
grep -q 'return 20;' "$copy/sub/changed.h" || fail "the change was not made"

# 1. An updated file.
update "$module/sub/part.h" 'inline int part() { return 2; }'
ninja -C "$work/build" -d explain > "$work/build.log" 2>&1 || { cat "$work/build.log"; fail "the build after an update"; }
grep -q 'Re-running CMake' "$work/build.log" || { cat "$work/build.log"; fail "an updated file of the module did not configure again"; }
grep -q 'return 2;' "$copy/sub/part.h" || fail "the copy kept the old file"
grep -q 'fake_module.cpp.o' "$work/build.log" || { cat "$work/build.log"; fail "nothing was built again from the updated copy"; }
ninja -C "$work/build" -n | grep -q 'no work to do' || fail "a second build still had work"

# 2. The text a change replaces is gone from the framework's file.
update "$module/sub/changed.h" 'inline int changed() { return 11; }'
if ninja -C "$work/build" > "$work/build.log" 2>&1; then
  fail "a change whose text is gone was built without a word"
fi
grep -q 'not the one cmake/PlavionJuce.cmake changes' "$work/build.log" || { cat "$work/build.log"; fail "the refusal did not say why"; }

# 3. The change taken out again: the framework's own file, built.
write_project 'plavion_copy_framework_module(fake_module)'
ninja -C "$work/build" > "$work/build.log" 2>&1 || { cat "$work/build.log"; fail "the build without the change"; }
grep -q 'return 11;' "$copy/sub/changed.h" || fail "the copy kept the change taken out"
grep -q 'fake_module.cpp.o' "$work/build.log" || { cat "$work/build.log"; fail "what uses the file was not built again"; }

echo "framework copies: updates configure again, refusals say why, changes taken out are undone"
