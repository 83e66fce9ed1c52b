#!/usr/bin/env bash
# Builds every fuzz target with clang (libFuzzer, ASan, UBSan), replays its
# regression inputs, then fuzzes it for a bounded time:
#
#   sysex        the SysEx reply parsers of both generations, and the names of a dump's block
#   files        the chunked data-file reader (scene data, scene sets, global data), and the names read
#   xml          the reader of outside XML
#   preferences  the preferences file reader
#   web          the web-page settings file reader
#   clipboard    the paste's parameter-block reader, and the names of a pasted scene or text
#   sequencer    the step sequencer's file readers (header, ZIP archive, single items)
#   sequencer-replies  the step sequencer's reply handlers, during every kind of transfer
#
#   tests/fuzz/run-fuzz.sh [seconds-per-target] [work-dir] [target...]
#
# seconds defaults to 60; work-dir defaults to a fresh temporary folder and
# holds one folder per target (binary, seeds, corpus, log, and the input of a
# finding). Without target names every target runs. The targets run side by
# side, as many at a time as there are processors (PLAVION_FUZZ_JOBS sets
# another number), each for its own time. Prints one line per target with
# its runs, runs per second and findings, and the end of the log of each
# finding.
# PLAVION_JUCE_COPIES names a configured build folder's juce-modules, the
# framework's modules with the functions the program changes: they are found
# before Debian's (PLAVION_JUCE_MODULES, /usr/share/juce/modules by default),
# so the targets run over the framework the program ships with.
# Exit status: 0 when nothing was found, 1 after a finding, 2 when a target
# does not build.
set -euo pipefail

seconds="${1:-60}"
workDir="${2:-$(mktemp -d)}"
shift 2 || shift $#
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
juceModules="${PLAVION_JUCE_MODULES:-/usr/share/juce/modules}"
# The framework's modules as the program compiles them, a few functions
# changed (a configured build folder's juce-modules): found first.
juceCopies=()
[[ -n "${PLAVION_JUCE_COPIES:-}" ]] && juceCopies=(-isystem "$PLAVION_JUCE_COPIES")
allTargets=(sysex files xml preferences web clipboard sequencer sequencer-replies)
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=("${allTargets[@]}")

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

mkdir -p "$workDir"
workDir="$(cd "$workDir" && pwd)"

# The framework's objects are the slow part of a fresh work folder: through
# ccache where there is one, shared with other checkouts like the builds.
# The framework's core uses the compile date and time, which ccache will not
# cache unless told that they do not matter (here they do not).
cache=()
if command -v ccache > /dev/null; then
    cache=(env "CCACHE_BASEDIR=$root" CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=time_macros ccache)
fi

sanitizers=(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
common=(-std=c++20 -g -O1 "${sanitizers[@]}"
        -DJUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1 -DJUCE_STANDALONE_APPLICATION=1 -DJUCE_USE_CURL=0
        -I"$root/src" "${juceCopies[@]}" -isystem "$juceModules")

# The web-page settings reader includes the resource header, which needs the
# graphics module; that target gets a stand-in needing only the core, found
# before src/. The step sequencer's transfers get a stand-in port object,
# preferences and data container in the same way.
includesOf() {
    case "$1" in
        web) echo "-I$here/web/stand-ins" ;;
        sequencer-replies) echo "-I$here/sequencer-replies/stand-ins" ;;
    esac
}

# The framework's core, once for all targets, without coverage feedback: the
# fuzzer steers by our code.
juceCore="$workDir/juce_core.o"
if [[ ! -f "$juceCore" ]]; then
    echo "run-fuzz.sh: building the framework's core"
    "${cache[@]}" "$cxx" "${common[@]}" -w -c "$here/JuceCore.cpp" -o "$juceCore.tmp"
    mv "$juceCore.tmp" "$juceCore"
fi
juceCryptography="$workDir/juce_cryptography.o"
objectsOf() {
    echo "$juceCore"
    if [[ "$1" == sequencer ]]; then
        if [[ ! -f "$juceCryptography" ]]; then
            "${cache[@]}" "$cxx" "${common[@]}" -w -c "$here/JuceCryptography.cpp" -o "$juceCryptography.tmp"
            mv "$juceCryptography.tmp" "$juceCryptography"
        fi
        echo "$juceCryptography"
    fi
}

sourcesOf() {
    # Reading and saving a path ask whether it stands for a name that is not text.
    local text="$root/src/platform/OutsideText.cpp"
    local names="$root/src/platform/FileNames.cpp $text"
    local xml="$root/src/core/xml/SafeXml.cpp $root/src/platform/RegularFile.cpp $names"
    # The controllers' name fields as the pages show them.
    local fields="$root/src/core/util/NameFieldText.cpp"
    local save="$root/src/platform/AtomicSave.cpp"
    # How both settings files are read, and kept before an unreadable one is replaced.
    local settings="$root/src/core/preferences/SettingsFile.cpp $root/src/platform/KeepBeside.cpp"
    case "$1" in
        sysex)       echo "$here/sysex/ReplyParserFuzzer.cpp $root/src/midi/protocol/PlavionSysExCodec.cpp $root/src/midi/SysEx7Bit.cpp $fields $text" ;;
        files)       echo "$here/files/ChunkedFileFuzzer.cpp $root/src/core/files/ChunkHeader.cpp $root/src/core/files/StandardPlavionFileAccessor.cpp $root/src/core/data/Data.cpp $fields $text" ;;
        xml)         echo "$here/xml/SafeXmlFuzzer.cpp $xml" ;;
        preferences) echo "$here/preferences/PreferencesFuzzer.cpp $root/src/core/preferences/PreferencesData.cpp $settings $root/src/platform/ConfigFolder.cpp $save $xml" ;;
        web)         echo "$here/web/WebSettingsFuzzer.cpp $here/web/NoLocalisation.cpp $root/src/core/web/LicensePageAccessController.cpp $settings $root/src/platform/ConfigFolder.cpp $save $xml" ;;
        clipboard)   echo "$here/clipboard/ClipboardBlockFuzzer.cpp $root/src/core/data/ParameterBlock.cpp $xml $fields" ;;
        sequencer)   local files="$root/src/sequencer/files"
                     echo "$here/sequencer/SequencerFileFuzzer.cpp $files/MemoryBasedZip.cpp $files/FileHeader.cpp $files/FileFormats.cpp $save $root/src/platform/RegularFile.cpp" \
                          "$root/src/sequencer/data/Names.cpp $names" ;;
        sequencer-replies)
                     local transfer="$root/src/sequencer/transfer" data="$root/src/sequencer/data"
                     echo "$here/sequencer-replies/SequencerReplyFuzzer.cpp $transfer/DeviceCommunicator.cpp $transfer/MidiCommunication.cpp" \
                          "$transfer/ReplyWatchdog.cpp $root/src/midi/SysEx7Bit.cpp $root/src/midi/CVWBMidiMessage.cpp" \
                          "$data/ControlMappings.cpp $data/GlobalParameters.cpp $data/Names.cpp $text" ;;
        *) return 1 ;;
    esac
}

put() { printf '%b' "$3" > "$1/$2"; }

# Little-endian fields and the 32-byte chunk header of the data files.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)); }
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
chunkHeader() { echo "$1$(le16 32)$(le32 "$2")$(le16 0)$(le16 0)$(le16 65535)$(le32 "$3")$(le32 "$4")$(le32 4294967295)"; }
counting() { local s="" i; for ((i = 0; i < $1; ++i)); do s+="$(printf '\\x%02x' $((($2 + i) & 255)))"; done; echo "$s"; }
repeated() { local s="" i; for ((i = 0; i < $1; ++i)); do s+="$2"; done; echo "$s"; }

# Valid inputs, so that the fuzzer starts inside the formats.
seedsOf() {
    local dir="$1" header='<?xml version="1.0" encoding="UTF-8"?>\r\n\r\n'
    local preferences="${header}"'<PlavionEditorPreferences>\r\n  <EnableAutoReceive Value="true"/>\r\n  <WarningBeforeWriting Value="false"/>\r\n  <MidiPortManualSetting Value="yes"/>\r\n  <MidiInPortName Value="USB MIDI &amp; &#12354;"/>\r\n  <MidiOutPortName Value="Out 2"/>\r\n  <LastBrowserContent Value="-3"/>\r\n  <LastFileBrowserFolder Value="/home/user/Scenes"/>\r\n  <FileBrowserHistories>\r\n    <Item Value="/a"/>\r\n    <Item Value=""/>\r\n    <Item Value="/b/c"/>\r\n  </FileBrowserHistories>\r\n</PlavionEditorPreferences>\r\n'
    local web="${header}"'<LicensePageAccessURL>\r\n  <LicensePageInformationVersion Value="0"/>\r\n  <AccessURL-ja Value="https://software.telm.example/index.php?hl=ja"/>\r\n  <AccessURL-en Value="https://software.telm.example/index.php?hl=en"/>\r\n  <ShowInEditorDomains>\r\n    <Item Value="software.telm.example"/>\r\n    <Item Value="mirror.example"/>\r\n  </ShowInEditorDomains>\r\n</LicensePageAccessURL>\r\n'
    local blocks="${header}"'<ParameterBlockSet>\r\n  <ParameterBlock ParameterModelId="12" ParameterEditType="2" ParameterSourceControllerId="3"\r\n                  ParameterSourceCoutrollerIndex="0">\r\n    <ParameterPair ParameterId="5" Value="64"/>\r\n    <ParameterPair ParameterId="6" Value="1"/>\r\n  </ParameterBlock>\r\n  <ParameterBlock ParameterModelId="12" ParameterEditType="1" ParameterSourceControllerId="0"\r\n                  ParameterSourceCoutrollerIndex="7">\r\n    <ParameterPair ParameterId="0" Value="127"/>\r\n  </ParameterBlock>\r\n</ParameterBlockSet>\r\x00'
    local general='<?xml version="1.0"?>\n<!-- c --><r a="1" b="&lt;&#x41;&#66;">x<![CDATA[<y>]]><?pi z?>\n  <e/>text</r>\n'

    case "$2" in
        sysex)
            put "$dir" identity  '\xF0\x7E\x03\x06\x02\x42\x02\x01\x05\x00\x01\x00\x00\x00\xF7'
            put "$dir" ack1      '\xF0\x42\x40\x00\x01\x02\x00\x5F\x23\xF7'
            put "$dir" mode1     '\xF0\x42\x40\x00\x01\x02\x00\x5F\x42\x01\xF7'
            put "$dir" marker1   '\xF0\x42\x40\x00\x01\x02\x00\x7E\x33\x44\xF7'
            put "$dir" dump1     '\xF0\x42\x40\x00\x01\x02\x00\x7F\x0C\x40\x15\x01\x02\x7F\x7F\x00\x00\x01\x01\x10\x55\xF7'
            put "$dir" longdump1 '\xF0\x42\x40\x00\x01\x02\x00\x7F\x7F\x02\x00\x0C\x51\x15\x01\x02\x7F\x7F\x00\x00\x01\x01\x10\x55\xF7'
            put "$dir" short1    '\xF0\x42\x40\x05\x00\x5F\x42\x02\xF7'
            put "$dir" ack2      '\xF0\x42\x40\x00\x01\x36\x01\x00\x00\x23\xF7'
            put "$dir" mode2     '\xF0\x42\x40\x00\x01\x36\x02\x00\x00\x42\x01\xF7'
            put "$dir" dump2     '\xF0\x42\x40\x00\x01\x36\x0C\x00\x00\x40\x15\x01\x02\x7F\x7F\x00\x00\x01\x01\x10\x55\xF7' ;;
        files)
            # The target's blocks: scenes of 97 bytes, three to a set, 37 bytes of global data.
            local scene; scene="$(chunkHeader 2010ScnD 97 1 97)$(counting 97 1)"
            put "$dir" scene-data "$scene"
            put "$dir" scene-set "$(chunkHeader 2010ScnS $((3 * (32 + 112))) 3 97)$scene$(chunkHeader 2010ScnD 97 1 97)$(counting 97 2)$scene"
            put "$dir" short-set "$(chunkHeader 2010ScnS $((2 * (32 + 112))) 2 97)$scene$scene"
            put "$dir" global-data "$(chunkHeader 2020GlbD 37 1 37)$(counting 37 9)$(repeated 11 '\xff')" ;;
        xml)
            put "$dir" preferences "$preferences"
            put "$dir" web "$web"
            put "$dir" blocks "$blocks"
            put "$dir" general "$general" ;;
        preferences)
            put "$dir" preferences "$preferences"
            # Folder names that are not UTF-8, as an older tool may have
            # written them: raw in a UTF-8 document, and declared Latin-1.
            local raw="${preferences/\/b\/c/\/caf\\xe9\/\\x80abc\\xf0\\x9f\\x8e}"
            put "$dir" raw-folder-names "$raw"
            put "$dir" latin1-folder-names "${raw/UTF-8/ISO-8859-1}" ;;
        web) put "$dir" web "$web" ;;
        clipboard) put "$dir" blocks "$blocks" ;;
        sequencer)
            # Archives as another program writes them: four entries deflated,
            # the same stored, one stored entry; and a bare scale record.
            python3 - "$dir" <<'PY'
import io, sys, zipfile
entries = [("projects", bytes(300)), ("scales", bytes(216)), ("controls", b"CTRL" * 10), ("global", bytes(range(200)))]
for name, method in (("deflated", zipfile.ZIP_DEFLATED), ("stored", zipfile.ZIP_STORED)):
    with zipfile.ZipFile(f"{sys.argv[1]}/{name}.zip", "w", method) as z:
        for entry, data in entries:
            z.writestr(entry, data)
with zipfile.ZipFile(f"{sys.argv[1]}/one.zip", "w", zipfile.ZIP_STORED) as z:
    z.writestr("x", b"abc")
open(f"{sys.argv[1]}/scale", "wb").write(b"INIT" + bytes(8) + bytes([1] * 12) + bytes(12))
# Names another program wrote that are not UTF-8: the first project's (at
# byte 72 of the projects) and two scales'.
named = [("projects", bytes(72) + b"AB\xf0\x9f\x8e" + bytes(223)),
         ("scales", b"caf\xe9" + bytes(32) + b"\x80abc" + bytes(176)), ("controls", b"CTRL" * 10), ("global", bytes(200))]
with zipfile.ZipFile(f"{sys.argv[1]}/named.zip", "w", zipfile.ZIP_STORED) as z:
    for entry, data in named:
        z.writestr(entry, data)
open(f"{sys.argv[1]}/scale-named", "wb").write(b"s\xed\xa0\x80t" + bytes(7) + bytes([1] * 12) + bytes(12))
PY
            ;;
        sequencer-replies)
            # A transfer's number (see the target) and item, then what the
            # device answers: dumps of the right length, short replies.
            python3 - "$dir" <<'PY'
import sys
head = bytes([0xF0, 0x42, 0x30, 0x00, 0x01, 0x60])
def pack(block):
    out = bytearray()
    for i in range(0, len(block), 7):
        group = block[i:i + 7]
        out.append(sum(((b >> 7) & 1) << k for k, b in enumerate(group)))
        out += bytes(b & 0x7F for b in group)
    return bytes(out)
def dump(function, block, index=None):
    return head + bytes([function] + ([index] if index is not None else [])) + pack(block) + b"\xF7"
def short(code):
    return head + bytes([code, 0xF7])
seeds = {
    "receive-scale": bytes([6, 2]) + dump(0x47, bytes(range(36)), 2),
    "receive-mapping": bytes([10, 1]) + dump(0x45, bytes(i * 7 & 0xFF for i in range(2048)), 1),
    "receive-global": bytes([12, 0]) + dump(0x50, bytes(i & 0x7F for i in range(512))),
    "receive-project": bytes([2, 3]) + dump(0x4D, bytes(512), 3) + short(0x26) * 3 + short(0x30),
    "receive-empty-project": bytes([2, 0]) + short(0x30) + short(0x23),
    "receive-named-project": bytes([2, 4]) + dump(0x4D, b"PROJ" + b"\xfe\xffok" + bytes(504), 4) + short(0x26) * 3 + short(0x30),
    "receive-named-scale": bytes([6, 1]) + dump(0x47, b"caf\xe9" + bytes(32), 1),
    "write-scale": bytes([7, 0]) + short(0x23) + short(0x23),
    "write-global": bytes([13, 0]) + short(0x23),
    "write-project": bytes([3, 5]) + short(0x23) * 8 + short(0x24),
}
for name, data in seeds.items():
    open(f"{sys.argv[1]}/{name}", "wb").write(data)
PY
            ;;
    esac
}

# Inputs that once broke a reader: replayed before each run, kept in the
# corpus. The framework's parser looped forever on the first two and read
# past the end of the third.
regressionsOf() {
    local dir="$1"
    case "$2" in
        xml | preferences | web | clipboard)
            put "$dir" pi-then-text '\x3c\x61\x3e\x3c\x3f\x78\x3f\x3e\x62\x3c\x2f\x61\x3e'
            put "$dir" invalid-utf8-in-pi '\x3c\x61\x3e\x3c\x3f\xff\x3f\x3e'
            put "$dir" unterminated-char-ref '\x3c\x61\x3e\x26\x23\x78' ;;
    esac
    case "$2" in
        clipboard)
            put "$dir" pi-then-text-terminated '\x3c\x61\x3e\x3c\x3f\x78\x3f\x3e\x62\x3c\x2f\x61\x3e\x00'
            put "$dir" unterminated-char-ref-terminated '\x3c\x61\x3e\x26\x23\x78\x00' ;;
    esac
}

# One target: build it, replay its regression inputs, fuzz it. Writes its
# summary line to $dir/summary and the number of its findings to
# $dir/findings; exits 2 when it does not build.
fuzzOne() {
    local target="$1" sources dir binary status runs perSecond numRegressions artifacts found scratch scratchRoot
    sources="$(sourcesOf "$target")"
    dir="$workDir/$target"
    rm -rf "$dir/seeds" "$dir/regressions" "$dir/summary" "$dir/findings"
    mkdir -p "$dir/seeds" "$dir/regressions" "$dir/corpus"
    seedsOf "$dir/seeds" "$target"
    regressionsOf "$dir/regressions" "$target"

    # Each source compiled apart, with the fuzzer's coverage, through the
    # compiler cache (a fresh work folder would compile them all again),
    # then linked with the fuzzer's main.
    binary="$dir/$target-fuzzer"
    local objects=() source object built=1 n=0
    mkdir -p "$dir/objects"
    : > "$dir/build.log"
    for source in $sources; do
        object="$dir/objects/$((n++))-$(basename "${source%.*}").o"
        # shellcheck disable=SC2046 # the include option is split on purpose
        "${cache[@]}" "$cxx" $(includesOf "$target") "${common[@]}" -fsanitize=fuzzer-no-link -Wall -Wextra -Werror \
            -c "$source" -o "$object" 2>> "$dir/build.log" || { built=0; break; }
        objects+=("$object")
    done
    # shellcheck disable=SC2046 # the object list is split on purpose
    if [[ $built == 0 ]] || ! "$cxx" "${common[@]}" -fsanitize=fuzzer "${objects[@]}" $(objectsOf "$target") \
            -lexpat -lz -lpthread -ldl -lrt -o "$binary" 2>> "$dir/build.log"; then
        cat "$dir/build.log" >&2
        echo "run-fuzz.sh: $target does not build" >&2
        return 2
    fi

    local dict=()
    [[ "$target" =~ ^(xml|preferences|web|clipboard)$ ]] && dict=(-dict="$here/xml.dict")
    local options=(-timeout=10 -rss_limit_mb=2048 -max_len=8192 -artifact_prefix="$dir/" "${dict[@]}")
    rm -f "$dir"/crash-* "$dir"/timeout-* "$dir"/leak-* "$dir"/oom-* "$dir"/slow-unit-*

    # The readers of files work in a scratch folder, in memory where there is
    # one: replacing a file on disk costs a flush each time.
    scratchRoot="$dir"
    if [[ -d /dev/shm && -w /dev/shm ]]; then scratchRoot=/dev/shm; fi
    scratch="$(mktemp -d "$scratchRoot/plavion-fuzz-$target.XXXXXX")"

    status=0
    (
        cd "$scratch"
        regressions=("$dir"/regressions/*)
        if [[ -e "${regressions[0]}" ]]; then
            echo "== replaying ${#regressions[@]} regression inputs"
            "$binary" "${options[@]}" "${regressions[@]}" || exit $?
        fi
        echo "== fuzzing for ${seconds}s"
        "$binary" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 \
            "$dir/corpus" "$dir/seeds" "$dir/regressions"
    ) > "$dir/fuzz.log" 2>&1 || status=$?
    rm -rf "$scratch"

    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/fuzz.log" | tail -n 1)
    perSecond=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/fuzz.log" | tail -n 1)
    numRegressions=$(find "$dir/regressions" -type f | wc -l)
    artifacts=$(find "$dir" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'leak-*' -o -name 'oom-*' \) | wc -l)
    found=0
    if [[ $status -ne 0 || $artifacts -gt 0 ]]; then
        found=$((artifacts > 0 ? artifacts : 1))
    fi
    printf '%-18s runs: %10s in %ss (%6s/s)   regression inputs: %2d   findings: %d\n' \
        "$target" "${runs:-0}" "$seconds" "${perSecond:-0}" "$numRegressions" "$found" > "$dir/summary"
    echo "$found" > "$dir/findings"
}

for target in "${targets[@]}"; do
    sourcesOf "$target" > /dev/null || { echo "run-fuzz.sh: no target '$target' (targets: ${allTargets[*]})" >&2; exit 2; }
done

jobs="${PLAVION_FUZZ_JOBS:-$(nproc)}"
buildFailed=0
running=0
for target in "${targets[@]}"; do
    if ((running >= jobs)); then
        wait -n || buildFailed=1
        running=$((running - 1))
    fi
    echo "== $target"
    fuzzOne "$target" &
    running=$((running + 1))
done
while ((running > 0)); do
    wait -n || buildFailed=1
    running=$((running - 1))
done
[[ $buildFailed -eq 0 ]] || exit 2

findings=0
for target in "${targets[@]}"; do
    dir="$workDir/$target"
    found="$(cat "$dir/findings")"
    if [[ "$found" -ne 0 ]]; then
        findings=$((findings + found))
        echo "---- $target: end of $dir/fuzz.log"
        tail -n 40 "$dir/fuzz.log"
    fi
done

echo "== fuzzing summary ($workDir)"
for target in "${targets[@]}"; do cat "$workDir/$target/summary"; done
[[ $findings -eq 0 ]] || { echo "run-fuzz.sh: $findings finding(s); the inputs are in the target folders" >&2; exit 1; }
