#!/usr/bin/env bash
# Builds the reply-parser fuzzer with clang (libFuzzer, ASan, UBSan) and runs
# it for a bounded time.
#
#   tests/midi/protocol/fuzz/run-fuzz.sh [seconds] [work-dir]
#
# seconds defaults to 60; work-dir (binary, corpus, crash files) defaults to
# a fresh temporary folder. Exit status: 0 when nothing was found, else the
# fuzzer's own (a crash leaves its input in the work dir).
set -euo pipefail

seconds="${1:-60}"
workDir="${2:-$(mktemp -d)}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../../.." && pwd)"
juceModules="${PLAVION_JUCE_MODULES:-/usr/share/juce/modules}"

cxx="${CXX_FUZZ:-}"
if [[ -z "$cxx" ]]; then
    for candidate in clang++ clang++-14; do
        if command -v "$candidate" > /dev/null; then cxx="$candidate"; break; fi
    done
fi
if [[ -z "$cxx" ]]; then
    echo "run-fuzz.sh: clang++ not found (needs clang with libFuzzer: clang and libclang-rt-dev)" >&2
    exit 2
fi

mkdir -p "$workDir/corpus"
binary="$workDir/reply-parser-fuzzer"

"$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -Wall -Wextra -Werror \
    -DJUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1 \
    -I"$root/src" -isystem "$juceModules" \
    "$here/ReplyParserFuzzer.cpp" \
    "$here/JuceLinkSentinel.cpp" \
    "$root/src/midi/protocol/PlavionSysExCodec.cpp" \
    "$root/src/midi/SysEx7Bit.cpp" \
    -o "$binary"

# Seeds: one frame of each kind, so the fuzzer starts inside the rules.
seed() { printf "$2" > "$workDir/corpus/$1"; }
seed identity  '\xF0\x7E\x03\x06\x02\x42\x02\x01\x05\x00\x01\x00\x00\x00\xF7'
seed ack1      '\xF0\x42\x40\x00\x01\x02\x00\x5F\x23\xF7'
seed mode1     '\xF0\x42\x40\x00\x01\x02\x00\x5F\x42\x01\xF7'
seed marker1   '\xF0\x42\x40\x00\x01\x02\x00\x7E\x33\x44\xF7'
seed dump1     '\xF0\x42\x40\x00\x01\x02\x00\x7F\x0C\x40\x15\x01\x02\x7F\x7F\x00\x00\x01\x01\x10\x55\xF7'
seed longdump1 '\xF0\x42\x40\x00\x01\x02\x00\x7F\x7F\x02\x00\x0C\x51\x15\x01\x02\x7F\x7F\x00\x00\x01\x01\x10\x55\xF7'
seed short1    '\xF0\x42\x40\x05\x00\x5F\x42\x02\xF7'
seed ack2      '\xF0\x42\x40\x00\x01\x36\x01\x00\x00\x23\xF7'
seed mode2     '\xF0\x42\x40\x00\x01\x36\x02\x00\x00\x42\x01\xF7'
seed dump2     '\xF0\x42\x40\x00\x01\x36\x0C\x00\x00\x40\x15\x01\x02\x7F\x7F\x00\x00\x01\x01\x10\x55\xF7'

cd "$workDir"
echo "run-fuzz.sh: fuzzing for ${seconds}s in $workDir"
"$binary" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "$workDir/corpus"
